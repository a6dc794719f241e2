#include "support/fake_file_hasher.h"

namespace kelvane::test {

void FakeFileHasher::setContent(const std::string& path, const std::string& content) {
    std::lock_guard lock(_mutex);
    _contents[path] = content;
}

void FakeFileHasher::setSample(const std::string& path, const std::string& sample) {
    std::lock_guard lock(_mutex);
    _samples[path] = sample;
}

void FakeFileHasher::setFacts(const std::string& path, const platform::FileFacts& facts) {
    std::lock_guard lock(_mutex);
    _facts[path] = facts;
}

void FakeFileHasher::fail(const std::string& path, const std::string& message) {
    std::lock_guard lock(_mutex);
    _failures[path] = message;
}

std::string FakeFileHasher::contentOf(const std::string& path) const {
    auto c = _contents.find(path);
    return c != _contents.end() ? c->second : path;
}

platform::FileFacts FakeFileHasher::factsOf(const std::string& path) const {
    auto f = _facts.find(path);
    return f != _facts.end() ? f->second : platform::FileFacts{};
}

platform::FileDigest FakeFileHasher::sha1(const std::string& path, std::stop_token) {
    std::lock_guard lock(_mutex);
    _hashed.push_back(path);
    platform::FileDigest digest;
    if (auto f = _failures.find(path); f != _failures.end()) {
        digest.error = f->second;
        return digest;
    }
    std::string content = contentOf(path);
    std::string hex = platform::toLowerHex(reinterpret_cast<const unsigned char*>(content.data()), content.size());
    hex.resize(40, '0');
    digest.sha1 = hex;
    digest.facts = factsOf(path);
    return digest;
}

platform::FileSample FakeFileHasher::sample(const std::string& path, const platform::KnownFacts& known) {
    platform::FileSample sample;
    {
        std::lock_guard lock(_mutex);
        if (auto f = _failures.find(path); f != _failures.end()) {
            // A failed sample is recorded, but a path whose facts the caller already knows is not,
            // since the function returns before any bytes are handed out.
            _sampled.push_back(path);
            sample.error = f->second;
            return sample;
        }
        sample.facts = factsOf(path);
    }
    // Asked without the lock: the caller's answer may take locks of its own.
    if (known && known(sample.facts)) return sample;
    std::lock_guard lock(_mutex);
    _sampled.push_back(path);
    auto s = _samples.find(path);
    // A sample staged apart comes first, then the staged content, then the path itself.
    sample.bytes = s != _samples.end() ? s->second : contentOf(path);
    return sample;
}

std::vector<std::string> FakeFileHasher::hashed() const {
    std::lock_guard lock(_mutex);
    return _hashed;
}

std::vector<std::string> FakeFileHasher::sampled() const {
    std::lock_guard lock(_mutex);
    return _sampled;
}

// Only the records go; staged contents, facts and failures stay for the next round.
void FakeFileHasher::forget() {
    std::lock_guard lock(_mutex);
    _hashed.clear();
    _sampled.clear();
}

}  // namespace kelvane::test
