// The RTF module: round trips of styled text, a RichEdit-style document, faults, and a check that
// LibreOffice reads what we write.
#include "text/Rtf.h"

#include <unistd.h>

#include "text/Gbk.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace chenglan;

namespace {

StyledRun Run(std::string text, std::string font, int halfPoints, std::uint32_t rgb, bool bold = false) {
    StyledRun r;
    r.text = std::move(text);
    r.fontName = std::move(font);
    r.halfPoints = halfPoints;
    r.rgb = rgb;
    r.bold = bold;
    return r;
}

void ExpectRun(const StyledRun& r, const std::string& text, const std::string& font, int halfPoints, std::uint32_t rgb,
               bool bold) {
    EXPECT_EQ(r.text, text);
    EXPECT_EQ(r.fontName, font);
    EXPECT_EQ(r.halfPoints, halfPoints);
    EXPECT_EQ(r.rgb, rgb);
    EXPECT_EQ(r.bold, bold);
}

// A reading as the panes hold it: header, a coloured and enlarged hexagram name, chart lines with
// the GBK line pictures, tabs and RTF specials in the text.
StyledText StyledReading() {
    StyledText t;
    t.runs.push_back(Run("起卦时间：2000年2月5日12时\n", "宋体", 24, 0x000000));
    t.runs.push_back(Run("山水蒙", "宋体", 28, 0xFF0000, true));
    t.runs.push_back(Run("\t之\t山地剥\n", "宋体", 24, 0x000000));
    t.runs.push_back(Run("━━　━━ 兄弟寅木 世\n", "Noto Sans Mono CJK SC", 24, 0x0000FF));
    t.runs.push_back(Run("{braces} \\backslash\\ ○ ×\n", "宋体", 20, 0x008000));
    StyledRun italic = Run("end", "宋体", 24, 0x123456);
    italic.italic = true;
    italic.underline = true;
    t.runs.push_back(italic);
    return t;
}

}  // namespace

TEST(Rtf, StyledReadingRoundTrips) {
    const StyledText written = StyledReading();
    const std::string rtf = WriteRtf(written);
    EXPECT_EQ(rtf.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u);
    EXPECT_NE(rtf.find("{\\colortbl ;"), std::string::npos);
    EXPECT_NE(rtf.find("\\'c9\\'bd"), std::string::npos);  // 山 as \'hh escapes
    for (char c : rtf) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << "the file is 7-bit";

    StyledText read;
    std::string error;
    ASSERT_TRUE(ReadRtf(rtf, read, &error)) << error;
    ASSERT_EQ(read.runs.size(), written.runs.size());
    for (std::size_t i = 0; i < read.runs.size(); ++i) {
        SCOPED_TRACE(i);
        const StyledRun& a = written.runs[i];
        ExpectRun(read.runs[i], a.text, a.fontName, a.halfPoints, a.rgb, a.bold);
        EXPECT_EQ(read.runs[i].italic, a.italic);
        EXPECT_EQ(read.runs[i].underline, a.underline);
    }
    EXPECT_EQ(WriteRtf(read), rtf);
}

// Every byte of a pane's text and of a font name comes back as it was written: NUL, a lone CR
// and other control bytes in the text, a ';' (which ends a name in the font table) in a name.
TEST(Rtf, ControlBytesAndSemicolonsComeBackAsWritten) {
    StyledText written;
    written.Append(::Run("", "Font;One", 24, 0x112233), std::string("a\0b\rc\r\nd\x01\x1B\x7F\te\n", 14));
    written.Append(::Run("", "Font;One", 30, 0x112233), "\xD5\xC5\\{}");
    StyledText read;
    std::string error;
    ASSERT_TRUE(ReadRtf(WriteRtf(written), read, &error)) << error;
    ASSERT_EQ(read.runs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const StyledRun& a = written.runs[i];
        ExpectRun(read.runs[i], a.text, a.fontName, a.halfPoints, a.rgb, a.bold);
    }
}

TEST(Rtf, EmptyAndUnstyledDocuments) {
    StyledText empty;
    StyledText read;
    ASSERT_TRUE(ReadRtf(WriteRtf(empty), read));
    EXPECT_TRUE(read.runs.empty());

    StyledText plain;
    plain.Append(StyledRun{}, "a\nb");
    ASSERT_TRUE(ReadRtf(WriteRtf(plain), read));
    ASSERT_EQ(read.runs.size(), 1u);
    EXPECT_EQ(read.runs[0].text, "a\nb");
}

