/*
 * Converts between Qt text documents and the GBK styled-run model that the RTF reader and writer
 * use, and turns plain-text files to and from document text. StyledTextOfDocument walks each block
 * and fragment and turns each character format into a StyledRun through StyleOf; DocumentToRtf
 * passes the result to WriteRtf. RtfToDocument goes the other way through ReadRtf and
 * SetDocumentStyledText. On the way out, LogicalFamily names the family that ResolvePaneFontFamily
 * picks for 宋体 as 宋体; on the way in, ResolvePaneFontFamily maps it back. Every GBK output goes
 * through LossyGbk, so text that GBK cannot hold degrades to '?' instead of failing the
 * conversion.
 */
#include "ui/panes/RtfQt.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include "text/Gbk.h"
#include "ui/common/GbkQt.h"
#include "ui/panes/ReadingPane.h"

namespace chenglan::ui {
namespace {

const QString kSong = QStringLiteral("宋体");

// Text as GBK; characters GBK cannot hold become '?'.
std::string LossyGbk(const QString& text) {
    // The whole text is tried first. Only when that fails is it encoded again one character at a
    // time, so each character that cannot be encoded costs just its own '?'.
    std::string gbk;
    QString error;
    if (ToGbk(text, gbk, error)) return gbk;
    gbk.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate is taken together with the unit after it, so a character outside the
        // BMP is one piece. If that pair cannot be encoded, it becomes a single '?', not two.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        std::string one;
        gbk += ToGbk(text.mid(i, n), one, error) ? one : std::string("?");
        // Skips the second unit of a pair that was just encoded.
        i += n - 1;
    }
    return gbk;
}

// Only the exact family that ResolvePaneFontFamily returns for 宋体 is renamed; every other family
// passes through unchanged.
QString LogicalFamily(const QString& family) { return family == ResolvePaneFontFamily(kSong) ? kSong : family; }

// Properties the format leaves unset fall back to the document's default font. The family falls
// back when the format has none, and the size falls back when it is not positive; the size becomes
// 12 points when the default font has no point size either. halfPoints is the size doubled and
// rounded, so 10.5 pt gives 21.
StyledRun StyleOf(const QTextCharFormat& format, const QTextDocument& document) {
    StyledRun run;
    const QFont base = document.defaultFont();
    const QStringList families = format.fontFamilies().toStringList();
    run.fontName = LossyGbk(LogicalFamily(families.isEmpty() ? base.family() : families.first()));
    double points = format.fontPointSize();
    if (points <= 0) points = base.pointSizeF() > 0 ? base.pointSizeF() : 12;
    run.halfPoints = qRound(points * 2);
    // Colour is set only when the format has a foreground brush, and the alpha byte is masked off
    // so that only 24-bit RGB is stored.
    if (format.foreground().style() != Qt::NoBrush) run.rgb = format.foreground().color().rgb() & 0xFFFFFF;
    // Bold means a weight of at least DemiBold when the format sets a weight; otherwise the
    // default font's boldness is used.
    run.bold = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() >= QFont::DemiBold : base.bold();
    run.italic = format.fontItalic();
    run.underline = format.fontUnderline();
    return run;
}

}  // namespace

StyledText StyledTextOfDocument(const QTextDocument& document) {
    StyledText text;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The block's own format seeds the style, so the newline after an empty block, which has
        // no fragments, still has a style.
        StyledRun style = StyleOf(block.charFormat(), document);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid()) continue;
            style = StyleOf(fragment.charFormat(), document);
            QString part = fragment.text();
            // In-paragraph line separators and no-break spaces are written as ordinary line breaks
            // and spaces.
            part.replace(QChar::LineSeparator, QLatin1Char('\n'));
            part.replace(QChar::Nbsp, QLatin1Char(' '));
            text.Append(style, LossyGbk(part));
        }
        // A newline goes between blocks but not after the last one, in the style of the block's
        // last fragment. For example, "ab" then "cd" gives "ab\ncd".
        if (block.next().isValid()) text.Append(style, "\n");
    }
    return text;
}

void SetDocumentStyledText(QTextDocument& document, const StyledText& text) {
    // The document is emptied first. Each run then gets a complete fresh format, so no property
    // carries over from one run to the next.
    document.clear();
    QTextCursor cursor(&document);
    for (const StyledRun& run : text.runs) {
        QTextCharFormat format;
        // An empty font name leaves the family unset, so the document's default family applies.
        if (!run.fontName.empty()) format.setFontFamilies({ResolvePaneFontFamily(FromGbk(run.fontName))});
        format.setFontPointSize(run.halfPoints / 2.0);
        // The stored colour has no alpha, so it is made fully opaque.
        format.setForeground(QColor::fromRgb(run.rgb | 0xFF000000u));
        format.setFontWeight(run.bold ? QFont::Bold : QFont::Normal);
        format.setFontItalic(run.italic);
        format.setFontUnderline(run.underline);
        QString part = FromGbk(run.text);
        // CRs are dropped so that CR LF in a run becomes one line break; each '\n' that insertText
        // receives starts a new block.
        part.remove(QLatin1Char('\r'));
        cursor.insertText(part, format);
    }
}

QByteArray DocumentToRtf(const QTextDocument& document) {
    const std::string rtf = WriteRtf(StyledTextOfDocument(document));
    return QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size()));
}

bool RtfToDocument(const QByteArray& rtf, QTextDocument& document) {
    StyledText text;
    // When the bytes do not parse, the function returns before the document is cleared, so its
    // contents stay as they were.
    if (!ReadRtf(std::string_view(rtf.constData(), static_cast<std::size_t>(rtf.size())), text)) return false;
    SetDocumentStyledText(document, text);
    return true;
}

QByteArray DocumentToGbkText(const QTextDocument& document) {
    QString text = document.toPlainText();
    // toPlainText separates blocks with '\n'; each one becomes CR LF.
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    const std::string gbk = LossyGbk(text);
    return QByteArray(gbk.data(), static_cast<qsizetype>(gbk.size()));
}

QString TextOfFileBytes(const QByteArray& bytes) {
    const std::string_view view(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    QString text;
    // GBK is tried first. Bytes that decode cleanly as GBK are taken as GBK even when they are
    // also valid UTF-8, as pure ASCII is.
    if (Utf8FromGbk(view).ok()) {
        text = FromGbk(view);
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8);
        text = utf8.decode(bytes);
        // When the bytes are neither clean GBK nor valid UTF-8, they are decoded with FromGbk
        // anyway.
        if (utf8.hasError()) text = FromGbk(view);
    }
    // Only CR LF pairs become LF; a lone CR stays in the text.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

bool LooksLikeText(const QByteArray& bytes) {
    qsizetype controls = 0;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        // A single NUL byte rejects the bytes at once.
        if (byte == 0) return false;
        const bool layout = byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f' || byte == '\v' ||
                            byte == 0x1A || byte == 0x1B;
        if (byte < 0x20 && !layout) ++controls;
    }
    // At most one stray control byte per hundred is allowed: 300 bytes may hold 3, and a fourth
    // fails. An empty array passes.
    return controls * 100 <= bytes.size();
}

}  // namespace chenglan::ui
