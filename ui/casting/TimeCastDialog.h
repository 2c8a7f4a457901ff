// The time-cast dialog (时间起卦法): casts from a moment (时间起卦, optionally plus a number or a
// character's strokes) or from a birth moment (终身卦, the year counted by its stem or branch).
#pragma once

#include <QDialog>
#include <optional>

#include "casting/TimeCast.h"
#include "ui/common/FaultOnce.h"

class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace chenglan::ui {

class TimePickers;

class TimeCastDialog : public QDialog {
    Q_OBJECT
public:
    // `settings` is the main window's record: loaded now, written back after a successful cast.
    // `appDir` holds dat/set.ini (timegua) and dat/hzlen.dat.
    TimeCastDialog(TimeCastSettings& settings, const QString& appDir, QWidget* parent = nullptr);

    // The cast, its kind (0 时间起卦, 1 终身卦) and the entered moment in the Gregorian calendar,
    // once a 布卦 succeeded.
    std::optional<TimeCastResult> Result() const { return result_; }

    // Recomputes the working date and its hint; on failure shows the box and returns nothing.
    // After a change of the pickers a fault already reported is not reported again.
    std::optional<WorkingDate> ShowWorkingDate(bool pickerChange = false);
    void onTimeCast();
    void onLifetimeCast();
    TimePickers* Pickers() const { return pickers_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    TimeCastSettings ControlsToSettings() const;
    void ShowAddKind();
    void Finish(const Checked<TimeCastResult>& cast, QLineEdit* addField);

    TimeCastSettings& settings_;
    std::string strokeTablePath_;
    bool byLunarMonth_ = false;
    bool shown_ = false;
    TimePickers* pickers_ = nullptr;
    QLabel* hintLabel_ = nullptr;
    QTabWidget* kindTabs_ = nullptr;
    QRadioButton* noAdditionRadio_ = nullptr;
    QRadioButton* addCharacterRadio_ = nullptr;
    QRadioButton* addNumberRadio_ = nullptr;
    QLineEdit* characterEdit_ = nullptr;
    QLineEdit* numberEdit_ = nullptr;
    QRadioButton* byStemRadio_ = nullptr;
    QRadioButton* byBranchRadio_ = nullptr;
    std::optional<TimeCastResult> result_;
    FaultOnce reportedRefusal_;  // the fault of the working date, while it lasts
};

}  // namespace chenglan::ui
