/*
 * Implements the store's POSIX file calls: where they loop they retry on EINTR, and they turn
 * errno into a GBK message through FileError and return false rather than throwing. The durable
 * writes build on each other: WriteAt checks the test limit on disk room, ReplaceFileDurably
 * writes a .part temporary, syncs it, renames it over the target and syncs the folder, and
 * CopyFileDurably and WriteFileDurably supply its fill step. StoreLock polls flock without
 * blocking until its timeout.
 */
#include "records/StoreFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <vector>

#include "records/StoreFaults.h"
#include "text/FileBytes.h"
#include "text/PathText.h"
#include "text/SystemError.h"

namespace chenglan::store {

std::string PathText(const std::string& path) { return PathForMessage(path); }

// Reads errno at once, so it must be called before any other system call can change it.
std::string FileError(const char* what, const std::string& path) {
    return FileError(what, path, SystemErrorText(errno));
}

std::string FileError(const char* what, const std::string& path, const std::string& reason) {
    return std::string(what) + " " + PathText(path) + "：" + reason;
}

std::string ShortFileError(const std::string& shownName) { return "记录文件不完整（文件过短） " + shownName; }

std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    // A slash at position 0 keeps "/" for "/x"; "a/b/c" gives "a/b" and "name" gives ".".
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

bool IsDirectory(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsRegularFile(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::int64_t FileSize(const std::string& path, std::string& error) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        error = FileError("无法读取文件", path);
        return -1;
    }
    return st.st_size;
}

bool OpenFile(const std::string& path, int flags, FileHandle& file, std::string& error) {
    // A directory is opened here directly, retrying open when a signal interrupts it; every other
    // path goes through OpenRegularFile, whose non-empty reason text means failure.
    if ((flags & O_DIRECTORY) != 0) {
        int fd = -1;
        do {
            fd = ::open(path.c_str(), flags | O_CLOEXEC);
        } while (fd < 0 && errno == EINTR);
        if (fd < 0) {
            error = FileError("无法打开目录", path);
            return false;
        }
        file = FileHandle(fd);
    } else if (std::string reason = OpenRegularFile(path, flags, file); !reason.empty()) {
        error = FileError("无法打开文件", path, reason);
        return false;
    }
    return true;
}

bool ReadAt(const FileHandle& file, std::int64_t offset, void* buffer, std::size_t size, std::size_t& got,
            const std::string& path, std::string& error) {
    got = 0;
    auto* out = static_cast<char*>(buffer);
    // Loops because pread may return fewer bytes than asked; a read of zero is end of file, so
    // true with got below size means a short file, not an error. For example, reading 512 bytes at
    // offset 0 of a 300-byte file gives got 300.
    while (got < size) {
        ssize_t n = ::pread(file.fd(), out + got, size - got, static_cast<off_t>(offset + got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = FileError("读文件出错", path);
            return false;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

// Under a test's limit of room on the disk: whether the write may grow its file as far as it does.
static bool RoomForWrite(const FileHandle& file, std::int64_t end) {
    if (!RoomLimited()) return true;
    struct stat st;
    // The growth is the write's end minus the present size; a write inside the file asks for zero
    // or less, which TakeRoom allows. If fstat fails the write is refused.
    return ::fstat(file.fd(), &st) == 0 && TakeRoom(end - st.st_size);
}

bool WriteAt(const FileHandle& file, std::int64_t offset, const void* data, std::size_t size, const std::string& path,
             std::string& error) {
    if (!RoomForWrite(file, offset + static_cast<std::int64_t>(size))) {
        error = FileError("写文件出错", path);
        return false;
    }
    const auto* in = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(file.fd(), in + done, size - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        // A return of 0 counts as failure too, since a pwrite that makes no progress would
        // otherwise loop forever.
        if (n <= 0) {
            error = FileError("写文件出错", path);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& error) {
    FileHandle out;
    return OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC, out, error) &&
           WriteAt(out, 0, bytes.data(), bytes.size(), path, error) && SyncFile(out, path, error);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error) {
    FileHandle in;
    struct stat st;
    if (!OpenFile(path, O_RDONLY, in, error)) return false;
    if (::fstat(in.fd(), &st) != 0) {
        error = FileError("无法读取文件", path);
        return false;
    }
    // The buffer is sized from fstat and then cut to what was read, so a file that shrinks
    // meanwhile yields only its remaining bytes, and one that grows is cut at the old size.
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    if (!ReadAt(in, 0, bytes.data(), bytes.size(), got, path, error)) return false;
    bytes.resize(got);
    return true;
}

bool ShrinkFile(const std::string& path, std::int64_t size, std::string& error) {
    FileHandle file;
    struct stat st;
    if (!OpenFile(path, O_WRONLY, file, error)) return false;
    // Already short enough: nothing is cut and no sync is done. If fstat fails, ftruncate is tried
    // anyway.
    if (::fstat(file.fd(), &st) == 0 && st.st_size <= size) return true;
    if (::ftruncate(file.fd(), static_cast<off_t>(size)) != 0) {
        error = FileError("无法截短文件", path);
        return false;
    }
    return SyncFile(file, path, error);
}

bool SyncFile(const FileHandle& file, const std::string& path, std::string& error) {
    if (::fsync(file.fd()) != 0) {
        error = FileError("无法将数据写入磁盘", path);
        return false;
    }
    return true;
}

bool SyncDirectory(const std::string& dir, std::string& error) {
    FileHandle d;
    if (!OpenFile(dir, O_RDONLY | O_DIRECTORY, d, error)) return false;
    return SyncFile(d, dir, error);
}

bool MakeDirectory(const std::string& dir, std::string& error) {
    if (::mkdir(dir.c_str(), 0755) == 0 || (errno == EEXIST && IsDirectory(dir))) return true;
    // EEXIST on something that is not a folder is reported as ENOTDIR, so the message says the
    // path is no folder rather than that it exists.
    error = FileError("无法创建目录", dir, errno == EEXIST ? SystemErrorText(ENOTDIR) : SystemErrorText(errno));
    return false;
}

bool MakeDirectories(const std::string& dir, std::string& error) {
    if (IsDirectory(dir)) return true;
    const std::string parent = DirectoryOf(dir);
    // Recurses up to the first existing ancestor, stopping at "." or "/"; an existing parent that
    // is no folder is left for mkdir to report.
    if (parent != dir && parent != "." && parent != "/" && !FileExists(parent) && !MakeDirectories(parent, error))
        return false;
    return MakeDirectory(dir, error);
}

bool RemoveFile(const std::string& path, std::string& error) {
    // A path below something that is no folder holds no file either.
    if (::unlink(path.c_str()) == 0 || errno == ENOENT || errno == ENOTDIR) return true;
    error = FileError("无法删除文件", path);
    return false;
}

bool RenameFile(const std::string& from, const std::string& to, std::string& error) {
    if (::rename(from.c_str(), to.c_str()) == 0) return true;
    error = FileError("无法移动文件", from);
    return false;
}

bool RemoveTree(const std::string& dir, std::string& error) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        if (errno == ENOENT) return true;
        error = FileError("无法打开目录", dir);
        return false;
    }
    // Names are collected before anything is removed, so unlinking entries does not disturb the
    // open readdir stream.
    std::vector<std::string> names;
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(d);
    for (const auto& name : names) {
        std::string path = dir + "/" + name;
        struct stat st;
        // lstat, so a symbolic link to a folder is unlinked rather than followed into.
        if (::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
            if (!RemoveTree(path, error)) return false;
        } else if (!RemoveFile(path, error)) {
            return false;
        }
    }
    // A folder that is already missing counts as removed.
    if (::rmdir(dir.c_str()) != 0 && errno != ENOENT) {
        error = FileError("无法删除目录", dir);
        return false;
    }
    return true;
}

bool ReplaceFileDurably(const std::string& to, const std::function<bool(const FileHandle&, const std::string&)>& fill,
                        std::string& error) {
    std::string part = to + ".part";
    FileHandle out;
    if (!OpenFile(part, O_WRONLY | O_CREAT | O_TRUNC, out, error)) return false;
    // Any failure up to and including the rename removes the temporary; once renamed, only the
    // folder sync can still fail, and then the new file is in place although false is returned.
    if (!fill(out, part) || !SyncFile(out, part, error) || !RenameFile(part, to, error)) {
        std::string ignored;
        RemoveFile(part, ignored);
        return false;
    }
    return SyncDirectory(DirectoryOf(to), error);
}

bool CopyFileDurably(const std::string& from, const std::string& to, std::string& error) {
    FileHandle in;
    if (!OpenFile(from, O_RDONLY, in, error)) return false;
    return ReplaceFileDurably(
        to,
        [&](const FileHandle& out, const std::string& part) {
            // Copies in 1 MiB chunks at matching offsets; the final read of zero bytes writes
            // nothing and ends the copy. For example, a 2.5 MiB file takes reads of 1, 1, 0.5 and
            // 0 MiB.
            std::vector<char> buffer(1 << 20);
            for (std::int64_t offset = 0;;) {
                std::size_t got = 0;
                if (!ReadAt(in, offset, buffer.data(), buffer.size(), got, from, error) ||
                    !WriteAt(out, offset, buffer.data(), got, part, error))
                    return false;
                if (got == 0) return true;
                offset += static_cast<std::int64_t>(got);
            }
        },
        error);
}

bool WriteFileDurably(const std::string& path, std::string_view bytes, std::string& error) {
    return ReplaceFileDurably(
        path,
        [&](const FileHandle& out, const std::string& part) {
            return WriteAt(out, 0, bytes.data(), bytes.size(), part, error);
        },
        error);
}

bool SameFile(const std::string& a, const std::string& b) {
    struct stat sa, sb;
    return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

bool ListFiles(const std::string& dir, const std::function<bool(const std::string&)>& wanted,
               std::vector<std::string>& names, std::string& error) {
    names.clear();
    DIR* d = ::opendir(dir.c_str());
    if (!d) {
        if (errno == ENOENT) return true;
        error = FileError("无法打开目录", dir);
        return false;
    }
    while (dirent* e = ::readdir(d)) {
        std::string name = e->d_name;
        if (!wanted(name)) continue;
        struct stat st;
        // stat follows symbolic links, so a link to a regular file is listed, while folders and
        // other kinds are dropped.
        if (::stat((dir + "/" + name).c_str(), &st) == 0 && S_ISREG(st.st_mode)) names.push_back(name);
    }
    ::closedir(d);
    // Sorted, so callers see the same order whatever order readdir gives.
    std::sort(names.begin(), names.end());
    return true;
}

bool ListPaneFiles(const std::string& dir, std::vector<std::string>& names, std::string& error) {
    return ListFiles(
        dir, [](const std::string& name) { return name.size() > 4 && name.ends_with(".rtf"); }, names, error);
}

bool ListRecordFiles(const std::string& dir, const std::string& code, std::vector<std::string>& names,
                     std::string& error) {
    auto isRecordFile = [&](const std::string& name) {
        // With code "R", "R12.dat" passes, while "R.dat", "R1a.dat" and "r12.dat" do not: at least
        // one character must stand between the code and ".dat", every one of them a digit, and the
        // code is matched case-sensitively.
        if (name.size() <= code.size() + 4 || !name.starts_with(code) || !name.ends_with(".dat")) return false;
        return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(code.size()), name.end() - 4,
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    return ListFiles(dir, isRecordFile, names, error);
}

bool StoreLock::Acquire(const FileHandle& lockFile, bool shared, int timeoutMs, std::string& error) {
    // Tries a non-blocking flock every 10 ms until waited passes timeoutMs, so a timeout of 0
    // makes exactly one attempt; waited counts the pauses, not clock time. EINTR is retried like
    // contention, and any other errno is an error.
    for (int waited = 0;; waited += 10) {
        if (::flock(lockFile.fd(), (shared ? LOCK_SH : LOCK_EX) | LOCK_NB) == 0) {
            // Only the descriptor is kept: the FileHandle must stay open while this lock lives,
            // since the destructor unlocks through it.
            fd_ = lockFile.fd();
            return true;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            error = FileError("无法锁定记录库", "");
            return false;
        }
        if (waited >= timeoutMs) {
            error = "记录库正被另一个程序使用，请稍后再试。";
            return false;
        }
        timespec pause{0, 10 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

StoreLock::~StoreLock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

}  // namespace chenglan::store
