/*
 * Wraps the SQLite C API: Database owns the connection and keeps the last error message, and each
 * Statement holds a reference to its Database so that a failing prepare or step copies the
 * connection's message there. A statement is prepared once, bound, stepped until Step returns
 * false, then Reset clears both its position and its bindings for the next run. The Database
 * object must outlive its statements, since their failures write into it.
 */
#include "records/SqliteDatabase.h"

#include <sqlite3.h>

namespace chenglan::sqlite {

void Database::Closer::operator()(sqlite3* db) const { sqlite3_close_v2(db); }
void Statement::Finalizer::operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }

bool Database::Open(const std::string& path, bool create) {
    db_.reset();
    error_.clear();
    sqlite3* raw = nullptr;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // sqlite3_open_v2 can hand back a handle even when it fails; storing it first lets Fail read
    // its message, and a null handle gives the fixed out-of-memory text.
    const int rc = sqlite3_open_v2(path.c_str(), &raw, flags, nullptr);
    db_.reset(raw);
    if (rc != SQLITE_OK) {
        Fail();
        db_.reset();
        return false;
    }
    // Waits up to 10 seconds for another connection's lock before a statement reports busy; result
    // codes stay plain so rc compares directly with SQLITE_ROW and SQLITE_DONE.
    sqlite3_busy_timeout(raw, 10000);
    sqlite3_extended_result_codes(raw, 0);
    return true;
}

bool Database::Fail() {
    if (!db_) {
        error_ = "SQLite: out of memory";
        return false;
    }
    error_ = sqlite3_errmsg(db_.get());
    return false;
}

bool Database::Execute(const char* sql) {
    return sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) == SQLITE_OK || Fail();
}

std::int64_t Database::lastInsertId() const { return sqlite3_last_insert_rowid(db_.get()); }

Statement::Statement(Database& db, const char* sql) : db_(db) {
    sqlite3_stmt* raw = nullptr;
    if (db.db_ && sqlite3_prepare_v2(db.db_.get(), sql, -1, &raw, nullptr) == SQLITE_OK)
        stmt_.reset(raw);
    else
        db.Fail();
}

Statement& Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(stmt_.get(), index, value);
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's view may end once Bind
    // returns.
    sqlite3_bind_text(stmt_.get(), index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    return *this;
}

Statement& Statement::BindBlob(int index, std::string_view bytes) {
    sqlite3_bind_blob(stmt_.get(), index, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    return *this;
}

bool Statement::Step() {
    const int rc = sqlite3_step(stmt_.get());
    if (rc == SQLITE_ROW) return true;
    // A clean end (SQLITE_DONE) leaves ok_ true; any other code records the message and sets ok_
    // false.
    ok_ = rc == SQLITE_DONE || db_.Fail();
    return false;
}

bool Statement::Run() {
    ok_ = true;
    while (Step()) {
    }
    Reset();
    return ok_;
}

void Statement::Reset() {
    sqlite3_reset(stmt_.get());
    sqlite3_clear_bindings(stmt_.get());
}

std::int64_t Statement::Int(int column) const { return sqlite3_column_int64(stmt_.get(), column); }

std::string_view Statement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_.get(), column));
    return text ? std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), column)))
                : std::string_view();
}

std::string_view Statement::Blob(int column) const {
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(stmt_.get(), column));
    return bytes ? std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(stmt_.get(), column)))
                 : std::string_view();
}

}  // namespace chenglan::sqlite
