// Where the program keeps its data: the application directory, whose dat/ holds the settings
// files, the record store and the text files, and beside which morvel_f/ holds saved panes.
#pragma once

#include <string>

namespace chenglan {

// The folder of the running executable (empty if it cannot be told).
std::string ExecutableDirectory();

// The application directory for an executable in `executableDir`: that folder when its dat/ is
// the user's — writable (portable use), or holding a case store (dat/morvel0.dat), which is then
// used read-only — else $XDG_DATA_HOME/chenglan (default ~/.local/share/chenglan).
std::string ApplicationDirectory(const std::string& executableDir);

// Copies into appDir/dat (made with its missing parents) every file of `installedDat`
// (recursively) that appDir/dat lacks; files already there are never overwritten. Returns false
// if something could not be copied.
bool SeedApplicationDirectory(const std::string& appDir, const std::string& installedDat);
// The application directory for an executable in `executableDir`, seeded when it is not that
// folder: from the installed read-only data in <prefix>/share/chenglan/dat beside the
// executable's bin/, or, where there is none, from the executable's own dat/ (a read-only
// folder without a case store holds installed data, not the user's).
std::string SeededApplicationDirectory(const std::string& executableDir);
// The same for the running executable.
std::string ApplicationDirectory();

}  // namespace chenglan
