/*
 * Runs the main window of the divination program. A splitter holds the record list, a tab widget
 * with the six-line and plum reading panes, and the analysis memo. A bottom panel holds the query
 * fields, the casting controls and the topic buttons. A choice in the method list goes through
 * CastByMethod, then ShowCast, ComposeAndShow and Compose. session_ holds the query, cast, casting
 * time and chart-ready flag. reading_ holds the last composed reading, which explanations, topics,
 * tooltips and classic-text lookups read. cases_ handles the stored cases and answers through
 * signals. Settings are applied at the first show and saved in closeEvent.
 */
#include "ui/main/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <QTextBlock>

#include "casting/NumberCast.h"
#include "casting/StrokeTable.h"
#include "engine/CastMethod.h"
#include "engine/ChartShareText.h"
#include "engine/Explain.h"
#include "engine/Symbols.h"
#include "engine/topics/Topics.h"
#include "reference/ClassicTextPage.h"
#include "text/TextIds.h"
#include "text/TextTable.h"
#include "ui/calendar/PerpetualCalendarWindow.h"
#include "ui/casting/CastingDialogs.h"
#include "ui/casting/ChartSettingsDialog.h"
#include "ui/casting/StrokeEditorDialog.h"
#include "ui/casting/TimePickers.h"
#include "ui/common/GbkQt.h"
#include "ui/common/HelpViewer.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/PathBytes.h"
#include "ui/common/PlainHeaderView.h"
#include "ui/common/RememberedFolder.h"
#include "ui/common/RunDialog.h"
#include "ui/common/ScriptDisplay.h"
#include "ui/common/SingleWindow.h"
#include "ui/common/TextColour.h"
#include "ui/divination/LiuRenWindow.h"
#include "ui/divination/ZaZhanWindow.h"
#include "ui/main/ChartSharing.h"
#include "ui/main/InputCasts.h"
#include "ui/main/ProgramTitle.h"
#include "ui/main/ScriptMenu.h"
#include "ui/main/WindowGeometry.h"
#include "ui/panes/PaneMenus.h"
#include "ui/panes/ReadingPane.h"
#include "ui/records/CaseWorkflow.h"
#include "ui/records/RecordListModel.h"
#include "ui/reference/ClassicTextWindow.h"
#include "ui/reference/HeTuLuoShuWindow.h"
#include "ui/reference/JudgmentBrowser.h"

namespace chenglan::ui {
namespace {

// Why a reading is not laid out while the asker or the matter is empty.
const QString kAskerOrMatterMissing = QStringLiteral("姓名或占问事宜不能为空");

// The caption sits above the field with no margins. The buddy lets the label's mnemonic focus the
// field. An invalid (default) colour keeps the label's own palette.
QWidget* Labelled(const QString& caption, QWidget* field, const QColor& colour = QColor()) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* label = new QLabel(caption);
    if (colour.isValid()) SetTextColour(label, colour);
    label->setBuddy(field);
    layout->addWidget(label);
    layout->addWidget(field);
    return box;
}

}  // namespace

// BuildLayout must run before BuildMenus: the menus connect to cases_, which BuildBottomPanel
// creates, and they look up the pane pop-up menus installed in BuildLayout.
MainWindow::MainWindow(const QString& appDir, QWidget* parent)
    : QMainWindow(parent), appDir_(appDir), engine_(PathBytes(appDir)), chartSettings_(PathBytes(appDir)) {
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(ProgramTitle());
    QFont font(ResolvePaneFontFamily(QStringLiteral("宋体")));
    font.setPixelSize(12);
    setFont(font);
    BuildLayout();
    BuildMenus();
    resize(848, 508);
    sixLinePane_->ClearPane();
}

MainWindow::~MainWindow() = default;

QString MainWindow::SettingsPath() const { return MainSettingsPath(appDir_); }

