// Replacing a whole file so that a failure at any step keeps the old one.
#pragma once
#include <string>
#include <sys/types.h>

// Writes `bytes` to a temporary file of its own beside `path` (beside the
// file a symbolic link points to, which then keeps pointing there), checking
// every write, the flush to the disk and the close, then renames it over the
// file and flushes the folder. On any failure the temporary file is removed,
// the old file stands, and `error` (when given) holds the errno.
// Called by save_settings, save_options_file and save_deal_record.
// `before_rename`, when given, is called between the write and the rename
// (tests only).
bool replace_file(const char *path, const std::string &bytes, int *error = nullptr, void (*before_rename)() = nullptr);

// Where a name finally points after every symbolic link is followed; the
// name itself when it is no link (or a link too deep to follow).
std::string link_target(const char *path);

// The disk calls replace_file makes; tests put failing ones in.
extern ssize_t (*file_write_call)(int fd, const void *buf, size_t n);
extern int (*file_fsync_call)(int fd);
extern int (*file_rename_call)(const char *from, const char *to);
