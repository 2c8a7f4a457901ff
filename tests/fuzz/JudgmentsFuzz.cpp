// The judgments file dat/meihy.dat as the judgment browser and chenglan-cli read it: any bytes
// are read without harm; only GBK text is taken, and every subject's sentences then come numbered
// from 1, one CR LF line each, as many as the section's count says (up to the limit).
#include <string>

#include "FuzzSupport.h"
#include "reference/Judgments.h"
#include "text/Gbk.h"

using namespace chenglan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    IniFile meihy;
    std::string error;
    const bool taken = LoadJudgmentsText(bytes, meihy, error);
    FUZZ_CHECK(taken == IsGbkText(bytes));
    if (!taken) return 0;
    for (const std::string& subject : JudgmentSubjects()) {
        const std::string text = JudgmentSentencesIn(meihy, subject);
        const int count = meihy.GetInt(subject, "tol", 0);
        if (count <= 0) {
            FUZZ_CHECK(text.empty());
            continue;
        }
        FUZZ_CHECK(text.rfind("1:", 0) == 0);
        FUZZ_CHECK(text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0);
        FUZZ_CHECK(IsGbkText(text));
        const std::string last = "\n" + std::to_string(std::min(count, kMaxJudgmentSentences)) + ":";
        FUZZ_CHECK(count == 1 || text.find(last) != std::string::npos);
    }
    return 0;
}
