/*
 * Shows the ancient miscellaneous divinations: a list of kinds on the left and the chosen kind's
 * text on the right. The constructor lays out the window and reads the file once to fill the list.
 * Each item stores the kind's raw GBK bytes next to its decoded name. onKindChosen reads the file
 * again and looks up the section by those bytes. The signals are connected only after the list is
 * filled, so filling it shows nothing; selecting row 0 afterwards does.
 */
#include "ui/divination/ZaZhanWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "divination/AncientDivinations.h"
#include "ui/common/GbkQt.h"
#include "ui/common/TextColour.h"
#include "ui/divination/TextMemo.h"

namespace chenglan::ui {

ZaZhanWindow::ZaZhanWindow(const QString& appDir, QWidget* parent)
    : QDialog(parent), path_(AncientDivinationsPath(appDir.toStdString())) {
    setObjectName(QStringLiteral("TFrmZaZhan"));
    setWindowTitle(QStringLiteral("古代杂占"));
    auto* label = new QLabel(QStringLiteral("占问类别"));
    label->setObjectName(QStringLiteral("Label1"));
    SetTextColour(label, QColor(0x00, 0x80, 0x00));
    QFont labelFont;  // only the size: the family comes from the window
    labelFont.setPixelSize(14);
    label->setFont(labelFont);
    kindList_ = new QListWidget;
    kindList_->setObjectName(QStringLiteral("ListBox1"));
    kindList_->setFont(SongTiPixelFont(14));
    SetTextColour(kindList_, QColor(0x80, 0x80, 0x00));
    kindList_->viewport()->setCursor(Qt::PointingHandCursor);
    kindList_->setFixedWidth(130);
    textMemo_ = NewTextMemo(QStringLiteral("Memo1"), Qt::blue, true);
    auto* close = new QPushButton(QStringLiteral("关闭"));
    close->setObjectName(QStringLiteral("BitBtn1"));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* kinds = new QVBoxLayout;
    kinds->addWidget(label);
    kinds->addWidget(kindList_, 1);
    kinds->addWidget(close);
    auto* row = new QHBoxLayout(this);
    row->addLayout(kinds);
    row->addWidget(textMemo_, 1);
    setFixedSize(640, 460);

    const auto lines = ReadAncientDivinations(path_);
    // With no readable file the function returns before the signals are connected, so onKindChosen
    // can never run and the text box stays empty.
    if (!lines) return;
    // Each item keeps the name's own bytes, so that its section is found byte for byte even where
    // the name does not decode cleanly.
    for (const std::string& kind : AncientDivinationKinds(*lines)) {
        auto* item = new QListWidgetItem(FromGbk(kind), kindList_);
        item->setData(Qt::UserRole, QByteArray(kind.data(), static_cast<qsizetype>(kind.size())));
    }
    // currentRowChanged covers keyboard moves and the first selection below. itemClicked covers a
    // click on the row already current, which changes no row but shows the text again.
    connect(kindList_, &QListWidget::currentRowChanged, this, &ZaZhanWindow::onKindChosen);
    connect(kindList_, &QListWidget::itemClicked, this, &ZaZhanWindow::onKindChosen);
    // Runs after the connections, so currentRowChanged fires and the first kind's text is on view
    // as soon as the window opens.
    if (kindList_->count() > 0) kindList_->setCurrentRow(0);
}

void ZaZhanWindow::onKindChosen() {
    const QListWidgetItem* item = kindList_->currentItem();
    // No current item (an empty list) or a current item that has been deselected leaves the text
    // as it is.
    if (!item || !item->isSelected()) return;
    const auto lines = ReadAncientDivinations(path_);
    if (!lines) return;
    const QByteArray kind = item->data(Qt::UserRole).toByteArray();
    // The stored bytes, not the shown name, are the lookup key. A name whose GBK did not decode
    // cleanly still matches its section.
    textMemo_->setPlainText(FromGbk(AncientDivinationSection(*lines, std::string_view(kind.data(), kind.size()))));
}

}  // namespace chenglan::ui
