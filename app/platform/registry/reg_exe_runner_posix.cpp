#include <fstream>
#include <iterator>

#include "core/utils/ascii_text.h"
#include "core/utils/path_text.h"
#include "platform/registry/reg_exe_runner.h"
#include "platform/registry/reg_file.h"
#include "platform/registry/registry.h"

namespace kelvane::platform {
namespace {

class InProcessRegExe final : public ProcessRunner {
public:
    ProcessResult run(const std::string& program, const std::vector<std::string>& args) override {
        ProcessResult result;
        const std::string command = args.empty() ? "" : toLowerAscii(args[0]);
        if (toLowerAscii(program) == "reg.exe" && command == "export" && args.size() == 4 &&
            toLowerAscii(args[3]) == "/y") {
            return _export(args);
        }
        if (toLowerAscii(program) == "reg.exe" && command == "import" && args.size() == 2) {
            return _import(args[1]);
        }
        result.startError = "No such file or directory";
        return result;
    }

private:
    static ProcessResult _import(const std::string& file) {
        ProcessResult result;
        std::ifstream in(toFsPath(file), std::ios::binary);
        std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        RegFileContent content = RegFile::parse(bytes);
        if (!in || !content.ok() || RegFile::import(*registry(), content.keys) != 0) {
            result.exitCode = 1;
            result.output = "ERROR: Error accessing the registry.\n";
        }
        return result;
    }

    static ProcessResult _export(const std::vector<std::string>& args) {
        ProcessResult result;
        const std::string& key = args[1];
        auto cut = key.find('\\');
        std::string rootName = toLowerAscii(key.substr(0, cut));
        std::optional<RegRoot> root;
        if (rootName == "hklm" || rootName == "hkey_local_machine") root = RegRoot::hklm;
        if (rootName == "hkcu" || rootName == "hkey_current_user") root = RegRoot::hkcu;
        std::optional<std::string> bytes;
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
