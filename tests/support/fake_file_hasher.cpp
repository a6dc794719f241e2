#include "support/fake_file_hasher.h"

namespace kelvane::test {

void FakeFileHasher::setContent(const std::string& path, const std::string& content) {
    std::lock_guard lock(_mutex);
    _contents[path] = content;
}

void FakeFileHasher::fail(const std::string& path, const std::string& message) {
    std::lock_guard lock(_mutex);
    _failures[path] = message;
}

platform::FileDigest FakeFileHasher::sha1(const std::string& path) {
    std::lock_guard lock(_mutex);
    _hashed.push_back(path);
    platform::FileDigest digest;
    if (auto f = _failures.find(path); f != _failures.end()) {
        digest.error = f->second;
        return digest;
    }
    auto c = _contents.find(path);
    std::string content = c != _contents.end() ? c->second : path;
    std::string hex = platform::toLowerHex(reinterpret_cast<const unsigned char*>(content.data()),
                                           content.size());
    hex.resize(40, '0');
    digest.sha1 = hex;
    return digest;
}

std::vector<std::string> FakeFileHasher::hashed() const {
    std::lock_guard lock(_mutex);
    return _hashed;
}

}  // namespace kelvane::test
