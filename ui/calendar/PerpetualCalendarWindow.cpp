/*
 * A stay-on-top calendar window. The year edit with its up-down and the month, day, hour and
 * minute lists hold one moment. Redraw computes the month and the pillars of that moment and fills
 * the grid, the two term memos, the title, the zodiac label and the pillars memo. The month
 * buttons, Page Up and Page Down, the arrow keys and clicks in the grid, and the now button all
 * set the pickers with their signals blocked and then call Redraw once. shown_ keeps the last
 * moment drawn successfully, and stepping by days and leaving the year edit both work from it. A
 * fault found while redrawing is reported through RefuseOnce, and a successful redraw clears that
 * record.
 */
#include "ui/calendar/PerpetualCalendarWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

#include "calendar/CalendarMonth.h"
#include "calendar/CivilDate.h"
#include "calendar/MomentPillars.h"
#include "calendar/YearRangeText.h"
#include "ui/calendar/MonthGridView.h"
#include "ui/casting/TimePickers.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/TextColour.h"
#include "ui/common/UpDown.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan::ui {
namespace {

// Item n - first holds the number n. Callers read the month and the day as index + 1 and the hour
// and the minute as the index itself.
QComboBox* NumberList(const QString& name, int first, int last, const QString& unit) {
    auto* list = new QComboBox;
    list->setObjectName(name);
    for (int n = first; n <= last; ++n) list->addItem(QString::number(n) + unit);
    return list;
}

// A read-only memo exactly `lines` lines high, in a face that holds the Chinese characters (so
// that the line height is theirs, not that of a fallback).
QPlainTextEdit* Memo(const QString& name, int lines) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(name);
    memo->setReadOnly(true);
    QFont font = memo->font();
    font.setFamily(ResolvePaneFontFamily(QStringLiteral("宋体")));
    memo->setFont(font);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame and the document margin count at the top and at the bottom, hence the factor 2.
    const int margins = 2 * (memo->frameWidth() + static_cast<int>(memo->document()->documentMargin()));
    // The height is lines times the line spacing plus the margins, so the four-line pillars memo
    // is about four times as tall as a term memo.
    memo->setFixedHeight(lines * memo->fontMetrics().lineSpacing() + margins);
    return memo;
}

QToolButton* ArrowButton(const QString& name, QStyle::StandardPixmap icon, const QString& hint) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(button->style()->standardIcon(icon));
    button->setToolTip(hint);
    return button;
}

}  // namespace

PerpetualCalendarWindow::PerpetualCalendarWindow(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("TFrmWnl"));
    setWindowTitle(QStringLiteral("澄岚万年历"));
    // The window stays on top and has a title bar with minimize and close buttons, but no maximize
    // button.
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    BuildLayout();
    // The pickers start at the clock's moment. The first drawing happens in showEvent.
    SetPickers(ClockMoment());
    setFixedSize(sizeHint());
    // The grid has the focus from the start, so the arrow keys step through days at once.
    grid_->setFocus();
}

