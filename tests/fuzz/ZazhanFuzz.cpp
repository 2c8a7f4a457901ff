// The ancient divinations file dat/zazhan.txt as its window and chenglan-cli read it: any bytes
// are read without harm; only GBK text is taken, and then every kind's section is GBK text made of
// whole lines of the file.
#include <string>

#include "FuzzSupport.h"
#include "divination/AncientDivinations.h"
#include "text/Gbk.h"

using namespace chenglan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto lines = AncientDivinationLines(bytes);
    FUZZ_CHECK(lines.has_value() == IsGbkText(bytes));
    if (!lines) return 0;
    for (const std::string& line : *lines) FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
    for (const std::string& kind : AncientDivinationKinds(*lines)) {
        const std::string section = AncientDivinationSection(*lines, kind);
        FUZZ_CHECK(IsGbkText(section));
        FUZZ_CHECK(section.empty() || section.back() == '\n');
    }
    return 0;
}
