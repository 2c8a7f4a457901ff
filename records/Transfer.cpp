// The whole-store transfers of CaseStore: export, import and clearing.
#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "records/CaseStore.h"
#include "records/Journal.h"
#include "records/SlotScan.h"
#include "records/StoreFaults.h"

namespace chenglan {

using namespace store;

namespace {

constexpr int kMaxRecordFiles = std::numeric_limits<std::int16_t>::max();

// The phases of an import in its journal entry: copying the new store aside (undone by removing
// the copy), then removing the store's own pane files, then moving the copy into place (both
// finished by doing them again).
enum class ImportPhase : std::uint8_t { Staging = 0, RemovingOldPanes = 1, MovingIn = 2 };
constexpr std::size_t kImportPayloadSize = 3;  // fileCount (int16), phase

std::vector<std::uint8_t> ImportPayload(std::int16_t fileCount, ImportPhase phase) {
    return {static_cast<std::uint8_t>(fileCount & 0xFF), static_cast<std::uint8_t>((fileCount >> 8) & 0xFF),
            static_cast<std::uint8_t>(phase)};
}

}  // namespace

bool CaseStore::ExportTo(const std::string& dir) {
    Operation op(*this, Access::Read);
    if (!op.ok() || !LoadHeader()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !IsDirectory(dir)) return Fail("无法创建目录 " + PathText(dir));
    const std::string target = dir.back() == '/' ? dir : dir + "/", code = paths_.code();
    for (int k = 0; k < header_.fileCount; ++k)
        if (!CopyFileDurably(paths_.RecordFile(k), target + code + std::to_string(k) + ".dat", errorText_))
            return false;
    const std::string paneTarget = target + code + "_f";
    std::vector<std::string> panes;
    if (!MakeDirectory(paneTarget, errorText_) || !ListPaneFiles(PaneDir(), panes, errorText_)) return false;
    for (const auto& name : panes)
        if (!CopyFileDurably(PaneDir() + "/" + name, paneTarget + "/" + name, errorText_)) return false;
    return true;
}

bool CaseStore::CheckImportSource(const std::string& firstRecordFile, RecordFileHeader& source) {
    std::string sourceDir = DirectoryOf(firstRecordFile);
    if (SameFile(sourceDir, paths_.DataDir()) || SameFile(firstRecordFile, paths_.RecordFile(0)) ||
        SameFile(sourceDir, paths_.StagingDir()))
        return Fail("不能从本程序自己的记录目录导入。");
    // A pipe or a device would block the copy or never end.
    if (FileExists(firstRecordFile) && !IsRegularFile(firstRecordFile))
        return Fail(PathText(firstRecordFile) + " 不是卦例记录文件：它不是普通文件。");
    FileHandle file;
    RecordFileHeader::Bytes bytes;
    if (!OpenFile(firstRecordFile, O_RDONLY | O_NONBLOCK, file, errorText_)) return false;
    std::size_t got = 0;
    if (!ReadAt(file, 0, bytes.data(), bytes.size(), got, firstRecordFile, errorText_)) return false;
    if (got < bytes.size()) return Fail(PathText(firstRecordFile) + " 不是卦例记录文件：文件太短。");
    source = RecordFileHeader::Decode(bytes);
    std::string fault = HeaderFault(source);
    if (!fault.empty()) return Fail(PathText(firstRecordFile) + " 不是卦例记录文件：" + fault);
    if (source.kind != kind_) return Fail(PathText(firstRecordFile) + " 记录文件类型不符。");
    return true;
}

bool CaseStore::StageImport(const std::string& firstRecordFile, const RecordFileHeader& source) {
    const std::string code = paths_.code();
    const std::string stage = paths_.StagingDir() + "/", sourceDir = DirectoryOf(firstRecordFile) + "/";
    if (!RemoveTree(paths_.StagingDir(), errorText_) || !MakeDirectory(paths_.StagingDir(), errorText_) ||
        !MakeDirectory(stage + code + "_f", errorText_))
        return false;
    for (int k = 0; k < source.fileCount; ++k) {
        std::string from = k == 0 ? firstRecordFile : sourceDir + code + std::to_string(k) + ".dat";
        std::string to = stage + code + std::to_string(k) + ".dat";
        if (!FileExists(from)) return Fail("缺少记录文件 " + PathText(from) + "。");
        if (!IsRegularFile(from)) return Fail(PathText(from) + " 不是卦例记录文件：它不是普通文件。");
        if (!CopyFileDurably(from, to, errorText_)) return false;
        // The copy must hold every slot the header counts, each marked live or deleted.
        std::int64_t need = RecordFileSizeFor(source.slotCount, k);
        std::int64_t size = FileSize(to, errorText_);
        if (size < 0) return false;
        if (size < need)
            return Fail("记录文件 " + PathText(from) + " 不完整：应有" + std::to_string(need) + "字节，只有" +
                        std::to_string(size) + "字节。");
        std::int32_t bad = -1;
        auto check = [&](std::int32_t i, const std::uint8_t* slot) {
            if (slot[kDeletedOffset] <= 1) return true;
            bad = k * SlotsPerFile + i;
            return false;
        };
        auto slots = static_cast<std::int32_t>((need - (k == 0 ? kHeaderSize : 0)) / kRecordSize);
        if (!ScanRecordFile(to, k == 0 ? kHeaderSize : 0, slots, scanBlock_, check, errorText_)) return false;
        if (bad >= 0)
            return Fail(PathText(from) + " 不是卦例记录文件：第" + std::to_string(bad) + "条记录的删除标记无效。");
    }
    std::vector<std::string> panes;
    std::string paneSource = sourceDir + code + "_f";
    if (IsDirectory(paneSource)) {
        if (!ListPaneFiles(paneSource, panes, errorText_)) return false;
        for (const auto& name : panes)
            if (!CopyFileDurably(paneSource + "/" + name, stage + code + "_f/" + name, errorText_)) return false;
    }
    return true;
}

bool CaseStore::ImportFrom(const std::string& firstRecordFile) {
    Operation op(*this, Access::Change);
    if (!op.ok()) return false;
    RecordFileHeader source;
    if (!CheckImportSource(firstRecordFile, source)) return false;
    const std::string journal = paths_.JournalFile();
    // While the copy is made, the journal says so: a kill leaves a copy that the next operation
    // removes.
    if (!WriteJournal(journal, JournalKind::Import, ImportPayload(source.fileCount, ImportPhase::Staging), errorText_))
        return false;
    StepDone(StoreStep::ImportJournalWritten);
    // Once the copy is whole, the journal sees the replacement through, even after a kill.
    auto payload = ImportPayload(source.fileCount, ImportPhase::RemovingOldPanes);
    bool staged = StageImport(firstRecordFile, source);
    if (staged) StepDone(StoreStep::ImportStaged);
    if (!staged || !WriteJournal(journal, JournalKind::Import, payload, errorText_)) {
        std::string message = errorText_, ignored;
        if (RemoveTree(paths_.StagingDir(), ignored)) ClearJournal(journal, ignored);
        return Fail(message + "\r\n现有的历史记录没有改变。");
    }
    return FinishImport(payload) && ClearJournal(journal, errorText_) && LoadHeader();
}

bool CaseStore::ImportLeavesStoreReadable(const std::vector<std::uint8_t>& payload) {
    return payload.size() == kImportPayloadSize && payload[2] == static_cast<std::uint8_t>(ImportPhase::Staging);
}

// Undoes an import that was still copying, or puts a whole staged import in place of the store.
// Each step can be repeated after a kill without harm.
bool CaseStore::FinishImport(const std::vector<std::uint8_t>& payload) {
    if (payload.size() != kImportPayloadSize || !IsDirectory(paths_.StagingDir())) return true;  // nothing left
    const auto phase = static_cast<ImportPhase>(payload[2]);
    if (phase == ImportPhase::Staging) return RemoveTree(paths_.StagingDir(), errorText_);
    auto fileCount = static_cast<std::int16_t>(payload[0] | (payload[1] << 8));
    const std::string stage = paths_.StagingDir() + "/", stagedPanes = stage + paths_.code() + "_f";
    std::vector<std::string> panes;
    if (phase == ImportPhase::RemovingOldPanes) {
        if (!ListPaneFiles(PaneDir(), panes, errorText_)) return false;
        for (const auto& name : panes)
            if (!RemoveFile(PaneDir() + "/" + name, errorText_)) return false;
        if (!WriteJournal(paths_.JournalFile(), JournalKind::Import, ImportPayload(fileCount, ImportPhase::MovingIn),
                          errorText_))
            return false;
        StepDone(StoreStep::ImportOldPanesRemoved);
    }
    if (!MakeDirectory(PaneDir(), errorText_) || !ListPaneFiles(stagedPanes, panes, errorText_)) return false;
    for (const auto& name : panes)
        if (!RenameFile(stagedPanes + "/" + name, PaneDir() + "/" + name, errorText_)) return false;
    StepDone(StoreStep::ImportPanesMoved);
    for (int k = 0; k < fileCount; ++k) {
        std::string staged = stage + paths_.code() + std::to_string(k) + ".dat";
        if (FileExists(staged) && !RenameFile(staged, paths_.RecordFile(k), errorText_)) return false;
    }
    for (int k = fileCount; k < kMaxRecordFiles && FileExists(paths_.RecordFile(k)); ++k)
        if (!RemoveFile(paths_.RecordFile(k), errorText_)) return false;
    return SyncDirectory(paths_.DataDir(), errorText_) && SyncDirectory(PaneDir(), errorText_) &&
           RemoveTree(paths_.StagingDir(), errorText_);
}

bool CaseStore::ClearAll() {
    Operation op(*this, Access::Change);
    if (!op.ok()) return false;
    int oldCount = LoadHeader() ? header_.fileCount : 1;
    errorText_.clear();  // a damaged header is cleared away with the rest
    // An empty header replaces the old one in one step, so the store is never half cleared.
    if (!CreateEmptyStore()) return false;
    for (int k = 1; k < kMaxRecordFiles; ++k) {
        if (!FileExists(paths_.RecordFile(k))) {
            if (k >= oldCount) break;
            continue;
        }
        if (!RemoveFile(paths_.RecordFile(k), errorText_)) return false;
    }
    std::vector<std::string> panes;
    if (!ListPaneFiles(PaneDir(), panes, errorText_)) return false;
    for (const auto& name : panes)
        if (!RemoveFile(PaneDir() + "/" + name, errorText_)) return false;
    return SyncDirectory(paths_.DataDir(), errorText_) &&
           (!IsDirectory(PaneDir()) || SyncDirectory(PaneDir(), errorText_));
}

}  // namespace chenglan