void PerpetualCalendarWindow::BuildLayout() {
    zodiacLabel_ = new QLabel;
    zodiacLabel_->setObjectName(QStringLiteral("labxiao"));
    SetTextColour(zodiacLabel_, QColor(0x00, 0x00, 0x80));
    QFont bold;  // only the weight: the rest comes from the window
    bold.setBold(true);
    zodiacLabel_->setFont(bold);
    titleLabel_ = new QLabel;
    titleLabel_->setObjectName(QStringLiteral("labtitle"));
    titleLabel_->setStyleSheet(QStringLiteral("font-weight: bold;"));
    titleLabel_->setAlignment(Qt::AlignCenter);
    titleLabel_->setMinimumWidth(110);
    previousButton_ = ArrowButton(QStringLiteral("BitBtn2"), QStyle::SP_ArrowLeft, QStringLiteral("上一月"));
    nextButton_ = ArrowButton(QStringLiteral("BitBtn1"), QStyle::SP_ArrowRight, QStringLiteral("下一月"));
    nowButton_ = new QToolButton;
    nowButton_->setObjectName(QStringLiteral("sbtnnow"));
    nowButton_->setText(QStringLiteral("当前时间"));
    nowButton_->setToolTip(QStringLiteral("当前时间"));
    grid_ = new MonthGridView;

    yearEdit_ = new QLineEdit(QStringLiteral("1900"));
    yearEdit_->setObjectName(QStringLiteral("EdtYear"));
    yearEdit_->setMaxLength(4);
    yearEdit_->setFixedWidth(56);
    // The filter catches Enter and focus loss in the year edit, which have their own handling.
    yearEdit_->installEventFilter(this);
    yearUpDown_ = new UpDown;
    yearUpDown_->setObjectName(QStringLiteral("UdYear"));
    // The up-down holds the year as an offset from kCalendarFirstYear, so its range is 0 to
    // kCalendarLastYear - kCalendarFirstYear.
    yearUpDown_->setRange(0, kCalendarLastYear - kCalendarFirstYear);
    monthList_ = NumberList(QStringLiteral("cbom"), 1, 12, QStringLiteral("月"));
    dayList_ = NumberList(QStringLiteral("cbod"), 1, 31, QStringLiteral("日"));
    hourList_ = NumberList(QStringLiteral("cbos"), 0, 23, QStringLiteral("时"));
    minuteList_ = NumberList(QStringLiteral("cbomin"), 0, 59, QStringLiteral("分"));
    jieMemo_ = Memo(QStringLiteral("memjie1"), 1);
    zhongqiMemo_ = Memo(QStringLiteral("memjie2"), 1);
    bySolarTermsBox_ = new QCheckBox(QStringLiteral("节气换月"));
    bySolarTermsBox_->setObjectName(QStringLiteral("chkjq"));
    bySolarTermsBox_->setChecked(true);
    pillarsMemo_ = Memo(QStringLiteral("memgz"), 4);

    auto* top = new QHBoxLayout;
    top->addWidget(zodiacLabel_);
    top->addStretch(1);
    top->addWidget(previousButton_);
    top->addWidget(titleLabel_);
    top->addWidget(nextButton_);
    top->addStretch(1);

    auto* pickers = new QGridLayout;
    auto* yearBox = new QHBoxLayout;
    yearBox->setSpacing(0);
    yearBox->addWidget(yearEdit_);
    yearBox->addWidget(yearUpDown_);
    pickers->addLayout(yearBox, 0, 0);
    pickers->addWidget(monthList_, 0, 1);
    pickers->addWidget(dayList_, 0, 2);
    pickers->addWidget(nowButton_, 1, 0);
    pickers->addWidget(hourList_, 1, 1);
    pickers->addWidget(minuteList_, 1, 2);
    auto* side = new QVBoxLayout;
    side->addLayout(pickers);
    side->addWidget(jieMemo_);
    side->addWidget(zhongqiMemo_);
    side->addWidget(bySolarTermsBox_);
    side->addWidget(pillarsMemo_);
    side->addStretch(1);

    auto* month = new QVBoxLayout;
    month->addLayout(top);
    month->addWidget(grid_);
    month->addStretch(1);
    auto* body = new QHBoxLayout(this);
    body->addLayout(month);
    body->addLayout(side);

    // A change from the user redraws at once. SetPickers and SelectDay block these signals so that
    // they can redraw only once.
    for (QComboBox* list : {monthList_, dayList_, hourList_, minuteList_})
        connect(list, &QComboBox::currentIndexChanged, this, &PerpetualCalendarWindow::Redraw);
    connect(bySolarTermsBox_, &QCheckBox::toggled, this, &PerpetualCalendarWindow::Redraw);
    // Stepping the up-down writes the year into the edit and then redraws from it.
    connect(yearUpDown_, &QSpinBox::valueChanged, this, [this](int position) {
        yearEdit_->setText(QString::number(kCalendarFirstYear + position));
        Redraw();
    });
    connect(previousButton_, &QToolButton::clicked, this, &PerpetualCalendarWindow::ShowPreviousMonth);
    connect(nextButton_, &QToolButton::clicked, this, &PerpetualCalendarWindow::ShowNextMonth);
    connect(nowButton_, &QToolButton::clicked, this, &PerpetualCalendarWindow::ShowNow);
    connect(grid_, &MonthGridView::dayClicked, this, &PerpetualCalendarWindow::SelectDay);
    connect(grid_, &MonthGridView::stepRequested, this, &PerpetualCalendarWindow::StepDays);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this,
            &PerpetualCalendarWindow::ShowPreviousMonth);
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this,
            &PerpetualCalendarWindow::ShowNextMonth);
    // Escape closes the window.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);
}

void PerpetualCalendarWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A show coming from the window system, such as restoring a minimized window, neither places
    // the window again nor redraws it.
    if (event->spontaneous()) return;
    // The window is placed beside its owner only on the first show, so later shows do not undo
    // where the user moved it.
    if (!placed_) {
        placed_ = true;
        PlaceBesideOwner();
    }
    Redraw();
}

