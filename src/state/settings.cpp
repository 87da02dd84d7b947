#include "state/settings.h"

#include <allegro.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "state/file_write.h"
#include "state/notices.h"

Setastat setastat;
int curr_win = 0, curr_loss = 0;
const char *const SETTINGS_FILE = "setastat.fyl";
void (*settings_before_rename)() = nullptr;

namespace {

// The fields in the file's order.
int32_t Setastat::*const FIELDS[] = {
    &Setastat::game_closed,          &Setastat::total_won,
    &Setastat::total_lost,           &Setastat::best_win_streak,
    &Setastat::best_loss_streak,     &Setastat::current_streak,
    &Setastat::last_result,          &Setastat::opt_ms_deals,
    &Setastat::opt_alrand_deals,     &Setastat::opt_full_screen,
    &Setastat::opt_title_status_bar, &Setastat::opt_animation,
    &Setastat::anim_speed,
};
const int FIELD_COUNT = sizeof FIELDS / sizeof FIELDS[0];
static_assert(FIELD_COUNT * 4 == SETTINGS_RECORD_BYTES, "the file holds exactly 13 int32");

// A real record packs to about 60 bytes; anything much larger is not one,
// and is not read at all.
const long MOST_FILE_BYTES = 4096;

const char PACKED_MAGIC[] = "slh!";  // F_PACK_MAGIC, big-endian
const char STORED_MAGIC[] = "slh.";  // F_NOPACK_MAGIC: the bytes follow as they are

SettingsFound found = SETTINGS_MISSING;
std::string kept_as;
// Said once, and again only after a save has worked in between: a
// read-only folder would otherwise repeat it at every deal.
bool save_failure_told = false;

// Allegro's packer and unpacker, run on bytes in memory.
struct Memory {
    std::string bytes;
    size_t pos = 0;
};
int mem_close(void *) { return 0; }
int mem_getc(void *u)
{
    Memory &m = *static_cast<Memory *>(u);
    return m.pos < m.bytes.size() ? (unsigned char)m.bytes[m.pos++] : EOF;
}
int mem_ungetc(int c, void *u)
{
    Memory &m = *static_cast<Memory *>(u);
    if (m.pos == 0) return EOF;
    m.bytes[--m.pos] = (char)c;
    return c;
}
long mem_read(void *p, long n, void *u)
{
    Memory &m = *static_cast<Memory *>(u);
    long got = 0;
    for (; got < n && m.pos < m.bytes.size(); got++) static_cast<char *>(p)[got] = m.bytes[m.pos++];
    return got;
}
int mem_putc(int c, void *u)
{
    static_cast<Memory *>(u)->bytes += (char)c;
    return c;
}
long mem_write(const void *p, long n, void *u)
{
    static_cast<Memory *>(u)->bytes.append(static_cast<const char *>(p), (size_t)n);
    return n;
}
int mem_seek(void *u, int offset)
{
    Memory &m = *static_cast<Memory *>(u);
    m.pos = m.pos + offset > m.bytes.size() ? m.bytes.size() : m.pos + offset;
    return 0;
}
int mem_eof(void *u)
{
    Memory &m = *static_cast<Memory *>(u);
    return m.pos >= m.bytes.size();
}
int mem_error(void *) { return 0; }
const PACKFILE_VTABLE MEMORY_VTABLE = {mem_close, mem_getc, mem_ungetc, mem_read, mem_putc,
                                       mem_write, mem_seek, mem_eof,    mem_error};

// The file is little-endian whatever the host.
void encode(const Setastat &s, unsigned char *out)
{
    for (int i = 0; i < FIELD_COUNT; i++) {
        const uint32_t v = (uint32_t)(s.*FIELDS[i]);
        for (int b = 0; b < 4; b++) out[i * 4 + b] = (unsigned char)(v >> (8 * b));
    }
}

void decode(const unsigned char *in, Setastat &s)
{
    for (int i = 0; i < FIELD_COUNT; i++) {
        uint32_t v = 0;
        for (int b = 0; b < 4; b++) v |= (uint32_t)in[i * 4 + b] << (8 * b);
        s.*FIELDS[i] = (int32_t)v;
    }
}

// Options outside their range would break the game; they take their
// defaults, and the statistics beside them stand.
void sanitise_options(Setastat &s)
{
    const Setastat d = default_settings();
    auto fix01 = [](int32_t &v, int32_t def) {
        if (v != 0 && v != 1) v = def;
    };
    fix01(s.opt_ms_deals, d.opt_ms_deals);
    fix01(s.opt_alrand_deals, d.opt_alrand_deals);
    fix01(s.opt_full_screen, d.opt_full_screen);
    fix01(s.opt_title_status_bar, d.opt_title_status_bar);
    fix01(s.opt_animation, d.opt_animation);
    if (s.opt_ms_deals == s.opt_alrand_deals) {
        s.opt_ms_deals = d.opt_ms_deals;
        s.opt_alrand_deals = d.opt_alrand_deals;
    }
    if (s.anim_speed < 0 || s.anim_speed > 200) s.anim_speed = d.anim_speed;
    // 0 is an emptied speed box saved by a click before the dialog closed.
    if (s.anim_speed == 0) s.anim_speed = SPEED_WHEN_EMPTY;
}

enum ReadOutcome { READ_OK, READ_MISSING, READ_DAMAGED, READ_FAILED };

// Opens without blocking (a FIFO has no writer), takes only a regular file
// of a sensible size, and judges its bytes.
ReadOutcome read_record(Setastat &out, int &error)
{
    const int fd = ::open(SETTINGS_FILE, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = errno;
        if (errno == ENOENT) return READ_MISSING;  // a dangling link too: the record goes where it points
        // A loop of links or a socket is no record; permissions and I/O errors are not damage.
        return errno == ELOOP || errno == ENXIO ? READ_DAMAGED : READ_FAILED;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        error = errno;
        ::close(fd);
        return READ_FAILED;
    }
    if (!S_ISREG(st.st_mode) || st.st_size > MOST_FILE_BYTES) {
        ::close(fd);
        return READ_DAMAGED;
    }
    std::string bytes;
    char buf[MOST_FILE_BYTES + 1];
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno;
            ::close(fd);
            return READ_FAILED;
        }
        if (n == 0) break;
        bytes.append(buf, (size_t)n);
        if ((long)bytes.size() > MOST_FILE_BYTES) break;
    }
    ::close(fd);
    if (!unpack_settings(bytes, out) || !record_possible(out)) return READ_DAMAGED;
    return READ_OK;
}

