// What the desktop program sets up before its main window: its name, Qt's texts and message
// captions in Chinese, its style and one font family for every window.
#pragma once

class QApplication;

namespace chenglan::ui {

// Names the program (title, version and desktop id), installs the Chinese translations and message captions and the
// program's style (see DrawnExtensionArrowStyle), and makes the panes' fixed-width Chinese family the application's, at
// the default size: every widget then draws from one face, and no second family (nor its own Chinese fallback) is
// loaded.
void SetUpApplication(QApplication& app);

}  // namespace chenglan::ui
