// Output of chenglan-cli: the core's GBK text goes out as UTF-8; errors go to stderr.
#pragma once

#include <string>
#include <string_view>

#include "script/Script.h"

namespace chenglan::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailure = 1;  // the system refused or failed (its own message)
inline constexpr int kExitUsage = 2;    // the command line was wrong

// The script Chinese goes out in, chosen once by main before the command runs (--script, else the
// locale's): the core's texts and what the commands print as content, one character for one; the
// messages on stderr as the program's own words.
void PrintIn(Script script);

// Writes GBK text to stdout as UTF-8.
void PrintGbk(std::string_view gbk);
// Writes UTF-8 text to stdout as it is (its Chinese in the chosen script).
void PrintUtf8(std::string_view utf8);
// Writes the system's GBK message to stderr as UTF-8 (with a newline) and returns kExitFailure.
int FailGbk(std::string_view gbkMessage);
// Writes a UTF-8 message to stderr (with a newline) and returns kExitFailure.
int FailUtf8(std::string_view utf8Message);
// Writes a usage complaint and the usage text to stderr and returns kExitUsage.
int UsageError(std::string_view problem, std::string_view usage);
// Converts a UTF-8 argument to GBK; on failure `error` receives the reason (UTF-8).
bool ArgToGbk(std::string_view utf8, std::string& gbk, std::string& error);

}  // namespace chenglan::cli
