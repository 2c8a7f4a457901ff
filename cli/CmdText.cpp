/*
 * Prints one entry of the built-in text table by its numeric id, or with --list every id that has
 * a text, in table order.
 */
#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "cli/ParseInt.h"
#include "text/TextTable.h"

namespace chenglan::cli {

int RunText(const Words& words) {
    static const char* usage =
        "usage: chenglan-cli text ID\n"
        "       chenglan-cli text --list\n"
        "Prints text ID of the text table (UTF-8); --list prints every id that has a text.\n";
    Args args(words, {}, {"list"});
    if (!args.error().empty()) return UsageError(args.error(), usage);
    if (args.has("help")) {
        PrintUtf8(usage);
        return kExitOk;
    }
    if (args.has("list")) {
        for (int i = 0; i < TextTable::Count(); ++i) PrintUtf8(std::to_string(TextTable::IdAt(i)) + "\n");
        return kExitOk;
    }
    if (args.positional().size() != 1) return UsageError("text needs one ID", usage);
    const std::string& word = args.positional()[0];
    int id = 0;
    if (!ParseInt(word, id)) return UsageError("ID must be a number", usage);
    std::string_view text = TextTable::Get(id);
    // An empty text is taken to mean the id has no entry.
    if (text.empty()) return FailUtf8("no text has id " + word);
    // The text is printed through the GBK path, and the closing newline is printed separately.
    PrintGbk(text);
    PrintUtf8("\n");
    return kExitOk;
}

}  // namespace chenglan::cli
