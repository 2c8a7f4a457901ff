// Where the readers of a store find its bytes: the record files by number and the pane files by
// name. On disk they are the files of a store's layout — the store's own, an exported store's, or,
// while a change that cannot be finished or undone is pending, the files as they were before it.
// In memory they are bytes handed over whole (the fuzz targets drive the readers so).
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "records/StoreFiles.h"
#include "records/StorePaths.h"

namespace chenglan::store {

class StoreSource {
public:
    virtual ~StoreSource() = default;
    // The record file's name for messages (GBK).
    virtual std::string RecordFileName(int file) const = 0;
    // The size of record file `file`; false (error set) when it is missing or cannot be read.
    virtual bool RecordFileSize(int file, std::int64_t& size, std::string& error) = 0;
    // Reads up to `size` bytes at `offset` of record file `file`; `got` receives how many were
    // there (fewer at its end).
    virtual bool ReadRecordFile(int file, std::int64_t offset, void* buffer, std::size_t size, std::size_t& got,
                                std::string& error) = 0;
    // The names of the pane files (every "*.rtf"), sorted.
    virtual bool PaneNames(std::vector<std::string>& names, std::string& error) = 0;
    // The bytes of pane file `name`; none when there is no such file.
    virtual bool ReadPane(const std::string& name, std::optional<std::string>& bytes, std::string& error) = 0;
};

// A store held in memory.
class MemoryStore final : public StoreSource {
public:
    std::vector<std::string> recordFiles;      // record file k
    std::map<std::string, std::string> panes;  // pane file name -> bytes

    std::string RecordFileName(int file) const override;
    bool RecordFileSize(int file, std::int64_t& size, std::string& error) override;
    bool ReadRecordFile(int file, std::int64_t offset, void* buffer, std::size_t size, std::size_t& got,
                        std::string& error) override;
    bool PaneNames(std::vector<std::string>& names, std::string& error) override;
    bool ReadPane(const std::string& name, std::optional<std::string>& bytes, std::string& error) override;
};

// The files of a store's layout on disk. A record file read in parts (a scan) stays open until
// another one is read or the object goes. With a `fallback` layout, a file missing from the
// first layout is taken from the fallback (the replaced store while it is being set aside).
class DiskStore final : public StoreSource {
public:
    explicit DiskStore(StoreLayout layout, std::optional<StoreLayout> fallback = std::nullopt)
        : layout_(std::move(layout)), fallback_(std::move(fallback)) {}

    std::string RecordFileName(int file) const override;
    bool RecordFileSize(int file, std::int64_t& size, std::string& error) override;
    bool ReadRecordFile(int file, std::int64_t offset, void* buffer, std::size_t size, std::size_t& got,
                        std::string& error) override;
    bool PaneNames(std::vector<std::string>& names, std::string& error) override;
    bool ReadPane(const std::string& name, std::optional<std::string>& bytes, std::string& error) override;

private:
    std::string RecordPath(int file) const;
    std::string PanePath(const std::string& name) const;

    StoreLayout layout_;
    std::optional<StoreLayout> fallback_;
    int openFile_ = -1;
    FileHandle open_;
};

}  // namespace chenglan::store
