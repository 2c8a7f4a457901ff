// How the program runs a modal dialog for one use: made, shown modally and destroyed, its result
// (when it has one) read before it goes.
#pragma once

#include <utility>

namespace chenglan::ui {

// Makes a `Dialog` from `args`, runs it modally and returns its Result() (nothing for a dialog
// without one).
template <typename Dialog, typename... Args>
auto RunDialog(Args&&... args) {
    Dialog dialog(std::forward<Args>(args)...);
    dialog.exec();
    if constexpr (requires(const Dialog& d) { d.Result(); }) return dialog.Result();
}

}  // namespace chenglan::ui
