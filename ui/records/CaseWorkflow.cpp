/*
 * Carries out the main window's case commands against the record store. The constructor attaches a
 * RecordListModel and a pop-up menu to the list view, and Start opens the store and fills the
 * first list. Each command then reads or writes the store and keeps the model, the text index and
 * the viewed-case state in step with it. viewedId_ and viewedListing_ identify the stored case on
 * view, and SetViewedCase(-1) returns to the new-case state whenever its slot may no longer hold
 * that case. The chosen row's CaseListing goes with each store read, write and delete, so the
 * store acts on a slot only while it holds the listed case.
 */
#include "ui/records/CaseWorkflow.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenu>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <limits>

#include "records/CaseListCsv.h"
#include "records/CaseText.h"
#include "records/ClassList.h"
#include "records/QueryRecord.h"
#include "ui/casting/CastingSession.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MainSettingsPath.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/PathBytes.h"
#include "ui/common/RememberedFolder.h"
#include "ui/common/TextColour.h"
#include "ui/panes/ReadingPane.h"
#include "ui/panes/RtfQt.h"
#include "ui/records/CaseInfoDialog.h"
#include "ui/records/CaseSearchDialog.h"
#include "ui/records/ClassListDialog.h"
#include "ui/records/RecordDialogParts.h"
#include "ui/records/RecordListModel.h"
#include "ui/records/SaveCaseDialog.h"

namespace chenglan::ui {
namespace {

// The window's first list: the live cases among the first 300 slots.
constexpr std::int32_t kFirstListEnd = 300;

// Copies between Qt byte arrays and std::string byte for byte, with the size passed explicitly so
// that embedded zero bytes survive; pane RTF crosses between the two this way.
std::string Bytes(const QByteArray& bytes) { return {bytes.constData(), static_cast<std::size_t>(bytes.size())}; }
QByteArray Bytes(const std::string& bytes) { return {bytes.data(), static_cast<qsizetype>(bytes.size())}; }

}  // namespace

// The workflow is a child of the window and the model a child of the workflow, so Qt deletes both
// along with the window.
CaseWorkflow::CaseWorkflow(const CaseWorkflowParts& parts)
    : QObject(&parts.window),
      appDir_(parts.appDir),
      session_(parts.session),
      sixLinePane_(parts.sixLinePane),
      plumPane_(parts.plumPane),
      list_(parts.list),
      saveButton_(parts.saveButton),
      window_(parts.window),
      model_(new RecordListModel(this)) {
    list_.setModel(model_);
    list_.setUniformRowHeights(true);  // rows are measured once, not one by one
    // Each column's width comes from the model's own table rather than from its contents.
    for (int i = 0; i < RecordListModel::ColumnCount; ++i)
        list_.header()->resizeSection(i, RecordListModel::ColumnWidth(i));
    // A double-click on a row does the same as 查看卦像.
    connect(&list_, &QTreeView::doubleClicked, this, [this] { OpenSelected(); });
    BuildListMenu();
    // Starts in the new-case state, so the save button reads 存新 before any case is opened.
    SetViewedCase(-1);
}

CaseWorkflow::~CaseWorkflow() = default;

void CaseWorkflow::BuildListMenu() {
    listMenu_ = new QMenu(&list_);
    listMenu_->setObjectName(QStringLiteral("PmenuRecord"));
    // Each entry gets an object name as well as its caption, and its triggered signal calls the
    // given member handler on this workflow.
    auto add = [this](const char* name, const QString& caption, void (CaseWorkflow::*handler)()) {
        QAction* action = listMenu_->addAction(caption);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, handler);
    };
    add("pmenu_r_pai", QStringLiteral("查看卦像"), &CaseWorkflow::OpenSelected);
    add("pmenu_r_edit", QStringLiteral("编辑卦例"), &CaseWorkflow::EditSelected);
    add("pmenu_r_del", QStringLiteral("删除卦例"), &CaseWorkflow::DeleteSelected);
    add("pmenu_c_edit", QStringLiteral("编辑类别"), &CaseWorkflow::EditClasses);
    listMenu_->addSeparator();
    add("pmenu_r_serach", QStringLiteral("查找卦例"), &CaseWorkflow::FindCases);
    add("N2", QStringLiteral("显示全部卦例"), &CaseWorkflow::ShowAll);
    // The view reports the request in viewport coordinates, so the point is mapped from the
    // viewport to the screen before the menu pops up.
    list_.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { listMenu_->popup(list_.viewport()->mapToGlobal(at)); });
}