void MainWindow::BuildLayout() {
    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Child order matters: index 0 is the record list, 1 the tabs and 2 the memo. ApplySettings
    // and closeEvent read and set sizes by these indices.
    splitter_ = new QSplitter(Qt::Horizontal, central);
    splitter_->setChildrenCollapsible(false);

    recordList_ = new QTreeView(splitter_);
    recordList_->setObjectName(QStringLiteral("ListView1"));
    recordList_->setHeader(new PlainHeaderView(Qt::Horizontal, recordList_));
    recordList_->setRootIsDecorated(false);
    recordList_->setMinimumWidth(30);
    recordList_->setSelectionBehavior(QAbstractItemView::SelectRows);
    recordList_->setSelectionMode(QAbstractItemView::SingleSelection);
    recordList_->setEditTriggers(QAbstractItemView::NoEditTriggers);

    readingTabs_ = new QTabWidget(splitter_);
    readingTabs_->setObjectName(QStringLiteral("Page1"));
    sixLinePane_ = new ReadingPane(readingTabs_);  // in the window's font from the start
    sixLinePane_->setObjectName(QStringLiteral("Redtmorvel"));
    // Where a new user begins, shown while the pane is empty (until the first reading).
    sixLinePane_->setPlaceholderText(
        QStringLiteral("怎样起卦\n\n"
                       "1. 在下方填好“求测人”和“占问事宜”，需要时选好“用神”。\n"
                       "2. 在“选择起卦方式”中选一种方式（铜钱摇卦、时间起卦、数字起卦……），按提示起卦，"
                       "卦盘和解卦就显示在这里，梅花解卦在旁边的页上。\n"
                       "3. 改了求测人、占问事宜、用神或起卦时间后，按“布卦”按同一卦重新排盘。\n\n"
                       "卦例：按“存新”保存当前的卦；左边的卦例列表里双击打开卦例，右键菜单可编辑、删除、查找卦例。\n"
                       "万年历在菜单“辅助工具”里；使用说明在菜单“帮助”→“软件帮助”。"));
    plumPane_ = new ReadingPane(readingTabs_);
    plumPane_->setObjectName(QStringLiteral("Redtmeihua"));
    readingTabs_->addTab(sixLinePane_, QStringLiteral("六爻解卦"));
    readingTabs_->addTab(plumPane_, QStringLiteral("梅花解卦"));
    InstallPaneMenu(sixLinePane_, true);
    InstallPaneMenu(plumPane_, false);

    memo_ = new QPlainTextEdit(splitter_);
    memo_->setObjectName(QStringLiteral("MeoDec"));
    QFont memoFont(ResolvePaneFontFamily(QStringLiteral("宋体")));
    memoFont.setPixelSize(14);
    memo_->setFont(memoFont);
    SetTextColour(memo_, QColor(0x00, 0x80, 0x00));
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo_->setMinimumWidth(30);

    // Only the tabs take extra width when the window is resized; the list and the memo keep
    // theirs.
    splitter_->setStretchFactor(0, 0);
    splitter_->setStretchFactor(1, 1);
    splitter_->setStretchFactor(2, 0);
    column->addWidget(splitter_, 1);

    auto* panel = new QWidget(central);
    panel->setObjectName(QStringLiteral("BottomPanel"));
    panel->setFixedHeight(56);
    BuildBottomPanel(panel);
    column->addWidget(panel);
    setCentralWidget(central);

    // Mouse presses on a text edit arrive at its viewport, not the widget itself, so the filter is
    // put there for the line tooltips and double-click lookups.
    sixLinePane_->viewport()->installEventFilter(this);
}

