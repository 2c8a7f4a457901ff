// The whole-store transfers of CaseStore: export, import and clearing.
#include <fcntl.h>

#include "records/CaseStore.h"
#include "records/StoreFaults.h"
#include "records/StoreReader.h"
#include "records/StoreReplacement.h"

namespace chenglan {

using namespace store;

namespace {

// Added to the message of an import or a clear that failed with the store left as it was.
constexpr const char* kStoreUnchanged = "\r\n现有的历史记录没有改变。";

}  // namespace

bool CaseStore::ExportTo(const std::string& dir) {
    Operation op(*this, Access::Read);
    if (!op.ok() || !LoadHeader()) return false;
    if (dir.empty()) return Fail("没有给出导出的目录。");
    const std::string target = dir.back() == '/' ? dir.substr(0, dir.size() - 1) : dir;
    const StoreLayout out = paths_.In(target.empty() ? "/" : target);
    if (!MakeDirectories(dir, errorText_)) return false;
    // What is written is what the store reads as: its files byte for byte, or, around a change it
    // cannot finish, the files as they were before it.
    std::vector<char> buffer(1 << 20);
    for (int k = 0; k < header_.fileCount; ++k) {
        auto copy = [&](const FileHandle& file, const std::string& part) {
            for (std::int64_t offset = 0;;) {
                std::size_t got = 0;
                if (!Source().ReadRecordFile(k, offset, buffer.data(), buffer.size(), got, errorText_) ||
                    !WriteAt(file, offset, buffer.data(), got, part, errorText_))
                    return false;
                if (got == 0) return true;
                offset += static_cast<std::int64_t>(got);
            }
        };
        if (!ReplaceFileDurably(out.RecordFile(k), copy, errorText_)) return false;
    }
    std::vector<std::string> panes;
    if (!MakeDirectory(out.paneDir, errorText_) || !Source().PaneNames(panes, errorText_)) return false;
    for (const auto& name : panes) {
        std::optional<std::string> bytes;
        if (!Source().ReadPane(name, bytes, errorText_)) return false;
        if (bytes && !WriteFileDurably(out.PaneFile(name), *bytes, errorText_)) return false;
    }
    return true;
}

// The source must be another folder's store whose header and record files a reader accepts.
bool CaseStore::CheckImportSource(const std::string& firstRecordFile, RecordFileHeader& header) {
    const std::string sourceDir = DirectoryOf(firstRecordFile);
    if (SameFile(sourceDir, paths_.DataDir()) || SameFile(firstRecordFile, paths_.RecordFile(0)) ||
        SameFile(sourceDir, paths_.StagingDir()) || SameFile(sourceDir, paths_.AsideDir()))
        return Fail("不能从本程序自己的记录目录导入。");
    StoreLayout layout = paths_.In(sourceDir);
    layout.firstFile = firstRecordFile;
    DiskStore source(layout);
    std::string fault;
    if (ReadStoreHeader(source, kind_, header, fault)) return true;
    return Fail(PathText(firstRecordFile) + " 不是完好的卦例记录文件：" + fault);
}

// Copies the source's record files and pane files into the staging folder and checks the copy
// as the store's readers will read it.
bool CaseStore::StageImport(const std::string& firstRecordFile, const RecordFileHeader& header) {
    const std::string sourceDir = DirectoryOf(firstRecordFile);
    StoreLayout from = paths_.In(sourceDir);
    from.firstFile = firstRecordFile;
    const StoreLayout to = paths_.Staged();
    for (int k = 0; k < header.fileCount; ++k)
        if (!CopyFileDurably(from.RecordFile(k), to.RecordFile(k), errorText_)) return false;
    std::vector<std::string> panes;
    if (!ListPaneFiles(from.paneDir, panes, errorText_)) return false;
    for (const auto& name : panes)
        if (!CopyFileDurably(from.PaneFile(name), to.PaneFile(name), errorText_)) return false;
    DiskStore staged(to);
    if (!CheckWholeStore(staged, kind_, header_, scanBlock_, errorText_)) return false;
    StepDone(StoreStep::ReplacementStaged);
    return true;
}

bool CaseStore::ReplaceWithStaged(const char* whatFailed) {
    bool restored = false;
    const bool done = CarryOutReplacement(paths_, errorText_, restored);
    source_ = std::make_unique<DiskStore>(paths_.Own());  // the files read so far may be gone
    if (done) return true;
    return Fail(errorText_ +
                (restored ? std::string(kStoreUnchanged)
                          : std::string("\r\n") + whatFailed + "没有完成；原有的历史记录将在下一次使用记录库时恢复。"));
}

bool CaseStore::ImportFrom(const std::string& firstRecordFile) {
    Operation op(*this, Access::Change);
    RecordFileHeader source;
    if (!op.ok() || !CheckImportSource(firstRecordFile, source) || !BeginReplacement(paths_, errorText_)) return false;
    if (!StageImport(firstRecordFile, source)) {
        AbandonReplacement(paths_);
        return Fail(errorText_ + kStoreUnchanged);
    }
    return ReplaceWithStaged("导入");
}

bool CaseStore::ClearAll() {
    Operation op(*this, Access::Change);
    if (!op.ok() || !BeginReplacement(paths_, errorText_)) return false;
    RecordFileHeader fresh;
    fresh.kind = kind_;
    const auto bytes = fresh.Encode();
    if (!WriteWholeFile(paths_.Staged().RecordFile(0), {reinterpret_cast<const char*>(bytes.data()), bytes.size()},
                        errorText_)) {
        AbandonReplacement(paths_);
        return Fail(errorText_ + kStoreUnchanged);
    }
    StepDone(StoreStep::ReplacementStaged);
    if (!ReplaceWithStaged("清除")) return false;
    header_ = fresh;
    return true;
}

}  // namespace chenglan
