// The whole-store transfers of CaseStore: export, import and clearing.
#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "records/CaseStore.h"
#include "records/Journal.h"
#include "records/SlotScan.h"

namespace chenglan {

using namespace store;

namespace {

constexpr int kMaxRecordFiles = std::numeric_limits<std::int16_t>::max();

std::vector<std::uint8_t> ImportPayload(std::int16_t fileCount, std::uint8_t phase) {
    return {static_cast<std::uint8_t>(fileCount & 0xFF), static_cast<std::uint8_t>((fileCount >> 8) & 0xFF),
            phase};
}

// Slots held by record file `file` of a store with `slotCount` slots.
std::int32_t SlotsInFile(std::int32_t slotCount, int file) {
    return std::clamp(slotCount - file * SlotsPerFile, 0, SlotsPerFile);
}

}  // namespace

bool CaseStore::ExportTo(const std::string& dir) {
    Operation op(*this);
    if (!op.ok() || !LoadHeader()) return false;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec || !IsDirectory(dir)) return Fail("无法创建目录 " + PathText(dir));
    std::string target = dir.back() == '/' ? dir : dir + "/";
    for (int k = 0; k < header_.fileCount; ++k)
        if (!CopyFileDurably(RecordFilePath(k), target + code_ + std::to_string(k) + ".dat", errorText_))
            return false;
    std::string paneTarget = target + code_ + "_f";
    std::vector<std::string> panes;
    if (!MakeDirectory(paneTarget, errorText_) || !ListPaneFiles(PaneDir(), panes, errorText_)) return false;
    for (const auto& name : panes)
        if (!CopyFileDurably(PaneDir() + "/" + name, paneTarget + "/" + name, errorText_)) return false;
    return true;
}

bool CaseStore::CheckImportSource(const std::string& firstRecordFile, RecordFileHeader& source) {
    std::string sourceDir = DirectoryOf(firstRecordFile);
    if (SameFile(sourceDir, DataDir()) || SameFile(firstRecordFile, RecordFilePath(0)) ||
        SameFile(sourceDir, StagingDir()))
        return Fail("不能从本程序自己的记录目录导入。");
    FileHandle file;
    RecordFileHeader::Bytes bytes;
    if (!OpenFile(firstRecordFile, O_RDONLY, file, errorText_)) return false;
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
    std::string stage = StagingDir() + "/", sourceDir = DirectoryOf(firstRecordFile) + "/";
    if (!RemoveTree(StagingDir(), errorText_) || !MakeDirectory(StagingDir(), errorText_) ||
        !MakeDirectory(stage + code_ + "_f", errorText_))
        return false;
    for (int k = 0; k < source.fileCount; ++k) {
        std::string from = k == 0 ? firstRecordFile : sourceDir + code_ + std::to_string(k) + ".dat";
        std::string to = stage + code_ + std::to_string(k) + ".dat";
        if (!FileExists(from)) return Fail("缺少记录文件 " + PathText(from) + "。");
        if (!CopyFileDurably(from, to, errorText_)) return false;
        // The copy must hold every slot the header counts, each marked live or deleted.
        std::int32_t slots = SlotsInFile(source.slotCount, k);
        std::int64_t need = static_cast<std::int64_t>(slots) * kRecordSize + (k == 0 ? kHeaderSize : 0);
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
        if (!ScanRecordFile(to, k == 0 ? kHeaderSize : 0, slots, scanBlock_, check, errorText_)) return false;
        if (bad >= 0)
            return Fail(PathText(from) + " 不是卦例记录文件：第" + std::to_string(bad) + "条记录的删除标记无效。");
    }
    std::vector<std::string> panes;
    std::string paneSource = sourceDir + code_ + "_f";
    if (IsDirectory(paneSource)) {
        if (!ListPaneFiles(paneSource, panes, errorText_)) return false;
        for (const auto& name : panes)
            if (!CopyFileDurably(paneSource + "/" + name, stage + code_ + "_f/" + name, errorText_)) return false;
    }
    return true;
}

