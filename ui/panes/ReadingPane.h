// A reading pane: an editable rich-text pane with fixed-width chart columns (see ColumnAligner),
// which shows the engine's GBK text with its style spans.
#pragma once

#include <QColor>
#include <QTextCharFormat>
#include <QTextEdit>

#include "engine/ReadingDisplay.h"

namespace chenglan::ui {

class ColumnAligner;
class DisplayText;

class ReadingPane : public QTextEdit {
    Q_OBJECT
public:
    explicit ReadingPane(QWidget* parent = nullptr);
    ~ReadingPane() override;

    // Replaces the text with the engine's pane text (GBK) and applies its style spans in order.
    void ShowPaneText(const PaneText& pane);
    // Empties the pane and its edited mark.
    void ClearPane();
    // The rows of the chart — every line before the analysis heading of a reading (爻像解析,
    // 卦像解析) — never wrap: a pane narrower than a row scrolls sideways. A text without such a
    // heading wraps as it is. Called whenever a reading comes into the pane (composed, or loaded
    // from a file), as part of that edit; the edited mark stays as it is.
    void KeepChartRowsWhole();

    // Sets the pane's font and restyles the text on view at once (sizes shift with the pane's).
    void SetPaneFont(const QString& family, int pointSize);
    QString PaneFontFamily() const { return family_; }
    int PaneFontSize() const { return pointSize_; }
    void SetBackground(const QColor& color);
    QColor Background() const { return background_; }
    bool IsEdited() const;

private:
    void RestyleText(const QString& oldFamily, int oldSize);

    // A piece of the shown text and its format: the pane's plain format with every style span
    // over it merged in, in order. Neighbours differ in format.
    struct FormatRun {
        int from, to;
        QTextCharFormat format;
    };
    QList<FormatRun> FormatRuns(const PaneText& pane, const DisplayText& display) const;

    ColumnAligner* aligner_;  // owned by the document
    QString family_;
    int pointSize_ = 12;
    QColor background_;
};

// The family that stands for a font name from the settings: "宋体" and its kin map to an
// installed fixed-width Chinese font whose ASCII column is half its CJK column.
QString ResolvePaneFontFamily(const QString& name);

}  // namespace chenglan::ui
