// The case records of the main window: saving new and stored cases with their pane files,
// opening, the pending-changes question, deleting and editing the case on view, the list at
// start-up, show-all and search, the history commands, and the faults of the store and its files.
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include "CaseFixture.h"
#include "ChildWidget.h"
#include "FileContents.h"
#include "MainWindowParts.h"
#include "ModalDriver.h"
#include "Screenshot.h"
#include "records/CaseStore.h"
#include "records/ClassList.h"
#include "records/TextIndex.h"
#include "ui/casting/CastingSession.h"
#include "ui/casting/TimePickers.h"
#include "ui/common/PathBytes.h"
#include "ui/main/MainWindow.h"
#include "ui/panes/ReadingPane.h"
#include "ui/panes/RtfQt.h"
#include "ui/records/CaseInfoDialog.h"
#include "ui/records/CaseSearchDialog.h"
#include "ui/records/CaseWorkflow.h"
#include "ui/records/RecordListModel.h"
#include "ui/records/SaveCaseDialog.h"

using namespace chenglan;
using namespace chenglan::ui;

namespace {

// Answers a file dialog with `path`.
std::function<void(QWidget*)> ChooseFile(const QString& path) {
    // The accept is queued with a zero timer, so it runs from the event loop after selectFile
    // rather than inside the driver callback.
    return Drive<QFileDialog>([path](QFileDialog* d) {
        d->selectFile(path);
        QTimer::singleShot(0, d, &QDialog::accept);
    });
}

}  // namespace

