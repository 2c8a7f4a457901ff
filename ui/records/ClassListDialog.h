// 类别编辑: edits the class list of the settings file, one class a line.
#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace chenglan::ui {

class ClassListDialog : public QDialog {
    Q_OBJECT
public:
    explicit ClassListDialog(const QString& appDir, QWidget* parent = nullptr);
    void onSave();

private:
    QString appDir_;
    QPlainTextEdit* lines_;
};

}  // namespace chenglan::ui
