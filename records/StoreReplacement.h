// Replacing a whole store — an import or a clear — as one unit: afterwards either the old store
// with its pane files is there or the new one with its pane files, never a mixture.
//
// The new store is first made whole in the staging folder dat/morvel.import (record files and
// morvel_f). Then the old store's record files and pane files are renamed aside into
// dat/morvel.import/old, the new ones are renamed into their places, and the journal says the
// replacement is committed; only then is the old store removed. Renames need no free disk space,
// so a failure before the commit is undone by renaming back. The journal names the phase at every
// step, and a process killed in the middle is undone (or, once committed, tidied) by the next
// operation on the store; a reader that may not write reads the store as it was before.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "records/StorePaths.h"
#include "records/StoreSource.h"

namespace chenglan::store {

// Says in the journal that a replacement is being prepared and makes an empty staging folder
// (with its morvel_f). False (error set) when it cannot; nothing is changed then.
bool BeginReplacement(const StorePaths& paths, std::string& error);

// Gives up a replacement that could not be prepared: removes the staging folder, clears the journal.
void AbandonReplacement(const StorePaths& paths);

// Puts the prepared store in place of the old one. True once the replacement counts. False
// (error set) when it could not be done: `restored` then tells whether the old store is back in
// place already, or (when even renaming back failed) will be put back by the next operation.
bool CarryOutReplacement(const StorePaths& paths, std::string& error, bool& restored);

// Finishes a replacement whose journal entry a killed process left behind: undoes it unless it
// was committed, else removes what is left of the old store. The caller clears the journal.
bool RecoverReplacement(const StorePaths& paths, const std::vector<std::uint8_t>& payload, std::string& error);

// The store as it was before a pending replacement, for a reader that cannot undo it; nothing
// when the store reads as it stands (still preparing, or committed).
std::unique_ptr<StoreSource> ViewBeforeReplacement(const StorePaths& paths, const std::vector<std::uint8_t>& payload);

// Finishes an import left behind by an earlier version of this program, whose journal entry
// (fileCount, phase) says to copy its staged store in place: removes the staged copy while it was
// being made, else moves it in.
bool FinishEarlierImport(const StorePaths& paths, const std::vector<std::uint8_t>& payload, std::string& error);

}  // namespace chenglan::store
