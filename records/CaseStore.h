// CaseStore: the case-record store (the old program's MDataBase). Records live in fixed 1212-byte
// slots of the record files dat/morvel0.dat, dat/morvel1.dat, ... (50000 slots each, a 20-byte header first in file 0);
// the saved reading panes of slot n are morvel_f/n.rtf and morvel_f/nm.rtf.
//
// Every operation opens the files it needs, works under an exclusive lock shared with every other
// store on the same directory (in this process or another), makes its writes durable before it
// reports success, and closes the files again. Operations that change the header and a slot
// together (AddRecord, DeleteRecord) first write their intent to a journal beside the record
// files; a process killed in the middle is completed by the next operation on the store, so the
// header and the slots always agree.
//
// Failures are reported: the operation answers false (or -1) and errorText() holds the reason in
// GBK, ready for a message box. A successful operation leaves errorText() empty.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/RecordFormat.h"
#include "records/Search.h"
#include "records/StoreFiles.h"

namespace chenglan {

class CaseStore {
public:
    CaseStore() = default;
    CaseStore(const CaseStore&) = delete;
    CaseStore& operator=(const CaseStore&) = delete;

    // Opens the store of the program directory `programDir`; creates dat/ and an empty first
    // record file when there is none. Only kind 3 ("morvel") is known to this program.
    bool Open(const std::string& programDir, std::uint8_t kind = kMorvelKind);

    // Stores `record` in a new slot (appended, or a deleted slot once ReuseThreshold deleted
    // slots have gathered) and returns its id, which is also written into record.id; record.deleted
    // becomes 0. -1 on failure.
    std::int32_t AddRecord(CaseRecord& record);
    // Marks slot `id` deleted. Deleting a deleted slot changes nothing; an id outside the
    // allocated slots is refused. The pane files are the caller's.
    bool DeleteRecord(std::int32_t id);
    // True when slot `id` exists and is live; `record` then holds it. False leaves errorText()
    // empty for an id outside the slots (record untouched) or a deleted slot (record holds its
    // bytes), and sets it when the slot could not be read (missing or short record file).
    bool ReadRecord(std::int32_t id, CaseRecord& record);
    // Rewrites live slot `id` with `record`. The slot keeps its id and live state whatever the
    // record says, so the header and the slots stay in agreement; a deleted or unallocated slot
    // is refused.
    bool WriteRecord(std::int32_t id, const CaseRecord& record);
    // The ids of the live records that meet `criteria`, in ascending order. On a store of a kind
    // below 3 the matter criterion is switched Off in `criteria`. On a read fault `ids` holds the
    // matches found before it and the answer is false.
    bool Search(SearchCriteria& criteria, std::vector<std::int32_t>& ids);
    // The header's slotCount (live and deleted slots), -1 on failure.
    std::int32_t RecordCount();

    // Copies the record files and every pane file into `dir` (created when missing):
    // dir/morvel0.dat, ... and dir/morvel_f/*.rtf, replacing files of those names.
    bool ExportTo(const std::string& dir);
    // Replaces the store with the one whose first record file is `firstRecordFile` (its record
    // files beside it, its pane files in morvel_f beside it). The source is checked first and
    // copied aside whole before the store is replaced; a bad source leaves the store untouched.
    // The store's own directory is refused as a source.
    bool ImportFrom(const std::string& firstRecordFile);
    // Deletes every record and pane file and leaves an empty store.
    bool ClearAll();

    const std::string& errorText() const { return errorText_; }
    // The header as last read from disk (or written).
    const RecordFileHeader& header() const { return header_; }

    // Paths of the store (program directory with its trailing slash, then dat/...).
    const std::string& programDir() const { return programDir_; }
    std::string RecordFilePath(int file) const;
    std::string PaneDir() const;
    // morvel_f/<id>.rtf (six-line pane) or morvel_f/<id>m.rtf (plum-blossom pane).
    std::string PaneFilePath(std::int32_t id, bool plum) const;

private:
    // Holds the store's lock for one operation and completes a journal left by a killed process.
    class Operation {
    public:
        explicit Operation(CaseStore& db);
        bool ok() const { return ok_; }

    private:
        store::StoreLock lock_;
        bool ok_ = false;
    };

    bool Fail(std::string message);
    std::string DataDir() const;
    std::string JournalPath() const;
    std::string StagingDir() const;
    bool ReadHeader(const store::FileHandle& file);
    bool LoadHeader();
    bool OpenRecordFile(int file, int flags, store::FileHandle& handle);
    bool ReadSlot(std::int32_t id, std::uint8_t* slot);
    template <typename Visit>
    bool ScanSlots(Visit&& visit);
    bool CommitSlotAndHeader(std::int32_t id, const std::uint8_t* slot, const RecordFileHeader& after);
    bool ApplySlotAndHeader(std::int32_t id, const std::uint8_t* slot, const RecordFileHeader::Bytes& after);
    bool Recover();
    bool ReplaySlotJournal(const std::vector<std::uint8_t>& payload);
    bool CheckImportSource(const std::string& firstRecordFile, RecordFileHeader& source);
    bool StageImport(const std::string& firstRecordFile, const RecordFileHeader& source);
    bool FinishImport(const std::vector<std::uint8_t>& payload);
    bool CreateEmptyStore();

    std::string programDir_;
    std::string prefix_;   // programDir_ + "dat/" + code
    std::string code_;     // "morvel"
    std::uint8_t kind_ = kMorvelKind;
    RecordFileHeader header_;
    store::FileHandle lockFile_;
    std::vector<std::uint8_t> scanBlock_;
    std::string errorText_;
};

}  // namespace chenglan
