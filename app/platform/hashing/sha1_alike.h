#pragma once

#include <algorithm>
#include <cstring>
#include <optional>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

#include "platform/hashing/file_hasher.h"

namespace kelvane::platform {

// The digests of files that are probably copies of each other. The files are
// read side by side, block by block; files whose blocks so far are equal
// share one running SHA-1, and a file that departs from the others takes a
// copy of their state as of the block before and goes on alone. So each file
// is read once, each distinct content is hashed once, and every digest is
// exactly the SHA-1 of that file's whole content. `stop` is looked at before
// every block is read: once it is requested, each file without its digest or
// its failure yet comes back `stopped`.
//
// File: `static std::optional<File> open(const std::string&, std::string& error)`,
//       `std::optional<FileFacts> facts()`,
//       `bool read(unsigned char*, std::size_t, std::size_t& got, std::string& error)`
//       (fills the buffer unless the file ends first).
// Sha1: `static std::optional<Sha1> start(std::string& error)`,
//       `std::optional<Sha1> copy(std::string& error) const`,
//       `bool update(const unsigned char*, std::size_t, std::string& error)`,
//       `std::optional<std::string> finish(std::string& error)` (lower-case hex).
template <typename File, typename Sha1>
std::vector<FileDigest> sha1Alike(const std::vector<std::string>& paths, std::stop_token stop = {}) {
    // How many files are open and buffered at once; a larger set of copies
    // is taken in parts, each part hashing its content once.
    constexpr std::size_t kSideBySide = 32;
    struct Reader {
        std::size_t index;
        File file;
        std::optional<FileFacts> before;
        std::vector<unsigned char> block;
        std::size_t got = 0;
    };
    // Readers whose content has been equal so far, and the SHA-1 of it.
    struct Alike {
        Sha1 sha1;
        std::vector<Reader*> readers;
    };

    std::vector<FileDigest> results(paths.size());
    const auto stopped = [&] {
        for (FileDigest& digest : results) digest.stopped = !digest.sha1 && digest.error.empty();
        return std::move(results);
    };
    for (std::size_t first = 0; first < paths.size(); first += kSideBySide) {
        if (stop.stop_requested()) return stopped();
        const std::size_t end = std::min(paths.size(), first + kSideBySide);
        std::vector<Reader> readers;
        readers.reserve(end - first);
        for (std::size_t i = first; i < end; ++i) {
            std::optional<File> file = File::open(paths[i], results[i].error);
            if (!file) continue;
            std::optional<FileFacts> facts = file->facts();
            readers.push_back(Reader{i, std::move(*file), facts, std::vector<unsigned char>(FileHasher::kBlockSize)});
        }
        if (readers.empty()) continue;
        std::string error;
        std::optional<Sha1> start = Sha1::start(error);
        if (!start) {
            for (Reader& r : readers) results[r.index].error = error;
            continue;
        }
        std::vector<Alike> open;
        open.push_back(Alike{std::move(*start), {}});
        for (Reader& r : readers) open.back().readers.push_back(&r);

        auto fail = [&](const Reader& r, const std::string& message) { results[r.index].error = message; };
        while (!open.empty()) {
            std::vector<Alike> next;
            for (Alike& alike : open) {
                std::vector<Reader*> live;
                for (Reader* r : alike.readers) {
                    if (stop.stop_requested()) return stopped();
                    std::string message;
                    if (r->file.read(r->block.data(), r->block.size(), r->got, message)) {
                        live.push_back(r);
                    } else {
                        fail(*r, message);
                    }
                }
                // Split by this block's bytes; the first part keeps the state.
                std::vector<std::vector<Reader*>> parts;
                for (Reader* r : live) {
                    auto same = std::find_if(parts.begin(), parts.end(), [&](const auto& part) {
                        const Reader* p = part.front();
                        return p->got == r->got && std::memcmp(p->block.data(), r->block.data(), r->got) == 0;
                    });
                    if (same == parts.end()) {
                        parts.push_back({r});
                    } else {
                        same->push_back(r);
                    }
                }
                for (std::size_t k = 0; k < parts.size(); ++k) {
                    std::optional<Sha1> sha1;
                    if (k + 1 < parts.size()) {
                        sha1 = alike.sha1.copy(error);
                    } else {
                        sha1 = std::move(alike.sha1);
                    }
                    const Reader* lead = parts[k].front();
                    if (!sha1 || !sha1->update(lead->block.data(), lead->got, error)) {
                        for (Reader* r : parts[k]) fail(*r, error);
                        continue;
                    }
                    if (lead->got < lead->block.size()) {
                        // The end of these files: each gets the digest.
                        std::optional<std::string> hex = sha1->finish(error);
                        for (Reader* r : parts[k]) {
                            if (!hex) {
                                fail(*r, error);
                                continue;
                            }
                            results[r->index].sha1 = *hex;
                            // A write while we read leaves a digest of no version of
                            // the file; it still serves this search, but must not
                            // be remembered.
                            if (r->before && r->file.facts() == r->before) results[r->index].facts = *r->before;
                        }
                        continue;
                    }
                    next.push_back(Alike{std::move(*sha1), std::move(parts[k])});
                }
            }
            open = std::move(next);
        }
    }
    return results;
}

}  // namespace kelvane::platform
