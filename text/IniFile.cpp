#include "text/IniFile.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "text/FileBytes.h"

// Bytes pass through unconverted, so GBK text stays GBK.
#define SI_NO_CONVERSION
#include <SimpleIni.h>

namespace chenglan {

struct IniFile::Impl {
    // CSimpleIniA compares section and key names without case; Unicode mode off keeps bytes.
    CSimpleIniA ini{false, false, false};
    Impl() { ini.SetSpaces(false); }
};

IniFile::IniFile() : impl_(std::make_unique<Impl>()) {}
IniFile::~IniFile() = default;
IniFile::IniFile(IniFile&&) noexcept = default;
IniFile& IniFile::operator=(IniFile&&) noexcept = default;

bool IniFile::Load(const std::string& path) {
    impl_->ini.Reset();
    std::string bytes, error;
    return ReadFileBytes(path, bytes, error) && LoadText(bytes);
}

namespace {

bool LineEnd(char c) { return c == '\r' || c == '\n'; }

// A section line without its closing bracket ("[winpos" and the line ends) is a line the parser
// skips, but it still takes the text from that bracket on as the name of the section the next
// keys go to, a name that runs over the line ends; written back, those keys would read as another
// section. Such a line is blanked out, so the keys after it stay in the section before it.
std::string WithoutOpenSectionLines(std::string text) {
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = start;
        while (end < text.size() && !LineEnd(text[end])) ++end;
        std::size_t first = start;
        while (first < end && (text[first] == ' ' || text[first] == '\t')) ++first;
        if (first < end && text[first] == '[' && text.find(']', first) >= end)
            std::fill(text.begin() + static_cast<std::ptrdiff_t>(first),
                      text.begin() + static_cast<std::ptrdiff_t>(end), ' ');
        start = end + 1;
    }
    return text;
}

}  // namespace

bool IniFile::LoadText(const std::string& text) {
    impl_->ini.Reset();
    const std::string cleaned = WithoutOpenSectionLines(text);
    return impl_->ini.LoadData(cleaned.data(), cleaned.size()) >= 0;
}

std::string IniFile::Text() const {
    std::string raw;
    if (impl_->ini.Save(raw) < 0) return {};
    std::string out;
    out.reserve(raw.size() + raw.size() / 8);
    for (char c : raw) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

bool IniFile::Save(const std::string& path) const {
    std::string text = Text();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out << text;
    out.flush();
    return static_cast<bool>(out);
}

bool IniFile::HasSection(const std::string& section) const { return impl_->ini.GetSection(section.c_str()) != nullptr; }

bool IniFile::HasKey(const std::string& section, const std::string& key) const {
    return impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr) != nullptr;
}

std::string IniFile::GetString(const std::string& section, const std::string& key, const std::string& fallback) const {
    const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    return v ? std::string(v) : fallback;
}

int IniFile::GetInt(const std::string& section, const std::string& key, int fallback) const {
    const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (!v) return fallback;
    char* end = nullptr;
    long n = std::strtol(v, &end, 10);
    if (end == v) return fallback;
    return static_cast<int>(n);
}

bool IniFile::GetBool(const std::string& section, const std::string& key, bool fallback) const {
    const char* v = impl_->ini.GetValue(section.c_str(), key.c_str(), nullptr);
    if (!v) return fallback;
    std::string s(v);
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "1" || s == "true" || s == "yes" || s == "on") return true;
    if (s == "0" || s == "false" || s == "no" || s == "off") return false;
    return GetInt(section, key, fallback ? 1 : 0) != 0;
}

void IniFile::SetString(const std::string& section, const std::string& key, const std::string& value) {
    impl_->ini.SetValue(section.c_str(), key.c_str(), value.c_str());
}

void IniFile::SetInt(const std::string& section, const std::string& key, int value) {
    SetString(section, key, std::to_string(value));
}

void IniFile::SetBool(const std::string& section, const std::string& key, bool value) {
    SetString(section, key, value ? "1" : "0");
}

void IniFile::DeleteKey(const std::string& section, const std::string& key) {
    impl_->ini.Delete(section.c_str(), key.c_str());
}

void IniFile::DeleteSection(const std::string& section) { impl_->ini.Delete(section.c_str(), nullptr); }

std::vector<std::string> IniFile::Sections() const {
    CSimpleIniA::TNamesDepend names;
    impl_->ini.GetAllSections(names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> out;
    for (const auto& n : names) out.emplace_back(n.pItem);
    return out;
}

std::vector<std::string> IniFile::Keys(const std::string& section) const {
    CSimpleIniA::TNamesDepend names;
    impl_->ini.GetAllKeys(section.c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    std::vector<std::string> out;
    for (const auto& n : names) out.emplace_back(n.pItem);
    return out;
}

}  // namespace chenglan
