// The eight topic judgments over a laid-out chart. Each analysis is a pure function of the chart
// the reading left behind (its lines, relations, spirits and evaluation records) and returns the
// GBK text for the memo.
#pragma once

#include <string>
#include <string_view>

#include "engine/ChartData.h"

namespace chenglan {

// Topic indices in button order.
enum Topic : int {
    kTopicWealth = 0,     // 财运
    kTopicTraveller = 1,  // 行人
    kTopicDwelling = 2,   // 住宅
    kTopicIllness = 3,    // 疾病
    kTopicWeather = 4,    // 天气
    kTopicExam = 5,       // 考学
    kTopicBusiness = 6,   // 生意
    kTopicMarriage = 7,   // 婚姻
};
inline constexpr int kTopicCount = 8;

std::string AnalyseWealth(const ChartData& chart);
std::string AnalyseTraveller(const ChartData& chart);  // reads the chart's use-god relation
std::string AnalyseDwelling(const ChartData& chart);
std::string AnalyseIllness(const ChartData& chart);  // reads the chart's use-god relation
std::string AnalyseWeather(const ChartData& chart);
std::string AnalyseExam(const ChartData& chart);
std::string AnalyseBusiness(const ChartData& chart);
std::string AnalyseMarriage(const ChartData& chart);

// GBK name of topic 0..7 (财运 .. 婚姻); empty for any other index.
std::string_view TopicName(int topic);
// Topic index of a GBK name, or -1.
int TopicOfName(std::string_view name);

// The refusal shown when a topic is asked for before a chart has been laid out.
std::string_view NoChartMessage();  // 请先起一个正确的卦
std::string_view NoChartCaption();  // 提示

// Judges `chart` for topic 0..7 into `text` and returns true. With no chart ready (null) or an
// index outside 0..7 it returns false: `text` then holds the refusal message (no chart) or
// stays empty (bad index).
bool AnalyseTopic(int topic, const ChartData* chart, std::string& text);

}  // namespace chenglan
