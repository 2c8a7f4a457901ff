/*
 * Looks up the stroke count of each GBK character in the stroke table, or rewrites the count of
 * one character. The table is checked before the argument is converted, so a missing or broken
 * table is reported whatever the characters are. A lookup walks the converted text one GBK
 * character at a time and reports each on its own line.
 */
#include "casting/StrokeTable.h"
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "text/AppDir.h"
#include "text/Gbk.h"

namespace chenglan::cli {
namespace {

const char* kUsage =
    "usage: chenglan-cli strokes CHARACTERS [--table FILE]\n"
    "       chenglan-cli strokes --set CHARACTER COUNT [--table FILE]\n"
    "Prints the stroke count of each character (of its traditional form) from the stroke table, or\n"
    "rewrites the count of one character (1 to 50). The table is dat/hzlen.dat beside the program\n"
    "unless --table is given.\n";

}  // namespace

int RunStrokes(const Words& words) {
    Args args(words, {"table"}, {"set"});
    if (!args.error().empty()) return UsageError(args.error(), kUsage);
    if (args.has("help")) {
        PrintUtf8(kUsage);
        return kExitOk;
    }
    const auto& pos = args.positional();
    const bool set = args.has("set");
    // --set takes exactly two positionals, CHARACTER and COUNT; a plain lookup takes exactly one.
    if (set ? pos.size() != 2 : pos.size() != 1)
        return UsageError(set ? "--set needs a CHARACTER and a COUNT" : "strokes needs CHARACTERS", kUsage);
    const std::string table = args.value("table").value_or(StrokeTablePath(ApplicationDirectory()));
    if (StrokeEditResult there = CheckStrokeTable(table); !there.ok) return FailGbk(there.message);

    std::string text, error;
    if (!ArgToGbk(pos[0], text, error)) return FailUtf8(error);
    if (text.empty()) return UsageError("strokes needs at least one character", kUsage);
    if (set) {
        // As in the editor: look the character up first; only a character with a count is rewritten.
        int count = 0;
        StrokeEditResult found = FindStrokesForEdit(table, text, count);
        if (!found.ok) return FailGbk(found.message);
        // A count of zero counts as not found, so a character with no count yet cannot be given
        // one here.
        if (count == 0) return FailGbk("找不到这个汉字的笔画");
        // COUNT goes over as the text that was typed, unparsed.
        StrokeEditResult written = RewriteStrokes(table, text, pos[1]);
        if (!written.ok) return FailGbk(written.message);
        PrintGbk(written.message + "\n");
        return kExitOk;
    }
    int status = kExitOk;
    for (std::size_t i = 0; i < text.size();) {
        const std::string character = text.substr(i, GbkCharLength(text, i));
        i += character.size();
        int count = 0;
        StrokeEditResult found = FindStrokesForEdit(table, character, count);
        if (!found.ok) {
            // A character that fails sets the exit status, and the loop goes on, so every
            // character is still tried.
            status = FailGbk(character + "：" + found.message);
            continue;
        }
        PrintGbk(character + " " + std::to_string(count) + "\n");
    }
    return status;
}

}  // namespace chenglan::cli
