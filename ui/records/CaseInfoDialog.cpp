/*
 * Shows a stored case in the 卦例信息 dialog and lets the user edit the fields that were typed in when
 * it was cast. The constructor builds the widgets and fills them from record_, the dialog's own
 * copy of the record. onSave validates everything, converts it to GBK and asks for confirmation;
 * only after that does it write the edits into record_ and accept. The caller reads Record() after
 * acceptance, and CopyEditedFields merges those same fields into another record, leaving its cast,
 * method and place as they were.
 */
#include "ui/records/CaseInfoDialog.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calendar/YearRange.h"
#include "engine/Symbols.h"
#include "records/ClassList.h"
#include "records/RecordFormat.h"
#include "ui/casting/TimePickers.h"
#include "ui/common/DialogButtons.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/records/RecordDialogParts.h"

namespace chenglan::ui {
// Time, calendar flags and relation are copied directly. The four text fields go through FieldText
// and SetField, as every other text field in this file does.
void CopyEditedFields(const CaseRecord& edited, CaseRecord& record) {
    record.castTime = edited.castTime;
    record.lunarInput = edited.lunarInput;
    record.leapMonth = edited.leapMonth;
    record.useGodRelation = edited.useGodRelation;
    SetField(record.asker, FieldText(edited.asker));
    SetField(record.note, FieldText(edited.note));
    SetField(record.category, FieldText(edited.category));
    SetField(record.matter, FieldText(edited.matter));
}

CaseInfoDialog::CaseInfoDialog(const QString& appDir, const CaseRecord& record, QWidget* parent)
    : QDialog(parent), record_(record) {
    setObjectName(QStringLiteral("FrmInfo"));
    setWindowTitle(QStringLiteral("卦例信息"));
    auto* column = new QVBoxLayout(this);
    pickers_ = new TimePickers;
    pickers_->HideNowButton();
    pickers_->NameYearControls(QStringLiteral("EdtYear"), QStringLiteral("UpDyear"));
    column->addWidget(pickers_);

    auto* form = new QFormLayout;
    askerEdit_ = new QLineEdit;
    askerEdit_->setObjectName(QStringLiteral("Edtname"));
    // Each edit is limited to the GBK byte count of its record field, which keeps typed text
    // within the record's byte limit.
    LimitGbkBytes(askerEdit_, kAskerInputBytes);
    matterEdit_ = new QLineEdit;
    matterEdit_->setObjectName(QStringLiteral("CboEvent"));
    LimitGbkBytes(matterEdit_, kMatterInputBytes);
    classBox_ = NewClassBox(appDir, kMaxClassNameBytes);
    useGodList_ = new QComboBox;
    useGodList_->setObjectName(QStringLiteral("lstqu"));
    // Relations are added in index order, so the combo index and useGodRelation are the same
    // number.
    for (int relation = 0; relation < kRelationCount; ++relation) useGodList_->addItem(FromGbk(RelationName(relation)));
    noteMemo_ = new QPlainTextEdit;
    noteMemo_->setObjectName(QStringLiteral("Memo1"));
    noteMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    form->addRow(QStringLiteral("姓名"), askerEdit_);
    form->addRow(QStringLiteral("占问事宜"), matterEdit_);
    form->addRow(QStringLiteral("类别"), classBox_);
    form->addRow(QStringLiteral("用神"), useGodList_);
    form->addRow(QStringLiteral("附加信息"), noteMemo_);
    column->addLayout(form, 1);

    auto* buttons = NewAcceptCancelButtons(this, QStringLiteral("保存"), QStringLiteral("BitBtn1"),
                                           QStringLiteral("Button1"), [this] { onSave(); });
    column->addLayout(buttons);
    // The close button is found by the object name given just above; the two names must stay the
    // same or findChild returns null.
    findChild<QPushButton*>(QStringLiteral("Button1"))->setText(QStringLiteral("关闭"));

    // The record as it stands.
    pickers_->Load({record.castTime, record.lunarInput == 1, record.leapMonth == 1});
    askerEdit_->setText(FromGbk(FieldText(record.asker)));
    matterEdit_->setText(FromGbk(FieldText(record.matter)));
    classBox_->setEditText(FromGbk(FieldText(record.category)));
    // The stored relation is clamped to 0..4 before it selects an entry; a stored 7, for example,
    // shows entry 4.
    useGodList_->setCurrentIndex(qBound(0, record.useGodRelation, 4));
    noteMemo_->setPlainText(NoteForMemo(FieldText(record.note)));
    resize(460, 380);
    // The dialog is sized once and then fixed at that size.
    setFixedSize(size());
}

void CaseInfoDialog::onSave() {
    // Every field is checked first: the question comes only when the edits can be saved.
    if (askerEdit_->text().isEmpty()) {
        Tell(this, HintCaption(), QStringLiteral("姓名不能为空"), QMessageBox::Information);
        return;
    }
    // The year is checked before pickers_->Read runs, so Read never sees a year outside the
    // calendar's range; focus goes back to the year field.
    if (!InCalendarYears(pickers_->Year(0))) {
        Tell(this, YearErrorCaption(), YearRangeMessage(), QMessageBox::Warning);
        pickers_->FocusYear();
        return;
    }
    // The time is read into a copy of the record; record_ itself is written only after
    // confirmation, below.
    const CastingTime time = pickers_->Read(0);
    CaseRecord edited = record_;
    edited.castTime = time.time;
    edited.lunarInput = time.lunar ? 1 : 0;
    edited.leapMonth = time.leap ? 1 : 0;
    // currentIndex is -1 when nothing is selected; that becomes relation 0.
    edited.useGodRelation = qMax(0, useGodList_->currentIndex());
    if (noteMemo_->toPlainText().isEmpty()) {
        Tell(this, ErrorCaption(), QStringLiteral("附加信息不能为空"), QMessageBox::Critical);
        return;
    }
    if (classBox_->currentText().isEmpty()) {
        Tell(this, ErrorCaption(), QStringLiteral("类别不能为空"), QMessageBox::Critical);
        return;
    }
    if (matterEdit_->text().isEmpty()) {
        Tell(this, ErrorCaption(), QStringLiteral("占问事宜不能为空"), QMessageBox::Critical);
        return;
    }
    std::string asker, note, category, matter;
    QString error;
    // The first conversion that fails stops the chain, and its error text is shown. The strings
    // converted so far are discarded, since `edited` has not been written yet.
    if (!ToGbk(askerEdit_->text(), asker, error) || !NoteAsGbk(noteMemo_->toPlainText(), note, error) ||
        !ToGbk(classBox_->currentText(), category, error) || !ToGbk(matterEdit_->text(), matter, error)) {
        Tell(this, ErrorCaption(), error, QMessageBox::Critical);
        return;
    }
    // An oversized note stops the save, and the dialog stays open.
    if (!NoteFits(this, note)) return;
    if (!AskYesNo(this, HintCaption(), QStringLiteral("确定要保存修改吗？"), QMessageBox::Information)) return;
    SetField(edited.asker, asker);
    SetField(edited.note, note);
    SetField(edited.category, category);
    SetField(edited.matter, matter);
    // Only here does the dialog's record change, after every check has passed and the user has
    // confirmed.
    record_ = edited;
    accept();
}

}  // namespace chenglan::ui
