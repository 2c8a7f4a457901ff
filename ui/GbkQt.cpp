/*
 * Moves text between the core's GBK std::string and QString, passing through UTF-8 in both
 * directions with the text/Gbk.h converters.
 */
#include "ui/GbkQt.h"

#include "text/Gbk.h"

namespace chenglan::ui {

QString FromGbk(std::string_view gbk) {
    const std::string utf8 = Utf8ForDisplay(gbk);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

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

// Adds up GBK widths and returns the first index whose starting byte reaches bytePos. For "a中b"
// and bytePos 3 it returns 2. A bytePos of 2, which falls inside 中, also gives 2.
int CharIndexOfByte(const QString& text, int bytePos) {
    int bytes = 0;
    for (int i = 0; i < text.size(); ++i) {
        if (bytes >= bytePos) return i;
        bytes += GbkWidth(text[i]);
    }
    return static_cast<int>(text.size());
}

}  // namespace chenglan::ui
