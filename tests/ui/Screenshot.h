// Pictures of windows for review. They go to $CHENGLAN_SCREENSHOT_DIR when it is set; otherwise
// into a temporary folder that is removed again, so that a test run leaves nothing behind.
#pragma once

#include <QString>
#include <QTemporaryDir>
#include <QWidget>

// Saves `widget` as NAME.png; false when the picture could not be taken or written.
inline bool SaveScreenshot(QWidget& widget, const QString& name) {
    const QString asked = qEnvironmentVariable("CHENGLAN_SCREENSHOT_DIR");
    QTemporaryDir scratch;
    const QString dir = asked.isEmpty() ? scratch.path() : asked;
    return !dir.isEmpty() && widget.grab().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
}
