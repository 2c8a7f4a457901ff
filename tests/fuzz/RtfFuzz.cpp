// The RTF reader and writer of the pane files. Any bytes are read without harm, and what the
// writer writes reads back byte for byte with the style of every byte: styled text made from the
// input (any text bytes, NUL and CR among them), and whatever the reader made of the input.
#include <vector>

#include "FuzzSupport.h"
#include "text/Rtf.h"

using namespace chenglan;
using chenglan::fuzz::InputReader;

namespace {

// The style of each text byte, to compare documents whose runs were joined or split otherwise.
struct ByteStyle {
    char byte;
    const StyledRun* run;
};

std::vector<ByteStyle> Bytes(const StyledText& text) {
    std::vector<ByteStyle> out;
    for (const StyledRun& run : text.runs)
        for (char c : run.text) out.push_back({c, &run});
    return out;
}

// Every byte comes back with its size, colour, weight, slant and underline, and with its font
// where the written run named one (an unnamed font is the document's default, which has a name
// once written).
void ExpectReadBack(const StyledText& written) {
    StyledText read;
    std::string error;
    FUZZ_CHECK(ReadRtf(WriteRtf(written), read, &error));
    const std::vector<ByteStyle> a = Bytes(written), b = Bytes(read);
    FUZZ_CHECK(a.size() == b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        const StyledRun &x = *a[i].run, &y = *b[i].run;
        FUZZ_CHECK(a[i].byte == b[i].byte);
        FUZZ_CHECK(x.halfPoints == y.halfPoints && x.rgb == y.rgb);
        FUZZ_CHECK(x.bold == y.bold && x.italic == y.italic && x.underline == y.underline);
        FUZZ_CHECK(x.fontName.empty() || x.fontName == y.fontName);
    }
}

// A font name as a settings file may give one: any bytes but blanks at either end.
std::string FontName(InputReader& in) {
    std::string name = in.Bytes(12);
    while (!name.empty() && name.back() == ' ') name.pop_back();
    while (!name.empty() && name.front() == ' ') name.erase(name.begin());
    return name;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputReader in(data, size);
    if (in.Byte() % 2 == 0) {
        // The input as a document a user received.
        const std::string_view bytes = in.Rest();
        StyledText read;
        std::string error;
        if (!ReadRtf(bytes, read, &error)) FUZZ_CHECK(!error.empty());
        ExpectReadBack(read);
        return 0;
    }
    // The input as styled text, as a pane holds it.
    StyledText text;
    while (!in.Empty()) {
        StyledRun style;
        style.fontName = in.Byte() % 4 == 0 ? std::string() : FontName(in);
        style.halfPoints = 1 + static_cast<int>(in.Below(400));
        style.rgb = static_cast<std::uint32_t>(in.Byte() | (in.Byte() << 8) | (in.Byte() << 16));
        const std::uint8_t flags = in.Byte();
        style.bold = flags & 1;
        style.italic = flags & 2;
        style.underline = flags & 4;
        text.Append(style, in.Bytes(64));
    }
    ExpectReadBack(text);
    return 0;
}
