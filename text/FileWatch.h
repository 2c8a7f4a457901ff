// Tells, with one stat() and no read, whether a data file must be read again: files that are read
// at every reading (settings, judgment texts) are kept in memory while they stay as they were.
#pragma once

#include <cstdint>
#include <string>

namespace chenglan {

class FileWatch {
public:
    // True when `path` must be read (again): the first time, when it names another file than
    // last time, when the file appeared, vanished or changed since (device, inode, size,
    // modification or status-change time), or when it had changed so shortly before the last
    // look that a second change within the same clock tick would leave its stamp unchanged.
    bool NeedsReading(const std::string& path);

private:
    struct Stamp {
        bool exists = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };

    std::string path_;
    Stamp stamp_;
    bool settled_ = false;  // false: read again at the next look whatever the stamp says
};

}  // namespace chenglan
