/*
 * Converts between StyledText, runs of GBK text with one style each, and RTF. WriteRtf first
 * gathers every font and colour the runs use into tables, writes those tables as the header, then
 * writes each run with only the control words whose value differs from the run before. ReadRtf
 * drives an RtfReader: one pass over the bytes with a stack of GroupState, copied on each '{' and
 * dropped on '}', that sends each text byte by the group's destination to the font table, the
 * colour table, nowhere, or the output. Output text takes its font name and colour from the tables
 * at the moment it is read, so tables must come before the text that uses them.
 */
#include "text/Rtf.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>

#include "text/Gbk.h"

namespace chenglan {

void StyledText::Append(const StyledRun& styleOf, std::string_view text) {
    if (text.empty()) return;
    // Joining keeps same-style pieces in one run, so the reader, which appends a byte or a
    // character at a time, yields one run per change of style.
    if (!runs.empty() && runs.back().SameStyle(styleOf)) {
        runs.back().text.append(text);
        return;
    }
    StyledRun run = styleOf;
    run.text.assign(text);
    runs.push_back(std::move(run));
}

std::string StyledText::PlainText() const {
    std::string all;
    for (const StyledRun& run : runs) all += run.text;
    return all;
}

namespace {

// Font 0 when the first run names no font, and the only font of an empty document.
constexpr const char* kDefaultFont = "SimSun";

void AppendHexByte(std::string& out, unsigned char byte) {
    char hex[8];
    // Lowercase hex, e.g. 0xB0 gives \'b0; the four characters and NUL fit the 8-byte buffer.
    std::snprintf(hex, sizeof hex, "\\'%02x", byte);
    out += hex;
}

// Text bytes as the reader reads them back: the RTF specials escaped, '\n' as \par, '\t' as \tab,
// every other control byte (NUL and CR among them) and every byte above 0x7F as \'hh. In a font
// name ';' ends the name, so there it is written as \'3b too.
void AppendEscaped(std::string& out, std::string_view text, bool fontName = false) {
    for (char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (ch == '\\' || ch == '{' || ch == '}') {
            out += '\\';
            out += ch;
        } else if (ch == '\n' && !fontName) {
            out += "\\par\r\n";
        } else if (ch == '\t' && !fontName) {
            out += "\\tab ";
        } else if (byte >= 0x80 || byte < 0x20 || byte == 0x7F || (fontName && ch == ';')) {
            AppendHexByte(out, byte);
        } else {
            out += ch;
        }
    }
}

}  // namespace

std::string WriteRtf(const StyledText& text) {
    std::vector<std::string> fonts;
    std::vector<std::uint32_t> colours;
    // A run without a font name takes table entry 0, or the default font while the table is empty;
    // e.g. runs [no name, "KaiTi"] give the table ["SimSun", "KaiTi"] and indices 0 and 1.
    auto fontIndex = [&](const StyledRun& run) {
        const std::string& name =
            run.fontName.empty() ? (fonts.empty() ? std::string(kDefaultFont) : fonts[0]) : run.fontName;
        auto it = std::find(fonts.begin(), fonts.end(), name);
        if (it != fonts.end()) return static_cast<int>(it - fonts.begin());
        fonts.push_back(name);
        return static_cast<int>(fonts.size() - 1);
    };
    // Colour indices start at 1 because \colortbl opens with an empty entry 0; e.g. the first
    // distinct colour 0xFF0000 gets \cf1.
    auto colourIndex = [&](std::uint32_t rgb) {
        auto it = std::find(colours.begin(), colours.end(), rgb);
        if (it != colours.end()) return static_cast<int>(it - colours.begin()) + 1;
        colours.push_back(rgb & 0xFFFFFF);
        return static_cast<int>(colours.size());
    };
    struct Use {
        int font, colour;
    };
    std::vector<Use> uses;
    // All indices are found before writing, since both tables must be complete in the header ahead
    // of any run.
    for (const StyledRun& run : text.runs) uses.push_back({fontIndex(run), colourIndex(run.rgb)});
    // With no runs both tables stay empty, so one font and one colour are added to keep the header
    // well formed.
    if (fonts.empty()) fonts.emplace_back(kDefaultFont);
    if (colours.empty()) colours.push_back(0);

    // \ansicpg936 together with \fcharset134 below is what the reader's BytesAreGbk takes as GBK
    // bytes.
    std::string out = "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang2052{\\fonttbl";
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        out += "{\\f" + std::to_string(i) + "\\fnil\\fcharset134 ";
        AppendEscaped(out, fonts[i], true);
        out += ";}";
    }
    // The ';' right after \colortbl is the empty entry 0 that colourIndex's +1 skips.
    out += "}\r\n{\\colortbl ;";
    for (std::uint32_t rgb : colours)
        out += "\\red" + std::to_string((rgb >> 16) & 0xFF) + "\\green" + std::to_string((rgb >> 8) & 0xFF) + "\\blue" +
               std::to_string(rgb & 0xFF) + ";";
    out += "}\r\n\\viewkind4\\uc1\\pard";

