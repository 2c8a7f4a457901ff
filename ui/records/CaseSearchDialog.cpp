#include "ui/records/CaseSearchDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "calendar/YearRange.h"
#include "records/CaseStore.h"
#include "records/ClassList.h"
#include "records/RecordFormat.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/records/RecordDialogParts.h"

namespace chenglan::ui {
namespace {

QCheckBox* NewWholeMatch(const char* name, bool ticked) {
    auto* box = new QCheckBox(QStringLiteral("全字匹配"));
    box->setObjectName(QLatin1String(name));
    box->setChecked(ticked);
    return box;
}

QLineEdit* NewEdit(const char* name, int maxBytes) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QLatin1String(name));
    LimitGbkBytes(edit, maxBytes);
    return edit;
}

// A criterion's text as the dialog shows it: shown only when it is not empty.
void ShowCriterion(QLineEdit* edit, const std::string& text) {
    if (!text.empty()) edit->setText(FromGbk(text));
}

}  // namespace

CaseSearchDialog::CaseSearchDialog(const QString& appDir, CaseStore& store, SearchCriteria& criteria, QWidget* parent)
    : QDialog(parent), store_(store), criteria_(criteria) {
    setObjectName(QStringLiteral("FrmSearch"));
    setWindowTitle(QStringLiteral("查找卦例"));
    auto* grid = new QGridLayout(this);
    yearFromEdit_ = NewEdit("LedtY1", 4);
    yearToEdit_ = NewEdit("LedtY2", 4);
    auto* years = new QHBoxLayout;
    years->addWidget(new QLabel(QStringLiteral("起卦年从")));
    years->addWidget(yearFromEdit_);
    years->addWidget(new QLabel(QStringLiteral("到")));
    years->addWidget(yearToEdit_);
    grid->addLayout(years, 0, 0, 1, 3);

    classBox_ = NewClassBox(appDir, kMaxClassNameBytes);
    classBox_->setEditText(QString());
    wholeClassCheck_ = NewWholeMatch("ChkClass", criteria.categoryMatch == MatchMode::Whole);
    askerEdit_ = NewEdit("Edtname", kAskerInputBytes);
    wholeAskerCheck_ = NewWholeMatch("ChkName", criteria.askerMatch == MatchMode::Whole);
    matterEdit_ = NewEdit("LedtEvent", kMatterInputBytes);
    wholeMatterCheck_ = NewWholeMatch("ChkEvent", criteria.matterMatch == MatchMode::Whole);
    grid->addWidget(new QLabel(QStringLiteral("类别")), 1, 0);
    grid->addWidget(classBox_, 1, 1);
    grid->addWidget(wholeClassCheck_, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("姓名")), 2, 0);
    grid->addWidget(askerEdit_, 2, 1);
    grid->addWidget(wholeAskerCheck_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("占问事宜")), 3, 0, 1, 3);
    grid->addWidget(matterEdit_, 4, 0, 1, 2);
    grid->addWidget(wholeMatterCheck_, 4, 2);

    busyLabel_ = new QLabel(QStringLiteral("正在查找……"));
    busyLabel_->setObjectName(QStringLiteral("Animate1"));
    busyLabel_->hide();
    grid->addWidget(busyLabel_, 5, 0, 1, 3);

    clearButton_ = new QPushButton(QStringLiteral("清除"));
    clearButton_->setObjectName(QStringLiteral("BtoAll"));
    clearButton_->setToolTip(QStringLiteral("清除所有条件，以查找全部卦例"));
    searchButton_ = new QPushButton(QStringLiteral("查找"));
    searchButton_->setObjectName(QStringLiteral("BtnSearch"));
    searchButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("取消"));
    cancelButton_->setObjectName(QStringLiteral("BtoCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(clearButton_);
    buttons->addStretch(1);
    buttons->addWidget(searchButton_);
    buttons->addWidget(cancelButton_);
    grid->addLayout(buttons, 6, 0, 1, 3);
    connect(clearButton_, &QPushButton::clicked, this, &CaseSearchDialog::onClearAll);
    connect(searchButton_, &QPushButton::clicked, this, &CaseSearchDialog::onSearch);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    // The last search's criteria.
    if (criteria.yearRange == 1) {
        yearFromEdit_->setText(QString::number(criteria.yearFrom));
        yearToEdit_->setText(QString::number(criteria.yearTo));
    }
    ShowCriterion(askerEdit_, criteria.asker);
    ShowCriterion(classBox_->lineEdit(), criteria.category);
    ShowCriterion(matterEdit_, criteria.matter);
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));
}

