// Runs chenglan-cli as a user runs it (UTF-8 in and out) for the command-line tests.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "text/Gbk.h"

namespace chenglan {

struct CliRun {
    int exit = -1;
    std::string out;  // stdout and stderr together
};

// Runs a shell command line.
inline CliRun Shell(const std::string& utf8Command) {
    const std::string command = utf8Command + " 2>&1";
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

inline std::string CliPath() { return std::string(CHENGLAN_BINARY_DIR) + "/bin/chenglan-cli"; }

inline CliRun Cli(const std::string& utf8Args) { return Shell(CliPath() + " " + utf8Args); }

inline std::string U8(std::u8string_view s) { return Utf8Literal(s); }

inline std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace chenglan