void PerpetualCalendarWindow::PlaceBesideOwner() {
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // With no owner, or an owner that is not visible, the window stays where the window system
    // puts it.
    if (!owner || !owner->isVisible()) return;
    // The frame the window manager adds, as it adds it to the owner.
    const QRect main = owner->frameGeometry();
    // The outer size of this window is estimated from its own size plus the frame the owner has
    // around it.
    const QSize frame = size() + (main.size() - owner->size());
    const QRect area = owner->screen()->availableGeometry();
    QPoint at;
    // The right side of the owner is tried first, then the left side, then a place over the
    // owner's right part.
    if (main.right() + frame.width() <= area.right()) {
        at = QPoint(main.right() + 1, main.top());  // right of the owner
    } else if (main.left() - frame.width() >= area.left()) {
        at = QPoint(main.left() - frame.width(), main.top());  // left of it
    } else {
        // No room beside it: over its right part, below its menu bar, which stays usable.
        const QMenuBar* menu = owner->findChild<QMenuBar*>();
        // The global y of the bottom edge of the menu bar. Without a menu bar, the top of the
        // owner's frame is used.
        const int belowMenu = menu ? menu->mapToGlobal(QPoint(0, menu->height())).y() : main.top();
        at = QPoint(main.right() + 1 - frame.width(), belowMenu);
    }
    // Clamps the point into the available area. qMax keeps the upper bound at or above the lower
    // one when the window is wider than the area, and then the left edge wins. With an area
    // spanning 0..1919 and an outer width of 500, x ends up in 0..1420.
    at.setX(qBound(area.left(), at.x(), qMax(area.left(), area.right() + 1 - frame.width())));
    at.setY(qBound(area.top(), at.y(), qMax(area.top(), area.bottom() + 1 - frame.height())));
    move(at);
}

bool PerpetualCalendarWindow::eventFilter(QObject* watched, QEvent* event) {
    // Only the user's own leaving counts, not the focus a message box or another window takes.
    if (watched == yearEdit_ && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost because another window was activated or a popup opened does not count as
        // leaving the edit.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) YearLeft();
    }
    if (watched == yearEdit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            YearEntered();
            // Enter is consumed here, so it reaches no other handler.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PerpetualCalendarWindow::Refuse(const QString& caption, const QString& text) {
    Tell(this, caption, text, QMessageBox::Warning);
}

void PerpetualCalendarWindow::RefuseOnce(const QString& caption, const QString& text) {
    // The key is the caption and the text together. Whether it counts as new is decided by
    // reportedFault_, which Redraw clears after every successful drawing.
    if (reportedFault_.IsNew(caption + text)) Refuse(caption, text);
}

std::optional<int> PerpetualCalendarWindow::TypedYear() const {
    bool numeric = false;
    // Spaces around the number are allowed. Non-numeric text and years outside the calendar range
    // give nothing.
    const int year = yearEdit_->text().trimmed().toInt(&numeric);
    if (!numeric || !InCalendarYears(year)) return std::nullopt;
    return year;
}

bool PerpetualCalendarWindow::Redraw() {
    const std::optional<int> year = TypedYear();
    if (!year) {
        RefuseOnce(QStringLiteral("年份不对"), FromGbk(YearRangeText()));
        return false;
    }
    // The list indexes map to values: month and day are index + 1, while hour and minute are the
    // index itself.
    const YiTime moment{static_cast<int16_t>(*year), static_cast<int16_t>(monthList_->currentIndex() + 1),
                        static_cast<int16_t>(dayList_->currentIndex() + 1),
                        static_cast<int16_t>(hourList_->currentIndex()),
                        static_cast<int16_t>(minuteList_->currentIndex())};
    const std::optional<CalendarMonth> month = ComputeCalendarMonth(moment.year, moment.month);
    const std::optional<MomentPillars> pillars = DescribePillars(moment, bySolarTermsBox_->isChecked());
    if (!month || !pillars) {  // a month exists for every year of the range: the day is missing
        RefuseOnce(QStringLiteral("日期不对"), QStringLiteral("不存在这个日期，请重新输入！"));
        return false;
    }
    // Clearing the record lets the same fault be reported again if it comes back after a good
    // drawing.
    reportedFault_.Clear();
    {
        // Blocked so the up-down's handler does not rewrite the edit and start a second Redraw.
        const QSignalBlocker quiet(yearUpDown_);
        yearUpDown_->setValue(*year - kCalendarFirstYear);
    }
    grid_->ShowMonth(*month, moment.day);
    jieMemo_->setPlainText(FromGbk(TermMomentText(month->jie)));
    zhongqiMemo_->setPlainText(FromGbk(TermMomentText(month->zhongqi)));
    titleLabel_->setText(QStringLiteral("%1年%2月").arg(moment.year).arg(moment.month));
    zodiacLabel_->setText(FromGbk(pillars->zodiac));
    pillarsMemo_->setPlainText(FromGbk(pillars->memo));
    // Set only after a successful drawing, so shown_ always describes the grid on view.
    shown_ = moment;
    return true;
}

void PerpetualCalendarWindow::SetPickers(const YiTime& moment) {
    // All five signalling controls are blocked, so filling them starts no Redraw. Callers redraw
    // once afterwards. The year edit has no connected signal.
    const QSignalBlocker quietYear(yearUpDown_), quietMonth(monthList_), quietDay(dayList_), quietHour(hourList_),
        quietMinute(minuteList_);
    yearEdit_->setText(QString::number(moment.year));
    yearUpDown_->setValue(moment.year - kCalendarFirstYear);
    monthList_->setCurrentIndex(moment.month - 1);
    dayList_->setCurrentIndex(moment.day - 1);
    hourList_->setCurrentIndex(moment.hour);
    minuteList_->setCurrentIndex(moment.minute);
}

void PerpetualCalendarWindow::GoToDay(int year, int month, int day) {
    SetPickers(YiTime{static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day),
                      static_cast<int16_t>(hourList_->currentIndex()),
                      static_cast<int16_t>(minuteList_->currentIndex())});
    Redraw();
}

