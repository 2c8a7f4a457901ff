// Command-line arguments of one chenglan-cli command: positionals, flags and valued options.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace chenglan::cli {

class Args {
public:
    // Parses `raw` (the words after the command name). `valued` are options that take a value
    // ("--time X" or "--time=X"), `flags` options that take none. Anything else starting with
    // "--" is an error (see error()), except "--help", which every command accepts.
    Args(const std::vector<std::string>& raw, const std::set<std::string>& valued, const std::set<std::string>& flags);

    const std::vector<std::string>& positional() const { return positional_; }
    bool has(const std::string& name) const;
    std::optional<std::string> value(const std::string& name) const;
    // Empty when parsing succeeded, else what was wrong (UTF-8).
    const std::string& error() const { return error_; }

private:
    std::vector<std::string> positional_;
    std::vector<std::pair<std::string, std::string>> options_;
    std::string error_;
};

}  // namespace chenglan::cli
