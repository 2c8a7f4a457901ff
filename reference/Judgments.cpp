/*
 * Loads the judgments file into an IniFile after checking that its bytes are GBK text, and renders
 * one subject's sentences as numbered lines. LoadJudgments reads the bytes and passes them to
 * LoadJudgmentsText; JudgmentSentences chains loading and rendering but drops the error text.
 */
#include "reference/Judgments.h"

#include <algorithm>

#include "text/FileBytes.h"
#include "text/Gbk.h"
#include "text/PathText.h"

namespace chenglan {

const std::vector<std::string>& JudgmentSubjects() {
    static const std::vector<std::string> subjects = {"天气", "求财", "求官", "学业", "婚姻", "词讼",
                                                      "房屋", "病伤", "行人", "六神", "杂项"};
    return subjects;
}

bool LoadJudgmentsText(std::string_view bytes, IniFile& meihy, std::string& error) {
    if (!IsGbkText(bytes)) {
        error = "不是GBK文本";
        return false;
    }
    meihy.LoadText(std::string(bytes));
    return true;
}

bool LoadJudgments(const std::string& meihyPath, IniFile& meihy, std::string& error) {
    std::string bytes;
    if (!ReadFileBytes(meihyPath, bytes, error)) return false;
    if (LoadJudgmentsText(bytes, meihy, error)) return true;
    // Only a GBK failure gets the path prefix here; an error from ReadFileBytes is returned as it
    // was set.
    error = "断语文件 " + PathForMessage(meihyPath) + " " + error;
    return false;
}

std::string JudgmentSentencesIn(const IniFile& meihy, std::string_view subject) {
    const std::string section(subject);
    // A negative "tol" makes the loop run zero times. A "tol" of 3 gives "1:a\r\n2:b\r\n3:c\r\n".
    const int count = std::min(meihy.GetInt(section, "tol", 0), kMaxJudgmentSentences);
    std::string text;
    for (int n = 1; n <= count; ++n) {
        const std::string key = std::to_string(n);
        text.append(key).append(":").append(meihy.GetString(section, key)).append("\r\n");
    }
    return text;
}

std::optional<std::string> JudgmentSentences(const std::string& meihyPath, std::string_view subject) {
    IniFile meihy;
    std::string error;
    if (!LoadJudgments(meihyPath, meihy, error)) return std::nullopt;
    return JudgmentSentencesIn(meihy, subject);
}

}  // namespace chenglan
