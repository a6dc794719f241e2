#include "platform/registry/in_memory_registry.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "core/utils/logger.h"
#include "core/utils/path_text.h"
#include "core/utils/ascii_text.h"
#include "core/utils/utf16_text.h"

namespace kelvane::platform {
namespace {

struct Value {
    std::string name;
    std::uint32_t type = 0;
    std::vector<std::uint8_t> data;
    std::vector<std::string> comments{};
};

std::uint64_t fileTimeNow() {
    using namespace std::chrono;
    auto since1970 = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint64_t>(since1970 / 100) + 116'444'736'000'000'000ULL;
}

// Windows orders subkeys by their upper-cased names.
std::string sortKey(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

std::vector<std::string> splitPath(std::string_view path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('\\', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.emplace_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

std::string joinSubPath(const std::string& base, const std::string& name) {
    if (base.empty()) return name;
    if (name.empty()) return base;
    return base + "\\" + name;
}

}  // namespace

struct InMemoryRegistry::Node {
    std::string name;
    std::vector<std::shared_ptr<Node>> children;  // in Windows enumeration order
    std::vector<Value> values;                    // in creation order, like Windows
    std::uint64_t lastWrite = fileTimeNow();
    bool deleted = false;
    bool denied = false;
    std::vector<std::string> comments;  // the file's ";" lines above this key

    std::shared_ptr<Node> child(std::string_view childName) const {
        for (const auto& c : children) {
            if (equalsIgnoreAsciiCase(c->name, childName)) return c;
        }
        return nullptr;
    }

    std::shared_ptr<Node> addChild(const std::string& childName) {
        auto node = std::make_shared<Node>();
        node->name = childName;
        auto at =
            std::upper_bound(children.begin(), children.end(), sortKey(childName),
                             [](const std::string& k, const std::shared_ptr<Node>& c) { return k < sortKey(c->name); });
        children.insert(at, node);
        return node;
    }

    Value* value(std::string_view valueName) {
        for (auto& v : values) {
            if (equalsIgnoreAsciiCase(v.name, valueName)) return &v;
        }
        return nullptr;
    }

    bool anyDenied() const {
        if (denied) return true;
        return std::any_of(children.begin(), children.end(), [](const auto& c) { return c->anyDenied(); });
    }

    void markDeleted() {
        deleted = true;
        for (auto& c : children) c->markDeleted();
    }
};

struct InMemoryRegistry::OpenKey {
    std::shared_ptr<Node> node;
    RegRoot root = RegRoot::hkcu;
    std::string logicalPath;
    std::uint32_t access = 0;
};

InMemoryRegistry::InMemoryRegistry() : _hklm(std::make_shared<Node>()), _hkcu(std::make_shared<Node>()) {
    _hklm->name = "HKEY_LOCAL_MACHINE";
    _hkcu->name = "HKEY_CURRENT_USER";
    _handles[reg::kHklmHandle] = OpenKey{_hklm, RegRoot::hklm, "", reg::kAllAccess};
    _handles[reg::kHkcuHandle] = OpenKey{_hkcu, RegRoot::hkcu, "", reg::kAllAccess};
}

InMemoryRegistry::~InMemoryRegistry() = default;

std::shared_ptr<InMemoryRegistry> InMemoryRegistry::openFile(const std::string& path, std::string* errors) {
    auto registry = std::make_shared<InMemoryRegistry>();
    auto report = [&](const std::string& what) {
        if (errors) {
            *errors = "kelvane: " + what + "; the registry starts empty and the file is left unchanged\n";
        }
        return registry;
    };
    std::error_code ec;
    auto status = std::filesystem::status(toFsPath(path), ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        registry->_file = path;
        return registry;
    }
    // A folder, a pipe or a device would throw on reading, block forever, or
    // be replaced by a file on the first write; none of them is a registry.
    if (ec || status.type() != std::filesystem::file_type::regular) {
        return report("the registry file " + path + " is not a regular file");
    }
    std::string bytes;
    try {
        std::ifstream in(toFsPath(path), std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) return report("cannot read the registry file " + path);
    } catch (const std::exception&) {
        return report("cannot read the registry file " + path);
    }
    RegFileContent content = RegFile::parse(bytes);
    if (!content.ok()) {
        return report("cannot load the registry file " + path + ", line " + std::to_string(content.errorLine) + ": " +
                      content.error);
    }
    RegFile::import(*registry, content.keys);
    registry->_attachComments(content);
    registry->_file = path;
    registry->_fileEncoding = content.encoding;
    return registry;
}

void InMemoryRegistry::_attachComments(const RegFileContent& content) {
    std::lock_guard lock(_mutex);
    _headerComments = content.headerComments;
    _trailingComments = content.trailingComments;
    for (const auto& key : content.keys) {
        if (key.remove) continue;
        auto node = key.root == RegRoot::hklm ? _hklm : _hkcu;
        for (const auto& part : splitPath(key.subPath)) {
            node = node ? node->child(part) : nullptr;
        }
        if (!node) continue;
        node->comments.insert(node->comments.end(), key.comments.begin(), key.comments.end());
        for (const auto& value : key.values) {
            if (value.comments.empty()) continue;
            if (Value* held = node->value(value.name)) {
                held->comments.insert(held->comments.end(), value.comments.begin(), value.comments.end());
            }
        }
    }
}

std::vector<RegFileKey> InMemoryRegistry::_keys() const {
    std::vector<RegFileKey> keys;
    auto collect = [&](auto& self, const Node& node, RegRoot root, const std::string& path, bool isRoot) -> void {
        if (!isRoot || !node.values.empty()) {
            RegFileKey key{root, path, false, {}, node.comments};
            for (const auto& v : node.values) {
                key.values.push_back({v.name, false, v.type, v.data, v.comments});
            }
            keys.push_back(std::move(key));
        }
        for (const auto& child : node.children) {
            self(self, *child, root, joinSubPath(path, child->name), false);
        }
    };
    collect(collect, *_hklm, RegRoot::hklm, "", true);
    collect(collect, *_hkcu, RegRoot::hkcu, "", true);
    return keys;
}

std::string InMemoryRegistry::exportAll(RegFileEncoding encoding) const {
    std::lock_guard lock(_mutex);
    return RegFile::format(_keys(), encoding);
}

void InMemoryRegistry::setAccessDenied(RegRoot root, const std::string& subPath, bool denied) {
    std::lock_guard lock(_mutex);
    auto node = root == RegRoot::hklm ? _hklm : _hkcu;
    for (const auto& part : splitPath(subPath)) {
        node = node->child(part);
        if (!node) return;
    }
    node->denied = denied;
}

long InMemoryRegistry::_resolve(Handle handle, std::uint32_t needed, OpenKey*& key) {
    auto it = _handles.find(handle);
    if (it == _handles.end()) return reg::kInvalidHandle;
    if (it->second.node->deleted) return reg::kKeyDeleted;
    if ((it->second.access & needed) != needed) return reg::kAccessDenied;
    key = &it->second;
    return reg::kSuccess;
}

long InMemoryRegistry::_walk(Handle parent, const std::string& subPath, std::uint32_t access, bool create,
                             Handle& out) {
    OpenKey* from = nullptr;
    if (long rc = _resolve(parent, create ? reg::kCreateSubKey : 0, from); rc != reg::kSuccess) {
        return rc;
    }
    std::string logical = joinSubPath(from->logicalPath, subPath);
    RegView view = (access & reg::kWow64_32Key) ? RegView::v32 : RegView::v64;
    auto node = from->root == RegRoot::hklm ? _hklm : _hkcu;
    const auto parts = splitPath(physicalSubPath(from->root, view, logical));
    if (parts.size() > kMaxRegKeyDepth) return create ? reg::kInvalidParameter : reg::kFileNotFound;
    for (const auto& part : parts) {
        auto next = node->child(part);
        if (!next) {
            if (!create) return reg::kFileNotFound;
            next = node->addChild(part);
            _changed(*node);
        }
        node = next;
    }
    if (node->denied) return reg::kAccessDenied;
    out = _nextHandle;
    _nextHandle += 4;
    _handles[out] = OpenKey{node, from->root, logical, access};
    return reg::kSuccess;
}

long InMemoryRegistry::openKey(Handle parent, const std::string& subPath, std::uint32_t access, Handle& out) {
    std::lock_guard lock(_mutex);
    return _walk(parent, subPath, access, false, out);
}

long InMemoryRegistry::createKey(Handle parent, const std::string& subPath, std::uint32_t access, Handle& out) {
    std::lock_guard lock(_mutex);
    return _walk(parent, subPath, access, true, out);
}

long InMemoryRegistry::closeKey(Handle key) {
    std::lock_guard lock(_mutex);
    if (key == reg::kHklmHandle || key == reg::kHkcuHandle) return reg::kSuccess;
    return _handles.erase(key) ? reg::kSuccess : reg::kInvalidHandle;
}

long InMemoryRegistry::queryValue(Handle key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                                  std::uint32_t* size) {
    std::lock_guard lock(_mutex);
    OpenKey* open = nullptr;
    if (long rc = _resolve(key, reg::kQueryValue, open); rc != reg::kSuccess) return rc;
    const Value* value = open->node->value(name);
    if (!value) return reg::kFileNotFound;
    if (data && !size) return reg::kInvalidParameter;
    if (type) *type = value->type;
    auto needed = static_cast<std::uint32_t>(value->data.size());
    if (data) {
        if (*size < needed) {
            *size = needed;
            return reg::kMoreData;
        }
        std::copy(value->data.begin(), value->data.end(), data);
    }
    if (size) *size = needed;
    return reg::kSuccess;
}

long InMemoryRegistry::enumKey(Handle key, std::uint32_t index, std::string& name, std::uint64_t* lastWrite) {
    std::lock_guard lock(_mutex);
    OpenKey* open = nullptr;
    if (long rc = _resolve(key, reg::kEnumerateSubKeys, open); rc != reg::kSuccess) return rc;
    const auto& children = open->node->children;
    if (index >= children.size()) return reg::kNoMoreItems;
    const Node& child = *children[index];
    if (utf8ToUtf16(child.name).size() >= 512) return reg::kMoreData;
    name = child.name;
    if (lastWrite) *lastWrite = child.lastWrite;
    return reg::kSuccess;
}

long InMemoryRegistry::queryInfoKey(Handle key, std::uint32_t* subKeys, std::uint32_t* values,
                                    std::uint64_t* lastWrite) {
    std::lock_guard lock(_mutex);
    OpenKey* open = nullptr;
    if (long rc = _resolve(key, reg::kQueryValue, open); rc != reg::kSuccess) return rc;
    if (subKeys) *subKeys = static_cast<std::uint32_t>(open->node->children.size());
    if (values) *values = static_cast<std::uint32_t>(open->node->values.size());
    if (lastWrite) *lastWrite = open->node->lastWrite;
    return reg::kSuccess;
}

long InMemoryRegistry::enumValue(Handle key, std::uint32_t index, std::string& name, std::uint32_t& type) {
    std::lock_guard lock(_mutex);
    OpenKey* open = nullptr;
    if (long rc = _resolve(key, reg::kQueryValue, open); rc != reg::kSuccess) return rc;
    const auto& values = open->node->values;
    if (index >= values.size()) return reg::kNoMoreItems;
    if (utf8ToUtf16(values[index].name).size() >= 16384) return reg::kMoreData;
    name = values[index].name;
    type = values[index].type;
    return reg::kSuccess;
}

long InMemoryRegistry::deleteTree(Handle key, const std::string& name) {
    std::lock_guard lock(_mutex);
    OpenKey* open = nullptr;
    if (long rc = _resolve(key, 0, open); rc != reg::kSuccess) return rc;
    std::shared_ptr<Node> parent;
    std::shared_ptr<Node> node = open->node;
    for (const auto& part : splitPath(name)) {
        parent = node;
        node = node->child(part);
        if (!node) return reg::kFileNotFound;
    }
    if (node->anyDenied()) return reg::kAccessDenied;
    if (!parent) {
        // An empty name empties the key itself, as RegDeleteTreeW does.
        for (auto& c : node->children) c->markDeleted();
        node->children.clear();
        node->values.clear();
        _changed(*node);
        return reg::kSuccess;
    }
    std::erase(parent->children, node);
    node->markDeleted();
    _changed(*parent);
    return reg::kSuccess;
}

long InMemoryRegistry::deleteValue(Handle key, const std::string& name) {
    std::lock_guard lock(_mutex);
    OpenKey* open = nullptr;
    if (long rc = _resolve(key, reg::kSetValue, open); rc != reg::kSuccess) return rc;
    auto& values = open->node->values;
    auto it =
        std::find_if(values.begin(), values.end(), [&](const Value& v) { return equalsIgnoreAsciiCase(v.name, name); });
    if (it == values.end()) return reg::kFileNotFound;
    values.erase(it);
    _changed(*open->node);
    return reg::kSuccess;
}

long InMemoryRegistry::setValue(Handle key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                                std::uint32_t size) {
    std::lock_guard lock(_mutex);
    OpenKey* open = nullptr;
    if (long rc = _resolve(key, reg::kSetValue, open); rc != reg::kSuccess) return rc;
    std::vector<std::uint8_t> bytes(data, data + size);
    if (Value* existing = open->node->value(name)) {
        existing->type = type;
        existing->data = std::move(bytes);
    } else {
        open->node->values.push_back({name, type, std::move(bytes)});
    }
    _changed(*open->node);
    return reg::kSuccess;
}

void InMemoryRegistry::_changed(Node& node) {
    node.lastWrite = fileTimeNow();
    if (_file) _save();
}

void InMemoryRegistry::_save() const {
    std::string bytes = RegFile::format(_keys(), _fileEncoding, _headerComments, _trailingComments);

    // Written beside the file and renamed over it, so a crash never leaves
    // half a registry behind.
    std::filesystem::path target = toFsPath(*_file);
    std::filesystem::path temporary = target;
    temporary += ".saving";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.good()) {
            AppLogger::warn("cannot write the registry file " + *_file, "RegistryReader");
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, target, ec);
    if (ec) AppLogger::warn("cannot replace the registry file " + *_file + ": " + ec.message(), "RegistryReader");
}

}  // namespace kelvane::platform
