// CaseStore: the case-record store (the old program's MDataBase). Records live in fixed 1212-byte
// slots of the record files dat/morvel0.dat, dat/morvel1.dat, ... (50000 slots each, a 20-byte
// header first in file 0); the saved reading panes of slot n are morvel_f/n.rtf and
// morvel_f/nm.rtf. A case is a record together with its two pane files.
//
// Every operation opens the files it needs, works under a lock shared with every other store on
// the same directory (in this process or another), makes its writes durable before it reports
// success, and closes the files again. A change of a case — adding, rewriting or deleting it —
// changes its slot, the header and its pane files as one unit (see records/CaseChange.h), and so
// does a replacement of the whole store by an import or a clear (records/StoreReplacement.h):
// after a failure nothing of it is left, and a process killed in the middle is undone by the next
// operation on the store, so a record never shows a reading that is not its own.
//
// Reading never sizes anything from the header's counts before the record files are seen to hold
// that many slots, opens only regular files (never blocking on a pipe), and reads a slot's deleted
// flag one way everywhere: 0 live, 1 deleted, anything else a damaged store.
//
// A store that cannot be written (read-only media or folder, an unwritable first record file) is
// opened for reading only, and so is one opened with OpenToRead: reads work, changes are refused.
// A change left unfinished by a killed process that cannot be undone here is read around: the
// store reads as it was before that change (the journal holds it) and is read-only.
//
// Failures are reported: the operation answers false (or -1) and errorText() holds the reason in
// GBK, ready for a message box. A successful operation leaves errorText() empty.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/CaseListing.h"
#include "records/CaseView.h"
#include "records/RecordFormat.h"
#include "records/Search.h"
#include "records/StoreFiles.h"
#include "records/StorePaths.h"
#include "records/StoreSource.h"

namespace chenglan {

namespace store {
struct CaseChange;
}

// The two pane files of a case as the bytes of their RTF documents: morvel_f/<id>.rtf (the
// six-line pane) and morvel_f/<id>m.rtf (the plum-blossom pane). A pane without bytes has no file.
struct CasePanes {
    std::optional<std::string> sixLine;
    std::optional<std::string> plum;
};

// The stamps of the store (see records/StoreStamp.h) just before and just after the last change of
// a case this store made, both taken under the lock of that change: what keeps the text index
// beside the store current without a second look that another program's change could slip into.
struct CaseChangeStamps {
    std::int32_t id = -1;  // -1: no change yet
    std::string before, after;
};

// Called with each live record a scan finds, in ascending id order.
using CaseVisitor = std::function<void(const CaseView&)>;

class CaseStore {
public:
    CaseStore() = default;
    CaseStore(const CaseStore&) = delete;
    CaseStore& operator=(const CaseStore&) = delete;

    // Opens the store of the program directory `programDir`; creates dat/ (and its missing
    // parents) and an empty first record file when there is none. Only kind 3 ("morvel") is known
    // to this program. A store that is there but cannot be written is opened read-only (see
    // notice()). False when the store cannot be opened, or when its header is damaged (the store
    // is open all the same, so that it can be cleared or replaced by an import).
    bool Open(const std::string& programDir, std::uint8_t kind = kMorvelKind);
    // Opens the store of `programDir` for reading only, writing nothing at all: no folder, store,
    // lock file or journal is made or changed, and a change a killed process left unfinished is
    // read around, not undone. A folder whose dat/ has no first record file reads as an empty
    // store; a programDir without a dat/ folder is refused.
    bool OpenToRead(const std::string& programDir, std::uint8_t kind = kMorvelKind);
    // True after Open or OpenToRead, even when the header turned out damaged.
    bool opened() const { return opened_; }
    // True when the store was opened for reading only; changes are then refused.
    bool readOnly() const { return readOnly_; }
    // Why the store is read-only although it was opened to be changed (GBK, to be said once),
    // empty when it is not: the media or files cannot be written, or an unfinished change cannot
    // be undone and the store is read as it was before it.
    const std::string& notice() const { return notice_; }
    // How long an operation waits while another program's operation holds the store (10 s unless
    // set); then it fails with a message saying so.
    void setLockTimeout(int milliseconds) { lockTimeoutMs_ = milliseconds; }

