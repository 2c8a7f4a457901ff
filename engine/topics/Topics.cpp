/*
 * Maps a topic index to its analysis function and its name through two tables kept in Topic enum
 * order. The single entry point rejects a bad index or a missing chart before dispatching.
 */
#include "engine/topics/Topics.h"

#include <array>

namespace chenglan {

namespace {
using Analysis = std::string (*)(const ChartData&);
// Each position must match its Topic enum value, since AnalyseTopic indexes this table by topic.
constexpr std::array<Analysis, kTopicCount> kAnalyses = {
    AnalyseWealth,  AnalyseTraveller, AnalyseDwelling, AnalyseIllness,
    AnalyseWeather, AnalyseExam,      AnalyseBusiness, AnalyseMarriage,
};
constexpr std::array<std::string_view, kTopicCount> kTopicNames = {
    "财运", "行人", "住宅", "疾病", "天气", "考学", "生意", "婚姻",
};
}  // namespace

std::string_view TopicName(int topic) {
    if (topic < 0 || topic >= kTopicCount) return {};
    return kTopicNames[static_cast<std::size_t>(topic)];
}

int TopicOfName(std::string_view name) {
    for (int i = 0; i < kTopicCount; ++i)
        if (kTopicNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view NoChartMessage() { return "请先起一个正确的卦"; }
std::string_view NoChartCaption() { return "提示"; }

bool AnalyseTopic(int topic, const ChartData* chart, std::string& text) {
    // Cleared first, so a rejected index leaves text empty.
    text.clear();
    if (topic < 0 || topic >= kTopicCount) return false;
    if (!chart) {
        text = NoChartMessage();
        return false;
    }
    text = kAnalyses[static_cast<std::size_t>(topic)](*chart);
    return true;
}

}  // namespace chenglan
