#include "records/ClassList.h"

#include <algorithm>

namespace chenglan {

std::string DefaultClassName() { return "临时保存"; }

std::vector<std::string> LoadClassList(const IniFile& settings, const std::string& missing) {
    std::vector<std::string> classes;
    // A damaged "count" must not make a list of millions of lines.
    constexpr int kMaxClasses = 1000;
    int count = std::min(settings.GetInt("classes", "count", 0), kMaxClasses);
    for (int k = 1; k <= count; ++k) {
        std::string key = std::to_string(k);
        classes.push_back(settings.HasKey("classes", key) ? settings.GetString("classes", key) : missing);
    }
    return classes;
}

}  // namespace chenglan
