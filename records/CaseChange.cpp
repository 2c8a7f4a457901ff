#include "records/CaseChange.h"

#include <fcntl.h>

#include <algorithm>
#include <cstring>

#include "records/Journal.h"
#include "records/StoreFaults.h"
#include "records/StoreFiles.h"

namespace chenglan::store {

namespace {

enum class Phase : std::uint8_t { Prepared = 1, Committed = 2 };

// The journal entry of a change (host byte order: the journal never leaves this machine).
constexpr std::size_t kPhaseAt = 0;
constexpr std::size_t kIdAt = kPhaseAt + 1;
constexpr std::size_t kSlotExistedAt = kIdAt + 4;
constexpr std::size_t kFileSizeAt = kSlotExistedAt + 1;
constexpr std::size_t kPaneFlagsAt = kFileSizeAt + 8;  // one byte a pane
constexpr std::size_t kHeaderAt = kPaneFlagsAt + 2;
constexpr std::size_t kSlotAt = kHeaderAt + kHeaderSize;
constexpr std::size_t kPayloadSize = kSlotAt + kRecordSize;
constexpr std::uint8_t kPaneExisted = 1, kPaneReplaced = 2;

std::vector<std::uint8_t> Encode(const CaseChange& c, Phase phase) {
    std::vector<std::uint8_t> p(kPayloadSize);
    p[kPhaseAt] = static_cast<std::uint8_t>(phase);
    std::memcpy(&p[kIdAt], &c.id, 4);
    p[kSlotExistedAt] = c.slotExisted ? 1 : 0;
    std::memcpy(&p[kFileSizeAt], &c.fileSizeBefore, 8);
    for (std::size_t i = 0; i < 2; ++i)
        p[kPaneFlagsAt + i] = static_cast<std::uint8_t>((c.panes[i].existed ? kPaneExisted : 0) |
                                                        (c.panes[i].replace ? kPaneReplaced : 0));
    auto header = c.headerBefore.Encode();
    std::memcpy(&p[kHeaderAt], header.data(), kHeaderSize);
    std::memcpy(&p[kSlotAt], c.slotBefore.data(), kRecordSize);
    return p;
}

// The undo part of a change, as the journal holds it; false for an entry that is not one.
bool Decode(const std::vector<std::uint8_t>& p, CaseChange& c, Phase& phase) {
    if (p.size() != kPayloadSize) return false;
    phase = static_cast<Phase>(p[kPhaseAt]);
    std::memcpy(&c.id, &p[kIdAt], 4);
    c.slotExisted = p[kSlotExistedAt] == 1;
    std::memcpy(&c.fileSizeBefore, &p[kFileSizeAt], 8);
    for (std::size_t i = 0; i < 2; ++i) {
        c.panes[i].existed = (p[kPaneFlagsAt + i] & kPaneExisted) != 0;
        c.panes[i].replace = (p[kPaneFlagsAt + i] & kPaneReplaced) != 0;
    }
    RecordFileHeader::Bytes header;
    std::memcpy(header.data(), &p[kHeaderAt], kHeaderSize);
    c.headerBefore = RecordFileHeader::Decode(header);
    std::memcpy(c.slotBefore.data(), &p[kSlotAt], kRecordSize);
    return c.id >= 0 && (phase == Phase::Prepared || phase == Phase::Committed);
}

std::string PanePath(const StorePaths& paths, const CaseChange& c, std::size_t pane) {
    return paths.PaneFile(c.id, pane == 1);
}
std::string StagedPath(const StorePaths& paths, const CaseChange& c, std::size_t pane) {
    return PanePath(paths, c, pane) + ".part";
}
std::string AsidePath(const StorePaths& paths, const CaseChange& c, std::size_t pane) {
    return PanePath(paths, c, pane) + ".old";
}

bool SetsFilesAside(const CaseChange& c) {
    return (c.panes[0].replace && c.panes[0].existed) || (c.panes[1].replace && c.panes[1].existed);
}

bool TouchesPanes(const CaseChange& c) { return c.panes[0].replace || c.panes[1].replace; }

bool WritePanes(const StorePaths& paths, const CaseChange& c, std::string& error) {
    if (!TouchesPanes(c)) return true;
    bool staged = false;
    for (std::size_t i = 0; i < 2; ++i) {
        const PaneFileChange& pane = c.panes[i];
        if (!pane.replace || !pane.bytes) continue;
        if (!staged && !MakeDirectory(paths.PaneDir(), error)) return false;
        if (!WriteWholeFile(StagedPath(paths, c, i), *pane.bytes, error)) return false;
        staged = true;
    }
    StepDone(StoreStep::PanesStaged);
    for (std::size_t i = 0; i < 2; ++i)
        if (c.panes[i].replace && c.panes[i].existed &&
            !RenameFile(PanePath(paths, c, i), AsidePath(paths, c, i), error))
            return false;
    StepDone(StoreStep::OldPanesSetAside);
    for (std::size_t i = 0; i < 2; ++i)
        if (c.panes[i].replace && c.panes[i].bytes &&
            !RenameFile(StagedPath(paths, c, i), PanePath(paths, c, i), error))
            return false;
    if (!SyncDirectory(paths.PaneDir(), error)) return false;
    StepDone(StoreStep::NewPanesPlaced);
    return true;
}

// The record files a change writes, opened before anything is written: the first record file
// (for the header) and the slot's own, created when the slot starts a new file.
struct RecordFilesOpen {
    FileHandle first, other;
};

bool OpenRecordFiles(const StorePaths& paths, const CaseChange& c, RecordFilesOpen& files, std::string& error) {
    const int f = SlotFile(c.id);
    return OpenFile(paths.RecordFile(0), O_RDWR, files.first, error) &&
           (f == 0 || OpenFile(paths.RecordFile(f), O_WRONLY | O_CREAT, files.other, error));
}

bool WriteSlotAndHeader(const StorePaths& paths, const CaseChange& c, const RecordFilesOpen& files,
                        std::string& error) {
    const int f = SlotFile(c.id);
    const std::string head = paths.RecordFile(0), path = paths.RecordFile(f);
    const FileHandle& slotFile = f == 0 ? files.first : files.other;
    if (!WriteAt(slotFile, SlotOffset(c.id), c.slotAfter.data(), kRecordSize, path, error)) return false;
    StepDone(StoreStep::SlotWritten);
    if (f != 0 &&
        (!SyncFile(files.other, path, error) || (c.fileSizeBefore < 0 && !SyncDirectory(paths.DataDir(), error))))
        return false;
    auto before = c.headerBefore.Encode(), after = c.headerAfter.Encode();
    if (after != before) {
        if (!WriteAt(files.first, 0, after.data(), after.size(), head, error)) return false;
        StepDone(StoreStep::HeaderWritten);
    }
    return SyncFile(files.first, head, error);
}

// Puts the slot, the header and the pane files back as the journal says they were. Every step
// can be repeated after a kill.
bool Undo(const StorePaths& paths, const CaseChange& c, std::string& error) {
    if (TouchesPanes(c)) {
        for (std::size_t i = 0; i < 2; ++i) {
            if (!RemoveFile(StagedPath(paths, c, i), error)) return false;
            if (!c.panes[i].replace) continue;
            if (FileExists(AsidePath(paths, c, i))) {
                if (!RenameFile(AsidePath(paths, c, i), PanePath(paths, c, i), error)) return false;
            } else if (!c.panes[i].existed && !RemoveFile(PanePath(paths, c, i), error)) {
                return false;
            }
        }
        if (IsDirectory(paths.PaneDir()) && !SyncDirectory(paths.PaneDir(), error)) return false;
    }
    const int f = SlotFile(c.id);
    const std::string head = paths.RecordFile(0), path = paths.RecordFile(f);
    if (c.slotExisted) {
        FileHandle file;
        if (!OpenFile(path, O_WRONLY, file, error) ||
            !WriteAt(file, SlotOffset(c.id), c.slotBefore.data(), kRecordSize, path, error) ||
            !SyncFile(file, path, error))
            return false;
    } else if (c.fileSizeBefore < 0) {
        if (!RemoveFile(path, error) || !SyncDirectory(paths.DataDir(), error)) return false;
    } else if (FileExists(path) && !ShrinkFile(path, c.fileSizeBefore, error)) {
        return false;
    }
    FileHandle first;
    auto header = c.headerBefore.Encode();
    return OpenFile(head, O_WRONLY, first, error) && WriteAt(first, 0, header.data(), header.size(), head, error) &&
           SyncFile(first, head, error);
}

bool RemoveSetAside(const StorePaths& paths, const CaseChange& c, std::string& error) {
    for (std::size_t i = 0; i < 2; ++i)
        if (!RemoveFile(AsidePath(paths, c, i), error)) return false;
    return SyncDirectory(paths.PaneDir(), error);
}

// Undoes what was done of the change and clears the journal; on failure the journal stays.
void UndoAndClear(const StorePaths& paths, const CaseChange& c) {
    std::string ignored;
    if (Undo(paths, c, ignored)) ClearJournal(paths.JournalFile(), ignored);
}

}  // namespace

bool CarryOut(const StorePaths& paths, const CaseChange& change, std::string& error) {
    // Whether the record files can be written is found out before the journal says anything: a
    // change that cannot be written leaves no journal whose undo would need that access.
    RecordFilesOpen files;
    if (!OpenRecordFiles(paths, change, files, error)) return false;
    const std::string journal = paths.JournalFile();
    if (!WriteJournal(journal, JournalKind::CaseChange, Encode(change, Phase::Prepared), error)) {
        std::string ignored;
        ClearJournal(journal, ignored);  // whatever part of the entry was written
        if (!change.slotExisted && change.fileSizeBefore < 0 && SlotFile(change.id) != 0)
            RemoveFile(paths.RecordFile(SlotFile(change.id)), ignored);  // opened as a new file above
        return false;
    }
    StepDone(StoreStep::JournalWritten);
    if (!WritePanes(paths, change, error) || !WriteSlotAndHeader(paths, change, files, error)) {
        UndoAndClear(paths, change);
        return false;
    }
    if (!SetsFilesAside(change)) {
        // Clearing the journal is what makes the change count.
        if (ClearJournal(journal, error)) return true;
        UndoAndClear(paths, change);
        return false;
    }
    if (!WriteJournal(journal, JournalKind::CaseChange, Encode(change, Phase::Committed), error)) {
        UndoAndClear(paths, change);
        return false;
    }
    StepDone(StoreStep::Committed);
    // The change counts from here; what is left is tidying, which the next operation repeats when
    // it cannot be done now.
    std::string ignored;
    if (RemoveSetAside(paths, change, ignored)) {
        StepDone(StoreStep::OldPanesRemoved);
        ClearJournal(journal, ignored);
    }
    return true;
}

bool RecoverCaseChange(const StorePaths& paths, const std::vector<std::uint8_t>& payload, std::string& error) {
    CaseChange change;
    Phase phase;
    if (!Decode(payload, change, phase)) return true;  // not an entry of a change: nothing to do
    return phase == Phase::Committed ? RemoveSetAside(paths, change, error) : Undo(paths, change, error);
}

namespace {

class PendingChangeView final : public StoreSource {
public:
    PendingChangeView(const StorePaths& paths, const CaseChange& change)
        : paths_(paths), change_(change), own_(paths.Own()) {}