void MainWindow::BuildBottomPanel(QWidget* panel) {
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(6);

    newCaseButton_ = new QPushButton(QStringLiteral("新建"));
    newCaseButton_->setObjectName(QStringLiteral("BtoNewGua"));
    newCaseButton_->setToolTip(QStringLiteral("新建卦例"));
    connect(newCaseButton_, &QPushButton::clicked, this, &MainWindow::onNewCase);
    row->addWidget(newCaseButton_);

    askerEdit_ = new QLineEdit(QStringLiteral("某人"), panel);  // measured in the window's font
    askerEdit_->setObjectName(QStringLiteral("Edtname"));
    askerEdit_->setFixedWidth(80);
    LimitGbkBytes(askerEdit_, kAskerInputBytes);
    row->addWidget(Labelled(QStringLiteral("求测人"), askerEdit_));

    matterEdit_ = new QLineEdit(QStringLiteral("关心的事情"), panel);
    matterEdit_->setObjectName(QStringLiteral("Cbolei"));
    matterEdit_->setFixedWidth(150);
    LimitGbkBytes(matterEdit_, kMatterInputBytes);
    row->addWidget(Labelled(QStringLiteral("占问事宜"), matterEdit_));

    useGodList_ = new QComboBox;
    useGodList_->setObjectName(QStringLiteral("lstqu"));
    // The filter catches right presses here to show the use-god guide in onUseGodRightClick.
    useGodList_->installEventFilter(this);
    row->addWidget(Labelled(QStringLiteral("用神"), useGodList_, Qt::red));

    castingTimeButton_ = new QToolButton;
    castingTimeButton_->setObjectName(QStringLiteral("SpeedButton1"));
    connect(castingTimeButton_, &QToolButton::clicked, this, &MainWindow::onEditCastingTime);
    followClockBox_ = new QCheckBox(QStringLiteral("随时钟"));
    followClockBox_->setObjectName(QStringLiteral("ChkClock"));
    followClockBox_->setToolTip(QStringLiteral("选中时每次起卦取当时的时间"));
    connect(followClockBox_, &QCheckBox::clicked, this, &MainWindow::onFollowClockToggled);
    auto* timeRow = new QWidget;
    auto* timeLayout = new QHBoxLayout(timeRow);
    timeLayout->setContentsMargins(0, 0, 0, 0);
    timeLayout->addWidget(castingTimeButton_);
    timeLayout->addWidget(followClockBox_);
    row->addWidget(Labelled(QStringLiteral("起卦时间"), timeRow));
    // Fills the time button and check box at once; onFirstShow repeats this after session_.Start.
    ShowCastingTimeSource();

    saveCaseButton_ = new QToolButton;
    saveCaseButton_->setObjectName(QStringLiteral("SbtoSave"));
    saveCaseButton_->setText(QStringLiteral("存新"));
    saveCaseButton_->setToolTip(QStringLiteral("保存卦例"));
    row->addWidget(saveCaseButton_);
    // The workflow gets references to the session, both panes, the record list, the save button
    // and this window. It must exist before BuildMenus connects to it.
    cases_ = new CaseWorkflow({appDir_, session_, *sixLinePane_, *plumPane_, *recordList_, *saveCaseButton_, *this});
    connect(cases_, &CaseWorkflow::caseOpened, this, &MainWindow::ShowCase);
    connect(cases_, &CaseWorkflow::caseFieldsEdited, this, &MainWindow::ShowCaseFields);
    connect(cases_, &CaseWorkflow::chartGone, this, &MainWindow::ForgetChart);
    connect(cases_, &CaseWorkflow::restartNeeded, this, &QWidget::close);
    connect(cases_, &CaseWorkflow::textHitSelected, this,
            [this](bool plum) { readingTabs_->setCurrentIndex(plum ? 1 : 0); });
    // cases_ as the context object ends this connection if the workflow is deleted.
    connect(saveCaseButton_, &QToolButton::clicked, cases_, [this] { cases_->SaveCase(); });

    composeButton_ = new QPushButton(QStringLiteral("布卦"));
    composeButton_->setObjectName(QStringLiteral("Btobg"));
    composeButton_->setToolTip(QStringLiteral("据起卦信息再布卦"));
    // The lambda drops ComposeAndShow's result; failures are already told in message boxes.
    connect(composeButton_, &QPushButton::clicked, this, [this] { ComposeAndShow(); });
    row->addWidget(composeButton_);

    castingMethodList_ = new QComboBox;
    castingMethodList_->setObjectName(QStringLiteral("CboQiGua"));
    castingMethodList_->setToolTip(QStringLiteral("点击起卦"));
    castingMethodList_->setMaxVisibleItems(16);
    // activated fires only on the user's choice, so setCurrentIndex from code casts nothing.
    // Choosing the same method again casts again.
    connect(castingMethodList_, &QComboBox::activated, this, &MainWindow::onCastingMethodChosen);
    // Blue at 13 pixels, in the window's family and weight (a bold face would be one more font
    // to load at start-up).
    SetTextColour(castingMethodList_, Qt::blue);
    SetTextColour(castingMethodList_->view(), Qt::blue);
    QFont methodFont;  // only the size: the family comes from the window
    methodFont.setPixelSize(13);
    castingMethodList_->setFont(methodFont);
    row->addWidget(Labelled(QStringLiteral("选择起卦方式"), castingMethodList_));

    explainButton_ = new QToolButton;
    explainButton_->setObjectName(QStringLiteral("SpeedButton2"));
    explainButton_->setText(QStringLiteral("解释"));
    connect(explainButton_, &QToolButton::clicked, this, &MainWindow::onExplain);
    row->addWidget(explainButton_);

    auto* topics = new QGridLayout;
    topics->setSpacing(1);
    const QStringList upperNames = {QStringLiteral("SbtoCaiYun"), QStringLiteral("SbtoHunYun"),
                                    QStringLiteral("SbtoFangWu"), QStringLiteral("SbtoXingRen")};
    const QStringList lowerNames = {QStringLiteral("SbtoShengYi"), QStringLiteral("SbtoKaoXue"),
                                    QStringLiteral("SbtoJiBing"), QStringLiteral("SbtoTianQi")};
    const int upperTopics[] = {kTopicWealth, kTopicMarriage, kTopicDwelling, kTopicTraveller};
    const int lowerTopics[] = {kTopicBusiness, kTopicExam, kTopicIllness, kTopicWeather};
    // Eight buttons in two rows of four, row 0 from upperTopics and row 1 from lowerTopics. For
    // example, i=2 and r=1 puts kTopicIllness at row 1, column 2.
    for (int i = 0; i < 4; ++i) {
        for (int r = 0; r < 2; ++r) {
            auto* b = new QToolButton;
            const int topic = r == 0 ? upperTopics[i] : lowerTopics[i];
            b->setText(FromGbk(TopicName(topic)));
            b->setObjectName(r == 0 ? upperNames[i] : lowerNames[i]);
            connect(b, &QToolButton::clicked, this, [this, topic] { onTopic(topic); });
            topics->addWidget(b, r, i);
        }
    }
    row->addLayout(topics);
    row->addStretch(1);
}

