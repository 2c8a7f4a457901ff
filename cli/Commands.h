// The commands of chenglan-cli. Each takes the words after its name and returns the exit code.
#pragma once

#include <string>
#include <vector>

namespace chenglan::cli {

using Words = std::vector<std::string>;

struct Command {
    const char* name;
    const char* summary;  // one line, UTF-8
    int (*run)(const Words& words);
};

// Every command the CLI offers, in the order the help lists them.
const std::vector<Command>& AllCommands();

}  // namespace chenglan::cli
