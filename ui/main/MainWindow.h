// The main window: record list, the two reading panes, the memo, the bottom panel with the
// casting controls and topic buttons, the main menu, start-up and shutdown.
#pragma once

#include <QMainWindow>
#include <optional>

#include "casting/Cast.h"
#include "engine/ChartSettings.h"
#include "engine/Reading.h"
#include "engine/ReadingEngine.h"
#include "records/RecordFormat.h"
#include "ui/casting/CastingSession.h"
#include "ui/main/MainSettings.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QSplitter;
class QTabWidget;
class QToolButton;
class QPushButton;
class QTreeView;
class QAction;
class QCheckBox;

namespace chenglan::ui {

class CaseWorkflow;
class ReadingPane;
struct SavedPanesShown;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // `appDir` is the application directory holding dat/.
    explicit MainWindow(const QString& appDir, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The cast in progress: the query every reading is made from, its method and casting time.
    CastingSession& Session() { return session_; }

    // Compose and show: hands the current query to the engine and shows the reading (布卦).
    // False when it was refused or the reading failed (the user has been told why).
    bool ComposeAndShow();
    // The reading of the current query (after the question about a stored case's edits), shown
    // in the panes chosen; the others keep the text they hold (a stored case's saved text).
    bool Compose(bool toSixLinePane, bool toPlumPane);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Casting dispatch: casts by method m (0..6) and shows the reading.
    void CastByMethod(int m);
    // Sets the cast and the method name of the current query, then composes and shows it.
    void ShowCast(const Cast& cast, const QString& methodName);
    // A stored case was opened: its fields are shown and its chart laid out, into each pane
    // that does not show its saved text.
    void ShowCase(const CaseRecord& record, SavedPanesShown shown);
    // A stored case on view: the query, the asker and matter edits, the use-god list and the
    // method name take its fields.
    void ShowCaseFields(const CaseRecord& record);
    // The chart on view is gone (新建, or its case was deleted): the panes are cleared and
    // nothing is left to save or judge.
    void ForgetChart();
    void BuildLayout();
    void BuildBottomPanel(QWidget* panel);
    void BuildMenus();
    void onFirstShow();
    void ApplySettings();
    void onNewCase();
    void onCastingMethodChosen(int index);
    void onExplain();
    // A topic button: judges the chart on view for topic 0..7 into the memo.
    void onTopic(int topic);
    void onSixLinePanePressed(const QPoint& position);
    void onUseGodRightClick();
    // 复制盘面: the chart on view as text on the clipboard, with the memo's analysis when asked.
    void onCopyChart(bool withAnalysis);
    // A double-click at `position` of the six-line pane on a hexagram's name in the chart opens
    // 易经卦爻辞 at that hexagram; false where no name stands.
    bool OpenClassicAt(const QPoint& position);
    void OpenHelpFile(const QString& name);
    void onEditCastingTime();
    void onFollowClockToggled(bool follow);
    bool AskerAndMatterGiven() const;
    // Shows on the casting-time button which time is in force.
    void ShowCastingTimeSource();
    QString SettingsPath() const;

    QString appDir_;
    MainSettings settings_;
    bool shown_ = false;
    bool geometryReplaced_ = false;  // the saved geometry was impossible and is written anew

    CastingSession session_;
    ReadingEngine engine_;
    ChartSettingsFile chartSettings_;
    std::optional<Reading> reading_;  // the last reading composed (its chart explains the pane's rows)
    CaseWorkflow* cases_ = nullptr;   // a child of the window

    QSplitter* splitter_ = nullptr;
    QTreeView* recordList_ = nullptr;
    QTabWidget* readingTabs_ = nullptr;
    ReadingPane* sixLinePane_ = nullptr;
    ReadingPane* plumPane_ = nullptr;
    QPlainTextEdit* memo_ = nullptr;
    QPushButton* newCaseButton_ = nullptr;
    QLineEdit* askerEdit_ = nullptr;
    QLineEdit* matterEdit_ = nullptr;
    QComboBox* useGodList_ = nullptr;
    QToolButton* castingTimeButton_ = nullptr;
    QCheckBox* followClockBox_ = nullptr;
    QToolButton* saveCaseButton_ = nullptr;
    QPushButton* composeButton_ = nullptr;
    QComboBox* castingMethodList_ = nullptr;
    int lastMethodItem_ = 0;  // the method item chosen last (a blank item goes back to it)
    QToolButton* explainButton_ = nullptr;
};

}  // namespace chenglan::ui
