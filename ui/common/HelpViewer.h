// The help pages (dat/help/*.html) in the program's own viewer, which always works (no browser
// needed, nothing to wait for); its button 在浏览器中打开 hands the page to the desktop's browser
// and says so when the desktop could not open it.
#pragma once

#include <QDialog>
#include <QUrl>
#include <functional>

class QPushButton;
class QTextBrowser;

namespace chenglan::ui {

// How a page is handed to the desktop: `done` is called later with whether the desktop opened it.
using DesktopOpener = std::function<void(const QUrl& url, const std::function<void(bool opened)>& done)>;

// The desktop's opener (xdg-open), judged by its exit status: a desktop without a browser has an
// xdg-open that fails, or none at all. `done` is called from the event loop once it has ended (or
// could not start); an opener still running (a browser it waits for) has opened the page.
void OpenOnDesktop(const QUrl& url, const std::function<void(bool opened)>& done);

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
    // 在浏览器中打开 hands the page on view to `opener` (OpenOnDesktop unless replaced).
    void SetDesktopOpener(DesktopOpener opener) { opener_ = std::move(opener); }
    void OpenInBrowser();

private:
    QTextBrowser* browser_;
    QPushButton* browserButton_;
    DesktopOpener opener_ = OpenOnDesktop;
};

// Opens the help page `path` in the program's own viewer (a child of `owner`); false, with a
// message box, when the page is missing or unreadable.
bool OpenHelpPage(QWidget& owner, const QString& path);

}  // namespace chenglan::ui
