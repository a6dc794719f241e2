#include "platform/volume/mft_reader.h"

#include <algorithm>
#include <cstring>

namespace kelvane::platform {
namespace {

constexpr std::uint32_t kTypeData = 0x80;
// The boot sector is read as one 4 KiB block: a volume of 4 KiB sectors
// refuses a shorter read.
constexpr std::size_t kBootRead = 4096;

}  // namespace

MftReader::MftReader(VolumeBytes& volume) : _volume(volume) {}

// `into` from `offset` of the stream the runs map; sparse runs read as zeros.
std::optional<std::string> MftReader::readStream(const std::vector<NtfsRun>& runs, std::uint64_t offset,
                                                 std::span<std::byte> into) {
    const std::uint64_t cluster = _geometry.bytesPerCluster;
    std::size_t done = 0;
    while (done < into.size()) {
        const std::uint64_t at = offset + done;
        const std::uint64_t vcn = at / cluster;
        auto run = std::find_if(runs.begin(), runs.end(),
                                [&](const NtfsRun& r) { return vcn >= r.vcn && vcn - r.vcn < r.clusters; });
        if (run == runs.end()) return "the table's runs do not cover offset " + std::to_string(at);
        const std::uint64_t runEnd = (run->vcn + run->clusters) * cluster;
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(into.size() - done, runEnd - at));
        if (run->sparse()) {
            std::memset(into.data() + done, 0, n);
        } else {
            const std::uint64_t disk = static_cast<std::uint64_t>(run->lcn) * cluster + (at - run->vcn * cluster);
            if (auto error = _volume.read(disk, into.subspan(done, n))) return error;
        }
        done += n;
    }
    return std::nullopt;
}

std::optional<std::string> MftReader::open() {
    if (_open) return std::nullopt;
    std::vector<std::byte> boot(kBootRead);
    if (auto error = _volume.read(0, boot)) return "cannot read the boot sector: " + *error;
    auto geometry = parseNtfsBootSector(boot);
    if (!geometry) return "not an NTFS volume";
    _geometry = *geometry;

    const std::size_t recordBytes = _geometry.bytesPerRecord;
    const std::size_t unit = std::max<std::size_t>(recordBytes, _geometry.bytesPerSector);
    std::vector<std::byte> block(unit);
    const std::uint64_t mftStart = _geometry.mftCluster * _geometry.bytesPerCluster;
    if (auto error = _volume.read(mftStart, block)) return "cannot read the $MFT record: " + *error;
    NtfsFileRecord record;
    if (parseNtfsFileRecord(std::span(block).first(recordBytes), record) != NtfsRecordStatus::parsed || !record.inUse ||
        !record.dataSize || record.dataRuns.empty()) {
        return "the $MFT record is damaged";
    }
    _mftBytes = static_cast<std::uint64_t>(*record.dataSize);
    _mftRuns = record.dataRuns;
    std::vector<NtfsListedAttribute> list = record.attributeList;
    if (record.hasAttributeList && list.empty() && !record.attributeListRuns.empty()) {
        std::vector<std::byte> bytes((record.attributeListSize + _geometry.bytesPerCluster - 1) /
                                     _geometry.bytesPerCluster * _geometry.bytesPerCluster);
        if (auto error = readStream(record.attributeListRuns, 0, bytes)) return error;
        auto entries = parseNtfsAttributeList(std::span(bytes).first(record.attributeListSize));
        if (!entries) return "the $MFT's attribute list is damaged";
        list = std::move(*entries);
    }
    // A fragmented table continues its runs in extension records, which lie
    // inside the part already mapped: each piece maps the next.
    std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.firstVcn < b.firstVcn; });
    for (const NtfsListedAttribute& entry : list) {
        if (entry.type != kTypeData || !entry.unnamed || entry.record.record == ntfs::kMftRecord) continue;
        const std::uint64_t offset = entry.record.record * recordBytes;
        const std::uint64_t aligned = offset / unit * unit;
        if (auto error = readStream(_mftRuns, aligned, block)) return "cannot map the $MFT: " + *error;
        NtfsFileRecord extension;
        auto bytes = std::span(block).subspan(static_cast<std::size_t>(offset - aligned), recordBytes);
        if (parseNtfsFileRecord(bytes, extension) != NtfsRecordStatus::parsed || !extension.inUse ||
            extension.base.record != ntfs::kMftRecord || extension.sequence != entry.record.sequence) {
            return "an extension record of the $MFT is damaged";
        }
        for (const NtfsRun& run : extension.dataRuns) {
            if (std::none_of(_mftRuns.begin(), _mftRuns.end(), [&](const NtfsRun& r) { return r.vcn == run.vcn; })) {
                _mftRuns.push_back(run);
            }
        }
    }
    std::sort(_mftRuns.begin(), _mftRuns.end(), [](const auto& a, const auto& b) { return a.vcn < b.vcn; });
    std::uint64_t mapped = 0;
    for (const NtfsRun& run : _mftRuns) {
        if (run.vcn != mapped) return "the $MFT's runs have a gap";
        mapped += run.clusters;
    }
    if (mapped * _geometry.bytesPerCluster < _mftBytes) return "the $MFT's runs end before the table";
    _open = true;
    return std::nullopt;
}

std::optional<std::string> MftReader::read(const OnRecord& onRecord, const Stopped& stopped) {
    _records = 0;
    _unreadable = 0;
    if (auto error = open()) return error;
    const std::size_t recordBytes = _geometry.bytesPerRecord;
    const std::uint64_t total = _mftBytes / recordBytes;
    const std::size_t perChunk = std::max<std::size_t>(1, kChunkBytes / recordBytes);
    std::vector<std::byte> chunk(perChunk * recordBytes);
    std::vector<std::byte> listBytes;
    NtfsFileRecord record;
    // One thread reads a chunk and parses it while it is still in this
    // core's cache: reading ahead on another thread was slower.
    for (std::uint64_t first = 0; first < total; first += perChunk) {
        if (stopped && stopped()) return std::nullopt;
        const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(perChunk, total - first));
        auto bytes = std::span(chunk).first(count * recordBytes);
        if (auto error = readStream(_mftRuns, first * recordBytes, bytes)) return "cannot read the $MFT: " + *error;
        for (std::size_t i = 0; i < count; ++i) {
            const NtfsRecordStatus status =
                parseNtfsFileRecord(bytes.subspan(i * recordBytes, recordBytes), record, first + i == ntfs::kMftRecord);
            if (status == NtfsRecordStatus::unreadable) ++_unreadable;
            if (status != NtfsRecordStatus::parsed) continue;
            ++_records;
            if (!record.inUse) continue;
            record.number = first + i;
            if (record.hasAttributeList && record.attributeList.empty() && !record.attributeListRuns.empty()) {
                const std::uint64_t cluster = _geometry.bytesPerCluster;
                // A list is a few KiB; more than the table itself is damage.
                if (record.attributeListSize > _mftBytes) {
                    ++_unreadable;
                    continue;
                }
                listBytes.resize((record.attributeListSize + cluster - 1) / cluster * cluster);
                if (auto error = readStream(record.attributeListRuns, 0, listBytes)) return error;
                auto entries = parseNtfsAttributeList(std::span(listBytes).first(record.attributeListSize));
                if (!entries) {
                    ++_unreadable;
                    continue;
                }
                record.attributeList = std::move(*entries);
            }
            onRecord(record);
        }
    }
    return std::nullopt;
}

}  // namespace kelvane::platform