// Each slot gets a fresh temporary program folder and a shown main window from init, and cleanup
// drops both again.
class CaseRecordsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> dir_;
    // The window is always reset before the folder, both in cleanup and in FreshDir, so the folder
    // is never removed while a window still works in it.
    std::unique_ptr<MainWindow> w_;

    QString Dir() const { return dir_->path(); }
    // morvel_f/<id>.rtf holds the six-line pane and morvel_f/<id>m.rtf holds the plum pane; for
    // example, id 3 with plum gives morvel_f/3m.rtf.
    QString PaneFile(int id, bool plum) const {
        return Dir() + QStringLiteral("/morvel_f/%1%2.rtf").arg(id).arg(plum ? QStringLiteral("m") : QString());
    }
    // The workflow is found by type and dereferenced without a check, so this needs a window built
    // by StartWindow.
    CaseWorkflow& Cases() { return *w_->findChild<CaseWorkflow*>(); }
    RecordListModel& List() { return Cases().Model(); }
    // The ids in the order the list rows show them; tests compare this with the ids they expect to
    // be listed.
    std::vector<std::int32_t> ListedIds() {
        std::vector<std::int32_t> ids;
        for (int row = 0; row < List().rowCount(); ++row) ids.push_back(List().IdAt(row));
        return ids;
    }
    QToolButton* SaveButton() { return Child<QToolButton>(*w_, "SbtoSave"); }

    // Message boxes raised while the window shows, such as a store that cannot be opened, are
    // collected and returned. The casting moment is then pinned so each chart laid out later is
    // the same, which is where the 公2000-1-1 dates and the 地天泰 text checked below come from.
    QList<SeenBox> StartWindow() {
        w_ = std::make_unique<MainWindow>(Dir());
        const QList<SeenBox> boxes = WithAnswers([&] { w_->show(); });
        w_->Session().SetCastingTime({YiTime{2000, 1, 1, 12, 0}, false, false});
        return boxes;
    }
    // A fresh store-less program directory with a class list.
    void FreshDir() {
        // The old window goes first so that replacing dir_ does not delete a folder it still has
        // open; the new folder has a class list but no store.
        w_.reset();
        dir_ = std::make_unique<QTemporaryDir>();
        WriteClassList(Dir());
    }
    // The asker is typed into the window's own field, so the saved record and the SaveCase
    // question both carry it; QVERIFY here ends only this helper when composing fails.
    void LayOut(const QString& asker = QStringLiteral("某人")) {
        Child<QLineEdit>(*w_, "Edtname")->setText(asker);
        QVERIFY(w_->ComposeAndShow());
    }
    // The save dialog is filled with class 财运 and confirmed. Any other boxes are answered from
    // `answers`, and the boxes seen are returned, so an empty list means the save went through
    // without a message.
    QList<SeenBox> SaveNew(QList<QMessageBox::StandardButton> answers = {}) {
        return WithAnswers([&] { Cases().SaveCase(); }, answers, Drive<SaveCaseDialog>([](SaveCaseDialog* d) {
                               Child<QComboBox>(*d, "CboFenLei")->setEditText(QStringLiteral("财运"));
                               ClickLater(Child<QPushButton>(*d, "Btnok"));
                           }));
    }
    // 新卦: back to the new-case state.
    void NewCase() {
        // Any boxes the button raises are answered by default.
        WithAnswers([&] { Child<QPushButton>(*w_, "BtoNewGua")->click(); });
    }
    // Selects case `id` in the list and runs the pop-up menu entry `action`.
    QList<SeenBox> OnCase(std::int32_t id, const char* action, QList<QMessageBox::StandardButton> answers = {},
                          const std::function<void(QWidget*)>& other = {}) {
        // The row comes from the case id through RowOf, and ClearAndSelect leaves this case as the
        // only selection the menu entry acts on.
        auto* list = Child<QTreeView>(*w_, "ListView1");
        list->selectionModel()->select(List().index(List().RowOf(id), 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return Menu(action, answers, other);
    }
    QList<SeenBox> Menu(const char* action, QList<QMessageBox::StandardButton> answers = {},
                        const std::function<void(QWidget*)>& other = {}) {
        // The entry is found by its object name and triggered directly, with the boxes it raises
        // answered and any other dialog handled by `other`.
        return WithAnswers([&] { Child<QAction>(*w_, action)->trigger(); }, answers, other);
    }
    // Opens the window's store as another program would.
    bool OpenStore(CaseStore& store) const { return store.Open(QFile::encodeName(Dir()).toStdString()); }
    // A separate store is opened, so the record read is the one on disk, not the window's copy.
    // `live` is false when the store cannot be opened or the read fails, as for a deleted slot;
    // the returned record is then default-built.
    CaseRecord Stored(std::int32_t id, bool* live = nullptr) {
        CaseStore store;
        CaseRecord r;
        const bool ok = OpenStore(store) && store.ReadRecord(id, r);
        if (live) *live = ok;
        return r;
    }
    // -1 when the store cannot be opened, so it is never confused with an empty store of 0 slots.
    std::int32_t SlotCount() {
        CaseStore store;
        return OpenStore(store) ? store.RecordCount() : -1;
    }
    // Both a missing file and one that is no RTF give an empty string.
    QString PaneFileText(int id, bool plum) {
        QFile f(PaneFile(id, plum));
        QTextDocument doc;
        return f.open(QIODevice::ReadOnly) && RtfToDocument(f.readAll(), doc) ? doc.toPlainText() : QString();
    }
    // A fresh cursor stands at the document's start, so the text is put in front; that is why
    // later checks use startsWith.
    void EditSixLinePane(const QString& text) {
        QTextCursor c(SixLinePane(*w_)->document());
        c.insertText(text);
        QVERIFY(SixLinePane(*w_)->IsEdited());
    }
    // A case saved, opened and edited on view, then deleted by another program.
    void EditTheCaseOnViewAndDeleteItElsewhere() {
        // The window is left viewing case 0 with unsaved edits while the slot on disk is already
        // deleted; the two tests that follow start from this state.
        LayOut();
        QVERIFY(SaveNew().isEmpty());
        QVERIFY(OnCase(0, "pmenu_r_pai").isEmpty());
        EditSixLinePane(QStringLiteral("改动"));
        CaseStore other;
        QVERIFY(OpenStore(other) && other.DeleteRecord(0));
    }

private slots:
    // FreshDir runs before StartWindow so the window opens a folder holding the class list and no
    // store.
    void init() {
        FreshDir();
        StartWindow();
    }
    // The window is dropped before the folder, as in FreshDir.
    void cleanup() {
        w_.reset();
        dir_.reset();
    }

    // The workflow works on the parts it is given and tells its window by signals. A case whose
    // chart the window could not lay out gets no pane files written from the empty panes.
    void theWorkflowTellsItsWindowBySignals() {
        // The window from init is replaced: this test drives a CaseWorkflow built from bare parts,
        // with no MainWindow at all.
        FreshDir();
        WriteStore(Dir(), {{QStringLiteral("甲")}});  // a case without pane files
        QWidget window;
        CastingSession session;
        ReadingPane six, plum;
        QTreeView list;
        QToolButton save;
        // The workflow gets the folder, the session, both panes, the list, the save button and a
        // parent widget, and it reports to the window only through the signals connected below.
        CaseWorkflow cases({Dir(), session, six, plum, list, save, window});
        cases.Start();
        QStringList said;
        // Records "opened <asker> <sixLine><plum>". The two flags print as 0 or 1, so "00" means
        // neither pane came from a saved file.
        connect(&cases, &CaseWorkflow::caseOpened, &window, [&](const CaseRecord& r, SavedPanesShown shown) {
            said
                << QStringLiteral("opened %1 %2%3").arg(FromGbk(FieldText(r.asker))).arg(shown.sixLine).arg(shown.plum);
        });
        connect(&cases, &CaseWorkflow::chartGone, &window, [&] { said << QStringLiteral("gone"); });
        connect(&cases, &CaseWorkflow::restartNeeded, &window, [&] { said << QStringLiteral("restart"); });
        list.selectionModel()->select(cases.Model().index(0, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QVERIFY(WithAnswers([&] { cases.OpenSelected(); }).isEmpty());
        QCOMPARE(said, QStringList{QStringLiteral("opened 甲 00")});
        QVERIFY(cases.ViewingStored());
        QVERIFY(!QFile::exists(PaneFile(0, false)) && !QFile::exists(PaneFile(0, true)));
        // The first Yes answers the delete question and the second answers the question about the
        // case on view; deleting the viewed case emits chartGone.
        WithAnswers([&] { cases.DeleteSelected(); }, {QMessageBox::Yes, QMessageBox::Yes});
        QCOMPARE(said.value(1), QStringLiteral("gone"));
        QVERIFY(!cases.ViewingStored());
        // Clearing the history takes two Yes answers and asks the window to restart instead of
        // going on with the store.
        WithAnswers([&] { cases.ClearHistory(); }, {QMessageBox::Yes, QMessageBox::Yes});
        QCOMPARE(said.value(2), QStringLiteral("restart"));
    }

    void savingTwiceStoresTwoCasesEachWithItsPaneFiles() {
        // Saving before any chart is laid out is refused with this message.
        QCOMPARE(Texts(SaveNew()), QStringList{QStringLiteral("请先排一个正确的盘后再保存")});
        LayOut();
        QVERIFY(SaveNew().isEmpty());
        // The window is not viewing a stored case after the first save, so saving again adds a
        // second case instead of rewriting the first.
        QVERIFY(SaveNew().isEmpty());
        QCOMPARE(ListedIds(), (std::vector<std::int32_t>{0, 1}));
        QCOMPARE(SlotCount(), 2);
        for (int id : {0, 1})
            for (bool plum : {false, true}) QVERIFY2(QFile::exists(PaneFile(id, plum)), qPrintable(PaneFile(id, plum)));
        // The fixed casting moment from StartWindow yields 地天泰, which the saved six-line pane text
        // holds.
        QVERIFY(PaneFileText(1, false).contains(QStringLiteral("地天泰")));
        const CaseRecord r = Stored(1);
        QCOMPARE(FromGbk(FieldText(r.category)), QStringLiteral("财运"));
        QCOMPARE(FromGbk(FieldText(r.note)), QStringLiteral("备注:"));
        // The method is recorded as 其他方式 for a chart laid out here rather than cast by coins.
        QCOMPARE(FromGbk(FieldText(r.methodName)), QStringLiteral("其他方式"));
        QCOMPARE(List().index(1, RecordListModel::DateColumn).data().toString(), QStringLiteral("公2000-1-1"));
        // 存新 on the button means the next save adds a new case.
        QCOMPARE(SaveButton()->text(), QStringLiteral("存新"));
        // A class typed when saving joins the class list, once.
        const auto classes = [this] {
            // The ini is loaded again on each call, so the list shows what the saves wrote to
            // disk.
            IniFile settings;
            settings.Load(PathBytes(Dir() + QStringLiteral("/dat/mvinit.ini")));
            QStringList names;
            for (const std::string& name : LoadClassList(settings, "")) names << FromGbk(name);
            return names;
        };
        QCOMPARE(classes(), (QStringList{QStringLiteral("财运"), QStringLiteral("婚姻")}));
        // Two saves with the new class 求学 add it only once, after the two classes already listed.
        for (int i = 0; i < 2; ++i)
            WithAnswers([&] { Cases().SaveCase(); }, {}, Drive<SaveCaseDialog>([](SaveCaseDialog* d) {
                            Child<QComboBox>(*d, "CboFenLei")->setEditText(QStringLiteral("求学"));
                            ClickLater(Child<QPushButton>(*d, "Btnok"));
                        }));
        QCOMPARE(classes(), (QStringList{QStringLiteral("财运"), QStringLiteral("婚姻"), QStringLiteral("求学")}));
        SaveScreenshot(*w_, QStringLiteral("records-list"));
    }

    // One store: the window's cases are the command line's, and the other way round.
    void theWindowAndTheCommandLineShareTheStore() {
        LayOut(QStringLiteral("窗口"));
        QVERIFY(SaveNew().isEmpty());
        // The command-line program built alongside the tests works on the same folder through
        // --data-dir.
        const QString cli = QStringLiteral(CHENGLAN_BINARY_DIR "/bin/chenglan-cli");
        QProcess list;
        list.start(cli, {QStringLiteral("records"), QStringLiteral("list"), QStringLiteral("--data-dir"), Dir()});
        // The wait is bounded at 20 seconds so a hung process fails the test instead of stalling
        // it.
        QVERIFY(list.waitForFinished(20000));
        QVERIFY2(QString::fromUtf8(list.readAllStandardOutput()).contains(QStringLiteral("窗口")),
                 "window's case not listed");
        QCOMPARE(QProcess::execute(
                     cli, {QStringLiteral("records"), QStringLiteral("add"), QStringLiteral("--lines"),
                           QStringLiteral("111114"), QStringLiteral("--time"), QStringLiteral("2008-10-17T09:30"),
                           QStringLiteral("--asker"), QStringLiteral("命令行"), QStringLiteral("--matter"),
                           QStringLiteral("求财"), QStringLiteral("--category"), QStringLiteral("财运"),
                           QStringLiteral("--note"), QStringLiteral("备注:"), QStringLiteral("--data-dir"), Dir()}),
                 0);
        // 显示全部 (N2) reads the store again, so the case added by the command line appears as id 1
        // with its asker.
        QVERIFY(Menu("N2").isEmpty());
        QCOMPARE(ListedIds(), (std::vector<std::int32_t>{0, 1}));
        QCOMPARE(List().index(1, RecordListModel::AskerColumn).data().toString(), QStringLiteral("命令行"));
    }

    void openingShowsTheSavedTextAndSavingRewritesInPlace() {
        LayOut();
        QVERIFY(SaveNew().isEmpty());
        NewCase();
        QVERIFY(SixLinePane(*w_)->toPlainText().isEmpty());
        // The session now follows the clock, but opening a case still lays out its stored moment,
        // so 地天泰 comes back.
        w_->Session().TimeSource().FollowClock();  // a case opens at its own moment all the same
        QVERIFY(OnCase(0, "pmenu_r_pai").isEmpty());
        QVERIFY(w_->Session().ChartReady() && Cases().ViewingStored() && Cases().ViewedId() == 0);
        // While a stored case is on view, the button reads 存旧 and turns blue; after a delete it
        // goes back to 存新 in black.
        QCOMPARE(SaveButton()->text(), QStringLiteral("存旧"));
        QCOMPARE(SaveButton()->palette().color(QPalette::ButtonText), QColor(Qt::blue));
        QVERIFY(SixLinePane(*w_)->toPlainText().contains(QStringLiteral("地天泰")));
        QVERIFY(!SixLinePane(*w_)->IsEdited());

        EditSixLinePane(QStringLiteral("手记"));
        // Saving over a stored case asks for confirmation, naming it as asker-date. Yes rewrites
        // it, and a notice follows.
        QCOMPARE(Texts(WithAnswers([&] { Cases().SaveCase(); }, {QMessageBox::Yes})),
                 (QStringList{QStringLiteral("确定要修改，“某人-公2000-1-1”，这条记录吗？"),
                              QStringLiteral("已保存编辑后的文本。")}));
        // The rewrite stays in the same slot, so there is still exactly one.
        QCOMPARE(SlotCount(), 1);
        QVERIFY(!SixLinePane(*w_)->IsEdited());
        // The hand-edited text comes back as saved.
        NewCase();
        QVERIFY(OnCase(0, "pmenu_r_pai").isEmpty());
        QVERIFY(SixLinePane(*w_)->toPlainText().startsWith(QStringLiteral("手记")));
        SaveScreenshot(*w_, QStringLiteral("records-reopened"));
        // No selection: the user is asked to choose.
        Child<QTreeView>(*w_, "ListView1")->selectionModel()->clearSelection();
        QCOMPARE(Texts(Menu("pmenu_r_pai")), QStringList{QStringLiteral("请先选择一个卦例。")});
    }

    // The plum pane file is removed and the six-line file is replaced by other text, so the two
    // panes must be handled differently on opening.
    void openingWithoutAPaneFileWritesItAnew() {
        LayOut();
        QVERIFY(SaveNew().isEmpty());
        QVERIFY(QFile::remove(PaneFile(0, true)));
        QTextDocument old;
        old.setPlainText(QStringLiteral("旧文本"));
        QVERIFY(WriteFile(PaneFile(0, false), DocumentToRtf(old)));
        // Each pane on its own: the saved text where its file is, a fresh reading where it is not,
        // and the missing file is written from it.
        QVERIFY(OnCase(0, "pmenu_r_pai").isEmpty());
        QCOMPARE(SixLinePane(*w_)->toPlainText(), QStringLiteral("旧文本"));
        QVERIFY(PlumPane(*w_)->toPlainText().contains(QStringLiteral("地天泰")));
        QCOMPARE(PaneFileText(0, false), QStringLiteral("旧文本"));
        QVERIFY(PaneFileText(0, true).contains(QStringLiteral("地天泰")));
        // Neither pane counts as edited after opening, not even the one whose file was just
        // written anew.
        QVERIFY(!SixLinePane(*w_)->IsEdited() && !PlumPane(*w_)->IsEdited());
    }

    // Each pane file is read on its own: a file that is there but is no rich text is named in the
    // notice and left alone, its pane gets a fresh reading, and the other pane keeps its saved text.
    void aDamagedPaneFileIsReportedAndKept() {
        LayOut();
        QVERIFY(SaveNew().isEmpty());
        QTextDocument old;
        old.setPlainText(QStringLiteral("旧文本"));
        // The first round damages the plum file and the second the six-line file. Each round
        // writes both files again so the first round's state does not carry over.
        for (const bool damagedPlum : {true, false}) {
            const QByteArray picture("\x89PNG\r\n\x1a\n not rich text", 24);
            QVERIFY(WriteFile(PaneFile(0, !damagedPlum), DocumentToRtf(old)));
            QVERIFY(WriteFile(PaneFile(0, damagedPlum), picture));
            // The window goes back to the new-case state before the case is opened again.
            NewCase();
            const QList<SeenBox> boxes = OnCase(0, "pmenu_r_pai");
            QCOMPARE(boxes.size(), 1);
            QVERIFY(boxes[0].text.contains(QStringLiteral("已损坏")));
            QVERIFY(boxes[0].text.contains(PaneFile(0, damagedPlum)));
            QVERIFY(!boxes[0].text.contains(PaneFile(0, !damagedPlum)));
            QVERIFY(w_->Session().ChartReady());
            ReadingPane* intact = damagedPlum ? SixLinePane(*w_) : PlumPane(*w_);
            ReadingPane* fresh = damagedPlum ? PlumPane(*w_) : SixLinePane(*w_);
            QCOMPARE(intact->toPlainText(), QStringLiteral("旧文本"));
            QVERIFY(fresh->toPlainText().contains(QStringLiteral("地天泰")));
            QVERIFY(!intact->IsEdited() && !fresh->IsEdited());
            QFile again(PaneFile(0, damagedPlum));
            QVERIFY(again.open(QIODevice::ReadOnly));
            // The damaged file is left byte for byte as it was, not replaced by the fresh reading.
            QCOMPARE(again.readAll(), picture);
            QCOMPARE(PaneFileText(0, !damagedPlum), QStringLiteral("旧文本"));
        }

        // A pane file that cannot be read at all: the case is not opened, the window stays.
        NewCase();
        // A folder now stands where the six-line file was, so the path exists but cannot be read
        // as a file.
        QVERIFY(QFile::remove(PaneFile(0, false)) && QDir().mkdir(PaneFile(0, false)));
        const QList<SeenBox> unreadable = OnCase(0, "pmenu_r_pai");
        QCOMPARE(unreadable.size(), 1);
        QCOMPARE(unreadable[0].icon, QMessageBox::Critical);
        // The folder is neither read nor replaced, and the window stays in the new-case state with
        // no chart.
        QVERIFY(!Cases().ViewingStored() && !w_->Session().ChartReady());
        QVERIFY(QFileInfo(PaneFile(0, false)).isDir());
    }

    void answeringYesToPendingChangesSavesTheFirstCaseBeforeTheSecondOpens() {
        LayOut(QStringLiteral("甲"));
        QVERIFY(SaveNew().isEmpty());
        LayOut(QStringLiteral("乙"));
        QVERIFY(SaveNew().isEmpty());
        QVERIFY(OnCase(0, "pmenu_r_pai").isEmpty());
        EditSixLinePane(QStringLiteral("改动"));
        // One question: Yes saves at once.
        const QStringList asked = Texts(OnCase(1, "pmenu_r_pai", {QMessageBox::Yes}));
        QCOMPARE(asked, QStringList{QStringLiteral("当前卦例文本已改变，要保存吗？")});
        QCOMPARE(Cases().ViewedId(), 1);
        QCOMPARE(Child<QLineEdit>(*w_, "Edtname")->text(), QStringLiteral("乙"));
        QVERIFY(PaneFileText(0, false).startsWith(QStringLiteral("改动")));
        QVERIFY(!PaneFileText(1, false).contains(QStringLiteral("改动")));
        // Only the pane text was saved: case 0's record still names 甲.
        QCOMPARE(FromGbk(FieldText(Stored(0).asker)), QStringLiteral("甲"));

        // 布卦 over an edited stored case: the edits are saved while its chart can still be saved.
        EditSixLinePane(QStringLiteral("乙的改动"));
        // 布卦 with edits pending asks the same question; after Yes the stored case is still on view
        // with a chart ready.
        QCOMPARE(Texts(WithAnswers([&] { Child<QPushButton>(*w_, "Btobg")->click(); }, {QMessageBox::Yes})),
                 QStringList{QStringLiteral("当前卦例文本已改变，要保存吗？")});
        QVERIFY(PaneFileText(1, false).startsWith(QStringLiteral("乙的改动")));
        QVERIFY(w_->Session().ChartReady() && Cases().ViewingStored());
    }

    void deletingTheCaseOnViewReturnsToTheNewCaseState() {
        LayOut();
        QVERIFY(SaveNew().isEmpty());
        QVERIFY(OnCase(0, "pmenu_r_pai").isEmpty());
        QCOMPARE(Texts(OnCase(0, "pmenu_r_del")), QStringList{QStringLiteral("确定要删除\"某人\"这个卦例吗？")});  // No
        QCOMPARE(SlotCount(), 1);
        // Deleting the case that is on view asks a second question; both are answered Yes here.
        QCOMPARE(Texts(OnCase(0, "pmenu_r_del", {QMessageBox::Yes, QMessageBox::Yes})),
                 (QStringList{QStringLiteral("确定要删除\"某人\"这个卦例吗？"),
                              QStringLiteral("确定要删除当前正在查看的卦例吗？")}));
        bool live = true;
        // After the delete, the slot can no longer be read as a live record.
        Stored(0, &live);
        QVERIFY(!live);
        QVERIFY(!QFile::exists(PaneFile(0, false)) && !QFile::exists(PaneFile(0, true)));
        QVERIFY(ListedIds().empty());
        QVERIFY(SixLinePane(*w_)->toPlainText().isEmpty() && PlumPane(*w_)->toPlainText().isEmpty());
        QVERIFY(!Cases().ViewingStored());
        QCOMPARE(SaveButton()->text(), QStringLiteral("存新"));
        QCOMPARE(SaveButton()->palette().color(QPalette::ButtonText), QColor(Qt::black));
        // After the delete there is no chart, so the file menu's save is refused as at the start.
        QCOMPARE(Texts(Menu("mnuF_save")), QStringList{QStringLiteral("请先排一个正确的盘后再保存")});
        // A new chart is saved as a new case; the freed slot stays deleted.
        LayOut();
        QVERIFY(SaveNew().isEmpty());
        // The new case takes id 1, not the freed id 0.
        QCOMPARE(ListedIds(), std::vector<std::int32_t>{1});
        Stored(0, &live);
        QVERIFY(!live);
    }

    void editingTheCaseOnViewRefreshesTheWindowsCopy() {
        LayOut();
        QVERIFY(SaveNew().isEmpty());
        QVERIFY(OnCase(0, "pmenu_r_pai").isEmpty());
        // The case info dialog changes the asker to 李四, confirms with BitBtn1, and the Yes answers
        // its save question.
        const QList<SeenBox> boxes =
            OnCase(0, "pmenu_r_edit", {QMessageBox::Yes}, Drive<CaseInfoDialog>([](CaseInfoDialog* d) {
                       Child<QLineEdit>(*d, "Edtname")->setText(QStringLiteral("李四"));
                       ClickLater(Child<QPushButton>(*d, "BitBtn1"));
                   }));
        QCOMPARE(Texts(boxes), QStringList{QStringLiteral("确定要保存修改吗？")});
        QCOMPARE(List().index(0, RecordListModel::AskerColumn).data().toString(), QStringLiteral("李四"));
        // The window's own asker field follows the edit as well as the list row.
        QCOMPARE(Child<QLineEdit>(*w_, "Edtname")->text(), QStringLiteral("李四"));
        // A later save of the case on view keeps the edit.
        EditSixLinePane(QStringLiteral("再改"));
        // The later save's question already names 李四, so the window rewrites the slot with the
        // edited record, not with its older copy.
        QCOMPARE(Texts(WithAnswers([&] { Cases().SaveCase(); }, {QMessageBox::Yes})).value(0),
                 QStringLiteral("确定要修改，“李四-公2000-1-1”，这条记录吗？"));
        QCOMPARE(FromGbk(FieldText(Stored(0).asker)), QStringLiteral("李四"));
    }

    // The list filled at start is stale once another program has deleted a case and a new case
    // has taken its slot: 删除卦例, 编辑卦例 and 打开 on the old row change nothing, say so and
    // show the new case in the row.
    void aStaleRowActsOnNoOtherCase() {
        FreshDir();
        // 31 live cases, the first asked by 甲, so the other program can delete slots 0 to 29 and
        // still copy case 30.
        std::vector<SlotSpec> cases(31, SlotSpec{QStringLiteral("某人")});
        cases[0].asker = QStringLiteral("甲");
        WriteStore(Dir(), cases);
        StartWindow();
        QString listed = QStringLiteral("甲");
        const QStringList newcomers = {QStringLiteral("乙"), QStringLiteral("丙"), QStringLiteral("丁")};
        const char* actions[] = {"pmenu_r_del", "pmenu_r_edit", "pmenu_r_pai"};
        for (int i = 0; i < 3; ++i) {
            // Another program deletes the case of slot 0 (and enough others for slots to be
            // reused), then adds a case, which takes slot 0.
            CaseStore other;
            QVERIFY(OpenStore(other));
            // Slots 0 to 29 are deleted, and the added case must land in slot 0, the row the
            // window still shows with its old asker.
            for (int id = 0; id < 30; ++id) QVERIFY(other.DeleteRecord(id));
            // The record in slot 30 serves as the template, with only its asker replaced.
            CaseRecord r = Stored(30);
            SetField(r.asker, Gbk(newcomers[i]));
            QCOMPARE(other.AddRecord(r), 0);
            // The window's list is not refreshed by another program's writes, so row 0 still shows
            // the name from before.
            QCOMPARE(List().index(0, RecordListModel::AskerColumn).data().toString(), listed);

            // Two Yes answers are offered; only 删除卦例 uses one before it finds the row stale, so it
            // shows two boxes and the others show one.
            const QStringList said = Texts(OnCase(0, actions[i], {QMessageBox::Yes, QMessageBox::Yes}));
            QVERIFY2(said.last().contains(QStringLiteral("已更新")), qPrintable(said.join('|')));
            QCOMPARE(said.size(), i == 0 ? 2 : 1);  // 删除卦例 asks before it looks
            bool live = false;
            // The stale action left the newcomer's case alone: it is still live and still has its
            // own asker.
            QCOMPARE(FromGbk(FieldText(Stored(0, &live).asker)), newcomers[i]);
            QVERIFY(live);
            QCOMPARE(List().index(0, RecordListModel::AskerColumn).data().toString(), newcomers[i]);
            QVERIFY(!Cases().ViewingStored());
            // The row now shows the newcomer, which the next round expects to see as the stale
            // name.
            listed = newcomers[i];
        }
        // The refreshed row acts on the case it shows.
        QVERIFY(OnCase(0, "pmenu_r_pai").isEmpty());
        // The refreshed row opens the newcomer's case, so the window shows 丁 as the asker.
        QCOMPARE(Child<QLineEdit>(*w_, "Edtname")->text(), QStringLiteral("丁"));
    }

    void startUpListsTheFirst300SlotsAndShowAllListsEveryLiveCase() {
        FreshDir();
        // 301 slots, all deleted except 0, 2 and 300.
        std::vector<SlotSpec> cases(301, SlotSpec{QStringLiteral("删"), true});
        for (int id : {0, 2, 300}) cases[static_cast<std::size_t>(id)] = {QStringLiteral("张三"), false};
        WriteStore(Dir(), cases);
        // Start-up lists only the first 300 slots, ids 0 to 299, so slot 300 is left out; 显示全部
        // then lists it too.
        QVERIFY(StartWindow().isEmpty());
        QCOMPARE(ListedIds(), (std::vector<std::int32_t>{0, 2}));
        QVERIFY(Menu("N2").isEmpty());
        QCOMPARE(ListedIds(), (std::vector<std::int32_t>{0, 2, 300}));
    }

    void showAllOnAnEmptyAndOnAnAllDeletedStore() {
        // The store-less folder from init gives the no-records message, while a store whose every
        // slot is deleted gives the nothing-found message and an empty list.
        QCOMPARE(Texts(Menu("N2")), QStringList{QStringLiteral("没有记录，无从查找。")});
        FreshDir();
        WriteStore(Dir(), {{QStringLiteral("甲"), true}, {QStringLiteral("乙"), true}});
        StartWindow();
        QCOMPARE(Texts(Menu("N2")), QStringList{QStringLiteral("没有找到符合条件的卦例。")});
        QVERIFY(ListedIds().empty());
    }

    void searchListsTheMatchesAndKeepsItsCriteria() {
        FreshDir();
        WriteStore(Dir(), {{QStringLiteral("张三")}, {QStringLiteral("李四")}, {QStringLiteral("小张"), false, 2010}});
        StartWindow();
        // A search fills the name and the year range, clicks 搜索, and answers Yes to showing the
        // matches in the list.
        auto search = [&](const QString& name, const QString& y1, const QString& y2) {
            return Menu("pmenu_r_serach", {QMessageBox::Yes}, Drive<CaseSearchDialog>([=](CaseSearchDialog* d) {
                            Child<QLineEdit>(*d, "Edtname")->setText(name);
                            Child<QLineEdit>(*d, "LedtY1")->setText(y1);
                            Child<QLineEdit>(*d, "LedtY2")->setText(y2);
                            ClickLater(Child<QPushButton>(*d, "BtnSearch"));
                        }));
        };
        // 张 matches 张三 and 小张 anywhere in the name, so ids 0 and 2 are listed.
        QCOMPARE(Texts(search(QStringLiteral("张"), QString(), QString())),
                 QStringList{QStringLiteral("共找到2条记录，要显示到卦例列表中吗？")});
        QCOMPARE(ListedIds(), (std::vector<std::int32_t>{0, 2}));
        // With the name emptied, the range 2008 to 2008 keeps ids 0 and 1 and drops the case cast
        // in 2010.
        QCOMPARE(Texts(search(QString(), QStringLiteral("2008"), QStringLiteral("2008"))),
                 QStringList{QStringLiteral("共找到2条记录，要显示到卦例列表中吗？")});
        QCOMPARE(ListedIds(), (std::vector<std::int32_t>{0, 1}));
        // The emptied name dropped its criterion, yet the dialog shows it again.
        QCOMPARE(Cases().Criteria().askerMatch, MatchMode::Off);
        QString shown;
        // The dialog is opened only to read back its name field, then rejected.
        Menu("pmenu_r_serach", {}, Drive<CaseSearchDialog>([&](CaseSearchDialog* d) {
                 shown = Child<QLineEdit>(*d, "Edtname")->text();
                 QTimer::singleShot(0, d, &QDialog::reject);
             }));
        QCOMPARE(shown, QStringLiteral("张"));
    }

    // A text search lists the cases whose readings hold the text; opening one selects the text's
    // first place in its pane and brings that pane to the front. The window's own saves and
    // deletes keep the index current in place (no rebuild), and its searches stay right.
    void aTextSearchFindsWhatWasWrittenAndOpensAtIt() {
        LayOut(QStringLiteral("甲"));
        QVERIFY(SaveNew().isEmpty());
        LayOut(QStringLiteral("乙"));
        QVERIFY(SaveNew().isEmpty());
        const auto findText = [&](const QString& text) {
            return Texts(Menu("pmenu_r_serach", {QMessageBox::Yes}, Drive<CaseSearchDialog>([=](CaseSearchDialog* d) {
                                  Child<QLineEdit>(*d, "LedtText")->setText(text);
                                  auto* button = Child<QPushButton>(*d, "BtnSearch");
                                  // A search that lists nothing leaves the dialog open: cancel it.
                                  connect(button, &QPushButton::clicked, d, [d] {
                                      if (d->isVisible()) d->reject();
                                  });
                                  ClickLater(button);
                              })));
        };
        // The text index is checked through a separate store, so it reflects what is on disk after
        // each save or delete.
        const auto indexCurrent = [&] {
            CaseStore other;
            return OpenStore(other) && TextIndex(other).Current();
        };
        // Before any pane holds the text, the search lists nothing and the index is still current.
        QCOMPARE(findText(QStringLiteral("应验")), QStringList{QStringLiteral("没有找到符合条件的卦例。")});
        QVERIFY(indexCurrent());
        // 乙's six-line pane and 甲's plum pane are annotated and saved over their cases.
        const auto annotate = [&](std::int32_t id, ReadingPane* pane, const QString& text) {
            QVERIFY(OnCase(id, "pmenu_r_pai").isEmpty());
            QTextCursor end(pane->document());
            end.movePosition(QTextCursor::End);
            end.insertText(text);
            QCOMPARE(Texts(WithAnswers([&] { Cases().SaveCase(); }, {QMessageBox::Yes})).value(1),
                     QStringLiteral("已保存编辑后的文本。"));
        };
        // 乙's pane gets the traditional 應驗 and 甲's gets the simplified 应验; the search for 应验 below
        // finds both.
        annotate(1, SixLinePane(*w_), QStringLiteral("后来應驗了"));
        annotate(0, PlumPane(*w_), QStringLiteral("梅花也应验"));
        QVERIFY(indexCurrent());
        QCOMPARE(findText(QStringLiteral("应验")),
                 QStringList{QStringLiteral("共找到2条记录，要显示到卦例列表中吗？")});
        QCOMPARE(ListedIds(), (std::vector<std::int32_t>{0, 1}));
        auto* tabs = Child<QTabWidget>(*w_, "Page1");
        QVERIFY(OnCase(1, "pmenu_r_pai").isEmpty());
        // The selection shows the text as written in the pane, 應驗, and the six-line tab (index 0)
        // comes to the front; for case 0 the plum tab (index 1) does.
        QCOMPARE(SixLinePane(*w_)->textCursor().selectedText(), QStringLiteral("應驗"));
        QCOMPARE(tabs->currentIndex(), 0);
        SaveScreenshot(*w_, QStringLiteral("found-case"));
        QVERIFY(OnCase(0, "pmenu_r_pai").isEmpty());
        QCOMPARE(PlumPane(*w_)->textCursor().selectedText(), QStringLiteral("应验"));
        QCOMPARE(tabs->currentIndex(), 1);
        // Case 1 is not on view, since case 0 was opened last, so deleting it asks only one
        // question.
        QCOMPARE(Texts(OnCase(1, "pmenu_r_del", {QMessageBox::Yes})).size(), 1);
        QVERIFY(indexCurrent());
        // The mixed form 應验 still finds case 0's 应验, and case 1 is gone from the results.
        QCOMPARE(findText(QStringLiteral("應验")),
                 QStringList{QStringLiteral("共找到1条记录，要显示到卦例列表中吗？")});
        QCOMPARE(ListedIds(), std::vector<std::int32_t>{0});
    }

    void historyIsExportedClearedAndImportedThroughTheFileMenu() {
        LayOut();
        QVERIFY(SaveNew().isEmpty());
        QVERIFY(SaveNew().isEmpty());
        QTemporaryDir target;
        const QString to = target.path() + QStringLiteral("/");
        // The entry named fileImport exports: it copies the store and pane files into the chosen
        // folder and reports that folder.
        QCOMPARE(Texts(Menu("fileImport", {}, ChooseFile(target.path()))),
                 QStringList{QStringLiteral("成功导出，已保存到") + to + QStringLiteral("目录下")});
        // The exported store is 20 bytes followed by 1212 per slot; two cases give 2444 bytes.
        QCOMPARE(QFileInfo(to + QStringLiteral("morvel0.dat")).size(), 20 + 2 * 1212);
        // Two pane files for each of the two cases.
        QCOMPARE(QDir(to + QStringLiteral("morvel_f")).entryList(QDir::Files).size(), 4);
        // 导出卦例列表 writes the list through the same writer as records export --csv.
        const QString csv = to + QStringLiteral("卦例.csv");
        QCOMPARE(Texts(Menu("fileCsv", {}, ChooseFile(csv))), QStringList{QStringLiteral("卦例列表已导出到") + csv});
        QFile csvFile(csv);
        QVERIFY(csvFile.open(QIODevice::ReadOnly));
        const QByteArray rows = csvFile.readAll();
        // The CSV starts with a UTF-8 byte order mark and has three CR LF rows: a heading and one
        // row per case.
        QVERIFY(rows.startsWith("\xEF\xBB\xBF") && rows.count("\r\n") == 3);
        QVERIFY(QString::fromUtf8(rows).contains(QStringLiteral("\n1,某人,")));

        // A source that is no store is refused and the store stays.
        const QString junk = to + QStringLiteral("junk.dat");
        // Twenty 0xFF bytes make no store. The import asks first, then reports a critical error
        // and leaves the window and both slots as they were.
        QVERIFY(WriteFile(junk, QByteArray(20, '\xFF')));
        const QList<SeenBox> refused = Menu("filesend", {QMessageBox::Yes}, ChooseFile(junk));
        QCOMPARE(refused.size(), 2);
        QCOMPARE(refused[1].icon, QMessageBox::Critical);
        QVERIFY(w_->isVisible());
        QCOMPARE(SlotCount(), 2);

        // No at the second question changes nothing.
        QCOMPARE(Texts(Menu("mnuF_gl", {QMessageBox::Yes, QMessageBox::No})).size(), 2);
        QCOMPARE(SlotCount(), 2);
        // Two Yes answers clear the store, the third box asks for a restart, and the window
        // closes.
        QCOMPARE(Texts(Menu("mnuF_gl", {QMessageBox::Yes, QMessageBox::Yes})).value(2),
                 QStringLiteral("清除完成,请重启软件。"));
        QVERIFY(!w_->isVisible());
        QCOMPARE(SlotCount(), 0);
        QVERIFY(!QFile::exists(PaneFile(0, false)));

        StartWindow();
        QVERIFY(ListedIds().empty());
        // Importing the exported copy asks before overwriting and then closes the window, so a new
        // window is started to see cases 0 and 1 with their pane files.
        QCOMPARE(Texts(Menu("filesend", {QMessageBox::Yes}, ChooseFile(to + QStringLiteral("morvel0.dat")))),
                 (QStringList{QStringLiteral("执行此操作将覆盖现有的历史记录，要继续吗？"),
                              QStringLiteral("成功导入，请重启软件！")}));
        QVERIFY(!w_->isVisible());
        StartWindow();
        QCOMPARE(ListedIds(), (std::vector<std::int32_t>{0, 1}));
        QVERIFY(QFile::exists(PaneFile(1, true)));
    }

    void aPaneFileThatCannotBeWrittenSavesNothingAndSaysSo() {
        LayOut();
        // The pane folder is a file: no pane file can be written there.
        QVERIFY(WriteFile(Dir() + QStringLiteral("/morvel_f"), {}));
        const QList<SeenBox> boxes = SaveNew();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].icon, QMessageBox::Critical);
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("卦例没有保存。")));
        // When the pane files cannot be written, no record is added either.
        QCOMPARE(SlotCount(), 0);
        QVERIFY(ListedIds().empty());
    }

    void aCaseDeletedByAnotherProgramWhileOnViewIsNotSavedOverItsSlot() {
        EditTheCaseOnViewAndDeleteItElsewhere();
        // The save is confirmed, but the slot was deleted by the other program, so the second box
        // says the case is no longer in the store and nothing is written over the slot.
        const QStringList said = Texts(WithAnswers([&] { Cases().SaveCase(); }, {QMessageBox::Yes}));
        QCOMPARE(said.size(), 2);
        QVERIFY(said[1].contains(QStringLiteral("已不在记录库中")));
        QVERIFY(!said.contains(QStringLiteral("已保存编辑后的文本。")));
        QVERIFY(!Cases().ViewingStored());
        // The edited text stays on view, so it can still be saved as a new case, which takes id 1.
        QVERIFY(SixLinePane(*w_)->toPlainText().startsWith(QStringLiteral("改动")));
        // The text on view is saved as a new case.
        QVERIFY(SaveNew().isEmpty());
        QCOMPARE(ListedIds(), std::vector<std::int32_t>{1});
        QVERIFY(PaneFileText(1, false).startsWith(QStringLiteral("改动")));
    }

    // Closing with edits of a stored case asks once: 取消 keeps the window, Yes saves them; a save
    // that fails keeps the window open.
    void closingAsksAboutEditsAndStaysWhenTheyCannotBeSaved() {
        EditTheCaseOnViewAndDeleteItElsewhere();
        // Yes at the closing question tries to save the edits. Because the case was deleted
        // elsewhere, the save fails and the window stays open.
        const QStringList said = Texts(WithAnswers([&] { w_->close(); }, {QMessageBox::Yes}));
        QCOMPARE(said.size(), 2);
        QCOMPARE(said.value(0), QStringLiteral("当前卦例文本已改变，要保存吗？"));
        QVERIFY(said.value(1).contains(QStringLiteral("已不在记录库中")));
        QVERIFY(w_->isVisible());
        QVERIFY(SixLinePane(*w_)->toPlainText().startsWith(QStringLiteral("改动")));

        LayOut();
        QVERIFY(SaveNew().isEmpty());
        QVERIFY(OnCase(1, "pmenu_r_pai").isEmpty());
        EditSixLinePane(QStringLiteral("再改"));
        // 取消 keeps the window and its edits, and the pane file is not written.
        QCOMPARE(Texts(WithAnswers([&] { w_->close(); }, {QMessageBox::Cancel})).size(), 1);
        QVERIFY(w_->isVisible());
        QVERIFY(SixLinePane(*w_)->IsEdited());
        QVERIFY(!PaneFileText(1, false).startsWith(QStringLiteral("再改")));
        // Yes writes the edits and then lets the window close.
        QCOMPARE(Texts(WithAnswers([&] { w_->close(); }, {QMessageBox::Yes})).size(), 1);
        QVERIFY(!w_->isVisible());
        QVERIFY(PaneFileText(1, false).startsWith(QStringLiteral("再改")));
    }

    void aDamagedStoreIsReportedAndNotWrittenOver() {
        FreshDir();
        QFile store(Dir() + QStringLiteral("/dat/morvel0.dat"));
        // Twenty 0x7F bytes stand where the store should be.
        const QByteArray damaged(20, '\x7F');
        QVERIFY(WriteFile(store.fileName(), damaged));
        const QList<SeenBox> boxes = StartWindow();
        QCOMPARE(boxes.size(), 1);
        // The window still starts but reports that the store cannot be opened.
        QVERIFY(boxes[0].text.startsWith(QStringLiteral("无法打开卦例记录库。")));
        LayOut();
        const QList<SeenBox> save = SaveNew();
        QCOMPARE(save.size(), 1);
        QCOMPARE(save[0].icon, QMessageBox::Critical);
        QVERIFY(store.open(QIODevice::ReadOnly));
        // The save that followed failed with a critical box and left the damaged file exactly as
        // it was.
        QCOMPARE(store.readAll(), damaged);
    }
};

QTEST_MAIN(CaseRecordsTest)
#include "CaseRecordsTest.moc"