// The first "NAME.bad-N" not taken; the lock keeps other copies of the game
// from taking it between the look and the rename.
std::string free_bad_name(const std::string &name)
{
    for (int n = 1;; n++) {
        std::string candidate = name + ".bad-" + std::to_string(n);
        struct stat st;
        if (lstat(candidate.c_str(), &st) != 0 && errno == ENOENT) return candidate;
        if (n > 100000) return "";
    }
}

// Moves the damaged record out of the way: the file a link points to when
// it is a regular file (the link stays for the fresh record), else the name
// itself. Returns the new name, "" when it could not be moved.
std::string keep_aside()
{
    std::string name = SETTINGS_FILE;
    const std::string target = link_target(SETTINGS_FILE);
    struct stat st;
    if (target != name && lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) name = target;
    std::string bad = free_bad_name(name);
    if (bad.empty() || std::rename(name.c_str(), bad.c_str()) != 0) return "";
    return bad;
}

// Temporary files of saves a crash or a kill cut short. Only one copy of
// the game runs in a folder (the lock), so none of them is still being written.
void remove_stale_temporaries()
{
    const std::string target = link_target(SETTINGS_FILE);
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    const std::string prefix = (slash == std::string::npos ? target : target.substr(slash + 1)) + ".tmp-";
    DIR *d = opendir(folder.c_str());
    if (!d) return;
    while (const dirent *e = readdir(d)) {
        const std::string name = e->d_name;
        if (name.rfind(prefix, 0) != 0) continue;
        std::string path = folder;
        path += '/';
        path += name;
        struct stat st;
        if (lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(path.c_str());
    }
    closedir(d);
}

void tell(const std::string &line, const std::string &window)
{
    std::printf("%s \n", line.c_str());
    std::fflush(stdout);
    post_notice(window);
}

std::string record_summary(const Setastat &s)
{
    return "won " + std::to_string(s.total_won) + ", lost " + std::to_string(s.total_lost) + ", streak " +
           (s.current_streak > 0 ? "+" : "") + std::to_string(s.current_streak);
}

bool save_failed(int error)
{
    if (save_failure_told) return false;
    save_failure_told = true;
    struct stat st;
    const bool old_there = stat(SETTINGS_FILE, &st) == 0;
    const std::string reason = std::strerror(error);
    const std::string keeps = old_there ? "it keeps its last saved record" : "no record is left on the disk";
    tell(std::string("COULD NOT WRITE SETTINGS FILE ") + SETTINGS_FILE + " (" + reason + "): " + keeps,
         std::string("Could not save the statistics to ") + SETTINGS_FILE + " (" + reason +
             "). Not saved: " + record_summary(setastat) + " and the options. " +
             (old_there ? "The file keeps its last saved record." : "No record is left on the disk.") +
             " The game tries again at every deal.");
    return false;
}

}  // namespace

Setastat default_settings()
{
    Setastat s{};
    s.game_closed = 1;
    s.last_result = -1;
    s.opt_ms_deals = 1;
    s.opt_alrand_deals = 0;
    s.opt_full_screen = 0;
    s.opt_title_status_bar = 0;
    s.opt_animation = 1;
    s.anim_speed = 10;
    return s;
}

