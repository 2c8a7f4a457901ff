// The reading engine (CMorvelEx in older notes): from a query (the cast and its time) and the
// chart settings it lays out the chart and writes the six-line reading, the plum-blossom reading
// and the memo, and hands them back as a Reading.
#pragma once

#include <string>
#include <string_view>

#include "engine/ChartSettings.h"
#include "engine/PlumTopicTexts.h"
#include "engine/QueryInfo.h"
#include "engine/Reading.h"

namespace chenglan {

class ReadingEngine {
public:
    // `applicationDirectory` is the folder whose dat/meihy.dat the plum-blossom readings quote;
    // the file is read again only when it has changed since the last reading.
    explicit ReadingEngine(const std::string& applicationDirectory);

    // Both readings of `query`, with `methodName` in their header, or why the query was refused:
    // the cast is not six lines or the use god not 0-4, or the casting time is not a moment of
    // the calendar's years.
    ComposedReading Compose(const QueryInfo& query, std::string_view methodName, const ChartSettings& settings);

private:
    std::string meihyPath_;
    PlumTopicTexts plumTopics_;
};

}  // namespace chenglan
