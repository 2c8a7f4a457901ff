// Every message box carries a caption: one opened without a caption takes the program's name.
#pragma once

class QApplication;

namespace chenglan::ui {

// Watches the message boxes of `app` from now on (the watcher is a child of `app`).
void InstallMessageCaptions(QApplication& app);

}  // namespace chenglan::ui
