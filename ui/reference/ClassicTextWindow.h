// The I-Ching text viewer (易经卦爻辞): choose a palace and one of its eight hexagrams to read the
// hexagram's judgment, commentaries and line texts beside a drawing of its lines, or find one by
// typing its name (either script), its short name or its number in the received order (1..64).
// Modeless and on top; each one opens at 乾为天.
#pragma once

#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace chenglan::ui {

class ClassicTextWindow : public QDialog {
    Q_OBJECT
public:
    explicit ClassicTextWindow(QWidget* parent = nullptr);

    // Shows palace `palace` (0..7): its eight names, and the first of them.
    void ChoosePalace(int palace);
    // Shows hexagram `place` (0..7) of the chosen palace.
    void ChooseHexagram(int place);
    // Shows hexagram `number` (palace order 0..63).
    void ShowHexagram(int number);
    // Shows the hexagram the find box names; says so when it names none.
    void onFind();

private:
    QLabel* nameLabel_;                  // lab0
    std::array<QLabel*, 6> lineLabels_;  // lab1 (top line) .. lab6 (bottom line)
    QComboBox* palaceList_;              // cbogong
    QComboBox* hexagramList_;            // cboming
    QPlainTextEdit* textMemo_;           // memgua
    QLineEdit* findEdit_;                // EdtFind
    QPushButton* closeButton_;           // BitBtn1
};

}  // namespace chenglan::ui
