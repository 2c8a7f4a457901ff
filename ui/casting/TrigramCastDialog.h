// The trigram cast dialog (其它起卦法): choose the upper and the lower trigram from two lists and tick the
// moving lines.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "casting/Cast.h"

class QCheckBox;
class QListWidget;

namespace chenglan::ui {

class TrigramCastDialog : public QDialog {
    Q_OBJECT
public:
    explicit TrigramCastDialog(QWidget* parent = nullptr);

    // The cast once 布卦 has run (the cast flag), else nothing.
    std::optional<Cast> Result() const { return result_; }
    void onCast();

private:
    QListWidget* upperList_ = nullptr;
    QListWidget* lowerList_ = nullptr;
    std::array<QCheckBox*, 6> movingChecks_{};  // 初爻 .. 上爻
    std::optional<Cast> result_;
};

}  // namespace chenglan::ui