void CaseSearchDialog::onClearAll() {
    if (!AskYesNo(this, HintCaption(), QStringLiteral("这将清除所有输入的条件参数，以便搜索所有卦例，确定吗？"),
                  QMessageBox::Information))
        return;
    for (QLineEdit* edit : {yearFromEdit_, yearToEdit_, askerEdit_, classBox_->lineEdit(), matterEdit_}) edit->clear();
    for (QCheckBox* box : {wholeClassCheck_, wholeAskerCheck_, wholeMatterCheck_}) box->setChecked(false);
}

bool CaseSearchDialog::TakeYears() {
    if (yearFromEdit_->text().isEmpty() && yearToEdit_->text().isEmpty()) {
        criteria_.yearRange = 0;
        return true;
    }
    const auto year = [](QLineEdit* edit) { return static_cast<std::int16_t>(edit->text().toInt()); };
    const std::int16_t from = year(yearFromEdit_), to = year(yearToEdit_);
    if (!InCalendarYears(from) || !InCalendarYears(to)) {
        Tell(this, YearErrorCaption(), YearRangeMessage(), QMessageBox::Warning);
        return false;
    }
    if (to < from) {
        Tell(this, YearErrorCaption(), QStringLiteral("结束年必须大于或等于起始年"), QMessageBox::Warning);
        return false;
    }
    criteria_.yearRange = 1;
    criteria_.yearFrom = from;
    criteria_.yearTo = to;
    return true;
}

bool CaseSearchDialog::TakeTexts() {
    struct Criterion {
        QString text;
        bool whole;
        std::string& field;
        MatchMode& mode;
    };
    Criterion criteria[] = {
        {askerEdit_->text(), wholeAskerCheck_->isChecked(), criteria_.asker, criteria_.askerMatch},
        {classBox_->currentText(), wholeClassCheck_->isChecked(), criteria_.category, criteria_.categoryMatch},
        {matterEdit_->text(), wholeMatterCheck_->isChecked(), criteria_.matter, criteria_.matterMatch},
    };
    // Every text is checked before any criterion changes.
    std::string gbk[3];
    for (int i = 0; i < 3; ++i) {
        QString error;
        if (!ToGbk(criteria[i].text, gbk[i], error)) {
            Tell(this, ErrorCaption(), error, QMessageBox::Critical);
            return false;
        }
    }
    for (int i = 0; i < 3; ++i) {
        Criterion& c = criteria[i];
        if (c.text.isEmpty()) {
            c.mode = MatchMode::Off;  // the text of the earlier search stays
        } else {
            c.mode = c.whole ? MatchMode::Whole : MatchMode::Contains;
            c.field = gbk[i];
        }
    }
    return true;
}

void CaseSearchDialog::onSearch() {
    if (!TakeYears() || !TakeTexts()) return;
    if (!StoreHasRecords(this, store_)) return;
    for (QPushButton* b : {clearButton_, searchButton_, cancelButton_}) b->setEnabled(false);
    busyLabel_->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    const bool ok = store_.Search(criteria_, ids_);
    busyLabel_->hide();
    for (QPushButton* b : {clearButton_, searchButton_, cancelButton_}) b->setEnabled(true);
    if (!ok) {
        ids_.clear();
        Tell(this, ErrorCaption(), FromGbk(store_.errorText()), QMessageBox::Critical);
        return;
    }
    if (ids_.empty()) {
        Tell(this, InformationCaption(), QStringLiteral("没有找到符合条件的卦例。"));
        return;
    }
    if (AskYesNo(this, HintCaption(), QStringLiteral("共找到%1条记录，要显示到卦例列表中吗？").arg(ids_.size()),
                 QMessageBox::Information))
        accept();
}

}  // namespace chenglan::ui
