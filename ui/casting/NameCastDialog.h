// The hexagram-name cast dialog (卦名起卦法): choose one of the 64 hexagrams by name in an 8 x 8
// grid (one column per palace) and tick the moving lines.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "casting/Cast.h"

class QCheckBox;
class QTableWidget;

namespace chenglan::ui {

// The moving lines ticked in six boxes (index 0 = 初爻 .. 5 = 上爻).
MovingMask MovingOfChecks(const std::array<QCheckBox*, 6>& checks);

class NameCastDialog : public QDialog {
    Q_OBJECT
public:
    explicit NameCastDialog(QWidget* parent = nullptr);

    std::optional<Cast> Result() const { return result_; }
    // Selects the cell of grid row `row` (1..8) and column `column` (0..7).
    void SelectCell(int column, int row);
    void onCast();

private:
    QTableWidget* nameGrid_ = nullptr;
    std::array<QCheckBox*, 6> movingChecks_{};  // 初爻 .. 上爻
    std::optional<Cast> result_;
};

}  // namespace chenglan::ui
