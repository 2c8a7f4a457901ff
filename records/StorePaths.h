// Where the files of a case store lie, below the program directory: the record files
// dat/morvel0.dat, dat/morvel1.dat, ..., the pane files morvel_f/<id>.rtf and morvel_f/<id>m.rtf,
// and the store's own lock file, journal and import staging folder beside the record files.
#pragma once

#include <cstdint>
#include <string>

namespace chenglan::store {

class StorePaths {
public:
    StorePaths() = default;
    // `programDir` ends in a slash; `code` is the file-name code of the store's kind ("morvel").
    StorePaths(std::string programDir, std::string code) : programDir_(std::move(programDir)), code_(std::move(code)) {}

    const std::string& programDir() const { return programDir_; }
    const std::string& code() const { return code_; }
    std::string DataDir() const { return programDir_ + "dat"; }
    std::string RecordFile(int file) const { return Prefix() + std::to_string(file) + ".dat"; }
    std::string PaneDir() const { return programDir_ + code_ + "_f"; }
    // morvel_f/<id>.rtf (six-line pane) or morvel_f/<id>m.rtf (plum-blossom pane).
    std::string PaneFile(std::int32_t id, bool plum) const {
        return PaneDir() + "/" + std::to_string(id) + (plum ? "m.rtf" : ".rtf");
    }
    std::string LockFile() const { return Prefix() + ".lock"; }
    std::string JournalFile() const { return Prefix() + ".journal"; }
    std::string StagingDir() const { return Prefix() + ".import"; }

private:
    std::string Prefix() const { return DataDir() + "/" + code_; }

    std::string programDir_;
    std::string code_;
};

}  // namespace chenglan::store
