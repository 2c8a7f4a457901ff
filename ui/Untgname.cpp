/*
 * Shows the name grid as a table and turns the chosen cell and the ticked moving lines into a
 * Cast. Each cell text comes from NameGridCell as GBK and is converted for display. On 布卦 the
 * chosen cell is converted back to GBK and passed, with its grid row and the moving-line mask, to
 * CastOfNameCell. A refused cast shows its caption and message and leaves the dialog open. An
 * accepted cast is stored before accept(), so RunNameDialog returns it, or nothing when the dialog
 * is cancelled or closed.
 */
#include "ui/Untgname.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "casting/NameCast.h"
#include "ui/GbkQt.h"

namespace chenglan::ui {

const QStringList kMovingLineCaptions = {QStringLiteral("初爻"), QStringLiteral("二爻"), QStringLiteral("三爻"),
                                         QStringLiteral("四爻"), QStringLiteral("五爻"), QStringLiteral("上爻")};

// Bit i of the mask is set when box i is ticked, counting from 初爻 as bit 0. Ticking 初爻 and 三爻
// gives 1 | 4 = 5. The trigram dialog builds its mask with this too.
MovingMask MovingOfChecks(const std::array<QCheckBox*, 6>& checks) {
    MovingMask moving = 0;
    for (int i = 0; i < 6; ++i)
        if (checks[i]->isChecked()) moving |= 1u << i;
    return moving;
}

TFrmGName::TFrmGName(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmGName"));
    setWindowTitle(QStringLiteral("卦名起卦法"));
    auto* column = new QVBoxLayout(this);

    // Grid row 0 becomes the column headers, so the table has one row fewer than the grid, and
    // table row r shows grid row r + 1.
    sgridgua = new QTableWidget(kNameGridRows - 1, kNameGridColumns);
    sgridgua->setObjectName(QStringLiteral("sgridgua"));
    sgridgua->verticalHeader()->hide();
    sgridgua->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgridgua->setSelectionMode(QAbstractItemView::SingleSelection);
    sgridgua->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sgridgua->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Row 0 of the grid (the palaces) is the fixed header; rows 1..8 hold the names.
    for (int c = 0; c < kNameGridColumns; ++c) {
        sgridgua->setHorizontalHeaderItem(c, new QTableWidgetItem(FromGbk(NameGridCell(c, 0))));
        sgridgua->setColumnWidth(c, 60);
        for (int r = 1; r < kNameGridRows; ++r)
            sgridgua->setItem(r - 1, c, new QTableWidgetItem(FromGbk(NameGridCell(c, r))));
    }
    for (int r = 0; r < kNameGridRows - 1; ++r) sgridgua->setRowHeight(r, 30);
    sgridgua->horizontalHeader()->setFixedHeight(30);
    // The height counts kNameGridRows rows of 30 pixels, the header and every name row, so the
    // fixed size shows the whole grid with no scroll bars.
    sgridgua->setFixedSize(sgridgua->horizontalHeader()->length() + 2 * sgridgua->frameWidth() + 2,
                           30 * kNameGridRows + 2 * sgridgua->frameWidth() + 2);
    sgridgua->setCurrentCell(0, 0);
    column->addWidget(sgridgua);

    auto* GroupBox1 = new QGroupBox(QStringLiteral("动爻"));
    auto* checks = new QHBoxLayout(GroupBox1);
    for (int i = 0; i < 6; ++i) {
        Chk[i] = new QCheckBox(kMovingLineCaptions[i]);
        Chk[i]->setObjectName(QStringLiteral("Chk%1").arg(i));
        checks->addWidget(Chk[i]);
    }
    column->addWidget(GroupBox1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* Btnok = new QPushButton(QStringLiteral("布卦"));
    Btnok->setObjectName(QStringLiteral("Btnok"));
    Btnok->setDefault(true);
    connect(Btnok, &QPushButton::clicked, this, &TFrmGName::BtnokClick);
    auto* Btncan = new QPushButton(QStringLiteral("取消"));
    Btncan->setObjectName(QStringLiteral("Btncan"));
    connect(Btncan, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(Btnok);
    buttons->addWidget(Btncan);
    column->addLayout(buttons);
    setFixedSize(sizeHint());
}

// Takes grid coordinates, where row 1 is the first name row, and shifts them to table row row - 1.
void TFrmGName::SelectCell(int column, int row) { sgridgua->setCurrentCell(row - 1, column); }

void TFrmGName::BtnokClick() {
    const QTableWidgetItem* item = sgridgua->currentItem();
    // With no current cell the click does nothing and the dialog stays open.
    if (!item) return;
    std::string cell;
    QString error;
    // A cell text that cannot be converted to GBK is dropped without a message, and the dialog
    // stays open.
    if (!ToGbk(item->text(), cell, error)) return;
    // currentRow() + 1 turns the table row back into the grid row, undoing the shift made in the
    // constructor.
    const Checked<Cast> cast = CastOfNameCell(cell, sgridgua->currentRow() + 1, MovingOfChecks(Chk));
    if (!cast.ok()) {
        QMessageBox::warning(this, FromGbk(cast.refusal.caption), FromGbk(cast.refusal.message));
        return;
    }
    result_ = cast.value;
    accept();
}

// result_ is set only by a successful 布卦, so cancelling or closing returns nothing.
std::optional<Cast> RunNameDialog(QWidget* parent) {
    TFrmGName dialog(parent);
    dialog.exec();
    return dialog.Result();
}

}  // namespace chenglan::ui
