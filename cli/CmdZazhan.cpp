/*
 * Lists the kinds of ancient miscellaneous divination read from dat/zazhan.txt, or prints the
 * section of one kind. The file is read and its kinds are collected first. An empty list of kinds
 * is an error even when no KIND is asked for. A KIND is matched exactly first, then in either
 * script, and the stored spelling is then used to find its section.
 */
#include <algorithm>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "divination/AncientDivinations.h"
#include "script/TwoScriptNames.h"
#include "text/AppDir.h"
#include "text/PathText.h"

namespace chenglan::cli {
namespace {

const char* kUsage =
    "usage: chenglan-cli zazhan [KIND] [--data-dir DIR]\n"
    "Without KIND lists the kinds of the ancient miscellaneous divinations in dat/zazhan.txt, one a\n"
    "line; with KIND prints that kind's text as the window shows it.\n"
    "  --data-dir DIR   the application directory holding dat/ (default: the program's own)\n";

}  // namespace

int RunZazhan(const Words& words) {
    Args args(words, {"data-dir"}, {});
    if (!args.error().empty()) return UsageError(args.error(), kUsage);
    if (args.has("help")) {
        PrintUtf8(kUsage);
        return kExitOk;
    }
    const auto& pos = args.positional();
    // Zero positionals lists the kinds and one prints a section; more than one is a usage error.
    if (pos.size() > 1) return UsageError("zazhan takes at most one KIND", kUsage);
    const std::string path = AncientDivinationsPath(args.value("data-dir").value_or(ApplicationDirectory()));
    std::string error;
    const auto lines = ReadAncientDivinations(path, &error);
    if (!lines) return FailGbk(error);
    const std::vector<std::string> kinds = AncientDivinationKinds(*lines);
    if (kinds.empty()) return FailGbk("古代杂占文件 " + PathForMessage(path) + " 中没有占问的类别");
    if (pos.empty()) {
        for (const std::string& kind : kinds) PrintGbk(kind + "\n");
        return kExitOk;
    }
    std::string kind;
    if (!ArgToGbk(pos[0], kind, error)) return FailUtf8(error);
    // Typed in either script (耳鳴 is 耳鸣).
    auto known = std::find(kinds.begin(), kinds.end(), kind);
    if (known == kinds.end())
        known =
            std::find_if(kinds.begin(), kinds.end(), [&](const std::string& k) { return SameInEitherScript(k, kind); });
    if (known == kinds.end()) return FailGbk("没有“" + kind + "”这一类占问");
    // The kind is replaced by the file's own spelling so that the section lookup finds the text
    // under the heading it has in the file.
    kind = *known;
    const std::string section = AncientDivinationSection(*lines, kind);
    // A kind whose section is empty is reported as an error, not printed as a blank.
    if (section.empty()) return FailGbk("古代杂占文件 " + PathForMessage(path) + " 中“" + kind + "”一类没有内容");
    PrintGbk(section);
    return kExitOk;
}

}  // namespace chenglan::cli
