/*
 * Converts text between the core's GBK bytes and QString by way of UTF-8, caps line edits at a GBK
 * byte count and builds DisplayText. DisplayText joins line breaks into single LFs and keeps a map
 * from each original byte to its position in the result.
 */
#include "ui/common/GbkQt.h"

#include <QLineEdit>

#include "text/Gbk.h"

namespace chenglan::ui {

QString FromGbk(std::string_view gbk) {
    const std::string utf8 = Utf8ForDisplay(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// On failure gbk is left as it was and only error is set.
bool ToGbk(const QString& text, std::string& gbk, QString& error) {
    const QByteArray utf8 = text.toUtf8();
    Converted c = GbkFromUtf8(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    if (!c.ok()) {
        error = QString::fromUtf8(c.error.data(), static_cast<qsizetype>(c.error.size()));
        return false;
    }
    gbk = std::move(c.text);
    return true;
}

}  // namespace chenglan::ui

namespace chenglan::ui {

// Each character records one entry per GBK byte it takes, all pointing at its position in text_.
// For "A\r\n中" (5 bytes), text_ becomes "A\n中" and the map is [0,1,1,2,2,3]: both CR and LF map to
// 1, and both bytes of 中 map to 2.
DisplayText::DisplayText(std::string_view gbk) {
    const QString original = FromGbk(gbk);
    positionOfByte_.reserve(gbk.size() + 1);
    text_.reserve(original.size());
    for (qsizetype i = 0; i < original.size(); ++i) {
        const QChar c = original[i];
        const int width = GbkWidth(c);
        for (int b = 0; b < width; ++b) positionOfByte_.push_back(static_cast<int>(text_.size()));
        if (c == QLatin1Char('\r')) {
            // The CR of a CR LF pair adds nothing, and the LF that follows becomes the line break.
            // A lone CR becomes an LF.
            if (i + 1 < original.size() && original[i + 1] == QLatin1Char('\n')) continue;  // CR of CR LF
            text_ += QLatin1Char('\n');
        } else {
            text_ += c;
        }
    }
    positionOfByte_.push_back(static_cast<int>(text_.size()));
}

int DisplayText::PositionOfByte(std::size_t bytePos) const {
    // Any byte past the end, the final entry included, maps to the end of text_.
    if (bytePos >= positionOfByte_.size()) return static_cast<int>(text_.size());
    return positionOfByte_[bytePos];
}

void LimitGbkBytes(QLineEdit* edit, int maxBytes) {
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, maxBytes](const QString& text) {
        int bytes = 0;
        int keep = 0;
        // keep stops at the first character that overflows. With maxBytes 3, "ab中" counts 1, 2,
        // then 4 > 3, so the text becomes "ab". The setText that follows fires textChanged again,
        // but the text now fits, so nothing more is cut.
        for (; keep < text.size(); ++keep) {
            bytes += GbkWidth(text[keep]);
            if (bytes > maxBytes) break;
        }
        if (keep < text.size()) edit->setText(text.left(keep));
    });
}

}  // namespace chenglan::ui
