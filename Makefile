# Tarnivelo: `make run` installs what is missing, builds and starts the game;
# `make test` does the same and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local

# Debian packages the build, the game and the tests need.
PACKAGES := liballegro4-dev libjpgalleg4-dev cmake g++ make pkg-config \
            libgtest-dev libfreetype-dev libpng-dev fonts-dejavu-core \
            xvfb xauth xdotool imagemagick x11-apps x11-utils clang libclang-rt-14-dev valgrind desktop-file-utils

.PHONY: run test build bench preview golden deps configure install deb clean

deps:
	@missing=""; for p in $(PACKAGES); do \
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

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	cd $(BUILD) && ./tarnivelo

test: build
	cd $(BUILD) && ctest --output-on-failure -j$(JOBS)

bench: build
	@bash bench/run.sh $(BUILD)

# After a deliberate change to the pictures: record the golden list afresh.
golden: build
	@bash tests/record_golden.sh $(BUILD)

preview: build
	@cmake --build $(BUILD) --target preview
	@echo "Contact sheet: $(BUILD)/preview.png"

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

deb: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD)