    std::string RecordFileName(int file) const override { return own_.RecordFileName(file); }
    bool RecordFileSize(int file, std::int64_t& size, std::string& error) override {
        if (!own_.RecordFileSize(file, size, error)) return false;
        if (const std::int64_t before = SizeBefore(file); before >= 0) size = std::min(size, before);
        return true;
    }
    bool ReadRecordFile(int file, std::int64_t offset, void* buffer, std::size_t size, std::size_t& got,
                        std::string& error) override {
        if (const std::int64_t before = SizeBefore(file); before >= 0)
            size =
                static_cast<std::size_t>(std::clamp<std::int64_t>(before - offset, 0, static_cast<std::int64_t>(size)));
        if (!own_.ReadRecordFile(file, offset, buffer, size, got, error)) return false;
        auto* out = static_cast<std::uint8_t*>(buffer);
        auto header = change_.headerBefore.Encode();
        if (file == 0) Patch(out, offset, got, 0, header.data(), header.size());
        if (change_.slotExisted && file == SlotFile(change_.id))
            Patch(out, offset, got, SlotOffset(change_.id), change_.slotBefore.data(), kRecordSize);
        return true;
    }
    bool PaneNames(std::vector<std::string>& names, std::string& error) override {
        if (!own_.PaneNames(names, error)) return false;
        for (std::size_t i = 0; i < 2; ++i) {
            if (!change_.panes[i].replace) continue;
            const std::string name = PaneFileName(change_.id, i == 1);
            auto at = std::lower_bound(names.begin(), names.end(), name);
            const bool listed = at != names.end() && *at == name;
            if (change_.panes[i].existed && !listed) names.insert(at, name);
            if (!change_.panes[i].existed && listed) names.erase(at);
        }
        return true;
    }
    bool ReadPane(const std::string& name, std::optional<std::string>& bytes, std::string& error) override {
        for (std::size_t i = 0; i < 2; ++i) {
            if (!change_.panes[i].replace || name != PaneFileName(change_.id, i == 1)) continue;
            bytes.reset();
            if (!change_.panes[i].existed) return true;
            // Set aside already, or still in its place.
            const std::string aside = AsidePath(paths_, change_, i);
            if (FileExists(aside)) return ReadWholeFile(aside, bytes.emplace(), error);
            break;
        }
        return own_.ReadPane(name, bytes, error);
    }

private:
    // The size a record file had before the change when the change appended to it (-1: as it is);
    // a file the change made did not exist (0).
    std::int64_t SizeBefore(int file) const {
        if (change_.slotExisted || file != SlotFile(change_.id)) return -1;
        return std::max<std::int64_t>(change_.fileSizeBefore, 0);
    }

    // Copies the part of `from` (at file offset `at`) that falls within the `got` bytes read at
    // `offset` over them.
    static void Patch(std::uint8_t* out, std::int64_t offset, std::size_t got, std::int64_t at,
                      const std::uint8_t* from, std::size_t n) {
        const std::int64_t begin = std::max(offset, at),
                           end = std::min(offset + static_cast<std::int64_t>(got), at + static_cast<std::int64_t>(n));
        if (begin < end)
            std::memcpy(out + (begin - offset), from + (begin - at), static_cast<std::size_t>(end - begin));
    }

    StorePaths paths_;
    CaseChange change_;
    DiskStore own_;
};

}  // namespace

std::unique_ptr<StoreSource> ViewBeforeCaseChange(const StorePaths& paths, const std::vector<std::uint8_t>& payload) {
    CaseChange change;
    Phase phase;
    if (!Decode(payload, change, phase) || phase == Phase::Committed) return nullptr;
    return std::make_unique<PendingChangeView>(paths, change);
}

}  // namespace chenglan::store
