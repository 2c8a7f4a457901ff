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

}  // namespace chenglan
