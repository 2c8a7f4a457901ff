// He Tu and Luo Shu (河图与洛书): the two classical number diagrams on one picture; clicking the
// label 河图 or 洛书 above it draws that diagram. Opens on the He Tu.
#pragma once

#include <QDialog>

class QLabel;

namespace chenglan::ui {

class NumberDiagramView;

class HeTuLuoShuWindow : public QDialog {
    Q_OBJECT
public:
    explicit HeTuLuoShuWindow(QWidget* parent = nullptr);

    void ShowHeTu();
    void ShowLuoShu();
    NumberDiagramView* picture() const { return picture_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* heTuLabel_;    // Label1
    QLabel* luoShuLabel_;  // Label2
    NumberDiagramView* picture_;
};

}  // namespace chenglan::ui
