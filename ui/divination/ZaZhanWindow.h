// The reader of the ancient miscellaneous divinations (古代杂占): the kinds of matter named in
// dat/zazhan.txt on the left, the text of the chosen kind on the right. The file is read afresh
// whenever a kind is chosen.
#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QListWidget;
class QPlainTextEdit;

namespace chenglan::ui {

class ZaZhanWindow : public QDialog {
    Q_OBJECT
public:
    // `appDir` holds dat/zazhan.txt. Without the file the list stays empty.
    explicit ZaZhanWindow(const QString& appDir, QWidget* parent = nullptr);

    // Shows the text of the selected kind.
    void onKindChosen();

private:
    std::string path_;
    QListWidget* kindList_ = nullptr;
    QPlainTextEdit* textMemo_ = nullptr;
};

}  // namespace chenglan::ui
