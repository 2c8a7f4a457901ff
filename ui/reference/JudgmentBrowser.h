// The judgment browser (六爻断语): the traditional judgments of six-line divination by subject,
// read from dat/meihy.dat of the application directory. Modeless and on top; each one opens at
// the first subject.
#pragma once

#include <QDialog>
#include <QString>

class QListWidget;
class QPlainTextEdit;

namespace chenglan::ui {

class JudgmentBrowser : public QDialog {
    Q_OBJECT
public:
    explicit JudgmentBrowser(const QString& appDir, QWidget* parent = nullptr);

    // Shows the numbered sentences of subject `row` of the list. Without a readable meihy.dat the
    // text stays as it was.
    void ChooseSubject(int row);

private:
    QString meihyPath_;
    QListWidget* subjectList_;   // lstsel
    QPlainTextEdit* sentences_;  // Memlst
};

}  // namespace chenglan::ui
