// The reading engine (CMorvelEx in older notes): from a query (the cast and its time) it lays out
// the chart, writes the six-line reading and the plum-blossom reading, shows them in the panes
// and keeps the chart block that the interpretation reads afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "calendar/ChineseCalendar.h"
#include "engine/ChartData.h"
#include "engine/PlumTopicTexts.h"
#include "engine/QueryInfo.h"
#include "engine/ReadingDisplay.h"
#include "text/FileWatch.h"

namespace chenglan {

class ReadingEngine {
public:
    // The panes and the memo may be null (a reading without a window). `applicationDirectory`
    // is the folder whose dat/set.ini and dat/meihy.dat the readings read.
    ReadingEngine(PaneSink* sixLinePane, PaneSink* plumPane, MemoSink* notesMemo, std::string applicationDirectory);
    ~ReadingEngine();
    ReadingEngine(const ReadingEngine&) = delete;
    ReadingEngine& operator=(const ReadingEngine&) = delete;

    // Composes both readings of `query` (copied in by the caller). `methodName` is printed in
    // the header. False: errorText says why, and nothing else changed.
    bool ComposeReading(std::string_view methodName);

    // Sets qianFromWu and showStems from qiangua and nagan of dat/set.ini (defaults 0 and false);
    // the file is read again only when it has changed since the last reading.
    void LoadChartSettings();
    // Checks and converts the casting time into chartTime and lunarDate.
    bool PrepareCastTime();
    // Lays out the chart of the query (pillars set) and appends the chart text to readingText.
    void BuildChart();
    // Appends the plum-pane header to plumText.
    void BuildPlumHeader();
    // The header lines of a reading (asker, method, matter, dates).
    std::string ReadingHeader(std::string_view methodName);
    // The I-Ching texts of the main hexagram that close both readings.
    std::string ClassicTexts() const;
    // The memo: readingText from the analysis heading on, empty if it is missing or lies in the
    // first ten bytes.
    std::string MemoText() const;
    // Fills voidBranches, trigramChange and the seven evaluation records.
    void FillEvaluations();

    PaneSink* sixLinePane;
    PaneSink* plumPane;
    MemoSink* notesMemo;
    std::string readingText;
    std::string plumText;
    std::string errorText;
    YiTime chartTime{};
    YiTime lunarDate{};
    ChartData chart{};
    QueryInfo query{};
    std::uint8_t qianFromWu = 0;
    std::uint8_t showStems = 0;
    std::uint8_t displayToPanes = 1;
    std::string applicationDirectory;
    std::string memoText;  // what the reading last put into the memo

private:
    // dat/set.ini as last read, and the values read from it.
    FileWatch settingsWatch_;
    std::uint8_t settingsQianFromWu_ = 0;
    std::uint8_t settingsShowStems_ = 0;
    PlumTopicTexts plumTopics_;
};

}  // namespace chenglan
