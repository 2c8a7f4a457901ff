// 卦例信息: edits the fields of a stored case that the user entered — casting time, asker, matter,
// class, use-god relation and additional information.
#pragma once

#include <QDialog>

#include "records/RecordFormat.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace chenglan::ui {

class TimePickers;

class CaseInfoDialog : public QDialog {
    Q_OBJECT
public:
    CaseInfoDialog(const QString& appDir, const CaseRecord& record, QWidget* parent = nullptr);

    // The record with the edits once 保存 has accepted them; the other fields as given.
    const CaseRecord& Record() const { return record_; }
    void onSave();

private:
    CaseRecord record_;
    TimePickers* pickers_;
    QLineEdit* askerEdit_;
    QLineEdit* matterEdit_;
    QComboBox* classBox_;
    QComboBox* useGodList_;
    QPlainTextEdit* noteMemo_;
};

// The fields CaseInfoDialog edits, copied from `edited` into `record`; the rest of `record`
// (the cast, the method, the place) stays.
void CopyEditedFields(const CaseRecord& edited, CaseRecord& record);

}  // namespace chenglan::ui
