// How the main window opens the reference windows: the I-Ching viewer and the judgment browser
// at most once each (a further request brings the open one forward; a closed one is gone, and the
// next request opens a fresh one), the He Tu and Luo Shu as a modal dialog.
#pragma once

#include <QPointer>
#include <QString>

class QWidget;

namespace chenglan::ui {

class ClassicTextWindow;
class JudgmentBrowser;

class ReferenceWindows {
public:
    ReferenceWindows(QWidget* owner, QString appDir);

    void OpenClassicText();
    void OpenJudgments();
    void OpenHeTuLuoShu();

private:
    QWidget* owner_;
    QString appDir_;
    QPointer<ClassicTextWindow> classicText_;
    QPointer<JudgmentBrowser> judgments_;
};

}  // namespace chenglan::ui
