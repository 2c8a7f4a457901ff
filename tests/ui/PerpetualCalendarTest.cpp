// The perpetual calendar window driven through its controls. The whole run uses a device pixel
// ratio of 2, so every look at the picture also checks that the grid is laid out in logical
// pixels and painted at the screen's ratio.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "ModalDriver.h"
#include "ui/calendar/MonthGridView.h"
#include "ui/calendar/PerpetualCalendarWindow.h"
#include "ui/casting/TimePickers.h"
#include "ui/common/SingleWindow.h"
#include "ui/main/MainWindow.h"

using namespace chenglan;
using namespace chenglan::ui;

namespace {

// Cell size in logical pixels. Every grid position below is built from it, so the cell at row r
// and column c has its top-left corner at (c*kW, r*kH).
constexpr int kW = MonthGridView::kCellWidth;
constexpr int kH = MonthGridView::kCellHeight;

template <typename T>
T* Child(QObject* parent, const char* name) {
    // A missing name stops the whole run with qFatal. A renamed control then fails loudly, where a
    // null pointer would otherwise crash some later step.
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child) qFatal("no child %s", name);
    return child;
}

// The title label shows the month on view, such as "2000年2月". The tests compare it to tell which
// month the window shows.
QString Title(PerpetualCalendarWindow* w) { return Child<QLabel>(w, "labtitle")->text(); }

// Sets the pickers as a user would (the day first, so that no step passes an impossible date);
// returns the message boxes that came up.
QList<SeenBox> Pick(PerpetualCalendarWindow* w, int y, int m, int d, int hour = 12, int minute = 0) {
    return WithBoxes([&] {
        Child<QComboBox>(w, "cbod")->setCurrentIndex(0);
        auto* year = Child<QLineEdit>(w, "EdtYear");
        year->setText(QString::number(y));
        // Return makes the window take the typed year now, so the month and day set next are
        // checked against the new year.
        QTest::keyClick(year, Qt::Key_Return);
        Child<QComboBox>(w, "cbom")->setCurrentIndex(m - 1);
        Child<QComboBox>(w, "cbod")->setCurrentIndex(d - 1);
        // The picker index is taken as the hour itself and, on the next line, as the minute
        // itself. Both pickers are therefore assumed to count from 0.
        Child<QComboBox>(w, "cbos")->setCurrentIndex(hour);
        Child<QComboBox>(w, "cbomin")->setCurrentIndex(minute);
    });
}

// The text drawn in the upper (day) or lower (lunar date) half of the cell at row, column.
const GridText* TextAt(const MonthGridView* grid, int row, int column, bool upper) {
    // The upper half of a cell starts at the cell's top, and the lower half starts kH/2 further
    // down. For row 4, column 3, lower half, the corner is (3*kW, 4*kH + kH/2). Only a text box
    // whose top-left matches exactly is found; otherwise the result is nullptr.
    const QPoint corner(column * kW, row * kH + (upper ? 0 : kH / 2));
    for (const GridText& t : grid->Texts())
        if (t.box.topLeft() == corner) return &t;
    return nullptr;
}
QString DayTextAt(const MonthGridView* grid, int row, int column) {
    const GridText* t = TextAt(grid, row, column, true);
    // An empty string for a cell with no text lets callers skip blank cells without checking for
    // null.
    return t ? t->text : QString();
}

// Pixels of the picture (at its device pixel ratio) inside a logical rectangle that pass `is`.
int CountPixels(const QImage& picture, const QRect& logical, const std::function<bool(QColor)>& is) {
    const qreal ratio = picture.devicePixelRatio();
    // The logical rectangle is scaled by the picture's ratio. At ratio 2, QRect(0, 6*kH, kW, 3)
    // becomes the device rectangle (0, 12*kH) with size 2*kW by 6.
    const QRect device(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                       QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
    int count = 0;
    // QRect's bottom() and right() are inclusive (top + height - 1), so the loops visit exactly
    // width times height pixels.
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (is(picture.pixelColor(x, y))) ++count;
    return count;
}
// The loose thresholds let antialiased edges count, while different colours still stay apart.
bool Red(QColor c) { return c.red() > 200 && c.green() < 90 && c.blue() < 90; }
bool Blue(QColor c) { return c.blue() > 200 && c.red() < 90 && c.green() < 90; }
bool MarkerGreen(QColor c) { return c.green() > 100 && c.green() < 160 && c.red() < 60 && c.blue() < 60; }

// grab() renders at the screen's ratio, so the image carries that ratio and has device-pixel size.
QImage Picture(MonthGridView* grid) { return grid->grab().toImage(); }

}  // namespace

