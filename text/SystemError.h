// The reason of a failed system call as the user reads it: the Chinese text of the common error
// numbers, the system's own text for the others.
#pragma once

#include <string>

namespace chenglan {

// GBK text of error number `err` (errno): Chinese for not found, exists, is a directory, not a
// directory, no permission, read-only file system, no space, I/O error and too many open files;
// the system's text for any other number.
std::string SystemErrorText(int err);

}  // namespace chenglan
