/*
 * Runs the 查找卦例 search. The constructor builds the criterion widgets and fills them from
 * criteria_, which starts as the last query's criteria. onSearch calls TakeYears, TakeTexts and
 * TakeCast in that order; each one either writes its part of criteria_ or reports a problem and
 * stops the search. A later refusal does not undo what an earlier step has already written. After
 * that, onSearch stores the text criterion in query_.text, searches the store and, when there is
 * text, the text index. It intersects the two id lists into ids_ and accepts once the user agrees
 * to show the result.
 */
#include "ui/records/CaseSearchDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <memory>

#include "calendar/YearRange.h"
#include "engine/CastMethod.h"
#include "engine/Hexagrams.h"
#include "engine/Symbols.h"
#include "records/CaseStore.h"
#include "records/ClassList.h"
#include "records/RecordFormat.h"
#include "records/TextIndex.h"
#include "reference/ClassicTextPage.h"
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

// A plain line edit limited to maxBytes bytes of GBK, with the given object name.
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

// A hexagram criterion (static lines, top first) as its name.
QString HexagramNameOf(const std::string& lines) {
    // An empty criterion shows as an empty name. Otherwise the line string is resolved through
    // FindPalace to a hexagram number and then to its name.
    return lines.empty() ? QString() : FromGbk(HexagramName(FindPalace(lines).number()));
}

// The moving-line choices, in the order of MovingLines.
const char16_t* const kMovingChoices[] = {u"不限", u"静卦（无动爻）", u"有动爻", u"指定动爻"};
// Entry k names line k + 1 from the bottom, and matches bit k of movingMask; 初爻 is bit 0.
const char16_t* const kLineNames[] = {u"初爻", u"二爻", u"三爻", u"四爻", u"五爻", u"上爻"};

}  // namespace

