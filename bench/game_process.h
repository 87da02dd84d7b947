// Starting the real game from a probe: in its own folder, its output thrown
// away so that it does not mix with the probe's figures.
#pragma once
#include <fcntl.h>
#include <string>
#include <sys/types.h>
#include <unistd.h>

inline pid_t launch(const char *game, const std::string &dir)
{
    pid_t pid = fork();
    if (pid == 0) {
        if (chdir(dir.c_str()) != 0) _exit(127);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execl(game, game, static_cast<char *>(nullptr));
        _exit(127);
    }
    return pid;
}