    // --- Cases: a record with its two pane files --------------------------------------------

    // Stores `record` in a new slot (appended, or a deleted slot once ReuseThreshold deleted slots
    // have gathered) with `panes` as its pane files (a pane file left over from an earlier case of
    // that slot goes). Returns the new id, which is also written into record.id (record.deleted
    // becomes 0); -1 on failure, with `record` untouched.
    std::int32_t AddCase(CaseRecord& record, const CasePanes& panes);
    // The operations on one case take, as `chosen`, the listing of the case the user chose when
    // the id comes from a list that may be stale: a slot that no longer holds a case listed so is
    // treated as a slot that is not live (nothing changes, false with errorText() empty).

    // Rewrites live case `id` in place: its slot with `record` (which keeps the slot's id and live
    // state whatever it says) and its pane files with `panes`.
    bool RewriteCase(std::int32_t id, const CaseRecord& record, const CasePanes& panes,
                     const CaseListing* chosen = nullptr);
    // Deletes live case `id`: marks its slot deleted and removes its pane files. `deleted`
    // receives the record as it was. False with errorText() empty when the slot is not live.
    bool DeleteCase(std::int32_t id, CaseRecord& deleted, const CaseListing* chosen = nullptr);
    // Reads live case `id` and, when `panes` is given, its pane files (a missing pane file is a
    // pane without bytes, not an error). False with errorText() empty when the slot is not live.
    bool ReadCase(std::int32_t id, CaseRecord& record, CasePanes* panes = nullptr, const CaseListing* chosen = nullptr);
    // Hands every live record that meets `criteria` to `visit`, under one hold of the lock. On a
    // read fault the records found before it have been handed over and the answer is false.
    // header() then tells an empty store (slotCount 0) from one without matches.
    bool ScanCases(const SearchCriteria& criteria, const CaseVisitor& visit);
    // The same for the live records among the ids firstId ... endId - 1 (the window's first list:
    // 0 to 300).
    bool ScanCases(std::int32_t firstId, std::int32_t endId, const CaseVisitor& visit);

    // --- The record operations of the store ---------------------------------------------------

    // AddCase without pane files.
    std::int32_t AddRecord(CaseRecord& record);
    // Deletes the case in slot `id` (record and pane files). Deleting a deleted slot changes
    // nothing; an id outside the allocated slots is refused.
    bool DeleteRecord(std::int32_t id);
    // True when slot `id` exists and is live; `record` then holds it. False leaves errorText()
    // empty for an id outside the slots (record untouched) or a deleted slot (record holds its
    // bytes), and sets it when the slot could not be read (missing or short record file).
    bool ReadRecord(std::int32_t id, CaseRecord& record);
    // Rewrites live slot `id` with `record`, leaving the pane files as they are; the slot keeps
    // its id and live state whatever the record says. A deleted or unallocated slot is refused;
    // one that no longer holds the `chosen` case is left as it is (false, errorText() empty).
    bool WriteRecord(std::int32_t id, const CaseRecord& record, const CaseListing* chosen = nullptr);
    // The ids of the live records that meet `criteria`, in ascending order. (Only stores of kind 3
    // are opened, so the matter criterion always applies.) On a read fault `ids` holds the matches
    // found before it and the answer is false.
    bool Search(const SearchCriteria& criteria, std::vector<std::int32_t>& ids);
    // The header's slotCount (live and deleted slots), -1 on failure.
    std::int32_t RecordCount();
    // The store's stamp now, under its lock (empty on failure).
    std::string Stamp();
    // The last successful AddCase, RewriteCase, DeleteCase (and their record forms) of this store.
    const CaseChangeStamps& lastChange() const { return lastChange_; }

