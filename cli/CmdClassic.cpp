/*
 * Prints the classic text of one hexagram, as the text viewer shows it, in GBK with CR LF line
 * ends. The argument is read as a number when it parses as an integer and as a name otherwise.
 * Numbers are in received order, or in palace order with `--palace-order`, and names are looked up
 * after conversion to GBK. Each path yields a palace-order number, which is split into palace and
 * place to fetch the page.
 */
#include <string>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ParseInt.h"
#include "reference/ClassicTextPage.h"
#include "reference/ReceivedOrder.h"
#include "text/Gbk.h"

namespace chenglan::cli {
namespace {

const std::string kUsage = Utf8Literal(
    u8"usage: chenglan-cli classic NAME-OR-NUMBER [--palace-order]\n"
    u8"Prints one hexagram of the I-Ching as the text viewer shows it (UTF-8, CR LF line ends):\n"
    u8"its name, its six lines drawn top line first, then the judgment with its 彖 and 象\n"
    u8"commentaries and the six line texts from the bottom up (乾 and 坤 add 用九 and 用六).\n"
    u8"  NAME-OR-NUMBER  a name as in the name table (天风姤, 火天大有) or its short form (姤, 大有,\n"
    u8"                  乾), in either script (天風姤), or its number in the received order of the\n"
    u8"                  printed I-Ching, 1 (乾) to 64 (未济), 44 being 姤\n"
    u8"  --palace-order  the number is in palace order instead, 0 (乾为天) to 63 (水地比), as\n"
    u8"                  `reading --json` prints it\n");

// The palace-order number of a hexagram name (UTF-8); -1, with the refusal in `problem`, when none.
int HexagramOfName(const std::string& word, std::string& problem) {
    // Fails with the conversion's message when the word cannot be put into GBK.
    std::string gbk;
    if (!ArgToGbk(word, gbk, problem)) return -1;
    const int number = HexagramNumberOfName(gbk);
    // The message quotes the word as typed, in UTF-8, not its GBK form.
    if (number < 0) problem = Utf8Literal(u8"没有“") + word + Utf8Literal(u8"”这个卦名");
    return number;
}

}  // namespace

int RunClassic(const Words& words) {
    Args args(words, {}, {"palace-order"});
    if (!args.error().empty()) return UsageError(args.error(), kUsage);
    if (args.has("help")) {
        PrintUtf8(kUsage);
        return kExitOk;
    }
    if (args.positional().size() != 1) return UsageError("classic needs one hexagram name or number", kUsage);
    const std::string& word = args.positional()[0];
    int number = -1;
    // Any word that parses as an integer is taken as a number and never as a name.
    if (ParseInt(word, number)) {
        if (args.has("palace-order")) {
            if (number < 0 || number > 63) return UsageError("the number must be 0-63 in palace order", kUsage);
        } else {
            // Converts the received-order number to palace order; out-of-range numbers come back
            // negative.
            number = HexagramOfReceivedNumber(number);
            if (number < 0) return UsageError("the number must be 1-64", kUsage);
        }
    } else {
        std::string problem;
        number = HexagramOfName(word, problem);
        if (number < 0) return FailUtf8(problem);
    }

    // Splits the palace-order number into a palace index (quotient) and a place within that palace
    // (remainder).
    const ClassicTextPage page = ClassicPage(number / kHexagramsPerPalace, number % kHexagramsPerPalace);
    PrintGbk(page.name + "\r\n");
    for (const std::string& drawing : page.drawings) PrintGbk(drawing + "\r\n");
    PrintGbk(page.text);
    // Guarantees that the output ends with a CR LF even when the page text does not.
    if (!page.text.ends_with("\r\n")) PrintUtf8("\r\n");
    return kExitOk;
}

}  // namespace chenglan::cli
