// The judgment browser's texts: the traditional sentences of six-line divination, grouped by
// subject in sections of dat/meihy.dat (key "tol" the number of sentences, keys "1".."tol" the
// sentences themselves).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/IniFile.h"

namespace chenglan {

// The eleven subjects in list order (GBK section names): 天气 求财 ... 杂项.
const std::vector<std::string>& JudgmentSubjects();

// Takes the bytes of a judgments file: GBK text, read as INI. False with `error` (GBK) when they
// are not GBK text.
bool LoadJudgmentsText(std::string_view bytes, IniFile& meihy, std::string& error);
// Reads the judgments file at `meihyPath` so; false with `error` also when it is missing, no
// regular file or unreadable.
bool LoadJudgments(const std::string& meihyPath, IniFile& meihy, std::string& error);

// The numbered sentences of `subject` (GBK), one line each ("1:" + sentence + CR LF). A missing
// sentence still gets its line; a missing section or a count of 0 gives an empty text; a damaged
// count reads at most kMaxJudgmentSentences sentences.
inline constexpr int kMaxJudgmentSentences = 9999;
std::string JudgmentSentencesIn(const IniFile& meihy, std::string_view subject);
// The same read from the file `meihyPath`; nothing when it cannot be loaded.
std::optional<std::string> JudgmentSentences(const std::string& meihyPath, std::string_view subject);

}  // namespace chenglan
