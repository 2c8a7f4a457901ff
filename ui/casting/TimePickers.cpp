/*
 * Builds a row holding the 公历/农历 choice, the leap box and the 现在 button above a row holding the
 * year edit with its spin box and the month, day, hour and minute lists, and moves a CastingTime
 * into and out of them. Every user change reaches the one changed() signal through the notify
 * lambda, which stays silent while loading_ is set, so Load and SetNow can fill the controls
 * without sending a signal for each step. The year lives in two controls: Read takes the edit's
 * text, while the spin box holds an offset from kCalendarFirstYear and rewrites the edit when the
 * user steps it. Read maps each list index back to its value: the month and day index plus one,
 * and the hour and minute index as it is.
 */
#include "ui/casting/TimePickers.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include "calendar/YearRange.h"
#include "casting/TimeCast.h"
#include "ui/common/GbkQt.h"
#include "ui/common/UpDown.h"

namespace chenglan::ui {

TimePickers::TimePickers(QWidget* parent) : QWidget(parent) {
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    gregorianRadio_ = new QRadioButton(QStringLiteral("公历"));
    gregorianRadio_->setObjectName(QStringLiteral("Rdogl"));
    gregorianRadio_->setChecked(true);
    lunarRadio_ = new QRadioButton(QStringLiteral("农历"));
    lunarRadio_->setObjectName(QStringLiteral("Rdonl"));
    leapCheck_ = new QCheckBox(QStringLiteral("农历闰月"));
    leapCheck_->setObjectName(QStringLiteral("Chkrun"));
    nowButton_ = new QToolButton;
    nowButton_->setObjectName(QStringLiteral("SpeedButton1"));
    nowButton_->setText(QStringLiteral("现在"));
    nowButton_->setToolTip(QStringLiteral("现在时间"));
    nowButton_->setAutoRaise(true);
    auto* calendarRow = new QHBoxLayout;
    calendarRow->addWidget(gregorianRadio_);
    calendarRow->addWidget(lunarRadio_);
    calendarRow->addWidget(leapCheck_);
    calendarRow->addStretch(1);
    calendarRow->addWidget(nowButton_);
    grid->addLayout(calendarRow, 0, 0, 1, 6);

    yearEdit_ = new QLineEdit;
    yearEdit_->setObjectName(QStringLiteral("Edtyear"));
    yearEdit_->setMaxLength(4);
    yearEdit_->setFixedWidth(48);
    yearUpDown_ = new UpDown;
    yearUpDown_->setObjectName(QStringLiteral("Updyear"));
    // The spin box counts positions, not years. For a first year F and a last year L the range is
    // 0..L-F, and position p stands for year F+p.
    yearUpDown_->setRange(0, kCalendarLastYear - kCalendarFirstYear);
    // Item i is made from text(i), so a list's index encodes its value. Load and Read rely on
    // this: the index is month-1, day-1, the hour or the minute.
    auto makeList = [](const QString& name, int count, const std::function<QString(int)>& text) {
        auto* list = new QComboBox;
        list->setObjectName(name);
        for (int i = 0; i < count; ++i) list->addItem(text(i));
        return list;
    };
    monthList_ = makeList(QStringLiteral("cbom"), 12, [](int i) { return QStringLiteral("%1月").arg(i + 1); });
    dayList_ = makeList(QStringLiteral("cbod"), 31, [](int i) { return QStringLiteral("%1日").arg(i + 1); });
    // The hour captions come from the core as GBK and are decoded here. Index h is still hour h,
    // from 0 to 23.
    hourList_ = makeList(QStringLiteral("cbos"), 24, [](int h) { return FromGbk(HourListItem(h)); });
    minuteList_ = makeList(QStringLiteral("cbomin"), 60, [](int i) { return QStringLiteral("%1分").arg(i); });
    auto* yearBox = new QHBoxLayout;
    yearBox->setSpacing(0);
    yearBox->addWidget(yearEdit_);
    yearBox->addWidget(yearUpDown_);
    grid->addLayout(yearBox, 1, 0);
    grid->addWidget(monthList_, 1, 1);
    grid->addWidget(dayList_, 1, 2);
    grid->addWidget(hourList_, 1, 3);
    grid->addWidget(minuteList_, 1, 4);

    // This lambda is the only path from a user change to changed(). Setting a value in code fires
    // the same Qt signals, so the loading_ guard keeps Load from announcing each control it sets.
    auto notify = [this] {
        if (!loading_) emit changed();
    };
    connect(gregorianRadio_, &QRadioButton::clicked, this, notify);
    connect(lunarRadio_, &QRadioButton::clicked, this, notify);
    connect(leapCheck_, &QCheckBox::clicked, this, notify);
    for (QComboBox* list : {monthList_, dayList_, hourList_, minuteList_})
        connect(list, &QComboBox::currentIndexChanged, this, notify);
    yearEdit_->installEventFilter(this);
    // Stepping the spin box rewrites the edit with the year it stands for. While loading, the edit
    // already holds the exact year. That year may lie outside the spin box's range, where the spin
    // box was clamped, so it must not be overwritten with the clamped year.
    connect(yearUpDown_, &QSpinBox::valueChanged, this, [this, notify](int position) {
        if (loading_) return;
        yearEdit_->setText(QString::number(kCalendarFirstYear + position));
        notify();
    });
    // SetNow fills the controls silently through Load, so one notify afterwards announces the
    // whole change.
    connect(nowButton_, &QToolButton::clicked, this, [this, notify] {
        SetNow();
        notify();
    });
}

bool TimePickers::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed only on yearEdit_. When enabled, Enter or Return is consumed, which
    // keeps it from reaching the dialog's default button.
    if (watched == yearEdit_ && enterRecomputes_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit changed();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TimePickers::Load(const CastingTime& t) {
    loading_ = true;
    leapCheck_->setChecked(t.leap);
    (t.lunar ? lunarRadio_ : gregorianRadio_)->setChecked(true);
    yearEdit_->setText(QString::number(t.time.year));
    // A year outside the calendar moves the spin box to its nearest end but stays as typed in the
    // edit. For example, year F-5 gives position 0, and Read still returns F-5.
    yearUpDown_->setValue(qBound(0, t.time.year - kCalendarFirstYear, kCalendarLastYear - kCalendarFirstYear));
    // Out-of-range fields are clamped rather than rejected: month 0 selects 1月 and month 13
    // selects 12月. The same holds for day, hour and minute.
    monthList_->setCurrentIndex(qBound(0, t.time.month - 1, 11));
    dayList_->setCurrentIndex(qBound(0, t.time.day - 1, 30));
    hourList_->setCurrentIndex(qBound(0, static_cast<int>(t.time.hour), 23));
    minuteList_->setCurrentIndex(qBound(0, static_cast<int>(t.time.minute), 59));
    loading_ = false;
}

void TimePickers::NameYearControls(const QString& editName, const QString& upDownName) {
    yearEdit_->setObjectName(editName);
    yearUpDown_->setObjectName(upDownName);
    QFont bold = yearEdit_->font();
    bold.setBold(true);
    yearEdit_->setFont(bold);
}

void TimePickers::HideNowButton() { nowButton_->hide(); }

int TimePickers::Year(int badYear) const {
    bool ok = false;
    // Surrounding spaces are ignored, so " 1984 " gives 1984. Empty text or text such as "19a4"
    // gives badYear.
    const int year = yearEdit_->text().trimmed().toInt(&ok);
    return ok ? year : badYear;
}

CastingTime TimePickers::Read(int badYear) const {
    CastingTime t;
    // The edit holds at most four characters, so its number fits in int16_t.
    t.time.year = static_cast<int16_t>(Year(badYear));
    t.time.month = static_cast<int16_t>(monthList_->currentIndex() + 1);
    t.time.day = static_cast<int16_t>(dayList_->currentIndex() + 1);
    t.time.hour = static_cast<int16_t>(hourList_->currentIndex());
    t.time.minute = static_cast<int16_t>(minuteList_->currentIndex());
    t.lunar = lunarRadio_->isChecked();
    t.leap = leapCheck_->isChecked();
    return t;
}

// Only the year is capped, at the last calendar year. The other fields come straight from the
// local clock.
YiTime ClockMoment() {
    const QDateTime now = QDateTime::currentDateTime();
    return YiTime{static_cast<int16_t>(qMin(now.date().year(), kCalendarLastYear)),
                  static_cast<int16_t>(now.date().month()), static_cast<int16_t>(now.date().day()),
                  static_cast<int16_t>(now.time().hour()), static_cast<int16_t>(now.time().minute())};
}

void TimePickers::SetNow() {
    CastingTime t;
    // A default CastingTime has lunar and leap false, so SetNow selects 公历 and clears the leap
    // box.
    t.time = ClockMoment();
    Load(t);
}

void TimePickers::FocusYear() {
    yearEdit_->setFocus();
    // Selecting the whole year lets typing replace it.
    yearEdit_->selectAll();
}

void TimePickers::FocusDay() { dayList_->setFocus(); }

}  // namespace chenglan::ui
