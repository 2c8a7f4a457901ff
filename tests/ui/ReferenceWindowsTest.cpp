// The reference windows opened from the main window's menu: the I-Ching viewer, the judgment
// browser (one of each at a time, modeless, as the calendar) and the modal He Tu and Luo Shu.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "ModalDriver.h"
#include "reference/Diagram.h"
#include "ui/calendar/PerpetualCalendarWindow.h"
#include "ui/main/MainWindow.h"
#include "ui/reference/ClassicTextWindow.h"
#include "ui/reference/HeTuLuoShuWindow.h"
#include "ui/reference/JudgmentBrowser.h"
#include "ui/reference/NumberDiagramView.h"

using namespace chenglan;
using namespace chenglan::ui;

namespace {

// The label texts the viewer uses for a solid and a broken line. Drawings results are compared
// against them.
const QString kYang = QStringLiteral("━━━　");
const QString kYin = QStringLiteral("━　━　");

// Exact match on an action's text anywhere under the menu bar. It returns null when nothing
// matches, so every caller checks the result before triggering it.
QAction* MenuAction(QMainWindow& w, const QString& text) {
    for (QAction* a : w.menuBar()->findChildren<QAction*>())
        if (a->text() == text) return a;
    return nullptr;
}

// Only visible windows count. A closed window that is still a child, waiting to be deleted, is
// left out.
template <typename T>
QList<T*> Open(QMainWindow& w) {
    QList<T*> open;
    for (T* window : w.findChildren<T*>())
        if (window->isVisible()) open.append(window);
    return open;
}

// The menu entry `entry` keeps its window single: a second request brings the open one back from
// the taskbar; a request while a closed one awaits its deletion makes a fresh one, which stays.
template <typename T>
void OpensOneAtATime(QMainWindow& w, const QString& entry) {
    QAction* action = MenuAction(w, entry);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(Open<T>(w).size(), 1);
    T* first = Open<T>(w).first();
    // Minimised first, so the next request has to restore the window, not merely find it.
    first->setWindowState(Qt::WindowMinimized);
    action->trigger();
    QCOMPARE(Open<T>(w), QList<T*>{first});
    QVERIFY(!(first->windowState() & Qt::WindowMinimized));
    first->close();
    // Triggered before the closed window's deferred deletion has run. The fresh window must not be
    // confused with the dying one.
    action->trigger();
    // Delivering the deferred deletions removes the closed window. Exactly one child of the type
    // must then remain, and it must be visible.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(Open<T>(w).size(), 1);
    QCOMPARE(w.findChildren<T*>().size(), 1);
}

// No null check: the named memo must exist in the window.
QString Memo(QWidget* window, const char* name) {
    return window->findChild<QPlainTextEdit*>(QString::fromLatin1(name))->toPlainText();
}

// The six line labels lab1 to lab6, in that order.
QStringList Drawings(QWidget* window) {
    QStringList lines;
    for (int i = 1; i <= 6; ++i) lines << window->findChild<QLabel*>(QStringLiteral("lab%1").arg(i))->text();
    return lines;
}

}  // namespace

// Each test gets a fresh main window over dir_. Tool windows are its children, so cleanup's reset
// deletes them with it.
class ReferenceWindowsTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    std::unique_ptr<MainWindow> w_;