void CaseWorkflow::ReportListIncomplete() {
    ReportStoreError(QStringLiteral("卦例记录库读取出错，卦例列表可能不全。"));
}

void CaseWorkflow::ReportStoreError(const QString& what) { ReportStoreError(what, store_.errorText()); }

// An empty reason, after conversion from GBK, leaves only the message; otherwise the reason
// follows on its own line.
void CaseWorkflow::ReportStoreError(const QString& what, const std::string& gbkReason) {
    const QString reason = FromGbk(gbkReason);
    Tell(&window_, ErrorCaption(), reason.isEmpty() ? what : what + QLatin1Char('\n') + reason, QMessageBox::Critical);
}

// A failed read with no error text means the slot holds no live case. A failed read that sets an
// error is a fault rather than a deletion, so it returns false.
bool CaseWorkflow::CaseIsGone(std::int32_t id) {
    CaseRecord probe;
    return !store_.ReadRecord(id, probe) && store_.errorText().empty();
}

// Called once a slot is found not to hold the listed case. If the slot now holds another live
// case, that case replaces the row; otherwise the row is removed. The result says which of the two
// happened.
bool CaseWorkflow::RefreshRow(std::int32_t id) {
    CaseRecord now;
    if (store_.ReadRecord(id, now)) {
        model_->Update(id, now);
        return true;
    }
    model_->Remove(id);
    return false;
}

void CaseWorkflow::ReportGone(std::int32_t id) {
    if (RefreshRow(id))
        Tell(&window_, HintCaption(),
             QStringLiteral("选中的卦例已不在记录库中（可能已被删除），编号为%1的位置现在是另一个卦例。\n"
                            "没有做任何改动，列表中的这一行已更新。")
                 .arg(id));
    else
        Tell(&window_, HintCaption(), QStringLiteral("编号为%1的卦例已不在记录库中（可能已被删除）。").arg(id));
}

void CaseWorkflow::Start() {
    if (!store_.Open(PathBytes(appDir_))) {
        ReportStoreError(QStringLiteral("无法打开卦例记录库。"));
        return;
    }
    // Said once: a store that cannot be written is shown, and every change refused (Changeable).
    if (!store_.notice().empty()) Tell(&window_, NoticeCaption(), FromGbk(store_.notice()), QMessageBox::Warning);
    // A negative count from FillRange means the scan stopped at a fault.
    if (model_->FillRange(store_, 0, kFirstListEnd) < 0) ReportListIncomplete();
}

bool CaseWorkflow::Changeable() {
    if (!store_.readOnly()) return true;
    Tell(&window_, NoticeCaption(), QStringLiteral("卦例记录库只能读取，不能保存、修改或删除卦例。"),
         QMessageBox::Warning);
    return false;
}

// Stored state shows a blue 存旧, and the new-case state a black 存新.
void CaseWorkflow::SetViewedCase(std::int32_t id) {
    viewedId_ = id;
    const bool stored = ViewingStored();
    saveButton_.setText(stored ? QStringLiteral("存旧") : QStringLiteral("存新"));
    SetTextColour(&saveButton_, stored ? Qt::blue : Qt::black);
}

void CaseWorkflow::NewCase() { SetViewedCase(-1); }

// current_ is the record that both 存新 and 存旧 later write.
void CaseWorkflow::TakeQuery(const QueryInfo& query) { CopyQueryIntoRecord(query, current_); }

CasePanes CaseWorkflow::PanesOnView() const {
    return {Bytes(DocumentToRtf(*sixLinePane_.document())), Bytes(DocumentToRtf(*plumPane_.document()))};
}

void CaseWorkflow::ClearPaneEditMarks() {
    sixLinePane_.document()->setModified(false);
    plumPane_.document()->setModified(false);
}

