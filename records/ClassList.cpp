#include "records/ClassList.h"

#include <algorithm>

namespace chenglan {

std::string DefaultClassName() { return "临时保存"; }

std::string TrimClassLine(const std::string& line) {
    // Blanks and control characters are single bytes below 0x21; no byte of a GBK double-byte
    // character is that low, so the ends can be cut byte by byte.
    auto kept = [](char c) { return static_cast<unsigned char>(c) > 0x20; };
    auto first = std::find_if(line.begin(), line.end(), kept);
    auto last = std::find_if(line.rbegin(), line.rend(), kept).base();
    return first < last ? std::string(first, last) : std::string();
}

int FirstBadClassLine(const std::vector<std::string>& lines) {
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string name = TrimClassLine(lines[k]);
        if (name.empty() || name.size() > kMaxClassNameBytes) return static_cast<int>(k + 1);
    }
    return 0;
}

void StoreClassList(IniFile& settings, const std::vector<std::string>& lines) {
    for (std::size_t k = 0; k < lines.size(); ++k)
        settings.SetString("classes", std::to_string(k + 1), TrimClassLine(lines[k]));
    settings.SetInt("classes", "count", static_cast<int>(lines.size()));
}

bool AddClassName(IniFile& settings, const std::string& name) {
    const std::string trimmed = TrimClassLine(name);
    if (FirstBadClassLine({trimmed}) != 0) return false;
    std::vector<std::string> classes = LoadClassList(settings, DefaultClassName());
    if (std::find(classes.begin(), classes.end(), trimmed) != classes.end()) return false;
    // Only the new key and the count are written: the keys before it stay as they are.
    const int count = static_cast<int>(classes.size()) + 1;
    settings.SetString("classes", std::to_string(count), trimmed);
    settings.SetInt("classes", "count", count);
    return true;
}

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