bool CaseStore::ImportFrom(const std::string& firstRecordFile) {
    Operation op(*this);
    if (!op.ok()) return false;
    RecordFileHeader source;
    if (!CheckImportSource(firstRecordFile, source)) return false;
    if (!StageImport(firstRecordFile, source)) {
        std::string message = errorText_, ignored;
        RemoveTree(StagingDir(), ignored);
        return Fail(message + "\r\n现有的历史记录没有改变。");
    }
    // The copy is whole: from here on the journal sees the replacement through, even after a kill.
    if (!WriteJournal(JournalPath(), JournalKind::Import, ImportPayload(source.fileCount, 1), errorText_))
        return false;
    StepDone(StoreStep::ImportStaged);
    return FinishImport(ImportPayload(source.fileCount, 1)) && ClearJournal(JournalPath(), errorText_) &&
           LoadHeader();
}

// Puts a whole staged import in place of the store. Phase 1 removes the old pane files, phase 2
// moves the staged files in; each step can be repeated after a kill without harm.
bool CaseStore::FinishImport(const std::vector<std::uint8_t>& payload) {
    if (payload.size() != 3 || !IsDirectory(StagingDir())) return true;  // nothing left to do
    auto fileCount = static_cast<std::int16_t>(payload[0] | (payload[1] << 8));
    std::vector<std::string> panes;
    if (payload[2] == 1) {
        if (!ListPaneFiles(PaneDir(), panes, errorText_)) return false;
        for (const auto& name : panes)
            if (!RemoveFile(PaneDir() + "/" + name, errorText_)) return false;
        if (!WriteJournal(JournalPath(), JournalKind::Import, ImportPayload(fileCount, 2), errorText_)) return false;
        StepDone(StoreStep::ImportOldPanesRemoved);
    }
    std::string stage = StagingDir() + "/";
    if (!MakeDirectory(PaneDir(), errorText_) || !ListPaneFiles(stage + code_ + "_f", panes, errorText_))
        return false;
    for (const auto& name : panes)
        if (!RenameFile(stage + code_ + "_f/" + name, PaneDir() + "/" + name, errorText_)) return false;
    StepDone(StoreStep::ImportPanesMoved);
    for (int k = 0; k < fileCount; ++k) {
        std::string staged = stage + code_ + std::to_string(k) + ".dat";
        if (FileExists(staged) && !RenameFile(staged, RecordFilePath(k), errorText_)) return false;
    }
    for (int k = fileCount; k < kMaxRecordFiles && FileExists(RecordFilePath(k)); ++k)
        if (!RemoveFile(RecordFilePath(k), errorText_)) return false;
    return SyncDirectory(DataDir(), errorText_) && SyncDirectory(PaneDir(), errorText_) &&
           RemoveTree(StagingDir(), errorText_);
}

bool CaseStore::ClearAll() {
    Operation op(*this);
    if (!op.ok()) return false;
    int oldCount = LoadHeader() ? header_.fileCount : 1;
    errorText_.clear();  // a damaged header is cleared away with the rest
    // An empty header replaces the old one in one step, so the store is never half cleared.
    if (!CreateEmptyStore()) return false;
    for (int k = 1; k < kMaxRecordFiles; ++k) {
        if (!FileExists(RecordFilePath(k))) {
            if (k >= oldCount) break;
            continue;
        }
        if (!RemoveFile(RecordFilePath(k), errorText_)) return false;
    }
    std::vector<std::string> panes;
    if (!ListPaneFiles(PaneDir(), panes, errorText_)) return false;
    for (const auto& name : panes)
        if (!RemoveFile(PaneDir() + "/" + name, errorText_)) return false;
    return SyncDirectory(DataDir(), errorText_) && (!IsDirectory(PaneDir()) || SyncDirectory(PaneDir(), errorText_));
}

}  // namespace chenglan