CaseSearchDialog::CaseSearchDialog(const QString& appDir, CaseStore& store, TextIndex& index, CaseQuery& query,
                                   QWidget* parent)
    : QDialog(parent), store_(store), index_(index), query_(query), criteria_(query.criteria) {
    // Every widget below is filled from the dialog's criteria_, not from the query passed in.
    const SearchCriteria& criteria = criteria_;
    setObjectName(QStringLiteral("FrmSearch"));
    setWindowTitle(QStringLiteral("查找卦例"));
    auto* grid = new QGridLayout(this);
    // Each year field takes at most four bytes.
    yearFromEdit_ = NewEdit("LedtY1", 4);
    yearToEdit_ = NewEdit("LedtY2", 4);
    auto* years = new QHBoxLayout;
    years->addWidget(new QLabel(QStringLiteral("起卦年从")));
    years->addWidget(yearFromEdit_);
    years->addWidget(new QLabel(QStringLiteral("到")));
    years->addWidget(yearToEdit_);
    grid->addLayout(years, 0, 0, 1, 3);

    classBox_ = NewClassBox(appDir, kMaxClassNameBytes);
    // The class box starts empty; the last class criterion, if any, is filled in further down.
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

    // What was cast.
    mainEdit_ = NewEdit("LedtMain", 12);
    mainEdit_->setPlaceholderText(QStringLiteral("卦名，如 天风姤 或 姤"));
    changedEdit_ = NewEdit("LedtChanged", 12);
    changedEdit_->setPlaceholderText(QStringLiteral("卦名"));
    grid->addWidget(new QLabel(QStringLiteral("本卦")), 5, 0);
    grid->addWidget(mainEdit_, 5, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("变卦")), 6, 0);
    grid->addWidget(changedEdit_, 6, 1, 1, 2);
    movingBox_ = new QComboBox;
    movingBox_->setObjectName(QStringLiteral("CboMoving"));
    for (const char16_t* choice : kMovingChoices) movingBox_->addItem(QString::fromUtf16(choice));
    grid->addWidget(new QLabel(QStringLiteral("动爻")), 7, 0);
    grid->addWidget(movingBox_, 7, 1, 1, 2);
    auto* lines = new QHBoxLayout;
    for (int k = 0; k < 6; ++k) {
        lineChecks_[static_cast<std::size_t>(k)] = new QCheckBox(QString::fromUtf16(kLineNames[k]));
        lineChecks_[static_cast<std::size_t>(k)]->setObjectName(QStringLiteral("ChkLine%1").arg(k + 1));
        lines->addWidget(lineChecks_[static_cast<std::size_t>(k)]);
    }
    grid->addLayout(lines, 8, 0, 1, 3);
    useGodBox_ = new QComboBox;
    useGodBox_->setObjectName(QStringLiteral("CboUseGod"));
    useGodBox_->addItem(QStringLiteral("不限"));
    for (int r = 0; r < kRelationCount; ++r) useGodBox_->addItem(FromGbk(RelationName(r)));
    grid->addWidget(new QLabel(QStringLiteral("用神")), 9, 0);
    grid->addWidget(useGodBox_, 9, 1, 1, 2);
    methodBox_ = new QComboBox;
    methodBox_->setObjectName(QStringLiteral("CboMethod"));
    methodBox_->setEditable(true);
    for (int m = 0; m < kCastMethodCount; ++m) methodBox_->addItem(FromGbk(CastMethodName(m)));
    methodBox_->addItem(FromGbk(LifetimeMethodName()));
    methodBox_->setEditText(QString());
    // The method text is limited to two bytes less than CaseRecord::methodName.
    LimitGbkBytes(methodBox_->lineEdit(), static_cast<int>(sizeof CaseRecord::methodName) - 2);
    wholeMethodCheck_ = NewWholeMatch("ChkMethod", criteria.methodMatch == MatchMode::Whole);
    grid->addWidget(new QLabel(QStringLiteral("起卦方式")), 10, 0);
    grid->addWidget(methodBox_, 10, 1);
    grid->addWidget(wholeMethodCheck_, 10, 2);

    // What was written.
    textEdit_ = NewEdit("LedtText", 100);
    textEdit_->setPlaceholderText(QStringLiteral("附加信息和两份解卦文本中的文字，如 应验"));
    grid->addWidget(new QLabel(QStringLiteral("文字")), 11, 0);
    grid->addWidget(textEdit_, 11, 1, 1, 2);

    busyLabel_ = new QLabel(QStringLiteral("正在查找……"));
    busyLabel_->setObjectName(QStringLiteral("Animate1"));
    busyLabel_->hide();
    grid->addWidget(busyLabel_, 12, 0, 1, 3);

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
    grid->addLayout(buttons, 13, 0, 1, 3);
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
    mainEdit_->setText(HexagramNameOf(criteria.mainHexagram));
    changedEdit_->setText(HexagramNameOf(criteria.changedHexagram));
    // The enum value is used directly as the combo index, which relies on kMovingChoices listing
    // the choices in MovingLines order.
    movingBox_->setCurrentIndex(static_cast<int>(criteria.moving));
    for (int k = 0; k < 6; ++k)
        lineChecks_[static_cast<std::size_t>(k)]->setChecked(criteria.moving == MovingLines::Exactly &&
                                                             (criteria.movingMask >> k & 1) != 0);
    // useGod -1 stands for 不限, so adding 1 selects entry 0.
    useGodBox_->setCurrentIndex(criteria.useGod + 1);
    // The method text is shown only when its match was on, since TakeTexts keeps the old text when
    // the criterion is turned off.
    if (criteria.methodMatch != MatchMode::Off) methodBox_->setEditText(FromGbk(criteria.method));
    ShowCriterion(textEdit_, query.text);
    // The signal is connected after the index is restored, so ShowMovingLines is called once by
    // hand to set the boxes' initial state.
    connect(movingBox_, &QComboBox::currentIndexChanged, this, &CaseSearchDialog::ShowMovingLines);
    ShowMovingLines();
    // The dialog gets its natural size, at least 360 pixels wide, and cannot be resized.
    setFixedSize(sizeHint().expandedTo(QSize(360, 0)));
}

void CaseSearchDialog::ShowMovingLines() {
    const bool chosen = movingBox_->currentIndex() == static_cast<int>(MovingLines::Exactly);
    // The line boxes are enabled only for 指定动爻. Disabled boxes keep their ticks, but TakeCast
    // ignores them for other choices.
    for (QCheckBox* box : lineChecks_) box->setEnabled(chosen);
}

