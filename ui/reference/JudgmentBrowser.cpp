/*
 * A modeless, always-on-top window with the judgment subjects listed on the left and the sentences
 * of the chosen subject on the right. Each choice reads that subject's text again through
 * JudgmentSentences from dat/meihy.dat under the application directory.
 */
#include "ui/reference/JudgmentBrowser.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "reference/Judgments.h"
#include "ui/common/GbkQt.h"
#include "ui/common/PathBytes.h"

namespace chenglan::ui {

JudgmentBrowser::JudgmentBrowser(const QString& appDir, QWidget* parent)
    : QDialog(parent), meihyPath_(appDir + QStringLiteral("/dat/meihy.dat")) {
    setObjectName(QStringLiteral("TFrmDuanYu"));
    setWindowTitle(QStringLiteral("六爻断语"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);

    auto* caption = new QLabel(QStringLiteral("分类"));
    caption->setObjectName(QStringLiteral("Label1"));
    subjectList_ = new QListWidget;
    subjectList_->setObjectName(QStringLiteral("lstsel"));
    subjectList_->setFixedWidth(90);
    // The list holds JudgmentSubjects() in order, so a row number is also the index into that
    // vector in ChooseSubject.
    for (const std::string& subject : JudgmentSubjects()) subjectList_->addItem(FromGbk(subject));
    auto* column = new QVBoxLayout;
    column->addWidget(caption);
    column->addWidget(subjectList_, 1);

    sentences_ = new QPlainTextEdit;
    sentences_->setObjectName(QStringLiteral("Memlst"));
    sentences_->setReadOnly(true);
    sentences_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    auto* row = new QHBoxLayout(this);
    row->addLayout(column);
    row->addWidget(sentences_, 1);

    connect(subjectList_, &QListWidget::currentRowChanged, this, &JudgmentBrowser::ChooseSubject);
    // Called after the connection, so the window opens on the first subject.
    ChooseSubject(0);

    resize(640, 420);
    setFixedSize(size());
}

void JudgmentBrowser::ChooseSubject(int row) {
    const std::vector<std::string>& subjects = JudgmentSubjects();
    if (row < 0 || row >= static_cast<int>(subjects.size())) return;
    {
        const QSignalBlocker quiet(subjectList_);
        // Blocked so that setting the row here does not call ChooseSubject again through
        // currentRowChanged.
        subjectList_->setCurrentRow(row);
    }
    const std::optional<std::string> text =
        JudgmentSentences(PathBytes(meihyPath_), subjects[static_cast<std::size_t>(row)]);
    // With no text the memo keeps the previous subject's sentences.
    if (text) sentences_->setPlainText(DisplayText(*text).text());
}

}  // namespace chenglan::ui
