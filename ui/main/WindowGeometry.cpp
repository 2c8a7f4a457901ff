#include "ui/main/WindowGeometry.h"

#include <algorithm>
#include <cstdlib>

namespace chenglan::ui {
namespace {

constexpr int kMinimumWidth = 200;
constexpr int kMinimumHeight = 150;
constexpr int kFarBeyondAnyScreen = 32000;  // Qt's windows end at 32767 pixels

// First start: 85 % of the work area, at least what a 1366×768 screen offers the chart, the
// reading and the memo, at most a comfortable reading size.
constexpr double kShare = 0.85;
constexpr int kPreferredMinWidth = 1200;
constexpr int kPreferredMinHeight = 660;
constexpr int kPreferredMaxWidth = 1600;
constexpr int kPreferredMaxHeight = 1000;

int Clamp(int value, int low, int high) { return std::max(low, std::min(value, high)); }

// The part of the available area the client area may occupy.
QRect ClientArea(const QRect& available) { return available.marginsRemoved(kFrameAllowance); }

}  // namespace

bool IsImpossibleGeometry(const QRect& saved) {
    return saved.width() < kMinimumWidth || saved.height() < kMinimumHeight || saved.width() > kFarBeyondAnyScreen ||
           saved.height() > kFarBeyondAnyScreen || std::abs(saved.left()) > kFarBeyondAnyScreen ||
           std::abs(saved.top()) > kFarBeyondAnyScreen;
}

QRect FirstStartGeometry(const QRect& available) {
    const QRect area = ClientArea(available);
    const int width =
        std::min(area.width(), Clamp(static_cast<int>(area.width() * kShare), kPreferredMinWidth, kPreferredMaxWidth));
    const int height = std::min(
        area.height(), Clamp(static_cast<int>(area.height() * kShare), kPreferredMinHeight, kPreferredMaxHeight));
    QRect r(0, 0, std::max(width, 1), std::max(height, 1));
    r.moveCenter(area.center());
    return r;
}

QRect PlaceOnScreen(const std::optional<QRect>& saved, const QRect& available, const QSize& minimum) {
    if (!saved || IsImpossibleGeometry(*saved)) return FirstStartGeometry(available);
    const QRect area = ClientArea(available);
    // The window takes at least its minimum size whatever was saved: that is the size to keep on
    // the screen.
    const QSize size = saved->size().expandedTo(minimum).boundedTo(area.size());
    QRect r(saved->topLeft(), size);
    r.moveLeft(Clamp(r.left(), area.left(), area.right() - r.width() + 1));
    r.moveTop(Clamp(r.top(), area.top(), area.bottom() - r.height() + 1));
    return r;
}

}  // namespace chenglan::ui
