// The list of case classes (类别) offered by the record dialogs: section "classes" of
// dat/mvinit.ini, key "count" and keys "1" ... count.
#pragma once

#include <string>
#include <vector>

#include "text/IniFile.h"

namespace chenglan {

// The class names in list order (GBK). A missing key reads as `missing`: "临时保存" in the save,
// information and search dialogs, "" in the class editor. Keys above "count" are never read.
std::vector<std::string> LoadClassList(const IniFile& settings, const std::string& missing);
// The GBK text "临时保存".
std::string DefaultClassName();

// A class editor's line without the blanks and control characters at either end.
std::string TrimClassLine(const std::string& line);
// The number (from 1) of the first line that is no class name once trimmed — empty, or longer
// than kMaxClassNameBytes — or 0 when every line is one.
int FirstBadClassLine(const std::vector<std::string>& lines);
inline constexpr std::size_t kMaxClassNameBytes = 12;
// Writes the trimmed lines as keys "1" ... n and "count" = n. Keys above n from a longer earlier
// list stay in the file (they are never read).
void StoreClassList(IniFile& settings, const std::vector<std::string>& lines);
// Adds the class a case was saved under to the end of the list, unless the list has it already
// or it is no class name (see FirstBadClassLine). True when it was added.
bool AddClassName(IniFile& settings, const std::string& name);

}  // namespace chenglan
