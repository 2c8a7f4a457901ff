// The case workflow of the main window: the record store, the record list with its pop-up menu,
// saving the chart on view as a new case or over the stored case on view, opening, editing,
// deleting and finding cases, the class list, and the history commands of the File menu.
//
// The window is in the new-case state (save button "存新") until a stored case is opened; then
// it is in the stored state (save button "存旧") until 新建, until that case is deleted, or until
// the case turns out to be gone from the store.
//
// The workflow is given what it works on (the application directory, the cast in progress, the
// two reading panes, the record list, the save button and the window its dialogs belong to) and
// tells the window by signals what the window has to do.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "records/CaseStore.h"
#include "records/Search.h"
#include "records/TextIndex.h"
#include "ui/records/CaseSearchDialog.h"

class QMenu;
class QToolButton;
class QTreeView;
class QWidget;

namespace chenglan {
struct QueryInfo;
}

namespace chenglan::ui {

class CastingSession;
class ReadingPane;
class RecordListModel;

// Which panes of an opened case show the text saved in its pane files.
struct SavedPanesShown {
    bool sixLine = false;
    bool plum = false;
};

// What the workflow works on; all of it outlives the workflow.
struct CaseWorkflowParts {
    QString appDir;                 // holds dat/ and morvel_f/
    const CastingSession& session;  // whether the chart on view is laid out
    ReadingPane& sixLinePane;       // the panes whose text a case saves
    ReadingPane& plumPane;
    QTreeView& list;          // the record list
    QToolButton& saveButton;  // 存新 / 存旧
    QWidget& window;          // the parent of the workflow's dialogs and message boxes
};

class CaseWorkflow : public QObject {
    Q_OBJECT
public:
    // How a save ended: stored, declined by the user (or refused for want of a chart), or failed.
    enum class SaveOutcome { Saved, Declined, Failed };

    explicit CaseWorkflow(const CaseWorkflowParts& parts);
    ~CaseWorkflow() override;

    // Opens the store of the application directory and lists the live cases among ids 0 ... 299.
    // A store that cannot be opened or read is reported in a message box.
    void Start();

    // Save (存新/存旧, Ctrl+S, 文件 → 保存卦例).
    SaveOutcome SaveCase();
    // Before the case on view is replaced or the window closes: when a stored case is on view and
    // a pane was edited, asks once whether to save it (是, 否, 取消) and saves on Yes. False when
    // the user cancelled or that save failed: the caller then keeps the case on view, so that no
    // edit is lost.
    bool SettlePendingChanges();
    // The chart was laid out from `query`: the window's case record takes its fields.
    void TakeQuery(const QueryInfo& query);
    // 新建: back to the new-case state.
    void NewCase();

    // The pop-up menu of the record list.
    void OpenSelected();
    void EditSelected();
    void DeleteSelected();
    void EditClasses();
    void FindCases();
    void ShowAll();

    // The history commands of the File menu.
    void ExportHistory();
    // 导出卦例列表: every live case as a row of a CSV file the user names.
    void ExportCaseList();
    void ImportHistory();
    void ClearHistory();

    bool ViewingStored() const { return viewedId_ >= 0; }
    // The stored case on view; -1 in the new-case state.
    std::int32_t ViewedId() const { return viewedId_; }
    const CaseRecord& CurrentCase() const { return current_; }
    const SearchCriteria& Criteria() const { return query_.criteria; }
    // The text the cases listed were found by (GBK); empty when the list is not a text search's.
    const std::string& ListedText() const { return listedText_; }
    CaseStore& Store() { return store_; }
    RecordListModel& Model() const { return *model_; }
    QMenu& ListMenu() const { return *listMenu_; }

signals:
    // Stored case `record` is on view: the window shows its fields and lays out its chart before
    // the signal returns, into each pane that does not show the case's saved text already
    // (`shown`). The workflow then reads from the session whether the chart is laid out.
    void caseOpened(const CaseRecord& record, SavedPanesShown shown);
    // The stored fields of the case on view were edited: the window shows them.
    void caseFieldsEdited(const CaseRecord& record);
    // The chart on view is gone (its case was deleted): nothing of it may be saved or judged.
    void chartGone();
    // The store was replaced or cleared: the program ends, and its next start opens the new store.
    void restartNeeded();
    // The case opened from a text search's list shows the first place of the text selected in a
    // pane (`plum`: the plum-blossom pane): the window brings that pane to the front.
    void textHitSelected(bool plum);

private:
    void BuildListMenu();
    // The id of the selected case; -1 (the user told) when none is selected.
    std::int32_t SelectedId();
    // False, after saying so, when the store is read-only.
    bool Changeable();
    // What the list shows of case `id`: the store acts on the slot only while it holds that case.
    CaseListing ListedAs(std::int32_t id) const;
    // The store's error in an error box.
    void ReportStoreError(const QString& what);
    void ReportStoreError(const QString& what, const std::string& gbkReason);
    // A listing of the store stopped at a fault.
    void ReportListIncomplete();
    // True when case `id` is not live in the store (deleted, perhaps by another program).
    bool CaseIsGone(std::int32_t id);
    // The row of slot `id`, whose case turned out to be gone, shows the case that took the slot
    // (true) or leaves the list.
    bool RefreshRow(std::int32_t id);
    // The chosen case `id` turned out not to be in its slot (deleted, or another case took the
    // slot since the list was filled): says so and refreshes its row.
    void ReportGone(std::int32_t id);
    // Saves the window's case and the panes over the stored case on view.
    SaveOutcome RewriteViewedCase();
    CasePanes PanesOnView() const;
    void ClearPaneEditMarks();
    // Selects the first place of the listed text in the six-line pane, else in the plum pane.
    void SelectFirstTextHit();
    // Stored case `id` is on view, or (-1) the new-case state.
    void SetViewedCase(std::int32_t id);
    void FillList(const std::vector<std::int32_t>& ids);
    // Import and clear end the program; the next start opens the new store.
    void CloseForRestart(const QString& message);

    QString appDir_;
    const CastingSession& session_;
    ReadingPane& sixLinePane_;
    ReadingPane& plumPane_;
    QTreeView& list_;
    QToolButton& saveButton_;
    QWidget& window_;
    RecordListModel* model_;
    QMenu* listMenu_ = nullptr;
    CaseStore store_;
    // Follows every change of a case this window makes, once the change has committed.
    TextIndex textIndex_{store_};
    CaseRecord current_;
    CaseQuery query_;
    std::string listedText_;
    std::int32_t viewedId_ = -1;
    CaseListing viewedListing_;  // the stored case on view as its slot holds it
};

}  // namespace chenglan::ui