// The checks run in order: a laid-out chart, then a writable store, then either a confirmed
// rewrite of the stored case on view or the 分类保存 dialog for a new one. After 存新 the window stays
// in the new-case state, and the new case is appended to the list under the id AddCase returned.
CaseWorkflow::SaveOutcome CaseWorkflow::SaveCase() {
    if (!session_.ChartReady()) {
        Tell(&window_, HintCaption(), QStringLiteral("请先排一个正确的盘后再保存"));
        return SaveOutcome::Declined;
    }
    if (!Changeable()) return SaveOutcome::Declined;
    if (ViewingStored()) {
        const QString question = QStringLiteral("确定要修改，“%1-%2”，这条记录吗？")
                                     .arg(FromGbk(FieldText(current_.asker)), FromGbk(DateText(current_)));
        if (!AskYesNo(&window_, HintCaption(), question, QMessageBox::Information)) return SaveOutcome::Declined;
        const SaveOutcome outcome = RewriteViewedCase();
        if (outcome == SaveOutcome::Saved) Tell(&window_, HintCaption(), QStringLiteral("已保存编辑后的文本。"));
        return outcome;
    }
    SaveCaseDialog dialog(appDir_, &window_);
    if (dialog.exec() != QDialog::Accepted) return SaveOutcome::Declined;
    // The dialog's class and note go into a copy, so current_ changes only once AddCase has
    // succeeded.
    CaseRecord record = current_;
    SetField(record.category, dialog.Category());
    SetField(record.note, dialog.Note());
    const std::int32_t id = store_.AddCase(record, PanesOnView());
    if (id < 0) {
        ReportStoreError(QStringLiteral("卦例没有保存。"));
        return SaveOutcome::Failed;
    }
    textIndex_.FollowChange();
    current_ = record;
    model_->Append(id, record);
    // A class typed in 分类保存 joins the class list for the next case. The case is saved
    // whether or not the settings file takes it.
    const std::string settingsPath = PathBytes(MainSettingsPath(appDir_));
    IniFile settings;
    settings.Load(settingsPath);
    // The settings file is rewritten only when AddClassName returns true; the result of Load is
    // not checked.
    if (AddClassName(settings, std::string(FieldText(record.category)))) settings.Save(settingsPath);
    return SaveOutcome::Saved;
}

// Passing &viewedListing_ lets the store rewrite the slot only while it still holds the case on
// view.
CaseWorkflow::SaveOutcome CaseWorkflow::RewriteViewedCase() {
    if (!store_.RewriteCase(viewedId_, current_, PanesOnView(), &viewedListing_)) {
        const std::string reason = store_.errorText();
        // The reason is captured before CaseIsGone runs, because the probe reads the store again.
        // An empty reason, or a probe that finds no live case, means the slot lost this case. Any
        // other reason is reported as a fault, and the window stays in the stored state.
        if (reason.empty() || CaseIsGone(viewedId_)) {
            // Another program deleted the case (and perhaps another case took its slot): the slot
            // is no longer this case's. The text stays on view and can be saved as a new case.
            RefreshRow(viewedId_);
            SetViewedCase(-1);
            Tell(&window_, ErrorCaption(),
                 QStringLiteral("这个卦例已不在记录库中（可能已被删除），没有保存。\n"
                                "卦例仍在窗口中，可按“存新”把它另存为新卦例。"),
                 QMessageBox::Critical);
            return SaveOutcome::Failed;
        }
        ReportStoreError(QStringLiteral("卦例没有保存。"), reason);
        return SaveOutcome::Failed;
    }
    textIndex_.FollowChange();
    // Clearing the edit marks keeps SettlePendingChanges from asking again about the edits just
    // saved.
    ClearPaneEditMarks();
    model_->Update(viewedId_, current_);
    // The listing is taken from the record as now written, so the next rewrite still matches the
    // slot.
    viewedListing_ = ListingOf(current_);
    return SaveOutcome::Saved;
}

bool CaseWorkflow::SettlePendingChanges() {
    // Returns true at once in the new-case state or when neither pane was edited, so edits to an
    // unsaved new case are never asked about here.
    if (!ViewingStored() || !(sixLinePane_.IsEdited() || plumPane_.IsEdited())) return true;
    // One question: Yes saves over the stored case at once (no second question, no notice), 取消
    // stays with the case on view.
    switch (AskYesNoCancel(&window_, HintCaption(), QStringLiteral("当前卦例文本已改变，要保存吗？"),
                           QMessageBox::Warning)) {
        case Answer::No: return true;
        case Answer::Cancel: return false;
        case Answer::Yes: break;
    }
    // Without a laid-out chart, a Yes cannot be carried out; returning false keeps the case on
    // view with its edits.
    if (!session_.ChartReady()) {
        Tell(&window_, HintCaption(), QStringLiteral("请先排一个正确的盘后再保存"));
        return false;
    }
    return RewriteViewedCase() == SaveOutcome::Saved;
}

