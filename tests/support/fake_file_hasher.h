#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "data/platform/file_hasher.h"

namespace kelvane::test {

// Digests staged per path, for files that live only in a FakeFileSystem.
// The digest of content "A" is "41" padded with zeros to 40 digits; a path
// with no staged content has the digest of its own path, so it matches no
// other. Records every path it digested (from any thread).
class FakeFileHasher final : public platform::FileHasher {
public:
    void setContent(const std::string& path, const std::string& content);
    void fail(const std::string& path, const std::string& message);

    platform::FileDigest sha1(const std::string& path) override;

    std::vector<std::string> hashed() const;

private:
    mutable std::mutex _mutex;
    std::map<std::string, std::string> _contents;
    std::map<std::string, std::string> _failures;
    std::vector<std::string> _hashed;
};

}  // namespace kelvane::test
