// 复制盘面: the chart on view put on the clipboard as plain text to share — the header and chart
// rows of the six-line pane, lined up for any monospaced font with CJK characters two columns wide
// (as `chenglan-cli reading` prints them), and the memo's analysis after it when wanted.
#pragma once

#include <QImage>
#include <QString>

class QWidget;

namespace chenglan::ui {

class ReadingPane;

// The text 复制盘面 puts on the clipboard: the six-line pane's header and chart, then `memo` when
// it is not empty. False (the user told, in a box over `parent`) when the pane holds a character
// GBK does not, as no reading of this program does.
bool ChartTextToShare(QWidget* parent, const ReadingPane& sixLinePane, const QString& memo, QString& text);

// Puts that text on the clipboard. False (the user told) when there is nothing to copy.
bool CopyChartText(QWidget* parent, const ReadingPane& sixLinePane, const QString& memo);

// 保存为图片: the whole text of `pane` as shown (its fonts, colours and background, laid out at
// the pane's width) as a picture of `ratio` pixels per point.
QImage ReadingImage(const ReadingPane& pane, qreal ratio);
// Asks for a file name and writes the pane's picture there as PNG at twice the screen's pixel
// ratio. False when cancelled or not written (the user told).
bool SaveReadingImage(QWidget* parent, const ReadingPane& pane);

}  // namespace chenglan::ui