void MainWindow::BuildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("文件(&F)"));
    file->setObjectName(QStringLiteral("Mfile"));
    QAction* save = file->addAction(QStringLiteral("保存卦例"));
    save->setObjectName(QStringLiteral("mnuF_save"));
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, cases_, [this] { cases_->SaveCase(); });
    // 复制盘面, alone or with the memo's analysis: in the File menu and the panes' pop-up menus.
    QAction* copyChart = file->addAction(QStringLiteral("复制盘面"));
    copyChart->setObjectName(QStringLiteral("mnuF_copyChart"));
    copyChart->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C));
    QAction* copyWithAnalysis = file->addAction(QStringLiteral("复制盘面和分析"));
    copyWithAnalysis->setObjectName(QStringLiteral("mnuF_copyChartAnalysis"));
    connect(copyChart, &QAction::triggered, this, [this] { onCopyChart(false); });
    connect(copyWithAnalysis, &QAction::triggered, this, [this] { onCopyChart(true); });
    // 保存为图片: the pane on view as a PNG.
    QAction* saveImage = file->addAction(QStringLiteral("保存为图片"));
    saveImage->setObjectName(QStringLiteral("mnuF_saveImage"));
    // Needs a composed chart. Tab 1 saves the plum pane; any other tab saves the six-line pane.
    connect(saveImage, &QAction::triggered, this, [this] {
        if (!session_.ChartReady()) {
            Tell(this, HintCaption(), QStringLiteral("请先排盘，再保存为图片。"));
            return;
        }
        SaveReadingImage(this, readingTabs_->currentIndex() == 1 ? *plumPane_ : *sixLinePane_);
    });
    // The same three QAction objects go into both pane menus and the File menu, so they share one
    // handler and one shortcut.
    for (const char* name : {"PopRdtly", "PopRdtMh"}) {
        QMenu* paneMenu = findChild<QMenu*>(QLatin1String(name));
        paneMenu->addSeparator();
        paneMenu->addAction(copyChart);
        paneMenu->addAction(copyWithAnalysis);
        paneMenu->addAction(saveImage);
    }
    file->addSeparator();
    // Each entry pairs an object name and caption with a CaseWorkflow member. connect calls that
    // member on cases_.
    const struct {
        const char* name;
        QString caption;
        void (CaseWorkflow::*run)();
    } history[] = {{"filesend", QStringLiteral("导入历史记录"), &CaseWorkflow::ImportHistory},
                   {"fileImport", QStringLiteral("导出历史记录"), &CaseWorkflow::ExportHistory},
                   {"fileCsv", QStringLiteral("导出卦例列表"), &CaseWorkflow::ExportCaseList},
                   {"mnuF_gl", QStringLiteral("清除历史记录"), &CaseWorkflow::ClearHistory}};
    for (const auto& entry : history) {
        QAction* action = file->addAction(entry.caption);
        action->setObjectName(QLatin1String(entry.name));
        connect(action, &QAction::triggered, cases_, entry.run);
    }
    file->addSeparator();
    connect(file->addAction(QStringLiteral("退出")), &QAction::triggered, this, &QWidget::close);

    QMenu* lore = menuBar()->addMenu(QStringLiteral("命理知识(&S)"));
    QAction* duanyu = lore->addAction(QStringLiteral("六爻断语"));
    QAction* heluo = lore->addAction(QStringLiteral("河洛图像"));
    QAction* zhouyi = lore->addAction(QStringLiteral("易经卦爻辞"));
    connect(duanyu, &QAction::triggered, this, [this] { ShowSingleWindow<JudgmentBrowser>(*this, appDir_); });
    connect(heluo, &QAction::triggered, this, [this] { RunDialog<HeTuLuoShuWindow>(this); });
    connect(zhouyi, &QAction::triggered, this, [this] { ShowSingleWindow<ClassicTextWindow>(*this); });
    connect(lore->addAction(QStringLiteral("相关资料")), &QAction::triggered, this,
            [this] { OpenHelpFile(QStringLiteral("mvzs.html")); });

    QMenu* tools = menuBar()->addMenu(QStringLiteral("辅助工具(&T)"));
    QAction* liuren = tools->addAction(QStringLiteral("六壬时课"));
    QAction* zazhan = tools->addAction(QStringLiteral("古代杂占"));
    QAction* lots = tools->addAction(QStringLiteral("诸葛神数"));
    QAction* strokes = tools->addAction(QStringLiteral("笔画数修改"));
    QAction* calendar = tools->addAction(QStringLiteral("万年历"));

    QMenu* options = menuBar()->addMenu(QStringLiteral("选项(&O)"));
    QMenu* panes = options->addMenu(QStringLiteral("命稿设置"));
    QAction* defaults = panes->addAction(QStringLiteral("默认"));
    QAction* fontSet = panes->addAction(QStringLiteral("字体设置"));
    QAction* colourSet = panes->addAction(QStringLiteral("背景色设置"));
    QAction* chartSet = options->addAction(QStringLiteral("排盘设置"));
    // The chosen script is only recorded here; Save writes it at close.
    AddScriptMenu(*options, [this](Script script) { settings_.script = script; });
    connect(strokes, &QAction::triggered, this, [this] { RunStrokeEditor(this, appDir_); });
    // Both tools open LiuRenWindow and differ only in its Use value.
    connect(liuren, &QAction::triggered, this,
            [this] { RunDialog<LiuRenWindow>(LiuRenWindow::Use::HourLesson, appDir_, this); });
    connect(lots, &QAction::triggered, this,
            [this] { RunDialog<LiuRenWindow>(LiuRenWindow::Use::Lots, appDir_, this); });
    connect(zazhan, &QAction::triggered, this, [this] { RunDialog<ZaZhanWindow>(appDir_, this); });
    connect(calendar, &QAction::triggered, this, [this] { ShowSingleWindow<PerpetualCalendarWindow>(*this); });
    connect(chartSet, &QAction::triggered, this, [this] { RunChartSettingsDialog(this, appDir_); });
    connect(defaults, &QAction::triggered, this, [this] { ApplyDefaultPaneLook(this, sixLinePane_, plumPane_); });
    connect(fontSet, &QAction::triggered, this, [this] { ChoosePaneFont(this, sixLinePane_, plumPane_); });
    connect(colourSet, &QAction::triggered, this, [this] { ChoosePaneBackground(this, sixLinePane_, plumPane_); });

    QMenu* help = menuBar()->addMenu(QStringLiteral("帮助(&H)"));
    connect(help->addAction(QStringLiteral("软件帮助")), &QAction::triggered, this,
            [this] { OpenHelpFile(QStringLiteral("Morvel.html")); });
}

