# Tarnivelo.
#   make run    installs what building and running the game needs, builds the
#               game and its data file only, and starts it;
#   make test   adds the test tools, builds everything and runs every test;
#   make lint   runs clang-tidy and cppcheck on src/ and tools/.
# Both share one build folder: each configures it for its own set of targets
# (TARNIVELO_TESTS), so either may follow the other.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

# Debian packages the game's build needs (the run-time libraries come with them),
# and x11-utils for xmessage, the box that shows why a start failed.
RUN_PACKAGES := liballegro4-dev libjpgalleg4-dev libx11-dev cmake ninja-build g++ make pkg-config x11-utils \
                libfreetype-dev libpng-dev fonts-dejavu-core
# Xlib is the game's own (the clipboard of Copy Moves).
# What the tests, the fuzzer and the benchmarks add: GoogleTest, the X server
# and tools that drive and photograph the window, clang's libFuzzer and
# sanitizers, valgrind, and the validators of the desktop entry and the
# AppStream metainfo, and the format check and static checks (clang-format,
# clang-tidy with its run-clang-tidy, cppcheck).
TEST_PACKAGES := libgtest-dev xvfb xauth xdotool imagemagick x11-apps x11-utils \
                 clang libclang-rt-14-dev valgrind desktop-file-utils appstream \
                 clang-format clang-tidy cppcheck

# compile_commands.json is what make lint reads each file's flags from.
# Ninja, because it compiles a target's files while the libraries it links
# are still being built, where Makefiles wait target by target (the
# sanitized tree built in 45 s instead of 79). A folder configured earlier
# for Makefiles is configured afresh: cmake refuses to switch generators.
CMAKE_CONFIGURE = { grep -qs '^CMAKE_GENERATOR:INTERNAL=Ninja$$' $(BUILD)/CMakeCache.txt || \
                    rm -rf $(BUILD)/CMakeCache.txt $(BUILD)/CMakeFiles; } && \
                  cmake -G Ninja -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) \
                  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON

# $(call install_missing,PACKAGES)
define install_missing
	@missing=""; for p in $(1); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q "install ok installed" || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = "0" ]; then \
	    echo "Installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Please run:"; \
	    echo "  sudo apt-get install$$missing"; \
	    exit 1; \
	  fi; \
	fi
endef

.PHONY: run test lint build build-game bench preview golden deps deps-test configure configure-game install deb clean

deps:
	$(call install_missing,$(RUN_PACKAGES))

deps-test:
	$(call install_missing,$(RUN_PACKAGES) $(TEST_PACKAGES))

# The game alone: no GoogleTest, clang or X test tools needed.
configure-game: deps
	@$(CMAKE_CONFIGURE) -DTARNIVELO_TESTS=OFF >/dev/null

configure: deps-test
	@$(CMAKE_CONFIGURE) -DTARNIVELO_TESTS=ON >/dev/null

build-game: configure-game
	@cmake --build $(BUILD) -j$(JOBS) --target tarnivelo datafile

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build-game
	cd $(BUILD) && ./tarnivelo

# The sanitized tree (ctest's sanitized_build) is the longest step: it starts
# beside the main build, and ctest's own step then finds it built.
# The window tests spend most of their time waiting on their X servers (make
# test kept 8 of 15 cores busy at one test a core), so ctest runs a third
# more tests than there are cores.
TEST_JOBS ?= $(shell echo $$(( $(JOBS) + $(JOBS) / 3 )))
test: configure
	@JOBS=$(JOBS) bash tests/sanitized_suite.sh . $(BUILD) build >$(BUILD)/sanitized-early.log 2>&1 & \
	cmake --build $(BUILD) -j$(JOBS) && cd $(BUILD) && JOBS=$(JOBS) ctest --output-on-failure -j$(TEST_JOBS); \
	rc=$$?; wait; exit $$rc

# Needs the configured folder only (its compile commands), no build.
lint: configure
	@JOBS=$(JOBS) bash lint/run.sh $(BUILD)

bench: build
	@bash bench/run.sh $(BUILD)

# After a deliberate change to the pictures: record the golden list afresh.
golden: build
	@bash tests/record_golden.sh $(BUILD)

preview: configure-game
	@cmake --build $(BUILD) -j$(JOBS) --target preview
	@echo "Contact sheet: $(BUILD)/preview.png"

# Everything that is installed (game, data file, icons, man page), no tests.
install: configure-game
	@cmake --build $(BUILD) -j$(JOBS)
	cmake --install $(BUILD) --prefix $(PREFIX)

deb: configure-game
	@cmake --build $(BUILD) -j$(JOBS)
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
