#include "records/Journal.h"

#include <fcntl.h>
#include <unistd.h>

#include "records/StoreFiles.h"

namespace chenglan::store {

namespace {

constexpr char kMagic[4] = {'C', 'L', 'J', '1'};
constexpr std::size_t kMaxPayload = 4096;
StepHook g_stepHook = nullptr;

std::uint32_t Checksum(const std::vector<std::uint8_t>& bytes) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (std::uint8_t b : bytes) h = (h ^ b) * 16777619u;
    return h;
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

std::uint32_t GetU32(const std::uint8_t* p) {
    return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::string DirectoryOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

bool WriteJournal(const std::string& path, JournalKind kind, const std::vector<std::uint8_t>& payload,
                  std::string& error) {
    std::vector<std::uint8_t> entry(kMagic, kMagic + 4);
    entry.push_back(static_cast<std::uint8_t>(kind));
    PutU32(entry, static_cast<std::uint32_t>(payload.size()));
    entry.insert(entry.end(), payload.begin(), payload.end());
    PutU32(entry, Checksum(entry));
    bool existed = FileExists(path);
    FileHandle file;
    if (!OpenFile(path, O_WRONLY | O_CREAT, file, error) ||
        !WriteAt(file, 0, entry.data(), entry.size(), path, error) || !SyncFile(file, path, error))
        return false;
    return existed || SyncDirectory(DirectoryOf(path), error);
}

bool ReadJournal(const std::string& path, JournalKind& kind, std::vector<std::uint8_t>& payload,
                 std::string& error) {
    kind = JournalKind::None;
    payload.clear();
    if (!FileExists(path)) return true;
    FileHandle file;
    if (!OpenFile(path, O_RDONLY, file, error)) return false;
    std::vector<std::uint8_t> entry(9 + kMaxPayload + 4);
    std::size_t got = 0;
    if (!ReadAt(file, 0, entry.data(), entry.size(), got, path, error)) return false;
    if (got < 13 || !std::equal(kMagic, kMagic + 4, entry.begin())) return true;
    std::uint32_t size = GetU32(&entry[5]);
    if (size > kMaxPayload || got < 9 + size + 4) return true;
    std::vector<std::uint8_t> body(entry.begin(), entry.begin() + 9 + size);
    if (Checksum(body) != GetU32(&entry[9 + size])) return true;
    kind = static_cast<JournalKind>(entry[4]);
    payload.assign(entry.begin() + 9, entry.begin() + 9 + size);
    return true;
}

bool ClearJournal(const std::string& path, std::string& error) {
    FileHandle file;
    if (!OpenFile(path, O_WRONLY | O_CREAT, file, error)) return false;
    if (::ftruncate(file.fd(), 0) != 0) {
        error = FileError("无法清空日志文件", path);
        return false;
    }
    return SyncFile(file, path, error);
}

void SetStepHookForTesting(StepHook hook) { g_stepHook = hook; }

void StepDone(int step) {
    if (g_stepHook) g_stepHook(step);
}

}  // namespace chenglan::store
