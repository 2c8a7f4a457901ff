#include "ui/main/InputCasts.h"

#include <QInputDialog>

#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"

namespace chenglan::ui {
namespace {

// Asks until `check` accepts the text or the user gives up. A refusal shows its message box and
// asks again, unless `ends` says that refusal ends the command.
template <typename Check, typename Ends>
std::optional<NumberCast> Ask(QWidget* parent, const QString& caption, const QString& prompt, Check check, Ends ends) {
    for (;;) {
        bool ok = false;
        const QString text = QInputDialog::getText(parent, caption, prompt, QLineEdit::Normal, QString(), &ok);
        if (!ok || text.isEmpty()) return std::nullopt;
        std::string gbk;
        QString error;
        if (!ToGbk(text, gbk, error)) {
            Tell(parent, ErrorCaption(), error, QMessageBox::Warning);
            continue;
        }
        Checked<NumberCast> result = check(gbk);
        if (result.ok()) return result.value;
        const QString refusalCaption = FromGbk(result.refusal.caption);
        Tell(parent, refusalCaption, FromGbk(result.refusal.message), QMessageBox::Warning);
        if (ends(refusalCaption)) return std::nullopt;
    }
}

}  // namespace

std::optional<NumberCast> AskNumberCast(QWidget* parent) {
    return Ask(
        parent, QStringLiteral("数字起卦"), QStringLiteral("请输入一个数字,如:电话号码等.\n至少2位,最多40位"),
        [](const std::string& gbk) { return CastNumberText(gbk); }, [](const QString&) { return false; });
}

std::optional<NumberCast> AskCharacterCast(QWidget* parent, const std::string& strokeTablePath) {
    return Ask(
        parent, QStringLiteral("汉字起卦"), QStringLiteral("请输入2-20个汉字，笔画数以繁体字计算"),
        [&](const std::string& gbk) { return CastCharacterText(gbk, strokeTablePath); },
        // A character without a stroke count ends the command with no chart.
        [](const QString& caption) { return caption == QStringLiteral("找不到"); });
}

}  // namespace chenglan::ui
