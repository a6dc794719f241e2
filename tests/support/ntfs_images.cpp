/*
 * Locates prepared images, reads their tab-separated listings and turns a listing into a DiskNode
 * tree. What listing() returns feeds treeFromListing(), while normalizedTree() and rerooted() even
 * out child order and root paths so that trees from different sources can be compared.
 */
#include "support/ntfs_images.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "core/utils/path_text.h"
#include "data/scanners/disk_treemap_scanner.h"

namespace kelvane::test {

NtfsImages::NtfsImages() {
    const char* dir = std::getenv("KELVANE_NTFS_IMAGES");
    if (!dir || !*dir) {
        // _dir stays empty on this path, so check skipReason() before asking for an image, mount
        // or listing.
        _skip = "KELVANE_NTFS_IMAGES is not set: the ntfs_images fixture makes the images";
        return;
    }
    _dir = dir;
    std::ifstream skip(joinPath(_dir, "SKIP"));
    std::string reason;
    // A reason is set only if SKIP opens and yields a line; an absent or zero-length file leaves
    // _skip unset.
    if (skip && std::getline(skip, reason)) _skip = reason;
}

std::string NtfsImages::image(const std::string& name) const { return joinPath(_dir, name + ".img"); }
std::string NtfsImages::mount(const std::string& name) const { return joinPath(_dir, name + ".mnt"); }

std::vector<NtfsImages::Listed> NtfsImages::listing(const std::string& name) const {
    std::vector<Listed> out;
    std::ifstream in(joinPath(_dir, name + ".list"), std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Listed e;
        std::string type, size, inode, links, time;
        std::getline(fields, type, '\t');
        std::getline(fields, size, '\t');
        std::getline(fields, inode, '\t');
        std::getline(fields, links, '\t');
        std::getline(fields, time, '\t');
        // The path is the last field and is read to the end of the line, so a tab inside a name
        // survives.
        std::getline(fields, e.path);
        e.type = type.empty() ? '?' : type[0];
        // The number parsers throw on a field with no leading number, so a malformed line stops
        // the read instead of passing as zero.
        e.size = std::stoll(size);
        e.inode = std::stoull(inode);
        e.links = static_cast<std::uint32_t>(std::stoul(links));
        // Seconds with a fraction: whole milliseconds, rounded down, from
        // the digits themselves (a double would round some).
        const auto dot = time.find('.');
        // The added zeros guarantee three digits to cut: "12.5" gives "5000", then 500, so 12500
        // ms; "12" gives "000", so 12000 ms.
        const std::string fraction = (dot == std::string::npos ? "" : time.substr(dot + 1)) + "000";
        e.modifiedMs = std::stoll(time.substr(0, dot)) * 1000 + std::stoll(fraction.substr(0, 3));
        out.push_back(std::move(e));
    }
    return out;
}

namespace {

// Joins one name at a time, so "a/b" becomes root, then a, then b with the platform's separator.
// An empty `relative` would still join one empty name, which is why build() uses `root` itself for
// the top.
std::string nativeRelative(const std::string& root, const std::string& relative) {
    std::string path = root;
    std::size_t at = 0;
    while (at <= relative.size()) {
        const std::size_t slash = std::min(relative.find('/', at), relative.size());
        path = joinPath(path, relative.substr(at, slash - at));
        at = slash + 1;
    }
    return path;
}

bool bySizeThenName(const DiskNode& a, const DiskNode& b) {
    if (a.size != b.size) return a.size > b.size;
    return a.name < b.name;
}

}  // namespace

DiskNode treeFromListing(const std::string& root, const std::vector<NtfsImages::Listed>& listing) {
    struct Dir {
        std::int64_t size = 0;
        std::vector<DiskNode> files;
        std::vector<std::string> subdirs;
    };
    std::map<std::string, Dir> dirs{{"", {}}};
    // Holds inodes of non-empty files with several links. If inode 40 is listed as a/x and later
    // as b/y, the second insert fails and only a/x is counted.
    std::set<std::uint64_t> seen;
    for (const auto& e : listing) {
        const auto cut = e.path.rfind('/');
        const std::string parent = cut == std::string::npos ? "" : e.path.substr(0, cut);
        const std::string name = cut == std::string::npos ? e.path : e.path.substr(cut + 1);
        if (e.type == 'd') {
            // Creates the folder's record even if nothing is ever listed inside it.
            dirs[e.path];
            dirs[parent].subdirs.push_back(e.path);
        } else if (e.type == 'f' && e.size > 0 && (e.links == 1 || seen.insert(e.inode).second)) {
            dirs[parent].files.push_back(DiskNode{nativeRelative(root, e.path), name, e.size, false, std::nullopt});
        }
    }
    auto build = [&](auto& self, const std::string& rel) -> DiskNode {
        // This reference survives the recursion because inserting into a std::map moves no
        // elements. The files are moved out of the record, so each folder can be built only once.
        Dir& d = dirs[rel];
        std::vector<DiskNode> children = std::move(d.files);
        std::int64_t size = 0;
        for (const auto& f : children) size += f.size;
        for (const auto& sub : d.subdirs) {
            DiskNode node = self(self, sub);
            size += node.size;
            // Folders that add up to zero are left out of their parent; the root is returned even
            // when empty.
            if (node.size > 0) children.push_back(std::move(node));
        }
        std::sort(children.begin(), children.end(), bySizeThenName);
        const std::string path = rel.empty() ? root : nativeRelative(root, rel);
        return DiskNode{path, DiskTreemapScanner::basenameOrDrive(path), size, true, std::move(children)};
    };
    return build(build, "");
}

DiskNode normalizedTree(DiskNode node) {
    if (!node.children) return node;
    auto& kids = *node.children;
    for (auto& kid : kids) kid = normalizedTree(std::move(kid));
    // A summary node, when there is one, is the last child. It is kept out of the sort so that it
    // stays last.
    const bool folded = !kids.empty() && kids.back().summarized > 0;
    auto end = folded ? kids.end() - 1 : kids.end();
    std::sort(kids.begin(), end, bySizeThenName);
    if (folded && end != kids.begin()) {
        // After the sort the last kept child has the smallest size. With 9, 5, 5 and a summary,
        // both fives become "(size 5)" without path or children, and 9 keeps its name.
        const std::int64_t cut = (end - 1)->size;
        for (auto it = kids.begin(); it != end; ++it) {
            if (it->size == cut) *it = DiskNode{"", "(size " + std::to_string(cut) + ")", cut, false, std::nullopt};
        }
    }
    return node;
}

DiskNode rerooted(DiskNode node, const std::string& from, const std::string& to) {
    // Plain text replacement: from "/m/x" to "/y", "/m/x/a" becomes "/y/a". Separators in the rest
    // of the path are not converted.
    if (node.path.starts_with(from)) node.path = to + node.path.substr(from.size());
    // The root's name was taken from its old path, so it is derived again from the new one.
    if (node.path == to) node.name = DiskTreemapScanner::basenameOrDrive(to);
    if (node.children) {
        for (auto& kid : *node.children) kid = rerooted(std::move(kid), from, to);
    }
    return node;
}

}  // namespace kelvane::test
