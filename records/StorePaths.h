// Where the files of a case store lie, below the program directory: the record files
// dat/morvel0.dat, dat/morvel1.dat, ..., the pane files morvel_f/<id>.rtf and morvel_f/<id>m.rtf,
// and the store's own lock file, journal and the folder in which a replacement of the whole store
// (an import or a clear) is prepared and the replaced store is set aside; beside them also the text index, which is
// derived from the store and no part of it.
#pragma once

#include <cstdint>
#include <string>

namespace chenglan::store {

// The record files and pane files of a store: record file k is <recordPrefix>k.dat (file 0 is
// `firstFile` when that is given: an import's source may be chosen under another name), the pane
// files are <paneDir>/<id>.rtf and <paneDir>/<id>m.rtf.
struct StoreLayout {
    std::string recordPrefix;
    std::string paneDir;
    std::string firstFile;

    std::string RecordFile(int file) const {
        return file == 0 && !firstFile.empty() ? firstFile : recordPrefix + std::to_string(file) + ".dat";
    }
    std::string PaneFile(const std::string& name) const { return paneDir + "/" + name; }
};

// The name of the pane file of case `id`: <id>.rtf (six-line pane) or <id>m.rtf (plum-blossom).
inline std::string PaneFileName(std::int32_t id, bool plum) { return std::to_string(id) + (plum ? "m.rtf" : ".rtf"); }

class StorePaths {
public:
    StorePaths() = default;
    // `programDir` ends in a slash; `code` is the file-name code of the store's kind ("morvel").
    StorePaths(std::string programDir, std::string code) : programDir_(std::move(programDir)), code_(std::move(code)) {}

    const std::string& programDir() const { return programDir_; }
    const std::string& code() const { return code_; }
    std::string DataDir() const { return programDir_ + "dat"; }
    std::string RecordFile(int file) const { return Own().RecordFile(file); }
    std::string PaneDir() const { return programDir_ + code_ + "_f"; }
    // morvel_f/<id>.rtf (six-line pane) or morvel_f/<id>m.rtf (plum-blossom pane).
    std::string PaneFile(std::int32_t id, bool plum) const { return Own().PaneFile(PaneFileName(id, plum)); }
    std::string LockFile() const { return Prefix() + ".lock"; }
    std::string JournalFile() const { return Prefix() + ".journal"; }
    // dat/morvel.import: the new store being prepared (its record files and morvel_f) ...
    std::string StagingDir() const { return Prefix() + ".import"; }
    // ... and, below it, old/: the replaced store set aside until the replacement counts.
    std::string AsideDir() const { return StagingDir() + "/old"; }

    StoreLayout Own() const { return {Prefix(), PaneDir(), {}}; }
    StoreLayout Staged() const { return In(StagingDir()); }
    StoreLayout Aside() const { return In(AsideDir()); }
    // An exported store in `dir`: dir/morvel0.dat, ..., dir/morvel_f.
    StoreLayout In(const std::string& dir) const { return {dir + "/" + code_, dir + "/" + code_ + "_f", {}}; }
    // The text index derived from the store (records/TextIndex.h): not part of the store.
    std::string TextIndexFile() const { return Prefix() + "_search.sqlite"; }

private:
    std::string Prefix() const { return DataDir() + "/" + code_; }

    std::string programDir_;
    std::string code_;
};

}  // namespace chenglan::store
