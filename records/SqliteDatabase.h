// A small hold on SQLite: a connection and its prepared statements, closed when they go, with the
// library's message kept for the caller.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace chenglan::sqlite {

class Statement;

class Database {
public:
    // Opens (creating when `create`) the database file; false with error() set when it cannot.
    bool Open(const std::string& path, bool create);
    void Close() { db_.reset(); }
    bool open() const { return db_ != nullptr; }
    // Runs statements without results; false with error() set.
    bool Execute(const char* sql);
    // The last error's message.
    const std::string& error() const { return error_; }
    std::int64_t lastInsertId() const;

private:
    friend class Statement;
    bool Fail();  // takes the connection's message; always false
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    std::unique_ptr<sqlite3, Closer> db_;
    std::string error_;
};

class Statement {
public:
    // Prepares `sql`; valid() tells whether it could be (the database's error() says why not).
    Statement(Database& db, const char* sql);
    bool valid() const { return stmt_ != nullptr; }

    Statement& Bind(int index, std::int64_t value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, std::string_view bytes);
    // Steps once: true while a row is there; after the last row (or a failure) false, and ok()
    // tells which.
    bool Step();
    bool ok() const { return ok_; }
    // Runs a statement without results to its end and makes it ready to run again.
    bool Run();
    void Reset();

    std::int64_t Int(int column) const;
    std::string_view Text(int column) const;
    std::string_view Blob(int column) const;

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    Database& db_;
    std::unique_ptr<sqlite3_stmt, Finalizer> stmt_;
    bool ok_ = true;
};

}  // namespace chenglan::sqlite
