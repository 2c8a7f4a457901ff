// Readings composed by the engine for a cast at 2000-01-01 12:00 (己卯年 丙子月 戊午日, void 子 丑),
// through the calendar, without panes.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Hexagrams.h"
#include "engine/ReadingEngine.h"

namespace chenglan {

inline void ComposeAtNewYear2000(ReadingEngine& engine, const std::string& lines, int useGod) {
    QueryInfo q = EmptyQuery();
    SetQueryText(q.asker, "某人");
    SetQueryText(q.matter, "关心的事情");
    SetQueryText(q.mainLines, lines.c_str());
    SetQueryText(q.changedLines, ChangedLines(lines).c_str());
    q.castTime = {2000, 1, 1, 12, 0};
    q.useGodRelation = static_cast<std::uint8_t>(useGod);
    engine.query = q;
    engine.displayToPanes = 0;
    EXPECT_TRUE(engine.ComposeReading("铜钱摇卦")) << engine.errorText;
}

}  // namespace chenglan
