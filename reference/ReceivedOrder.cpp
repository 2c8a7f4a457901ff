#include "reference/ReceivedOrder.h"

#include <string>

#include "engine/Hexagrams.h"

namespace chenglan {

namespace {

// Upper and lower trigram (0 乾 1 兑 2 离 3 震 4 巽 5 坎 6 艮 7 坤) of received numbers 1..64.
// clang-format off
constexpr char kTrigrams[] =
    "00" "77" "53" "65" "50" "05" "75" "57" "40" "01"  // 1 乾 .. 10 履
    "70" "07" "02" "20" "76" "37" "13" "64" "71" "47"  // 11 泰 .. 20 观
    "23" "62" "67" "73" "03" "60" "63" "14" "55" "22"  // 21 噬嗑 .. 30 离
    "16" "34" "06" "30" "27" "72" "42" "21" "56" "35"  // 31 咸 .. 40 解
    "61" "43" "10" "04" "17" "74" "15" "54" "12" "24"  // 41 损 .. 50 鼎
    "33" "66" "46" "31" "32" "26" "44" "11" "45" "51"  // 51 震 .. 60 节
    "41" "36" "52" "25";                               // 61 中孚 .. 64 未济
// clang-format on
static_assert(sizeof kTrigrams == 2 * kHexagramCount + 1);

}  // namespace

int HexagramOfReceivedNumber(int n) {
    if (n < 1 || n > kHexagramCount) return -1;
    const auto at = static_cast<std::size_t>(2 * (n - 1));
    return FindPalace(TrigramCode(kTrigrams[at] - '0') + TrigramCode(kTrigrams[at + 1] - '0')).number();
}

int ReceivedNumberOf(int number) {
    for (int n = 1; n <= kHexagramCount; ++n)
        if (HexagramOfReceivedNumber(n) == number) return n;
    return -1;
}

}  // namespace chenglan
