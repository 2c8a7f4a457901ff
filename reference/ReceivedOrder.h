// The received order of the 64 hexagrams, as every printed I-Ching numbers them: 1 乾, 2 坤, 3 屯
// ... 44 姤 ... 63 既济, 64 未济. The program itself counts them in palace order (0 乾为天 .. 63
// 水地比, see engine/Hexagrams.h); these convert between the two.
#pragma once

namespace chenglan {

inline constexpr int kHexagramCount = 64;

// The palace-order number (0..63) of received number `n` (1..64); -1 outside.
int HexagramOfReceivedNumber(int n);
// The received number (1..64) of palace-order number `number` (0..63); -1 outside.
int ReceivedNumberOf(int number);

}  // namespace chenglan
