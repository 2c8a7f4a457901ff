// Where the main window opens: saved geometry kept on the screen, impossible values replaced and
// never written back, a roomy first start.
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include "FileContents.h"
#include "ui/main/MainSettings.h"
#include "ui/main/MainWindow.h"
#include "ui/main/WindowGeometry.h"

using namespace chenglan::ui;

namespace {

// The whole window, frame allowance included, lies on `area`.
bool OnArea(const QRect& client, const QRect& area) { return area.contains(client.marginsAdded(kFrameAllowance)); }

}  // namespace

class WindowGeometryTest : public QObject {
    Q_OBJECT

private slots:
    void savedGeometryIsKeptOnTheScreen_data() {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QSize>("minimum");
        QTest::addColumn<QRect>("expected");
        const QRect screen(0, 0, 1600, 1000);
        const QRect fits(100, 100, 900, 600);
        const QSize none;
        QTest::newRow("fits as saved") << fits << screen << none << fits;
        QTest::newRow("right of the screen") << QRect(1700, 50, 900, 600) << screen << none << QRect(696, 50, 900, 600);
        QTest::newRow("above and left") << QRect(-500, -400, 900, 600) << screen << none << QRect(4, 32, 900, 600);
        QTest::newRow("below") << QRect(100, 2000, 900, 600) << screen << none << QRect(100, 396, 900, 600);
        QTest::newRow("larger than the screen") << QRect(0, 0, 3000, 2000) << screen << none << QRect(4, 32, 1592, 964);
        QTest::newRow("second screen to the right")
            << QRect(1700, 50, 900, 600) << QRect(1600, 0, 1600, 1000) << none << QRect(1700, 50, 900, 600);
        // The window grows to its minimum size: that is what is kept on the screen.
        QTest::newRow("narrower than the window's minimum, near the right edge")
            << QRect(1700, 50, 925, 400) << screen << QSize(1005, 420) << QRect(591, 50, 1005, 420);
        QTest::newRow("minimum larger than the screen")
            << QRect(10, 10, 900, 600) << screen << QSize(2000, 1200) << QRect(4, 32, 1592, 964);
    }
    void savedGeometryIsKeptOnTheScreen() {
        QFETCH(QRect, saved);
        QFETCH(QRect, available);
        QFETCH(QSize, minimum);
        QFETCH(QRect, expected);
        const QRect placed = PlaceOnScreen(saved, available, minimum);
        QCOMPARE(placed, expected);
        QVERIFY(OnArea(placed, available));
    }

    void impossibleOrMissingGeometryGivesTheFirstStartSize_data() {
        QTest::addColumn<QRect>("saved");
        QTest::newRow("negative height") << QRect(10, 10, 99999, -3);
        QTest::newRow("huge width") << QRect(10, 10, 99999, 600);
        QTest::newRow("zero size") << QRect(10, 10, 0, 0);
        QTest::newRow("tiny") << QRect(10, 10, 40, 30);
        QTest::newRow("absurd position") << QRect(9999999, 10, 900, 600);
    }
    void impossibleOrMissingGeometryGivesTheFirstStartSize() {
        QFETCH(QRect, saved);
        QVERIFY(IsImpossibleGeometry(saved));
        const QRect screen(0, 0, 1366, 768);
        QCOMPARE(PlaceOnScreen(saved, screen), FirstStartGeometry(screen));
        QCOMPARE(PlaceOnScreen(std::nullopt, screen), FirstStartGeometry(screen));
    }

    void firstStartFitsCommonScreens_data() {
        QTest::addColumn<QRect>("available");
        QTest::newRow("1366x768 with a panel") << QRect(0, 0, 1366, 740);
        QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1050);
        QTest::newRow("2560x1440 second screen") << QRect(1920, 0, 2560, 1440);
    }
    void firstStartFitsCommonScreens() {
        QFETCH(QRect, available);
        const QRect first = FirstStartGeometry(available);
        QVERIFY(OnArea(first, available));
        // Room for the record list, the chart with its reading and the memo side by side.
        QVERIFY2(first.width() >= 1150 && first.height() >= 620,
                 qPrintable(QStringLiteral("%1x%2").arg(first.width()).arg(first.height())));
    }

    // End to end: a window saved narrower than it can be, near the right edge, opens whole on the
    // screen at the width it really takes.
    void narrowSavedWindowNearTheRightEdgeOpensWhole() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("dat"));
        const QString ini = dir.path() + QStringLiteral("/dat/mvinit.ini");
        QVERIFY(WriteFile(ini, "[winpos]\r\nleft=1300\r\ntop=10\r\nwidth=300\r\nheight=400\r\nstate=0\r\n"));
        MainWindow w(dir.path());
        w.show();
        QVERIFY(w.width() > 300);  // the window cannot be as narrow as saved
        QVERIFY2(OnArea(w.geometry(), w.screen()->availableGeometry()),
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));
    }

    // End to end: a window saved off screen with an impossible size opens whole on the screen, and
    // what it writes back at exit is what it opened with, even when it closes maximised.
    void impossibleSavedValuesAreNotWrittenBack() {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath(QStringLiteral("dat"));
        const QString ini = dir.path() + QStringLiteral("/dat/mvinit.ini");
        QVERIFY(WriteFile(ini, "[winpos]\r\nleft=1700\r\ntop=10\r\nwidth=99999\r\nheight=-3\r\nstate=0\r\n"));
        QRect opened;
        {
            MainWindow w(dir.path());
            w.show();
            opened = w.geometry();
            QVERIFY2(OnArea(opened, w.screen()->availableGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                                     .arg(opened.x())
                                                                                     .arg(opened.y())
                                                                                     .arg(opened.width())
                                                                                     .arg(opened.height())));
            w.showMaximized();
            QCoreApplication::processEvents();
            w.close();
        }
        const MainSettings saved = MainSettings::Load(ini);
        QCOMPARE(saved.state, 2);
        QCOMPARE(saved.geometry, opened);
        QVERIFY(!IsImpossibleGeometry(saved.geometry));
    }
};

// Runs offscreen on a 1366×768 screen, the smallest the window is made for.
int main(int argc, char** argv) {
    QTemporaryDir config;
    const QString path = config.path() + QStringLiteral("/screen.json");
    if (!WriteFile(path, R"({"screens": [{"name": "small", "x": 0, "y": 0, "width": 1366, "height": 768,
                            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})"))
        return 1;
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + path).toLocal8Bit());
    QApplication app(argc, argv);
    WindowGeometryTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "WindowGeometryTest.moc"
