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

// For tests that kill a process in the middle of an operation: the store calls the hook with the
// number of each step it has just completed (1 journal written, 2 slot written, 3 header written;
// 10 import staged and journal written, 11 old pane files removed, 12 staged pane files moved in).
using StepHook = void (*)(int step);
void SetStepHookForTesting(StepHook hook);
void StepDone(int step);

}  // namespace chenglan::store
