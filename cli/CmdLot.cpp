/*
 * Converts one word of characters to GBK and draws a Zhuge lot from their stroke counts. The
 * stroke table is taken from the data directory, and the lot text or the refusal is printed in
 * GBK.
 */
#include "casting/StrokeTable.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "divination/ZhugeLots.h"
#include "text/AppDir.h"

namespace chenglan::cli {
namespace {

const char* kUsage =
    "usage: chenglan-cli lot CHARACTERS [--data-dir DIR]\n"
    "Draws one of the 384 Zhuge lots from three Chinese characters (by the stroke counts of their\n"
    "traditional forms in dat/hzlen.dat) and prints it as the window shows it.\n"
    "  --data-dir DIR   the application directory holding dat/ (default: the program's own)\n";

}  // namespace

int RunLot(const Words& words) {
    Args args(words, {"data-dir"}, {});
    if (!args.error().empty()) return UsageError(args.error(), kUsage);
    if (args.has("help")) {
        PrintUtf8(kUsage);
        return kExitOk;
    }
    // The three characters must come as one word; the count of characters is left to DrawLot.
    if (args.positional().size() != 1) return UsageError("lot needs three CHARACTERS as one word", kUsage);
    std::string input, error;
    if (!ArgToGbk(args.positional()[0], input, error)) return FailUtf8(error);
    // The stroke table path is derived from `--data-dir` or, by default, the program's own
    // directory.
    const LotDraw draw = DrawLot(StrokeTablePath(args.value("data-dir").value_or(ApplicationDirectory())), input);
    if (!draw.ok) return FailGbk(draw.message);
    PrintGbk(draw.text + "\n");
    return kExitOk;
}

}  // namespace chenglan::cli
