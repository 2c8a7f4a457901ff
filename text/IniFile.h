// Windows-style INI files ("[section]", "key=value", keys compared without case), GBK bytes
// passed through untouched. Wraps SimpleIni so that no INI parsing of our own is needed.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace chenglan {

class IniFile {
public:
    IniFile();
    ~IniFile();
    IniFile(IniFile&&) noexcept;
    IniFile& operator=(IniFile&&) noexcept;

    // Reads `path`. Returns false (and leaves the file empty) when it is missing, no regular file
    // (a pipe is not waited on) or unreadable.
    bool Load(const std::string& path);
    // Parses INI text held in memory.
    bool LoadText(const std::string& text);
    // Writes the file with CR LF line ends. Returns false when the file cannot be written.
    bool Save(const std::string& path) const;
    std::string Text() const;

    bool HasSection(const std::string& section) const;
    bool HasKey(const std::string& section, const std::string& key) const;
    std::string GetString(const std::string& section, const std::string& key, const std::string& fallback = "") const;
    // Leading decimal integer of the value, as the Windows profile functions read it;
    // `fallback` when the key is absent or holds no number.
    int GetInt(const std::string& section, const std::string& key, int fallback) const;
    bool GetBool(const std::string& section, const std::string& key, bool fallback) const;

    void SetString(const std::string& section, const std::string& key, const std::string& value);
    void SetInt(const std::string& section, const std::string& key, int value);
    void SetBool(const std::string& section, const std::string& key, bool value);
    void DeleteKey(const std::string& section, const std::string& key);
    void DeleteSection(const std::string& section);

    // Section names and the keys of a section, in file order.
    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(const std::string& section) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace chenglan
