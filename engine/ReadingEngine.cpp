#include "engine/ReadingEngine.h"

#include <cstring>

#include "calendar/LunarDateName.h"
#include "calendar/YearRange.h"

#include "engine/Chart.h"
#include "engine/ChartText.h"
#include "engine/Explain.h"
#include "engine/Hexagrams.h"
#include "engine/LineStrength.h"
#include "engine/Plum.h"
#include "engine/RelationLine.h"
#include "engine/Symbols.h"
#include "engine/UseGod.h"
#include "text/IniFile.h"
#include "text/TextTable.h"

namespace chenglan {
namespace {

// A fixed query field up to its zero (or its full width when it has none).
std::string_view Field(const char* field, std::size_t size) { return std::string_view(field, strnlen(field, size)); }
template <std::size_t N>
std::string_view Field(const char (&field)[N]) {
    return Field(field, N);
}

// A query the chart can be laid out from: a six-line cast and a relation index.
bool IsUsableQuery(const QueryInfo& q) { return IsValidCast(Field(q.mainLines)) && q.useGodRelation <= 4; }

// The changed lines of the query when they are six static lines, else derived from the cast.
std::string ChangedLinesOf(const QueryInfo& q) {
    const std::string_view given = Field(q.changedLines);
    bool ok = given.size() == 6;
    for (char c : given) ok = ok && (c == '1' || c == '2');
    return ok ? std::string(given) : ChangedLines(Field(q.mainLines));
}

}  // namespace

ReadingEngine::ReadingEngine(PaneSink* sixLine, PaneSink* plum, MemoSink* memo, std::string appDir)
    : sixLinePane(sixLine), plumPane(plum), notesMemo(memo), applicationDirectory(std::move(appDir)) {
    chart.pillars[0] = -1;  // no reading yet
    query = EmptyQuery();
}

ReadingEngine::~ReadingEngine() {
    readingText.clear();
    if (sixLinePane) sixLinePane->Clear();
    if (plumPane) plumPane->Clear();
}

void ReadingEngine::LoadChartSettings() {
    const std::string path = applicationDirectory + "/dat/set.ini";
    if (settingsWatch_.NeedsReading(path)) {
        IniFile ini;
        ini.Load(path);
        settingsQianFromWu_ = ini.GetInt("set", "qiangua", 0) != 0 ? 1 : 0;
        settingsShowStems_ = ini.GetBool("set", "nagan", false) ? 1 : 0;
    }
    qianFromWu = settingsQianFromWu_;
    showStems = settingsShowStems_;
}

bool ReadingEngine::PrepareCastTime() {
    errorText.clear();
    ChineseCalendar calendar;
    const YiTime& cast = query.castTime;
    if (!InCalendarYears(cast.year)) {
        errorText = "年份在1900-2050之间";
        return false;
    }
    if (cast.hour < 0 || cast.hour > 23 || cast.minute < 0 || cast.minute > 59) {
        errorText = "不存在这个日期";
        return false;
    }
    if (query.lunarInput) {
        std::string message;
        if (!calendar.LunarToSolar(cast, query.leapMonth ? 1 : 0, chartTime, message)) {
            errorText = message;
            return false;
        }
        if (!InCalendarYears(chartTime.year)) {
            errorText = "时间越界，年份在1900-2050之间";
            return false;
        }
    } else {
        if (!calendar.IsValidDate(cast)) {
            errorText = "不存在这个日期";
            return false;
        }
        chartTime = cast;
    }

    YiTime day = chartTime;
    if (day.hour == 23) calendar.NextDay(day);
    if (!InCalendarYears(day.year)) {
        errorText = "时间越界，年份在1900-2050之间";
        return false;
    }
    query.leapMonth = static_cast<std::uint8_t>(calendar.SolarToLunar(day, lunarDate) ? 1 : 0);
    return true;
}

std::string ReadingEngine::ReadingHeader(std::string_view methodName) {
    std::string h = "求测人：";
    h += Field(query.asker);
    h += "\n起卦方式：";
    h += methodName;
    h += "   占问事宜：";
    h += Field(query.matter);
    h += "\n";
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
    h += StemName(chart.yearPillar() % 10);
    h += BranchName(chart.yearPillar() % 12);
    h += "年 " + LunarMonthName(lunarDate.month, query.leapMonth != 0) + " " + LunarDayName(lunarDate.day) + "日 ";
    int hour = lunarDate.hour;
    if (hour % 2 == 1) hour = (hour + 1) % 24;
    h += BranchName((hour / 2 + 1) % 12);
    h += "时。\n";
    return h;
}

void ReadingEngine::BuildChart() {
    LayOutChart(chart, Field(query.mainLines), ChangedLinesOf(query), qianFromWu != 0);
    readingText += ChartText(chart, showStems != 0, VoidBranches(chart.dayPillar()));
}

void ReadingEngine::BuildPlumHeader() { plumText += PlumHeaderText(chart); }

std::string ReadingEngine::ClassicTexts() const {
    const int n = chart.main.number();
    std::string t = "\r\n\r\n易经卦爻辞(原文)：\n";
    const JudgmentParts j = SplitJudgment(TextTable::Get(100 + 7 * n));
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
        const bool yang = StaticLine(chart.main.lines[6 - k]) == '1';
        const std::string_view number = yang ? "九" : "六";
        const std::string_view position = LinePositionName(k - 1);
        const LineParts line = SplitLine(TextTable::Get(100 + 7 * n + k));
        t += "◇";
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
    t += TextTable::Get(1600 + n);
    t += "\r\n\r\n【彖传】";
    t += TextTable::Get(1700 + n);
    t += "\r\n\r\n【象传】";
    t += TextTable::Get(1800 + n);
    t += "\r\n\r\n六十四金钱课：\n主卦断：";
    t += TextTable::Get(1401 + n);
    return t;
}

std::string ReadingEngine::MemoText() const { return ExplanationText(readingText, plumText, 0); }

void ReadingEngine::FillEvaluations() { FillEvaluationRecords(chart, qianFromWu != 0); }

bool ReadingEngine::ComposeReading(std::string_view methodName) {
    LoadChartSettings();
    if (!IsUsableQuery(query)) {
        errorText = "卦象数据有误，请重新起卦";
        return false;
    }
    if (!PrepareCastTime()) return false;

    chart = ChartData{};
    const GanZhiSet pillars = ChineseCalendar().FourPillars(chartTime);
    chart.pillars = {pillars.year, pillars.month, pillars.day, pillars.hour};

    // Assigned, not moved in, so that both texts keep the room of the last reading.
    const std::string header = ReadingHeader(methodName);
    readingText.assign(header);
    plumText.assign(header);
    BuildChart();
    SelectUseGod(chart, query.useGodRelation, qianFromWu != 0);
    readingText += AnalyseUseGod(chart);
    BuildPlumHeader();
    plumText += PlumReading(chart, plumTopics_, applicationDirectory + "/dat/meihy.dat");
    const std::string classic = ClassicTexts();
    readingText += classic;
    plumText += classic;

    if (displayToPanes) {
        const ReadingPanes panes = ShowReading(readingText, plumText);
        if (sixLinePane) {
            sixLinePane->Clear();
            sixLinePane->Show(panes.sixLine);
        }
        if (plumPane) {
            plumPane->Clear();
            plumPane->Show(panes.plum);
        }
    }
    memoText = MemoText();
    if (notesMemo) notesMemo->SetText(memoText);
    FillEvaluations();
    return true;
}

}  // namespace chenglan
