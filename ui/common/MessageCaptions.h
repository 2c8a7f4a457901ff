// The captions of the program's message boxes. Every message box carries a caption: one opened
// without a caption takes the program's name.
#pragma once

#include <QString>

class QApplication;

namespace chenglan::ui {

QString HintCaption();         // 提示: a hint or a finished step
QString ErrorCaption();        // 错误: a refusal or a failure
QString NoticeCaption();       // 注意: something the user should know before going on
QString WarningCaption();      // 注意了: before a step that cannot be undone
QString InformationCaption();  // 信息: a search found nothing
QString ExplanationCaption();  // 说明: how a tool is used
QString YearErrorCaption();    // 年份错误: a year outside the calendar's years
QString ProgramCaption();      // the program's name

// Watches the message boxes of `app` from now on (the watcher is a child of `app`).
void InstallMessageCaptions(QApplication& app);

}  // namespace chenglan::ui
