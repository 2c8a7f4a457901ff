// A reading pane: an editable rich-text pane with fixed-width chart columns (see ColumnAligner),
// which shows the engine's GBK text with its style spans.
#pragma once

#include <QColor>
#include <QTextEdit>
#include <vector>

namespace chenglan::ui {

class ColumnAligner;

// A style span in GBK byte positions of the pane text, as the engine describes it.
struct PaneSpan {
    int bytePos = 0;
    int byteLength = 0;
    QColor color;        // invalid: colour unchanged
    int sizeDelta = 0;   // points added to the pane's font size
    bool bold = false;
};

class ReadingPane : public QTextEdit {
    Q_OBJECT
public:
    explicit ReadingPane(QWidget* parent = nullptr);
    ~ReadingPane() override;

    // Replaces the text (GBK from the engine) and applies the spans in order.
    void ShowGbkText(std::string_view gbk, const std::vector<PaneSpan>& spans);
    // Empties the pane and its edited mark.
    void ClearPane();

    void SetPaneFont(const QString& family, int pointSize);
    QString PaneFontFamily() const { return family_; }
    int PaneFontSize() const { return pointSize_; }
    void SetBackground(const QColor& color);
    QColor Background() const { return background_; }
    bool IsEdited() const;

private:
    ColumnAligner* aligner_;  // owned by the document
    QString family_;
    int pointSize_ = 12;
    QColor background_;
};

// The family that stands for a font name from the settings: "宋体" and its kin map to an
// installed fixed-width Chinese font whose ASCII column is half its CJK column.
QString ResolvePaneFontFamily(const QString& name);

}  // namespace chenglan::ui
