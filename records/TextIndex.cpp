/*
 * Keeps a SQLite trigram index of case text in step with the case store and answers substring
 * searches from it. Rebuild reads every case's note and pane files and stores each distinct line
 * once in `line`. It records which cases hold each line in `case_line`, and each case's own line
 * ids in `case_lines`. It then fills the FTS5 table and renames the new file over the old.
 * FollowChange replaces one case's lines inside a transaction, and Find makes the index current
 * before FindIn runs the query, rebuilding once if the query fails.
 */
#include "records/TextIndex.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <optional>
#include <unordered_map>
#include <utility>

#include "records/CaseText.h"
#include "records/StoreFiles.h"
#include "script/SimplifiedForm.h"
#include "text/Gbk.h"

namespace chenglan {

namespace {

// The layout of the index file; a file of another layout is rebuilt.
constexpr const char* kLayout = "1";
// Two marks (U+E000) after every line: its last two characters still begin a trigram.
constexpr std::string_view kLineEnd = "\xEE\x80\x80\xEE\x80\x80";
// How many trigrams one query ORs together.
constexpr std::size_t kTermsPerQuery = 200;

// `case_lines` keeps each case's line ids as a blob, so ReplaceCaseLines can drop that case's
// `case_line` rows without a scan. line_text is an external-content FTS5 table over `line`, so it
// holds only the index and must be filled explicitly, either by the 'rebuild' command or by an
// insert with the rowid. line_terms exposes its trigram vocabulary to FindIn's short queries.
constexpr const char* kSchema =
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
    "CREATE TABLE line(id INTEGER PRIMARY KEY, hash INTEGER NOT NULL, text TEXT NOT NULL);"
    "CREATE TABLE case_line(line INTEGER NOT NULL, case_id INTEGER NOT NULL, PRIMARY KEY(line, case_id))"
    " WITHOUT ROWID;"
    "CREATE TABLE case_lines(case_id INTEGER PRIMARY KEY, lines BLOB NOT NULL);"
    "CREATE VIRTUAL TABLE line_text USING fts5(text, content='line', content_rowid='id', tokenize='trigram',"
    " detail='none');"
    "CREATE VIRTUAL TABLE line_terms USING fts5vocab(line_text, 'row');";

// FNV-1a: the same for the same text in every build, as the file outlives the program.
std::int64_t LineHash(std::string_view text) {
    // XOR then multiply for each byte, wrapping modulo 2^64; the memcpy carries the bits unchanged
    // into the signed type that SQLite INTEGER columns take.
    std::uint64_t h = 14695981039346656037ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    std::int64_t out;
    std::memcpy(&out, &h, sizeof out);
    return out;
}

// A line as the index holds it: UTF-8 with the two end marks.
std::string IndexedLine(std::string_view simplifiedLine) { return Utf8ForDisplay(simplifiedLine).append(kLineEnd); }

// Line ids of a case as the bytes kept to remove them again (4 bytes each, little-endian).
std::string LineIdBytes(const std::vector<std::int64_t>& ids) {
    // Each id goes out as its low 32 bits, lowest byte first: id 258 gives the bytes 02 01 00 00.
    std::string bytes;
    bytes.reserve(ids.size() * 4);
    for (std::int64_t id : ids)
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>((id >> shift) & 0xFF);
    return bytes;
}

std::vector<std::int64_t> LineIdsOf(std::string_view bytes) {
    std::vector<std::int64_t> ids;
    // Reads four bytes at a time, highest first into the accumulator, so 02 01 00 00 gives 258
    // again; a trailing group shorter than four bytes is ignored.
    for (std::size_t at = 0; at + 4 <= bytes.size(); at += 4) {
        std::uint32_t id = 0;
        for (int i = 3; i >= 0; --i)
            id = (id << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
        ids.push_back(id);
    }
    return ids;
}

// The UTF-8 characters of a text.
std::vector<std::string_view> Characters(std::string_view utf8) {
    std::vector<std::string_view> chars;
    // A character is the byte at `at` plus every following byte of the form 10xxxxxx, so the last
    // character also ends at the text's end.
    for (std::size_t at = 0; at < utf8.size();) {
        std::size_t n = 1;
        while (at + n < utf8.size() && (static_cast<unsigned char>(utf8[at + n]) & 0xC0) == 0x80) ++n;
        chars.push_back(utf8.substr(at, n));
        at += n;
    }
    return chars;
}

// Makes a term an FTS5 string by doubling each double quote inside, so the term a"b becomes "a""b"
// and is matched as text, not read as query syntax.
std::string Quoted(std::string_view term) {
    std::string out = "\"";
    for (char c : term) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + '"';
}

// Only A to Z are lowered; FindIn compares the query with lower(text) of each line.
std::string AsciiLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Ids of the cases (ascending) marked in `seen`.
void SeenIds(const std::vector<bool>& seen, std::vector<std::int32_t>& ids) {
    // Appends to `ids` without clearing it; the order comes from walking `seen` by index.
    for (std::size_t id = 0; id < seen.size(); ++id)
        if (seen[id]) ids.push_back(static_cast<std::int32_t>(id));
}

}  // namespace

// Always returns false, so callers can end with `return Fail(...)`.
bool TextIndex::Fail(std::string message) {
    errorText_ = std::move(message);
    return false;
}

bool TextIndex::FailDatabase() {
    return Fail("搜索索引 " + store::PathText(store_.TextIndexFile()) + "：" + db_.error());
}

namespace {

// The identity of the file at `path` (device and inode), empty when there is none.
std::string FileIdentity(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return {};
    return std::to_string(st.st_dev) + ':' + std::to_string(st.st_ino);
}

}  // namespace

// Returns true with db_ open on a file of this layout. If db_ is already open on the same device
// and inode, nothing is done. Otherwise db_ is closed and the file is reopened without creating
// it. A missing or non-regular file, or a layout row other than kLayout, leaves db_ closed.
bool TextIndex::OpenExisting() {
    const std::string path = store_.TextIndexFile();
    const std::string identity = FileIdentity(path);
    // A file deleted or replaced since it was opened is opened again (or rebuilt).
    if (db_.open() && identity == openedFile_) return true;
    db_.Close();
    if (identity.empty() || !store::IsRegularFile(path) || !db_.Open(path, false)) return false;
    // Set before the layout check; if that check fails db_ is closed, so the next call still
    // reopens rather than trusting the identity.
    openedFile_ = identity;
    sqlite::Statement layout(db_, "SELECT value FROM meta WHERE key = 'layout'");
    if (layout.valid() && layout.Step() && layout.Text(0) == kLayout) return true;
    db_.Close();
    return false;
}

bool TextIndex::Current() {
    if (!OpenExisting()) return false;
    const std::string stamp = store_.Stamp();
    sqlite::Statement recorded(db_, "SELECT value FROM meta WHERE key = 'stamp'");
    // An empty stamp means the store could not be stamped, which counts as not current.
    return !stamp.empty() && recorded.valid() && recorded.Step() && recorded.Text(0) == stamp;
}

bool TextIndex::MakeCurrent(const Progress& progress) {
    errorText_.clear();
    // Current leaves a current index open, so FindIn can use db_ straight away.
    return Current() || Rebuild(progress);
}

bool TextIndex::Rebuild(const Progress& progress) {
    errorText_.clear();
    // The stamp is taken before the cases are read; a change made during the scan leaves the
    // recorded stamp behind the store's, so the next search rebuilds again.
    db_.Close();
    const std::string stamp = store_.Stamp();
    if (stamp.empty()) return Fail(store_.errorText());
    std::vector<std::pair<std::int32_t, std::string>> notes;
    if (!store_.ScanCases(0, std::numeric_limits<std::int32_t>::max(),
                          [&](const CaseView& c) { notes.emplace_back(c.id(), std::string(c.note())); }))
        return Fail(store_.errorText());

    const std::string path = store_.TextIndexFile();
    // Built under a side name and renamed over the index only after COMMIT, so the real path holds
    // either the old file or a complete new one; a leftover side file is removed first.
    const std::string fresh = path + ".new";
    std::string error;
    if (!store::RemoveFile(fresh, error)) return Fail(error);
    // Journal and sync are off, since a half-built side file is never read; BEGIN keeps every
    // insert in one transaction.
    if (!db_.Open(fresh, true) ||
        !db_.Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA page_size = 8192;") ||
        !db_.Execute(kSchema) || !db_.Execute("BEGIN"))
        return FailDatabase();
    sqlite::Statement addLine(db_, "INSERT INTO line(id, hash, text) VALUES(?, ?, ?)");
    sqlite::Statement addCase(db_, "INSERT INTO case_lines(case_id, lines) VALUES(?, ?)");
    if (!addLine.valid() || !addCase.valid()) return FailDatabase();

    // Each distinct line gets the next id from 1 in order of first sight, so the id is known
    // before its insert, and a line repeated across cases is inserted once.
    std::unordered_map<std::string, std::int64_t> lineIds;
    std::vector<std::pair<std::int64_t, std::int32_t>> holders;  // (line, case)
    std::vector<std::int64_t> ids;
    std::int64_t done = 0;
    const auto total = static_cast<std::int64_t>(notes.size());
    for (auto& [id, note] : notes) {
        CasePanes panes;
        // A missing pane file leaves its optional empty; a file that exists but cannot be read
        // ends the rebuild with its error.
        for (bool plum : {false, true}) {
            std::optional<std::string>& pane = plum ? panes.plum : panes.sixLine;
            const std::string file = store_.PaneFilePath(id, plum);
            if (store::FileExists(file) && !store::ReadWholeFile(file, pane.emplace(), error)) return Fail(error);
        }
        ids.clear();
        for (const std::string& line : CaseTextLines(note, panes)) {
            std::string text = IndexedLine(line);
            auto [at, added] = lineIds.try_emplace(std::move(text), static_cast<std::int64_t>(lineIds.size()) + 1);
            if (added && !addLine.Bind(1, at->second).Bind(2, LineHash(at->first)).Bind(3, at->first).Run())
                return FailDatabase();
            ids.push_back(at->second);
        }
        // Sorted and deduplicated, so a line that appears twice in one case gives one `case_line`
        // row and one id in the blob.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
        for (std::int64_t line : ids) holders.emplace_back(line, id);
        if (!addCase.Bind(1, id).BindBlob(2, LineIdBytes(ids)).Run()) return FailDatabase();
        // The note is freed once indexed, so the memory held by notes shrinks as the loop goes.
        note.clear();
        note.shrink_to_fit();
        // Reports every 256 cases and once at the end: for 600 cases it reports 256, 512 and 600.
        if (progress && (++done % 256 == 0 || done == total)) progress(done, total);
    }
    // An empty store still reports once, as 0 of 0.
    if (progress && total == 0) progress(0, 0);
    lineIds.clear();
    // Sorted by (line, case), so the WITHOUT ROWID table keyed on that pair is filled in key
    // order.
    std::sort(holders.begin(), holders.end());
    sqlite::Statement addHolder(db_, "INSERT INTO case_line(line, case_id) VALUES(?, ?)");
    if (!addHolder.valid()) return FailDatabase();
    for (const auto& [line, id] : holders)
        if (!addHolder.Bind(1, line).Bind(2, id).Run()) return FailDatabase();
    sqlite::Statement setStamp(db_, "INSERT INTO meta(key, value) VALUES('layout', ?), ('stamp', ?)");
    // The hash index and the FTS5 content are built after all rows are in, in the same transaction
    // as the stamp, so the stamp is only committed with a complete index.
    if (!setStamp.valid() || !setStamp.Bind(1, std::string_view(kLayout)).Bind(2, stamp).Run() ||
        !db_.Execute("CREATE INDEX line_by_hash ON line(hash);"
                     "INSERT INTO line_text(line_text) VALUES('rebuild');"
                     "COMMIT"))
        return FailDatabase();
    db_.Close();
    if (!store::RenameFile(fresh, path, error)) return Fail(error);
    // Reopened through OpenExisting, so openedFile_ takes the new file's device and inode.
    return OpenExisting() || Fail("搜索索引 " + store::PathText(path) + " 无法打开。");
}

// Runs inside FollowChange's transaction. The `line` rows stay even when no case holds them any
// longer; searches reach cases only through `case_line`, so such lines give no hits.
bool TextIndex::ReplaceCaseLines(std::int32_t id) {
    sqlite::Statement held(db_, "SELECT lines FROM case_lines WHERE case_id = ?");
    sqlite::Statement dropHolder(db_, "DELETE FROM case_line WHERE line = ? AND case_id = ?");
    sqlite::Statement dropCase(db_, "DELETE FROM case_lines WHERE case_id = ?");
    if (!held.valid() || !dropHolder.valid() || !dropCase.valid()) return false;
    held.Bind(1, id);
    if (held.Step())
        for (std::int64_t line : LineIdsOf(held.Blob(0)))
            if (!dropHolder.Bind(1, line).Bind(2, id).Run()) return false;
    // held.ok() tells a finished step from a failed one; a case with no stored row drops nothing.
    if (!held.ok() || !dropCase.Bind(1, id).Run()) return false;

    CaseRecord record;
    CasePanes panes;
    // A failed read whose error text is empty returns true with no lines added; a read failure
    // with an error text returns false, and FollowChange rolls back.
    if (!store_.ReadCase(id, record, &panes)) return store_.errorText().empty();  // deleted: no lines
    sqlite::Statement findLine(db_, "SELECT id, text FROM line WHERE hash = ?");
    sqlite::Statement addLine(db_, "INSERT INTO line(hash, text) VALUES(?, ?)");
    sqlite::Statement addText(db_, "INSERT INTO line_text(rowid, text) VALUES(?, ?)");
    sqlite::Statement addHolder(db_, "INSERT OR IGNORE INTO case_line(line, case_id) VALUES(?, ?)");
    sqlite::Statement addCase(db_, "INSERT INTO case_lines(case_id, lines) VALUES(?, ?)");
    if (!findLine.valid() || !addLine.valid() || !addText.valid() || !addHolder.valid() || !addCase.valid())
        return false;
    std::vector<std::int64_t> ids;
    for (const std::string& line : CaseTextLines(FieldText(record.note), panes)) {
        const std::string text = IndexedLine(line);
        const std::int64_t hash = LineHash(text);
        // Candidates are found by hash and then compared by text, since two lines may share a
        // hash; -1 means none matched.
        std::int64_t lineId = -1;
        findLine.Bind(1, hash);
        while (lineId < 0 && findLine.Step())
            if (findLine.Text(1) == text) lineId = findLine.Int(0);
        // Reset so the statement can be bound again for the next line.
        findLine.Reset();
        if (!findLine.ok()) return false;
        // A new line takes its id from SQLite and is added to line_text by hand, as the
        // external-content table does not follow `line` on its own.
        if (lineId < 0) {
            if (!addLine.Bind(1, hash).Bind(2, text).Run()) return false;
            lineId = db_.lastInsertId();
            if (!addText.Bind(1, lineId).Bind(2, text).Run()) return false;
        }
        ids.push_back(lineId);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    for (std::int64_t line : ids)
        if (!addHolder.Bind(1, line).Bind(2, id).Run()) return false;
    return addCase.Bind(1, id).BindBlob(2, LineIdBytes(ids)).Run();
}

void TextIndex::FollowChange() {
    const CaseChangeStamps& change = store_.lastChange();
    // A negative id means no case change is recorded.
    if (change.id < 0 || !OpenExisting()) return;  // no index yet: built at the next search
    // BEGIN IMMEDIATE takes the write lock up front; if it cannot, the index is closed and its
    // stamp left unchanged.
    if (!db_.Execute("BEGIN IMMEDIATE")) {
        db_.Close();
        return;
    }
    sqlite::Statement recorded(db_, "SELECT value FROM meta WHERE key = 'stamp'");
    // A recorded stamp equal to change.before means the index was current until this change. For
    // example, a recorded stamp S1 with a change from S1 to S2 gets that case's lines replaced and
    // the stamp set to S2.
    const bool wasCurrent = recorded.valid() && recorded.Step() && recorded.Text(0) == change.before;
    sqlite::Statement setStamp(db_, "UPDATE meta SET value = ? WHERE key = 'stamp'");
    if (wasCurrent && ReplaceCaseLines(change.id) && setStamp.valid() && setStamp.Bind(1, change.after).Run() &&
        db_.Execute("COMMIT"))
        return;
    // Not current before the change, or the update failed: the old stamp stays, so the next
    // search rebuilds.
    db_.Execute("ROLLBACK");
    db_.Close();
}

// Each expression runs through one statement, and every case id found is marked in a vector
// indexed by id. Hits from many lines or expressions collapse into one, and SeenIds returns them
// ascending.
bool TextIndex::FindIn(const std::string& utf8Query, std::vector<std::int32_t>& ids) {
    const std::vector<std::string_view> chars = Characters(utf8Query);
    std::vector<std::string> expressions;
    if (chars.size() >= 3) {
        // Every trigram of the query must be in the line; the line is then checked for the whole.
        std::string all;
        // For the characters ABCD the expression is "ABC" AND "BCD"; each trigram is the bytes
        // from the start of one character to the end of the second one after it.
        for (std::size_t i = 0; i + 3 <= chars.size(); ++i) {
            if (!all.empty()) all += " AND ";
            all +=
                Quoted(std::string_view(chars[i].data(), chars[i + 2].data() + chars[i + 2].size() - chars[i].data()));
        }
        expressions.push_back(std::move(all));
    } else {
        // The trigrams that begin with the query: any of them.
        sqlite::Statement terms(db_, "SELECT term FROM line_terms WHERE term >= ? AND term < ?");
        if (!terms.valid()) return false;
        // The range from the query up to the query followed by the appended bytes covers the terms
        // whose bytes begin with the query.
        terms.Bind(1, utf8Query).Bind(2, utf8Query + "\xF4\x8F\xBF\xBF");
        std::string any;
        std::size_t count = 0;
        while (terms.Step()) {
            if (!any.empty()) any += " OR ";
            any += Quoted(terms.Text(0));
            // Every 200 terms close one OR expression: 450 matching trigrams run as three queries
            // of 200, 200 and 50 terms.
            if (++count % kTermsPerQuery == 0) expressions.push_back(std::exchange(any, {}));
        }
        if (!terms.ok()) return false;
        if (!any.empty()) expressions.push_back(std::move(any));
    }
    // The trigram match only narrows the lines, and instr on lower(text) checks for the whole
    // query. So ABCD is not taken from a line that holds ABC and BCD only apart.
    sqlite::Statement holders(db_,
                              "SELECT case_id FROM case_line WHERE line IN (SELECT id FROM line WHERE id IN "
                              "(SELECT rowid FROM line_text WHERE line_text MATCH ?1) AND instr(lower(text), ?2) > 0)");
    if (!holders.valid()) return false;
    std::vector<bool> seen;
    for (const std::string& expression : expressions) {
        holders.Bind(1, expression).Bind(2, utf8Query);
        while (holders.Step()) {
            const auto id = static_cast<std::size_t>(holders.Int(0));
            if (id >= seen.size()) seen.resize(id + 1);
            seen[id] = true;
        }
        holders.Reset();
        if (!holders.ok()) return false;
    }
    SeenIds(seen, ids);
    return true;
}

bool TextIndex::Find(std::string_view query, std::vector<std::int32_t>& ids, const Progress& progress) {
    ids.clear();
    if (!MakeCurrent(progress)) return false;
    // The query is brought into the simplified UTF-8 form the lines are stored in, then lowered
    // like lower(text). A query that comes out empty matches nothing and returns true with no ids.
    std::string utf8 = AsciiLower(Utf8ForDisplay(SimplifiedForm(query)));
    if (utf8.empty()) return true;
    if (FindIn(utf8, ids)) return true;
    // A damaged index answers with an error: build it anew and ask once more.
    ids.clear();
    if (!Rebuild(progress)) return false;
    // If the query fails again on the new index, the database error becomes the message.
    return FindIn(utf8, ids) || FailDatabase();
}

}  // namespace chenglan
