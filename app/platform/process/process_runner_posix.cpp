#include "platform/process/process_runner.h"
#include "platform/files/unique_fd.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace kelvane::platform {
namespace {

class FileActions {
public:
    FileActions() { posix_spawn_file_actions_init(&_actions); }
    ~FileActions() { posix_spawn_file_actions_destroy(&_actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    posix_spawn_file_actions_t* get() { return &_actions; }

private:
    posix_spawn_file_actions_t _actions;
};

class PosixProcessRunner final : public ProcessRunner {
public:
    ProcessResult run(const std::string& program, const std::vector<std::string>& args) override {
        ProcessResult result;
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) {
            result.startError = std::strerror(errno);
            return result;
        }
        UniqueFd readEnd(fds[0]);
        UniqueFd writeEnd(fds[1]);

        FileActions actions;
        posix_spawn_file_actions_addopen(actions.get(), 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), 1);
        posix_spawn_file_actions_adddup2(actions.get(), writeEnd.get(), 2);

        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);

        pid_t pid = 0;
        int rc = ::posix_spawnp(&pid, program.c_str(), actions.get(), nullptr, argv.data(), environ);
        writeEnd.close();  // so the read below ends when the child closes its copy
        if (rc != 0) {
            result.startError = std::strerror(rc);
            return result;
        }
        char buffer[4096];
        for (;;) {
            ssize_t n = ::read(readEnd.get(), buffer, sizeof buffer);
            if (n > 0) {
                result.output.append(buffer, static_cast<size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                break;
            }
        }
        int status = 0;
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
        // A signal is reported the way shells do: 128 plus its number.
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return result;
    }
};

}  // namespace

ProcessRunner& realProcessRunner() {
    static PosixProcessRunner runner;
    return runner;
}

}  // namespace kelvane::platform
