/*
 * Keeps at most one entry in a journal file. WriteJournal lays the entry out as magic, kind byte,
 * little-endian payload size, payload and an FNV-1a checksum over all of these, writes it at
 * offset 0 and syncs it. ReadJournal checks each part and reports kind None, not an error, when
 * the bytes are not a whole valid entry. ClearJournal truncates the file to zero bytes and syncs
 * it. Only failed file operations return false.
 */
#include "records/Journal.h"

#include <fcntl.h>
#include <unistd.h>

#include "records/StoreFiles.h"

namespace chenglan::store {

namespace {

// An entry: magic, kind, payload size (uint32), payload, checksum (uint32) of all before it.
constexpr char kMagic[4] = {'C', 'L', 'J', '1'};
constexpr std::size_t kKindAt = sizeof kMagic;
constexpr std::size_t kSizeAt = kKindAt + 1;
// The fixed part before the payload is 4 + 1 + 4 = 9 bytes, so a 100-byte payload makes an entry
// of 9 + 100 + 4 = 113 bytes.
constexpr std::size_t kPayloadAt = kSizeAt + 4;
constexpr std::size_t kChecksumSize = 4;
constexpr std::size_t kMaxPayload = 4096;

std::uint32_t Checksum(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    // The top byte is widened to uint32 before its shift, so a byte of 0x80 or more is not shifted
    // into the sign bit of an int.
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

}  // namespace

bool WriteJournal(const std::string& path, JournalKind kind, const std::vector<std::uint8_t>& payload,
                  std::string& error) {
    std::vector<std::uint8_t> entry(kMagic, kMagic + sizeof kMagic);
    entry.push_back(static_cast<std::uint8_t>(kind));
    PutU32(entry, static_cast<std::uint32_t>(payload.size()));
    entry.insert(entry.end(), payload.begin(), payload.end());
    PutU32(entry, Checksum(entry));
    // This is taken before opening, because O_CREAT makes the file exist; only a newly created
    // file gets its directory synced.
    bool existed = FileExists(path);
    FileHandle file;
    // Without O_TRUNC, bytes from a longer earlier entry may remain past the new one; ReadJournal
    // goes by the size field and never reads them.
    if (!OpenFile(path, O_WRONLY | O_CREAT, file, error) ||
        !WriteAt(file, 0, entry.data(), entry.size(), path, error) || !SyncFile(file, path, error))
        return false;
    return existed || SyncDirectory(DirectoryOf(path), error);
}

bool ReadJournal(const std::string& path, JournalKind& kind, std::vector<std::uint8_t>& payload, std::string& error) {
    kind = JournalKind::None;
    payload.clear();
    if (!FileExists(path)) return true;
    FileHandle file;
    if (!OpenFile(path, O_RDONLY, file, error)) return false;
    // The buffer has room for the largest entry, 9 + 4096 + 4 = 4109 bytes; a shorter file is
    // judged by `got`.
    std::vector<std::uint8_t> entry(kPayloadAt + kMaxPayload + kChecksumSize);
    std::size_t got = 0;
    if (!ReadAt(file, 0, entry.data(), entry.size(), got, path, error)) return false;
    if (got < kPayloadAt + kChecksumSize || !std::equal(kMagic, kMagic + sizeof kMagic, entry.begin())) return true;
    std::uint32_t size = GetU32(&entry[kSizeAt]);
    if (size > kMaxPayload || got < kPayloadAt + size + kChecksumSize) return true;
    std::vector<std::uint8_t> body(entry.begin(), entry.begin() + kPayloadAt + size);
    // The checksum is taken over the same bytes WriteJournal hashed: magic, kind, size and
    // payload.
    if (Checksum(body) != GetU32(&entry[kPayloadAt + size])) return true;
    kind = static_cast<JournalKind>(entry[kKindAt]);
    payload.assign(entry.begin() + kPayloadAt, entry.begin() + kPayloadAt + size);
    return true;
}

bool ClearJournal(const std::string& path, std::string& error) {
    if (!FileExists(path)) return true;
    FileHandle file;
    if (!OpenFile(path, O_WRONLY, file, error)) return false;
    if (::ftruncate(file.fd(), 0) != 0) {
        error = FileError("无法清空日志文件", path);
        return false;
    }
    return SyncFile(file, path, error);
}

}  // namespace chenglan::store
