// 复制盘面: the chart on view put on the clipboard as plain text to share — the header and chart
// rows of the six-line pane, lined up for any monospaced font with CJK characters two columns wide
// (as `chenglan-cli reading` prints them), and the memo's analysis after it when wanted.
#pragma once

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

}  // namespace chenglan::ui
