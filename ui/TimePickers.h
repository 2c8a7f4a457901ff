// The group of time pickers shared by the casting-time and time-casting dialogs: 公历/农历, the
// leap-month box, the year edit with its up-down (0..150 over 1900), the month, day, hour and
// minute lists and the "现在时间" button.
#pragma once

#include <QWidget>

#include "calendar/Yidate.h"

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

// The computer's clock as a casting moment, the year held at 2050 at most.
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
    // "现在时间": 公历, no leap month, the clock's date and time with the year capped at 2050.
    void SetNow();
    void FocusYear();
    // Enter in the year edit recomputes (sends changed()) instead of pressing the default button.
    void SetEnterRecomputes(bool on) { enterRecomputes_ = on; }

    QRadioButton* Rdogl = nullptr;
    QRadioButton* Rdonl = nullptr;
    QCheckBox* Chkrun = nullptr;
    QLineEdit* Edtyear = nullptr;
    QSpinBox* Updyear = nullptr;
    QComboBox* cbom = nullptr;
    QComboBox* cbod = nullptr;
    QComboBox* cbos = nullptr;
    QComboBox* cbomin = nullptr;
    QToolButton* SpeedButton1 = nullptr;

signals:
    // A picker, the calendar choice, the leap box or the up-down changed, Enter was pressed in the
    // year edit (see SetEnterRecomputes), or "现在时间" ran.
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool loading_ = false;
    bool enterRecomputes_ = false;
};

}  // namespace chenglan::ui
