// Opening and reading the data files a user may edit or receive. Only a regular file is taken:
// a pipe would block the open or the read for ever, a device may never end, a directory holds
// no bytes. Failures come back as GBK text naming the file and the reason.
#pragma once

#include <cstddef>
#include <string>

#include "text/FileHandle.h"

namespace chenglan {

// open(2) of `path` with `flags` (O_CLOEXEC added), without blocking on a pipe; anything but a
// regular file is closed again and refused. Returns the reason (GBK) it failed, empty when `file`
// holds the open file.
std::string OpenRegularFile(const std::string& path, int flags, FileHandle& file);

// The largest data file read whole (the program's own are below a few megabytes).
inline constexpr std::size_t kMaxDataFileBytes = std::size_t{64} << 20;

// Reads the whole regular file `path` into `bytes`. False with `error` set ("无法读取文件 <path>：
// <reason>", GBK) when it is missing, no regular file, unreadable or larger than `maxBytes`.
bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error,
                   std::size_t maxBytes = kMaxDataFileBytes);

}  // namespace chenglan
