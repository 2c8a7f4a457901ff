#include "script/ScriptConverter.h"

#include <opencc/Dict.hpp>
#include <opencc/DictEntry.hpp>
#include <opencc/Exception.hpp>
#include <opencc/Lexicon.hpp>
#include <opencc/MarisaDict.hpp>
#include <opencc/SerializableDict.hpp>

#include <algorithm>
#include <vector>

#include "script/GbkCharacters.h"
#include "script/PhraseTable.h"
#include "script/TwoScriptNames.h"
#include "script/Utf16.h"
#include "text/Gbk.h"

namespace chenglan {

struct ScriptConverter::Tables {
    TextUse use = TextUse::Content;
    std::string error;
    PhraseTable kept;                 // names and kept words, ahead of every other word
    std::vector<PhraseTable> stages;  // applied one after the other
};

namespace {

std::u16string Utf16FromGbk(std::string_view gbk) { return Utf16FromUtf8(Utf8ForDisplay(gbk)); }

// Adds the words of one of OpenCC's dictionaries (its first choice for each); for content only the
// words whose conversion keeps the length and that GBK can hold (content may be saved: a pane's
// file is GBK).
void AddDictionary(PhraseTable& table, const std::string& dir, const char* name, TextUse use) {
    const opencc::DictPtr dict = opencc::SerializableDict::NewFromFile<opencc::MarisaDict>(dir + "/" + name + ".ocd2");
    const opencc::LexiconPtr lexicon = dict->GetLexicon();
    for (const auto& entry : *lexicon) {
        const std::u16string key = Utf16FromUtf8(entry->Key());
        const std::u16string value = Utf16FromUtf8(entry->GetDefault());
        if (use == TextUse::Content &&
            (key.size() != value.size() || !std::all_of(value.begin(), value.end(), GbkHolds)))
            continue;
        table.Add(key, value);
    }
}

void AddKeptWords(PhraseTable& kept) {
    for (int n = 0; n < 64; ++n)
        kept.Add(Utf16FromGbk(HexagramNames(n).simplified), Utf16FromGbk(HexagramNames(n).traditional));
    for (int t = 0; t < 8; ++t)
        kept.Add(Utf16FromGbk(TrigramNames(t).simplified), Utf16FromGbk(TrigramNames(t).traditional));
    for (std::string_view word : KeptWords()) kept.Add(Utf16FromGbk(word), Utf16FromGbk(word));
}

// One stage over `text`: put(position, what it becomes) for each word, and for each character no
// word starts at (put may write over `text` itself when every value keeps its key's length).
// Words of `kept` win wherever they start: no other word may run into one.
template <typename Out>
void ApplyStage(const PhraseTable& words, const PhraseTable* kept, std::u16string_view text, Out&& put) {
    const std::size_t n = text.size();
    std::size_t nextKept = 0;  // where the next kept word starts (n: none ahead)
    auto findKept = [&](std::size_t from) {
        if (!kept) return n;
        for (std::size_t j = from; j < n; ++j)
            if (kept->Longest(text, j, n).length > 0) return j;
        return n;
    };
    nextKept = findKept(0);
    std::size_t i = 0;
    while (i < n) {
        if (i == nextKept) {
            const PhraseTable::Match m = kept->Longest(text, i, n);
            put(i, *m.value);
            i += m.length;
            nextKept = findKept(i);
            continue;
        }
        const PhraseTable::Match m = words.Longest(text, i, nextKept);
        if (m.length == 0) {
            put(i, text.substr(i, 1));
            ++i;
        } else {
            put(i, *m.value);
            i += m.length;
        }
    }
}

}  // namespace

std::string OpenCcDictionaryDir() { return CHENGLAN_OPENCC_DIR; }

ScriptConverter::ScriptConverter() : tables_(std::make_shared<Tables>()) {}

ScriptConverter ScriptConverter::Load(Script script, TextUse use, const std::string& dictionaryDir) {
    auto tables = std::make_shared<Tables>();
    tables->use = use;
    if (script != Script::Simplified) {
        try {
            AddKeptWords(tables->kept);
            PhraseTable& words = tables->stages.emplace_back();
            AddDictionary(words, dictionaryDir, "STPhrases", use);
            AddDictionary(words, dictionaryDir, "STCharacters", use);
            if (script == Script::Taiwan && use == TextUse::Interface) {
                PhraseTable& regional = tables->stages.emplace_back();
                // Taiwan's computing words that mean something else here: the 圖像 of 河洛圖像 are
                // the pictures of the He Tu and the Luo Shu, not images (影象).
                regional.Add(u"圖像", u"圖像");
                AddDictionary(regional, dictionaryDir, "TWPhrases", use);
            }
            AddDictionary(tables->stages.emplace_back(), dictionaryDir,
                          script == Script::Taiwan ? "TWVariants" : "HKVariants", use);
        } catch (const opencc::Exception& e) {
            tables->stages.clear();
            tables->error = std::string(reinterpret_cast<const char*>(u8"无法读取 OpenCC 的字典（")) + e.what() +
                            reinterpret_cast<const char*>(u8"），文字按简体显示");
        }
    }
    ScriptConverter converter;
    converter.tables_ = std::move(tables);
    return converter;
}

const std::string& ScriptConverter::error() const { return tables_->error; }
bool ScriptConverter::ConvertsNothing() const { return tables_->stages.empty(); }

std::u16string ScriptConverter::Convert(std::u16string_view text) const {
    std::u16string current(text);
    bool first = true;
    for (const PhraseTable& stage : tables_->stages) {
        std::u16string out;
        out.reserve(current.size());
        ApplyStage(stage, first ? &tables_->kept : nullptr, current,
                   [&](std::size_t, std::u16string_view value) { out += value; });
        current = std::move(out);
        first = false;
    }
    return current;
}

std::string ScriptConverter::ConvertUtf8(std::string_view utf8) const {
    if (ConvertsNothing()) return std::string(utf8);
    return Utf8FromUtf16(Convert(Utf16FromUtf8(utf8)));
}

void ScriptConverter::ConvertInPlace(char16_t* text, std::size_t length) const {
    if (tables_->use != TextUse::Content) return;
    bool first = true;
    for (const PhraseTable& stage : tables_->stages) {
        // Every value has its key's length, so each stage writes over what it has just read.
        ApplyStage(stage, first ? &tables_->kept : nullptr, std::u16string_view(text, length),
                   [&](std::size_t at, std::u16string_view value) {
                       if (value.data() != text + at) value.copy(text + at, value.size());
                   });
        first = false;
    }
}

}  // namespace chenglan
