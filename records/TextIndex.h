// The full-text index of the case store: every line of every live case's note and two pane files,
// searchable for any text of one character or more. It is derived data in one SQLite file beside
// the store (dat/morvel_search.sqlite, see CaseStore::TextIndexFile): nothing in the store
// depends on it, and it can be deleted at any time.
//
// Readings repeat most of their lines from case to case, so the index keeps each distinct line
// once, in an FTS5 table with the trigram tokenizer, and which cases hold it in a table beside.
// A text of three characters or more is found through its trigrams and then checked in the line;
// one or two characters through the trigrams that begin with them (every line is indexed with two
// marks after it, so that a character at its end still begins a trigram). A hit never spans the
// end of a line.
//
// The index records the store's stamp (records/StoreStamp.h) it was built for. It is rebuilt from
// the store when its file is missing, damaged or of another layout, or its stamp is not the
// store's (another program, or an older version of this one, changed the store). A change of a
// case by this program updates it in place, after the change has committed (FollowChange).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "records/CaseStore.h"
#include "records/SqliteDatabase.h"

namespace chenglan {

class TextIndex {
public:
    // Reports a rebuild's progress: `done` of `total` cases read.
    using Progress = std::function<void(std::int64_t done, std::int64_t total)>;

    explicit TextIndex(CaseStore& store) : store_(store) {}

    // True when the index stands for the store as it is now (nothing to rebuild).
    bool Current();
    // Rebuilds the index when it is not current. False (errorText set) when the store cannot be
    // read or the index cannot be written.
    bool MakeCurrent(const Progress& progress = {});
    // Builds the index anew from the store, into a new file that replaces the old one whole.
    bool Rebuild(const Progress& progress = {});
    // Brings the index up to the last change of a case the store made (CaseStore::lastChange):
    // the case's lines are replaced when the index was current just before that change; otherwise
    // it is left to be rebuilt. A failure here never undoes the change; it only leaves the index
    // to be rebuilt.
    void FollowChange();
    // The ids of the live cases whose note or pane files hold `query` (GBK; matched across
    // scripts, see records/CaseText.h), ascending. Makes the index current first.
    bool Find(std::string_view query, std::vector<std::int32_t>& ids, const Progress& progress = {});

    const std::string& errorText() const { return errorText_; }

private:
    bool OpenExisting();
    bool Fail(std::string message);
    bool FailDatabase();
    bool FindIn(const std::string& utf8Query, std::vector<std::int32_t>& ids);
    bool ReplaceCaseLines(std::int32_t id);

    CaseStore& store_;
    sqlite::Database db_;
    std::string openedFile_;  // device and inode of the file db_ holds
    std::string errorText_;
};

}  // namespace chenglan
