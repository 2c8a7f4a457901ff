// A header view that sizes its sections by the captions in its own font. Qt's header measures
// them in bold, to leave room for a highlighted section; where sections are never highlighted
// that only loads a bold face of the font at start-up.
#pragma once

#include <QHeaderView>
#include <QStyleOptionHeader>

namespace chenglan::ui {

class PlainHeaderView : public QHeaderView {
public:
    explicit PlainHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr)
        : QHeaderView(orientation, parent) {
        setHighlightSections(false);
    }

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override {
        ensurePolished();
        const QVariant hint = model()->headerData(logicalIndex, orientation(), Qt::SizeHintRole);
        if (hint.isValid()) return hint.toSize();
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.section = logicalIndex;
        option.fontMetrics = fontMetrics();
        option.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
        if (isSortIndicatorShown()) option.sortIndicator = QStyleOptionHeader::SortDown;
        return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
    }
};

}  // namespace chenglan::ui
