// Help pages open in the program's own viewer; its browser button reports a desktop that cannot
// open them, judged by the opener's exit status; a missing page is reported.
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QtTest>

#include "FileContents.h"
#include "ModalDriver.h"
#include "Screenshot.h"
#include "ui/common/HelpViewer.h"

using namespace chenglan::ui;

namespace {

// Runs the desktop's opener with an xdg-open of the test's own first on the path: a script that
// ends with `exitCode`, or none at all when `exitCode` is negative (and no other one on the path).
// Answers whether the opener reported the page opened.
bool DesktopOpens(int exitCode) {
    QTemporaryDir bin;
    if (exitCode >= 0) {
        const QString script = bin.path() + QStringLiteral("/xdg-open");
        if (!WriteFile(script, QStringLiteral("#!/bin/sh\nexit %1\n").arg(exitCode).toLatin1())) return true;
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", exitCode >= 0 ? bin.path().toLocal8Bit() + ":" + path : bin.path().toLocal8Bit());
    std::optional<bool> opened;
    OpenOnDesktop(QUrl::fromLocalFile(QStringLiteral("/tmp/page.html")), [&](bool ok) { opened = ok; });
    qputenv("PATH", path);
    if (!QTest::qWaitFor([&] { return opened.has_value(); }, 10000)) return true;
    return *opened;
}

}  // namespace

class HelpViewerTest : public QObject {
    Q_OBJECT
    const QString helpDir_ = QStringLiteral(CHENGLAN_SOURCE_DIR "/dat/help/");

private slots:
    void pageOpensInTheProgramsViewer() {
        QWidget owner;
        QVERIFY(OpenHelpPage(owner, helpDir_ + QStringLiteral("Morvel.html")));
        auto* viewer = owner.findChild<HelpViewer*>();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("澄岚六爻 使用说明"));
        QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("起卦的步骤")));
        viewer->resize(900, 700);
        QVERIFY(SaveScreenshot(*viewer, QStringLiteral("screenshot-help")));

        // The other page comes up in the same viewer, back from the taskbar.
        viewer->setWindowState(Qt::WindowMinimized);
        QVERIFY(OpenHelpPage(owner, helpDir_ + QStringLiteral("mvzs.html")));
        QCOMPARE(owner.findChildren<HelpViewer*>().size(), 1);
        QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("用神")));
        QVERIFY(!(viewer->windowState() & Qt::WindowMinimized));
    }

    // 在浏览器中打开 hands the page on view to the desktop; a desktop that cannot open it is
    // reported, and the page stays in the viewer.
    void browserButtonReportsADesktopThatCannotOpenThePage() {
        QWidget owner;
        QVERIFY(OpenHelpPage(owner, helpDir_ + QStringLiteral("Morvel.html")));
        auto* viewer = owner.findChild<HelpViewer*>();
        for (const bool desktopOpens : {true, false}) {
            QUrl asked;
            viewer->SetDesktopOpener([&](const QUrl& url, const std::function<void(bool)>& done) {
                asked = url;
                done(desktopOpens);
            });
            const QList<SeenBox> boxes =
                WithBoxes([&] { viewer->findChild<QPushButton*>(QStringLiteral("BtnBrowser"))->click(); });
            QVERIFY(asked.isLocalFile() && asked.toLocalFile().endsWith(QStringLiteral("/dat/help/Morvel.html")));
            QCOMPARE(boxes.size(), desktopOpens ? 0 : 1);
            if (!desktopOpens) QVERIFY(boxes[0].text.startsWith(QStringLiteral("桌面没有能打开这一页的浏览器")));
            QVERIFY(viewer->isVisible());
        }
    }

    // The desktop's opener is judged by its exit status: an xdg-open that fails (no browser) or
    // none at all has not opened the page.
    void desktopOpenerIsJudgedByItsExitStatus() {
        QVERIFY(DesktopOpens(0));
        QVERIFY(!DesktopOpens(3));
        QVERIFY(!DesktopOpens(-1));
    }

    void missingPageIsReported() {
        QWidget owner;
        bool shown = true;
        const QList<SeenBox> boxes =
            WithBoxes([&] { shown = OpenHelpPage(owner, helpDir_ + QStringLiteral("none.html")); });
        QVERIFY(!shown);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("找不到帮助文件")));
        QVERIFY(!owner.findChild<HelpViewer*>());
    }
};

QTEST_MAIN(HelpViewerTest)
#include "HelpViewerTest.moc"