std::string pack_settings(const Setastat &s)
{
    unsigned char block[SETTINGS_RECORD_BYTES];
    encode(s, block);
    Memory m;
    PACKFILE *pf = pack_fopen_vtable(&MEMORY_VTABLE, &m);
    if (!pf) return "";
    pack_mputl(F_PACK_MAGIC, pf);
    LZSS_PACK_DATA *lz = create_lzss_pack_data();
    if (lz) {
        lzss_write(pf, lz, SETTINGS_RECORD_BYTES, block, 1);
        free_lzss_pack_data(lz);
    }
    pack_fclose(pf);
    return lz ? m.bytes : "";
}

bool unpack_settings(const std::string &bytes, Setastat &out)
{
    const std::string magic = bytes.substr(0, 4);
    unsigned char block[SETTINGS_RECORD_BYTES + 1];
    if (magic == STORED_MAGIC) {
        if (bytes.size() != 4 + SETTINGS_RECORD_BYTES) return false;
        std::memcpy(block, bytes.data() + 4, SETTINGS_RECORD_BYTES);
        decode(block, out);
        return true;
    }
    if (magic != PACKED_MAGIC) return false;
    Memory m{bytes.substr(4)};
    PACKFILE *pf = pack_fopen_vtable(&MEMORY_VTABLE, &m);
    if (!pf) return false;
    LZSS_UNPACK_DATA *lz = create_lzss_unpack_data();
    long n = -1;
    if (lz) {
        // One byte more than a record: a longer stream is not one record.
        n = lzss_read(pf, lz, sizeof block, block);
        free_lzss_unpack_data(lz);
    }
    pack_fclose(pf);
    if (n != SETTINGS_RECORD_BYTES) return false;
    Setastat s;
    decode(block, s);
    // Bytes after the record that unpack to nothing are no record either:
    // the file must be exactly what the packer makes of it.
    if (pack_settings(s) != bytes) return false;
    out = s;
    return true;
}

bool record_possible(const Setastat &s)
{
    if (s.game_closed != 0 && s.game_closed != 1) return false;
    if (s.total_won < 0 || s.total_lost < 0) return false;
    if (s.best_win_streak < 0 || s.best_win_streak > s.total_won) return false;
    if (s.best_loss_streak < 0 || s.best_loss_streak > s.total_lost) return false;
    switch (s.last_result) {
    case -1: return s.current_streak == 0;
    case 0: return s.current_streak <= -1 && -(int64_t)s.current_streak <= s.best_loss_streak;
    case 1: return s.current_streak >= 1 && s.current_streak <= s.best_win_streak;
    default: return false;
    }
}

SettingsFound settings_found() { return found; }

void forget_settings_file()
{
    found = SETTINGS_MISSING;
    kept_as.clear();
    save_failure_told = false;
}
std::string settings_kept_as() { return kept_as; }

void load_settings()
{
    kept_as.clear();
    save_failure_told = false;
    remove_stale_temporaries();
    Setastat s = default_settings();
    int error = 0;
    switch (read_record(s, error)) {
    case READ_OK:
        found = SETTINGS_READ;
        sanitise_options(s);
        setastat = s;
        return;
    case READ_MISSING:
        found = SETTINGS_MISSING;
        setastat = default_settings();
        save_settings();
        return;
    case READ_DAMAGED:
        setastat = default_settings();
        kept_as = keep_aside();
        if (!kept_as.empty()) {
            found = SETTINGS_DAMAGED;
            tell(std::string("SETTINGS FILE ") + SETTINGS_FILE + " IS DAMAGED: kept as " + kept_as +
                     ", the statistics start from 0",
                 std::string("The statistics file ") + SETTINGS_FILE + " was damaged. It is kept as " + kept_as +
                     ", untouched; the statistics start again from 0.");
            save_settings();
        } else {
            found = SETTINGS_UNREADABLE;
            tell(std::string("SETTINGS FILE ") + SETTINGS_FILE +
                     " IS DAMAGED AND CANNOT BE MOVED ASIDE: nothing is written to it in this run",
                 std::string("The statistics file ") + SETTINGS_FILE +
                     " is damaged and cannot be moved aside. It is left as it is: the results of this "
                     "session will not be saved.");
        }
        return;
    case READ_FAILED:
        found = SETTINGS_UNREADABLE;
        setastat = default_settings();
        tell(std::string("COULD NOT READ SETTINGS FILE ") + SETTINGS_FILE + " (" + std::strerror(error) +
                 "): it is left as it is and nothing is written to it in this run",
             std::string("The statistics file ") + SETTINGS_FILE + " cannot be read (" + std::strerror(error) +
                 "). It is left as it is: the results of this session will not be saved.");
        return;
    }
}

bool save_settings()
{
    // Writing now would replace a record the player still has.
    if (found == SETTINGS_UNREADABLE) return false;
    int error = 0;
    if (!replace_file(SETTINGS_FILE, pack_settings(setastat), &error, settings_before_rename))
        return save_failed(error);
    save_failure_told = false;
    return true;
}

void reset_session_results()
{
    curr_win = 0;
    curr_loss = 0;
}

bool save_settings_of_options()
{
    if (setastat.anim_speed == 0) setastat.anim_speed = SPEED_WHEN_EMPTY;
    return save_settings();
}