std::int32_t CaseWorkflow::SelectedId() {
    const QModelIndexList rows = list_.selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        Tell(&window_, HintCaption(), QStringLiteral("请先选择一个卦例。"));
        return -1;
    }
    // Only the first selected row is used.
    return model_->IdAt(rows.first().row());
}

CaseListing CaseWorkflow::ListedAs(std::int32_t id) const { return model_->ListingAt(model_->RowOf(id)); }

// The case is read before pending changes are settled. A gone or unreadable case therefore leaves
// the case on view and its edits untouched, and only a readable case leads to the save question.
void CaseWorkflow::OpenSelected() {
    const std::int32_t id = SelectedId();
    if (id < 0) return;
    CaseRecord record;
    CasePanes panes;
    const CaseListing chosen = ListedAs(id);
    if (!store_.ReadCase(id, record, &panes, &chosen)) {
        if (store_.errorText().empty())
            ReportGone(id);
        else
            ReportStoreError(QStringLiteral("无法打开这个卦例。"));
        return;
    }
    if (!SettlePendingChanges()) return;
    current_ = record;
    viewedListing_ = chosen;
    SetViewedCase(id);

    // Each pane shows its saved text as it was saved; a pane whose file is missing or damaged
    // gets a fresh reading. Missing files are then written from the panes; a damaged file is
    // named in a notice and kept as it is until 存旧 overwrites it.
    SavedPanesShown shown;
    QStringList damaged;
    // Returns true only when the pane file exists and its bytes load as RTF into the pane. A
    // missing file (no bytes) returns false without a notice; a file that fails to load is named
    // in the damaged list.
    const auto load = [&](const std::optional<std::string>& bytes, ReadingPane& pane, bool plum) {
        if (!bytes) return false;
        if (RtfToDocument(Bytes(*bytes), *pane.document())) {
            pane.KeepChartRowsWhole();
            return true;
        }
        damaged << PathText(store_.PaneFilePath(id, plum));
        return false;
    };
    shown.sixLine = load(panes.sixLine, sixLinePane_, false);
    shown.plum = load(panes.plum, plumPane_, true);
    if (!damaged.isEmpty())
        Tell(&window_, NoticeCaption(),
             QStringLiteral("卦例的文本文件已损坏，无法读取：\n%1\n现按卦重新排出；文件保持原样，按“存旧”才会覆盖它。")
                 .arg(damaged.join(QLatin1Char('\n'))),
             QMessageBox::Warning);
    // Before this signal returns, the window lays out the chart into every pane that `shown` marks
    // false. Only after that is the listed search text looked for.
    emit caseOpened(record, shown);
    SelectFirstTextHit();
    // When no chart could be laid out, missing pane files are not written and the edit marks are
    // left as they are.
    if (!session_.ChartReady()) return;
    const bool missing = !panes.sixLine || !panes.plum;
    // A damaged file blocks the rewrite because RewriteCase is given both panes, and the notice
    // has promised that the damaged file stays as it is. A read-only store is skipped without a
    // message.
    if (missing && damaged.isEmpty() && !store_.readOnly()) {
        if (store_.RewriteCase(id, record, PanesOnView()))
            textIndex_.FollowChange();
        else
            ReportStoreError(QStringLiteral("卦例的文本文件无法写入，卦例照常显示。"));
    }
    // Text that was just loaded or laid out does not count as an edit for SettlePendingChanges.
    ClearPaneEditMarks();
}

void CaseWorkflow::SelectFirstTextHit() {
    if (listedText_.empty()) return;
    for (ReadingPane* pane : {&sixLinePane_, &plumPane_}) {
        std::string text;
        QString error;
        // listedText_ and FirstTextHit work in GBK bytes, so each pane's plain text is converted
        // first; a pane whose text GBK cannot hold is skipped.
        if (!ToGbk(pane->document()->toPlainText(), text, error)) continue;
        const std::size_t at = FirstTextHit(text, listedText_);
        if (at == std::string::npos) continue;
        // A hit is as long as the text searched for (characters keep their length across scripts).
        const auto from = static_cast<int>(FromGbk(std::string_view(text).substr(0, at)).size());
        const auto length = static_cast<int>(FromGbk(std::string_view(text).substr(at, listedText_.size())).size());
        QTextCursor cursor(pane->document());
        cursor.setPosition(from);
        cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        pane->setTextCursor(cursor);
        // The signal goes out before ensureCursorVisible, so the pane is brought to the front
        // before it scrolls to the selection.
        emit textHitSelected(pane == &plumPane_);
        pane->ensureCursorVisible();
        return;
    }
}

