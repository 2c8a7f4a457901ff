// Help pages open on the desktop, else in the program's own viewer, else the user is told.
#include <QTextBrowser>
#include <QtTest>

#include "ModalDriver.h"
#include "Screenshot.h"
#include "ui/common/HelpViewer.h"

using namespace chenglan::ui;

class HelpViewerTest : public QObject {
    Q_OBJECT
    const QString helpDir_ = QStringLiteral(CHENGLAN_SOURCE_DIR "/dat/help/");

private slots:
    void pageOpensOnTheDesktopOrInTheProgram() {
        QWidget owner;
        QUrl asked;
        const auto desktopOpens = [&](const QUrl& url) {
            asked = url;
            return true;
        };
        const auto noDesktop = [&](const QUrl& url) {
            asked = url;
            return false;
        };

        QCOMPARE(OpenHelpPage(owner, helpDir_ + QStringLiteral("Morvel.html"), desktopOpens), HelpShownIn::Desktop);
        QVERIFY(asked.isLocalFile() && asked.toLocalFile().endsWith(QStringLiteral("/dat/help/Morvel.html")));
        QVERIFY(!owner.findChild<HelpViewer*>());

        QCOMPARE(OpenHelpPage(owner, helpDir_ + QStringLiteral("Morvel.html"), noDesktop), HelpShownIn::Program);
        auto* viewer = owner.findChild<HelpViewer*>();
        QVERIFY(viewer && viewer->isVisible());
        QCOMPARE(viewer->windowTitle(), QStringLiteral("澄岚六爻 使用说明"));
        QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("起卦的步骤")));
        viewer->resize(900, 700);
        QVERIFY(SaveScreenshot(*viewer, QStringLiteral("screenshot-help")));

        // The other page comes up in the same viewer, back from the taskbar.
        viewer->setWindowState(Qt::WindowMinimized);
        QCOMPARE(OpenHelpPage(owner, helpDir_ + QStringLiteral("mvzs.html"), noDesktop), HelpShownIn::Program);
        QCOMPARE(owner.findChildren<HelpViewer*>().size(), 1);
        QVERIFY(viewer->Browser()->toPlainText().contains(QStringLiteral("用神")));
        QVERIFY(!(viewer->windowState() & Qt::WindowMinimized));
    }

    void missingPageIsReported() {
        QWidget owner;
        bool desktopAsked = false;
        HelpShownIn shown = HelpShownIn::Desktop;
        const QList<SeenBox> boxes = WithBoxes([&] {
            shown = OpenHelpPage(owner, helpDir_ + QStringLiteral("none.html"),
                                 [&](const QUrl&) { return desktopAsked = true; });
        });
        QCOMPARE(shown, HelpShownIn::Nowhere);
        QVERIFY(!desktopAsked);
        QCOMPARE(boxes.size(), 1);
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("找不到帮助文件")));
        QVERIFY(!owner.findChild<HelpViewer*>());
    }
};

QTEST_MAIN(HelpViewerTest)
#include "HelpViewerTest.moc"
