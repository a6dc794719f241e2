#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>
#include <vector>

#include "platform/shell/shell_execute.h"

extern char** environ;

namespace kelvane::platform {
namespace {

constexpr std::int64_t kStarted = 42;  // any value above 32 means started

// CommandLineToArgvW's rules: blanks separate, double quotes group, and
// backslashes are literal unless they precede a quote (2n escape n, 2n+1
// also escape the quote).
std::vector<std::string> splitArguments(const std::string& text) {
    std::vector<std::string> out;
    std::string current;
    bool inQuotes = false;
    bool hasToken = false;
    for (std::size_t i = 0; i < text.size();) {
        char c = text[i];
        if ((c == ' ' || c == '\t') && !inQuotes) {
            if (hasToken) out.push_back(current);
            current.clear();
            hasToken = false;
            ++i;
        } else if (c == '\\') {
            std::size_t slashes = 0;
            while (i < text.size() && text[i] == '\\') ++slashes, ++i;
            if (i < text.size() && text[i] == '"') {
                current.append(slashes / 2, '\\');
                if (slashes % 2 == 1) {
                    current += '"';
                    ++i;
                }
            } else {
                current.append(slashes, '\\');
            }
            hasToken = true;
        } else if (c == '"') {
            inQuotes = !inQuotes;
            hasToken = true;
            ++i;
        } else {
            current += c;
            hasToken = true;
            ++i;
        }
    }
    if (hasToken) out.push_back(current);
    return out;
}

}  // namespace

std::int64_t shellExecuteOpen(const std::string& file, const std::optional<std::string>& arguments) {
    std::vector<std::string> argv{file};
    if (arguments) {
        for (auto& argument : splitArguments(*arguments)) argv.push_back(std::move(argument));
    }
    std::vector<char*> pointers;
    for (auto& argument : argv) pointers.push_back(argument.data());
    pointers.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, file.c_str(), nullptr, nullptr, pointers.data(), environ);
    if (rc != 0) return rc == ENOENT ? 2 : (rc == EACCES || rc == EPERM) ? 5 : 0;
    // Nobody waits for an uninstaller; this only reaps it when it ends.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return kStarted;
}

}  // namespace kelvane::platform
