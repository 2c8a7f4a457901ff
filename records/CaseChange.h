// A change of one case as a unit: its slot, the header of the store and its two pane files are
// all changed, or — after a failure, or after a kill once the next operation has run — none is.
//
// The change first writes into the journal how to undo it: the header and the slot as they were,
// the size of the slot's record file, and which pane files were there. Then it writes the new
// pane files beside their places (<id>.rtf.part), renames the files they replace (or the files a
// deletion removes) aside to <id>.rtf.old, renames the new ones into place, and writes the slot
// and the header. Up to here any failure is undone from the journal's data: in place, by renames,
// removals and by cutting back an appended slot, so undoing never needs free disk space. The change
// counts once the journal is cleared, or, when files were set aside, once the journal says it is
// committed; the set-aside files are removed after that.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/RecordFormat.h"
#include "records/StorePaths.h"
#include "records/StoreSource.h"

namespace chenglan::store {

// What a change does to one pane file of the case.
struct PaneFileChange {
    bool existed = false;              // the file is there before the change
    bool replace = false;              // the change removes it or puts `bytes` in its place
    std::optional<std::string> bytes;  // the new file (with replace); none: the file goes
};

struct CaseChange {
    std::int32_t id = -1;
    RecordFileHeader headerBefore, headerAfter;
    bool slotExisted = false;        // the slot lay below slotCount before the change
    CaseRecord::Bytes slotBefore{};  // its bytes then (when it existed)
    CaseRecord::Bytes slotAfter{};
    std::int64_t fileSizeBefore = -1;     // size of the slot's record file before; -1 when missing
    std::array<PaneFileChange, 2> panes;  // the six-line pane, then the plum-blossom pane
};

// Carries the change out. False (error set) when it could not be done whole; the store is then as
// it was, or, if even undoing failed, the journal still holds the undo for the next operation.
bool CarryOut(const StorePaths& paths, const CaseChange& change, std::string& error);

// Finishes a change whose journal entry a killed process left behind: undoes it unless it was
// committed, else removes its set-aside pane files. The caller clears the journal afterwards.
bool RecoverCaseChange(const StorePaths& paths, const std::vector<std::uint8_t>& payload, std::string& error);

// The store as it was before the change of a journal entry that is still pending and cannot be
// undone (a store on read-only media, or files that refuse the undo): the header and the slot as
// the entry holds them, the pane files as they were — set aside, still in place or not there.
// Nothing when the store reads as it stands (a committed change, or an entry of no change).
std::unique_ptr<StoreSource> ViewBeforeCaseChange(const StorePaths& paths, const std::vector<std::uint8_t>& payload);

}  // namespace chenglan::store
