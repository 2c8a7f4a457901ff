#include "records/CaseStore.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "records/Journal.h"
#include "records/SlotScan.h"

namespace chenglan {

using namespace store;

namespace {

constexpr int kLockTimeoutMs = 10000;
// A slot update in the journal: the slot id, the header before and after, the new slot bytes.
constexpr std::size_t kJournalIdAt = 0;
constexpr std::size_t kJournalBeforeAt = kJournalIdAt + 4;
constexpr std::size_t kJournalAfterAt = kJournalBeforeAt + kHeaderSize;
constexpr std::size_t kJournalSlotAt = kJournalAfterAt + kHeaderSize;
constexpr std::size_t kSlotJournalSize = kJournalSlotAt + kRecordSize;

std::string WithSlash(std::string dir) {
    if (dir.empty()) dir = ".";
    if (dir.back() != '/') dir += '/';
    return dir;
}

}  // namespace

CaseStore::Operation::Operation(CaseStore& db) {
    db.errorText_.clear();
    if (!db.lockFile_.valid()) {
        db.Fail("记录库尚未打开。");
        return;
    }
    std::string error;
    if (!lock_.Acquire(db.lockFile_, kLockTimeoutMs, error)) {
        db.Fail(error);
        return;
    }
    ok_ = db.Recover();
}

// Calls visit(id, slotBytes) for every slot below the header's slotCount, file by file.
template <typename Visit>
bool CaseStore::ScanSlots(Visit&& visit) {
    bool stopped = false;
    for (int f = 0; f < header_.fileCount && !stopped; ++f) {
        std::int32_t first = f * SlotsPerFile;
        std::int32_t count = std::min(SlotsPerFile, header_.slotCount - first);
        if (count <= 0) break;
        auto inFile = [&](std::int32_t i, const std::uint8_t* slot) {
            stopped = !visit(first + i, slot);
            return !stopped;
        };
        if (!ScanRecordFile(RecordFilePath(f), f == 0 ? kHeaderSize : 0, count, scanBlock_, inFile, errorText_))
            return false;
    }
    return true;
}

bool CaseStore::Fail(std::string message) {
    errorText_ = std::move(message);
    return false;
}

std::string CaseStore::RecordFilePath(int file) const { return prefix_ + std::to_string(file) + ".dat"; }
std::string CaseStore::PaneDir() const { return programDir_ + code_ + "_f"; }
std::string CaseStore::PaneFilePath(std::int32_t id, bool plum) const {
    return PaneDir() + "/" + std::to_string(id) + (plum ? "m.rtf" : ".rtf");
}
std::string CaseStore::DataDir() const { return programDir_ + "dat"; }
std::string CaseStore::JournalPath() const { return prefix_ + ".journal"; }
std::string CaseStore::StagingDir() const { return prefix_ + ".import"; }

bool CaseStore::Open(const std::string& programDir, std::uint8_t kind) {
    errorText_.clear();
    std::string_view code = RecordFileCode(kind);
    if (code.empty()) return Fail("记录文件类型" + std::to_string(kind) + "不是本程序的卦例记录。");
    programDir_ = WithSlash(programDir);
    code_ = code;
    kind_ = kind;
    prefix_ = DataDir() + "/" + code_;
    lockFile_ = FileHandle();
    if (!MakeDirectory(DataDir(), errorText_) ||
        !OpenFile(prefix_ + ".lock", O_RDWR | O_CREAT, lockFile_, errorText_))
        return false;
    Operation op(*this);
    if (!op.ok()) return false;
    if (!FileExists(RecordFilePath(0))) return CreateEmptyStore();
    return LoadHeader();
}

bool CaseStore::CreateEmptyStore() {
    RecordFileHeader fresh;
    fresh.kind = kind_;
    auto bytes = fresh.Encode();
    if (!WriteFileDurably(RecordFilePath(0), {reinterpret_cast<const char*>(bytes.data()), bytes.size()}, errorText_))
        return false;
    header_ = fresh;
    return true;
}

bool CaseStore::ReadHeader(const FileHandle& file) {
    RecordFileHeader::Bytes bytes;
    if (!ReadExactly(file, 0, bytes.data(), bytes.size(), RecordFilePath(0), errorText_)) return false;
    RecordFileHeader h = RecordFileHeader::Decode(bytes);
    std::string fault = HeaderFault(h);
    if (!fault.empty()) return Fail(PathText(RecordFilePath(0)) + " " + fault);
    if (h.kind != kind_) return Fail(PathText(RecordFilePath(0)) + " 记录文件类型不符。");
    header_ = h;
    return true;
}

bool CaseStore::LoadHeader() {
    FileHandle file;
    return OpenRecordFile(0, O_RDONLY, file) && ReadHeader(file);
}

bool CaseStore::OpenRecordFile(int file, int flags, FileHandle& handle) {
    return OpenFile(RecordFilePath(file), flags, handle, errorText_);
}

bool CaseStore::ReadSlot(std::int32_t id, std::uint8_t* slot) {
    FileHandle file;
    return OpenRecordFile(SlotFile(id), O_RDONLY, file) &&
           ReadExactly(file, SlotOffset(id), slot, kRecordSize, RecordFilePath(SlotFile(id)), errorText_);
}

bool CaseStore::ApplySlotAndHeader(std::int32_t id, const std::uint8_t* slot,
                                   const RecordFileHeader::Bytes& after) {
    int f = SlotFile(id);
    FileHandle head, other;
    if (!OpenRecordFile(0, O_RDWR, head)) return false;
    if (f != 0) {
        bool created = !FileExists(RecordFilePath(f));
        if (!OpenRecordFile(f, O_WRONLY | O_CREAT, other) ||
            !WriteAt(other, SlotOffset(id), slot, kRecordSize, RecordFilePath(f), errorText_))
            return false;
        StepDone(StoreStep::SlotWritten);
        if (!SyncFile(other, RecordFilePath(f), errorText_) ||
            (created && !SyncDirectory(DataDir(), errorText_)))
            return false;
    } else {
        if (!WriteAt(head, SlotOffset(id), slot, kRecordSize, RecordFilePath(0), errorText_)) return false;
        StepDone(StoreStep::SlotWritten);
    }
    // The header that makes the slot count is written only after the slot itself.
    if (!WriteAt(head, 0, after.data(), after.size(), RecordFilePath(0), errorText_)) return false;
    StepDone(StoreStep::HeaderWritten);
    if (!SyncFile(head, RecordFilePath(0), errorText_)) return false;
    header_ = RecordFileHeader::Decode(after);
    return true;
}

bool CaseStore::CommitSlotAndHeader(std::int32_t id, const std::uint8_t* slot, const RecordFileHeader& after) {
    std::vector<std::uint8_t> payload(kSlotJournalSize);
    auto before = header_.Encode();
    auto afterBytes = after.Encode();
    std::memcpy(payload.data() + kJournalIdAt, &id, 4);
    std::memcpy(payload.data() + kJournalBeforeAt, before.data(), kHeaderSize);
    std::memcpy(payload.data() + kJournalAfterAt, afterBytes.data(), kHeaderSize);
    std::memcpy(payload.data() + kJournalSlotAt, slot, kRecordSize);
    if (!WriteJournal(JournalPath(), JournalKind::SlotUpdate, payload, errorText_)) return false;
    StepDone(StoreStep::JournalWritten);
    return ApplySlotAndHeader(id, slot, afterBytes) && ClearJournal(JournalPath(), errorText_);
}

bool CaseStore::ReplaySlotJournal(const std::vector<std::uint8_t>& payload) {
    if (payload.size() != kSlotJournalSize) return true;  // not ours: dropped
    std::int32_t id;
    std::memcpy(&id, payload.data() + kJournalIdAt, 4);
    RecordFileHeader::Bytes before, after, current;
    std::memcpy(before.data(), payload.data() + kJournalBeforeAt, kHeaderSize);
    std::memcpy(after.data(), payload.data() + kJournalAfterAt, kHeaderSize);
    FileHandle head;
    if (!OpenRecordFile(0, O_RDONLY, head) ||
        !ReadExactly(head, 0, current.data(), current.size(), RecordFilePath(0), errorText_))
        return false;
    // Done already (header written), or stale (the store changed since): nothing to redo.
    if (current != before || id < 0) return true;
    return ApplySlotAndHeader(id, payload.data() + kJournalSlotAt, after);
}

bool CaseStore::Recover() {
    std::string path = JournalPath();
    std::string ignored;
    if (!FileExists(path) || FileSize(path, ignored) == 0) return true;
    JournalKind kind;
    std::vector<std::uint8_t> payload;
    if (!ReadJournal(path, kind, payload, errorText_)) return false;
    bool done = true;
    if (kind == JournalKind::SlotUpdate)
        done = ReplaySlotJournal(payload);
    else if (kind == JournalKind::Import)
        done = FinishImport(payload);
    return done && ClearJournal(path, errorText_);
}

std::int32_t CaseStore::AddRecord(CaseRecord& record) {
    Operation op(*this);
    if (!op.ok() || !LoadHeader()) return -1;
    RecordFileHeader after = header_;
    std::int32_t id = -1;
    if (header_.reuseFree == 1) {
        if (!ScanSlots([&](std::int32_t slot, const std::uint8_t* bytes) {
                if (bytes[kDeletedOffset] != 1) return true;
                id = slot;
                return false;
            }))
            return -1;
        if (id >= 0) {
            after.freeCount = std::max(0, after.freeCount - 1);
            if (after.freeCount == 0) after.reuseFree = 0;
        } else {
            // The header counts deleted slots that are not there: append, and say so in the header.
            after.freeCount = 0;
            after.reuseFree = 0;
        }
    }
    if (id < 0) {
        if (header_.slotCount == std::numeric_limits<std::int32_t>::max() ||
            header_.slotCount / SlotsPerFile + 1 > std::numeric_limits<std::int16_t>::max()) {
            Fail("记录库已满。");
            return -1;
        }
        id = header_.slotCount;
        after.slotCount = id + 1;
        after.fileCount = static_cast<std::int16_t>(FileCountFor(after.slotCount));
    }
    record.id = id;
    record.deleted = 0;
    CaseRecord::Bytes bytes = record.Encode();
    return CommitSlotAndHeader(id, bytes.data(), after) ? id : -1;
}

bool CaseStore::DeleteRecord(std::int32_t id) {
    Operation op(*this);
    if (!op.ok() || !LoadHeader()) return false;
    if (id < 0 || id >= header_.slotCount) return Fail("没有编号为" + std::to_string(id) + "的卦例。");
    CaseRecord::Bytes slot;
    if (!ReadSlot(id, slot.data())) return false;
    if (slot[kDeletedOffset] == 1) return true;  // already deleted: the counts stay as they are
    slot[kDeletedOffset] = 1;
    RecordFileHeader after = header_;
    after.freeCount += 1;
    if (after.freeCount >= ReuseThreshold) after.reuseFree = 1;
    return CommitSlotAndHeader(id, slot.data(), after);
}

bool CaseStore::ReadRecord(std::int32_t id, CaseRecord& record) {
    Operation op(*this);
    if (!op.ok() || !LoadHeader()) return false;
    if (id < 0 || id >= header_.slotCount) return false;
    CaseRecord::Bytes slot;
    if (!ReadSlot(id, slot.data())) return false;
    record = CaseRecord::Decode(slot.data());
    return record.deleted == 0;
}

bool CaseStore::WriteRecord(std::int32_t id, const CaseRecord& record) {
    Operation op(*this);
    if (!op.ok() || !LoadHeader()) return false;
    if (id < 0 || id >= header_.slotCount) return Fail("没有编号为" + std::to_string(id) + "的卦例。");
    CaseRecord::Bytes slot;
    if (!ReadSlot(id, slot.data())) return false;
    if (slot[kDeletedOffset] == 1) return Fail("编号为" + std::to_string(id) + "的卦例已被删除。");
    CaseRecord copy = record;
    copy.id = id;
    copy.deleted = 0;
    copy.EncodeTo(slot.data());
    FileHandle file;
    std::string path = RecordFilePath(SlotFile(id));
    return OpenRecordFile(SlotFile(id), O_WRONLY, file) &&
           WriteAt(file, SlotOffset(id), slot.data(), slot.size(), path, errorText_) &&
           SyncFile(file, path, errorText_);
}

bool CaseStore::Search(SearchCriteria& criteria, std::vector<std::int32_t>& ids) {
    ids.clear();
    Operation op(*this);
    if (!op.ok() || !LoadHeader()) return false;
    if (header_.kind < 3) criteria.matterMatch = MatchMode::Off;
    return ScanSlots([&](std::int32_t id, const std::uint8_t* slot) {
        if (slot[kDeletedOffset] != 1 && SlotMatches(criteria, slot)) ids.push_back(id);
        return true;
    });
}

std::int32_t CaseStore::RecordCount() {
    Operation op(*this);
    return op.ok() && LoadHeader() ? header_.slotCount : -1;
}

}  // namespace chenglan
