/*
 * Fills a table with hexagram names from NameGridCell, using cell row 0 as the column headers and
 * cell rows 1 and up as table rows one lower, and adds six boxes for the moving lines. 布卦 converts
 * the current cell back to GBK, maps the table row back to the cell row, and hands both with the
 * ticked mask to CastOfNameCell. It then stores the cast and accepts, or shows the refusal and
 * stays open.
 */
#include "ui/casting/NameCastDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "casting/NameCast.h"
#include "ui/common/DialogButtons.h"
#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"

namespace chenglan::ui {

// Bottom line first: index i is bit i of the mask, the reverse of the top-first captions of the
// coin dialog.
const QStringList kMovingLineCaptions = {QStringLiteral("初爻"), QStringLiteral("二爻"), QStringLiteral("三爻"),
                                         QStringLiteral("四爻"), QStringLiteral("五爻"), QStringLiteral("上爻")};

// Bit i is set for each ticked box i; for example, boxes 0 and 3 give 0b1001 = 9.
MovingMask MovingOfChecks(const std::array<QCheckBox*, 6>& checks) {
    MovingMask moving = 0;
    for (int i = 0; i < 6; ++i)
        if (checks[i]->isChecked()) moving |= 1u << i;
    return moving;
}

NameCastDialog::NameCastDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmGName"));
    setWindowTitle(QStringLiteral("卦名起卦法"));
    auto* column = new QVBoxLayout(this);

    // One row fewer than kNameGridRows, because cell row 0 becomes the header instead of a table
    // row.
    nameGrid_ = new QTableWidget(kNameGridRows - 1, kNameGridColumns);
    nameGrid_->setObjectName(QStringLiteral("sgridgua"));
    nameGrid_->verticalHeader()->hide();
    nameGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    nameGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    nameGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    nameGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Row 0 of the grid (the palaces) is the fixed header; rows 1..8 hold the names.
    for (int c = 0; c < kNameGridColumns; ++c) {
        nameGrid_->setHorizontalHeaderItem(c, new QTableWidgetItem(FromGbk(NameGridCell(c, 0))));
        nameGrid_->setColumnWidth(c, 60);
        for (int r = 1; r < kNameGridRows; ++r)
            nameGrid_->setItem(r - 1, c, new QTableWidgetItem(FromGbk(NameGridCell(c, r))));
    }
    for (int r = 0; r < kNameGridRows - 1; ++r) nameGrid_->setRowHeight(r, 30);
    nameGrid_->horizontalHeader()->setFixedHeight(30);
    // The height counts 30 pixels for each of the kNameGridRows rows, header included, since the
    // header is also 30 high; scroll bars are off, so every cell must fit.
    nameGrid_->setFixedSize(nameGrid_->horizontalHeader()->length() + 2 * nameGrid_->frameWidth() + 2,
                            30 * kNameGridRows + 2 * nameGrid_->frameWidth() + 2);
    // A current cell exists from the start, so onCast normally has an item to read.
    nameGrid_->setCurrentCell(0, 0);
    column->addWidget(nameGrid_);

    auto* movingGroup = new QGroupBox(QStringLiteral("动爻"));
    auto* checks = new QHBoxLayout(movingGroup);
    for (int i = 0; i < 6; ++i) {
        movingChecks_[i] = new QCheckBox(kMovingLineCaptions[i]);
        movingChecks_[i]->setObjectName(QStringLiteral("Chk%1").arg(i));
        checks->addWidget(movingChecks_[i]);
    }
    column->addWidget(movingGroup);

    column->addLayout(NewAcceptCancelButtons(this, QStringLiteral("布卦"), QStringLiteral("Btnok"),
                                             QStringLiteral("Btncan"), [this] { onCast(); }));
    setFixedSize(sizeHint());
}

// Cell row `row` sits at table row `row - 1`, because cell row 0 is the header.
void NameCastDialog::SelectCell(int column, int row) { nameGrid_->setCurrentCell(row - 1, column); }

void NameCastDialog::onCast() {
    const QTableWidgetItem* item = nameGrid_->currentItem();
    if (!item) return;
    std::string cell;
    QString error;
    // Text that cannot be encoded in GBK is dropped without a message.
    if (!ToGbk(item->text(), cell, error)) return;
    // Adding 1 turns the table row back into the cell row that CastOfNameCell expects.
    const Checked<Cast> cast = CastOfNameCell(cell, nameGrid_->currentRow() + 1, MovingOfChecks(movingChecks_));
    if (!cast.ok()) {
        Tell(this, FromGbk(cast.refusal.caption), FromGbk(cast.refusal.message), QMessageBox::Warning);
        return;
    }
    result_ = cast.value;
    accept();
}

}  // namespace chenglan::ui
