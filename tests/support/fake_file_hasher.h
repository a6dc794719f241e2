#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/hashing/file_hasher.h"

namespace kelvane::test {

// Digests staged per path, for files that live only in a FakeFileSystem.
// The digest of content "A" is "41" padded with zeros to 40 digits; a path
// with no staged content has the digest of its own path, so it matches no
// other. A file's sample is its staged content (so equal contents have equal
// samples) unless a sample is staged apart. Files have unknown facts unless
// staged. Records every path it digested or sampled (from any thread).
class FakeFileHasher final : public platform::FileHasher {
public:
    void setContent(const std::string& path, const std::string& content);
    void setSample(const std::string& path, const std::string& sample);
    void setFacts(const std::string& path, const platform::FileFacts& facts);
    void fail(const std::string& path, const std::string& message);

    platform::FileDigest sha1(const std::string& path, std::stop_token stop = {}) override;
    platform::FileSample sample(const std::string& path, const platform::KnownFacts& known) override;

    std::vector<std::string> hashed() const;
    std::vector<std::string> sampled() const;
    void forget();  // clears both records

private:
    std::string contentOf(const std::string& path) const;
    platform::FileFacts factsOf(const std::string& path) const;

    mutable std::mutex _mutex;
    std::map<std::string, std::string> _contents;
    std::map<std::string, std::string> _samples;
    std::map<std::string, platform::FileFacts> _facts;
    std::map<std::string, std::string> _failures;
    std::vector<std::string> _hashed;
    std::vector<std::string> _sampled;
};

}  // namespace kelvane::test
