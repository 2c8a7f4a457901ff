// The perpetual calendar window 澄岚万年历 (objectName "TFrmWnl"): one Gregorian month of
// 1900-2050 as a grid with the lunar date under every day, the month's two solar terms with their
// moments, the zodiac animal of the year and the four pillars of the selected day and hour. It is
// modeless, stays on top and has a fixed size; the main window keeps it single (SingleWindow.h).
#pragma once

#include <QWidget>
#include <optional>

#include "calendar/ChineseCalendar.h"
#include "ui/common/FaultOnce.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QToolButton;

namespace chenglan::ui {

class MonthGridView;

class PerpetualCalendarWindow : public QWidget {
    Q_OBJECT
public:
    // A new window showing the current date and time (a year after 2050 becomes 2050).
    explicit PerpetualCalendarWindow(QWidget* owner = nullptr);

    // Redraws the whole view from the pickers. A year outside 1900-2050 or a day the month does
    // not have is refused with a message box, and the view stays as it was: returns false.
    bool Redraw();
    // 上一月 / 下一月 (and Page Up / Page Down): the neighbouring month at the chosen day, or its
    // last day when it is shorter; nothing before January 1900 or after December 2050.
    void ShowPreviousMonth();
    void ShowNextMonth();
    // 当前时间: the clock's date and time.
    void ShowNow();

    MonthGridView* Grid() const { return grid_; }
    // The moment of the last redraw.
    const YiTime& Shown() const { return shown_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildLayout();
    // At its first showing the window takes its place beside the window that opened it (right,
    // else left), or, where the screen has no room for that, over that window's right part
    // below its menu bar.
    void PlaceBesideOwner();
    // Puts a moment into the pickers without redrawing.
    void SetPickers(const YiTime& moment);
    void GoToDay(int year, int month, int day);
    void GoToDayOfMonth(int year, int month);
    // The year in the year edit, when it is a number within the calendar's years.
    std::optional<int> TypedYear() const;
    // Enter in the year edit.
    void YearEntered();
    // The focus left the year edit.
    void YearLeft();
    void SelectDay(int day);
    // An arrow key: the day `days` away from the one on view, across months, within the range.
    void StepDays(int days);
    void Refuse(const QString& caption, const QString& text);
    // A fault of the pickers is reported once while it lasts, not again at every further change.
    void RefuseOnce(const QString& caption, const QString& text);

    QLabel* zodiacLabel_;
    QLabel* titleLabel_;
    QToolButton* previousButton_;
    QToolButton* nextButton_;
    QToolButton* nowButton_;
    MonthGridView* grid_;
    QLineEdit* yearEdit_;
    QSpinBox* yearUpDown_;
    QComboBox* monthList_;
    QComboBox* dayList_;
    QComboBox* hourList_;
    QComboBox* minuteList_;
    QPlainTextEdit* jieMemo_;
    QPlainTextEdit* zhongqiMemo_;
    QCheckBox* bySolarTermsBox_;
    QPlainTextEdit* pillarsMemo_;
    YiTime shown_;
    bool placed_ = false;
    FaultOnce reportedFault_;  // the fault of the pickers, while it lasts
};

}  // namespace chenglan::ui
