/*
 * OpenOnDesktop runs xdg-open as a parentless QProcess and reports through done whether it opened
 * the page. HelpViewer is a modeless dialog whose text browser shows local pages and whose title
 * follows each page's title. Its browser button passes the page on view to opener_ and warns only
 * on failure. OpenHelpPage checks that the file exists, takes the owner's single viewer, loads the
 * page, deletes a viewer made for a failed page and otherwise brings the viewer forward.
 */
#include "ui/common/HelpViewer.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/SingleWindow.h"

namespace chenglan::ui {

void OpenOnDesktop(const QUrl& url, const std::function<void(bool opened)>& done) {
    // Not a child of any window: an opener that waits for the browser it started outlives the
    // help viewer, and closing the viewer must not end it.
    auto* opener = new QProcess;
    // Only a normal exit with code 0 counts as opened. Each ending path calls deleteLater, so the
    // process object is freed once the opener is done.
    QObject::connect(opener, &QProcess::finished, opener, [opener, done](int exitCode, QProcess::ExitStatus status) {
        opener->deleteLater();
        done(status == QProcess::NormalExit && exitCode == 0);
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, done](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) return;  // the others end in finished()
        opener->deleteLater();
        done(false);
    });
    // The opener's output and errors are discarded.
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    opener->start(QStringLiteral("xdg-open"), {url.toString()});
}

HelpViewer::HelpViewer(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("帮助"));
    setModal(false);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    auto* column = new QVBoxLayout(this);
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(false);  // the program talks to no network
    column->addWidget(browser_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    browserButton_ = buttons->addButton(QStringLiteral("在浏览器中打开"), QDialogButtonBox::ActionRole);
    browserButton_->setObjectName(QStringLiteral("BtnBrowser"));
    browserButton_->setToolTip(QStringLiteral("用桌面的浏览器打开这一页"));
    connect(browserButton_, &QPushButton::clicked, this, &HelpViewer::OpenInBrowser);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    column->addWidget(buttons);
    // The title is updated on every page change, links followed included. A page without a title
    // falls back to 帮助.
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("帮助") : title);
    });
    // With no screen the area is taken as 1024x768, giving 768x614. A 1920x1080 screen gives
    // min(900,1440) by min(800,864), so 900x800.
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(qMin(900, screenArea.width() * 3 / 4), qMin(800, screenArea.height() * 4 / 5));
}

bool HelpViewer::ShowPage(const QString& path) {
    const QFileInfo page(path);
    if (!page.isFile() || !page.isReadable()) return false;
    // Searching the page's own folder lets relative links and images resolve.
    browser_->setSearchPaths({page.absolutePath()});
    browser_->setSource(QUrl::fromLocalFile(page.absoluteFilePath()), QTextDocument::HtmlResource);
    // A page that loads as empty text counts as not shown.
    return !browser_->toPlainText().isEmpty();
}

void HelpViewer::OpenInBrowser() {
    const QUrl page = browser_->source();
    if (!page.isValid()) return;
    // done may run from the event loop after the viewer has been closed and deleted. The QPointer
    // then reads null and no message is shown.
    QPointer<HelpViewer> self(this);
    opener_(page, [self, page](bool opened) {
        if (opened || !self) return;
        Tell(self, NoticeCaption(),
             QStringLiteral("桌面没有能打开这一页的浏览器：\n%1\n帮助照常在本窗口中显示。").arg(page.toLocalFile()),
             QMessageBox::Warning);
    });
}

bool OpenHelpPage(QWidget& owner, const QString& path) {
    // A missing file gets its own message, 找不到; a file that exists but will not load gets 无法打开
    // below.
    if (!QFileInfo(path).isFile()) {
        Tell(&owner, HintCaption(), QStringLiteral("找不到帮助文件 %1").arg(path));
        return false;
    }
    HelpViewer& viewer = SingleWindow<HelpViewer>(owner);
    if (!viewer.ShowPage(path)) {
        if (!viewer.isVisible()) delete &viewer;  // made for this page, never shown
        Tell(&owner, NoticeCaption(), QStringLiteral("无法打开帮助文件 %1").arg(path), QMessageBox::Warning);
        return false;
    }
    BringForward(viewer);
    return true;
}

}  // namespace chenglan::ui
