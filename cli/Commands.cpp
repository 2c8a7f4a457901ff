#include "cli/Commands.h"

namespace chenglan::cli {

// Each command lives in its own file (cli/Cmd<Name>.cpp).
int RunText(const Words& words);

const std::vector<Command>& AllCommands() {
    static const std::vector<Command> commands = {
        {"text", "print a numbered text of the text table", RunText},
    };
    return commands;
}

}  // namespace chenglan::cli
