// Times the runs of one or more commands, output discarded, and prints for
// each command, in the order given, the shortest wall-clock seconds of its
// runs with the CPU seconds (user + system) of that run: "WALL CPU". Usage:
//   kelvane_best_of RUNS COMMAND [ARGS...] [-- COMMAND [ARGS...]]...
// Each command first runs once untimed (page cache, dentries). The timed
// runs then take turns, one of each command per round, so a machine whose
// speed drifts over a minute, as this VM's does, slows every command alike
// instead of whichever happened to be measured last.
// The clock runs from just before a command is started to the moment its
// exit is collected: a figure holds the command's own process start and end
// but no timing tool's (a shell and /usr/bin/time around each run added
// about 7 ms to every figure).
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double wall = 0;
    double cpu = 0;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// One run of `argv` with its output discarded; false when it could not start
// or did not succeed: a command that fails fast must not pass for a fast one.
bool runOnce(char** argv, const posix_spawn_file_actions_t& quiet, Run& out) {
    pid_t child = 0;
    const auto started = std::chrono::steady_clock::now();
    if (int error = posix_spawnp(&child, argv[0], &quiet, nullptr, argv, environ)) {
        std::fprintf(stderr, "%s: %s\n", argv[0], std::strerror(error));
        return false;
    }
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) {
        std::perror("wait4");
        return false;
    }
    out.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    out.cpu = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s: did not succeed (wait status %d)\n", argv[0], status);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || std::atoi(argv[1]) < 1) {
        std::fprintf(stderr, "usage: %s RUNS COMMAND [ARGS...] [-- COMMAND [ARGS...]]...\n", argv[0]);
        return 64;
    }
    const int runs = std::atoi(argv[1]);
    // Each command is a null-terminated piece of argv: the "--" between two
    // commands becomes the first one's terminator.
    std::vector<char**> commands{argv + 2};
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) {
            argv[i] = nullptr;
            if (i + 1 >= argc) break;
            commands.push_back(argv + i + 1);
        }
    }
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&quiet, STDOUT_FILENO, STDERR_FILENO);
    std::vector<Run> best(commands.size());
    Run run;
    for (char** command : commands) {
        if (!runOnce(command, quiet, run)) return 127;
    }
    for (int round = 0; round < runs; ++round) {
        for (std::size_t c = 0; c < commands.size(); ++c) {
            if (!runOnce(commands[c], quiet, run)) return 127;
            if (round == 0 || run.wall < best[c].wall) best[c] = run;
        }
    }
    posix_spawn_file_actions_destroy(&quiet);
    for (const Run& b : best) std::printf("%.4f %.3f\n", b.wall, b.cpu);
    return 0;
}