void PerpetualCalendarWindow::ShowPreviousMonth() {
    // The month buttons count from the up-down's year, not from what the edit may hold.
    const int year = kCalendarFirstYear + yearUpDown_->value();
    const int month = monthList_->currentIndex() + 1;
    // January of the first year has no previous month, so the button does nothing there.
    if (year == kCalendarFirstYear && month == 1) return;
    // January wraps to December of the year before. For example, January 2000 goes to December
    // 1999.
    GoToDayOfMonth(month == 1 ? year - 1 : year, month == 1 ? 12 : month - 1);
}

void PerpetualCalendarWindow::ShowNextMonth() {
    const int year = kCalendarFirstYear + yearUpDown_->value();
    const int month = monthList_->currentIndex() + 1;
    if (year == kCalendarLastYear && month == 12) return;
    GoToDayOfMonth(month == 12 ? year + 1 : year, month == 12 ? 1 : month + 1);
}

void PerpetualCalendarWindow::GoToDayOfMonth(int year, int month) {
    // The chosen day stays, as far as the month has it (the 31st becomes the 30th or the 28th).
    GoToDay(year, month, qMin(dayList_->currentIndex() + 1, civil::DaysInMonth(year, month)));
}

void PerpetualCalendarWindow::ShowNow() {
    SetPickers(ClockMoment());
    Redraw();
}

void PerpetualCalendarWindow::YearEntered() {
    // Enter uses Refuse rather than RefuseOnce, so every Enter with a bad year warns again.
    if (!TypedYear()) {
        Refuse(QStringLiteral("错误"), FromGbk(YearRangeText()));
        return;
    }
    Redraw();
}

void PerpetualCalendarWindow::YearLeft() {
    // A year typed and left (Tab, a click elsewhere) is taken as Enter takes it; one that cannot
    // be shown is refused and the edit shows the year on view again, never a year beside another
    // year's grid.
    if (shown_.year == 0 || yearEdit_->text().trimmed() == QString::number(shown_.year)) return;
    const bool inRange = TypedYear().has_value();
    // A year in range that still fails to draw, because of a missing day, was already reported by
    // Redraw. Only the edit text is put back.
    if (inRange && Redraw()) return;
    yearEdit_->setText(QString::number(shown_.year));
    if (!inRange) Refuse(QStringLiteral("错误"), FromGbk(YearRangeText()));  // a missing day was said by Redraw
}

void PerpetualCalendarWindow::SelectDay(int day) {
    {
        // Blocked so that only the explicit Redraw below runs.
        const QSignalBlocker quiet(dayList_);
        dayList_->setCurrentIndex(day - 1);
    }
    Redraw();
}

void PerpetualCalendarWindow::StepDays(int days) {
    // The step goes through day numbers, so it crosses months and years. For example, 2024-01-31
    // plus 1 gives 2024-02-01. A result outside the calendar's years is ignored.
    const civil::Date d = civil::DateOf(civil::DayNumber(shown_.year, shown_.month, shown_.day) + days);
    if (shown_.year == 0 || !InCalendarYears(d.year)) return;
    GoToDay(d.year, d.month, d.day);
}

}  // namespace chenglan::ui
