/*
 * Edits the class list kept in the main settings file. The dialog opens with the current names one
 * to a line, and 保存 converts and checks every line, then writes the list into the settings before
 * accepting. A failure at any step shows a message and keeps the dialog open with the text as
 * typed.
 */
#include "ui/records/ClassListDialog.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "records/ClassList.h"
#include "text/IniFile.h"
#include "ui/common/DialogButtons.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MainSettingsPath.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/PathBytes.h"
#include "ui/records/RecordDialogParts.h"

namespace chenglan::ui {

ClassListDialog::ClassListDialog(const QString& appDir, QWidget* parent) : QDialog(parent), appDir_(appDir) {
    setObjectName(QStringLiteral("FrmClassEdit"));
    setWindowTitle(QStringLiteral("类别编辑"));
    auto* column = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("一行一个类别，类别名最长6个汉字"));
    label->setObjectName(QStringLiteral("Label1"));
    column->addWidget(label);
    lines_ = new QPlainTextEdit;
    lines_->setObjectName(QStringLiteral("Memo1"));
    lines_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QString text;
    // Each name is followed by a line break, so the text ends with one; onSave drops that last
    // break.
    for (const QString& name : ClassNames(appDir, true)) text += name + QLatin1Char('\n');
    lines_->setPlainText(text);
    column->addWidget(lines_, 1);
    column->addLayout(NewAcceptCancelButtons(this, QStringLiteral("保存"), QStringLiteral("BitBtn1"),
                                             QStringLiteral("Button1"), [this] { onSave(); }));
    resize(260, 320);
    setFixedSize(size());
}

void ClassListDialog::onSave() {
    // One class a line; the line break after the last line starts no line of its own.
    QString text = lines_->toPlainText();
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    // The emptiness check uses the text before the chop. A lone line break therefore passes,
    // becomes one empty line, and FirstBadClassLine judges it.
    if (lines_->toPlainText().isEmpty()) {
        Tell(this, HintCaption(), QStringLiteral("类别不能为空"));
        return;
    }
    std::vector<std::string> lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        std::string gbk;
        QString error;
        // Any line that GBK cannot hold stops the save, with the converter's message.
        if (!ToGbk(line, gbk, error)) {
            Tell(this, ErrorCaption(), error, QMessageBox::Critical);
            return;
        }
        lines.push_back(std::move(gbk));
    }
    // A zero result means every line passed; any other value is shown as the number of the
    // offending line.
    if (const int bad = FirstBadClassLine(lines)) {
        Tell(this, HintCaption(), QStringLiteral("第%1行类别名不合规定，不能加入。").arg(bad));
        return;
    }
    const std::string path = PathBytes(MainSettingsPath(appDir_));
    IniFile settings;
    settings.Load(path);
    StoreClassList(settings, lines);
    // The result of Load is not checked; only a failed Save keeps the dialog open.
    if (!settings.Save(path)) {
        Tell(this, ErrorCaption(), QStringLiteral("无法写入设置文件 %1，类别没有保存。").arg(MainSettingsPath(appDir_)),
             QMessageBox::Critical);
        return;
    }
    accept();
}

}  // namespace chenglan::ui