private slots:
    void init() {
        // The dat folder is made before the window is built on this path.
        QDir(dir_.path()).mkpath(QStringLiteral("dat"));
        w_ = std::make_unique<MainWindow>(dir_.path());
        w_->show();
    }
    void cleanup() { w_.reset(); }

    void everyToolWindowIsOneAtATime() {
        OpensOneAtATime<PerpetualCalendarWindow>(*w_, QStringLiteral("万年历"));
        OpensOneAtATime<ClassicTextWindow>(*w_, QStringLiteral("易经卦爻辞"));
        OpensOneAtATime<JudgmentBrowser>(*w_, QStringLiteral("六爻断语"));
    }

    void classicTextViewerByPalaceAndName() {
        QAction* entry = MenuAction(*w_, QStringLiteral("易经卦爻辞"));
        QVERIFY(entry && entry->isEnabled());
        entry->trigger();
        QCOMPARE(Open<ClassicTextWindow>(*w_).size(), 1);
        ClassicTextWindow* viewer = Open<ClassicTextWindow>(*w_).first();
        QCOMPARE(viewer->objectName(), QStringLiteral("TFrmZhouYi"));
        QVERIFY(!viewer->isModal());
        QVERIFY(viewer->windowFlags() & Qt::WindowStaysOnTopHint);
        QCOMPARE(viewer->findChild<QLabel*>(QStringLiteral("lab0"))->text(), QStringLiteral("乾为天"));
        QCOMPARE(Drawings(viewer), QStringList(6, kYang));
        QVERIFY(Memo(viewer, "memgua").startsWith(QStringLiteral("\n※乾为天:")));
        QVERIFY(Memo(viewer, "memgua").contains(QStringLiteral("\n★上九:")));
        QVERIFY(Memo(viewer, "memgua").contains(QStringLiteral("\n★用九：")));

        auto* palaces = viewer->findChild<QComboBox*>(QStringLiteral("cbogong"));
        auto* names = viewer->findChild<QComboBox*>(QStringLiteral("cboming"));
        // Palace index 7 fills the name list with its 8 hexagrams and selects the first one, 坤为地,
        // drawn as six broken lines.
        palaces->setCurrentIndex(7);
        QCOMPARE(names->count(), 8);
        QCOMPARE(names->currentText(), QStringLiteral("坤为地"));
        QCOMPARE(Drawings(viewer), QStringList(6, kYin));
        QVERIFY(Memo(viewer, "memgua").contains(QStringLiteral("\n★初六:")));
        QVERIFY(Memo(viewer, "memgua").contains(QStringLiteral("\n★用六：")));

        palaces->setCurrentIndex(0);
        // Palace 0, second name: five solid lines then one broken line, as lab1 to lab6 show them.
        names->setCurrentIndex(1);
        QCOMPARE(viewer->findChild<QLabel*>(QStringLiteral("lab0"))->text(), QStringLiteral("天风姤"));
        QCOMPARE(Drawings(viewer), (QStringList{kYang, kYang, kYang, kYang, kYang, kYin}));
        QVERIFY(Memo(viewer, "memgua").contains(QStringLiteral("\n★初六:")));
        // The 用九 section shown for 乾 is absent for this hexagram.
        QVERIFY(!Memo(viewer, "memgua").contains(QStringLiteral("★用九")));

        // A second request brings the open viewer forward; after closing, a fresh one starts at 乾.
        entry->trigger();
        QCOMPARE(Open<ClassicTextWindow>(*w_), QList<ClassicTextWindow*>{viewer});
        // The QPointer turns null once the viewer is deleted. QTRY_VERIFY runs the event loop
        // until that happens, proving BitBtn1 closes and deletes it.
        QPointer<ClassicTextWindow> closed(viewer);
        viewer->findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click();
        QTRY_VERIFY(!closed);
        entry->trigger();
        QCOMPARE(Open<ClassicTextWindow>(*w_).size(), 1);
        QCOMPARE(Open<ClassicTextWindow>(*w_).first()->findChild<QLabel*>(QStringLiteral("lab0"))->text(),
                 QStringLiteral("乾为天"));
    }

    void judgmentBrowserReadsTheSubjectsSections() {
        QFile meihy(dir_.filePath(QStringLiteral("dat/meihy.dat")));
        QVERIFY(meihy.open(QIODevice::WriteOnly));
        meihy.write(
            QByteArray::fromHex("5bccecc6f85d0d0a746f6c3d330d0a313d"
                                "bcd7"
                                "0d0a333d"
                                "b1fb"
                                "0d0a"));  // [天气] tol=3 1=甲 3=丙
        meihy.close();
        QAction* entry = MenuAction(*w_, QStringLiteral("六爻断语"));
        QVERIFY(entry && entry->isEnabled());
        // Two requests in a row still leave a single browser.
        entry->trigger();
        entry->trigger();
        QCOMPARE(Open<JudgmentBrowser>(*w_).size(), 1);
        JudgmentBrowser* browser = Open<JudgmentBrowser>(*w_).first();
        QCOMPARE(browser->objectName(), QStringLiteral("TFrmDuanYu"));
        QVERIFY(!browser->isModal());
        auto* subjects = browser->findChild<QListWidget*>(QStringLiteral("lstsel"));
        QCOMPARE(subjects->count(), 11);
        QCOMPARE(subjects->currentItem()->text(), QStringLiteral("天气"));
        // Keys run from 1 to tol, which is 3. Key 2 has no entry in the file and is shown with an
        // empty text.
        QCOMPARE(Memo(browser, "Memlst"), QStringLiteral("1:甲\n2:\n3:丙\n"));

        subjects->setCurrentRow(1);  // 求财: no section in this file
        QCOMPARE(Memo(browser, "Memlst"), QString());
        // Back to 天气, so the memo holds text again before the file is removed. Otherwise the next
        // check could not tell kept text from an empty section.
        subjects->setCurrentRow(0);
        QVERIFY(QFile::remove(dir_.filePath(QStringLiteral("dat/meihy.dat"))));
        subjects->setCurrentRow(1);  // without the file the text stays
        QCOMPARE(Memo(browser, "Memlst"), QStringLiteral("1:甲\n2:\n3:丙\n"));
    }

    // He Tu and Luo Shu open modally, so the window is driven from the callback that runs while it
    // is up. The driven flag limits the work to the first call on the visible window, and the
    // check after the call proves the callback ran at all.
    void heTuAndLuoShuSwitchByTheirLabels() {
        QAction* entry = MenuAction(*w_, QStringLiteral("河洛图像"));
        QVERIFY(entry && entry->isEnabled());
        bool driven = false;
        WithBoxes([&] { entry->trigger(); }, QMessageBox::NoButton,
                  [&](QWidget* modal) {
                      auto* window = qobject_cast<HeTuLuoShuWindow*>(modal);
                      if (driven || !window || !window->isVisible()) return;
                      driven = true;
                      QCOMPARE(window->objectName(), QStringLiteral("TFrmHeLuo"));
                      auto title = [window] {
                          // The title is the text of the diagram's second step, which must hold a
                          // Label; std::get throws if it holds anything else.
                          return std::get<Label>(window->picture()->diagram().steps().at(1)).text;
                      };
                      const QImage heTu = window->picture()->grab().toImage();
                      QCOMPARE(title(), std::string("\xba\xd3\xcd\xbc"));  // 河图
                      QTest::mouseClick(window->findChild<QLabel*>(QStringLiteral("Label2")), Qt::LeftButton);
                      QCOMPARE(title(), std::string("\xc2\xe5\xca\xe9"));  // 洛书
                      QVERIFY(window->picture()->grab().toImage() != heTu);
                      // Back and forth: each drawing starts from a clean picture.
                      QTest::mouseClick(window->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
                      QTest::mouseClick(window->findChild<QLabel*>(QStringLiteral("Label2")), Qt::LeftButton);
                      QTest::mouseClick(window->findChild<QLabel*>(QStringLiteral("Label1")), Qt::LeftButton);
                      // After switching back and forth, the He Tu picture matches its first grab
                      // pixel for pixel.
                      QCOMPARE(window->picture()->grab().toImage(), heTu);
                      // Accepting ends the modal run, so trigger() returns.
                      window->accept();
                  });
        QVERIFY(driven);
    }
};

QTEST_MAIN(ReferenceWindowsTest)
#include "ReferenceWindowsTest.moc"
