#include "ui/main/InputCasts.h"

#include <QInputDialog>
#include <QLineEdit>
#include <functional>

#include "ui/common/GbkQt.h"
#include "ui/common/MessageBoxes.h"
#include "ui/common/MessageCaptions.h"

namespace chenglan::ui {
namespace {

// The input box asked again after a refusal: it shows the text as typed, with its wrong part
// selected, so that the user mends it instead of typing it all again.
class RetryInputDialog : public QInputDialog {
public:
    using QInputDialog::QInputDialog;
    void SetSelection(int start, int length) {
        selectionStart_ = start;
        selectionLength_ = length;
    }
    void setVisible(bool visible) override {
        QInputDialog::setVisible(visible);  // which selects the whole text
        if (QLineEdit* edit = findChild<QLineEdit*>(); visible && edit && selectionStart_ >= 0)
            edit->setSelection(selectionStart_, selectionLength_);
    }

private:
    int selectionStart_ = -1;
    int selectionLength_ = 0;
};

// What a method refuses character by character: `wrong` tells such a character, and `message` is
// the refusal that names them (any other refusal is about the text as a whole).
struct CharacterRule {
    std::function<bool(QChar)> wrong;
    QString message;
};

// The first run of wrong characters of `text` when the refusal is about them, else all of it.
std::pair<int, int> WrongPart(const QString& text, const QString& refusal, const CharacterRule& rule) {
    if (refusal == rule.message) {
        int start = 0;
        while (start < text.size() && !rule.wrong(text[start])) ++start;
        int end = start;
        while (end < text.size() && rule.wrong(text[end])) ++end;
        if (end > start) return {start, end - start};
    }
    return {0, static_cast<int>(text.size())};
}

// Asks until `check` accepts the text or the user gives up. A refusal shows its message box and
// asks again with the text kept and its wrong part selected, unless `ends` says that refusal ends
// the command.
template <typename Check, typename Ends>
std::optional<NumberCast> Ask(QWidget* parent, const QString& caption, const QString& prompt, const CharacterRule& rule,
                              Check check, Ends ends) {
    QString text;
    std::pair<int, int> selection{-1, 0};
    for (;;) {
        RetryInputDialog box(parent);
        box.setWindowTitle(caption);
        box.setLabelText(prompt);
        box.setTextValue(text);
        box.SetSelection(selection.first, selection.second);
        if (box.exec() != QDialog::Accepted) return std::nullopt;
        text = box.textValue();
        if (text.isEmpty()) return std::nullopt;
        std::string gbk;
        QString error;
        if (!ToGbk(text, gbk, error)) {
            Tell(parent, ErrorCaption(), error, QMessageBox::Warning);
            selection = {0, static_cast<int>(text.size())};
            continue;
        }
        Checked<NumberCast> result = check(gbk);
        if (result.ok()) return result.value;
        const QString refusalCaption = FromGbk(result.refusal.caption);
        const QString refusal = FromGbk(result.refusal.message);
        Tell(parent, refusalCaption, refusal, QMessageBox::Warning);
        if (ends(refusalCaption)) return std::nullopt;
        selection = WrongPart(text, refusal, rule);
    }
}

}  // namespace

std::optional<NumberCast> AskNumberCast(QWidget* parent) {
    const CharacterRule digitsOnly{[](QChar c) { return c < QLatin1Char('0') || c > QLatin1Char('9'); },
                                   QStringLiteral("应该输入数字！")};
    return Ask(
        parent, QStringLiteral("数字起卦"), QStringLiteral("请输入一个数字,如:电话号码等.\n至少2位,最多40位"),
        digitsOnly, [](const std::string& gbk) { return CastNumberText(gbk); }, [](const QString&) { return false; });
}

std::optional<NumberCast> AskCharacterCast(QWidget* parent, const std::string& strokeTablePath) {
    const CharacterRule chineseOnly{[](QChar c) { return c.unicode() < 0x80; }, QStringLiteral("必须输入汉字")};
    return Ask(
        parent, QStringLiteral("汉字起卦"), QStringLiteral("请输入2-20个汉字，笔画数以繁体字计算"), chineseOnly,
        [&](const std::string& gbk) { return CastCharacterText(gbk, strokeTablePath); },
        // A character without a stroke count ends the command with no chart.
        [](const QString& caption) { return caption == QStringLiteral("找不到"); });
}

}  // namespace chenglan::ui
