// The casting-time dialog (起卦时间): sets the casting time of the next chart, Gregorian or lunar.
#pragma once

#include <QDialog>
#include <optional>

#include "ui/casting/TimePickers.h"

namespace chenglan::ui {

class CastingTimeDialog : public QDialog {
    Q_OBJECT
public:
    CastingTimeDialog(const CastingTime& current, QWidget* parent = nullptr);

    TimePickers* Pickers() const { return pickers_; }
    // The accepted time (after 确定), else nothing.
    std::optional<CastingTime> Result() const { return result_; }
    void onConfirm();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TimePickers* pickers_;
    std::optional<CastingTime> result_;
};

}  // namespace chenglan::ui