// Read-only stores are refused before anything is read. Only the record is read, not the pane
// files, and the write goes through the chosen listing like every other change.
void CaseWorkflow::EditSelected() {
    const std::int32_t id = SelectedId();
    if (id < 0 || !Changeable()) return;
    CaseRecord record;
    const CaseListing chosen = ListedAs(id);
    if (!store_.ReadCase(id, record, nullptr, &chosen)) {
        if (store_.errorText().empty())
            ReportGone(id);
        else
            ReportStoreError(QStringLiteral("无法读取这个卦例。"));
        return;
    }
    CaseInfoDialog dialog(appDir_, record, &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    if (!store_.WriteRecord(id, dialog.Record(), &chosen)) {
        const std::string reason = store_.errorText();
        if (reason.empty() || CaseIsGone(id))
            ReportGone(id);
        else
            ReportStoreError(QStringLiteral("修改没有保存。"), reason);
        return;
    }
    textIndex_.FollowChange();
    model_->Update(id, dialog.Record());
    if (id == viewedId_) {
        // The window's copy takes the edits, so that a later save does not write the old fields back.
        CopyEditedFields(dialog.Record(), current_);
        // The listing follows the edited fields, so a later 存旧 still matches the slot's new
        // content.
        viewedListing_ = ListingOf(dialog.Record());
        emit caseFieldsEdited(current_);
    }
}

void CaseWorkflow::DeleteSelected() {
    const std::int32_t id = SelectedId();
    if (id < 0 || !Changeable()) return;
    const int row = model_->RowOf(id);
    // The question names the case by the asker shown in its list row.
    const QString asker = model_->index(row, RecordListModel::AskerColumn).data().toString();
    if (!AskYesNo(&window_, NoticeCaption(), QStringLiteral("确定要删除\"%1\"这个卦例吗？").arg(asker),
                  QMessageBox::Warning, true))
        return;
    // Deleting the case on view takes a second confirmation.
    const bool onView = id == viewedId_;
    if (onView &&
        !AskYesNo(&window_, HintCaption(), QStringLiteral("确定要删除当前正在查看的卦例吗？"), QMessageBox::Warning))
        return;
    // DeleteCase fills `gone` with the deleted record; nothing here reads it.
    CaseRecord gone;
    const CaseListing chosen = ListedAs(id);
    if (!store_.DeleteCase(id, gone, &chosen)) {
        if (store_.errorText().empty())
            ReportGone(id);
        else
            ReportStoreError(QStringLiteral("卦例没有删除。"));
        return;
    }
    textIndex_.FollowChange();
    model_->Remove(id);
    if (onView) {
        // The freed slot is no longer this case's: back to the new-case state.
        SetViewedCase(-1);
        emit chartGone();
    }
}

// The class list lives in the settings file; the record list and the case on view are not touched.
void CaseWorkflow::EditClasses() {
    ClassListDialog dialog(appDir_, &window_);
    dialog.exec();
}

void CaseWorkflow::FillList(const std::vector<std::int32_t>& ids) {
    if (!model_->Fill(store_, ids)) ReportListIncomplete();
}

// The dialog writes query_ at each search, but the list and listedText_ change only when the user
// accepts. An empty search text turns off the highlighting of hits in cases opened afterwards.
void CaseWorkflow::FindCases() {
    CaseSearchDialog dialog(appDir_, store_, textIndex_, query_, &window_);
    if (dialog.exec() != QDialog::Accepted) return;
    FillList(dialog.Ids());
    listedText_ = query_.text;
}

void CaseWorkflow::ShowAll() {
    if (!StoreHasRecords(&window_, store_)) return;
    // Every live case in one scan; a store without one keeps the list as it is.
    const int found = model_->FillRange(store_, 0, std::numeric_limits<std::int32_t>::max(), true);
    if (found > 0) listedText_.clear();
    if (found < 0)
        ReportListIncomplete();
    else if (found == 0)
        Tell(&window_, InformationCaption(), QStringLiteral("没有找到符合条件的卦例。"));
}

void CaseWorkflow::ExportHistory() {
    QString dir = QFileDialog::getExistingDirectory(&window_, QStringLiteral("导出历史记录"),
                                                    RememberedFolder(window_, kHistoryFolder));
    if (dir.isEmpty()) return;
    RememberFolder(window_, kHistoryFolder, dir);
    // The path handed to ExportTo always ends in a slash.
    if (!dir.endsWith(QLatin1Char('/'))) dir += QLatin1Char('/');
    if (!store_.ExportTo(PathBytes(dir))) {
        ReportStoreError(QStringLiteral("导出没有完成。"));
        return;
    }
    Tell(&window_, HintCaption(), QStringLiteral("成功导出，已保存到") + dir + QStringLiteral("目录下"));
}

void CaseWorkflow::ExportCaseList() {
    const QString folder = RememberedFolder(window_, kHistoryFolder);
    const QString name = QStringLiteral("卦例列表.csv");
    // The suggested file is 卦例列表.csv in the remembered folder, or the bare name when no folder is
    // remembered.
    const QString file = QFileDialog::getSaveFileName(&window_, QStringLiteral("导出卦例列表"),
                                                      folder.isEmpty() ? name : folder + QLatin1Char('/') + name,
                                                      QStringLiteral("CSV (*.csv)"));
    if (file.isEmpty()) return;
    // The folder of the chosen file becomes the remembered one, even if the export then fails.
    RememberFolder(window_, kHistoryFolder, QFileInfo(file).absolutePath());
    std::string error;
    if (!WriteCaseListCsv(store_, PathBytes(file), error)) {
        ReportStoreError(QStringLiteral("卦例列表没有导出。"), error);
        return;
    }
    Tell(&window_, HintCaption(), QStringLiteral("卦例列表已导出到") + file);
}

void CaseWorkflow::ImportHistory() {
    // The read-only check and the overwrite warning come before the file dialog, so a refused
    // import never asks for a file.
    if (!Changeable() ||
        !AskYesNo(&window_, WarningCaption(), QStringLiteral("执行此操作将覆盖现有的历史记录，要继续吗？"),
                  QMessageBox::Warning, true))
        return;
    const QString folder = RememberedFolder(window_, kHistoryFolder);
    const QString file = QFileDialog::getOpenFileName(
        &window_, QStringLiteral("导入历史记录"),
        folder.isEmpty() ? QStringLiteral("morvel0.dat") : folder + QStringLiteral("/morvel0.dat"),
        QStringLiteral("all.dat (*.dat)"));
    if (file.isEmpty()) return;
    RememberFolder(window_, kHistoryFolder, QFileInfo(file).absolutePath());
    // The store checks the source and copies it aside before it replaces anything; its message
    // says whether the present records are as they were.
    if (!store_.ImportFrom(PathBytes(file))) {
        ReportStoreError(QStringLiteral("导入没有完成。"));
        return;
    }
    CloseForRestart(QStringLiteral("成功导入，请重启软件！"));
}

void CaseWorkflow::ClearHistory() {
    // Clearing needs a writable store and two separate confirmations; any No stops it.
    if (!Changeable() ||
        !AskYesNo(&window_, WarningCaption(), QStringLiteral("这将清除所有历史记录，要继续吗？"), QMessageBox::Warning,
                  true) ||
        !AskYesNo(&window_, WarningCaption(), QStringLiteral("确定要清除吗？"), QMessageBox::Warning, true))
        return;
    if (!store_.ClearAll()) {
        ReportStoreError(QStringLiteral("清除没有完成。"));
        return;
    }
    CloseForRestart(QStringLiteral("清除完成,请重启软件。"));
}

void CaseWorkflow::CloseForRestart(const QString& message) {
    // The case on view belonged to the store that is gone: nothing of it may be saved at closing.
    SetViewedCase(-1);
    // The list is emptied so that no row of the replaced or cleared store can be opened or edited
    // before the restart.
    model_->Clear();
    Tell(&window_, HintCaption(), message);
    emit restartNeeded();
}

}  // namespace chenglan::ui