    // Copies the record files and every pane file into `dir` (created with its missing parents):
    // dir/morvel0.dat, ... and dir/morvel_f/*.rtf, replacing files of those names. What is copied
    // is the store as it reads (as it was before an unfinished change it reads around).
    bool ExportTo(const std::string& dir);
    // Replaces the store with the one whose first record file is `firstRecordFile` (its record
    // files beside it, its pane files in morvel_f beside it). The source is copied aside whole and
    // checked as the store's readers will read it — every slot — before the store is replaced;
    // a bad source is refused with its first fault named and leaves the store untouched. The
    // store's own directory is refused as a source. The replacement is one unit: afterwards the
    // answer says which store is there, the old one (false) or the new one (true).
    bool ImportFrom(const std::string& firstRecordFile);
    // Deletes every record and pane file and leaves an empty store, as one unit like an import.
    bool ClearAll();

    const std::string& errorText() const { return errorText_; }
    // The header as last read from disk (or written).
    const RecordFileHeader& header() const { return header_; }

    // Paths of the store (program directory with its trailing slash, then dat/...).
    const std::string& programDir() const { return paths_.programDir(); }
    std::string RecordFilePath(int file) const { return paths_.RecordFile(file); }
    std::string PaneDir() const { return paths_.PaneDir(); }
    // morvel_f/<id>.rtf (six-line pane) or morvel_f/<id>m.rtf (plum-blossom pane).
    std::string PaneFilePath(std::int32_t id, bool plum) const { return paths_.PaneFile(id, plum); }
    // dat/morvel_search.sqlite, the text index beside the store (records/TextIndex.h).
    std::string TextIndexFile() const { return paths_.TextIndexFile(); }

private:
    enum class Access { Read, Change };

    // Holds the store's lock for one operation, completes the work of a killed process (or, when
    // that cannot be done, reads around it) and provides the source the operation reads from.
    class Operation {
    public:
        Operation(CaseStore& store, Access access);
        ~Operation();
        Operation(const Operation&) = delete;
        Operation& operator=(const Operation&) = delete;
        bool ok() const { return ok_; }

    private:
        CaseStore& store_;
        store::StoreLock lock_;
        bool ok_ = false;
    };

    bool Start(const std::string& programDir, std::uint8_t kind, bool readOnly);
    bool Fail(std::string message);
    bool NoSuchCase(std::int32_t id);
    bool BecomeReadOnly(std::string reason);
    store::StoreSource& Source() { return *source_; }
    bool LoadHeader();
    bool ReadSlot(std::int32_t id, std::uint8_t* slot);
    template <typename Visit>
    bool ScanSlots(std::int32_t firstId, std::int32_t endId, Visit&& visit);
    bool ScanLive(std::int32_t firstId, std::int32_t endId, const SearchCriteria* criteria, const CaseVisitor& visit);
    bool Rewrite(std::int32_t id, const CaseRecord& record, const CasePanes* panes, const CaseListing* chosen);
    bool Delete(std::int32_t id, CaseRecord* deleted, bool deletedIsDone, const CaseListing* chosen);
    bool ReadPanes(std::int32_t id, CasePanes& panes);
    bool Recover(Access access);
    bool CheckImportSource(const std::string& firstRecordFile, RecordFileHeader& header);
    bool StageImport(const std::string& firstRecordFile, const RecordFileHeader& header);
    bool ReplaceWithStaged(const char* whatFailed);
    bool CreateEmptyStore();
    bool CarryOutChange(const store::CaseChange& change);

    store::StorePaths paths_;
    std::uint8_t kind_ = kMorvelKind;
    RecordFileHeader header_;
    store::FileHandle lockFile_;
    int lockTimeoutMs_ = 10000;
    bool opened_ = false;
    bool readOnly_ = false;
    std::string readOnlyReason_;
    std::string notice_;
    std::unique_ptr<store::StoreSource> source_;  // while an operation runs
    std::vector<std::uint8_t> scanBlock_;
    CaseChangeStamps lastChange_;
    std::string errorText_;
};

}  // namespace chenglan
