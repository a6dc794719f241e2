#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/registry/reg_file.h"
#include "platform/registry/registry.h"

namespace kelvane::platform {

// A registry held in memory that answers like advapi32: the same return
// codes (2 missing, 5 denied, 259 end of list), both views (the 32-bit view of
// HKLM\SOFTWARE is HKLM\SOFTWARE\Wow6432Node), value types and last-write
// times. The Linux build runs on it, optionally kept in a .reg file.
class InMemoryRegistry final : public Registry {
public:
    InMemoryRegistry();
    ~InMemoryRegistry() override;

    // Loads `path` and writes every later change back to it. A missing file
    // starts empty (and is created by the first change); a file that does not
    // parse prints its name and line to `errors`, starts empty, and is never
    // written. So is anything that is not a regular file (a folder, a pipe).
    static std::shared_ptr<InMemoryRegistry> openFile(const std::string& path, std::string* errors);

    // The whole registry in .reg form.
    std::string exportAll(RegFileEncoding encoding) const;

    // Makes a key refuse opening and deletion with access denied (5), as
    // keys owned by another account do. `subPath` is the physical path.
    void setAccessDenied(RegRoot root, const std::string& subPath, bool denied);

    long openKey(Handle parent, const std::string& subPath, std::uint32_t access, Handle& out) override;
    long closeKey(Handle key) override;
    long queryValue(Handle key, const std::string& name, std::uint32_t* type, std::uint8_t* data,
                    std::uint32_t* size) override;
    long enumKey(Handle key, std::uint32_t index, std::string& name, std::uint64_t* lastWrite) override;
    long queryInfoKey(Handle key, std::uint32_t* subKeys, std::uint32_t* values, std::uint64_t* lastWrite) override;
    long enumValue(Handle key, std::uint32_t index, std::string& name, std::uint32_t& type) override;
    long deleteTree(Handle key, const std::string& name) override;
    long deleteValue(Handle key, const std::string& name) override;
    long createKey(Handle parent, const std::string& subPath, std::uint32_t access, Handle& out) override;
    long setValue(Handle key, const std::string& name, std::uint32_t type, const std::uint8_t* data,
                  std::uint32_t size) override;

private:
    struct Node;
    struct OpenKey;

    long _resolve(Handle handle, std::uint32_t needed, OpenKey*& key);
    long _walk(Handle parent, const std::string& subPath, std::uint32_t access, bool create, Handle& out);
    void _changed(Node& node);
    std::vector<RegFileKey> _keys() const;  // with the lock held
    void _save() const;
    void _attachComments(const RegFileContent& content);

    mutable std::mutex _mutex;
    std::shared_ptr<Node> _hklm;
    std::shared_ptr<Node> _hkcu;
    std::map<Handle, OpenKey> _handles;
    Handle _nextHandle = 0x1000;
    std::optional<std::string> _file;
    RegFileEncoding _fileEncoding = RegFileEncoding::utf16le;
    std::vector<std::string> _headerComments;
    std::vector<std::string> _trailingComments;
};

}  // namespace kelvane::platform
