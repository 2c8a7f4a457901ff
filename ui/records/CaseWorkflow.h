// The case workflow of the main window: the record store, the record list with its pop-up menu,
// saving the chart on view as a new case or over the stored case on view, opening, editing,
// deleting and finding cases, the class list, and the history commands of the File menu.
//
// The window is in the new-case state (save button "存新") until a stored case is opened; then
// it is in the stored state (save button "存旧") until 新建, until that case is deleted, or until
// the case turns out to be gone from the store.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "records/CaseStore.h"
#include "records/Search.h"

class QMenu;
class QToolButton;
class QTreeView;

namespace chenglan {
struct QueryInfo;
}

namespace chenglan::ui {

class MainWindow;
class RecordListModel;

class CaseWorkflow : public QObject {
    Q_OBJECT
public:
    // How a save ended: stored, declined by the user (or refused for want of a chart), or failed.
    enum class SaveOutcome { Saved, Declined, Failed };

    CaseWorkflow(MainWindow& window, QTreeView& list, QToolButton& saveButton);
    ~CaseWorkflow() override;

    // Opens the store of the application directory and lists the live cases among ids 0 ... 299.
    // A store that cannot be opened or read is reported in a message box.
    void Start();

    // Save (存新/存旧, Ctrl+S, 文件 → 保存卦例).
    SaveOutcome SaveCase();
    // Before the case on view is replaced or the window closes: when a stored case is on view and
    // a pane was edited, asks whether to save it, and saves on Yes. False when that save failed:
    // the caller then keeps the case on view, so that no edit is lost.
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
    void ImportHistory();
    void ClearHistory();

    bool ViewingStored() const { return viewedId_ >= 0; }
    // The stored case on view; -1 in the new-case state.
    std::int32_t ViewedId() const { return viewedId_; }
    const CaseRecord& CurrentCase() const { return current_; }
    const SearchCriteria& Criteria() const { return criteria_; }
    CaseStore& Store() { return store_; }
    RecordListModel& Model() const { return *model_; }
    QMenu& ListMenu() const { return *listMenu_; }

private:
    void BuildListMenu();
    // The id of the selected case; -1 (the user told) when none is selected.
    std::int32_t SelectedId();
    // The store's error in an error box.
    void ReportStoreError(const QString& what);
    void ReportStoreError(const QString& what, const std::string& gbkReason);
    // A listing of the store stopped at a fault.
    void ReportListIncomplete();
    // True when case `id` is not live in the store (deleted, perhaps by another program).
    bool CaseIsGone(std::int32_t id);
    // Case `id` turned out not to be live: says so and takes it off the list.
    void ReportGone(std::int32_t id);
    CasePanes PanesOnView() const;
    void ClearPaneEditMarks();
    // Stored case `id` is on view, or (-1) the new-case state.
    void SetViewedCase(std::int32_t id);
    void FillList(const std::vector<std::int32_t>& ids);
    // Import and clear end the program; the next start opens the new store.
    void CloseForRestart(const QString& message);

    MainWindow& window_;
    QTreeView& list_;
    QToolButton& saveButton_;
    RecordListModel* model_;
    QMenu* listMenu_ = nullptr;
    CaseStore store_;
    CaseRecord current_;
    SearchCriteria criteria_;
    std::int32_t viewedId_ = -1;
};

}  // namespace chenglan::ui
