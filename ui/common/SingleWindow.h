// How the program keeps a modeless tool window single (the perpetual calendar, the I-Ching
// viewer, the judgment browser, the help viewer): the window is a child of the window that asks
// for it, made at the first request and deleted when it closes; while it is open a further request
// shows it again, no longer minimised, raised and active, instead of opening another.
#pragma once

#include <QWidget>
#include <utility>

namespace chenglan::ui {

// Shows `window` and brings it forward: no longer minimised, raised and active.
inline void BringForward(QWidget& window) {
    window.show();
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.raise();
    window.activateWindow();
}

// The open `Window` of `owner` (a closed one is hidden until it is deleted and does not count), or
// else a new one made from `args` and `owner` (deleted when it closes), not yet shown.
template <typename Window, typename... Args>
Window& SingleWindow(QWidget& owner, Args&&... args) {
    for (Window* open : owner.findChildren<Window*>(Qt::FindDirectChildrenOnly))
        if (open->isVisible()) return *open;
    auto* made = new Window(std::forward<Args>(args)..., &owner);
    made->setAttribute(Qt::WA_DeleteOnClose);
    return *made;
}

// The single `Window` of `owner` (see SingleWindow), brought forward.
template <typename Window, typename... Args>
Window& ShowSingleWindow(QWidget& owner, Args&&... args) {
    Window& window = SingleWindow<Window>(owner, std::forward<Args>(args)...);
    BringForward(window);
    return window;
}

}  // namespace chenglan::ui
