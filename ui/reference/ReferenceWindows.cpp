#include "ui/reference/ReferenceWindows.h"

#include "ui/reference/ClassicTextWindow.h"
#include "ui/reference/HeTuLuoShuWindow.h"
#include "ui/reference/JudgmentBrowser.h"

namespace chenglan::ui {
namespace {

// Brings `window` forward, or first makes it with `make` when none is open. A made window is
// deleted when it closes.
template <typename Window, typename Make>
void ShowOnce(QPointer<Window>& window, Make make) {
    if (!window) {
        window = make();
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

ReferenceWindows::ReferenceWindows(QWidget* owner, QString appDir) : owner_(owner), appDir_(std::move(appDir)) {}

void ReferenceWindows::OpenClassicText() {
    ShowOnce(classicText_, [this] { return new ClassicTextWindow(owner_); });
}

void ReferenceWindows::OpenJudgments() {
    ShowOnce(judgments_, [this] { return new JudgmentBrowser(appDir_, owner_); });
}

void ReferenceWindows::OpenHeTuLuoShu() {
    HeTuLuoShuWindow dialog(owner_);
    dialog.exec();
}

}  // namespace chenglan::ui