// Slots run in declaration order and share one window. Any state a slot changes, such as the check
// box, stays for the slots after it unless the slot puts it back.
class PerpetualCalendarTest : public QObject {
    Q_OBJECT

    QWidget owner_;
    // QPointer becomes null once the window is deleted, so Window() can tell that it must open a
    // new one.
    QPointer<PerpetualCalendarWindow> window_;

    PerpetualCalendarWindow* Window() {
        if (!window_) window_ = &ShowSingleWindow<PerpetualCalendarWindow>(owner_);
        return window_;
    }

private slots:
    void opensOnceStaysOnTopAndStartsFromNow() {
        const YiTime now = ClockMoment();
        const QString thisMonth = QStringLiteral("%1年%2月").arg(now.year).arg(now.month);
        PerpetualCalendarWindow* w = Window();
        QCOMPARE(w->objectName(), QStringLiteral("TFrmWnl"));
        QCOMPARE(w->windowTitle(), QStringLiteral("澄岚万年历"));
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(w->isWindow() && !w->isModal());
        QCOMPARE(w->minimumSize(), w->maximumSize());
        QCOMPARE(Title(w), thisMonth);
        QVERIFY(Child<QCheckBox>(w, "chkjq")->isChecked());

        // An empty list means the pickers were set without any message box coming up.
        QVERIFY(Pick(w, 2000, 2, 5).isEmpty());
        // Asking for the window again returns the same object.
        QCOMPARE(&ShowSingleWindow<PerpetualCalendarWindow>(owner_), w);  // brought forward, not reopened
        QCOMPARE(Title(w), QStringLiteral("2000年2月"));
        Child<QToolButton>(w, "sbtnnow")->click();
        QCOMPARE(Title(w), thisMonth);

        QVERIFY(Pick(w, 2000, 2, 5).isEmpty());
        w->close();
        // Closing schedules the deletion; sending DeferredDelete runs it now, so the QPointer
        // check below sees the result.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window_);  // closing ends the window
        // The new window starts from the present moment again, not from the 2000-02-05 picked
        // before it closed.
        QCOMPARE(Title(Window()), thisMonth);
    }

