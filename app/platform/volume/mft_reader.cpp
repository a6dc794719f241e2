#include "platform/volume/mft_reader.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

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

namespace {

// A second thread for every other chunk of the table, given one job at a
// time; what a job throws is thrown again to the thread that waits on it.
class ChunkHelper {
public:
    ChunkHelper() : _thread([this] { loop(); }) {}
    ~ChunkHelper() {
        {
            std::lock_guard lock(_mutex);
            _quit = true;
        }
        _wake.notify_all();
        _thread.join();
    }
    ChunkHelper(const ChunkHelper&) = delete;
    ChunkHelper& operator=(const ChunkHelper&) = delete;

    void start(std::function<void()> job) {
        {
            std::lock_guard lock(_mutex);
            _job = std::move(job);
        }
        _wake.notify_all();
    }
    void wait() {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [&] { return !_job; });
        if (_failure) std::rethrow_exception(std::exchange(_failure, nullptr));
    }

private:
    void loop() {
        std::unique_lock lock(_mutex);
        for (;;) {
            _wake.wait(lock, [&] { return _job || _quit; });
            if (!_job) return;
            lock.unlock();
            std::exception_ptr failure;
            try {
                _job();
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            _failure = failure;
            _job = nullptr;
            _wake.notify_all();
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::function<void()> _job;
    std::exception_ptr _failure;
    bool _quit = false;
    std::thread _thread;
};

}  // namespace

void MftReader::fill(Batch& batch, std::uint64_t first) {
    const std::size_t recordBytes = _geometry.bytesPerRecord;
    const std::uint64_t total = _mftBytes / recordBytes;
    const std::size_t count =
        static_cast<std::size_t>(std::min<std::uint64_t>(batch.chunk.size() / recordBytes, total - first));
    batch.parsed = 0;
    batch.taken = 0;
    batch.unreadable = 0;
    batch.error.reset();
    auto bytes = std::span(batch.chunk).first(count * recordBytes);
    if (auto error = readStream(_mftRuns, first * recordBytes, bytes)) {
        batch.error = "cannot read the $MFT: " + *error;
        return;
    }
    for (std::size_t i = 0; i < count; ++i) {
        NtfsFileRecord& record = batch.records[batch.taken];
        const NtfsRecordStatus status =
            parseNtfsFileRecord(bytes.subspan(i * recordBytes, recordBytes), record, first + i == ntfs::kMftRecord);
        if (status == NtfsRecordStatus::unreadable) ++batch.unreadable;
        if (status != NtfsRecordStatus::parsed) continue;
        ++batch.parsed;
        if (!record.inUse) continue;
        record.number = first + i;
        if (record.hasAttributeList && record.attributeList.empty() && !record.attributeListRuns.empty()) {
            const std::uint64_t cluster = _geometry.bytesPerCluster;
            // A list is a few KiB; more than the table itself is damage.
            if (record.attributeListSize > _mftBytes) {
                ++batch.unreadable;
                continue;
            }
            batch.listBytes.resize((record.attributeListSize + cluster - 1) / cluster * cluster);
            if (auto error = readStream(record.attributeListRuns, 0, batch.listBytes)) {
                batch.error = std::move(error);
                return;
            }
            auto entries = parseNtfsAttributeList(std::span(batch.listBytes).first(record.attributeListSize));
            if (!entries) {
                ++batch.unreadable;
                continue;
            }
            record.attributeList = std::move(*entries);
        }
        ++batch.taken;
    }
}

std::optional<std::string> MftReader::read(const OnRecord& onRecord, const Stopped& stopped) {
    _records = 0;
    _unreadable = 0;
    if (auto error = open()) return error;
    const std::size_t recordBytes = _geometry.bytesPerRecord;
    const std::uint64_t total = _mftBytes / recordBytes;
    const std::size_t perChunk = std::max<std::size_t>(1, kChunkBytes / recordBytes);
    Batch batches[2];
    // Sized here, so the second thread's allocator holds no more than the
    // names it parses.
    for (Batch& batch : batches) {
        batch.chunk.resize(perChunk * recordBytes);
        batch.records.resize(perChunk);
        for (NtfsFileRecord& record : batch.records) record.names.reserve(2);
    }
    // The records of a batch in record order, then its error if it met one.
    auto take = [&](Batch& batch) -> std::optional<std::string> {
        _records += batch.parsed;
        _unreadable += batch.unreadable;
        for (std::size_t i = 0; i < batch.taken; ++i) onRecord(batch.records[i]);
        return std::move(batch.error);
    };
    // Two threads read and parse every other chunk each: the copy out of the
    // volume and the parse then run on two cores, each chunk parsed by the
    // core that read it (a chunk handed to another core to parse was slower),
    // and a disk still sees one stream, two reads deep. What crosses to this
    // thread is the parsed records, taken here in record order.
    ChunkHelper helper;
    for (std::uint64_t first = 0; first < total; first += 2 * perChunk) {
        if (stopped && stopped()) return std::nullopt;
        const std::uint64_t second = first + perChunk;
        if (second < total) helper.start([&, second] { fill(batches[1], second); });
        fill(batches[0], first);
        auto error = take(batches[0]);
        if (second < total) {
            helper.wait();
            if (!error) error = take(batches[1]);
        }
        if (error) return error;
    }
    return std::nullopt;
}

}  // namespace kelvane::platform