    bool first = true;
    StyledRun last;
    Use lastUse{-1, -1};
    for (std::size_t r = 0; r < text.runs.size(); ++r) {
        const StyledRun& run = text.runs[r];
        const Use use = uses[r];
        std::string words;
        // The first run writes every style word; later runs write only what changed, e.g. a run
        // that differs from the previous one only in bold gets "\b0 ".
        if (first || use.font != lastUse.font) words += "\\f" + std::to_string(use.font);
        // Sizes below 1 are written as \fs1, since the reader ignores a zero or negative \fs.
        if (first || run.halfPoints != last.halfPoints) words += "\\fs" + std::to_string(std::max(1, run.halfPoints));
        if (first || use.colour != lastUse.colour) words += "\\cf" + std::to_string(use.colour);
        if (first || run.bold != last.bold) words += run.bold ? "\\b" : "\\b0";
        if (first || run.italic != last.italic) words += run.italic ? "\\i" : "\\i0";
        if (first || run.underline != last.underline) words += run.underline ? "\\ul" : "\\ulnone";
        // The space ends the last control word; the reader consumes it as the delimiter, not as
        // text.
        if (!words.empty()) out += words + " ";
        AppendEscaped(out, run.text);
        first = false;
        last = run;
        lastUse = use;
    }
    out += "}\r\n";
    return out;
}

bool LooksLikeRtf(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\r' || bytes[i] == '\n' || bytes[i] == '\t')) ++i;
    return bytes.substr(i, 5) == "{\\rtf";
}

