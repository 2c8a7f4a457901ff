/*
 * Maps GBK text to simplified characters one double-byte character at a time, through a
 * 65536-entry table that takes each GBK code to the code of its simplified form. The table is
 * built on first use from GbkDoubleByteCharacters and three OpenCC dictionaries. It is then only
 * read, by SimplifiedForm, which rewrites every double-byte character of a copy, and by
 * StrokeTableCharacter, which consults it only for characters outside GB2312's hanzi rows. Each
 * entry is either a GBK double-byte code or the index itself, so a replacement never moves a byte.
 */
#include "script/SimplifiedForm.h"

#include <opencc/Dict.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/Exception.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>
#include <opencc/SerializableDict.hpp>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "script/GbkCharacters.h"
#include "script/ScriptConverter.h"
#include "script/Utf16.h"
#include "text/Gbk.h"

namespace chenglan {
namespace {

using CodeMap = std::array<std::uint16_t, 0x10000>;  // GBK double-byte code -> its simplified code

// Packs the two bytes into the table index with the lead byte high: lead 0xB0 and trail 0xA1 give
// 0xB0A1.
std::uint16_t Code(unsigned char lead, unsigned char trail) { return static_cast<std::uint16_t>(lead << 8 | trail); }

bool IsGb2312Hanzi(std::uint16_t code) {
    const unsigned lead = code >> 8, trail = code & 0xFF;
    // GB2312's hanzi occupy lead bytes 0xB0..0xF7 with trail bytes 0xA1..0xFE; every other GBK
    // double-byte code fails this test.
    return lead >= 0xB0 && lead <= 0xF7 && trail >= 0xA1 && trail <= 0xFE;
}

// Single-character entries of one of OpenCC's dictionaries, into `map` (an entry already there stays).
void AddCharacters(std::unordered_map<char16_t, char16_t>& map, const char* name) {
    const opencc::DictPtr dict =
        opencc::SerializableDict::NewFromFile<opencc::MarisaDict>(OpenCcDictionaryDir() + "/" + name + ".ocd2");
    for (const auto& entry : *dict->GetLexicon()) {
        const std::u16string key = Utf16FromUtf8(entry->Key());
        const std::u16string value = Utf16FromUtf8(entry->GetDefault());
        // Only one-to-one character entries are kept, so a mapping never changes the number of
        // characters; with try_emplace, the first dictionary added wins on a key that two of them
        // share.
        if (key.size() == 1 && value.size() == 1) map.try_emplace(key[0], value[0]);
    }
}

// Each GBK double-byte character's simplified form looked up and encoded back. Without OpenCC's
// dictionaries every character stays.
CodeMap BuildCodeMap() {
    CodeMap map;
    // Starts as the identity, so every code the loop below leaves alone maps to itself, including
    // codes that no GBK character uses.
    for (std::size_t i = 0; i < map.size(); ++i) map[i] = static_cast<std::uint16_t>(i);
    const std::vector<GbkCharacter>& characters = GbkDoubleByteCharacters();
    std::unordered_map<char16_t, std::uint16_t> codeOf;
    // try_emplace keeps the first code listed when a Unicode character appears twice.
    for (const GbkCharacter& g : characters) codeOf.try_emplace(g.unicode, g.code);

    std::unordered_map<char16_t, char16_t> variants, simplified;
    try {
        AddCharacters(variants, "TWVariantsRev");
        AddCharacters(variants, "HKVariantsRev");
        AddCharacters(simplified, "TSCharacters");
    } catch (const opencc::Exception&) {
        // An unreadable dictionary leaves the identity table, so conversion then changes nothing,
        // even if earlier dictionaries were already read.
        return map;
    }
    for (const GbkCharacter& g : characters) {
        char16_t c = g.unicode;
        // Each character passes through at most one variant step and then one simplified step, in
        // that order.
        if (auto v = variants.find(c); v != variants.end()) c = v->second;
        if (auto s = simplified.find(c); s != simplified.end()) c = s->second;
        // A result with no GBK code keeps the identity entry, so that character stays as it was.
        if (auto code = codeOf.find(c); code != codeOf.end()) map[g.code] = code->second;
    }
    return map;
}

const CodeMap& SimplifiedCodes() {
    static const CodeMap map = BuildCodeMap();  // built once, read only afterwards
    return map;
}

}  // namespace

std::string SimplifiedForm(std::string_view gbk) {
    const CodeMap& map = SimplifiedCodes();
    std::string out(gbk);
    for (std::size_t pos = 0; pos < out.size();) {
        // Single bytes, and bytes that are no GBK character, are stepped over unchanged; only a
        // two-byte character is looked up, and its replacement is written back as exactly two
        // bytes.
        const std::size_t length = GbkCharLength(out, pos);
        if (length == 2) {
            const std::uint16_t to =
                map[Code(static_cast<unsigned char>(out[pos]), static_cast<unsigned char>(out[pos + 1]))];
            out[pos] = static_cast<char>(to >> 8);
            out[pos + 1] = static_cast<char>(to & 0xFF);
        }
        pos += length;
    }
    return out;
}

std::string StrokeTableCharacter(std::string_view gbkChar) {
    // Anything other than exactly one double-byte character comes back unchanged.
    if (gbkChar.size() != 2 || GbkCharLength(gbkChar, 0) != 2) return std::string(gbkChar);
    const std::uint16_t code = Code(static_cast<unsigned char>(gbkChar[0]), static_cast<unsigned char>(gbkChar[1]));
    // A GB2312 hanzi has its own stroke record, so it is kept even where the table would change it
    // (乾 would otherwise become 干).
    if (IsGb2312Hanzi(code)) return std::string(gbkChar);
    const std::uint16_t to = SimplifiedCodes()[code];
    // A simplified form outside GB2312 has no record either, so the original is returned.
    if (!IsGb2312Hanzi(to)) return std::string(gbkChar);
    return {static_cast<char>(to >> 8), static_cast<char>(to & 0xFF)};
}

}  // namespace chenglan
