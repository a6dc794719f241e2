/*
 * Answers one command, the export of a registry key, inside the process instead of starting a
 * program. It checks the arguments, splits the key into root and subkey, has RegFile build the
 * export and writes the bytes to the named file. An unsupported command is reported as a start
 * error, whereas a failed export sets exit code 1 and a message.
 */
#include <fstream>

#include "core/utils/ascii_text.h"
#include "core/utils/path_text.h"
#include "data/platform/reg_exe_runner.h"
#include "data/platform/reg_file.h"
#include "data/platform/registry.h"

namespace kelvane::platform {
namespace {

class InProcessRegExe final : public ProcessRunner {
public:
    ProcessResult run(const std::string& program, const std::vector<std::string>& args) override {
        ProcessResult result;
        if (toLowerAscii(program) != "reg.exe" || args.size() != 4 || toLowerAscii(args[0]) != "export" ||
            toLowerAscii(args[3]) != "/y") {
            result.startError = "No such file or directory";
            return result;
        }
        const std::string& key = args[1];
        // "HKCU\Software\App" is cut at 4 into "hkcu" and "Software\App".
        auto cut = key.find('\\');
        std::string rootName = toLowerAscii(key.substr(0, cut));
        std::optional<RegRoot> root;
        if (rootName == "hklm" || rootName == "hkey_local_machine") root = RegRoot::hklm;
        if (rootName == "hkcu" || rootName == "hkey_current_user") root = RegRoot::hkcu;
        std::optional<std::string> bytes;
        // A bare root has no backslash and is refused: cut + 1 would wrap to 0 and pass the root
        // name as the subkey.
        if (root && cut != std::string::npos) {
            bytes = RegFile::exportKey(*registry(), *root, RegView::v64, key.substr(cut + 1));
        }
        // The messages are reg.exe's own for these two failures.
        if (!bytes) {
            result.exitCode = 1;
            result.output = "ERROR: The system was unable to find the specified registry key or value.\n";
            return result;
        }
        std::ofstream out(toFsPath(args[2]), std::ios::binary | std::ios::trunc);
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
        // A failed open or write leaves the stream failed, so this one test covers both as well as
        // the flush.
        if (!out.flush()) {
            result.exitCode = 1;
            result.output = "ERROR: Unable to write to the file.\n";
            return result;
        }
        result.output = "The operation completed successfully.\n";
        return result;
    }
};

}  // namespace

ProcessRunner& regExeRunner() {
    static InProcessRegExe runner;
    return runner;
}

}  // namespace kelvane::platform
