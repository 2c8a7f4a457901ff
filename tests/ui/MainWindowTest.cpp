// The main window's start-up, settings file and layout.
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>

#include "MainWindowParts.h"
#include "Screenshot.h"
#include "ui/common/RememberedFolder.h"
#include "ui/main/MainSettings.h"
#include "ui/main/MainWindow.h"
#include "ui/main/ProgramTitle.h"
#include "ui/panes/ReadingPane.h"
#include "ui/records/RecordListModel.h"

using namespace chenglan::ui;

// Each test builds its own window over its own temporary folder, so settings written by one test
// never reach another.
class MainWindowTest : public QObject {
    Q_OBJECT

    static QString MakeAppDir(QTemporaryDir& dir) {
        // The window keeps its settings file in the dat subfolder, so that folder must exist
        // before the window is built.
        QDir(dir.path()).mkpath(QStringLiteral("dat"));
        return dir.path();
    }

private slots:
    void startUpShowsTheDefaults() {
        QTemporaryDir dir;
        MainWindow w(MakeAppDir(dir));
        w.show();
        QCOMPARE(w.windowTitle(), ProgramTitle());
        auto* name = w.findChild<QLineEdit*>(QStringLiteral("Edtname"));
        auto* matter = w.findChild<QLineEdit*>(QStringLiteral("Cbolei"));
        auto* useGod = w.findChild<QComboBox*>(QStringLiteral("lstqu"));
        auto* methods = w.findChild<QComboBox*>(QStringLiteral("CboQiGua"));
        QCOMPARE(name->text(), QStringLiteral("某人"));
        QCOMPARE(matter->text(), QStringLiteral("关心的事情"));
        QCOMPARE(useGod->count(), 5);
        QCOMPARE(useGod->currentText(), QStringLiteral("兄弟"));
        // The seven methods at even positions, separators between them that cannot be chosen.
        QCOMPARE(methods->count(), 13);
        QCOMPARE(methods->itemText(0), QStringLiteral("铜钱摇卦"));
        QCOMPARE(methods->itemText(12), QStringLiteral("随机起卦"));
        // Checks the odd indexes 1 to 11, the separators, for the missing ItemIsEnabled flag, so
        // they cannot be picked.
        for (int i = 1; i < 13; i += 2)
            QVERIFY(!(methods->model()->flags(methods->model()->index(i, 0)) & Qt::ItemIsEnabled));
        // At first start the record list shows its columns whole.
        auto* list = w.findChild<QTreeView*>(QStringLiteral("ListView1"));
        // Lets the pending layout run so the column widths and scroll bar match the shown window.
        QCoreApplication::processEvents();
        QCOMPARE(list->horizontalScrollBar()->maximum(), 0);
        // There is no horizontal scrolling, and the id column starts early enough to show at least
        // its minimum width inside the viewport.
        QVERIFY(list->header()->sectionViewportPosition(RecordListModel::IdColumn) +
                    list->header()->minimumSectionSize() <=
                list->viewport()->width());
        QCOMPARE(SixLinePane(w)->PaneFontSize(), 12);
        QCOMPARE(WindowsFromColor(SixLinePane(w)->Background()), 12635344);
    }

    void askerAndMatterAreLimitedInGbkBytes() {
        QTemporaryDir dir;
        MainWindow w(MakeAppDir(dir));
        w.show();
        auto* name = w.findChild<QLineEdit*>(QStringLiteral("Edtname"));
        name->clear();
        // Text is committed through an input-method event, the path CJK input takes, so the byte
        // limit must apply to committed text and not only to keystrokes. Each of these characters
        // takes two bytes in GBK, so five fit in 10 bytes and a sixth would need 12.
        QInputMethodEvent typing;
        typing.setCommitString(QStringLiteral("张三李四王五赵六"));
        QCoreApplication::sendEvent(name, &typing);
        QCOMPARE(name->text(), QStringLiteral("张三李四王"));  // 10 bytes
    }

    void settingsPersistAcrossARestart() {
        QTemporaryDir dir;
        const QString appDir = MakeAppDir(dir);
        const QString ini = appDir + QStringLiteral("/dat/mvinit.ini");
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The file is written by hand with CRLF line ends and GBK bytes. listwid=10 is below the
        // smallest width kept, and bcolor=255 is a Windows-style colour value that comes back as
        // pure red.
        f.write(
            "[winpos]\r\nleft=20\r\ntop=30\r\nwidth=900\r\nheight=600\r\nstate=0\r\nlistwid=10\r\nmeowid=150\r\n"
            "[minggao]\r\nfsize=14\r\nbcolor=255\r\n[classes]\r\n1=\xC4\xAC\xC8\xCF\r\n[folders]\r\npanes=/srv/"
            "\xD8\xD4\r\n");
        f.close();
        {
            // Inner scope: the window is destroyed before the file is reloaded, so what it writes
            // on closing is on disk.
            MainWindow w(appDir);
            w.show();
            QCOMPARE(SixLinePane(w)->PaneFontSize(), 14);
            QCOMPARE(PlumPane(w)->Background(), QColor(255, 0, 0));
            auto* splitter = w.findChild<QSplitter*>();
            QCOMPARE(splitter->sizes().value(0), 30);  // listwid below 30 becomes 30
            // The folders the file dialogs last used come back, and the ones used now are kept.
            QCOMPARE(RememberedFolder(w, kPaneFolder), QStringLiteral("/srv/卦"));
            RememberFolder(w, kHistoryFolder, QStringLiteral("/media/备份"));
            // The window is maximised before closing, so the saved state records maximised while
            // the geometry stays the last normal one.
            w.showMaximized();
            QCoreApplication::processEvents();
            w.close();
        }
        const MainSettings saved = MainSettings::Load(ini);
        QCOMPARE(saved.state, 2);
        QCOMPARE(saved.geometry, QRect(20, 30, 900, 600));  // maximised: geometry kept from before
        QCOMPARE(saved.fontSize, 14);
        QCOMPARE(saved.fontName, QStringLiteral("宋体"));
        QCOMPARE(saved.listWidth, 30);
        QCOMPARE(saved.paneFolder, QStringLiteral("/srv/卦"));
        QCOMPARE(saved.historyFolder, QStringLiteral("/media/备份"));
        QVERIFY(QFile(ini).open(QIODevice::ReadOnly));
        QFile again(ini);
        QVERIFY(again.open(QIODevice::ReadOnly));
        const QByteArray bytes = again.readAll();
        QVERIFY(bytes.contains("fname=\xCB\xCE\xCC\xE5"));           // 宋体 in GBK
        QVERIFY(bytes.contains("[classes]\r\n1=\xC4\xAC\xC8\xCF"));  // other sections kept
    }

    void screenshotOfTheWindow() {
        QTemporaryDir dir;
        MainWindow w(MakeAppDir(dir));
        w.show();
        w.resize(1100, 640);
        QCoreApplication::processEvents();
        QVERIFY(SaveScreenshot(w, QStringLiteral("screenshot-main")));
    }
};

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
