// The store's journal, dat/morvel.journal: before a change of a case (its slot, the header and its
// pane files) or the replacement of the whole store (an import, a clear) touches the store, the operation writes into
// the journal what the next operation needs to finish or undo it, and syncs it. A process killed in the middle leaves
// the entry behind, and the next operation on the store completes the work from it. An empty file or an entry that was
// not written whole means there is nothing to do.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace chenglan::store {

// EarlierImport: an import as an earlier version of this program wrote it (see StoreReplacement.h).
enum class JournalKind : std::uint8_t { None = 0, EarlierImport = 2, CaseChange = 3, Replacement = 4 };

// Writes the entry and makes it durable.
bool WriteJournal(const std::string& path, JournalKind kind, const std::vector<std::uint8_t>& payload,
                  std::string& error);
// Reads the entry; kind None when the file is missing, empty or does not hold a whole entry.
bool ReadJournal(const std::string& path, JournalKind& kind, std::vector<std::uint8_t>& payload, std::string& error);
// Empties the journal durably.
bool ClearJournal(const std::string& path, std::string& error);

}  // namespace chenglan::store
