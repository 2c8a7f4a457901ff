/*
 * Turns a query into a Reading. Compose checks the cast and the casting time, sets the four
 * pillars, then builds one header shared by both panes. Next it lays out the chart, writes the
 * chart text and chooses the use god before analysing it. The plum text is composed, and the
 * classic texts are appended to both readings. The memo is derived before the texts move into the
 * styled panes, and evaluation records fill the chart last.
 */
#include "engine/ReadingEngine.h"

#include <cstring>

#include "calendar/CastMoment.h"
#include "calendar/LunarDateName.h"
#include "calendar/YearRangeText.h"

#include "engine/Chart.h"
#include "engine/ChartText.h"
#include "engine/Explain.h"
#include "engine/Hexagrams.h"
#include "engine/LineStrength.h"
#include "engine/Plum.h"
#include "engine/RelationLine.h"
#include "engine/Symbols.h"
#include "engine/UseGod.h"
#include "text/TextIds.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

// A fixed query field up to its zero (or its full width when it has none).
std::string_view Field(const char* field, std::size_t size) { return std::string_view(field, strnlen(field, size)); }
template <std::size_t N>
std::string_view Field(const char (&field)[N]) {
    // strnlen stops at the field's width, so an unterminated field is read only up to its size.
    return Field(field, N);
}

// A query the chart can be laid out from: a six-line cast and a relation index.
bool IsUsableQuery(const QueryInfo& q) { return IsValidCast(Field(q.mainLines)) && q.useGodRelation < kRelationCount; }

// The changed lines of the query when they are six static lines, else derived from the cast.
std::string ChangedLinesOf(const QueryInfo& q) {
    const std::string_view given = Field(q.changedLines);
    // The given changed lines are used only when there are exactly six of them and each is '1' or
    // '2'.
    bool ok = given.size() == 6;
    for (char c : given) ok = ok && (c == '1' || c == '2');
    return ok ? std::string(given) : ChangedLines(Field(q.mainLines));
}

// The header lines of a reading: asker, method, matter, the counts of a number or character
// cast, and the Gregorian and lunar dates.
std::string ReadingHeader(const Reading& r, std::string_view methodName) {
    const QueryInfo& query = r.query;
    const YiTime& chartTime = r.chartTime;
    const YiTime& lunarDate = r.lunarDate;
    const ChartData& chart = r.chart;
    std::string h = "求测人：";
    h += Field(query.asker);
    h += "\n起卦方式：";
    h += methodName;
    h += "   占问事宜：";
    h += Field(query.matter);
    h += "\n";
    // Counts appear only for number and character casting.
    if (query.method == kMethodNumber || query.method == kMethodCharacters) {
        h += query.method == kMethodNumber ? "数字：" : "汉字：";
        h += Field(query.methodText);
        h += query.method == kMethodNumber ? "\r\n总数：" : "\r\n笔画数：";
        h += std::to_string(query.totalCount) + "，上卦数：" + std::to_string(query.upperCount) + "，下卦数：" +
             std::to_string(query.lowerCount) + "\r\n";
    }
    h += "起卦公历：" + std::to_string(chartTime.year) + "年" + std::to_string(chartTime.month) + "月" +
         std::to_string(chartTime.day) + "日" + std::to_string(chartTime.hour) + "时" +
         std::to_string(chartTime.minute) + "分(北京时间)。\n";

    h += "起卦农历：";
    // The stem and branch come from the year pillar's sexagenary number taken mod 10 and mod 12.
    h += StemName(chart.yearPillar() % 10);
    h += BranchName(chart.yearPillar() % 12);
    // query.leapMonth has already been replaced by the computed leap flag.
    h += "年 " + LunarMonthName(lunarDate.month, query.leapMonth != 0) + " " + LunarDayName(lunarDate.day) + "日 ";
    h += BranchName(chart.hourPillar() % 12);  // the double hour, as the hour pillar has it
    h += "时。\n";
    return h;
}

