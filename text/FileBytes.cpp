/*
 * Opens and reads data files only when they are regular files. OpenRegularFile opens without
 * blocking, so that a FIFO cannot stall open(2), then checks the type with fstat. It switches the
 * descriptor back to blocking mode before handing it to a FileHandle. ReadFileBytes uses it, sizes
 * its buffer from fstat, and reads until the buffer is full or the file ends.
 */
#include "text/FileBytes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "text/PathText.h"
#include "text/SystemError.h"

namespace chenglan {

std::string OpenRegularFile(const std::string& path, int flags, FileHandle& file) {
    int fd = -1;
    do {
        // The open is retried while a signal interrupts it; mode 0644 matters only if the caller
        // passes O_CREAT.
        fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return SystemErrorText(errno);
    struct stat st;
    std::string reason;
    // The checks run in order and the first failure becomes the reason. Clearing O_NONBLOCK last
    // makes later reads and writes block normally.
    if (::fstat(fd, &st) != 0)
        reason = SystemErrorText(errno);
    else if (S_ISDIR(st.st_mode))
        reason = SystemErrorText(EISDIR);
    else if (!S_ISREG(st.st_mode))
        reason = "不是普通文件";
    else if (::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        reason = SystemErrorText(errno);
    // On failure the descriptor is closed here and `file` keeps whatever it held before.
    if (!reason.empty()) {
        ::close(fd);
        return reason;
    }
    file = FileHandle(fd);
    return reason;
}

bool ReadFileBytes(const std::string& path, std::string& bytes, std::string& error, std::size_t maxBytes) {
    bytes.clear();
    // Clearing `bytes` on every failure keeps partial content from reaching the caller.
    auto fail = [&](const std::string& reason) {
        error = "无法读取文件 " + PathForMessage(path) + "：" + reason;
        bytes.clear();
        return false;
    };
    FileHandle file;
    if (std::string reason = OpenRegularFile(path, O_RDONLY, file); !reason.empty()) return fail(reason);
    const int fd = file.fd();
    struct stat st;
    if (::fstat(fd, &st) != 0) return fail(SystemErrorText(errno));
    // The size is checked before any allocation; a file of exactly maxBytes is accepted.
    if (static_cast<std::size_t>(st.st_size) > maxBytes) return fail("文件过大");
    bytes.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(SystemErrorText(errno));
        // If the file shrank after fstat, reading stops early and the resize below keeps only what
        // arrived; growth past the stat size is not read.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    return true;
}

}  // namespace chenglan
