// The window of two small divinations of the tools menu: the Liu Ren hour lesson (a lunar month,
// a lunar day and an hour pick one of six lessons) and the Zhuge lots (three typed characters
// draw one of 384 lots by their stroke counts).
#pragma once

#include <QDialog>
#include <QString>
#include <string>

class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace chenglan::ui {

class LiuRenWindow : public QDialog {
    Q_OBJECT
public:
    enum class Use { Lots = 0, HourLesson = 1 };

    // `appDir` holds dat/hzlen.dat, the stroke table of the lots. The hour lesson opens at today's
    // lunar month and day and the clock's hour.
    LiuRenWindow(Use use, const QString& appDir, QWidget* parent = nullptr);

    void onDrawLesson();
    void onDrawLot();
    void onLessonHelp();
    void onLotHelp();

private:
    void BuildLessonPage(QWidget* page);
    void BuildLotPanel();
    void ChooseToday();

    std::string strokeTablePath_;
    QListWidget* monthList_ = nullptr;
    QListWidget* dayList_ = nullptr;
    QListWidget* hourList_ = nullptr;
    QPlainTextEdit* lessonMemo_ = nullptr;
    QWidget* lotPanel_ = nullptr;
    QLineEdit* charactersEdit_ = nullptr;
    QPlainTextEdit* lotMemo_ = nullptr;
};

}  // namespace chenglan::ui
