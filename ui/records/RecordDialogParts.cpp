#include "ui/records/RecordDialogParts.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "records/ClassList.h"
#include "records/RecordFormat.h"
#include "text/IniFile.h"
#include "ui/common/GbkQt.h"

namespace chenglan::ui {

QString MainSettingsPath(const QString& appDir) { return appDir + QStringLiteral("/dat/mvinit.ini"); }

QStringList ClassNames(const QString& appDir, bool forEditor) {
    IniFile ini;
    ini.Load(QFile::encodeName(MainSettingsPath(appDir)).toStdString());
    QStringList names;
    for (const std::string& name : LoadClassList(ini, forEditor ? std::string() : DefaultClassName()))
        names << FromGbk(name);
    return names;
}

QComboBox* NewClassBox(const QString& appDir, int maxBytes) {
    auto* box = new QComboBox;
    box->setObjectName(QStringLiteral("CboFenLei"));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(16);
    box->addItems(ClassNames(appDir));
    LimitGbkBytes(box->lineEdit(), maxBytes);
    return box;
}

QString TrimBlanks(const QString& text) {
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].unicode() <= 0x20) ++first;
    while (last > first && text[last - 1].unicode() <= 0x20) --last;
    return text.mid(first, last - first);
}

bool MemoTextAsGbk(const QPlainTextEdit& memo, std::string& gbk, QString& error) {
    QString text = memo.toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return ToGbk(text, gbk, error);
}

QString NoteForMemo(std::string_view gbk) {
    QString text = FromGbk(gbk);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

bool NoteFits(QWidget* parent, const std::string& noteGbk) {
    constexpr std::size_t kNoteBytes = sizeof CaseRecord::note - 2;
    if (noteGbk.size() <= kNoteBytes) return true;
    Tell(parent, QStringLiteral("错误"),
         QStringLiteral("附加信息太长：最多%1字节（一个汉字两字节，换行两字节），现有%2字节。")
             .arg(kNoteBytes)
             .arg(noteGbk.size()),
         QMessageBox::Critical);
    return false;
}

bool AskYesNo(QWidget* parent, const QString& caption, const QString& text, QMessageBox::Icon icon, bool defaultNo) {
    QMessageBox box(icon, caption, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    return box.exec() == QMessageBox::Yes;
}

void Tell(QWidget* parent, const QString& caption, const QString& text, QMessageBox::Icon icon) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.exec();
}

}  // namespace chenglan::ui
