/*
 * Splits the words in one pass into positionals and (name, value) option pairs, stopping at the
 * first error. has() and value() then scan the pairs, so an option may appear more than once.
 */
#include "cli/Args.h"

namespace chenglan::cli {

Args::Args(const std::vector<std::string>& raw, const std::set<std::string>& valued,
           const std::set<std::string>& flags) {
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const std::string& word = raw[i];
        // Words shorter than three characters, such as "--" or "-x", and any word without a
        // leading "--" are positional.
        if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
            positional_.push_back(word);
            continue;
        }
        std::string name = word.substr(2);
        std::optional<std::string> inlineValue;
        if (auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        if (name == "help" && !inlineValue) {
            options_.emplace_back(name, "");
        } else if (valued.count(name)) {
            if (inlineValue) {
                options_.emplace_back(name, *inlineValue);
            } else if (i + 1 < raw.size()) {
                // The next word is taken as the value even when it starts with "--" itself.
                options_.emplace_back(name, raw[++i]);
            } else {
                error_ = "option --" + name + " needs a value";
                // Parsing stops here, and the options read so far stay in place.
                return;
            }
        } else if (flags.count(name) && !inlineValue) {
            options_.emplace_back(name, "");
        } else {
            // This also catches "--help=x" and a flag given with "=value".
            error_ = "unknown option --" + name;
            return;
        }
    }
}

bool Args::has(const std::string& name) const {
    for (const auto& [n, v] : options_)
        if (n == name) return true;
    return false;
}

std::optional<std::string> Args::value(const std::string& name) const {
    std::optional<std::string> found;
    for (const auto& [n, v] : options_)
        if (n == name) found = v;  // the last occurrence wins
    return found;
}

}  // namespace chenglan::cli
