// TFrmChange (修改笔画): looks up and corrects the stroke count of one character in dat/hzlen.dat.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace chenglan::ui {

class TFrmChange : public QDialog {
    Q_OBJECT
public:
    // `appDir` holds dat/hzlen.dat.
    explicit TFrmChange(const QString& appDir, QWidget* parent = nullptr);

    // Reports a missing table once the dialog is up.
    void FormCreate();
    void BtnSearchClick();
    void BtnChangeClick();

    QLineEdit* ledtin = nullptr;
    QLineEdit* ledtnum = nullptr;
    QPushButton* BtnSearch = nullptr;
    QPushButton* BtnChange = nullptr;

private:
    std::string tablePath_;
};

// Opens the stroke editor modally.
void RunStrokeEditor(QWidget* parent, const QString& appDir);

}  // namespace chenglan::ui
