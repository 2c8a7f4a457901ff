// The engine's vocabulary: index orders, number tables and names of stems, branches, elements,
// trigrams, relations, spirits, strengths, life stages and line positions, and the line pictures.
// Names are GBK (std::string_view into static storage).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace chenglan {

// Index orders (every index in the system follows them):
//   stem     0..9   癸 甲 乙 丙 丁 戊 己 庚 辛 壬
//   branch   0..11  亥 子 丑 寅 卯 辰 巳 午 未 申 酉 戌 (odd = yang)
//   element  0..4   水 木 火 土 金 (e generates e+1, overcomes e+2, mod 5)
//   trigram  0..7   乾 兑 离 震 巽 坎 艮 坤 (casting methods number them 1..8)
//   relation 0..4   兄弟 子孙 妻财 官鬼 父母
//   spirit   0..5   玄武 青龙 朱雀 勾陈 螣蛇 白虎
//   strength 0..4   旺 相 休 囚 死
//   stage    0..11  长生 沐浴 冠带 临官 帝旺 衰 病 死 墓 绝 胎 养
//   line     0..5   first (bottom) .. sixth (top): 初 二 三 四 五 上

enum Element : int { kWater = 0, kWood = 1, kFire = 2, kEarth = 3, kMetal = 4 };
enum Relation : int { kBrother = 0, kOffspring = 1, kWealth = 2, kOfficial = 3, kParent = 4 };
inline constexpr int kRelationCount = 5;
enum Trigram : int { kQian = 0, kDui = 1, kLi = 2, kZhen = 3, kXun = 4, kKan = 5, kGen = 6, kKun = 7 };
enum Strength : int { kWang = 0, kXiang = 1, kXiu = 2, kQiu = 3, kSi = 4 };
enum Branch : int {
    kBranchHai = 0,
    kBranchZi = 1,
    kBranchChou = 2,
    kBranchYin = 3,
    kBranchMao = 4,
    kBranchChen = 5,
    kBranchSi = 6,
    kBranchWu = 7,
    kBranchWei = 8,
    kBranchShen = 9,
    kBranchYou = 10,
    kBranchXu = 11,
};
enum Spirit : int { kXuanWu = 0, kQingLong = 1, kZhuQue = 2, kGouChen = 3, kTengShe = 4, kBaiHu = 5 };
inline constexpr int kTombStage = 8;  // 墓

inline constexpr std::array<std::uint8_t, 12> kBranchCode = {0, 1, 6, 3, 2, 7, 4, 5, 6, 9, 8, 7};
inline constexpr std::array<std::uint8_t, 10> kStemCode = {0, 3, 2, 5, 4, 7, 6, 9, 8, 1};
inline constexpr std::array<std::uint8_t, 8> kPalaceElement = {4, 4, 2, 1, 1, 0, 3, 3};
inline constexpr std::array<std::uint8_t, 8> kOuterStem = {9, 4, 6, 7, 8, 5, 3, 0};
// First-line branch of a trigram standing below; 乾 reads 午 (7) instead of 子 when qiangua is set.
inline constexpr std::array<std::uint8_t, 8> kInnerFirstBranch = {1, 6, 4, 1, 2, 3, 5, 8};
inline constexpr std::array<std::uint8_t, 5> kMonthStrengthMap = {0, 1, 4, 3, 2};
inline constexpr std::array<std::uint8_t, 5> kChangShengBranch = {9, 0, 3, 9, 6};

constexpr int Mod(int a, int m) { return ((a % m) + m) % m; }

constexpr int BranchElement(int branch) { return kBranchCode[Mod(branch, 12)] / 2; }
constexpr int StemElement(int stem) { return kStemCode[Mod(stem, 10)] / 2; }
constexpr bool IsYangBranch(int branch) { return Mod(branch, 12) % 2 == 1; }
// Relation of a branch of element x to a palace of element p.
constexpr int RelationOf(int element, int palaceElement) { return Mod(element - palaceElement, 5); }
constexpr int HarmonyPartner(int branch) { return Mod(3 - branch, 12); }
// Strength index of an element against the element of the month branch.
constexpr int MonthStrength(int element, int monthElement) { return kMonthStrengthMap[Mod(element - monthElement, 5)]; }
// Life stage of element e at branch b.
constexpr int LifeStage(int element, int branch) { return Mod(branch - kChangShengBranch[Mod(element, 5)], 12); }
// First-line branch of trigram t standing below, with the 乾 setting applied.
constexpr int InnerFirstBranch(int trigram, bool qianFromWu) {
    return (trigram == kQian && qianFromWu) ? 7 : kInnerFirstBranch[trigram];
}
// Na-jia walk step: +1 for 乾 震 坎 艮, -1 for 兑 离 巽 坤.
constexpr int WalkStep(int trigram) {
    return (trigram == kQian || trigram == kZhen || trigram == kKan || trigram == kGen) ? 1 : -1;
}

std::string_view StemName(int stem);
std::string_view BranchName(int branch);
std::string_view ElementName(int element);
std::string_view TrigramName(int trigram);
std::string_view RelationName(int relation);
std::string_view SpiritName(int spirit);
std::string_view StrengthName(int strength);
std::string_view StageName(int stage);
std::string_view LinePositionName(int line);

// Line pictures by cast character '1'..'4': the chart's (━ based) and the plum pane's (▅ based).
std::string_view LineGlyph(char lineChar);
std::string_view BlockGlyph(char lineChar);

}  // namespace chenglan