// shown_ keeps onFirstShow to the first show. ApplySettings, which it calls, needs the window's
// screen and its layout's minimum size hint.
void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        shown_ = true;
        onFirstShow();
    }
}

void MainWindow::onFirstShow() {
    settings_ = MainSettings::Load(SettingsPath());
    ApplySettings();
    // The casting time starts at the clock and follows it until the user sets it.
    session_.Start();
    ShowCastingTimeSource();
    useGodList_->clear();
    // Items go in relation order, so the combo index is the relation number used by Compose and
    // ShowCaseFields.
    for (int relation = 0; relation < kRelationCount; ++relation) useGodList_->addItem(FromGbk(RelationName(relation)));
    useGodList_->setCurrentIndex(0);
    castingMethodList_->clear();
    // Each method at an even position with a separator between two methods, which cannot be chosen.
    for (int method = 0; method < kCastMethodCount; ++method) {
        if (castingMethodList_->count() > 0) castingMethodList_->insertSeparator(castingMethodList_->count());
        castingMethodList_->addItem(FromGbk(CastMethodName(method)));
    }
    cases_->Start();
    castingMethodList_->setCurrentIndex(0);
}

void MainWindow::ApplySettings() {
    // The window opens on the screen that holds the saved position, kept whole on its work area.
    const QScreen* target = settings_.geometrySaved ? QGuiApplication::screenAt(settings_.geometry.center()) : nullptr;
    if (!target) target = screen();
    const std::optional<QRect> saved =
        settings_.geometrySaved ? std::optional<QRect>(settings_.geometry) : std::nullopt;
    // Recorded before the geometry is replaced below, so closeEvent knows to write the corrected
    // values.
    geometryReplaced_ = settings_.geometrySaved && IsImpossibleGeometry(settings_.geometry);
    // Kept whole at the size the window really takes: no smaller than its layout allows.
    settings_.geometry = PlaceOnScreen(saved, target->availableGeometry(), minimumSizeHint().expandedTo(minimumSize()));
    setGeometry(settings_.geometry);
    // At first start the memo takes a quarter of the window unless its width was saved, and the
    // record list shows its columns whole.
    if (!settings_.geometrySaved && !settings_.memoWidthSaved)
        settings_.memoWidth = qMax(settings_.memoWidth, settings_.geometry.width() / 4);
    if (!settings_.listWidthSaved) {
        // The columns at their widths, the narrow ID column as narrow as the header allows.
        const QHeaderView* header = recordList_->header();
        // The width is the ID column (at least the header's smallest section) plus the columns
        // before it, two frame widths and the scroll bar. Columns after IdColumn are not counted.
        int columns = qMax(RecordListModel::ColumnWidth(RecordListModel::IdColumn), header->minimumSectionSize());
        for (int i = 0; i < RecordListModel::IdColumn; ++i) columns += RecordListModel::ColumnWidth(i);
        settings_.listWidth =
            columns + 2 * recordList_->frameWidth() + recordList_->verticalScrollBar()->sizeHint().width();
    }
    // 2 maximises, 1 minimises, and any other value leaves the normal state.
    if (settings_.state == 2)
        setWindowState(Qt::WindowMaximized);
    else if (settings_.state == 1)
        setWindowState(Qt::WindowMinimized);
    for (ReadingPane* pane : {sixLinePane_, plumPane_}) {
        pane->SetPaneFont(settings_.fontName, settings_.fontSize);
        pane->SetBackground(settings_.background);
    }
    QList<int> sizes = splitter_->sizes();
    const int total = sizes.value(0) + sizes.value(1) + sizes.value(2);
    // The tabs take what is left, but at least 100. With a total of 848, a list of 180 and a memo
    // of 212, the middle gets 456.
    const int middle = qMax(100, total - settings_.listWidth - settings_.memoWidth);
    splitter_->setSizes({settings_.listWidth, middle, settings_.memoWidth});
    RememberFolder(*this, kPaneFolder, settings_.paneFolder);
    RememberFolder(*this, kHistoryFolder, settings_.historyFolder);
    // The saved script applies only when the application has a ScriptDisplay installed and the
    // user has chosen a script.
    if (ScriptDisplay* display = ScriptDisplay::OfApplication(); display && settings_.script)
        display->SetScript(*settings_.script);
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Settling the open case's edits comes first; if that fails the close is refused and no
    // settings are written.
    if (!cases_->SettlePendingChanges()) {
        event->ignore();  // the edits could not be saved: the window stays with them
        return;
    }
    const Qt::WindowStates state = windowState();
    // A window that is both maximised and minimised is stored as maximised (2).
    settings_.state = (state & Qt::WindowMaximized) ? 2 : (state & Qt::WindowMinimized) ? 1 : 0;
    const bool normal = settings_.state == 0;
    // Only the normal state's geometry is read, so a maximised close keeps the last normal
    // position in the file.
    if (normal) settings_.geometry = geometry();
    // Impossible saved values are replaced by the geometry the window opened with, even when it
    // closes maximised or minimised.
    const bool writeGeometry = normal || geometryReplaced_;
    // The six-line pane's font and background are the ones saved.
    settings_.fontName = sixLinePane_->PaneFontFamily();
    settings_.fontSize = sixLinePane_->PaneFontSize();
    settings_.background = sixLinePane_->Background();
    const QList<int> sizes = splitter_->sizes();
    // Clamped to 30, the same floor Load uses.
    settings_.listWidth = qMax(30, sizes.value(0));
    settings_.memoWidth = qMax(30, sizes.value(2));
    settings_.paneFolder = RememberedFolder(*this, kPaneFolder);
    settings_.historyFolder = RememberedFolder(*this, kHistoryFolder);
    // A failed write is only reported; the window still closes.
    if (!settings_.Save(SettingsPath(), writeGeometry))
        Tell(this, NoticeCaption(), QStringLiteral("无法写入设置文件 %1").arg(SettingsPath()), QMessageBox::Warning);
    event->accept();
}

