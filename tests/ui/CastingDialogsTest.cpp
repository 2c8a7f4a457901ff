// The casting dialogs driven through their buttons: coins (by hand and simulated), hexagram name,
// two trigrams, casting time, chart settings and the stroke editor.
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "ChildWidget.h"
#include "ModalDriver.h"
#include "Screenshot.h"
#include "casting/CoinCast.h"
#include "casting/TimeCast.h"
#include "ui/casting/CastingDialogs.h"
#include "ui/casting/CastingSession.h"
#include "ui/casting/CastingTimeDialog.h"
#include "ui/casting/ChartSettingsDialog.h"
#include "ui/casting/CoinCastDialog.h"
#include "ui/casting/NameCastDialog.h"
#include "ui/casting/StrokeEditorDialog.h"
#include "ui/casting/TimeCastDialog.h"
#include "ui/casting/TimePickers.h"
#include "ui/casting/TrigramCastDialog.h"

// Registers CastingTime with the meta-type system so castingTimeDates_data can use it as a QTest
// column type and castingTimeDates can read it back with QFETCH.
Q_DECLARE_METATYPE(chenglan::ui::CastingTime)

using namespace chenglan;
using namespace chenglan::ui;

namespace {

// Shows the widget and processes pending events so it is laid out and painted before the capture,
// then saves it as "screenshot-<name>". If saving fails, QVERIFY records the failure and returns
// from this helper only, so the calling test keeps running.
void Screenshot(QWidget& w, const char* name) {
    w.show();
    QCoreApplication::processEvents();
    QVERIFY(SaveScreenshot(w, QStringLiteral("screenshot-%1").arg(QLatin1String(name))));
}

// Creates a "dat" folder under the temporary directory and returns the directory's root, which the
// dialogs take as their application folder. Files such as dat/set.ini and dat/hzlen.dat are then
// looked up beneath it. The result of mkpath is not checked.
QString MakeAppDir(QTemporaryDir& dir) {
    QDir(dir.path()).mkpath(QStringLiteral("dat"));
    return dir.path();
}

}  // namespace

// Each private slot is one QtTest case, and a slot ending in _data supplies the rows for the slot
// of the same name. Every case builds its own dialog and drives it through named children found
// with Child, or through its public slots.
class CastingDialogsTest : public QObject {
    Q_OBJECT

private slots:
    // Each item is the index of the radio button to click in one of six groups, with group 0 as
    // the top line. The rows show the mapping: item n gives digit n+1 at the same place in
    // mainLines. Group 5 is the last character. In changedLines a 4 becomes 1 and a 3 becomes 2.
    // For example, {2,1,3,0,1,2} gives "324123" and then "221122".
    void coinsByHand_data() {
        QTest::addColumn<QList<int>>("items");  // top line first
        QTest::addColumn<QString>("mainLines");
        QTest::addColumn<QString>("changedLines");
        QTest::newRow("all one back") << QList<int>{0, 0, 0, 0, 0, 0} << "111111"
                                      << "111111";
        QTest::newRow("three faces on the first line") << QList<int>{0, 0, 0, 0, 0, 3} << "111114"
                                                       << "111111";
        QTest::newRow("mixed") << QList<int>{2, 1, 3, 0, 1, 2} << "324123"
                               << "221122";
    }
    // Clicks RdoBox<group>_<item> for every group and then Btnsok. The dialog must be accepted and
    // hold a Result whose two line strings match the row.
    void coinsByHand() {
        QFETCH(QList<int>, items);
        QFETCH(QString, mainLines);
        QFETCH(QString, changedLines);
        CoinCastDialog dialog;
        for (int g = 0; g < 6; ++g)
            Child<QRadioButton>(dialog, QStringLiteral("RdoBox%1_%2").arg(g).arg(items[g]).toLatin1())->click();
        Child<QPushButton>(dialog, "Btnsok")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(dialog.Result());
        QCOMPARE(QString::fromStdString(dialog.Result()->mainLines), mainLines);
        QCOMPARE(QString::fromStdString(dialog.Result()->changedLines), changedLines);
    }

