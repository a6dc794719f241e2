#include "core/utils/windows_path.h"

#include <vector>

namespace kelvane {

std::string normalizeWindowsPath(std::string_view path) {
    std::string text(path);
    for (char& c : text) {
        if (c == '/') c = '\\';
    }
    std::string prefix;
    std::size_t rest = 0;
    bool rooted = false;
    bool unc = false;
    if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\') {
        // \\server\share is the root of a UNC path.
        unc = true;
        rooted = true;
        std::size_t server = text.find('\\', 2);
        std::size_t share = server == std::string::npos ? std::string::npos
                                                         : text.find('\\', server + 1);
        prefix = text.substr(0, share);
        rest = share == std::string::npos ? text.size() : share;
    } else if (text.size() >= 2 && text[1] == ':' &&
               ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= 'a' && text[0] <= 'z'))) {
        prefix = text.substr(0, 2);
        rest = 2;
        rooted = text.size() > 2 && text[2] == '\\';
    } else {
        rooted = !text.empty() && text[0] == '\\';
    }

    std::vector<std::string_view> segments;
    std::string_view remaining = std::string_view(text).substr(rest);
    while (!remaining.empty()) {
        std::size_t end = remaining.find('\\');
        std::string_view segment = remaining.substr(0, end);
        remaining = end == std::string_view::npos ? std::string_view() : remaining.substr(end + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            if (!segments.empty() && segments.back() != "..") {
                segments.pop_back();
            } else if (!rooted) {
                segments.push_back(segment);
            }
            continue;
        }
        segments.push_back(segment);
    }

    std::string out = prefix;
    if (rooted && !(unc && segments.empty())) out += '\\';
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (i > 0) out += '\\';
        out += segments[i];
    }
    if (out.empty()) return ".";
    return out;
}

}  // namespace kelvane
