// The stroke editor (修改笔画): looks up and corrects the stroke count of one character in
// dat/hzlen.dat.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace chenglan::ui {

class StrokeEditorDialog : public QDialog {
    Q_OBJECT
public:
    // `appDir` holds dat/hzlen.dat.
    explicit StrokeEditorDialog(const QString& appDir, QWidget* parent = nullptr);

    // Reports a missing table once the dialog is up.
    void ReportMissingTable();
    void onSearch();
    void onChange();

private:
    std::string tablePath_;
    QLineEdit* characterEdit_ = nullptr;
    QLineEdit* strokesEdit_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* changeButton_ = nullptr;
};

// Opens the stroke editor modally.
void RunStrokeEditor(QWidget* parent, const QString& appDir);

}  // namespace chenglan::ui
