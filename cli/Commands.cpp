/*
 * Holds the table of subcommands: each entry has a name, a one-line description and the function
 * that runs it. The run functions are declared here and defined in their own command files.
 */
#include "cli/Commands.h"

namespace chenglan::cli {

// Each command lives in its own file (cli/Cmd<Name>.cpp).
int RunText(const Words& words);
int RunCalendar(const Words& words);
int RunCast(const Words& words);
int RunStrokes(const Words& words);
int RunRecords(const Words& words);
int RunReading(const Words& words);
int RunClassic(const Words& words);
int RunJudgments(const Words& words);
int RunLiuren(const Words& words);
int RunLot(const Words& words);
int RunZazhan(const Words& words);

// The vector is built once, on the first call, and every later call returns the same object. Its
// order is the order written here.
const std::vector<Command>& AllCommands() {
    static const std::vector<Command> commands = {
        {"text", "print a numbered text of the text table", RunText},
        {"calendar", "the perpetual calendar 1900-2050: days, lunar dates, months, terms", RunCalendar},
        {"cast", "cast a hexagram by number, characters, coins, time, name, trigrams or at random", RunCast},
        {"strokes", "look up or rewrite stroke counts in the stroke table", RunStrokes},
        {"records", "list, show, search, delete, export, import or clear the saved cases", RunRecords},
        {"reading", "compose the six-line and plum-blossom readings of a cast", RunReading},
        {"classic", "the I-Ching texts of one hexagram, as the text viewer lays them out", RunClassic},
        {"judgments", "the subjects of the traditional judgments and their numbered sentences", RunJudgments},
        {"liuren", "the Liu Ren hour lesson of a lunar month, a lunar day and an hour", RunLiuren},
        {"lot", "draw a Zhuge lot from three Chinese characters", RunLot},
        {"zazhan", "the ancient miscellaneous divinations: their kinds, or one kind's text", RunZazhan},
    };
    return commands;
}

}  // namespace chenglan::cli
