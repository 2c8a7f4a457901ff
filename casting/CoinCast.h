// Coin casting: three coins thrown six times, from the first (bottom) line up. Each throw is
// counted in backs: 1 young yang, 2 young yin, 3 old yang (moving), 0 (three faces) old yin
// (moving). The dialog shows one choice per line, top line first, with four items
// "一个背" "两个背" "三个背" "三个面" (item 0..3); a simulated throw only preselects a line.
#pragma once

#include <array>
#include <string>

#include "casting/Cast.h"

namespace chenglan {

inline constexpr int kCoinThrows = 6;
inline constexpr int kCoinCount = 3;

// Item (0..3) of a throw with `backs` backs (0..3): backs - 1, or 3 for three faces.
int CoinItemOfBacks(int backs);

// Encodes the six choices (items 0..3, top line first): item + 1 is the line code.
Cast CastOfCoinItems(const std::array<int, kCoinThrows>& itemsTopFirst);

// Casts six throws given as backs per throw, the first throw being the first (bottom) line.
Cast CastOfCoinThrows(const std::array<int, kCoinThrows>& backsBottomFirst);

// The coin dialog's state without its window: the six line choices, the throw counter, the three
// coins and which buttons are enabled. A throw runs between Start() and Stop(); Tick() turns the
// coins while it runs.
class CoinThrowSession {
public:
    enum class StartResult { Throwing, CastNow };

    CoinThrowSession();

    // 第k次摇 / 布卦 pressed: after six throws asks the caller to cast; otherwise a throw starts.
    StartResult Start();
    // One animation step: every coin gets a random face.
    void Tick(RandomSource& random);
    // 停止: the coins' backs preselect the line of the current throw (none before the first).
    void Stop();
    // 重来: the next throw fills the first line again; the choices are kept.
    void Restart();

    // The choice of a line group (0 = 上爻 .. 5 = 初爻), as the user may also set it by hand.
    void Select(int groupTopFirst, int item);
    int Selected(int groupTopFirst) const { return items_[static_cast<std::size_t>(groupTopFirst)]; }
    // What 布卦 encodes: the six groups as they stand.
    Cast Encode() const { return CastOfCoinItems(items_); }

    int ThrowsMade() const { return throwsMade_; }
    bool Running() const { return running_; }
    int CoinFace(int coin) const { return faces_[static_cast<std::size_t>(coin)]; }  // 1 back, 0 face
    // Caption of the throw button (GBK): "第1次摇" .. "第6次摇", then "布卦".
    std::string StartCaption() const { return startCaption_; }
    bool StartEnabled() const { return !running_; }
    bool StopEnabled() const { return stopEnabled_; }
    bool RestartEnabled() const { return !running_; }

    // For tests and replays: set the coins as a throw left them.
    void SetCoinFaces(const std::array<int, kCoinCount>& faces) { faces_ = faces; }

private:
    std::array<int, kCoinThrows> items_{};  // first item of every group selected
    std::array<int, kCoinCount> faces_{};   // every coin shows its face at start
    int throwsMade_ = 0;
    bool running_ = false;
    bool stopEnabled_ = true;   // the stop button is enabled when the dialog opens
    std::string startCaption_;  // set in the .cpp: window code includes this header
};

}  // namespace chenglan
