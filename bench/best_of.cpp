// Runs a command several times, output discarded, and prints the shortest
// wall-clock seconds of its runs with the CPU seconds (user + system) of that
// run: "WALL CPU". Usage:
//   kelvane_best_of RUNS COMMAND [ARGS...]
// The clock runs from just before the command is started to the moment its
// exit is collected, so a figure holds the command's own start and end but
// no timing tool of its own: a shell and /usr/bin/time around each run added
// their own process starts, about 7 ms, to every figure.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

extern char** environ;

namespace {

double seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s RUNS COMMAND [ARGS...]\n", argv[0]);
        return 64;
    }
    const int runs = std::atoi(argv[1]);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
    double bestWall = -1;
    double bestCpu = 0;
    for (int i = 0; i < runs; ++i) {
        pid_t child = 0;
        const auto started = std::chrono::steady_clock::now();
        if (int error = posix_spawnp(&child, argv[2], &quiet, nullptr, argv + 2, environ)) {
            std::fprintf(stderr, "%s: %s\n", argv[2], std::strerror(error));
            return 127;
        }
        int status = 0;
        rusage usage{};
        if (wait4(child, &status, 0, &usage) != child) {
            std::perror("wait4");
            return 1;
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        if (bestWall < 0 || wall < bestWall) {
            bestWall = wall;
            bestCpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    std::printf("%.4f %.3f\n", bestWall, bestCpu);
    return 0;
}
