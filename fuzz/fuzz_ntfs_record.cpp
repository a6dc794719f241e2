// Any bytes as an NTFS file record (the first 1024) and a run list (the
// rest): parsed within bounds or refused, and what is accepted holds
// together.
#include <cstring>
#include <vector>

#include "fuzz_support.h"
#include "platform/volume/ntfs_records.h"

using namespace kelvane;

namespace {

constexpr std::size_t kRecordBytes = 1024;

void checkRuns(const std::vector<platform::NtfsRun>& runs, std::uint64_t firstVcn) {
    std::uint64_t vcn = firstVcn;
    for (const auto& run : runs) {
        if (run.vcn != vcn || run.clusters == 0) fuzz::fail("runs do not follow each other");
        vcn += run.clusters;
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Each part copied to exactly its own length, so the sanitizer sees any
    // read past it.
    const std::size_t recordPart = size < kRecordBytes ? size : kRecordBytes;
    std::vector<std::byte> record(kRecordBytes);
    std::memcpy(record.data(), data, recordPart);
    std::vector<std::byte> rest(size - recordPart);
    if (!rest.empty()) std::memcpy(rest.data(), data + recordPart, rest.size());

    platform::NtfsFileRecord parsed;
    if (platform::parseNtfsFileRecord(record, parsed) == platform::NtfsRecordStatus::parsed) {
        if (parsed.dataSize && *parsed.dataSize < 0) fuzz::fail("negative length");
        for (const auto& name : parsed.names) {
            if (name.name.empty() || name.name.size() > 255 * 4) fuzz::fail("name longer than its attribute");
        }
    }
    if (auto runs = platform::parseNtfsRunList(rest, 7)) checkRuns(*runs, 7);
    if (auto list = platform::parseNtfsAttributeList(rest)) {
        if (list->size() > rest.size() / 0x1A) fuzz::fail("more entries than bytes");
    }
    if (auto geometry = platform::parseNtfsBootSector(rest)) {
        if (geometry->bytesPerRecord < 512 || geometry->bytesPerCluster == 0) fuzz::fail("impossible geometry");
    }
    return 0;
}
