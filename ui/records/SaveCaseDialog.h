// 分类保存: asks for the class and the additional information of a case about to be saved.
#pragma once

#include <QDialog>
#include <string>

class QComboBox;
class QPlainTextEdit;

namespace chenglan::ui {

class SaveCaseDialog : public QDialog {
    Q_OBJECT
public:
    // The class box offers the class list of the application directory's settings file.
    explicit SaveCaseDialog(const QString& appDir, QWidget* parent = nullptr);

    // After 确定: the class and the note, trimmed, as GBK (the note with CR LF line ends).
    const std::string& Category() const { return category_; }
    const std::string& Note() const { return note_; }
    void onConfirm();

private:
    QComboBox* classBox_;
    QPlainTextEdit* noteMemo_;
    std::string category_;
    std::string note_;
};

}  // namespace chenglan::ui