// Only the widgets are cleared; criteria_ stays unchanged until the next search takes the empty
// fields.
void CaseSearchDialog::onClearAll() {
    if (!AskYesNo(this, HintCaption(), QStringLiteral("这将清除所有输入的条件参数，以便搜索所有卦例，确定吗？"),
                  QMessageBox::Information))
        return;
    for (QLineEdit* edit : {yearFromEdit_, yearToEdit_, askerEdit_, classBox_->lineEdit(), matterEdit_, mainEdit_,
                            changedEdit_, methodBox_->lineEdit(), textEdit_})
        edit->clear();
    for (QCheckBox* box : {wholeClassCheck_, wholeAskerCheck_, wholeMatterCheck_, wholeMethodCheck_})
        box->setChecked(false);
    for (QCheckBox* box : lineChecks_) box->setChecked(false);
    movingBox_->setCurrentIndex(0);
    useGodBox_->setCurrentIndex(0);
}

bool CaseSearchDialog::TakeYears() {
    // Two empty fields switch the year criterion off; one empty field counts as year 0.
    if (yearFromEdit_->text().isEmpty() && yearToEdit_->text().isEmpty()) {
        criteria_.yearRange = 0;
        return true;
    }
    // toInt gives 0 for text that is not a number. The value is narrowed to int16 before
    // InCalendarYears checks it.
    const auto year = [](QLineEdit* edit) { return static_cast<std::int16_t>(edit->text().toInt()); };
    const std::int16_t from = year(yearFromEdit_), to = year(yearToEdit_);
    if (!InCalendarYears(from) || !InCalendarYears(to)) {
        Tell(this, YearErrorCaption(), YearRangeMessage(), QMessageBox::Warning);
        return false;
    }
    // Equal years are allowed, which searches a single year.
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
    // The field and mode members refer to criteria_, so assigning through a Criterion changes
    // criteria_ directly.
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
        {methodBox_->currentText(), wholeMethodCheck_->isChecked(), criteria_.method, criteria_.methodMatch},
    };
    constexpr int kCount = static_cast<int>(std::size(criteria));
    // Every text is checked before any criterion changes.
    std::string gbk[kCount];
    // All four texts are converted before anything is written, so a conversion error leaves this
    // step's criteria untouched.
    for (int i = 0; i < kCount; ++i) {
        QString error;
        if (!ToGbk(criteria[i].text, gbk[i], error)) {
            Tell(this, ErrorCaption(), error, QMessageBox::Critical);
            return false;
        }
    }
    for (int i = 0; i < kCount; ++i) {
        Criterion& c = criteria[i];
        if (c.text.isEmpty()) {
            c.mode = MatchMode::Off;  // the text of the earlier search stays
        } else {
            // A non-empty text turns its criterion on, as a whole match or a substring match, and
            // replaces the stored text.
            c.mode = c.whole ? MatchMode::Whole : MatchMode::Contains;
            c.field = gbk[i];
        }
    }
    return true;
}

bool CaseSearchDialog::TakeCast() {
    // Both names are checked before any criterion changes.
    std::string lines[2];
    QLineEdit* const edits[2] = {mainEdit_, changedEdit_};
    for (int i = 0; i < 2; ++i) {
        // Names are trimmed, and a blank name leaves that hexagram criterion empty, so it is not
        // used.
        const QString name = edits[i]->text().trimmed();
        if (name.isEmpty()) continue;
        std::string gbk;
        QString error;
        // A text that cannot be encoded is treated like an unknown name and gets the same message.
        const int number = ToGbk(name, gbk, error) ? HexagramNumberOfName(gbk) : -1;
        if (number < 0) {
            Tell(this, ErrorCaption(), QStringLiteral("没有名为“%1”的卦。").arg(name), QMessageBox::Warning);
            edits[i]->setFocus();
            return false;
        }
        lines[i] = HexagramLines(number);
    }
    std::uint8_t mask = 0;
    for (int k = 0; k < 6; ++k)
        if (lineChecks_[static_cast<std::size_t>(k)]->isChecked()) mask = static_cast<std::uint8_t>(mask | 1u << k);
    const auto moving = static_cast<MovingLines>(movingBox_->currentIndex());
    // 指定动爻 needs at least one ticked line.
    if (moving == MovingLines::Exactly && mask == 0) {
        Tell(this, ErrorCaption(), QStringLiteral("请选择要查找的动爻。"), QMessageBox::Warning);
        return false;
    }
    criteria_.mainHexagram = lines[0];
    criteria_.changedHexagram = lines[1];
    criteria_.moving = moving;
    // The mask is kept only for 指定动爻; every other choice stores 0, even when boxes are ticked.
    criteria_.movingMask = moving == MovingLines::Exactly ? mask : 0;
    // Entry 0 (不限) becomes -1, and entry r + 1 becomes relation r.
    criteria_.useGod = static_cast<std::int8_t>(useGodBox_->currentIndex() - 1);
    return true;
}

