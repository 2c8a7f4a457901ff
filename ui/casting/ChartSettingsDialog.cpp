/*
 * Edits three chart settings kept in section "set" of dat/set.ini under the application directory.
 * Two radio groups, whose button ids 0 and 1 are the stored integers, and a check box for the
 * boolean make up the dialog. The file is read at construction to select the buttons and read
 * again on save, so a group left unselected keeps its stored value. The dialog is accepted only
 * once the file has been written.
 */
#include "ui/casting/ChartSettingsDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "text/IniFile.h"
#include "ui/common/DialogButtons.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"

namespace chenglan::ui {

ChartSettingsChoice ChartSettingsChoice::Load(const QString& iniPath) {
    IniFile ini;
    ini.Load(iniPath.toStdString());
    ChartSettingsChoice c;
    c.qiangua = ini.GetInt("set", "qiangua", 0);
    c.nagan = ini.GetBool("set", "nagan", false);
    c.timegua = ini.GetInt("set", "timegua", 0);
    return c;
}

bool ChartSettingsChoice::Save(const QString& iniPath) const {
    IniFile ini;
    // The existing file is loaded first, so the three keys are set into its contents rather than
    // into an empty file.
    ini.Load(iniPath.toStdString());
    ini.SetInt("set", "qiangua", qiangua);
    ini.SetBool("set", "nagan", nagan);
    ini.SetInt("set", "timegua", timegua);
    // The result of the write goes back to onSave, which refuses to close on false.
    return ini.Save(iniPath.toStdString());
}

namespace {

QButtonGroup* RadioGroup(QWidget* owner, QVBoxLayout* into, const QString& name, const QString& caption,
                         const QStringList& items) {
    auto* box = new QGroupBox(caption);
    box->setObjectName(name);
    auto* row = new QHBoxLayout(box);
    // Button ids equal list positions, so checkedId gives the value to store directly, or -1 while
    // no button is checked.
    auto* group = new QButtonGroup(owner);
    group->setObjectName(name);
    for (int i = 0; i < items.size(); ++i) {
        auto* radio = new QRadioButton(items[i]);
        group->addButton(radio, i);
        row->addWidget(radio);
    }
    into->addWidget(box);
    return group;
}

}  // namespace

ChartSettingsDialog::ChartSettingsDialog(const QString& appDir, QWidget* parent)
    : QDialog(parent), iniPath_(appDir + QStringLiteral("/dat/set.ini")) {
    setObjectName(QStringLiteral("FrmSet"));
    setWindowTitle(QStringLiteral("排盘设置"));
    auto* column = new QVBoxLayout(this);
    qianFirstLineGroup_ = RadioGroup(this, column, QStringLiteral("GrpQianGua"), QStringLiteral("乾卦初爻"),
                                     {QStringLiteral("从子起"), QStringLiteral("从午起")});
    showStemsCheck_ = new QCheckBox(QStringLiteral("显示六爻纳干"));
    showStemsCheck_->setObjectName(QStringLiteral("ChkNaGan"));
    column->addWidget(showStemsCheck_);
    timeCastMonthGroup_ = RadioGroup(this, column, QStringLiteral("GrpTimeGua"), QStringLiteral("时间起卦"),
                                     {QStringLiteral("月份以节入定"), QStringLiteral("月份以农历定")});
    column->addLayout(NewAcceptCancelButtons(this, QStringLiteral("设置"), QStringLiteral("BtnSet"),
                                             QStringLiteral("BitBtn2"), [this] { onSave(); }));

    // Stored values outside the two choices select nothing; 设置 then writes what the user picks,
    // or keeps the stored value when the group is left unselected.
    const ChartSettingsChoice c = ChartSettingsChoice::Load(iniPath_);
    if (QAbstractButton* b = qianFirstLineGroup_->button(c.qiangua)) b->setChecked(true);
    showStemsCheck_->setChecked(c.nagan);
    if (QAbstractButton* b = timeCastMonthGroup_->button(c.timegua)) b->setChecked(true);
    // expandedTo keeps the larger of the hint and 297×149 in each dimension, so the fixed size is
    // never below 297×149.
    setFixedSize(sizeHint().expandedTo(QSize(297, 149)));
}

void ChartSettingsDialog::onSave() {
    // Starts from the file as it is now. Each group's value is replaced only when checkedId is not
    // -1, while the check box always overwrites nagan.
    ChartSettingsChoice c = ChartSettingsChoice::Load(iniPath_);
    if (qianFirstLineGroup_->checkedId() >= 0) c.qiangua = qianFirstLineGroup_->checkedId();
    c.nagan = showStemsCheck_->isChecked();
    if (timeCastMonthGroup_->checkedId() >= 0) c.timegua = timeCastMonthGroup_->checkedId();
    // On a failed write the message is shown and the dialog stays open, so the user can retry or
    // cancel.
    if (!c.Save(iniPath_)) {
        Tell(this, ErrorCaption(), QStringLiteral("无法写入设置文件 %1").arg(iniPath_), QMessageBox::Critical);
        return;
    }
    accept();
}

bool RunChartSettingsDialog(QWidget* parent, const QString& appDir) {
    ChartSettingsDialog dialog(appDir, parent);
    // True only after 设置 wrote the file; cancelling or closing the dialog gives false.
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace chenglan::ui
