// The options of a cast and its query (--lines, --time, --asker, ...), shared by the commands that
// compose a reading: chenglan-cli reading and chenglan-cli records add.
#pragma once

#include <set>
#include <string>

#include "cli/Args.h"
#include "cli/ParseInt.h"
#include "engine/QueryInfo.h"

namespace chenglan::cli {

// The valued options and the flags that ParseQueryOptions reads.
extern const std::set<std::string> kQueryValued;
extern const std::set<std::string> kQueryFlags;
// `options` together with `extra` (a command's own options).
std::set<std::string> WithQueryOptions(const std::set<std::string>& options, std::set<std::string> extra);

// Fills `q` (an EmptyQuery) from the query options. Returns kExitOk, or the exit code of the usage
// error it has already reported with `usage`.
int ParseQueryOptions(const Args& args, QueryInfo& q, const std::string& usage);

// A use-god relation as --use-god gives it: its name (兄弟 .. 父母) or 0-4; -1 when it is neither.
int UseGodOfArg(const std::string& value);

}  // namespace chenglan::cli