bool CaseSearchDialog::FindText(std::vector<std::int32_t>& ids) {
    // The progress dialog is created on the first progress report only, so a find that reports no
    // progress shows no dialog. The unique_ptr closes it when FindText returns.
    std::unique_ptr<QProgressDialog> progress;
    const auto show = [&](std::int64_t done, std::int64_t total) {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(QStringLiteral("正在重建搜索索引……"), QString(), 0, 0, this);
            progress->setObjectName(QStringLiteral("IndexProgress"));
            progress->setWindowTitle(QStringLiteral("查找卦例"));
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(0);
            progress->setAutoClose(false);
        }
        // The maximum is at least 1, and a total of 0 sets the value to 1. The bar then shows full
        // rather than Qt's busy indicator for a 0..0 range.
        progress->setMaximum(static_cast<int>(std::max<std::int64_t>(total, 1)));
        progress->setValue(static_cast<int>(total == 0 ? 1 : done));
        // Repaints without handling user input, so nothing in the dialog can be clicked while the
        // index works.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    // On failure the index's own error text is shown, and the caller does not show another.
    if (index_.Find(query_.text, ids, show)) return true;
    Tell(this, ErrorCaption(), FromGbk(index_.errorText()), QMessageBox::Critical);
    return false;
}

void CaseSearchDialog::onSearch() {
    // The steps run in order and stop at the first refusal; criteria written by earlier steps
    // stay.
    if (!TakeYears() || !TakeTexts() || !TakeCast()) return;
    std::string text;
    QString error;
    if (!ToGbk(textEdit_->text(), text, error)) {
        Tell(this, ErrorCaption(), error, QMessageBox::Critical);
        return;
    }
    // The text criterion is stored before the store is checked, so it stays even if the search
    // does not run.
    query_.text = text;
    if (!StoreHasRecords(this, store_)) return;
    // The buttons are disabled and the busy label is shown, and pending paint events are handled
    // so the label appears before the blocking search starts.
    for (QPushButton* b : {clearButton_, searchButton_, cancelButton_}) b->setEnabled(false);
    busyLabel_->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    std::vector<std::int32_t> textIds;
    // The text index is used only when there is search text, and the store is searched only when
    // that step succeeded.
    const bool textOk = query_.text.empty() || FindText(textIds);
    const bool ok = textOk && store_.Search(criteria_, ids_);
    busyLabel_->hide();
    for (QPushButton* b : {clearButton_, searchButton_, cancelButton_}) b->setEnabled(true);
    if (!ok) {
        ids_.clear();
        // A store error is shown only when the text step succeeded, since FindText has already
        // reported its own failure.
        if (textOk) Tell(this, ErrorCaption(), FromGbk(store_.errorText()), QMessageBox::Critical);
        return;
    }
    if (!query_.text.empty()) {
        std::vector<std::int32_t> both;
        // std::set_intersection needs both lists sorted the same way. For example, {3,5,8} and
        // {5,8,9} give {5,8}.
        std::set_intersection(ids_.begin(), ids_.end(), textIds.begin(), textIds.end(), std::back_inserter(both));
        ids_.swap(both);
    }
    if (ids_.empty()) {
        Tell(this, InformationCaption(), QStringLiteral("没有找到符合条件的卦例。"));
        return;
    }
    // The dialog is accepted only when the user chooses to show the matches; either way, ids_
    // keeps them.
    if (AskYesNo(this, HintCaption(), QStringLiteral("共找到%1条记录，要显示到卦例列表中吗？").arg(ids_.size()),
                 QMessageBox::Information))
        accept();
}

}  // namespace chenglan::ui
