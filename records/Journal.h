// The store's journal: before AddRecord or DeleteRecord touch the header and a slot, and before an
// import replaces the record files, the operation writes what it is about to do into
// dat/morvel.journal and syncs it. The next operation on the store finds a journal that was not
// cleared (the process was killed in the middle) and completes the work from it. An empty or
// incomplete journal file means there is nothing to do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chenglan::store {

enum class JournalKind : std::uint8_t { None = 0, SlotUpdate = 1, Import = 2 };

// Writes the entry and makes it durable.
bool WriteJournal(const std::string& path, JournalKind kind, const std::vector<std::uint8_t>& payload,
                  std::string& error);
// Reads the entry; kind None when the file is missing, empty or does not hold a whole entry.
bool ReadJournal(const std::string& path, JournalKind& kind, std::vector<std::uint8_t>& payload,
                 std::string& error);
// Empties the journal durably.
bool ClearJournal(const std::string& path, std::string& error);

// The points of an operation at which a test may kill the process.
enum class StoreStep {
    JournalWritten,         // the intent is durable, nothing else changed yet
    SlotWritten,            // the slot is written, the header not yet
    HeaderWritten,          // the header is written, not yet synced, the journal not yet cleared
    ImportStaged,           // the imported store is copied aside whole and the journal written
    ImportOldPanesRemoved,  // the store's own pane files are gone
    ImportPanesMoved,       // the staged pane files are in place, the record files not yet
};

// For tests that kill a process in the middle of an operation: the store calls the hook with each
// step it has just completed.
using StepHook = void (*)(StoreStep step);
void SetStepHookForTesting(StepHook hook);
void StepDone(StoreStep step);

}  // namespace chenglan::store
