/*
 * Lists the subjects of the traditional judgments, or prints the sentences for one subject read
 * from the judgments file in the data directory. The subject is converted to GBK and matched
 * against the known subjects, first exactly and then in either script. The stored spelling is used
 * to look up the file, and an empty result is reported as an error.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "cli/Args.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "reference/Judgments.h"
#include "script/TwoScriptNames.h"
#include "text/AppDir.h"
#include "text/Gbk.h"
#include "text/PathText.h"

namespace chenglan::cli {
namespace {

std::string SubjectList() {
    std::string list;
    // Subjects are stored in GBK, so each one is converted for UTF-8 output, one per line.
    for (const std::string& subject : JudgmentSubjects()) list += Utf8ForDisplay(subject) + "\n";
    return list;
}

// Built on each call so that the usage text ends with the current subject list.
std::string Usage() {
    return Utf8Literal(
               u8"usage: chenglan-cli judgments [SUBJECT] [--data-dir DIR]\n"
               u8"Without SUBJECT lists the subjects of the traditional judgments (断语); with one\n"
               u8"prints its numbered sentences (\"1:...\", CR LF line ends) from DIR/dat/meihy.dat.\n"
               u8"  --data-dir DIR  the application directory (default: the program's own)\n"
               u8"subjects:\n") +
           SubjectList();
}

}  // namespace

int RunJudgments(const Words& words) {
    Args args(words, {"data-dir"}, {});
    if (!args.error().empty()) return UsageError(args.error(), Usage());
    if (args.has("help")) {
        PrintUtf8(Usage());
        return kExitOk;
    }
    if (args.positional().size() > 1) return UsageError("judgments takes at most one subject", Usage());
    // With no subject, only the list is printed and no data file is read.
    if (args.positional().empty()) {
        PrintUtf8(SubjectList());
        return kExitOk;
    }
    std::string subject, problem;
    if (!ArgToGbk(args.positional()[0], subject, problem)) return UsageError(problem, Usage());
    // Typed in either script (天氣 is 天气).
    const std::vector<std::string>& subjects = JudgmentSubjects();
    // An exact match is tried first; only if it fails are the subjects compared across the two
    // scripts.
    auto known = std::find(subjects.begin(), subjects.end(), subject);
    if (known == subjects.end())
        known = std::find_if(subjects.begin(), subjects.end(),
                             [&](const std::string& s) { return SameInEitherScript(s, subject); });
    if (known == subjects.end()) return UsageError("no subject '" + args.positional()[0] + "'", Usage());
    // Switches to the stored spelling, because the data file is keyed by it rather than by the
    // form the user typed.
    subject = *known;

    const std::string path = args.value("data-dir").value_or(ApplicationDirectory()) + "/dat/meihy.dat";
    IniFile meihy;
    std::string error;
    if (!LoadJudgments(path, meihy, error)) return FailGbk(error);
    const std::string text = JudgmentSentencesIn(meihy, subject);
    // A subject that is known but has no sentences in this file is reported as an error, not
    // printed as empty output.
    if (text.empty()) return FailGbk("断语文件 " + PathForMessage(path) + " 中没有“" + subject + "”的断语");
    PrintGbk(text);
    return kExitOk;
}

}  // namespace chenglan::cli