bool MainWindow::ComposeAndShow() {
    // A stored case's edits are saved (on Yes) while its chart is still ready to be saved; a query
    // that Compose refuses asks nothing first.
    if (AskerAndMatterGiven() && !cases_->SettlePendingChanges()) return false;
    return Compose(true, true);
}

bool MainWindow::AskerAndMatterGiven() const { return !askerEdit_->text().isEmpty() && !matterEdit_->text().isEmpty(); }

bool MainWindow::Compose(bool toSixLinePane, bool toPlumPane) {
    // Cleared first so that every early return leaves no chart ready. Explain, topics, copy and
    // image all check this flag.
    session_.SetChartReady(false);
    if (!AskerAndMatterGiven()) {
        Tell(this, HintCaption(), kAskerOrMatterMissing);
        return false;
    }
    std::string asker, matter, method;
    QString error;
    // The || stops at the first text GBK cannot hold, and `error` tells about that one.
    if (!ToGbk(askerEdit_->text(), asker, error) || !ToGbk(matterEdit_->text(), matter, error) ||
        !ToGbk(session_.MethodName(), method, error)) {
        Tell(this, ErrorCaption(), error, QMessageBox::Warning);
        return false;
    }
    session_.RefreshTime();  // a cast made now is laid out for now, unless the user set the time
    ShowCastingTimeSource();
    QueryInfo& query = session_.Query();
    // An index of −1 (nothing chosen) is stored as relation 0.
    query.useGodRelation = static_cast<std::uint8_t>(qMax(0, useGodList_->currentIndex()));
    query.longitude = kNoCoordinate;
    query.latitude = kNoCoordinate;
    SetQueryText(query.asker, asker.c_str());
    SetQueryText(query.methodName, method.c_str());
    SetQueryText(query.matter, matter.c_str());
    // The workflow gets the query before composing, so it has it even if composing fails.
    cases_->TakeQuery(query);
    memo_->clear();
    ComposedReading composed = engine_.Compose(query, query.methodName, chartSettings_.Current());
    // On failure reading_ keeps the earlier reading, but the chart stays not ready.
    if (!composed.reading) {
        Tell(this, ErrorCaption(), FromGbk(composed.error), QMessageBox::Critical);
        return false;
    }
    reading_ = std::move(composed.reading);
    // ShowCase passes false for a pane already showing a stored case's saved text, so that text is
    // not overwritten.
    if (toSixLinePane) {
        sixLinePane_->ClearPane();
        sixLinePane_->ShowPaneText(reading_->panes.sixLine);
    }
    if (toPlumPane) {
        plumPane_->ClearPane();
        plumPane_->ShowPaneText(reading_->panes.plum);
    }
    memo_->setPlainText(DisplayText(reading_->memo).text());
    // Drops a line explanation left from a click on the earlier chart.
    sixLinePane_->setToolTip(QString());
    session_.SetChartReady(true);
    readingTabs_->setCurrentIndex(0);
    return true;
}

