/*
 * Turns coin throws into line items and items into a cast, and keeps the coin dialog's state.
 * Start counts a throw and starts it, Tick turns the coins, and Stop reads their backs into that
 * throw's line, filling from the bottom (index 5) upward.
 */
#include "casting/CoinCast.h"

#include "engine/Hexagrams.h"

namespace chenglan {

// One back gives item 0, code '1'; no back gives item 3, code '4'.
int CoinItemOfBacks(int backs) { return backs == 0 ? 3 : backs - 1; }

Cast CastOfCoinItems(const std::array<int, kCoinThrows>& itemsTopFirst) {
    Cast cast;
    for (int item : itemsTopFirst) cast.mainLines += static_cast<char>('1' + item);
    cast.changedLines = ChangedLines(cast.mainLines);
    return cast;
}

Cast CastOfCoinThrows(const std::array<int, kCoinThrows>& backsBottomFirst) {
    std::array<int, kCoinThrows> items{};
    for (int k = 0; k < kCoinThrows; ++k)
        items[static_cast<std::size_t>(kCoinThrows - 1 - k)] =
            CoinItemOfBacks(backsBottomFirst[static_cast<std::size_t>(k)]);
    return CastOfCoinItems(items);
}

CoinThrowSession::CoinThrowSession() : startCaption_("第1次摇") {}

CoinThrowSession::StartResult CoinThrowSession::Start() {
    if (running_) return StartResult::Throwing;  // the button is disabled while coins turn
    // The counter rises before the check, so the seventh press after six throws asks for the cast.
    const int k = throwsMade_++;
    if (k == kCoinThrows) return StartResult::CastNow;
    running_ = true;
    stopEnabled_ = true;
    return StartResult::Throwing;
}

void CoinThrowSession::Tick(RandomSource& random) {
    if (!running_) return;
    for (int& face : faces_) face = random.NextBit();
}

void CoinThrowSession::Stop() {
    running_ = false;
    const int backs = faces_[0] + faces_[1] + faces_[2];
    const int k = throwsMade_;
    // Throw k fills group 6 - k: the first throw fills the bottom line (5) and the sixth the top
    // (0); k = 0 writes nothing.
    if (k >= 1 && k <= kCoinThrows) items_[static_cast<std::size_t>(kCoinThrows - k)] = CoinItemOfBacks(backs);
    startCaption_ = k <= 5 ? "第" + std::to_string(k + 1) + "次摇" : std::string("布卦");
    stopEnabled_ = false;
}

void CoinThrowSession::Restart() {
    throwsMade_ = 0;
    running_ = false;
    startCaption_ = "第1次摇";
    stopEnabled_ = false;
}

void CoinThrowSession::Select(int groupTopFirst, int item) {
    if (groupTopFirst < 0 || groupTopFirst >= kCoinThrows || item < 0 || item > 3) return;
    items_[static_cast<std::size_t>(groupTopFirst)] = item;
}

}  // namespace chenglan
