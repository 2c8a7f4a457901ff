// Seams for the tests that kill the store in the middle of an operation or let it run out of disk
// space. Nothing but tests sets them; unset, they cost one test of a pointer or a number.
#pragma once

#include <cstdint>

namespace chenglan::store {

// The points of a store operation after which a test may kill the process.
enum class StoreStep {
    JournalWritten,             // the journal holds how to undo the change; nothing else changed yet
    PanesStaged,                // the new pane files are written beside their places (<id>.rtf.part)
    OldPanesSetAside,           // pane files being replaced or removed are renamed <id>.rtf.old
    NewPanesPlaced,             // the new pane files are in their places
    SlotWritten,                // the slot is written
    HeaderWritten,              // the header is written, not yet synced
    Committed,                  // the journal says the change is done; set-aside pane files remain
    OldPanesRemoved,            // the set-aside pane files are gone; the journal is not yet cleared
    ReplacementJournalWritten,  // an import or a clear is about to prepare the new store aside
    ReplacementStaged,          // the new store is whole in the staging folder; the store is untouched
    FirstOldFileSetAside,       // the first file of the old store is renamed aside
    OldStoreSetAside,           // every file of the old store is aside
    FirstNewFileMovedIn,        // the first file of the new store is in its place
    NewStoreMovedIn,            // every file of the new store is in place, not yet committed
    ReplacementCommitted,       // the journal says the new store counts; the old one is still aside
};

using StepHook = void (*)(StoreStep step);
// The hook is called with each step an operation has just completed.
void SetStepHookForTesting(StepHook hook);
void StepDone(StoreStep step);

// From now on, the disk has room for `writes` more writes that make a file grow; every later one
// fails as on a full disk (ENOSPC), while writes within a file's present size still succeed, as
// they do on a full disk. A negative number lifts the limit.
void SetRoomForTesting(int writes);
// Takes the room for a write that grows its file by `growth` bytes; false (errno ENOSPC) when
// there is none.
bool TakeRoom(std::int64_t growth);
// Whether a limit is set (the writer then works out whether a write grows its file).
bool RoomLimited();

}  // namespace chenglan::store
