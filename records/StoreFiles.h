// File access for the record store: every call reports failure with a GBK message that names the
// file and the system's reason, and every write can be made durable (fsync) before it counts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/FileHandle.h"

namespace chenglan::store {

using chenglan::FileHandle;

// The GBK text of a path for messages (paths are UTF-8 on this system).
std::string PathText(const std::string& path);
// "<what> <path>：<reason of errno>" in GBK (the reason in Chinese for the common errors).
std::string FileError(const char* what, const std::string& path);
std::string FileError(const char* what, const std::string& path, const std::string& reason);

// The message for a record file (`shownName`, as messages name it) that ends before the slot it
// should hold.
std::string ShortFileError(const std::string& shownName);

// The directory part of `path` ("." when it has none, "/" for a file in the root).
std::string DirectoryOf(const std::string& path);

bool FileExists(const std::string& path);
bool IsDirectory(const std::string& path);
bool IsRegularFile(const std::string& path);
// Size of a file, -1 when it cannot be read (error set).
std::int64_t FileSize(const std::string& path, std::string& error);

// open(2) with the given flags (O_CLOEXEC added); false with `error` set when it fails. Anything
// but a directory (O_DIRECTORY) must be a regular file: a pipe or a device is refused, without
// blocking on it.
bool OpenFile(const std::string& path, int flags, FileHandle& file, std::string& error);
// Reads up to `size` bytes at `offset`; `got` receives how many were there (less at the end).
bool ReadAt(const FileHandle& file, std::int64_t offset, void* buffer, std::size_t size, std::size_t& got,
            const std::string& path, std::string& error);
bool WriteAt(const FileHandle& file, std::int64_t offset, const void* data, std::size_t size, const std::string& path,
             std::string& error);
// Writes `bytes` as the whole new content of `path` and syncs it (no temporary: for files that
// only count once they are renamed into place).
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error);
// Reads the whole file.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);
// Cuts the file to `size` bytes when it is longer, and syncs it.
bool ShrinkFile(const std::string& path, std::int64_t size, std::string& error);
bool SyncFile(const FileHandle& file, const std::string& path, std::string& error);
// Makes a directory's entries (new, renamed or removed files) durable.
bool SyncDirectory(const std::string& dir, std::string& error);

bool MakeDirectory(const std::string& dir, std::string& error);    // fine when it exists
bool MakeDirectories(const std::string& dir, std::string& error);  // and its missing parents
bool RemoveFile(const std::string& path, std::string& error);      // fine when it is missing
bool RenameFile(const std::string& from, const std::string& to, std::string& error);
// Removes a directory and everything below it; fine when it is missing.
bool RemoveTree(const std::string& dir, std::string& error);
// Writes the file `to` through the temporary "<to>.part" beside it, into which `fill` writes the
// content (given the open temporary and its path); synced and renamed into place, so that `to` is
// either the old file or the whole new one.
bool ReplaceFileDurably(const std::string& to, const std::function<bool(const FileHandle&, const std::string&)>& fill,
                        std::string& error);
// Copies `from` to `to` through a temporary beside `to`, synced and renamed into place, so that
// `to` is either the old file or the whole new one.
bool CopyFileDurably(const std::string& from, const std::string& to, std::string& error);
// Writes `bytes` as the file `path` in the same way: the old file or the whole new one.
bool WriteFileDurably(const std::string& path, std::string_view bytes, std::string& error);
// True when both paths name the same existing file (same device and inode).
bool SameFile(const std::string& a, const std::string& b);

// Names of the regular files in `dir` for which `wanted` holds, sorted; a missing dir has none.
bool ListFiles(const std::string& dir, const std::function<bool(const std::string&)>& wanted,
               std::vector<std::string>& names, std::string& error);
// ... that end in ".rtf" (pane files).
bool ListPaneFiles(const std::string& dir, std::vector<std::string>& names, std::string& error);
// ... that are record files of the kind whose file-name code is `code` (<code><digits>.dat).
bool ListRecordFiles(const std::string& dir, const std::string& code, std::vector<std::string>& names,
                     std::string& error);

// An advisory lock (flock) on a lock file, held while the object lives. While one store, in this
// process or another, holds the exclusive lock of a file, no other store holds any lock of it.
class StoreLock {
public:
    // Waits up to `timeoutMs` for the lock (shared or exclusive); false (error set) when it cannot
    // be had.
    bool Acquire(const FileHandle& lockFile, bool shared, int timeoutMs, std::string& error);
    ~StoreLock();

private:
    int fd_ = -1;
};

}  // namespace chenglan::store