// The I-Ching texts of the main hexagram that close both readings.
std::string ClassicTexts(const ChartData& chart) {
    const int n = chart.main.number();
    std::string t = "\r\n\r\n易经卦爻辞(原文)：\n";
    const JudgmentParts j = SplitJudgment(TextTable::Get(ClassicJudgmentTextId(n)));
    t += "◆";
    t += HexagramName(n);
    t += ":";
    t += j.judgment;
    t += "\n  ";
    t += j.tuan;
    t += "\n  ";
    t += j.xiang;
    t += "\n";
    for (int k = 1; k <= 6; ++k) {
        // Line k is read from lines[6 - k], so the array runs from the top line down.
        const bool yang = StaticLine(chart.main.lines[6 - k]) == '1';
        const std::string_view number = yang ? "九" : "六";
        const std::string_view position = LinePositionName(k - 1);
        const LineParts line = SplitLine(TextTable::Get(ClassicLineTextId(n, k)));
        t += "◇";
        // The first and sixth lines put the position before 九 or 六; the others put it after.
        if (k == 1 || k == 6) {
            t += position;
            t += number;
        } else {
            t += number;
            t += position;
        }
        t += ":";
        t += line.text;
        t += "\n  ";
        t += line.xiang;
        t += "\n";
    }
    t += "\n易经卦爻辞(白话)：\n";
    t += "【古经】";
    t += TextTable::Get(VernacularTextId(n));
    t += "\r\n\r\n【彖传】";
    t += TextTable::Get(TuanCommentaryTextId(n));
    t += "\r\n\r\n【象传】";
    t += TextTable::Get(XiangCommentaryTextId(n));
    t += "\r\n\r\n六十四金钱课：\n主卦断：";
    t += TextTable::Get(CoinLessonTextId(n));
    return t;
}

// Why a casting time was refused, as a reading says it.
std::string CastTimeError(const CastMoment& moment) {
    switch (moment.fault) {
        // No fault gives an empty message.
        case CastMomentFault::None: break;
        case CastMomentFault::YearOutOfRange: return YearRangeText();
        case CastMomentFault::NoSuchTime:
        case CastMomentFault::NoSuchDate: return "不存在这个日期";
        case CastMomentFault::NoSuchLunarDate: return moment.lunarMessage;
        case CastMomentFault::BeyondCalendar: return BeyondCalendarText();
    }
    return {};
}

ComposedReading Refused(std::string error) { return {std::nullopt, std::move(error)}; }

}  // namespace

ReadingEngine::ReadingEngine(const std::string& applicationDirectory)
    : meihyPath_(applicationDirectory + "/dat/meihy.dat") {}

ComposedReading ReadingEngine::Compose(const QueryInfo& query, std::string_view methodName,
                                       const ChartSettings& settings) {
    // An invalid cast or relation index is refused before any time work is done.
    if (!IsUsableQuery(query)) return Refused("卦象数据有误，请重新起卦");
    const CastMoment moment = ResolveCastMoment(query.castTime, query.lunarInput != 0, query.leapMonth != 0);
    if (!moment.ok()) return Refused(CastTimeError(moment));

    Reading r;
    r.query = query;
    // The computed leap flag replaces the input flag, and the header and the saved query both read
    // it.
    r.query.leapMonth = moment.leapMonth ? 1 : 0;
    r.chartTime = moment.gregorian;
    r.lunarDate = moment.lunar;
    ChartData& chart = r.chart;
    const GanZhiSet pillars = ChineseCalendar().FourPillars(r.chartTime);
    chart.pillars = {pillars.year, pillars.month, pillars.day, pillars.hour};

    // The header reads the year and hour pillars, so it must come after they are set.
    std::string readingText = ReadingHeader(r, methodName);
    // The plum text starts as a copy of the header, before the chart text is added.
    std::string plumText = readingText;
    LayOutChart(chart, Field(query.mainLines), ChangedLinesOf(query), settings.qianFromWu);
    // The void branches are derived from the day pillar itself.
    readingText += ChartText(chart, settings.showStems, VoidBranches(chart.dayPillar()));
    // The use god is selected after the layout, and AnalyseUseGod reads the selection.
    SelectUseGod(chart, query.useGodRelation, settings.qianFromWu);
    readingText += AnalyseUseGod(chart);
    plumText += PlumHeaderText(chart);
    plumText += PlumReading(chart, plumTopics_, meihyPath_);
    const std::string classic = ClassicTexts(chart);
    readingText += classic;
    plumText += classic;

    // This must run before the texts are moved into the panes.
    r.memo = ExplanationText(readingText, plumText, 0);
    r.panes = ShowReading(std::move(readingText), std::move(plumText));
    // The records fill r.chart itself, which is returned along with the reading.
    FillEvaluationRecords(chart, settings.qianFromWu);
    return {std::move(r), {}};
}

}  // namespace chenglan
