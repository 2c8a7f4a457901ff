// A 450 x 450 picture that paints a number diagram (He Tu or Luo Shu) from its drawing steps,
// at the screen's device pixel ratio.
#pragma once

#include <QFont>
#include <QWidget>

#include "reference/Diagram.h"

namespace chenglan::ui {

class NumberDiagramView : public QWidget {
    Q_OBJECT
public:
    explicit NumberDiagramView(QWidget* parent = nullptr);

    // The size of 字 in the diagram font, by which the core places the labels.
    CharacterSize Character() const;
    void SetDiagram(Diagram diagram);
    const Diagram& diagram() const { return diagram_; }

    // Paints the steps onto `painter`; the view paints itself with it.
    static void Paint(QPainter& painter, const Diagram& diagram, const QFont& textFont);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont textFont_;
    Diagram diagram_;
};

}  // namespace chenglan::ui
