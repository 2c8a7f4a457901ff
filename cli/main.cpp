// chenglan-cli: every core capability of 澄岚六爻 without a window. Output is UTF-8.
#include <cstring>
#include <string>

#include "ProgramInfo.h"
#include "cli/Commands.h"
#include "cli/Output.h"

namespace {

std::string Usage() {
    std::string text = "usage: chenglan-cli COMMAND [ARGS...]\n\ncommands:\n";
    for (const auto& c : chenglan::cli::AllCommands()) {
        text += "  ";
        text += c.name;
        text.append(12 - std::min<std::size_t>(11, std::strlen(c.name)), ' ');
        text += c.summary;
        text += '\n';
    }
    text += "\n'chenglan-cli COMMAND --help' shows a command's usage; 'chenglan-cli --version' the version.\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace chenglan::cli;
    if (argc < 2) return UsageError("no command given", Usage());
    std::string name = argv[1];
    if (name == "--help" || name == "-h" || name == "help") {
        PrintUtf8(Usage());
        return kExitOk;
    }
    if (name == "--version") {
        PrintUtf8(std::string("chenglan-cli ") + chenglan::kProgramVersion + "\n");
        return kExitOk;
    }
    Words words(argv + 2, argv + argc);
    for (const auto& c : AllCommands())
        if (name == c.name) return c.run(words);
    return UsageError("unknown command '" + name + "'", Usage());
}
