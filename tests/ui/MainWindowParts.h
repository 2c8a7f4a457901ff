// The parts of the main window that tests read, found by their objectNames.
#pragma once

#include <QPlainTextEdit>

#include "ChildWidget.h"
#include "ui/panes/ReadingPane.h"

inline chenglan::ui::ReadingPane* SixLinePane(QObject& window) {
    return Child<chenglan::ui::ReadingPane>(window, "Redtmorvel");
}
inline chenglan::ui::ReadingPane* PlumPane(QObject& window) {
    return Child<chenglan::ui::ReadingPane>(window, "Redtmeihua");
}
inline QPlainTextEdit* Memo(QObject& window) { return Child<QPlainTextEdit>(window, "MeoDec"); }
