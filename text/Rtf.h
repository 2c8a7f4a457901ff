// Rich text files: a small RTF writer and reader over a styled-text model of GBK text runs, each
// with a font, a size, a colour, bold, italic and underline.
//
// The writer emits RTF 1.x under code page 936 (GBK): a font table, a colour table, then the runs;
// every byte of a double-byte character is written as \'hh. The reader takes what RTF writers of
// this kind produce, Windows RichEdit among them: \fonttbl, \colortbl, \f, \fs, \cf, \b, \i, \ul,
// \plain, \par, \line, \tab, \'hh, \uN with its \ucN fallback, \* and other destinations skipped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chenglan {

struct StyledRun {
    std::string text;       // GBK; '\n' ends a paragraph, '\t' is a tab
    std::string fontName;   // GBK; empty: the document's default font
    int halfPoints = 24;    // font size in half points (12 pt)
    std::uint32_t rgb = 0;  // 0xRRGGBB
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool SameStyle(const StyledRun& o) const {
        return fontName == o.fontName && halfPoints == o.halfPoints && rgb == o.rgb && bold == o.bold &&
               italic == o.italic && underline == o.underline;
    }
};

struct StyledText {
    std::vector<StyledRun> runs;

    // Appends text in a style, joining it to the last run when the style is the same.
    void Append(const StyledRun& styleOf, std::string_view text);
    // The text of all runs.
    std::string PlainText() const;
};

// The document as RTF bytes.
std::string WriteRtf(const StyledText& text);

// True when the bytes start as an RTF document ("{\rtf", blanks allowed before).
bool LooksLikeRtf(std::string_view bytes);

// Reads an RTF document. Returns false, with a reason in `error`, when the bytes are not RTF or
// their groups do not close; `out` then holds what was read up to the fault.
bool ReadRtf(std::string_view rtf, StyledText& out, std::string* error = nullptr);

}  // namespace chenglan