    // The dialog and the replay source share one seed, so drawing from replay in step with the
    // dialog predicts each throw. This works only while each onSpinTick draws exactly three bits,
    // which is what the loop below assumes.
    void coinsSimulated() {
        RandomSource random(20260405);
        RandomSource replay(20260405);
        CoinCastDialog dialog(nullptr, &random);
        auto* start = Child<QPushButton>(dialog, "Btosat");
        auto* stop = Child<QPushButton>(dialog, "Btostop");
        auto* again = Child<QPushButton>(dialog, "Btnresture");
        auto* timer = dialog.findChild<QTimer*>();
        QCOMPARE(start->text(), QStringLiteral("第1次摇"));
        QVERIFY(stop->isEnabled());  // enabled at opening: pressing it selects nothing
        stop->click();
        QCOMPARE(start->text(), QStringLiteral("第1次摇"));
        QVERIFY(!stop->isEnabled());

        // Index 0 holds the first throw, which is the bottom line. This is the order
        // CastOfCoinThrows is given at the end.
        std::array<int, 6> backsBottomFirst{};
        for (int k = 0; k < 6; ++k) {
            start->click();
            // Pressing start runs the animation timer at 16 ms, disables start and 重来 and enables
            // stop. The ticks are then driven by hand through onSpinTick, so the test does not
            // wait on the timer.
            QVERIFY(timer->isActive());
            QCOMPARE(timer->interval(), 16);
            QVERIFY(!start->isEnabled() && !again->isEnabled() && stop->isEnabled());
            int backs = 0;
            // Throw k turns k+1 times. Only the last turn's three bits decide the throw, because
            // backs is overwritten on every turn. For example, the third throw (k = 2) spends nine
            // bits and keeps the last three.
            for (int tick = 0; tick <= k; ++tick) {  // a different number of turns per throw
                dialog.onSpinTick();
                backs = replay.NextBit() + replay.NextBit() + replay.NextBit();
            }
            backsBottomFirst[k] = backs;
            stop->click();
            QVERIFY(!timer->isActive());
            // After each stop the start label names the next throw, from 第2次摇 up to 第6次摇. After
            // the sixth throw (k = 5) it reads 布卦, and the next press casts.
            QCOMPARE(start->text(), k < 5 ? QStringLiteral("第%1次摇").arg(k + 2) : QStringLiteral("布卦"));
            // k = 0 fills group 5 and k = 5 fills group 0, the top line.
            const int group = 5 - k;  // the first throw fills 初爻 (the last group)
            QVERIFY(Child<QRadioButton>(dialog,
                                        QStringLiteral("RdoBox%1_%2").arg(group).arg(CoinItemOfBacks(backs)).toLatin1())
                        ->isChecked());
        }
        // A simulated throw only preselects: the user changes 上爻 by hand before casting.
        Child<QRadioButton>(dialog, "RdoBox0_3")->click();
        // RdoBox0_3 was clicked last, so the top line (index 0) becomes 4 in the main lines and 1
        // in the changed lines, the same mapping coinsByHand shows for item 3. The simulated throw
        // for that line is overridden.
        Cast expected = CastOfCoinThrows(backsBottomFirst);
        expected.mainLines[0] = '4';
        expected.changedLines[0] = '1';
        start->click();  // the seventh press casts
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Result()->mainLines, expected.mainLines);
        QCOMPARE(dialog.Result()->changedLines, expected.changedLines);
    }

    // Three throws, then 重来. The label must return to the first throw, with start enabled and stop
    // disabled. The next throw must then refill group 5 (初爻) even though earlier throws were
    // already taken.
    void coinsRestartRefillsTheFirstLine() {
        RandomSource random(3);
        RandomSource replay(3);
        CoinCastDialog dialog(nullptr, &random);
        auto* start = Child<QPushButton>(dialog, "Btosat");
        auto* stop = Child<QPushButton>(dialog, "Btostop");
        for (int k = 0; k < 3; ++k) {
            start->click();
            dialog.onSpinTick();
            // The comma expression draws three bits, keeping replay in step with the one tick of
            // each throw.
            replay.NextBit(), replay.NextBit(), replay.NextBit();
            stop->click();
        }
        Child<QPushButton>(dialog, "Btnresture")->click();
        QCOMPARE(start->text(), QStringLiteral("第1次摇"));
        QVERIFY(start->isEnabled() && !stop->isEnabled());
        // The fourth draw of three bits is the first one after the restart, so it predicts what
        // the refilled group 5 will show.
        const int expected = CoinItemOfBacks(replay.NextBit() + replay.NextBit() + replay.NextBit());
        // (expected + 1) % 4 always differs from expected. Preselecting it means the check below
        // can pass only if the throw really overwrote group 5.
        Child<QRadioButton>(dialog, QStringLiteral("RdoBox5_%1").arg((expected + 1) % 4).toLatin1())->click();
        Child<QRadioButton>(dialog, "RdoBox4_2")->click();
        start->click();
        dialog.onSpinTick();
        stop->click();
        // One throw after the restart moves the label to the second throw. It fills group 5 and
        // leaves group 4 as it was clicked.
        QCOMPARE(start->text(), QStringLiteral("第2次摇"));
        QVERIFY(Child<QRadioButton>(dialog, QStringLiteral("RdoBox5_%1").arg(expected).toLatin1())->isChecked());
        QVERIFY(Child<QRadioButton>(dialog, "RdoBox4_2")->isChecked());  // kept by 重来
    }

    void coinsCancelled() {
        CoinCastDialog dialog;
        // The zero-delay timer runs inside the event loop that exec starts and presses BitBtn1
        // there. Without it exec would block and nothing would close the dialog.
        QTimer::singleShot(0, &dialog, [&dialog] { Child<QPushButton>(dialog, "BitBtn1")->click(); });
        dialog.exec();
        // Closing through BitBtn1 leaves no Result.
        QVERIFY(!dialog.Result());
    }

    // The coin image must be transparent at its centre (32, 32) and at a corner (1, 1), and drawn
    // at (32, 8) on the ring. Face and back must give different images.
    void coinPicturesDiffer() {
        const QImage face = CoinPicture(false, 64).toImage();
        const QImage back = CoinPicture(true, 64).toImage();
        QVERIFY(face != back);
        QCOMPARE(face.pixelColor(32, 32).alpha(), 0);  // the square hole
        QCOMPARE(face.pixelColor(1, 1).alpha(), 0);    // round: the corner is empty
        QVERIFY(face.pixelColor(32, 8).alpha() > 0);
        // On a 2× screen the picture has twice the pixels, not a small one scaled up.
        const QPixmap sharp = CoinPicture(false, 64, 2.0);
        // With a device pixel ratio of 2 the logical size stays 64×64 while the pixmap holds
        // 128×128 pixels. The centre therefore moves to (64, 64) in device pixels.
        QCOMPARE(sharp.deviceIndependentSize(), QSizeF(64, 64));
        QCOMPARE(sharp.size(), QSize(128, 128));
        QCOMPARE(sharp.toImage().pixelColor(64, 64).alpha(), 0);
        QCOMPARE(sharp.toImage().pixelColor(2, 2).alpha(), 0);
    }

    // column and row pick a cell through SelectCell, and ticked lists the Chk boxes to tick. The
    // rows show that Chk i changes character 5 − i, so Chk0 is the last character. A ticked 1
    // becomes 3 and a ticked 2 becomes 4. In changedLines a 3 becomes 2 and a 4 becomes 1. For
    // example, 坤 "222222" with Chk5 and Chk2 gives "422422" and then "122122".
    void hexagramName_data() {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<QString>("mainLines");
        QTest::addColumn<QString>("changedLines");
        QTest::newRow("乾为天") << 0 << 1 << QList<int>{} << "111111"
                                << "111111";
        QTest::newRow("火天大有, 初爻") << 0 << 8 << QList<int>{0} << "121113"
                                        << "121112";
        QTest::newRow("坤为地, 上爻 and 三爻") << 7 << 1 << QList<int>{5, 2} << "422422"
                                               << "122122";
    }
    // Only Btnok is pressed, and Result must hold the selected hexagram with the ticked lines
    // marked.
    void hexagramName() {
        QFETCH(int, column);
        QFETCH(int, row);
        QFETCH(QList<int>, ticked);
        QFETCH(QString, mainLines);
        QFETCH(QString, changedLines);
        NameCastDialog dialog;
        dialog.SelectCell(column, row);
        for (int i : ticked) Child<QCheckBox>(dialog, QStringLiteral("Chk%1").arg(i).toLatin1())->setChecked(true);
        Child<QPushButton>(dialog, "Btnok")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(QString::fromStdString(dialog.Result()->mainLines), mainLines);
        QCOMPARE(QString::fromStdString(dialog.Result()->changedLines), changedLines);
    }

    // The grid uses QTableWidget's item(row, column). 火天大有 sits at item(7, 0), while hexagramName
    // reaches it with SelectCell(0, 8). The row given to SelectCell is therefore one more than the
    // grid's row index.
    void hexagramNameGrid() {
        NameCastDialog dialog;
        auto* grid = Child<QTableWidget>(dialog, "sgridgua");
        QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("  乾宫"));
        QCOMPARE(grid->horizontalHeaderItem(7)->text(), QStringLiteral("  坤宫"));
        QCOMPARE(grid->item(7, 0)->text().trimmed(), QStringLiteral("火天大有"));
        QCOMPARE(grid->item(0, 3)->text().trimmed(), QStringLiteral("震为雷"));
        Screenshot(dialog, "gname");
    }

    // Row 7 in both lists is 坤八, so the six lines are all 2 before the ticks. Ticking all six
    // boxes turns every line into 4 in the main lines and 1 in the changed lines.
    void trigramsAllMoving() {
        TrigramCastDialog dialog;
        Child<QListWidget>(dialog, "ListBox1")->setCurrentRow(7);
        Child<QListWidget>(dialog, "ListBox2")->setCurrentRow(7);
        QCOMPARE(Child<QListWidget>(dialog, "ListBox1")->currentItem()->text(), QStringLiteral("坤八"));
        for (int i = 0; i < 6; ++i)
            Child<QCheckBox>(dialog, QStringLiteral("Chk%1").arg(i).toLatin1())->setChecked(true);
        Screenshot(dialog, "gother");
        Child<QPushButton>(dialog, "Btnok")->click();
        QCOMPARE(dialog.Result()->mainLines, std::string("444444"));
        QCOMPARE(dialog.Result()->changedLines, std::string("111111"));
    }

    // ListBox1 supplies the first three characters (离, "121") and ListBox2 the last three (坎,
    // "212"). Chk4 changes character 1, so "121212" becomes "141212", and that 4 turns into 1 in
    // the changed lines.
    void trigramsUpperAndLower() {
        TrigramCastDialog dialog;
        Child<QListWidget>(dialog, "ListBox1")->setCurrentRow(2);  // 离
        Child<QListWidget>(dialog, "ListBox2")->setCurrentRow(5);  // 坎
        Child<QCheckBox>(dialog, "Chk4")->setChecked(true);
        Child<QPushButton>(dialog, "Btnok")->click();
        QCOMPARE(dialog.Result()->mainLines, std::string("141212"));
        QCOMPARE(dialog.Result()->changedLines, std::string("111212"));
    }

    // The bounds 1900 and 2050 are accepted, one year past either bound is refused, and text that
    // does not parse as a number is refused the same way.
    void castingTimeYears_data() {
        QTest::addColumn<QString>("year");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("1899") << "1899" << false;
        QTest::newRow("1900") << "1900" << true;
        QTest::newRow("2050") << "2050" << true;
        QTest::newRow("2051") << "2051" << false;
        QTest::newRow("not a number") << "20x0" << false;
    }
    // The day combo holds day − 1 and the month combo month − 1. Index 27 and index 1 therefore
    // give 28 February, a date every year has, so only the year decides the outcome. The dialog is
    // shown so that visibility and focus can be checked after a refusal.
    void castingTimeYears() {
        QFETCH(QString, year);
        QFETCH(bool, accepted);
        CastingTime start;
        start.time = {2001, 5, 6, 7, 8};
        CastingTimeDialog dialog(start);
        dialog.show();
        auto* edit = Child<QLineEdit>(dialog, "Edtyear");
        edit->setText(year);
        Child<QComboBox>(dialog, "cbod")->setCurrentIndex(27);
        Child<QComboBox>(dialog, "cbom")->setCurrentIndex(1);
        // WithBoxes runs the click and returns the caption and text of each message box raised
        // during it.
        const QList<SeenBox> boxes = WithBoxes([&] { Child<QPushButton>(dialog, "Btnok")->click(); });
        if (accepted) {
            QVERIFY(boxes.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(int(dialog.Result()->time.year), year.toInt());
            QCOMPARE(int(dialog.Result()->time.month), 2);
            QCOMPARE(int(dialog.Result()->time.day), 28);
            QCOMPARE(int(dialog.Result()->time.hour), 7);
        } else {
            // A refused year raises exactly one box. The dialog then stays open with no Result and
            // puts the focus back on the year edit.
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].caption, QStringLiteral("时间错误"));
            QCOMPARE(boxes[0].text, QStringLiteral("起卦年份在 1900-2050之间,请重新输入！"));
            QVERIFY(dialog.isVisible());
            QVERIFY(!dialog.Result());
            QCOMPARE(dialog.focusWidget(), edit);
        }
    }

    // A date the calendar does not hold is refused in the dialog, which stays open with the day
    // list focused; the days around it are taken.
    void castingTimeDates_data() {
        // Each CastingTime is written as {time, lunar, leap}. The Gregorian rows probe month
        // lengths and 29 February in leap and common years. The lunar rows probe a 30th day and a
        // leap month that one year has and the other lacks. An empty refusal means the date must
        // be taken.
        QTest::addColumn<CastingTime>("entered");
        QTest::addColumn<QString>("refusal");
        const QString noSuchDate = QStringLiteral("不存在这个日期,请重新输入！");
        QTest::newRow("2026-02-31") << CastingTime{{2026, 2, 31, 0, 54}} << noSuchDate;
        QTest::newRow("2024-02-29") << CastingTime{{2024, 2, 29, 0, 54}} << QString();
        QTest::newRow("2023-02-29") << CastingTime{{2023, 2, 29, 0, 54}} << noSuchDate;
        QTest::newRow("2026-04-31") << CastingTime{{2026, 4, 31, 12, 0}} << noSuchDate;
        QTest::newRow("lunar 2026-2-30") << CastingTime{{2026, 2, 30, 8, 0}, true} << noSuchDate;
        QTest::newRow("lunar 2026-1-30") << CastingTime{{2026, 1, 30, 8, 0}, true} << QString();
        QTest::newRow("lunar leap 2026-3")
            << CastingTime{{2026, 3, 1, 8, 0}, true, true} << QStringLiteral("此年没有闰3月,请重新确定月份！");
        QTest::newRow("lunar leap 2025-6") << CastingTime{{2025, 6, 1, 8, 0}, true, true} << QString();
        // The year 2050 alone passes the year check of castingTimeYears. This row shows that hour
        // 23 on the last day of 2050 is still refused, with the out-of-range text.
        QTest::newRow("2050-12-31 23h") << CastingTime{{2050, 12, 31, 23, 0}}
                                        << QStringLiteral("时间越界，年份在1900-2050之间");
    }
    // Load puts the entered time straight into the pickers. Every row therefore starts from the
    // same widgets, whatever the constructor set.
    void castingTimeDates() {
        QFETCH(CastingTime, entered);
        QFETCH(QString, refusal);
        CastingTimeDialog dialog(CastingTime{{2001, 5, 6, 7, 8}});
        dialog.show();
        dialog.Pickers()->Load(entered);
        const QList<SeenBox> boxes = WithBoxes([&] { Child<QPushButton>(dialog, "Btnok")->click(); });
        // An accepted date must come back unchanged, including the leap flag.
        if (refusal.isEmpty()) {
            QVERIFY(boxes.isEmpty());
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.Result()->time, entered.time);
            QCOMPARE(dialog.Result()->leap, entered.leap);
            return;
        }
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("时间错误"));
        QCOMPARE(boxes[0].text, refusal);
        QVERIFY(dialog.isVisible() && !dialog.Result());
        // A refused date keeps the dialog open with no Result and moves the focus to the day
        // combo.
        QCOMPARE(dialog.focusWidget(), Child<QComboBox>(dialog, "cbod"));
    }

    // The lunar flag checks Rdonl and the leap flag checks Chkrun. The hour combo lists one item
    // per hour, with index = hour, so 23 shows 23时子.
    void castingTimeLoadsAndStoresTheFlags() {
        CastingTime start;
        start.time = {1988, 6, 15, 23, 45};
        start.lunar = true;
        start.leap = true;
        CastingTimeDialog dialog(start);
        QVERIFY(Child<QRadioButton>(dialog, "Rdonl")->isChecked());
        QVERIFY(Child<QCheckBox>(dialog, "Chkrun")->isChecked());
        QCOMPARE(Child<QLineEdit>(dialog, "Edtyear")->text(), QStringLiteral("1988"));
        QCOMPARE(Child<QComboBox>(dialog, "cbos")->currentText(), QStringLiteral("23时子"));
        QCOMPARE(Child<QComboBox>(dialog, "cbos")->itemText(0), QStringLiteral("0时子"));
        QCOMPARE(Child<QComboBox>(dialog, "cbos")->itemText(1), QStringLiteral("1时丑"));
        QCOMPARE(Child<QComboBox>(dialog, "cbos")->itemText(12), QStringLiteral("12时午"));
        QCOMPARE(Child<QComboBox>(dialog, "cbomin")->currentText(), QStringLiteral("45分"));
        // One step on the Updyear spin box raises the year edit from 1988 to 1989.
        Child<QSpinBox>(dialog, "Updyear")->stepBy(1);
        QCOMPARE(Child<QLineEdit>(dialog, "Edtyear")->text(), QStringLiteral("1989"));
        // Choosing Rdogl and unticking Chkrun must clear both flags in Result, while the stepped
        // year and the loaded minute carry through.
        Child<QRadioButton>(dialog, "Rdogl")->click();
        Child<QCheckBox>(dialog, "Chkrun")->click();
        Screenshot(dialog, "time");
        Child<QPushButton>(dialog, "Btnok")->click();
        QVERIFY(!dialog.Result()->lunar);
        QVERIFY(!dialog.Result()->leap);
        QCOMPARE(int(dialog.Result()->time.year), 1989);
        QCOMPARE(int(dialog.Result()->time.minute), 45);
    }

    // SpeedButton1 loads the current moment into the pickers and clears the lunar and leap flags
    // set by the constructor. Read returns what the pickers hold without confirming. The year is
    // capped at 2050.
    void castingTimeNow() {
        CastingTimeDialog dialog(CastingTime{{1950, 1, 1, 0, 0}, true, true});
        const QDateTime before = QDateTime::currentDateTime();
        Child<QToolButton>(dialog, "SpeedButton1")->click();
        const CastingTime t = dialog.Pickers()->Read();
        QVERIFY(!t.lunar && !t.leap);
        QCOMPARE(int(t.time.year), qMin(before.date().year(), 2050));
        QCOMPARE(int(t.time.month), before.date().month());
    }

    // In a fresh folder with no set.ini, the dialog opens with both groups at id 0 and ChkNaGan
    // unticked. Each dialog lives in its own block, so it is destroyed before the file is read or
    // the next dialog opens.
    void chartSettingsCreatedWithAllKeys() {
        QTemporaryDir dir;
        const QString appDir = MakeAppDir(dir);
        const QString ini = appDir + QStringLiteral("/dat/set.ini");
        {
            ChartSettingsDialog dialog(appDir);
            auto* qian = Child<QButtonGroup>(dialog, "GrpQianGua");
            auto* time = Child<QButtonGroup>(dialog, "GrpTimeGua");
            QCOMPARE(qian->checkedId(), 0);
            QCOMPARE(time->checkedId(), 0);
            QVERIFY(!Child<QCheckBox>(dialog, "ChkNaGan")->isChecked());
            Screenshot(dialog, "set");
            // BitBtn2 closes without writing, so set.ini must still be absent.
            Child<QPushButton>(dialog, "BitBtn2")->click();
            QVERIFY(!QFile::exists(ini));  // 取消 writes nothing
        }
        {
            ChartSettingsDialog dialog(appDir);
            // Confirming the untouched defaults must still write the [set] section with all three
            // keys at 0.
            Child<QPushButton>(dialog, "BtnSet")->click();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QFile f(ini);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("[set]"));
        QVERIFY(text.contains("qiangua=0"));
        QVERIFY(text.contains("nagan=0"));
        QVERIFY(text.contains("timegua=0"));
        f.close();
        {
            // Changing every choice and confirming must store qiangua 1, nagan and timegua 1.
            // ChartSettingsChoice::Load and a reopened dialog must both read them back.
            ChartSettingsDialog dialog(appDir);
            Child<QButtonGroup>(dialog, "GrpQianGua")->button(1)->click();
            Child<QCheckBox>(dialog, "ChkNaGan")->click();
            Child<QButtonGroup>(dialog, "GrpTimeGua")->button(1)->click();
            Child<QPushButton>(dialog, "BtnSet")->click();
        }
        const ChartSettingsChoice saved = ChartSettingsChoice::Load(ini);
        QCOMPARE(saved.qiangua, 1);
        QVERIFY(saved.nagan);
        QCOMPARE(saved.timegua, 1);
        ChartSettingsDialog reopened(appDir);
        QCOMPARE(Child<QButtonGroup>(reopened, "GrpQianGua")->checkedId(), 1);
        QVERIFY(Child<QCheckBox>(reopened, "ChkNaGan")->isChecked());
    }

    // The stroke table holds 6768 records of four bytes. Record 0 stands for 啊, and byte 2 holds
    // its stroke count. Bytes 0 and 1 are set to 'x' and 'y' so that the rewrite can be checked to
    // keep them. Every other record stays all zero.
    void strokeEditor() {
        QTemporaryDir dir;
        const QString appDir = MakeAppDir(dir);
        const QString table = appDir + QStringLiteral("/dat/hzlen.dat");
        {
            // With no table in dat, ReportMissingTable raises one box. Once the file exists, it
            // raises none.
            StrokeEditorDialog missing(appDir);
            const QList<SeenBox> boxes = WithBoxes([&] { missing.ReportMissingTable(); });
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].text, QStringLiteral("汉字库文件丢失！"));
        }
        QByteArray records(6768 * 4, '\0');
        records[0] = 'x';
        records[1] = 'y';
        records[2] = 10;  // 啊 (record 0): 10 strokes
        QFile f(table);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(records);
        f.close();

        StrokeEditorDialog dialog(appDir);
        QVERIFY(WithBoxes([&] { dialog.ReportMissingTable(); }).isEmpty());
        auto* character = Child<QLineEdit>(dialog, "ledtin");
        auto* count = Child<QLineEdit>(dialog, "ledtnum");
        auto* change = Child<QPushButton>(dialog, "BtnChange");
        // BtnChange stays disabled until a search finds a character with a count above zero.
        QVERIFY(!change->isEnabled());
        // A Latin letter is refused with a prompt to enter a Chinese character.
        character->setText(QStringLiteral("a"));
        QList<SeenBox> boxes = WithBoxes([&] { dialog.onSearch(); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("汉字"));
        QCOMPARE(boxes[0].text, QStringLiteral("请输入汉字"));

        // Any record other than 0 is all zero, so this search raises no box and leaves BtnChange
        // disabled.
        character->setText(QStringLiteral("吧"));  // a count of 0: nothing to rewrite
        QVERIFY(WithBoxes([&] { dialog.onSearch(); }).isEmpty());
        QVERIFY(!change->isEnabled());

        // A successful search shows record 0's count of 10 and enables BtnChange.
        character->setText(QStringLiteral("啊"));
        QVERIFY(WithBoxes([&] { dialog.onSearch(); }).isEmpty());
        QCOMPARE(count->text(), QStringLiteral("10"));
        QVERIFY(change->isEnabled());
        Screenshot(dialog, "change");

        // 0, 51 and a non-number all fall outside 1 to 50. Each raises the same error box and
        // leaves BtnChange enabled for another try.
        for (const QString& refused : {QStringLiteral("0"), QStringLiteral("51"), QStringLiteral("x")}) {
            count->setText(refused);
            boxes = WithBoxes([&] { change->click(); });
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].caption, QStringLiteral("错误"));
            QCOMPARE(boxes[0].text, QStringLiteral("请输入一个汉字,且笔画数在1--50之间"));
            QVERIFY(change->isEnabled());
        }
        // 1 and 50 are the accepted bounds. Each successful rewrite disables BtnChange, so it is
        // enabled again before the second value.
        for (const QString& accepted : {QStringLiteral("1"), QStringLiteral("50")}) {
            change->setEnabled(true);
            count->setText(accepted);
            boxes = WithBoxes([&] { change->click(); });
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].caption, QStringLiteral("完成"));
            QCOMPARE(boxes[0].text, QStringLiteral("完成修改"));
            QVERIFY(!change->isEnabled());
            // The file is reopened read-only to check that only byte 2 of record 0 changed. Bytes
            // 0 and 1 must keep 'x' and 'y', and byte 3 must stay 0.
            QVERIFY(f.open(QIODevice::ReadOnly));
            const QByteArray now = f.read(4);
            f.close();
            QCOMPARE(now, QByteArray("xy") + char(accepted.toInt()) + char(0));
        }
    }

    void timeCast_data() {
        QTest::addColumn<int>("addKind");
        QTest::addColumn<QString>("addText");
        QTest::addColumn<QString>("mainLines");
        QTest::addColumn<QString>("changedLines");
        // 2000-02-05 12:00: s = 5 + 1 + 1 = 7 (艮), t = 14 (坎, second line moving).
        QTest::newRow("no addition") << 0 << ""
                                     << "122232"
                                     << "122222";
        // With 5 added: t = 19 (离, first line moving).
        QTest::newRow("number 5") << 2 << "5"
                                  << "122123"
                                  << "122122";
    }
    // The dialog is built on settings, which it writes back after a successful cast (see
    // lifetimeCast). Showing it inside WithBoxes checks that opening raises no box. The hint shows
    // the Gregorian time followed by its lunar reading.
    void timeCast() {
        QFETCH(int, addKind);
        QFETCH(QString, addText);
        QFETCH(QString, mainLines);
        QFETCH(QString, changedLines);
        QTemporaryDir dir;
        TimeCastSettings settings;
        settings.year = 2000, settings.month = 2, settings.day = 5, settings.hour = 12, settings.minute = 0;
        settings.addKind = AddKind(addKind);
        settings.addText = addText.toStdString();
        TimeCastDialog dialog(settings, MakeAppDir(dir));
        QVERIFY(WithBoxes([&] { dialog.show(); }).isEmpty());
        QCOMPARE(Child<QLabel>(dialog, "StxtHint")->text(), QStringLiteral("公：2000-2-5 12:0，农：庚辰年寅月1日"));
        // Only addition kind 2 enables the number edit. The character edit is disabled in both
        // rows.
        QCOMPARE(Child<QLineEdit>(dialog, "ledtnum")->isEnabled(), addKind == 2);
        QCOMPARE(Child<QLineEdit>(dialog, "ledthz")->isEnabled(), false);
        if (addKind == 0) Screenshot(dialog, "gtime");
        QVERIFY(WithBoxes([&] { Child<QPushButton>(dialog, "Btnok")->click(); }).isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // A time cast reports kind 0, and lifetimeCast shows kind 1. The last check confirms that
        // the stored addition kind is the one the dialog opened with.
        QCOMPARE(dialog.Result()->kind, 0);
        QCOMPARE(QString::fromStdString(dialog.Result()->cast.mainLines), mainLines);
        QCOMPARE(QString::fromStdString(dialog.Result()->cast.changedLines), changedLines);
        QCOMPARE(int(settings.addKind), addKind);
    }

    // The hint is recomputed from the pickers as they change. A date that cannot exist is reported
    // the moment it appears, but only once until a possible date comes back in between.
    void timeCastHintFollowsThePickers() {
        QTemporaryDir dir;
        TimeCastSettings settings;
        settings.year = 2000, settings.month = 2, settings.day = 5, settings.hour = 12;
        TimeCastDialog dialog(settings, MakeAppDir(dir));
        dialog.show();
        // Enter in the year edit recomputes the hint and does not cast.
        Child<QLineEdit>(dialog, "Edtyear")->setText(QStringLiteral("2001"));
        QTest::keyClick(Child<QLineEdit>(dialog, "Edtyear"), Qt::Key_Return);
        QVERIFY(Child<QLabel>(dialog, "StxtHint")->text().startsWith(QStringLiteral("公：2001-2-5 12:0，")));
        QVERIFY(dialog.isVisible() && !dialog.Result());
        // At 23:30 the working day is the next day.
        Child<QComboBox>(dialog, "cbos")->setCurrentIndex(23);
        QVERIFY(Child<QLabel>(dialog, "StxtHint")->text().startsWith(QStringLiteral("公：2001-2-6 23:0，")));
        // An impossible date is reported at once and nothing is saved.
        QList<SeenBox> boxes = WithBoxes([&] {
            Child<QComboBox>(dialog, "cbod")->setCurrentIndex(30);
            Child<QComboBox>(dialog, "cbom")->setCurrentIndex(1);
        });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.last().text, QStringLiteral("不存在这个日期"));
        // ...once: turning the other pickers while it stays impossible reports nothing more, and
        // the hint says what is wrong.
        boxes = WithBoxes([&] {
            Child<QComboBox>(dialog, "cbos")->setCurrentIndex(8);
            Child<QComboBox>(dialog, "cbomin")->setCurrentIndex(30);
            Child<QComboBox>(dialog, "cbod")->setCurrentIndex(29);
        });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(Child<QLabel>(dialog, "StxtHint")->text(), QStringLiteral("不存在这个日期"));
        // A possible date in between, and the next impossible one is reported again.
        boxes = WithBoxes([&] {
            Child<QComboBox>(dialog, "cbod")->setCurrentIndex(27);
            Child<QComboBox>(dialog, "cbod")->setCurrentIndex(30);
        });
        QCOMPARE(boxes.size(), 1);
        // Pressing Btnok on the still-impossible date raises a box and casts nothing. The saved
        // hour stays 12 even though hour 12 was just picked again.
        Child<QComboBox>(dialog, "cbos")->setCurrentIndex(12);
        boxes = WithBoxes([&] { Child<QPushButton>(dialog, "Btnok")->click(); });
        QCOMPARE(boxes.size(), 1);
        QVERIFY(!dialog.Result());
        QCOMPARE(int(settings.hour), 12);  // unchanged until a cast succeeds
        // BitBtn1, the button lifetimeCast presses to cast, checks the year too. 2051 raises the
        // 时间错误 box and focuses the year edit.
        Child<QLineEdit>(dialog, "Edtyear")->setText(QStringLiteral("2051"));
        boxes = WithBoxes([&] { Child<QPushButton>(dialog, "BitBtn1")->click(); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("时间错误"));
        QCOMPARE(dialog.focusWidget(), Child<QLineEdit>(dialog, "Edtyear"));
    }

    // field names the edit that receives text, and left is what that edit must hold after the
    // refusal. The first three rows expect it cleared. The two-character and no-strokes rows
    // expect the text kept. The captions differ between the invalid-letter row and the
    // two-character row even though the message is the same.
    void timeCastRefusesTheAddition_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("left");
        QTest::newRow("number 0") << "ledtnum"
                                  << "0"
                                  << "提示"
                                  << "请输入1至999之间的数"
                                  << "";
        QTest::newRow("not a number") << "ledtnum"
                                      << "ab"
                                      << "提示"
                                      << "请输入1至999之间的数"
                                      << "";
        QTest::newRow("two letters") << "ledthz"
                                     << "ab"
                                     << "无效"
                                     << "请输入一个汉字。"
                                     << "";
        QTest::newRow("two characters") << "ledthz"
                                        << "爻爻"
                                        << "提示"
                                        << "请输入一个汉字。"
                                        << "爻爻";
        QTest::newRow("no strokes") << "ledthz"
                                    << "爻"
                                    << "找不到"
                                    << "找不到“爻”这个汉字的笔划"
                                    << "爻";
    }
    // The radio button for the field is clicked first so that its edit is enabled. Each refusal
    // must raise one box, focus that edit, produce no Result and leave the saved addition kind at
    // 0.
    void timeCastRefusesTheAddition() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, caption);
        QFETCH(QString, message);
        QFETCH(QString, left);
        QTemporaryDir dir;  // no stroke table: every character lacks a count
        TimeCastSettings settings;
        TimeCastDialog dialog(settings, MakeAppDir(dir));
        dialog.show();
        Child<QRadioButton>(dialog, field == QLatin1String("ledtnum") ? "Rdonum" : "Rdohz")->click();
        auto* edit = Child<QLineEdit>(dialog, field.toLatin1());
        edit->setText(text);
        const QList<SeenBox> boxes = WithBoxes([&] { Child<QPushButton>(dialog, "Btnok")->click(); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, caption);
        QCOMPARE(boxes[0].text, message);
        QCOMPARE(edit->text(), left);
        QCOMPARE(dialog.focusWidget(), edit);
        QVERIFY(!dialog.Result());
        QCOMPARE(int(settings.addKind), 0);
    }

    // set.ini is saved with timegua = 1 before the dialog opens, so the dialog starts from that
    // setting. The birth moment is lunar 1983-12-01 at hour 8.
    void lifetimeCast() {
        QTemporaryDir dir;
        const QString appDir = MakeAppDir(dir);
        ChartSettingsChoice monthByLunar;
        monthByLunar.timegua = 1;
        QVERIFY(monthByLunar.Save(appDir + QStringLiteral("/dat/set.ini")));
        TimeCastSettings settings;
        settings.year = 1983, settings.month = 12, settings.day = 1, settings.hour = 8;
        settings.lunarInput = 1;
        TimeCastDialog dialog(settings, appDir);
        dialog.show();
        // Tab 1 holds the lifetime page, where RdoZhi sets byBranch.
        Child<QTabWidget>(dialog, "PageControl1")->setCurrentIndex(1);
        Screenshot(dialog, "gtime-lifetime");
        Child<QRadioButton>(dialog, "RdoZhi")->click();
        // The expected cast comes from CastLifetime on a copy of the settings with byBranch set,
        // as RdoZhi leaves them. Only the main lines are compared.
        TimeCastSettings expectedFrom = settings;
        expectedFrom.byBranch = 1;
        const Checked<TimeCastResult> expected = CastLifetime(expectedFrom, true);
        QVERIFY(expected.ok());
        QVERIFY(WithBoxes([&] { Child<QPushButton>(dialog, "BitBtn1")->click(); }).isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Result()->kind, 1);
        QCOMPARE(dialog.Result()->cast.mainLines, expected.value.cast.mainLines);
        // Lunar 1983-12-01 is 1984-01-03 in the Gregorian calendar.
        QCOMPARE(int(dialog.Result()->date.gregorian.year), 1984);
        QCOMPARE(int(dialog.Result()->date.gregorian.month), 1);
        QCOMPARE(int(dialog.Result()->date.gregorian.day), 3);
        // After the cast the settings passed in carry byBranch 1, while the lunar input and the
        // lunar year stay as entered.
        QCOMPARE(int(settings.byBranch), 1);
        QCOMPARE(int(settings.lunarInput), 1);
        QCOMPARE(int(settings.year), 1983);
    }

    // The session's clock function always returns 2024-03-01 09:15, which is the moment used once
    // the time source follows the clock. query and settings are references into the session, so
    // they show every change the dialogs make.
    void mainWindowSideOfTheDialogs() {
        QTemporaryDir dir;
        const QString appDir = MakeAppDir(dir);
        CastingSession session([] { return YiTime{2024, 3, 1, 9, 15}; });
        session.SetCastingTime({YiTime{2001, 3, 4, 5, 6}, true, false});
        const QueryInfo& query = session.Query();
        const TimeCastSettings& settings = session.TimeSettings();
        // The casting-time dialog starts from the query and writes both records on OK.
        WithBoxes([&] { QVERIFY(EditCastingTime(nullptr, session)); }, QMessageBox::NoButton,
                  [](QWidget* modal) {
                      // The handler may see other modal widgets, or the dialog before it is shown.
                      // It therefore acts only when the cast succeeds and the dialog is visible.
                      // onConfirm is called directly, in place of a button press.
                      auto* dialog = qobject_cast<CastingTimeDialog*>(modal);
                      if (!dialog || !dialog->isVisible()) return;
                      QCOMPARE(Child<QLineEdit>(*dialog, "Edtyear")->text(), QStringLiteral("2001"));
                      QVERIFY(Child<QRadioButton>(*dialog, "Rdonl")->isChecked());
                      Child<QLineEdit>(*dialog, "Edtyear")->setText(QStringLiteral("2010"));
                      Child<QRadioButton>(*dialog, "Rdogl")->click();
                      dialog->onConfirm();
                  });
        // OK writes both the query and the time settings. The minute and day are kept from the
        // starting time, the switch to Gregorian clears lunarInput, and the time source stops
        // following the clock.
        QCOMPARE(int(query.castTime.year), 2010);
        QCOMPARE(int(query.castTime.minute), 6);
        QCOMPARE(int(query.lunarInput), 0);
        QCOMPARE(int(settings.year), 2010);
        QCOMPARE(int(settings.day), 4);
        QVERIFY(!session.TimeSource().FollowsClock());

        // Cancelled: nothing changes.
        WithBoxes([&] { QVERIFY(!EditCastingTime(nullptr, session)); }, QMessageBox::NoButton,
                  [](QWidget* modal) {
                      // Rejecting makes EditCastingTime return false and leaves the query at 2010.
                      if (modal->isVisible()) qobject_cast<QDialog*>(modal)->reject();
                  });
        QCOMPARE(int(query.castTime.year), 2010);

        // A lifetime cast makes the birth moment the casting time.
        session.TimeSettings().lunarInput = 1, session.TimeSettings().year = 1983;
        session.TimeSettings().month = 12, session.TimeSettings().day = 1;
        std::optional<DialogCast> cast;
        WithBoxes([&] { cast = CastByDialog(nullptr, 1, session, appDir); }, QMessageBox::NoButton,
                  [](QWidget* modal) {
                      auto* dialog = qobject_cast<TimeCastDialog*>(modal);
                      if (dialog && dialog->isVisible()) dialog->onLifetimeCast();
                  });
        QVERIFY(cast);
        QCOMPARE(cast->methodName, QStringLiteral("终身卦"));
        QVERIFY(cast->castingTimeSet);
        QCOMPARE(int(query.castTime.year), 1984);
        QCOMPARE(int(query.castTime.day), 3);
        QCOMPARE(int(query.lunarInput), 0);

        // Following the clock, a time cast starts at the present moment.
        session.TimeSource().FollowClock();
        WithBoxes([&] { cast = CastByDialog(nullptr, 1, session, appDir); }, QMessageBox::NoButton,
                  [](QWidget* modal) {
                      auto* dialog = qobject_cast<TimeCastDialog*>(modal);
                      if (!dialog || !dialog->isVisible()) return;
                      QCOMPARE(Child<QLineEdit>(*dialog, "Edtyear")->text(), QStringLiteral("2024"));
                      dialog->reject();
                  });
        QVERIFY(!cast);

        // Method 2 opens the name dialog. 火天大有 with no ticked line gives "121111" and leaves the
        // casting time unset.
        WithBoxes([&] { cast = CastByDialog(nullptr, 2, session, appDir); }, QMessageBox::NoButton,
                  [](QWidget* modal) {
                      auto* dialog = qobject_cast<NameCastDialog*>(modal);
                      if (!dialog || !dialog->isVisible()) return;
                      dialog->SelectCell(0, 8);
                      dialog->onCast();
                  });
        QVERIFY(cast);
        QCOMPARE(cast->methodName, QStringLiteral("卦名起卦"));
        QCOMPARE(cast->cast.mainLines, std::string("121111"));
        QVERIFY(!cast->castingTimeSet);
        // Rejecting whatever dialog method 5 opens yields no cast.
        WithBoxes([&] { cast = CastByDialog(nullptr, 5, session, appDir); }, QMessageBox::NoButton,
                  [](QWidget* modal) {
                      if (modal->isVisible()) qobject_cast<QDialog*>(modal)->reject();
                  });
        QVERIFY(!cast);
    }

    // The first tick's three bits are skipped, and the second tick's three decide the pictures. A
    // bit of 1 must show the back picture on that coin's label, and a bit of 0 the face.
    void coinScreenshot() {
        RandomSource random(11);
        RandomSource replay(11);
        CoinCastDialog dialog(nullptr, &random);
        Child<QPushButton>(dialog, "Btosat")->click();
        dialog.onSpinTick();
        dialog.onSpinTick();
        for (int c = 0; c < 3; ++c) replay.NextBit();
        for (int c = 0; c < 3; ++c) {  // each coin shows the picture of the side it fell on
            const bool back = replay.NextBit() == 1;
            QCOMPARE(Child<QLabel>(dialog, QStringLiteral("imgtu%1").arg(c).toLatin1())->pixmap().toImage(),
                     CoinPicture(back).toImage());
        }
        Screenshot(dialog, "gua");
        // Stop ends the running throw, so the timer is not left active when the dialog is
        // destroyed.
        Child<QPushButton>(dialog, "Btostop")->click();
    }
};

QTEST_MAIN(CastingDialogsTest)
#include "CastingDialogsTest.moc"
