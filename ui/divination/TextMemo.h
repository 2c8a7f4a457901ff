// The text boxes of the small divination windows: 宋体 at 14 pixels in one colour, with a
// vertical scroll bar.
#pragma once

#include <QColor>
#include <QPlainTextEdit>

namespace chenglan::ui {

QPlainTextEdit* NewTextMemo(const QString& objectName, const QColor& colour, bool readOnly);

// 宋体 (as it is installed here) at `pixels` pixels.
QFont SongTiPixelFont(int pixels);

}  // namespace chenglan::ui
