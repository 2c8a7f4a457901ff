// What tells whether anything derived from the store (the text index) is still current: for every
// record file and for the pane folder, its inode, size, modification and status-change times. A
// change of a case rewrites its record file (and renames pane files into the folder); an import
// or a clear replaces the files; another program that writes a record changes its file. The
// status-change time cannot be set back, so a copy that keeps the old modification time is seen
// too. A pane file rewritten in place by another program without touching its record is not.
#pragma once

#include <string>

#include "records/StorePaths.h"

namespace chenglan::store {

// The stamp as text, equal for two looks at an unchanged store.
std::string StoreStamp(const StorePaths& paths);

}  // namespace chenglan::store
