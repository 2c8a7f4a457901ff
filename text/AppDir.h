// Where the program keeps its data: the application directory, whose dat/ holds the settings
// files, the record store and the text files, and beside which morvel_f/ holds saved panes.
#pragma once

#include <string>

namespace chenglan {

// The folder of the running executable (empty if it cannot be told).
std::string ExecutableDirectory();

// The application directory for an executable in `executableDir`: that folder when it holds a
// writable dat/ (portable use), else $XDG_DATA_HOME/chenglan (default ~/.local/share/chenglan).
std::string ApplicationDirectory(const std::string& executableDir);

// Copies into appDir/dat every file of `installedDat` (recursively) that appDir/dat lacks; files
// already there are never overwritten. Returns false if something could not be copied.
bool SeedApplicationDirectory(const std::string& appDir, const std::string& installedDat);
// The application directory of the running executable. When it is not the executable's own
// folder (an installed program), it is first seeded from the installed read-only data in
// <prefix>/share/chenglan/dat beside the executable's bin/.
std::string ApplicationDirectory();

}  // namespace chenglan
