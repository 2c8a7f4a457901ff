// TFrmGuaOther (其它起卦法): choose the upper and the lower trigram from two lists and tick the
// moving lines.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "casting/Cast.h"

class QCheckBox;
class QListWidget;

namespace chenglan::ui {

class TFrmGuaOther : public QDialog {
    Q_OBJECT
public:
    explicit TFrmGuaOther(QWidget* parent = nullptr);

    // The cast once 布卦 has run (the cast flag), else nothing.
    std::optional<Cast> Result() const { return result_; }
    void BtnokClick();

private:
    QListWidget* ListBox1 = nullptr;
    QListWidget* ListBox2 = nullptr;
    std::array<QCheckBox*, 6> Chk{};  // 初爻 .. 上爻
    std::optional<Cast> result_;
};

std::optional<Cast> RunTrigramDialog(QWidget* parent);

}  // namespace chenglan::ui