namespace {

// Where the plain bytes of a group go.
enum class Destination { Text, FontTable, ColourTable, Skip };

struct GroupState {
    Destination destination = Destination::Text;
    int font = -1;  // -1: the default font
    int halfPoints = 24;
    int colour = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int unicodeSkip = 1;  // \ucN: bytes of fallback after each \uN
};

struct FontEntry {
    std::string name;
    // -1 while no \fcharset has been read for the font.
    int charset = -1;
};

// Destinations whose text is not part of the document.
const std::set<std::string, std::less<>> kSkippedDestinations = {"stylesheet",
                                                                 "info",
                                                                 "pict",
                                                                 "object",
                                                                 "header",
                                                                 "headerl",
                                                                 "headerr",
                                                                 "headerf",
                                                                 "footer",
                                                                 "footerl",
                                                                 "footerr",
                                                                 "footerf",
                                                                 "footnote",
                                                                 "fldinst",
                                                                 "xe",
                                                                 "tc",
                                                                 "listtable",
                                                                 "listoverridetable",
                                                                 "revtbl",
                                                                 "rsidtbl",
                                                                 "generator",
                                                                 "themedata",
                                                                 "colorschememapping",
                                                                 "latentstyles",
                                                                 "datastore",
                                                                 "xmlnstbl",
                                                                 "pgdsctbl",
                                                                 "nonshppict",
                                                                 "shpinst",
                                                                 "annotation",
                                                                 "atnid",
                                                                 "atnauthor",
                                                                 "pn",
                                                                 "pntxta",
                                                                 "pntxtb",
                                                                 "bkmkstart",
                                                                 "bkmkend",
                                                                 "filetbl",
                                                                 "listtext",
                                                                 "mmathPr",
                                                                 "wgrffmtfilter",
                                                                 "fchars",
                                                                 "lchars"};

// A Windows-1252 byte as a Unicode code point.
std::uint32_t CodePointOf1252(unsigned char byte) {
    static const std::uint16_t high[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                           0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                           0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                           0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    // The table covers only 0x80 to 0x9F; every other byte is its own code point.
    if (byte >= 0x80 && byte < 0xA0) return high[byte - 0x80];
    return byte;
}

// A code point as GBK bytes; '?' when GBK has no such character.
std::string GbkOfCodePoint(std::uint32_t cp) {
    // Surrogate code points have no UTF-8 form, so they are refused before encoding.
    if (cp >= 0xD800 && cp < 0xE000) return "?";
    std::string utf8;
    AppendUtf8(utf8, cp);
    const Converted c = GbkFromUtf8(utf8);
    return c.ok() ? c.text : std::string("?");
}

class RtfReader {
public:
    // in_ is a view, so the bytes must outlive the reader; results are appended to out_.
    RtfReader(std::string_view rtf, StyledText& out) : in_(rtf), out_(out) {}

    bool Read(std::string* error) {
        std::size_t start = 0;
        while (start < in_.size() && in_[start] != '{') ++start;
        if (!LooksLikeRtf(in_)) return Fail(error, "not an RTF document");
        pos_ = start;
        while (pos_ < in_.size()) {
            const char ch = in_[pos_];
            if (ch == '{') {
                ++pos_;
                stack_.push_back(stack_.empty() ? GroupState{} : stack_.back());
                skipBytes_ = 0;
            } else if (ch == '}') {
                ++pos_;
                if (stack_.empty()) return Fail(error, "a group closes that was never opened");
                // A font entry whose group closes without a ';' is committed here, while the
                // popped state still names the font table.
                if (State().destination == Destination::FontTable) CommitFont();
                stack_.pop_back();
                skipBytes_ = 0;
                // Bytes after the document's closing brace are never read.
                if (stack_.empty()) return true;  // the document's group is closed
            } else if (ch == '\\') {
                ++pos_;
                ControlWord();
            } else {
                ++pos_;
                if (stack_.empty()) continue;
                // Raw CR and LF are not text in RTF; line breaks come from \par, \line or an
                // escaped line end.
                if (ch == '\r' || ch == '\n') continue;
                Byte(static_cast<unsigned char>(ch), false);
            }
        }
        // out_ keeps the runs read before the bytes ran out.
        return Fail(error, "the document ends inside an open group");
    }

private:
    static bool Fail(std::string* error, const char* reason) {
        if (error) *error = reason;
        return false;
    }

    GroupState& State() { return stack_.back(); }

    void ControlWord() {
        if (pos_ >= in_.size()) return;
        const char ch = in_[pos_];
        // A non-letter after the backslash is a control symbol such as \' or \{.
        if (!std::isalpha(static_cast<unsigned char>(ch))) {
            ++pos_;
            ControlSymbol(ch);
            return;
        }
        const std::size_t wordStart = pos_;
        while (pos_ < in_.size() && std::isalpha(static_cast<unsigned char>(in_[pos_]))) ++pos_;
        const std::string_view word = in_.substr(wordStart, pos_ - wordStart);
        bool hasParam = false;
        long param = 0;
        bool negative = false;
        if (pos_ < in_.size() && in_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        while (pos_ < in_.size() && std::isdigit(static_cast<unsigned char>(in_[pos_]))) {
            hasParam = true;
            // Digits past the limit are consumed but ignored, so the value cannot overflow; e.g.
            // \fs99999999999 gives 99999999.
            if (param < 10000000) param = param * 10 + (in_[pos_] - '0');
            ++pos_;
        }
        if (negative) param = -param;
        // One space after a control word is its delimiter and is not text.
        if (pos_ < in_.size() && in_[pos_] == ' ') ++pos_;
        if (stack_.empty()) return;
        if (word == "bin") {
            // \binN jumps over N raw bytes at once; a negative N jumps over none.
            pos_ = std::min(in_.size(), pos_ + static_cast<std::size_t>(std::max(0L, param)));
            return;
        }
        if (skipBytes_ > 0 && word != "u") {
            --skipBytes_;  // a control word in a \uN fallback stands for one byte
            return;
        }
        Word(word, hasParam, static_cast<int>(param));
    }

    void ControlSymbol(char ch) {
        if (stack_.empty()) return;
        switch (ch) {
            case '\'': {
                int value = 0;
                int digits = 0;
                // At most two hex digits are read; "\'4" still gives byte 0x04, and "\'" with no
                // digit gives nothing.
                while (digits < 2 && pos_ < in_.size() && std::isxdigit(static_cast<unsigned char>(in_[pos_]))) {
                    const char h = in_[pos_++];
                    value = value * 16 +
                            (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : (std::tolower(h) - 'a' + 10));
                    ++digits;
                }
                if (digits) Byte(static_cast<unsigned char>(value), true);
                return;
            }
            // The group is dropped unless a later word in it sets another destination, such as
            // \fonttbl.
            case '*': State().destination = Destination::Skip; return;
            case '\\':
            case '{':
            // Escaped, these bytes stay literal; in the font table an escaped ';' joins the name
            // instead of ending it.
            case '}': Byte(static_cast<unsigned char>(ch), true); return;
            case '~': Byte(' ', true); return;
            case '_': Byte('-', true); return;
            case '\r':
            // A backslash before a raw line end acts as \par.
            case '\n': Text("\n"); return;
            default:
                // Other symbols still use up one pending fallback byte.
                if (skipBytes_ > 0) --skipBytes_;
                return;  // \- \: \| and others carry no text here
        }
    }

    void Word(std::string_view word, bool hasParam, int param) {
        GroupState& s = State();
        // A bare word or any nonzero parameter turns the style on; e.g. \b and \b1 set bold, \b0
        // clears it.
        const bool on = !hasParam || param != 0;
        if (word == "fonttbl")
            s.destination = Destination::FontTable;
        else if (word == "colortbl")
            s.destination = Destination::ColourTable;
        else if (kSkippedDestinations.count(word))
            s.destination = Destination::Skip;
        else if (word == "ansicpg")
            codePage_ = param;
        else if (word == "deff")
            defaultFont_ = param;
        else if (word == "f") {
            // Each \fN in the table starts a new entry, so the name gathered so far is committed
            // to the previous number first.
            if (s.destination == Destination::FontTable) {
                CommitFont();
                tableFont_ = param;
            } else {
                s.font = param;
            }
        } else if (word == "fcharset") {
            // fonts_[tableFont_] creates the entry if the number has not been seen yet.
            if (s.destination == Destination::FontTable) fonts_[tableFont_].charset = param;
        } else if (word == "red")
            colour_ = (colour_ & 0x00FFFF) | ((param & 0xFF) << 16), colourSet_ = true;
        else if (word == "green")
            colour_ = (colour_ & 0xFF00FF) | ((param & 0xFF) << 8), colourSet_ = true;
        else if (word == "blue")
            colour_ = (colour_ & 0xFFFF00) | (param & 0xFF), colourSet_ = true;
        else if (word == "fs") {
            // A zero or negative size is ignored and the size before it stays.
            if (param > 0) s.halfPoints = param;
        } else if (word == "cf")
            s.colour = param;
        else if (word == "b")
            s.bold = on;
        else if (word == "i")
            s.italic = on;
        else if (word == "ul")
            s.underline = on;
        else if (word == "ulnone")
            s.underline = false;
        else if (word == "plain") {
            s.font = -1;
            s.halfPoints = 24;
            s.colour = 0;
            s.bold = s.italic = s.underline = false;
        } else if (word == "uc")
            s.unicodeSkip = std::max(0, param);
        else if (word == "u") {
            const std::uint32_t cp = static_cast<std::uint32_t>(param < 0 ? param + 65536 : param);
            if (cp >= 0xD800 && cp < 0xDC00) {
                highSurrogate_ = cp;
            } else if (cp >= 0xDC00 && cp < 0xE000 && highSurrogate_) {
                Text(GbkOfCodePoint(0x10000 + ((highSurrogate_ - 0xD800) << 10) + (cp - 0xDC00)));
                highSurrogate_ = 0;
            } else {
                // A low surrogate with no waiting high one reaches here and becomes '?'.
                Text(GbkOfCodePoint(cp));
            }
            skipBytes_ = s.unicodeSkip;
        } else if (word == "par" || word == "line" || word == "sect" || word == "page")
            Text("\n");
        else if (word == "tab")
            Text("\t");
        else if (word == "lquote" || word == "rquote")
            Text("'");
        else if (word == "ldblquote" || word == "rdblquote")
            Text("\"");
        else if (word == "emdash")
            Text(GbkOfCodePoint(0x2014));
        else if (word == "endash")
            Text("-");
        else if (word == "bullet")
            Text(GbkOfCodePoint(0x00B7));
        else if (word == "emspace" || word == "enspace" || word == "qmspace")
            Text(" ");
    }

    // One text byte, raw or escaped.
    void Byte(unsigned char byte, bool escaped) {
        // Fallback bytes are used up before the destination matters.
        if (skipBytes_ > 0) {
            --skipBytes_;
            return;
        }
        GroupState& s = State();
        switch (s.destination) {
            case Destination::Skip: return;
            case Destination::FontTable:
                // Only a raw ';' ends a font name; \'3b adds ';' to it, matching WriteRtf's
                // escaping.
                if (byte == ';' && !escaped)
                    CommitFont();
                else
                    fontName_ += static_cast<char>(byte);
                return;
            case Destination::ColourTable:
                // Here a ';' ends the colour entry whether raw or escaped; other bytes between
                // components are ignored.
                if (byte == ';') CommitColour();
                return;
            case Destination::Text: break;
        }
        // A GBK character written as two \'hh bytes arrives as two calls; Append joins the bytes
        // in one run. High bytes not taken as GBK are read as Windows-1252 and converted, or
        // become '?'.
        if (byte < 0x80) {
            const char c = static_cast<char>(byte);
            Text(std::string_view(&c, 1));
        } else if (BytesAreGbk()) {
            Text(std::string(1, static_cast<char>(byte)));
        } else {
            Text(GbkOfCodePoint(CodePointOf1252(byte)));
        }
    }

    // Charset 134 is always GBK; any other explicit charset except 0 and 1 is GBK only under
    // \ansicpg936; charset 0, 1 or none is GBK under 936 or when no \ansicpg was read (codePage_
    // still 0). E.g. \fcharset0 under \ansicpg1252 reads bytes as 1252.
    bool BytesAreGbk() {
        const int font = State().font < 0 ? defaultFont_ : State().font;
        auto it = fonts_.find(font);
        const int charset = it == fonts_.end() ? -1 : it->second.charset;
        if (charset == 134) return true;
        if (charset >= 0 && charset != 0 && charset != 1) return codePage_ == 936;
        return codePage_ == 936 || codePage_ == 0;
    }

    // Ends the font entry being read (at its ';' or the end of its group).
    void CommitFont() {
        // The name is trimmed of spaces; an empty name keeps any name the number already had.
        std::string name = fontName_;
        fontName_.clear();
        while (!name.empty() && name.back() == ' ') name.pop_back();
        while (!name.empty() && name.front() == ' ') name.erase(name.begin());
        if (!name.empty()) fonts_[tableFont_].name = name;
    }

    // Ends a colour entry at its ';' (an entry without components is the automatic colour).
    void CommitColour() {
        // Entry k is \cfk; -1 marks an entry with no components, which Text leaves as rgb 0.
        colours_.push_back(colourSet_ ? static_cast<int>(colour_) : -1);
        colour_ = 0;
        colourSet_ = false;
    }

    void Text(std::string_view text) {
        // Words such as \par reach here from any destination, so text outside the Text destination
        // is dropped here.
        if (stack_.empty() || State().destination != Destination::Text) return;
        const GroupState& s = State();
        StyledRun style;
        // The style is built anew for each piece; an unknown font number leaves fontName empty,
        // and an out-of-range \cf leaves rgb 0.
        const int font = s.font < 0 ? defaultFont_ : s.font;
        auto it = fonts_.find(font);
        if (it != fonts_.end()) style.fontName = it->second.name;
        style.halfPoints = s.halfPoints;
        if (s.colour >= 0 && s.colour < static_cast<int>(colours_.size()) && colours_[s.colour] >= 0)
            style.rgb = static_cast<std::uint32_t>(colours_[s.colour]);
        style.bold = s.bold;
        style.italic = s.italic;
        style.underline = s.underline;
        out_.Append(style, text);
    }

    std::string_view in_;
    StyledText& out_;
    std::size_t pos_ = 0;
    std::vector<GroupState> stack_;
    // Keyed by the \f number; an entry exists once a name or \fcharset for that number has been
    // read.
    std::map<int, FontEntry> fonts_;
    std::vector<int> colours_;  // entry k is \cfk; -1 the automatic colour
    // Number of the font-table entry being read; the name bytes gather in fontName_.
    int tableFont_ = 0;
    std::string fontName_;
    std::uint32_t colour_ = 0;
    bool colourSet_ = false;
    int codePage_ = 0;
    int defaultFont_ = 0;
    int skipBytes_ = 0;
    // 0 when no high surrogate is waiting.
    std::uint32_t highSurrogate_ = 0;
};

}  // namespace

bool ReadRtf(std::string_view rtf, StyledText& out, std::string* error) {
    // Cleared first, so after a failure out holds only what this read produced.
    out.runs.clear();
    RtfReader reader(rtf, out);
    return reader.Read(error);
}

}  // namespace chenglan
