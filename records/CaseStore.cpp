/*
 * Keeps the case store's record files, pane files and header on disk behind a lock file and a
 * journal. Every public read or change first builds an Operation. It checks that the store is
 * opened, and writable when a change is asked for; it takes the lock and runs Recover. Recover
 * finishes or undoes whatever a killed process left in the journal, and sets source_, the thing
 * the operation reads from. Changes fill a CaseChange (header and slot before and after, plus a
 * pane plan) and hand it to CarryOut through CarryOutChange. The cached header_ is updated only
 * when that succeeds. Failures put their message in errorText_ through Fail, which returns false.
 */
#include "records/CaseStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

#include "records/CaseChange.h"
#include "records/Journal.h"
#include "records/StoreReader.h"
#include "records/StoreReplacement.h"
#include "records/StoreStamp.h"
#include "text/SystemError.h"

namespace chenglan {

using namespace store;

namespace {

// dir.back() needs a non-empty string; Start rejects an empty programDir before it calls this.
std::string WithSlash(std::string dir) {
    if (dir.back() != '/') dir += '/';
    return dir;
}

// What a change does to the pane files of case `id`: with `panes`, each file is replaced by its
// new bytes, or removed when it has none; without, the files stay as they are.
std::array<PaneFileChange, 2> PlanPanes(const StorePaths& paths, std::int32_t id, const CasePanes* panes) {
    // Without panes, every entry keeps replace false, so CarryOut leaves both pane files alone.
    std::array<PaneFileChange, 2> plan;
    if (!panes) return plan;
    for (bool plum : {false, true}) {
        PaneFileChange& pane = plan[plum ? 1 : 0];
        pane.existed = FileExists(paths.PaneFile(id, plum));
        pane.bytes = plum ? panes->plum : panes->sixLine;
        // A file is replaced when it exists (to be overwritten or removed) or when new bytes are
        // given. A missing file with no new bytes has replace false and stays untouched.
        pane.replace = pane.existed || pane.bytes.has_value();
    }
    return plan;
}

// Whether a writer could finish or undo unfinished work in the store's folder.
bool Writable(const StorePaths& paths) {
    // Both the folder (for renames and the journal) and the first record file must be writable.
    return ::access(paths.DataDir().c_str(), W_OK) == 0 && ::access(paths.RecordFile(0).c_str(), W_OK) == 0;
}

// An empty store of `kind` in memory: what a folder without a store reads as.
std::unique_ptr<StoreSource> EmptyStore(std::uint8_t kind) {
    // The default header, with only its kind set, becomes the single in-memory record file.
    auto empty = std::make_unique<MemoryStore>();
    RecordFileHeader fresh;
    fresh.kind = kind;
    const auto bytes = fresh.Encode();
    empty->recordFiles.emplace_back(bytes.begin(), bytes.end());
    return empty;
}

// True when no case was chosen, or when the slot still holds the case listed as `chosen`.
bool Holds(const CaseView& slot, const CaseListing* chosen) { return !chosen || ListingOf(slot) == *chosen; }

}  // namespace

CaseStore::Operation::Operation(CaseStore& store, Access access) : store_(store) {
    // Cleared first, so errorText_ reports only this operation's failure. On each early return
    // below, Recover is not run.
    store.errorText_.clear();
    if (!store.opened_) {
        store.Fail("记录库尚未打开。");
        return;
    }
    if (access == Access::Change && store.readOnly_) {
        store.Fail(store.readOnlyReason_.empty() ? "记录库以只读方式打开，不能修改。"
                                                 : "记录库只能读取，不能修改：" + store.readOnlyReason_);
        return;
    }
    std::string error;
    // The lock is taken in the shared mode when the store is read-only. Without a lock file, no
    // lock is taken at all.
    if (store.lockFile_.valid() && !lock_.Acquire(store.lockFile_, store.readOnly_, store.lockTimeoutMs_, error)) {
        store.Fail(error);
        return;
    }
    // Recover runs while the lock is held, so no other process changes the journal during
    // recovery.
    ok_ = store.Recover(access);
}

// Members are destroyed after this body, so source_ is dropped while lock_ still holds the lock.
// The next operation rebuilds source_ in Recover.
CaseStore::Operation::~Operation() { store_.source_.reset(); }

bool CaseStore::Fail(std::string message) {
    errorText_ = std::move(message);
    return false;
}

bool CaseStore::NoSuchCase(std::int32_t id) { return Fail("没有编号为" + std::to_string(id) + "的卦例。"); }

// Always returns true, and replaces any earlier notice_ with one built from the new reason.
bool CaseStore::BecomeReadOnly(std::string reason) {
    readOnly_ = true;
    readOnlyReason_ = std::move(reason);
    notice_ = "卦例记录库只能读取：" + readOnlyReason_ + "\r\n可以查看、查找和导出卦例，不能保存、修改或删除。";
    return true;
}

// Resets every flag and closes any earlier lock file, so reopening a store carries nothing over
// from the last one.
bool CaseStore::Start(const std::string& programDir, std::uint8_t kind, bool readOnly) {
    errorText_.clear();
    opened_ = false;
    readOnly_ = readOnly;
    readOnlyReason_.clear();
    notice_.clear();
    lockFile_ = FileHandle();
    if (programDir.empty()) return Fail("没有给出记录库所在的目录。");
    // An empty code means the kind is not one of this program's record kinds.
    std::string_view code = RecordFileCode(kind);
    if (code.empty()) return Fail("记录文件类型" + std::to_string(kind) + "不是本程序的卦例记录。");
    paths_ = StorePaths(WithSlash(programDir), std::string(code));
    kind_ = kind;
    return true;
}

bool CaseStore::Open(const std::string& programDir, std::uint8_t kind) {
    if (!Start(programDir, kind, false)) return false;
    std::string lockError;
    const std::string first = paths_.RecordFile(0);
    // On failure to create the folders or the lock file, an existing store falls back to
    // read-only. Without a first record file, the open fails with that error.
    if (!MakeDirectories(paths_.DataDir(), lockError) ||
        !OpenFile(paths_.LockFile(), O_RDWR | O_CREAT, lockFile_, lockError)) {
        // Read-only media or folder: a store that is there can still be read, under a shared lock
        // when the lock file is there too, else without one.
        if (!IsRegularFile(first)) return Fail(lockError);
        BecomeReadOnly(lockError);
        std::string ignored;
        // The result is ignored: without a lock file, reading goes on unlocked.
        OpenFile(paths_.LockFile(), O_RDONLY, lockFile_, ignored);
    } else if (IsRegularFile(first) && ::access(first.c_str(), W_OK) != 0) {
        BecomeReadOnly(FileError("无法写入文件", first));
    }
    // Set before the Operation, which refuses to run on an unopened store.
    opened_ = true;
    Operation op(*this, Access::Read);
    if (!op.ok()) return false;
    // A new store is written only when the first record file is missing. source_ is then replaced
    // by a DiskStore over the new file, so LoadHeader reads what was just written.
    if (!readOnly_ && !FileExists(first)) {
        if (!CreateEmptyStore()) return false;
        source_ = std::make_unique<DiskStore>(paths_.Own());
    }
    return LoadHeader();
}

bool CaseStore::OpenToRead(const std::string& programDir, std::uint8_t kind) {
    if (!Start(programDir, kind, true)) return false;
    // When something exists at the data path but is not a folder, ENOTDIR is reported; otherwise
    // ENOENT.
    if (!IsDirectory(paths_.DataDir()))
        return Fail(FileError("找不到数据目录", paths_.DataDir(),
                              SystemErrorText(FileExists(paths_.DataDir()) ? ENOTDIR : ENOENT)));
    std::string ignored;
    // Opening to read never creates anything; the lock file is used only if it is already there.
    if (FileExists(paths_.LockFile())) OpenFile(paths_.LockFile(), O_RDONLY, lockFile_, ignored);
    opened_ = true;
    Operation op(*this, Access::Read);
    return op.ok() && LoadHeader();
}

bool CaseStore::CreateEmptyStore() {
    RecordFileHeader fresh;
    fresh.kind = kind_;
    auto bytes = fresh.Encode();
    // header_ takes the fresh header only after the file has been written durably.
    if (!WriteFileDurably(paths_.RecordFile(0), {reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                          errorText_))
        return false;
    header_ = fresh;
    return true;
}

// Reads through Source(), so it sees the before-view whenever Recover chose one.
bool CaseStore::LoadHeader() { return ReadStoreHeader(Source(), kind_, header_, errorText_); }

// A slot whose deleted flag is neither 0 nor 1 is an error wherever the store reads one.
bool CaseStore::ReadSlot(std::int32_t id, std::uint8_t* slot) {
    if (!ReadSlotBytes(Source(), id, slot, errorText_)) return false;
    // SlotStateOf is checked after a successful read; a damaged slot turns into a failure with its
    // own message.
    if (SlotStateOf(slot[kDeletedOffset]) == SlotState::Damaged)
        return Fail(DamagedSlotError(Source(), id, slot[kDeletedOffset]));
    return true;
}

template <typename Visit>
bool CaseStore::ScanSlots(std::int32_t firstId, std::int32_t endId, Visit&& visit) {
    // A damaged slot stops the scan. `damaged` makes the result false even though store::ScanSlots
    // read without error. A visit returning false stops the scan too.
    bool damaged = false;
    const bool read = store::ScanSlots(
        Source(), header_, firstId, endId, scanBlock_,
        [&](std::int32_t id, const std::uint8_t* slot) {
            if (SlotStateOf(slot[kDeletedOffset]) == SlotState::Damaged) {
                damaged = true;
                errorText_ = DamagedSlotError(Source(), id, slot[kDeletedOffset]);
                return false;
            }
            return visit(id, slot);
        },
        errorText_);
    return read && !damaged;
}

// Finishes or undoes what a killed process left in the journal, and chooses what the operation
// reads from: the store as it stands, or — when the unfinished work cannot be done here — the
// store as it was before it.
bool CaseStore::Recover(Access access) {
    // By default, reads see the store as it stands on disk.
    source_ = std::make_unique<DiskStore>(paths_.Own());
    const std::string path = paths_.JournalFile();
    std::string ignored;
    JournalKind kind = JournalKind::None;
    std::vector<std::uint8_t> payload;
    // A missing or empty journal means there is nothing to recover.
    if (!FileExists(path) || FileSize(path, ignored) == 0) {
        // A read-only open of a folder without a store reads as an empty store of its kind.
        if (readOnly_ && !FileExists(paths_.RecordFile(0))) source_ = EmptyStore(kind_);  // no store, opened to read
        return true;
    }
    if (!ReadJournal(path, kind, payload, errorText_)) return false;
    // Only a writable store tries to finish the journal's work, and it clears the journal when
    // that succeeds.
    if (!readOnly_) {
        bool done = true;
        if (kind == JournalKind::CaseChange)
            done = RecoverCaseChange(paths_, payload, errorText_);
        else if (kind == JournalKind::Replacement)
            done = RecoverReplacement(paths_, payload, errorText_);
        else if (kind == JournalKind::EarlierImport)
            done = FinishEarlierImport(paths_, payload, errorText_);
        if (done && ClearJournal(path, errorText_)) return true;
        // Changes, and any unfinished import, fail outright. A read instead switches the store to
        // read-only and goes on with the before-view.
        if (access == Access::Change || kind == JournalKind::EarlierImport)
            return Fail("记录库有一项未完成的修改，无法撤销：" + errorText_);
        BecomeReadOnly("记录库有一项未完成的修改，无法撤销（" + errorText_ + "），现按修改前的样子读取");
        // Cleared so the read continues without an error from the failed undo.
        errorText_.clear();
    }
    // An import cannot be finished while the store is read-only.
    if (kind == JournalKind::EarlierImport) return Fail("记录库有一项未完成的导入，而它只能读取，无法完成。");
    // Only the two change kinds offer a before-view. A nullptr means the store reads as it stands,
    // for example a committed case change.
    std::unique_ptr<StoreSource> before = kind == JournalKind::CaseChange    ? ViewBeforeCaseChange(paths_, payload)
                                          : kind == JournalKind::Replacement ? ViewBeforeReplacement(paths_, payload)
                                                                             : nullptr;
    if (before) {
        source_ = std::move(before);
        const std::string aside = "记录库中有一项未完成的修改无法撤销，现按修改前的样子读取。";
        // The notice is added at most once. It is added only when a notice already stands or when
        // the folder is not writable. With an empty notice and a writable folder, nothing is
        // added.
        if (notice_.find(aside) == std::string::npos && (!notice_.empty() || !Writable(paths_)))
            notice_ += (notice_.empty() ? "卦例记录库只能读取：" : "\r\n") + aside;
    } else if (readOnly_ && !FileExists(paths_.RecordFile(0)))
        source_ = EmptyStore(kind_);  // a folder without a store, opened to read
    return true;
}

// Empty CasePanes: any pane files left at the new id are planned for removal.
std::int32_t CaseStore::AddRecord(CaseRecord& record) { return AddCase(record, CasePanes{}); }

std::int32_t CaseStore::AddCase(CaseRecord& record, const CasePanes& panes) {
    Operation op(*this, Access::Change);
    if (!op.ok()) return -1;
    // Text fields are checked before anything is read or written.
    if (std::string fault = TextFieldFault(record); !fault.empty()) {
        Fail(fault);
        return -1;
    }
    if (!LoadHeader()) return -1;
    CaseChange change;
    change.headerBefore = change.headerAfter = header_;
    RecordFileHeader& after = change.headerAfter;
    std::int32_t id = -1;
    // With reuse on, the first deleted slot is taken, and its bytes are kept as slotBefore so that
    // an undo restores them.
    if (header_.reuseFree == 1) {
        if (!ScanSlots(0, header_.slotCount, [&](std::int32_t slot, const std::uint8_t* bytes) {
                if (SlotStateOf(bytes[kDeletedOffset]) != SlotState::Deleted) return true;
                id = slot;
                std::copy_n(bytes, kRecordSize, change.slotBefore.begin());
                return false;
            }))
            return -1;
        if (id >= 0) {
            change.slotExisted = true;
            // Floored at 0, and reuse is switched off when it reaches 0: freeCount 1 becomes 0 and
            // reuseFree becomes 0.
            after.freeCount = std::max(0, after.freeCount - 1);
            if (after.freeCount == 0) after.reuseFree = 0;
        } else {
            // The header counts deleted slots that are not there: append, and say so in the header.
            after.freeCount = 0;
            after.reuseFree = 0;
        }
    }
    if (id < 0) {
        // The store is full when the next id would overflow int32, or when its file index would
        // exceed the int16 file count.
        if (header_.slotCount == std::numeric_limits<std::int32_t>::max() ||
            header_.slotCount / SlotsPerFile + 1 > std::numeric_limits<std::int16_t>::max()) {
            Fail("记录库已满。");
            return -1;
        }
        // Appending: the new id is the current slot count.
        id = header_.slotCount;
        after.slotCount = id + 1;
        after.fileCount = static_cast<std::int16_t>(FileCountFor(after.slotCount));
        const std::string file = paths_.RecordFile(SlotFile(id));
        // An existing file's size is kept so that an undo can cut the append back. A missing file
        // leaves -1, so an undo removes the file. A negative FileSize aborts the add with its
        // error.
        if (FileExists(file) && (change.fileSizeBefore = FileSize(file, errorText_)) < 0) return -1;
    }
    // The caller's record gets its id and deleted flag only after CarryOutChange succeeds.
    CaseRecord stored = record;
    stored.id = id;
    stored.deleted = 0;
    change.id = id;
    change.slotAfter = stored.Encode();
    change.panes = PlanPanes(paths_, id, &panes);
    if (!CarryOutChange(change)) return -1;
    // header_ is updated only after the change is on disk.
    header_ = after;
    record.id = id;
    record.deleted = 0;
    return id;
}

bool CaseStore::WriteRecord(std::int32_t id, const CaseRecord& record, const CaseListing* chosen) {
    return Rewrite(id, record, nullptr, chosen);
}

bool CaseStore::RewriteCase(std::int32_t id, const CaseRecord& record, const CasePanes& panes,
                            const CaseListing* chosen) {
    return Rewrite(id, record, &panes, chosen);
}

// panes is null for WriteRecord, which leaves both pane files as they are.
bool CaseStore::Rewrite(std::int32_t id, const CaseRecord& record, const CasePanes* panes, const CaseListing* chosen) {
    Operation op(*this, Access::Change);
    if (!op.ok()) return false;
    if (std::string fault = TextFieldFault(record); !fault.empty()) return Fail(fault);
    if (!LoadHeader()) return false;
    // An id outside the slot range fails with a message.
    if (id < 0 || id >= header_.slotCount) return NoSuchCase(id);
    CaseChange change;
    if (!ReadSlot(id, change.slotBefore.data())) return false;
    if (SlotStateOf(change.slotBefore[kDeletedOffset]) == SlotState::Deleted)
        return Fail("编号为" + std::to_string(id) + "的卦例已被删除。");
    // Holds does not call Fail. A case that no longer matches the listing therefore fails with an
    // empty errorText_, which Operation cleared.
    if (!Holds(CaseView(id, change.slotBefore.data()), chosen)) return false;
    CaseRecord stored = record;
    stored.id = id;
    stored.deleted = 0;
    change.id = id;
    change.headerBefore = change.headerAfter = header_;
    // slotBefore holds the old bytes, so an undo rewrites them in place.
    change.slotExisted = true;
    change.slotAfter = stored.Encode();
    change.panes = PlanPanes(paths_, id, panes);
    return CarryOutChange(change);
}

// An already deleted case counts as success here, and an out-of-range id gets a message.
// DeleteCase returns false silently for both.
bool CaseStore::DeleteRecord(std::int32_t id) { return Delete(id, nullptr, true, nullptr); }

bool CaseStore::DeleteCase(std::int32_t id, CaseRecord& deleted, const CaseListing* chosen) {
    return Delete(id, &deleted, false, chosen);
}

bool CaseStore::Delete(std::int32_t id, CaseRecord* deleted, bool deletedIsDone, const CaseListing* chosen) {
    Operation op(*this, Access::Change);
    if (!op.ok() || !LoadHeader()) return false;
    if (id < 0 || id >= header_.slotCount) return deletedIsDone ? NoSuchCase(id) : false;
    CaseChange change;
    if (!ReadSlot(id, change.slotBefore.data())) return false;
    if (SlotStateOf(change.slotBefore[kDeletedOffset]) == SlotState::Deleted)
        return deletedIsDone;  // the counts stay as they are
    if (!Holds(CaseView(id, change.slotBefore.data()), chosen)) return false;
    // The record is decoded before it is marked, and its id is taken from the slot.
    if (deleted) {
        *deleted = CaseRecord::Decode(change.slotBefore.data());
        deleted->id = id;
    }
    change.id = id;
    change.slotExisted = true;
    // Only the deleted byte changes; the rest of the slot stays as it was.
    change.slotAfter = change.slotBefore;
    change.slotAfter[kDeletedOffset] = 1;
    change.headerBefore = change.headerAfter = header_;
    change.headerAfter.freeCount += 1;
    // Reaching ReuseThreshold free slots switches reuse on. Deleting never switches it off.
    if (change.headerAfter.freeCount >= ReuseThreshold) change.headerAfter.reuseFree = 1;
    // Empty CasePanes: both pane files are removed if they exist.
    const CasePanes none;
    change.panes = PlanPanes(paths_, id, &none);
    if (!CarryOutChange(change)) return false;
    header_ = change.headerAfter;
    return true;
}

// Carries out a change under the lock the caller holds, with the store's stamps around it.
bool CaseStore::CarryOutChange(const CaseChange& change) {
    // The stamp is taken before the change. lastChange_ records the id and both stamps only when
    // CarryOut succeeds.
    std::string before = StoreStamp(paths_);
    if (!CarryOut(paths_, change, errorText_)) return false;
    lastChange_ = {change.id, std::move(before), StoreStamp(paths_)};
    return true;
}

bool CaseStore::ReadRecord(std::int32_t id, CaseRecord& record) { return ReadCase(id, record, nullptr); }

bool CaseStore::ReadCase(std::int32_t id, CaseRecord& record, CasePanes* panes, const CaseListing* chosen) {
    Operation op(*this, Access::Read);
    if (!op.ok() || !LoadHeader()) return false;
    // An out-of-range id fails with an empty errorText_.
    if (id < 0 || id >= header_.slotCount) return false;
    CaseRecord::Bytes slot;
    if (!ReadSlot(id, slot.data())) return false;
    if (!Holds(CaseView(id, slot.data()), chosen)) return false;
    record = CaseRecord::Decode(slot.data());
    record.id = id;  // a record's id is its slot, whatever its bytes say
    // record is filled even for a deleted slot, but the result is false.
    if (SlotStateOf(slot[kDeletedOffset]) != SlotState::Live) return false;
    return !panes || ReadPanes(id, *panes);
}

// Both reads go through Source(), so a pending before-view yields the pane files as they were.
bool CaseStore::ReadPanes(std::int32_t id, CasePanes& panes) {
    return Source().ReadPane(PaneFileName(id, false), panes.sixLine, errorText_) &&
           Source().ReadPane(PaneFileName(id, true), panes.plum, errorText_);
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
    // Only live slots that match the criteria reach visit. The lambda returns true so the scan
    // never stops early, except on a damaged slot.
    return ScanSlots(firstId, endId, [&](std::int32_t id, const std::uint8_t* slot) {
        CaseView view(id, slot);
        if (view.live() && (!criteria || SlotMatches(*criteria, view))) visit(view);
        return true;
    });
}

bool CaseStore::Search(const SearchCriteria& criteria, std::vector<std::int32_t>& ids) {
    // Cleared first, so on failure ids holds only the ids found before the error.
    ids.clear();
    return ScanCases(criteria, [&](const CaseView& view) { ids.push_back(view.id()); });
}

std::int32_t CaseStore::RecordCount() {
    Operation op(*this, Access::Read);
    // Counts every slot, deleted ones included; returns -1 on failure.
    return op.ok() && LoadHeader() ? header_.slotCount : -1;
}

std::string CaseStore::Stamp() {
    Operation op(*this, Access::Read);
    // Returns an empty string when the operation could not start.
    return op.ok() ? StoreStamp(paths_) : std::string();
}

}  // namespace chenglan