void MainWindow::ShowCast(const Cast& cast, const QString& methodName) {
    // The cast is stored before the field check, so it survives a refusal and 布卦 can lay it out
    // later.
    session_.SetCast(cast, methodName);
    if (!AskerAndMatterGiven()) {
        // The cast stays in the session (six coin throws are not lost): 布卦 lays it out once the
        // fields are filled.
        session_.SetChartReady(false);
        Tell(this, HintCaption(),
             kAskerOrMatterMissing + QStringLiteral("\n\n卦已起好并保留：请填写求测人和占问事宜，再按“布卦”排出。"));
        (askerEdit_->text().isEmpty() ? askerEdit_ : matterEdit_)->setFocus();
        return;
    }
    ComposeAndShow();
}

void MainWindow::onCastingMethodChosen(int index) {
    if (index < 0) return;
    // For example, index 3 is a separator and restores the last method item, while index 4 casts
    // method 2.
    if (index % 2 != 0) {  // a blank item casts nothing and the method chosen before stays shown
        castingMethodList_->setCurrentIndex(lastMethodItem_);
        return;
    }
    lastMethodItem_ = index;
    CastByMethod(index / 2);
}

void MainWindow::CastByMethod(int m) {
    QueryInfo& query = session_.Query();
    // The method is stored in the query before any dialog opens, so it changes even when the user
    // cancels.
    query.method = static_cast<std::uint8_t>(m);
    // Number and character casts also carry their method text and the upper, lower and total
    // counts, narrowed to 16 bits for the query.
    const auto applyNumber = [this, &query](const NumberCast& n, const QString& name) {
        SetQueryText(query.methodText, n.methodText.c_str());
        query.upperCount = static_cast<std::int16_t>(n.upperCount);
        query.lowerCount = static_cast<std::int16_t>(n.lowerCount);
        query.totalCount = static_cast<std::int16_t>(n.totalCount);
        ShowCast(n.cast, name);
    };
    switch (m) {
        case kMethodNumber:
            if (auto n = AskNumberCast(this)) applyNumber(*n, FromGbk(CastMethodName(kMethodNumber)));
            return;
        case kMethodCharacters:
            if (auto n = AskCharacterCast(this, StrokeTablePath(PathBytes(appDir_))))
                applyNumber(*n, FromGbk(CastMethodName(kMethodCharacters)));
            return;
        case kMethodRandom:
            // The session's generator supplies the 31-bit value the random cast is made from.
            ShowCast(CastOfRandom(session_.Random().Next31()).cast, FromGbk(CastMethodName(kMethodRandom)));
            return;
        case kMethodCoins:
        case kMethodTime:
        case kMethodHexagramName:
        case kMethodTrigrams:
            if (auto d = CastByDialog(this, m, session_, appDir_)) {
                // Dialog methods may set the casting time themselves, so the button text is
                // refreshed before the chart is laid out.
                if (d->castingTimeSet) ShowCastingTimeSource();
                ShowCast(d->cast, d->methodName);
            }
            return;
    }
}

void MainWindow::onEditCastingTime() {
    if (EditCastingTime(this, session_)) ShowCastingTimeSource();
}

void MainWindow::onFollowClockToggled(bool follow) {
    // Checked: each cast takes the time of the moment. Unchecked: the present moment is frozen as
    // a user-set time.
    if (follow) {
        session_.TimeSource().FollowClock();
    } else {
        session_.RefreshTime();  // the present moment stays as the casting time
        session_.TimeSource().SetByUser();
    }
    ShowCastingTimeSource();
}

void MainWindow::ShowCastingTimeSource() {
    const bool followsClock = session_.TimeSource().FollowsClock();
    castingTimeButton_->setText(session_.DescribeTime());
    castingTimeButton_->setToolTip(followsClock
                                       ? QStringLiteral("每次起卦取当时的时间；点击设置起卦时间")
                                       : QStringLiteral("起卦时间已设定；点击修改，选中“随时钟”恢复当时的时间"));
    // setChecked does not emit clicked, so this never loops back into onFollowClockToggled.
    followClockBox_->setChecked(followsClock);
}

void MainWindow::onExplain() {
    if (!session_.ChartReady()) {
        Tell(this, HintCaption(), QStringLiteral("请先起一个正确的卦"));
        return;
    }
    // The explanation gets both panes' text and the current tab index, so it follows the pane on
    // view.
    memo_->setPlainText(DisplayText(ExplanationText(reading_->panes.sixLine.text, reading_->panes.plum.text,
                                                    readingTabs_->currentIndex()))
                            .text());
}

void MainWindow::onTopic(int topic) {
    std::string text;
    // Without a ready chart the topic gets null. A refusal with text is shown under the no-chart
    // caption; a refusal with no text shows nothing.
    if (!AnalyseTopic(topic, session_.ChartReady() ? &reading_->chart : nullptr, text)) {
        if (!text.empty()) Tell(this, FromGbk(NoChartCaption()), FromGbk(text));
        return;
    }
    memo_->setPlainText(DisplayText(text).text());
}

