// The group of time pickers shared by the casting-time and time-casting dialogs: 公历/农历, the
// leap-month box, the year edit with its up-down (over the calendar's years), the month, day,
// hour and minute lists and the "现在时间" button.
#pragma once

#include <QWidget>

#include "calendar/ChineseCalendar.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QToolButton;

namespace chenglan::ui {

// The casting time as the user entered it: a Gregorian or lunar date with its leap flag.
struct CastingTime {
    YiTime time;
    bool lunar = false;
    bool leap = false;
};

// The computer's clock as a casting moment, the year held at the calendar's last year at most.
YiTime ClockMoment();

class TimePickers : public QWidget {
    Q_OBJECT
public:
    explicit TimePickers(QWidget* parent = nullptr);

    // Loads every control (no signal of change is sent).
    void Load(const CastingTime& t);
    // The controls as they stand; the year is the edit's number (non-numeric: `badYear`).
    CastingTime Read(int badYear = 0) const;
    // The year edit's number, or `badYear` when it holds none.
    int Year(int badYear = 0) const;
    // "现在时间": 公历, no leap month, the clock's date and time (see ClockMoment).
    void SetNow();
    void FocusYear();
    void FocusDay();
    // Dialogs that edit a stored time go without the "现在时间" button.
    void HideNowButton();
    // Gives the year edit and its up-down other object names (the record dialog spells them its
    // own way), the edit in bold.
    void NameYearControls(const QString& editName, const QString& upDownName);
    // Enter in the year edit recomputes (sends changed()) instead of pressing the default button.
    void SetEnterRecomputes(bool on) { enterRecomputes_ = on; }

signals:
    // A picker, the calendar choice, the leap box or the up-down changed, Enter was pressed in the
    // year edit (see SetEnterRecomputes), or "现在时间" ran.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* gregorianRadio_ = nullptr;
    QRadioButton* lunarRadio_ = nullptr;
    QCheckBox* leapCheck_ = nullptr;
    QLineEdit* yearEdit_ = nullptr;
    QSpinBox* yearUpDown_ = nullptr;
    QComboBox* monthList_ = nullptr;
    QComboBox* dayList_ = nullptr;
    QComboBox* hourList_ = nullptr;
    QComboBox* minuteList_ = nullptr;
    QToolButton* nowButton_ = nullptr;
    bool loading_ = false;
    bool enterRecomputes_ = false;
};

}  // namespace chenglan::ui
