// Where each kind of numbered text stands in the text table (text/texts/*.txt): the one place
// that numbers them. Hexagrams count in palace order (0-63); relations, spirits and trigrams by
// the index orders of engine/Symbols.h. No Chinese text here, so window code may include it.
#pragma once

namespace chenglan {

// The I-Ching classic: a hexagram's judgment (with its tuan and xiang parts), then its six lines
// from the bottom (line 1-6).
constexpr int ClassicJudgmentTextId(int hexagram) { return 100 + 7 * hexagram; }
constexpr int ClassicLineTextId(int hexagram, int line) { return ClassicJudgmentTextId(hexagram) + line; }
// The extra line of the first hexagram (use of nines) and of the last of the eight pure ones
// (use of sixes).
inline constexpr int kUseOfNinesTextId = 51;
inline constexpr int kUseOfSixesTextId = 52;
// The names of the 64 hexagrams, in one text.
inline constexpr int kHexagramNamesTextId = 700;
// The lots, 1-384.
constexpr int LotTextId(int lot) { return 1000 + lot; }
// A hexagram's coin lesson, plum-blossom judgment, vernacular classic and the vernacular of its
// two commentaries (tuan and xiang).
constexpr int CoinLessonTextId(int hexagram) { return 1401 + hexagram; }
constexpr int PlumJudgmentTextId(int hexagram) { return 1501 + hexagram; }
constexpr int VernacularTextId(int hexagram) { return 1600 + hexagram; }
constexpr int TuanCommentaryTextId(int hexagram) { return 1700 + hexagram; }
constexpr int XiangCommentaryTextId(int hexagram) { return 1800 + hexagram; }
// How the use god of a relation is chosen.
constexpr int UseGodGuideTextId(int relation) { return 6600 + relation; }
// The analysis of a reading: the world line's relation, a moving line's relation and spirit (the
// spirit of index 0 counts as 6).
constexpr int WorldRelationTextId(int relation) { return 6605 + relation; }
constexpr int MovingRelationTextId(int relation) { return 6610 + relation; }
constexpr int MovingSpiritTextId(int spirit) { return 6619 + (spirit == 0 ? 6 : spirit); }
// The hour lessons: lessons 1-5 at 6700-6704, lesson 0 after them.
constexpr int LessonTextId(int lesson) { return lesson == 0 ? 6705 : 6699 + lesson; }
// The weather of a moving line's relation and of the world line's relation.
constexpr int MovingWeatherTextId(int relation) { return 7100 + relation; }
constexpr int WorldWeatherTextId(int relation) { return 7105 + relation; }
// Wealth by the world line's relation.
constexpr int WorldWealthTextId(int relation) { return 7200 + relation; }
// The season of fulfilment of a trigram.
constexpr int SeasonTextId(int trigram) { return 7210 + trigram; }

}  // namespace chenglan
