// The judgment browser's texts: the traditional sentences of six-line divination, grouped by
// subject in sections of dat/meihy.dat (key "tol" the number of sentences, keys "1".."tol" the
// sentences themselves).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace chenglan {

// The eleven subjects in list order (GBK section names): 天气 求财 ... 杂项.
const std::vector<std::string>& JudgmentSubjects();

// The numbered sentences of `subject` (GBK), one line each ("1:" + sentence + CR LF), read from
// the file `meihyPath`. A missing sentence still gets its line; a missing section or a count of
// 0 gives an empty text; a damaged count reads at most kMaxJudgmentSentences sentences. Nothing
// when the file cannot be read.
inline constexpr int kMaxJudgmentSentences = 9999;
std::optional<std::string> JudgmentSentences(const std::string& meihyPath, std::string_view subject);

}  // namespace chenglan
