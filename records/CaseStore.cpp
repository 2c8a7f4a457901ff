#include "records/CaseStore.h"

#include <fcntl.h>

#include <algorithm>
#include <limits>

#include "records/CaseChange.h"
#include "records/Journal.h"
#include "records/SlotScan.h"

namespace chenglan {

using namespace store;

namespace {

std::string WithSlash(std::string dir) {
    if (dir.back() != '/') dir += '/';
    return dir;
}

// What a change does to the pane files of case `id`: with `panes`, each file is replaced by its
// new bytes, or removed when it has none; without, the files stay as they are.
std::array<PaneFileChange, 2> PlanPanes(const StorePaths& paths, std::int32_t id, const CasePanes* panes) {
    std::array<PaneFileChange, 2> plan;
    if (!panes) return plan;
    for (bool plum : {false, true}) {
        PaneFileChange& pane = plan[plum ? 1 : 0];
        pane.existed = FileExists(paths.PaneFile(id, plum));
        pane.bytes = plum ? panes->plum : panes->sixLine;
        pane.replace = pane.existed || pane.bytes.has_value();
    }
    return plan;
}

}  // namespace

CaseStore::Operation::Operation(CaseStore& store, Access access) {
    store.errorText_.clear();
    if (!store.opened_) {
        store.Fail("记录库尚未打开。");
        return;
    }
    if (access == Access::Change && store.readOnly_) {
        store.Fail("记录库只能读取，不能修改：" + store.readOnlyReason_);
        return;
    }
    std::string error;
    if (store.lockFile_.valid() && !lock_.Acquire(store.lockFile_, store.readOnly_, store.lockTimeoutMs_, error)) {
        store.Fail(error);
        return;
    }
    ok_ = store.Recover();
}

bool CaseStore::Fail(std::string message) {
    errorText_ = std::move(message);
    return false;
}

bool CaseStore::NoSuchCase(std::int32_t id) { return Fail("没有编号为" + std::to_string(id) + "的卦例。"); }

bool CaseStore::Open(const std::string& programDir, std::uint8_t kind) {
    errorText_.clear();
    opened_ = readOnly_ = false;
    readOnlyReason_.clear();
    lockFile_ = FileHandle();
    if (programDir.empty()) return Fail("没有给出记录库所在的目录。");
    std::string_view code = RecordFileCode(kind);
    if (code.empty()) return Fail("记录文件类型" + std::to_string(kind) + "不是本程序的卦例记录。");
    paths_ = StorePaths(WithSlash(programDir), std::string(code));
    kind_ = kind;
    std::string lockError;
    if (!MakeDirectory(paths_.DataDir(), lockError) ||
        !OpenFile(paths_.LockFile(), O_RDWR | O_CREAT, lockFile_, lockError)) {
        // Read-only media or folder: a store that is there can still be read, under a shared lock
        // when the lock file is there too, else without one.
        if (!IsRegularFile(paths_.RecordFile(0))) return Fail(lockError);
        readOnly_ = true;
        readOnlyReason_ = lockError;
        std::string ignored;
        OpenFile(paths_.LockFile(), O_RDONLY, lockFile_, ignored);
    }
    opened_ = true;
    Operation op(*this, Access::Read);
    if (!op.ok()) return false;
    if (!readOnly_ && !FileExists(paths_.RecordFile(0))) return CreateEmptyStore();
    return LoadHeader();
}

bool CaseStore::CreateEmptyStore() {
    RecordFileHeader fresh;
    fresh.kind = kind_;
    auto bytes = fresh.Encode();
    if (!WriteFileDurably(paths_.RecordFile(0), {reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                          errorText_))
        return false;
    header_ = fresh;
    return true;
}

bool CaseStore::ReadHeader(const FileHandle& file) {
    RecordFileHeader::Bytes bytes;
    const std::string path = paths_.RecordFile(0);
    if (!ReadExactly(file, 0, bytes.data(), bytes.size(), path, errorText_)) return false;
    RecordFileHeader h = RecordFileHeader::Decode(bytes);
    std::string fault = HeaderFault(h);
    if (!fault.empty()) return Fail(PathText(path) + " " + fault);
    if (h.kind != kind_) return Fail(PathText(path) + " 记录文件类型不符。");
    header_ = h;
    return true;
}

bool CaseStore::LoadHeader() {
    FileHandle file;
    return OpenFile(paths_.RecordFile(0), O_RDONLY, file, errorText_) && ReadHeader(file);
}

// The header, and every slot it counts there in the record files: a change is never made to a
// store that reading would refuse.
bool CaseStore::LoadHeaderForChange() {
    if (!LoadHeader()) return false;
    for (int f = 0; f < header_.fileCount; ++f) {
        std::int64_t size = FileSize(paths_.RecordFile(f), errorText_);
        if (size < 0) return false;
        if (size < RecordFileSizeFor(header_.slotCount, f)) return Fail(ShortFileError(paths_.RecordFile(f)));
    }
    return true;
}

bool CaseStore::ReadSlot(std::int32_t id, std::uint8_t* slot) {
    FileHandle file;
    const std::string path = paths_.RecordFile(SlotFile(id));
    return OpenFile(path, O_RDONLY, file, errorText_) &&
           ReadExactly(file, SlotOffset(id), slot, kRecordSize, path, errorText_);
}

// Calls visit(id, slotBytes) for the slots firstId ... endId - 1 that lie below the header's
// slotCount, file by file; visit returns false to stop.
template <typename Visit>
bool CaseStore::ScanSlots(std::int32_t firstId, std::int32_t endId, Visit&& visit) {
    endId = std::min(endId, header_.slotCount);
    bool stopped = false;
    for (std::int32_t first = std::max(firstId, 0); first < endId && !stopped;) {
        const int f = SlotFile(first);
        const std::int32_t fileEnd = std::min(endId, (f + 1) * SlotsPerFile);
        auto inFile = [&, first](std::int32_t i, const std::uint8_t* slot) {
            stopped = !visit(first + i, slot);
            return !stopped;
        };
        if (!ScanRecordFile(paths_.RecordFile(f), SlotOffset(first), fileEnd - first, scanBlock_, inFile, errorText_))
            return false;
        first = fileEnd;
    }
    return true;
}

bool CaseStore::Recover() {
    const std::string path = paths_.JournalFile();
    std::string ignored;
    if (!FileExists(path) || FileSize(path, ignored) == 0) return true;
    JournalKind kind;
    std::vector<std::uint8_t> payload;
    if (!ReadJournal(path, kind, payload, errorText_)) return false;
    if (readOnly_) {
        // Nothing can be finished here; reading is fine as long as the records are whole.
        bool readable = kind == JournalKind::None ||
                        (kind == JournalKind::CaseChange && CaseChangeLeavesStoreReadable(payload)) ||
                        (kind == JournalKind::Import && ImportLeavesStoreReadable(payload));
        return readable || Fail("记录库有一项未完成的修改，而它只能读取，无法完成：" + readOnlyReason_);
    }
    bool done = true;
    if (kind == JournalKind::CaseChange)
        done = RecoverCaseChange(paths_, payload, errorText_);
    else if (kind == JournalKind::Import)
        done = FinishImport(payload);
    return done && ClearJournal(path, errorText_);
}

std::int32_t CaseStore::AddRecord(CaseRecord& record) { return AddCase(record, CasePanes{}); }

std::int32_t CaseStore::AddCase(CaseRecord& record, const CasePanes& panes) {
    Operation op(*this, Access::Change);
    if (!op.ok()) return -1;
    if (std::string fault = TextFieldFault(record); !fault.empty()) {
        Fail(fault);
        return -1;
    }
    if (!LoadHeaderForChange()) return -1;
    CaseChange change;
    change.headerBefore = change.headerAfter = header_;
    RecordFileHeader& after = change.headerAfter;
    std::int32_t id = -1;
    if (header_.reuseFree == 1) {
        if (!ScanSlots(0, header_.slotCount, [&](std::int32_t slot, const std::uint8_t* bytes) {
                if (bytes[kDeletedOffset] != 1) return true;
                id = slot;
                std::copy_n(bytes, kRecordSize, change.slotBefore.begin());
                return false;
            }))
            return -1;
        if (id >= 0) {
            change.slotExisted = true;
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
        const std::string file = paths_.RecordFile(SlotFile(id));
        if (FileExists(file) && (change.fileSizeBefore = FileSize(file, errorText_)) < 0) return -1;
    }
    CaseRecord stored = record;
    stored.id = id;
    stored.deleted = 0;
    change.id = id;
    change.slotAfter = stored.Encode();
    change.panes = PlanPanes(paths_, id, &panes);
    if (!CarryOut(paths_, change, errorText_)) return -1;
    header_ = after;
    record.id = id;
    record.deleted = 0;
    return id;
}

bool CaseStore::WriteRecord(std::int32_t id, const CaseRecord& record) { return Rewrite(id, record, nullptr); }

bool CaseStore::RewriteCase(std::int32_t id, const CaseRecord& record, const CasePanes& panes) {
    return Rewrite(id, record, &panes);
}

bool CaseStore::Rewrite(std::int32_t id, const CaseRecord& record, const CasePanes* panes) {
    Operation op(*this, Access::Change);
    if (!op.ok()) return false;
    if (std::string fault = TextFieldFault(record); !fault.empty()) return Fail(fault);
    if (!LoadHeaderForChange()) return false;
    if (id < 0 || id >= header_.slotCount) return NoSuchCase(id);
    CaseChange change;
    if (!ReadSlot(id, change.slotBefore.data())) return false;
    if (change.slotBefore[kDeletedOffset] == 1) return Fail("编号为" + std::to_string(id) + "的卦例已被删除。");
    CaseRecord stored = record;
    stored.id = id;
    stored.deleted = 0;
    change.id = id;
    change.headerBefore = change.headerAfter = header_;
    change.slotExisted = true;
    change.slotAfter = stored.Encode();
    change.panes = PlanPanes(paths_, id, panes);
    return CarryOut(paths_, change, errorText_);
}

bool CaseStore::DeleteRecord(std::int32_t id) { return Delete(id, nullptr, true); }

bool CaseStore::DeleteCase(std::int32_t id, CaseRecord& deleted) { return Delete(id, &deleted, false); }

bool CaseStore::Delete(std::int32_t id, CaseRecord* deleted, bool deletedIsDone) {
    Operation op(*this, Access::Change);
    if (!op.ok() || !LoadHeaderForChange()) return false;
    if (id < 0 || id >= header_.slotCount) return deletedIsDone ? NoSuchCase(id) : false;
    CaseChange change;
    if (!ReadSlot(id, change.slotBefore.data())) return false;
    if (change.slotBefore[kDeletedOffset] == 1) return deletedIsDone;  // the counts stay as they are
    if (deleted) *deleted = CaseRecord::Decode(change.slotBefore.data());
    change.id = id;
    change.slotExisted = true;
    change.slotAfter = change.slotBefore;
    change.slotAfter[kDeletedOffset] = 1;
    change.headerBefore = change.headerAfter = header_;
    change.headerAfter.freeCount += 1;
    if (change.headerAfter.freeCount >= ReuseThreshold) change.headerAfter.reuseFree = 1;
    const CasePanes none;
    change.panes = PlanPanes(paths_, id, &none);
    if (!CarryOut(paths_, change, errorText_)) return false;
    header_ = change.headerAfter;
    return true;
}

bool CaseStore::ReadRecord(std::int32_t id, CaseRecord& record) { return ReadCase(id, record, nullptr); }

bool CaseStore::ReadCase(std::int32_t id, CaseRecord& record, CasePanes* panes) {
    Operation op(*this, Access::Read);
    if (!op.ok() || !LoadHeader()) return false;
    if (id < 0 || id >= header_.slotCount) return false;
    CaseRecord::Bytes slot;
    if (!ReadSlot(id, slot.data())) return false;
    record = CaseRecord::Decode(slot.data());
    if (record.deleted != 0) return false;
    return !panes || ReadPanes(id, *panes);
}

bool CaseStore::ReadPanes(std::int32_t id, CasePanes& panes) {
    for (bool plum : {false, true}) {
        std::optional<std::string>& pane = plum ? panes.plum : panes.sixLine;
        const std::string path = paths_.PaneFile(id, plum);
        pane.reset();
        if (!FileExists(path)) continue;
        if (!ReadWholeFile(path, pane.emplace(), errorText_)) return false;
    }
    return true;
}

bool CaseStore::ScanCases(const SearchCriteria& criteria, const CaseVisitor& visit) {
    return ScanLive(0, std::numeric_limits<std::int32_t>::max(), &criteria, visit);
}

bool CaseStore::ScanCases(std::int32_t firstId, std::int32_t endId, const CaseVisitor& visit) {
    return ScanLive(firstId, endId, nullptr, visit);
}

bool CaseStore::ScanLive(std::int32_t firstId, std::int32_t endId, const SearchCriteria* criteria,
                         const CaseVisitor& visit) {
    Operation op(*this, Access::Read);
    if (!op.ok() || !LoadHeader()) return false;
    return ScanSlots(firstId, endId, [&](std::int32_t id, const std::uint8_t* slot) {
        CaseView view(id, slot);
        if (view.live() && (!criteria || SlotMatches(*criteria, view))) visit(view);
        return true;
    });
}

bool CaseStore::Search(const SearchCriteria& criteria, std::vector<std::int32_t>& ids) {
    ids.clear();
    return ScanCases(criteria, [&](const CaseView& view) { ids.push_back(view.id()); });
}

std::int32_t CaseStore::RecordCount() {
    Operation op(*this, Access::Read);
    return op.ok() && LoadHeader() ? header_.slotCount : -1;
}

}  // namespace chenglan
