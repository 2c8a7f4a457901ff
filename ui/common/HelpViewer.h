// The help pages (dat/help/*.html): opened in the desktop's viewer for HTML, or, where the
// desktop cannot open them, in the program's own viewer; the user is told when neither can.
#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QTextBrowser;

namespace chenglan::ui {

// The program's own help viewer: a text browser over the help pages that follows the links
// between them. Modeless and single for its owner (SingleWindow.h): an open viewer shows the next
// page.
class HelpViewer : public QDialog {
    Q_OBJECT
public:
    explicit HelpViewer(QWidget* owner);
    // Shows the page at `path`; false when it cannot be read.
    bool ShowPage(const QString& path);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
};

// How the desktop is asked to open a page (QDesktopServices::openUrl unless a test replaces it).
using DesktopOpener = std::function<bool(const QUrl&)>;

enum class HelpShownIn { Desktop, Program, Nowhere };

// Opens the help page `path`: the desktop's viewer first, the program's own viewer when the
// desktop cannot (the viewer is a child of `owner`); a message box says so when the page is
// missing or unreadable.
HelpShownIn OpenHelpPage(QWidget& owner, const QString& path, const DesktopOpener& openOnDesktop = {});

}  // namespace chenglan::ui