void MainWindow::onSixLinePanePressed(const QPoint& position) {
    const int line = sixLinePane_->textCursor().blockNumber();
    // Only presses on the left half of the pane show an explanation; elsewhere the tooltip is
    // cleared.
    const bool leftHalf = position.x() < sixLinePane_->width() / 2;
    sixLinePane_->setToolTip(leftHalf && reading_
                                 ? DisplayText(ExplainLine(reading_->chart, reading_->query.method, line + 1)).text()
                                 : QString());
}

void MainWindow::onNewCase() {
    // The case is replaced and the panes cleared only after pending edits are settled.
    if (!cases_->SettlePendingChanges()) return;
    cases_->NewCase();
    ForgetChart();
}

void MainWindow::ForgetChart() {
    sixLinePane_->ClearPane();
    plumPane_->ClearPane();
    session_.SetChartReady(false);
}

void MainWindow::ShowCase(const CaseRecord& record, SavedPanesShown shown) {
    ShowCaseFields(record);
    // A pane that shows saved text from the record is not composed into; the other pane gets a
    // fresh layout.
    Compose(!shown.sixLine, !shown.plum);
}

void MainWindow::ShowCaseFields(const CaseRecord& record) {
    session_.TakeCase(record);
    askerEdit_->setText(FromGbk(FieldText(record.asker)));
    matterEdit_->setText(FromGbk(FieldText(record.matter)));
    // qBound keeps a stored relation within the list. For example, 9 in a six-item list selects
    // item 5.
    useGodList_->setCurrentIndex(qBound(0, record.useGodRelation, useGodList_->count() - 1));
    ShowCastingTimeSource();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == sixLinePane_->viewport() && event->type() == QEvent::MouseButtonPress) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Presses with other buttons pass straight through to the pane.
        if (mouse->button() != Qt::LeftButton) return false;
        // Let the pane place the caret at the press first: the clicked line is the caret's.
        sixLinePane_->setTextCursor(sixLinePane_->cursorForPosition(mouse->position().toPoint()));
        onSixLinePanePressed(mouse->position().toPoint());
        // Returning false lets the pane still handle the press as usual.
        return false;
    }
    if (watched == sixLinePane_->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        return OpenClassicAt(static_cast<QMouseEvent*>(event)->position().toPoint());
    if (watched == useGodList_ && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        onUseGodRightClick();
        // Consumed, so the combo box never sees the right press.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

bool MainWindow::OpenClassicAt(const QPoint& position) {
    // Without a ready chart the double click is left to the pane.
    if (!session_.ChartReady()) return false;
    const QTextCursor at = sixLinePane_->cursorForPosition(position);
    const QTextBlock row = at.block();
    // Only the chart rows name hexagrams: the lines before the analysis heading.
    std::string line;
    QString error;
    // Walks from the first block to the clicked one. Reaching the analysis heading first means the
    // click is in the analysis, so nothing opens.
    for (QTextBlock b = sixLinePane_->document()->begin(); b != row; b = b.next())
        if (!b.isValid() || (ToGbk(b.text(), line, error) && IsAnalysisHeading(line))) return false;
    if (!ToGbk(row.text(), line, error)) return false;
    std::size_t byte = 0;
    const QString text = row.text();
    // Adds GbkWidth for each character before the caret, turning the caret's index in the QString
    // into a byte offset in the GBK line that HexagramNamedAt reads.
    for (int i = 0; i < at.positionInBlock() && i < text.size(); ++i)
        byte += static_cast<std::size_t>(GbkWidth(text[i]));
    const int hexagram = HexagramNamedAt(line, byte);
    // A negative result means no hexagram name lies under the click.
    if (hexagram < 0) return false;
    ShowSingleWindow<ClassicTextWindow>(*this).ShowHexagram(hexagram);
    return true;
}

void MainWindow::onCopyChart(bool withAnalysis) {
    if (!session_.ChartReady()) {
        Tell(this, HintCaption(), QStringLiteral("请先排盘，再复制盘面。"));
        return;
    }
    // The memo's text is included only for 复制盘面和分析; otherwise an empty memo leaves the analysis
    // out.
    CopyChartText(this, *sixLinePane_, withAnalysis ? memo_->toPlainText() : QString());
}

void MainWindow::onUseGodRightClick() {
    const int index = useGodList_->currentIndex();
    if (index < 0) return;
    // The guide text shown is chosen by the current relation index.
    Tell(this, QStringLiteral("用神取法"), FromGbk(TextTable::Get(UseGodGuideTextId(index))));
}

void MainWindow::OpenHelpFile(const QString& name) {
    // Help pages are looked up under dat/help in the application directory.
    OpenHelpPage(*this, appDir_ + QStringLiteral("/dat/help/") + name);
}

}  // namespace chenglan::ui
