// chenglan-cli: every core capability of 澄岚六爻 without a window. Output is UTF-8.
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "ProgramInfo.h"
#include "cli/Commands.h"
#include "cli/Output.h"
#include "script/Script.h"

namespace {

std::string Usage() {
    std::string text = "usage: chenglan-cli COMMAND [ARGS...]\n\ncommands:\n";
    for (const auto& c : chenglan::cli::AllCommands()) {
        text += "  ";
        text += c.name;
        // Names are padded to 12 columns, with at least one space: a 7-letter name gets 5 spaces,
        // so its summary starts at column 14, while a name of 11 or more letters gets a single
        // space.
        text.append(12 - std::min<std::size_t>(11, std::strlen(c.name)), ' ');
        text += c.summary;
        text += '\n';
    }
    text +=
        "\nEvery command takes --script simplified|traditional|tw|hk: the script its Chinese is printed in\n"
        "(traditional is Taiwan's forms, hk Hong Kong's; the default follows the locale: zh_TW -> tw,\n"
        "zh_HK and zh_MO -> hk, else simplified). Chinese is taken in either script.\n";
    text += "\n'chenglan-cli COMMAND --help' shows a command's usage; 'chenglan-cli --version' the version.\n";
    return text;
}

// Takes "--script X" or "--script=X" out of `words` (wherever it stands); false, with `error`
// set, for a script it does not know.
bool TakeScript(std::vector<std::string>& words, chenglan::Script& script, std::string& error) {
    // The locale's script is the starting point, so any --script overrides it. When --script is
    // given more than once, the last one wins.
    script = chenglan::ScriptOfEnvironment();
    for (std::size_t i = 0; i < words.size();) {
        std::string value;
        if (words[i] == "--script") {
            if (i + 1 >= words.size()) {
                error = "--script needs a value: simplified, traditional, tw or hk";
                return false;
            }
            value = words[i + 1];
            // Both words are erased and `i` is not advanced, so the word that moves into position
            // `i` is examined next.
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i),
                        words.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        } else if (words[i].starts_with("--script=")) {
            // Nine is the length of "--script=".
            value = words[i].substr(9);
            words.erase(words.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
            continue;
        }
        const std::optional<chenglan::Script> named = chenglan::ScriptOfName(value);
        if (!named) {
            error = "unknown script '" + value + "' (simplified, traditional, tw or hk)";
            return false;
        }
        script = *named;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace chenglan::cli;
    std::vector<std::string> all(argv + 1, argv + argc);
    chenglan::Script script;
    std::string scriptError;
    // --script is taken out before the command name is read, so it may stand anywhere, even before
    // the command.
    if (!TakeScript(all, script, scriptError)) return UsageError(scriptError, Usage());
    PrintIn(script);
    // This is checked after --script is removed, so "chenglan-cli --script tw" alone is refused as
    // having no command.
    if (all.empty()) return UsageError("no command given", Usage());
    std::string name = all.front();
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUtf8(Usage());
        return kExitOk;
    }
    if (name == "--version") {
        PrintUtf8(std::string("chenglan-cli ") + chenglan::kProgramVersion + "\n");
        return kExitOk;
    }
    // The command receives only the words after its name, with --script already removed.
    Words words(all.begin() + 1, all.end());
    // The first command whose name matches exactly gets the words. Help and version were caught
    // above, so they never reach this search.
    for (const auto& c : AllCommands())
        if (name == c.name) return c.run(words);
    return UsageError("unknown command '" + name + "'", Usage());
}