TEST(Rtf, ReadsWhatRichEditWrites) {
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil\\fcharset134 "
        "\\'cb\\'ce\\'cc\\'e5;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\r\n"
        "{\\*\\generator Msftedit 5.41.21.2510;}\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs24 "
        "\\'c7\\'ac\\'ce\\'aa\\'cc\\'ec\\cf1\\b\\fs28 \\'ca\\'c0\\par\r\n"
        "\\cf2\\b0\\fs24 abc\\{\\}\\\\\\tab\\u20013?x\\par\r\n"
        "{\\info{\\title hidden}}\\f1\\cf0 Hello\\~world\\par\r\n"
        "\\plain\\uc2\\u22320\\'b5\\'d8\\lquote ok\\rquote\\par\r\n"
        "}\r\n";
    StyledText read;
    std::string error;
    ASSERT_TRUE(ReadRtf(rtf, read, &error)) << error;
    ASSERT_EQ(read.runs.size(), 5u);
    ExpectRun(read.runs[0], "乾为天", "宋体", 24, 0, false);
    ExpectRun(read.runs[1], "世\n", "宋体", 28, 0xFF0000, true);
    ExpectRun(read.runs[2], "abc{}\\\t中x\n", "宋体", 24, 0x0000FF, false);
    ExpectRun(read.runs[3], "Hello world\n", "Arial", 24, 0, false);
    // \plain returns to the default font; \uc2 skips both fallback bytes of 地.
    ExpectRun(read.runs[4], "地'ok'\n", "宋体", 24, 0, false);
}

TEST(Rtf, WesternCodePageBytesAreConverted) {
    // é (0xE9 in Windows-1252) is held by GBK; a character GBK lacks becomes '?'.
    const std::string rtf =
        "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\\f0 caf\\'e9 \\u9731?}";
    StyledText read;
    ASSERT_TRUE(ReadRtf(rtf, read));
    EXPECT_EQ(read.PlainText(), "caf\xA8\xA6 ?");
}

TEST(Rtf, RefusesWhatIsNotACompleteDocument) {
    StyledText read;
    std::string error;
    EXPECT_FALSE(ReadRtf("plain text", read, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadRtf("{\\rtf1\\ansi {\\b bold}", read, &error));
    EXPECT_EQ(read.PlainText(), "bold");  // what was read up to the fault
    EXPECT_FALSE(ReadRtf("", read, &error));
    EXPECT_TRUE(LooksLikeRtf("\r\n{\\rtf1 x}"));
    EXPECT_FALSE(LooksLikeRtf("{\\rt"));
}

TEST(Rtf, CutDocumentsAreRefusedSafely) {
    const std::string rtf = WriteRtf(StyledReading());
    const std::size_t closing = rtf.rfind('}');
    StyledText read;
    for (std::size_t n = 0; n < closing; ++n) EXPECT_FALSE(ReadRtf(rtf.substr(0, n), read)) << n;
    EXPECT_TRUE(ReadRtf(rtf.substr(0, closing + 1), read));
    // Escapes and binary runs that stop at the end of the bytes (read past the end would show
    // under the sanitizers).
    for (const char* cut :
         {"{\\rtf1 \\'", "{\\rtf1 \\'c", "{\\rtf1 \\u", "{\\rtf1 \\u-", "{\\rtf1 \\bin99999 x}", "{\\rtf1 \\"})
        EXPECT_FALSE(ReadRtf(cut, read)) << cut;
    EXPECT_TRUE(ReadRtf("{\\rtf1 a}}}", read));  // what follows the document's group is not read
    EXPECT_EQ(read.PlainText(), "a");
    EXPECT_TRUE(ReadRtf("{\\rtf1 \\uc9999\\u20013 x}", read));  // a fallback longer than the group
    EXPECT_EQ(read.PlainText(), "\xD6\xD0");
}

TEST(Rtf, LibreOfficeConvertsAWrittenFileToPdf) {
    if (std::system("command -v libreoffice >/dev/null 2>&1") != 0) GTEST_SKIP() << "libreoffice is not installed";
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext is not installed";
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("chenglan-rtf-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        std::ofstream f(dir / "reading.rtf", std::ios::binary);
        f << WriteRtf(StyledReading());
    }
    const std::string convert = "cd '" + dir.string() + "' && HOME='" + dir.string() +
                                "' libreoffice --headless --convert-to pdf reading.rtf >/dev/null 2>&1 && "
                                "pdftotext -enc UTF-8 reading.pdf reading.txt";
    ASSERT_EQ(std::system(convert.c_str()), 0);
    std::ifstream txt(dir / "reading.txt", std::ios::binary);
    std::stringstream text;
    text << txt.rdbuf();
    EXPECT_NE(text.str().find(Utf8Literal(u8"\u5c71\u6c34\u8499")), std::string::npos);  // 山水蒙
    EXPECT_NE(text.str().find("backslash"), std::string::npos);
    std::filesystem::remove_all(dir);
}
