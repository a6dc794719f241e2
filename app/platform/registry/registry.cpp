/*
 * Holds the single backend pointer that the whole process shares, and the helpers that convert
 * roots, views and paths to text. The pointer is filled on first request or replaced by a caller,
 * both under one mutex.
 */
#include "platform/registry/registry.h"

#include <algorithm>
#include <mutex>
#include <string_view>

#include "core/utils/ascii_text.h"
#include "core/utils/utf16_text.h"

namespace kelvane::platform {
namespace {

std::mutex& instanceMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<Registry>& instance() {
    static std::shared_ptr<Registry> registry;
    return registry;
}

}  // namespace

std::string toString(RegRoot root) { return root == RegRoot::hklm ? "RegRoot.hklm" : "RegRoot.hkcu"; }

std::string toString(RegView view) { return view == RegView::v64 ? "RegView.v64" : "RegView.v32"; }

std::string displayPrefix(RegRoot root) { return root == RegRoot::hklm ? "HKLM" : "HKCU"; }

std::optional<RegRoot> displayPathRoot(std::string_view displayPath) {
    // The backslash is part of the match, so a bare "HKLM" gives nothing. Shorter text is simply
    // compared as it is.
    const std::string prefix = toLowerAscii(displayPath.substr(0, 5));
    if (prefix == "hklm\\") return RegRoot::hklm;
    if (prefix == "hkcu\\") return RegRoot::hkcu;
    return std::nullopt;
}

std::string physicalSubPath(RegRoot root, RegView view, const std::string& subPath) {
    if (root != RegRoot::hklm || view != RegView::v32) return subPath;
    std::string_view path = subPath;
    constexpr std::string_view kSoftware = "software";
    constexpr std::string_view kWow = "wow6432node";
    // "software" must be a whole path component: "SoftwareX\A" is returned unchanged.
    if (path.size() < kSoftware.size() || !equalsIgnoreAsciiCase(path.substr(0, kSoftware.size()), kSoftware) ||
        (path.size() > kSoftware.size() && path[kSoftware.size()] != '\\')) {
        return subPath;
    }
    // For "Software" alone the min() keeps the offset at 8, inside the text. "Software\Foo" leaves
    // "Foo" and becomes "Software\Wow6432Node\Foo".
    std::string_view rest = path.substr(std::min(path.size(), kSoftware.size() + 1));
    if (rest.size() >= kWow.size() && equalsIgnoreAsciiCase(rest.substr(0, kWow.size()), kWow) &&
        (rest.size() == kWow.size() || rest[kWow.size()] == '\\')) {
        return subPath;  // already spelled out
    }
    std::string out(path.substr(0, kSoftware.size()));
    out += "\\Wow6432Node";
    if (!rest.empty()) out += "\\" + std::string(rest);
    return out;
}

std::shared_ptr<Registry> registry() {
    std::lock_guard lock(instanceMutex());
    // Runs with the mutex held, so makeSystemRegistry() must not call registry() itself.
    if (!instance()) instance() = makeSystemRegistry();
    return instance();
}

std::shared_ptr<Registry> setRegistry(std::shared_ptr<Registry> replacement) {
    std::lock_guard lock(instanceMutex());
    auto previous = std::move(instance());
    // After a null replacement, the next registry() call builds a new system backend.
    instance() = std::move(replacement);
    return previous;
}

}  // namespace kelvane::platform
