// The INI files (dat/mvinit.ini, dat/set.ini) as the program reads and writes them. Any bytes are
// read without harm, every key and the class list are read as the program reads them, and the
// file written back reads as the same sections, keys and values; a value the program sets reads
// back as it was set.
#include <algorithm>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "records/ClassList.h"
#include "text/IniFile.h"

using namespace chenglan;
using chenglan::fuzz::InputReader;

namespace {

using Entries = std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>>;

Entries EntriesOf(const IniFile& ini) {
    Entries entries;
    for (const std::string& section : ini.Sections()) {
        // A "[]" line without keys after it is a section of nothing, which has no text to write.
        if (section.empty() && ini.Keys(section).empty()) continue;
        auto& keys = entries.emplace_back(section, std::vector<std::pair<std::string, std::string>>{}).second;
        for (const std::string& key : ini.Keys(section)) {
            keys.emplace_back(key, ini.GetString(section, key));
            ini.GetInt(section, key, 0);
            ini.GetBool(section, key, false);
        }
    }
    // Keys before any section header are written first, whatever stood before them: the order of
    // the sections carries no meaning, the order of the keys in each does.
    std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return entries;
}

// A name or a value the program writes: GBK text of one line, without blanks at either end.
std::string OneLine(InputReader& in) {
    std::string text;
    for (char c : in.Bytes(16))
        if (c != '\r' && c != '\n' && c != '\0') text += c;
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.pop_back();
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.erase(text.begin());
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputReader in(data, size);
    const std::string settingsValue = OneLine(in);
    IniFile ini;
    ini.LoadText(std::string(in.Rest()));
    const Entries read = EntriesOf(ini);
    LoadClassList(ini, DefaultClassName());
    ini.GetInt("set", "qiangua", 0);
    ini.GetBool("set", "nagan", false);

    IniFile again;
    again.LoadText(ini.Text());
    FUZZ_CHECK(EntriesOf(again) == read);

    // A value the program sets (a folder, a font name, a class) reads back as it was set.
    ini.SetString("folders", "history", settingsValue);
    again.LoadText(ini.Text());
    FUZZ_CHECK(again.GetString("folders", "history", "-") == settingsValue);
    return 0;
}
