// An up-down control: the arrows of a spin box without its text, beside an edit it steps.
#pragma once

#include <QLineEdit>
#include <QSpinBox>

namespace chenglan::ui {

class UpDown : public QSpinBox {
public:
    explicit UpDown(QWidget* parent = nullptr) : QSpinBox(parent) {
        lineEdit()->hide();
        setFixedWidth(18);
    }
};

}  // namespace chenglan::ui
