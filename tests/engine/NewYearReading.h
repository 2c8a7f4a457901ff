// Readings composed by the engine for a cast at 2000-01-01 12:00 (己卯年 丙子月 戊午日, void 子 丑),
// through the calendar.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/ChartSettings.h"
#include "engine/Hexagrams.h"
#include "engine/ReadingEngine.h"

namespace chenglan {

// The reading of `lines` with the use god `useGod`, in the application directory `dir` and with its
// chart settings.
inline Reading ReadingAtNewYear2000(const std::string& dir, const std::string& lines, int useGod) {
    QueryInfo q = EmptyQuery();
    SetQueryText(q.asker, "某人");
    SetQueryText(q.matter, "关心的事情");
    SetQueryText(q.mainLines, lines.c_str());
    SetQueryText(q.changedLines, ChangedLines(lines).c_str());
    q.castTime = {2000, 1, 1, 12, 0};
    q.useGodRelation = static_cast<std::uint8_t>(useGod);
    ChartSettingsFile settings(dir);
    ComposedReading composed = ReadingEngine(dir).Compose(q, "铜钱摇卦", settings.Current());
    EXPECT_TRUE(composed.reading) << composed.error;
    return composed.reading ? std::move(*composed.reading) : Reading{};
}

}  // namespace chenglan
