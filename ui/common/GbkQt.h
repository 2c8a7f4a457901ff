// Text crossing between the GBK core and Qt strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class QLineEdit;

namespace chenglan::ui {

// GBK bytes from the core as a QString (undecodable bytes show as U+FFFD).
QString FromGbk(std::string_view gbk);

// A QString as GBK bytes for the core. Returns false, with a message naming the character,
// when GBK cannot hold the text.
bool ToGbk(const QString& text, std::string& gbk, QString& error);

// Number of GBK bytes a character takes in the core's texts: 1 for ASCII, 2 otherwise.
inline int GbkWidth(QChar c) { return c.unicode() < 0x80 ? 1 : 2; }

// Limits a line edit's text to `maxBytes` GBK bytes (what the core's field holds): typing past
// the limit is cut off.
void LimitGbkBytes(QLineEdit* edit, int maxBytes);

// The core's text as a pane shows it: CR LF and a lone CR become one line break, as a rich-text
// pane reads them, with a map from GBK byte positions of the original to positions in it.
class DisplayText {
public:
    explicit DisplayText(std::string_view gbk);
    const QString& text() const { return text_; }
    // Position in text() of the character that starts at GBK byte `bytePos` of the original.
    int PositionOfByte(std::size_t bytePos) const;

private:
    QString text_;
    std::vector<int> positionOfByte_;  // one entry per original byte, plus the end
};

}  // namespace chenglan::ui
