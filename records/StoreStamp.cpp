#include "records/StoreStamp.h"

#include <sys/stat.h>

#include "records/StoreFiles.h"

namespace chenglan::store {

namespace {

void AppendFileStamp(std::string& out, const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        out += "-;";
        return;
    }
    out += std::to_string(st.st_ino) + ':' + std::to_string(st.st_size) + ':' + std::to_string(st.st_mtim.tv_sec) +
           '.' + std::to_string(st.st_mtim.tv_nsec) + ':' + std::to_string(st.st_ctim.tv_sec) + '.' +
           std::to_string(st.st_ctim.tv_nsec) + ';';
}

}  // namespace

std::string StoreStamp(const StorePaths& paths) {
    std::string stamp;
    // Every record file there is, also beyond the header's count (an import may leave fewer).
    for (int file = 0; FileExists(paths.RecordFile(file)); ++file) AppendFileStamp(stamp, paths.RecordFile(file));
    stamp += '|';
    AppendFileStamp(stamp, paths.PaneDir());
    return stamp;
}

}  // namespace chenglan::store
