/*
 * A modeless, always-on-top window that shows the classic text of one hexagram. Its name and six
 * line drawings sit above the palace list, the hexagram list and a find box, and the text fills a
 * read-only memo beside them. Choosing a palace refills the hexagram list and shows its first
 * hexagram; choosing a hexagram reads its page from ClassicPage for the current palace. Both
 * handlers set the combo boxes themselves under signal blockers, so calling them from code does
 * not run them again through the boxes' signals. The find box turns the typed text into a number
 * for ShowHexagram.
 */
#include "ui/reference/ClassicTextWindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "engine/Hexagrams.h"
#include "engine/Symbols.h"
#include "reference/ClassicTextPage.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan::ui {

ClassicTextWindow::ClassicTextWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TFrmZhouYi"));
    setWindowTitle(QStringLiteral("易经卦爻辞"));
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(false);
    // The other fonts here copy this one: 11 points for the memo, 14 bold for the name, 22 bold
    // for the drawings.
    QFont song(ResolvePaneFontFamily(QStringLiteral("宋体")));
    song.setPointSize(11);

    auto* drawing = new QVBoxLayout;
    nameLabel_ = new QLabel;
    nameLabel_->setObjectName(QStringLiteral("lab0"));
    QFont nameFont = song;
    nameFont.setPointSize(14);
    nameFont.setBold(true);
    nameLabel_->setFont(nameFont);
    nameLabel_->setAlignment(Qt::AlignCenter);
    drawing->addWidget(nameLabel_);
    // The line pictures are box-drawing strokes; large and bold they read as a hexagram's bars.
    QFont lineFont = song;
    lineFont.setPointSize(22);
    lineFont.setBold(true);
    // Labels go in from the top, so drawings[0] of a page shows on the top label.
    for (int i = 0; i < 6; ++i) {
        lineLabels_[i] = new QLabel;
        lineLabels_[i]->setObjectName(QStringLiteral("lab%1").arg(i + 1));
        lineLabels_[i]->setFont(lineFont);
        lineLabels_[i]->setAlignment(Qt::AlignCenter);
        drawing->addWidget(lineLabels_[i]);
    }
    drawing->addStretch(1);

    auto* choices = new QGridLayout;
    auto* palaceCaption = new QLabel(QStringLiteral("卦宫"));
    palaceCaption->setObjectName(QStringLiteral("Label2"));
    palaceList_ = new QComboBox;
    palaceList_->setObjectName(QStringLiteral("cbogong"));
    auto* nameCaption = new QLabel(QStringLiteral("卦名"));
    nameCaption->setObjectName(QStringLiteral("Label3"));
    hexagramList_ = new QComboBox;
    hexagramList_->setObjectName(QStringLiteral("cboming"));
    choices->addWidget(palaceCaption, 0, 0);
    choices->addWidget(palaceList_, 0, 1);
    choices->addWidget(nameCaption, 1, 0);
    choices->addWidget(hexagramList_, 1, 1);
    auto* findCaption = new QLabel(QStringLiteral("查找"));
    findEdit_ = new QLineEdit;
    findEdit_->setObjectName(QStringLiteral("EdtFind"));
    findEdit_->setPlaceholderText(QStringLiteral("卦名或卦序1-64"));
    findEdit_->setToolTip(QStringLiteral("输入卦名（简体或繁体，如 天风姤、姤）或通行本卦序 1-64（如 44），按回车"));
    choices->addWidget(findCaption, 2, 0);
    choices->addWidget(findEdit_, 2, 1);
    drawing->addLayout(choices);
    closeButton_ = new QPushButton(QStringLiteral("关闭"));
    closeButton_->setObjectName(QStringLiteral("BitBtn1"));
    drawing->addWidget(closeButton_);

    textMemo_ = new QPlainTextEdit;
    textMemo_->setObjectName(QStringLiteral("memgua"));
    textMemo_->setReadOnly(true);
    textMemo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    textMemo_->setFont(song);

    auto* row = new QHBoxLayout(this);
    row->addLayout(drawing);
    row->addWidget(textMemo_, 1);

    // The palace list is filled before the signals are connected, so adding its items does not
    // call ChoosePalace.
    for (int p = 0; p < kPalaceCount; ++p) palaceList_->addItem(FromGbk(TrigramName(p)));
    connect(palaceList_, &QComboBox::currentIndexChanged, this, &ClassicTextWindow::ChoosePalace);
    connect(hexagramList_, &QComboBox::currentIndexChanged, this, &ClassicTextWindow::ChooseHexagram);
    connect(closeButton_, &QPushButton::clicked, this, &QDialog::close);
    closeButton_->setAutoDefault(false);  // Enter in the find box finds, it does not close
    connect(findEdit_, &QLineEdit::returnPressed, this, &ClassicTextWindow::onFind);
    // Called after the connections, so the window opens on palace 0 and its first hexagram.
    ChoosePalace(0);

    resize(760, 520);
    setFixedSize(size());
}

void ClassicTextWindow::ChoosePalace(int palace) {
    if (palace < 0 || palace >= kPalaceCount) return;
    {
        const QSignalBlocker quiet(palaceList_);
        palaceList_->setCurrentIndex(palace);
    }
    {
        const QSignalBlocker quiet(hexagramList_);
        // Blocked, the clear and the refill emit no index changes; the one hexagram shown is the
        // explicit ChooseHexagram(0) below.
        hexagramList_->clear();
        for (int k = 0; k < kHexagramsPerPalace; ++k)
            hexagramList_->addItem(FromGbk(HexagramName(palace * kHexagramsPerPalace + k)));
        hexagramList_->setCurrentIndex(0);
    }
    ChooseHexagram(0);
}

void ClassicTextWindow::ChooseHexagram(int place) {
    const ClassicTextPage page = ClassicPage(palaceList_->currentIndex(), place);
    // An empty page name means no page for this place, and the window keeps what it showed.
    if (page.name.empty()) return;
    {
        const QSignalBlocker quiet(hexagramList_);
        hexagramList_->setCurrentIndex(place);
    }
    nameLabel_->setText(FromGbk(page.name));
    for (int i = 0; i < 6; ++i) lineLabels_[i]->setText(FromGbk(page.drawings[i]));
    textMemo_->setPlainText(DisplayText(page.text).text());
}

void ClassicTextWindow::ShowHexagram(int number) {
    if (number < 0 || number >= kPalaceCount * kHexagramsPerPalace) return;
    // Number 19 gives palace 2 and place 3; ChoosePalace first shows place 0, and the next call
    // replaces it.
    ChoosePalace(number / kHexagramsPerPalace);
    ChooseHexagram(number % kHexagramsPerPalace);
}

void ClassicTextWindow::onFind() {
    std::string gbk;
    QString error;
    // Text that GBK cannot hold counts as no match and gets the same hint.
    const int number = ToGbk(findEdit_->text(), gbk, error) ? HexagramOfFindText(gbk) : -1;
    if (number < 0) {
        Tell(this, HintCaption(),
             QStringLiteral("没有找到“%1”。请输入卦名（如 天风姤 或 姤）或卦序 1-64。")
                 .arg(findEdit_->text().trimmed()));
        return;
    }
    ShowHexagram(number);
}

}  // namespace chenglan::ui
