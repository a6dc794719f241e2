#include "data/services/uninstaller_service.h"

#include "core/utils/logger.h"
#include "core/utils/ascii_text.h"
#include "core/utils/utf16_text.h"
#include "platform/shell/shell_execute.h"

namespace kelvane {
namespace {

const std::string kTag = "Uninstaller";

}  // namespace

std::pair<std::string, std::string> UninstallerService::splitCommand(std::string_view command) {
    std::string_view text = trimAscii(command);
    if (text.empty()) return {};
    if (text.front() == '"') {
        std::size_t close = text.find('"', 1);
        if (close == std::string_view::npos) return {std::string(text.substr(1)), ""};
        return {std::string(text.substr(1, close - 1)), std::string(trimAscii(text.substr(close + 1)))};
    }
    std::size_t exe = toLowerAscii(text).find(".exe");
    std::size_t end = exe == std::string::npos ? 0 : exe + 4;
    // Only ".exe" followed by a blank or tab ends the file; one inside a
    // folder name (".exe\") does not, and no later ".exe" is considered.
    if (exe == std::string::npos || exe == 0 || end >= text.size() || (text[end] != ' ' && text[end] != '\t')) {
        return {std::string(text), ""};
    }
    return {std::string(text.substr(0, end)), std::string(trimAscii(text.substr(end + 1)))};
}

bool UninstallerService::launch(const InstalledProgram& program) {
    if (!program.uninstallString || program.uninstallString->empty()) {
        AppLogger::warn("no UninstallString for " + program.name, kTag);
        return false;
    }
    auto [file, arguments] = splitCommand(*program.uninstallString);
    if (file.empty()) return false;
    std::int64_t rc =
        platform::shellExecuteOpen(file, arguments.empty() ? std::nullopt : std::optional<std::string>(arguments));
    if (rc <= 32) {
        AppLogger::warn("ShellExecute(" + file + ") failed rc=" + std::to_string(rc), kTag);
        return false;
    }
    AppLogger::info("started uninstaller: " + file + " " + arguments, kTag);
    return true;
}

}  // namespace kelvane
