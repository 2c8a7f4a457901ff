// Where the main window opens: a saved geometry kept on the available screen, or, at first start
// and in place of impossible saved values, a size that fits the chart, the reading and the memo
// side by side.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <optional>

namespace chenglan::ui {

// Room the window manager's frame takes around the window's client area.
inline constexpr QMargins kFrameAllowance{4, 32, 4, 4};

// A saved geometry that no screen can show sensibly: a width or height below the window's
// usable minimum, or sizes and positions far beyond any screen.
bool IsImpossibleGeometry(const QRect& saved);

// The first-start client geometry on the `available` screen area (work area, frame included):
// a large share of it, centred.
QRect FirstStartGeometry(const QRect& available);

// The client geometry to open with: the saved one grown to the window's `minimum` size, then moved
// (and shrunk where it is larger than the screen) so that the whole window, frame included, lies
// on the available area; the first-start geometry when nothing was saved or the saved values are
// impossible.
QRect PlaceOnScreen(const std::optional<QRect>& saved, const QRect& available, const QSize& minimum = QSize());

}  // namespace chenglan::ui