    void mainWindowMenuOpensOneModelessCalendar() {
        QTemporaryDir dir;
        // The main window is given a temporary folder with an empty "dat" subfolder.
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("dat")));
        MainWindow main(dir.path());
        main.show();
        QAction* entry = nullptr;
        for (QAction* a : main.menuBar()->findChildren<QAction*>())
            if (a->text() == QStringLiteral("万年历")) entry = a;
        QVERIFY(entry && entry->isEnabled());
        // The entry is triggered twice; the checks below require that this still leaves exactly
        // one visible calendar, with no modal widget and the main window still enabled.
        entry->trigger();
        entry->trigger();
        const auto windows = main.findChildren<PerpetualCalendarWindow*>();
        QCOMPARE(windows.size(), 1);
        QVERIFY(windows[0]->isVisible());
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(main.isEnabled());
    }

    // firstColumn is where the 1st falls in row 1, with Monday in column 0; row 0 holds the
    // weekday headers. 2000-02-01 is a Tuesday (column 1) and 1900-02-01 a Thursday (column 3).
    // 1900 is a multiple of 100 but not of 400, so it has no 29th.
    void februaryHasItsOwnLength_data() {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("firstColumn");
        QTest::newRow("2000 is a leap year") << 2000 << 29 << 1;
        QTest::newRow("1900 is none") << 1900 << 28 << 3;
    }
    void februaryHasItsOwnLength() {
        QFETCH(int, year);
        QFETCH(int, days);
        QFETCH(int, firstColumn);
        PerpetualCalendarWindow* w = Window();
        QVERIFY(Pick(w, year, 2, 1).isEmpty());
        const MonthGridView* grid = w->Grid();
        QCOMPARE(DayTextAt(grid, 0, 0), QStringLiteral("星期一"));
        QCOMPARE(TextAt(grid, 0, 6, true)->colour, QColor(255, 0, 0));  // Sunday in red
        QCOMPARE(TextAt(grid, 0, 4, true)->colour, QColor(0, 128, 0));  // Friday in green
        QStringList drawn;                                              // day numbers in reading order, rows 1-6
        for (int row = 1; row < 7; ++row)
            for (int column = 0; column < 7; ++column) {
                // Only the first word is kept, because a day cell can carry a term name after a
                // space, as in "4 立春".
                const QString day = DayTextAt(grid, row, column).section(QLatin1Char(' '), 0, 0);
                if (!day.isEmpty()) drawn << day;
            }
        QCOMPARE(drawn.size(), days);
        // The last number drawn must be the month's length, so one more or one fewer day fails.
        QCOMPARE(drawn.last(), QString::number(days));
        QCOMPARE(DayTextAt(grid, 1, firstColumn), QStringLiteral("1"));
    }

    void leapMonthAndTermDaysAreDrawn() {
        PerpetualCalendarWindow* w = Window();
        QVERIFY(Pick(w, 2033, 12, 1).isEmpty());
        // 2033-12-01 is a Thursday: the 22nd sits in row 4, column 3.
        const GridText* lunar = TextAt(w->Grid(), 4, 3, false);
        QVERIFY(lunar);
        QCOMPARE(lunar->text, QStringLiteral("闰十一月初一"));
        QCOMPARE(DayTextAt(w->Grid(), 4, 3), QStringLiteral("22"));
        // The day before the 22nd sits in the column just left of it.
        QCOMPARE(TextAt(w->Grid(), 4, 2, false)->text, QStringLiteral("十一月三十"));

        QVERIFY(Pick(w, 2000, 2, 4, 20, 40).isEmpty());
        // The first memo holds the term of the picked moment, the second the next one.
        QCOMPARE(Child<QPlainTextEdit>(w, "memjie1")->toPlainText(), QStringLiteral("立春4日20时40分"));
        QCOMPARE(Child<QPlainTextEdit>(w, "memjie2")->toPlainText(), QStringLiteral("雨水19日16时33分"));
        QCOMPARE(DayTextAt(w->Grid(), 1, 4), QStringLiteral("4 立春"));  // 2000-02-01 is a Tuesday
        const QImage picture = Picture(w->Grid());
        QCOMPARE(picture.devicePixelRatio(), 2.0);
        // 900 by 660 device pixels is 450 by 330 logical pixels at ratio 2.
        QCOMPARE(picture.size(), QSize(900, 660));
        const QRect fourth = w->Grid()->CellOfDay(4), third = w->Grid()->CellOfDay(3);
        // The cell of the term day must contain red and no blue; the day before must contain the
        // opposite. The threshold of 40 leaves room for antialiasing.
        QVERIFY(CountPixels(picture, fourth, Red) > 40);
        QCOMPARE(CountPixels(picture, fourth, Blue), 0);
        QCOMPARE(CountPixels(picture, third, Red), 0);
        QVERIFY(CountPixels(picture, third, Blue) > 40);
    }

    // The rows test two rules. With the box ticked, the year and month change exactly at li-chun,
    // 2000-02-04 20:40. Unticked, the same moment still counts as the old lunar year, and the
    // change comes on 2000-02-05.
    void pillarsFollowTheCheckBox_data() {
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<bool>("bySolarTerms");
        QTest::addColumn<QString>("zodiac");
        QTest::addColumn<QString>("yearAndMonth");
        QTest::newRow("a minute before li-chun") << 4 << 20 << 39 << true << "兔年"
                                                 << "己卯年\n丁丑月\n";
        QTest::newRow("at li-chun") << 4 << 20 << 40 << true << "龙年"
                                    << "庚辰年\n戊寅月\n";
        QTest::newRow("lunar 1999-12-29, evening") << 4 << 20 << 40 << false << "兔年"
                                                   << "己卯年\n丁丑月\n";
        QTest::newRow("lunar new year") << 5 << 0 << 0 << false << "龙年"
                                        << "庚辰年\n戊寅月\n";
    }
    void pillarsFollowTheCheckBox() {
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(bool, bySolarTerms);
        QFETCH(QString, zodiac);
        QFETCH(QString, yearAndMonth);
        PerpetualCalendarWindow* w = Window();
        Child<QCheckBox>(w, "chkjq")->setChecked(bySolarTerms);
        QVERIFY(Pick(w, 2000, 2, day, hour, minute).isEmpty());
        QCOMPARE(Child<QLabel>(w, "labxiao")->text(), zodiac);
        // On failure, the message shows the whole memo text.
        QVERIFY2(Child<QPlainTextEdit>(w, "memgz")->toPlainText().startsWith(yearAndMonth),
                 qPrintable(Child<QPlainTextEdit>(w, "memgz")->toPlainText()));
        // The box is ticked again because later slots share this window, and the window starts
        // with it ticked.
        Child<QCheckBox>(w, "chkjq")->setChecked(true);
    }

    void sixRowMonthAndClicksOnDays() {
        PerpetualCalendarWindow* w = Window();
        // Counting on from Sunday in column 6 of row 1: the 31st lies 30 days later, in row 1 +
        // (6+30)/7 = 6 and column (6+30)%7 = 1.
        QVERIFY(Pick(w, 2023, 10, 1).isEmpty());  // starts on a Sunday, 31 days
        MonthGridView* grid = w->Grid();
        QCOMPARE(DayTextAt(grid, 1, 6), QStringLiteral("1"));
        QCOMPARE(DayTextAt(grid, 6, 1), QStringLiteral("31"));
        auto* day = Child<QComboBox>(w, "cbod");

        // This clicks the centre of row 6, column 0, the cell just left of the 31st, which holds
        // the 30th.
        QTest::mouseClick(grid, Qt::LeftButton, {}, QPoint(kW / 2, 6 * kH + kH / 2));
        QCOMPARE(day->currentIndex(), 29);  // the 30th
        QCOMPARE(w->Shown().day, 30);
        QCOMPARE(grid->Marker()->geometry(), QRect(0, 6 * kH, kW, kH));
        QVERIFY(grid->Marker()->isVisible());
        const QImage picture = Picture(grid);
        // Only the top strip of the clicked row may show the marker's green, and the row above
        // must not. This proves the marker moved rather than being drawn twice.
        QVERIFY(CountPixels(picture, QRect(0, 6 * kH, kW, 3), MarkerGreen) > 20);
        QCOMPARE(CountPixels(picture, QRect(0, 5 * kH, kW, 3), MarkerGreen), 0);

        // The header, the empty cells before the 1st and after the 31st, the strip right of the
        // seventh column and a right click select nothing.
        for (QPoint p :
             {QPoint(10, 10), QPoint(kW / 2, kH + 5), QPoint(2 * kW + 5, 6 * kH + 5), QPoint(7 * kW + 1, 2 * kH + 5)})
            QTest::mouseClick(grid, Qt::LeftButton, {}, p);
        // A right click on a day cell must not select that day either.
        QTest::mouseClick(grid, Qt::RightButton, {}, QPoint(3 * kW + 5, 3 * kH + 5));
        QCOMPARE(day->currentIndex(), 29);
        QCOMPARE(w->Shown().day, 30);
    }

    void monthButtonsAndPageKeysStopAtTheRange() {
        // Page keys only reach the window while it is active, so it is brought forward and waited
        // on here.
        PerpetualCalendarWindow* w = &ShowSingleWindow<PerpetualCalendarWindow>(owner_);  // active, for its shortcuts
        QVERIFY(QTest::qWaitForWindowActive(w));
        auto* previous = Child<QToolButton>(w, "BitBtn2");
        auto* next = Child<QToolButton>(w, "BitBtn1");
        QVERIFY(Pick(w, 1900, 1, 15).isEmpty());
        // At 1900-01, the lower end, neither the button nor PageUp moves the view.
        previous->click();
        QTest::keyClick(w, Qt::Key_PageUp);
        QCOMPARE(Title(w), QStringLiteral("1900年1月"));
        QCOMPARE(w->Shown().day, 15);
        QTest::keyClick(w, Qt::Key_PageDown);  // the chosen day stays
        QCOMPARE(Title(w), QStringLiteral("1900年2月"));
        QCOMPARE(w->Shown().day, 15);

        QVERIFY(Pick(w, 2050, 12, 15).isEmpty());
        // At 2050-12, the upper end, neither the button nor PageDown moves the view.
        next->click();
        QTest::keyClick(w, Qt::Key_PageDown);
        QCOMPARE(Title(w), QStringLiteral("2050年12月"));
        QCOMPARE(w->Shown().day, 15);

        // From the 31st into shorter months (the last day), and across the year, without a complaint.
        QVERIFY(Pick(w, 2000, 12, 31).isEmpty());
        QList<SeenBox> boxes = WithBoxes([&] { next->click(); });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(Title(w), QStringLiteral("2001年1月"));
        QCOMPARE(w->Shown().day, 31);
        QCOMPARE(Child<QLineEdit>(w, "EdtYear")->text(), QStringLiteral("2001"));
        boxes = WithBoxes([&] {
            // January 31 becomes February 28, because 2001 is not a leap year. PageDown then
            // carries the 28 on into March.
            next->click();
            QTest::keyClick(w, Qt::Key_PageDown);
        });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(Title(w), QStringLiteral("2001年3月"));
        QCOMPARE(w->Shown().day, 28);  // February's last day, kept on into March
        boxes = WithBoxes([&] {
            // Four steps back from 2001-03 pass February, January and December, and end at
            // 2000-11.
            previous->click();
            previous->click();
            previous->click();
            previous->click();
        });
        QVERIFY(boxes.isEmpty());
        QCOMPARE(Title(w), QStringLiteral("2000年11月"));

        // Esc closes the window.
        QTest::keyClick(w, Qt::Key_Escape);
        // The window is only checked as hidden here; whether it is deleted is left to Window(),
        // which reopens it when needed.
        QVERIFY(!w->isVisible());
    }

    void arrowKeysMoveTheSelectedDay() {
        PerpetualCalendarWindow* w = Window();
        MonthGridView* grid = w->Grid();
        QVERIFY(Pick(w, 2000, 2, 28).isEmpty());
        // Arrow keys go to the grid only while it has focus.
        grid->setFocus();
        struct Step {
            Qt::Key key;
            int y, m, d;
        } steps[] = {
            {Qt::Key_Right, 2000, 2, 29}, {Qt::Key_Right, 2000, 3, 1}, {Qt::Key_Up, 2000, 2, 23},
            {Qt::Key_Down, 2000, 3, 1},   {Qt::Key_Left, 2000, 2, 29},
        };
        for (const Step& s : steps) {
            QTest::keyClick(grid, s.key);
            QCOMPARE(w->Shown().year, s.y);
            QCOMPARE(w->Shown().month, s.m);
            QCOMPARE(w->Shown().day, s.d);
        }
        // After the last step, the marker must sit on the cell of the 29th.
        QCOMPARE(grid->Marker()->geometry(), grid->CellOfDay(29));
        QVERIFY(Pick(w, 1900, 1, 1).isEmpty());
        // At 1900-01-01, the earliest day allowed, Left and Up leave the date where it is.
        QTest::keyClick(grid, Qt::Key_Left);
        QTest::keyClick(grid, Qt::Key_Up);
        QCOMPARE(w->Shown().day, 1);
        QCOMPARE(Title(w), QStringLiteral("1900年1月"));
    }

    // A year typed and left with Tab is taken as Enter takes it; one outside the range is refused
    // and the edit shows the year on view again.
    void aYearTypedAndLeftIsTakenOrRefused() {
        // The window must be active, or the edit cannot take focus and Tab cannot move it on.
        PerpetualCalendarWindow* w = &ShowSingleWindow<PerpetualCalendarWindow>(owner_);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QVERIFY(Pick(w, 2000, 1, 31).isEmpty());
        auto* year = Child<QLineEdit>(w, "EdtYear");
        year->setFocus();
        QTRY_VERIFY(year->hasFocus());
        year->setText(QStringLiteral("2051"));
        QList<SeenBox> boxes = WithBoxes([&] { QTest::keyClick(year, Qt::Key_Tab); });
        QCOMPARE(Texts(boxes), QStringList{QStringLiteral("年份在1900-2050之间")});
        // The refused year is replaced by the year still on view.
        QCOMPARE(year->text(), QStringLiteral("2000"));
        QCOMPARE(Title(w), QStringLiteral("2000年1月"));
        // The message box took activation away, so the window is activated again before focus is
        // set.
        w->activateWindow();  // after the message box
        QVERIFY(QTest::qWaitForWindowActive(w));
        year->setFocus();
        QTRY_VERIFY(year->hasFocus());
        year->setText(QStringLiteral("2049"));
        QVERIFY(WithBoxes([&] { QTest::keyClick(year, Qt::Key_Tab); }).isEmpty());
        QCOMPARE(Title(w), QStringLiteral("2049年1月"));
        // January 31 stays selected after the year changes.
        QCOMPARE(w->Shown().day, 31);
    }

    void badInputIsRefusedAndTheViewStays() {
        PerpetualCalendarWindow* w = Window();
        QVERIFY(Pick(w, 2000, 1, 31).isEmpty());
        // The grid texts are saved so that, at the end, the grid can be shown unchanged after
        // every refusal.
        const std::vector<GridText> before = w->Grid()->Texts();
        auto* year = Child<QLineEdit>(w, "EdtYear");

        // A year too low, a year too high and text that is not a number all get the same message
        // under the caption "错误".
        for (const char* typed : {"1899", "2051", "abc"}) {
            year->setText(QLatin1String(typed));
            QList<SeenBox> boxes = WithBoxes([&] { QTest::keyClick(year, Qt::Key_Return); });
            QCOMPARE(boxes.size(), 1);
            QCOMPARE(boxes[0].caption, QStringLiteral("错误"));
            QCOMPARE(boxes[0].text, QStringLiteral("年份在1900-2050之间"));
        }
        // Any other change redraws from the pickers and refuses the year with its own caption.
        QList<SeenBox> boxes = WithBoxes([&] { Child<QComboBox>(w, "cbos")->setCurrentIndex(3); });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("年份不对"));
        QCOMPARE(boxes[0].text, QStringLiteral("年份在1900-2050之间"));

        year->setText(QStringLiteral("2000"));
        // The year is set without Return, so only the next picker change reads it. The day picker
        // still says 31, so February gives an impossible date.
        boxes = WithBoxes([&] { Child<QComboBox>(w, "cbom")->setCurrentIndex(1); });  // 31 February
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].caption, QStringLiteral("日期不对"));
        QCOMPARE(boxes[0].text, QStringLiteral("不存在这个日期，请重新输入！"));

        // After the refusals, the view is still January 2000 and the grid has its earlier last
        // text.
        QCOMPARE(Title(w), QStringLiteral("2000年1月"));
        QCOMPARE(w->Grid()->Texts().size(), before.size());
        QCOMPARE(w->Grid()->Texts().back().text, before.back().text);
        QCOMPARE(w->Shown().month, 1);

        // The impossible date is reported once while the other pickers turn, and again only
        // after a possible date came in between.
        boxes = WithBoxes([&] {
            // While the date is still February 31, the hour, the minute and then day 30 (index 29)
            // all give impossible dates, and none of them brings a new box.
            Child<QComboBox>(w, "cbos")->setCurrentIndex(5);
            Child<QComboBox>(w, "cbomin")->setCurrentIndex(5);
            Child<QComboBox>(w, "cbod")->setCurrentIndex(29);
        });
        QVERIFY(boxes.isEmpty());
        boxes = WithBoxes([&] {
            // Index 27, the 28th, is a possible date and resets the check. Index 30, the 31st, is
            // impossible again and is reported once.
            Child<QComboBox>(w, "cbod")->setCurrentIndex(27);
            Child<QComboBox>(w, "cbod")->setCurrentIndex(30);
        });
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(w->Shown().day, 28);
    }
};

int main(int argc, char** argv) {
    // The variable has to be set before QApplication is constructed, because the application reads
    // it at startup.
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    PerpetualCalendarTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "PerpetualCalendarTest.moc"
