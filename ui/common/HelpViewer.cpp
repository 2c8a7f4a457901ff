#include "ui/common/HelpViewer.h"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/SingleWindow.h"

namespace chenglan::ui {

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
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    column->addWidget(buttons);
    connect(browser_, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser_->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("帮助") : title);
    });
    const QRect screenArea = screen() ? screen()->availableGeometry() : QRect(0, 0, 1024, 768);
    resize(qMin(900, screenArea.width() * 3 / 4), qMin(800, screenArea.height() * 4 / 5));
}

bool HelpViewer::ShowPage(const QString& path) {
    const QFileInfo page(path);
    if (!page.isFile() || !page.isReadable()) return false;
    browser_->setSearchPaths({page.absolutePath()});
    browser_->setSource(QUrl::fromLocalFile(page.absoluteFilePath()), QTextDocument::HtmlResource);
    return !browser_->toPlainText().isEmpty();
}

HelpShownIn OpenHelpPage(QWidget& owner, const QString& path, const DesktopOpener& openOnDesktop) {
    const QFileInfo page(path);
    if (!page.isFile()) {
        Tell(&owner, HintCaption(), QStringLiteral("找不到帮助文件 %1").arg(path));
        return HelpShownIn::Nowhere;
    }
    const QUrl url = QUrl::fromLocalFile(page.absoluteFilePath());
    if (openOnDesktop ? openOnDesktop(url) : QDesktopServices::openUrl(url)) return HelpShownIn::Desktop;
    HelpViewer& viewer = SingleWindow<HelpViewer>(owner);
    if (!viewer.ShowPage(path)) {
        if (!viewer.isVisible()) delete &viewer;  // made for this page, never shown
        Tell(&owner, NoticeCaption(), QStringLiteral("无法打开帮助文件 %1").arg(path), QMessageBox::Warning);
        return HelpShownIn::Nowhere;
    }
    BringForward(viewer);
    return HelpShownIn::Program;
}

}  // namespace chenglan::ui
