/*
 * Provides two sources of a store's bytes. MemoryStore answers from record files and panes held in
 * its own vector and map. DiskStore answers from the files of a layout, falling back file by file
 * to a second layout when one is given. DiskStore keeps the record file it last read open, so a
 * scan that reads one file in blocks opens it only once.
 */
#include "records/StoreSource.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>

namespace chenglan::store {

std::string MemoryStore::RecordFileName(int file) const { return "morvel" + std::to_string(file) + ".dat"; }

bool MemoryStore::RecordFileSize(int file, std::int64_t& size, std::string& error) {
    if (file < 0 || file >= static_cast<int>(recordFiles.size())) {
        error = "缺少记录文件 " + RecordFileName(file);
        return false;
    }
    size = static_cast<std::int64_t>(recordFiles[static_cast<std::size_t>(file)].size());
    return true;
}

bool MemoryStore::ReadRecordFile(int file, std::int64_t offset, void* buffer, std::size_t size, std::size_t& got,
                                 std::string& error) {
    std::int64_t total = 0;
    got = 0;
    if (!RecordFileSize(file, total, error)) return false;
    // Reading at or past the end, or at a negative offset, is no error: got stays 0, which the
    // readers then report as a short file. For example, with total 100, offset 90 and size 50, got
    // is 10.
    if (offset < 0 || offset >= total) return true;
    got = std::min(size, static_cast<std::size_t>(total - offset));
    std::memcpy(buffer, recordFiles[static_cast<std::size_t>(file)].data() + offset, got);
    return true;
}

bool MemoryStore::PaneNames(std::vector<std::string>& names, std::string&) {
    names.clear();
    for (const auto& [name, bytes] : panes) names.push_back(name);
    return true;
}

bool MemoryStore::ReadPane(const std::string& name, std::optional<std::string>& bytes, std::string&) {
    auto it = panes.find(name);
    if (it == panes.end())
        bytes.reset();
    else
        bytes = it->second;
    return true;
}

std::string DiskStore::RecordPath(int file) const {
    std::string path = layout_.RecordFile(file);
    // The choice is made per file and checked again on every call, so a store part-way through
    // being set aside reads each file from wherever it lies now.
    if (fallback_ && !FileExists(path)) return fallback_->RecordFile(file);
    return path;
}

std::string DiskStore::PanePath(const std::string& name) const {
    std::string path = layout_.PaneFile(name);
    if (fallback_ && !FileExists(path)) return fallback_->PaneFile(name);
    return path;
}

std::string DiskStore::RecordFileName(int file) const { return PathText(RecordPath(file)); }

bool DiskStore::RecordFileSize(int file, std::int64_t& size, std::string& error) {
    size = FileSize(RecordPath(file), error);
    return size >= 0;
}

bool DiskStore::ReadRecordFile(int file, std::int64_t offset, void* buffer, std::size_t size, std::size_t& got,
                               std::string& error) {
    const std::string path = RecordPath(file);
    // The handle is reused only for the same file number; openFile_ is reset before opening so
    // that a failed open never leaves an old number paired with the handle.
    if (openFile_ != file) {
        openFile_ = -1;
        if (!OpenFile(path, O_RDONLY, open_, error)) return false;
        openFile_ = file;
    }
    return ReadAt(open_, offset, buffer, size, got, path, error);
}

bool DiskStore::PaneNames(std::vector<std::string>& names, std::string& error) {
    if (!ListPaneFiles(layout_.paneDir, names, error)) return false;
    if (!fallback_) return true;
    std::vector<std::string> more;
    if (!ListPaneFiles(fallback_->paneDir, more, error)) return false;
    names.insert(names.end(), more.begin(), more.end());
    // The lists of both layouts are merged, sorted and de-duplicated, so a pane present in both is
    // named once; ReadPane then takes the first layout's copy.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return true;
}

bool DiskStore::ReadPane(const std::string& name, std::optional<std::string>& bytes, std::string& error) {
    const std::string path = PanePath(name);
    bytes.reset();
    // A missing pane is no error: bytes stays empty, which tells the caller there is no such file.
    if (!FileExists(path)) return true;
    return ReadWholeFile(path, bytes.emplace(), error);
}

}  // namespace chenglan::store
