// Runs chenglan-cli as a user runs it (UTF-8 in and out) for the command-line tests.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "text/Gbk.h"

namespace chenglan {

struct CliRun {
    int exit = -1;
    std::string out;  // stdout and stderr together
};

inline CliRun Cli(const std::string& utf8Args) {
    const std::string command = std::string(CHENGLAN_BINARY_DIR) + "/bin/chenglan-cli " + utf8Args + " 2>&1";
    CliRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    const int status = pclose(pipe);
    run.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline std::string U8(std::u8string_view s) { return Utf8Literal(s); }

}  // namespace chenglan
