#include "text/FileWatch.h"

#include <sys/stat.h>

#include <ctime>

namespace chenglan {
namespace {

constexpr std::int64_t kSecondNs = 1'000'000'000;
// File systems stamp times at a coarse clock tick; a change younger than this may be followed
// by another one that leaves the same times and size behind.
constexpr std::int64_t kUnsettledNs = 2 * kSecondNs;

std::int64_t Nanoseconds(const timespec& t) { return std::int64_t(t.tv_sec) * kSecondNs + t.tv_nsec; }

}  // namespace

bool FileWatch::NeedsReading(const std::string& path) {
    struct stat st {};
    Stamp now;
    if (::stat(path.c_str(), &st) == 0)
        now = {true,
               static_cast<std::uint64_t>(st.st_dev),
               static_cast<std::uint64_t>(st.st_ino),
               static_cast<std::int64_t>(st.st_size),
               Nanoseconds(st.st_mtim),
               Nanoseconds(st.st_ctim)};
    if (settled_ && path == path_ && now == stamp_) return false;

    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    const std::int64_t newest = now.modifiedNs > now.changedNs ? now.modifiedNs : now.changedNs;
    path_ = path;
    stamp_ = now;
    settled_ = !now.exists || Nanoseconds(clock) - newest > kUnsettledNs;
    return true;
}

}  // namespace chenglan
