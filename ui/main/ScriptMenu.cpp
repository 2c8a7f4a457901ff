/*
 * Builds the 显示文字 submenu of three checkable script choices. Picking one sets the application's
 * ScriptDisplay, passes the script to `chosen` and warns if the display then reports an error.
 * Each time the menu opens, its check marks are reset from the display's current script.
 */
#include "ui/main/ScriptMenu.h"

#include <QActionGroup>
#include <QMenu>

#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"
#include "ui/common/ScriptDisplay.h"

namespace chenglan::ui {

void AddScriptMenu(QMenu& options, std::function<void(Script)> chosen) {
    QMenu* menu = options.addMenu(QStringLiteral("显示文字"));
    menu->setObjectName(QStringLiteral("scriptMenu"));
    // The group is a child of the menu, so it lives as long as the menu, and it keeps at most one
    // choice checked.
    auto* group = new QActionGroup(menu);
    const std::pair<Script, QString> choices[] = {{Script::Simplified, QStringLiteral("简体")},
                                                  {Script::Taiwan, QStringLiteral("繁體 (台灣)")},
                                                  {Script::HongKong, QStringLiteral("繁體 (香港)")}};
    for (const auto& [script, name] : choices) {
        if (ScriptDisplay* display = ScriptDisplay::OfApplication()) display->KeepAsWritten(name);
        QAction* action = menu->addAction(name);
        action->setCheckable(true);
        // The script stored as an int is what the aboutToShow handler compares against the current
        // script.
        action->setData(static_cast<int>(script));
        group->addAction(action);
        // The structured binding is copied into `script` because a C++17 lambda cannot capture a
        // binding directly.
        QObject::connect(action, &QAction::triggered, menu, [menu, script = script, chosen] {
            ScriptDisplay* display = ScriptDisplay::OfApplication();
            if (!display) return;
            display->SetScript(script);
            // `chosen` runs even when the display then reports an error.
            chosen(script);
            if (!display->error().isEmpty())
                Tell(menu->parentWidget(), NoticeCaption(), display->error(), QMessageBox::Warning);
        });
    }
    // The mark follows the script on view, however it was set.
    QObject::connect(menu, &QMenu::aboutToShow, menu, [group] {
        const ScriptDisplay* display = ScriptDisplay::OfApplication();
        // With no ScriptDisplay, 简体 is the one marked.
        const Script current = display ? display->script() : Script::Simplified;
        for (QAction* action : group->actions())
            action->setChecked(action->data().toInt() == static_cast<int>(current));
    });
}

}  // namespace chenglan::ui
