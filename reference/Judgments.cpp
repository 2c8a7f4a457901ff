#include "reference/Judgments.h"

#include <algorithm>

#include "text/IniFile.h"

namespace chenglan {

const std::vector<std::string>& JudgmentSubjects() {
    static const std::vector<std::string> subjects = {"天气", "求财", "求官", "学业", "婚姻", "词讼",
                                                      "房屋", "病伤", "行人", "六神", "杂项"};
    return subjects;
}

std::optional<std::string> JudgmentSentences(const std::string& meihyPath, std::string_view subject) {
    IniFile meihy;
    if (!meihy.Load(meihyPath)) return std::nullopt;
    const std::string section(subject);
    const int count = std::min(meihy.GetInt(section, "tol", 0), kMaxJudgmentSentences);
    std::string text;
    for (int n = 1; n <= count; ++n) {
        const std::string key = std::to_string(n);
        text.append(key).append(":").append(meihy.GetString(section, key)).append("\r\n");
    }
    return text;
}

}  // namespace chenglan
