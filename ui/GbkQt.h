// Text crossing between the GBK core and Qt strings.
#pragma once

#include <QString>
#include <string>
#include <string_view>

namespace chenglan::ui {

// GBK bytes from the core as a QString (undecodable bytes show as U+FFFD).
QString FromGbk(std::string_view gbk);

// A QString as GBK bytes for the core. Returns false, with a message naming the character,
// when GBK cannot hold the text.
bool ToGbk(const QString& text, std::string& gbk, QString& error);

// Number of GBK bytes a character takes in the core's texts: 1 for ASCII, 2 otherwise.
inline int GbkWidth(QChar c) { return c.unicode() < 0x80 ? 1 : 2; }

// Index of the character of `text` that starts at GBK byte `bytePos` (bytePos past the end maps
// to text.size()).
int CharIndexOfByte(const QString& text, int bytePos);

}  // namespace chenglan::ui
