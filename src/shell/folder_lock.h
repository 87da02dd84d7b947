// One copy of the game per working folder: a lock held for the whole run.
#pragma once

extern const char *const LOCK_FILE;  // "tarnivelo.lock", beside the record

enum FolderLock {
    LOCK_HELD,           // this copy plays here
    LOCK_TAKEN,          // another copy is playing in this folder
    LOCK_NOT_SUPPORTED,  // the file system keeps no locks: the game plays unguarded
};

// Takes an exclusive flock on LOCK_FILE (on the folder itself when the file
// cannot be made, as in a read-only folder) without waiting, and keeps it
// until the process ends, so a copy that crashes or is killed frees it too.
// Called by tarnivelo_main before anything is read or written.
FolderLock take_folder_lock();
// Lets the lock go (the tests, which take it more than once).
void release_folder_lock();
