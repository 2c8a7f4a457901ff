#include "records/StoreReplacement.h"

#include <algorithm>

#include "records/Journal.h"
#include "records/StoreFaults.h"
#include "records/StoreFiles.h"

namespace chenglan::store {

namespace {

// The journal entry of a replacement: the phase it has reached.
enum class Phase : std::uint8_t { Staging = 0, SettingAside = 1, MovingIn = 2, Committed = 3 };

bool Note(const StorePaths& paths, Phase phase, std::string& error) {
    return WriteJournal(paths.JournalFile(), JournalKind::Replacement, {static_cast<std::uint8_t>(phase)}, error);
}

bool DecodePhase(const std::vector<std::uint8_t>& payload, Phase& phase) {
    if (payload.size() != 1 || payload[0] > static_cast<std::uint8_t>(Phase::Committed)) return false;
    phase = static_cast<Phase>(payload[0]);
    return true;
}

// Where the record files and the pane files of a store lie.
struct Place {
    std::string records, panes;
};

Place Own(const StorePaths& p) { return {p.DataDir(), p.PaneDir()}; }
Place Staged(const StorePaths& p) { return {p.StagingDir(), p.Staged().paneDir}; }
Place Aside(const StorePaths& p) { return {p.AsideDir(), p.Aside().paneDir}; }

// Renames every record file and pane file of the store at `from` into `to` (created when
// missing). `first` is the step reported after the first file has moved, `all` after the last.
bool Move(const StorePaths& paths, const Place& from, const Place& to, StoreStep first, StoreStep all,
          std::string& error) {
    std::vector<std::string> records, panes;
    if (!ListRecordFiles(from.records, paths.code(), records, error) || !ListPaneFiles(from.panes, panes, error) ||
        !MakeDirectory(to.records, error) || !MakeDirectory(to.panes, error))
        return false;
    bool moved = false;
    auto move = [&](const std::string& fromDir, const std::string& toDir, const std::string& name) {
        if (!RenameFile(fromDir + "/" + name, toDir + "/" + name, error)) return false;
        if (!moved) StepDone(first);
        moved = true;
        return true;
    };
    for (const auto& name : records)
        if (!move(from.records, to.records, name)) return false;
    for (const auto& name : panes)
        if (!move(from.panes, to.panes, name)) return false;
    for (const std::string& dir : {from.records, to.records, to.panes})
        if (!SyncDirectory(dir, error)) return false;
    if (IsDirectory(from.panes) && !SyncDirectory(from.panes, error)) return false;
    StepDone(all);
    return true;
}

// Removes every record file and pane file in the store's own places.
bool RemoveOwnFiles(const StorePaths& paths, std::string& error) {
    const Place own = Own(paths);
    std::vector<std::string> records, panes;
    if (!ListRecordFiles(own.records, paths.code(), records, error) || !ListPaneFiles(own.panes, panes, error))
        return false;
    for (const auto& name : records)
        if (!RemoveFile(own.records + "/" + name, error)) return false;
    for (const auto& name : panes)
        if (!RemoveFile(own.panes + "/" + name, error)) return false;
    return SyncDirectory(own.records, error) && (!IsDirectory(own.panes) || SyncDirectory(own.panes, error));
}

// Puts the old store back from where it was set aside. From the moving-in phase on, every file in
// the store's own places is the new store's (the old ones were all set aside before): those go
// first, and the journal says so before anything is moved back, so that a repeat after a kill
// never takes an old file for a new one.
bool Undo(const StorePaths& paths, Phase reached, std::string& error) {
    if (reached == Phase::MovingIn && (!RemoveOwnFiles(paths, error) || !Note(paths, Phase::SettingAside, error)))
        return false;
    if (IsDirectory(paths.AsideDir()) &&
        !Move(paths, Aside(paths), Own(paths), StoreStep::FirstOldFileSetAside, StoreStep::OldStoreSetAside, error))
        return false;
    return RemoveTree(paths.StagingDir(), error);
}

}  // namespace

bool BeginReplacement(const StorePaths& paths, std::string& error) {
    if (!Note(paths, Phase::Staging, error)) {
        std::string ignored;
        ClearJournal(paths.JournalFile(), ignored);
        return false;
    }
    StepDone(StoreStep::ReplacementJournalWritten);
    if (RemoveTree(paths.StagingDir(), error) && MakeDirectory(paths.StagingDir(), error) &&
        MakeDirectory(paths.Staged().paneDir, error))
        return true;
    AbandonReplacement(paths);
    return false;
}

void AbandonReplacement(const StorePaths& paths) {
    std::string ignored;
    if (RemoveTree(paths.StagingDir(), ignored)) ClearJournal(paths.JournalFile(), ignored);
}

bool CarryOutReplacement(const StorePaths& paths, std::string& error, bool& restored) {
    restored = false;
    Phase reached = Phase::SettingAside;
    bool done =
        Note(paths, Phase::SettingAside, error) &&
        Move(paths, Own(paths), Aside(paths), StoreStep::FirstOldFileSetAside, StoreStep::OldStoreSetAside, error);
    if (done) {
        reached = Phase::MovingIn;
        done =
            Note(paths, Phase::MovingIn, error) &&
            Move(paths, Staged(paths), Own(paths), StoreStep::FirstNewFileMovedIn, StoreStep::NewStoreMovedIn, error) &&
            Note(paths, Phase::Committed, error);
    }
    if (!done) {
        std::string ignored;
        restored = Undo(paths, reached, ignored) && ClearJournal(paths.JournalFile(), ignored);
        return false;
    }
    StepDone(StoreStep::ReplacementCommitted);
    // The replacement counts from here; removing the old store is tidying, which the next
    // operation repeats when it cannot be done now.
    std::string ignored;
    if (RemoveTree(paths.StagingDir(), ignored)) ClearJournal(paths.JournalFile(), ignored);
    return true;
}

bool RecoverReplacement(const StorePaths& paths, const std::vector<std::uint8_t>& payload, std::string& error) {
    Phase phase;
    if (!DecodePhase(payload, phase)) return true;  // no entry of a replacement: nothing to do
    switch (phase) {
        case Phase::Staging:
        case Phase::Committed: return RemoveTree(paths.StagingDir(), error);
        case Phase::SettingAside:
        case Phase::MovingIn: return Undo(paths, phase, error);
    }
    return true;
}

std::unique_ptr<StoreSource> ViewBeforeReplacement(const StorePaths& paths, const std::vector<std::uint8_t>& payload) {
    Phase phase;
    if (!DecodePhase(payload, phase)) return nullptr;
    if (phase == Phase::SettingAside) return std::make_unique<DiskStore>(paths.Aside(), paths.Own());
    if (phase == Phase::MovingIn) return std::make_unique<DiskStore>(paths.Aside());
    return nullptr;
}

bool FinishEarlierImport(const StorePaths& paths, const std::vector<std::uint8_t>& payload, std::string& error) {
    // The entry: fileCount (int16), then the phase: 0 copying, 1 removing the old pane files,
    // 2 moving the copy in.
    if (payload.size() != 3 || !IsDirectory(paths.StagingDir())) return true;
    if (payload[2] == 0) return RemoveTree(paths.StagingDir(), error);
    if (payload[2] == 1 &&
        (!RemoveOwnFiles(paths, error) ||
         !WriteJournal(paths.JournalFile(), JournalKind::EarlierImport, {payload[0], payload[1], 2}, error)))
        return false;
    const Place own = Own(paths), staged = Staged(paths);
    std::vector<std::string> records, panes;
    if (!ListRecordFiles(staged.records, paths.code(), records, error) || !ListPaneFiles(staged.panes, panes, error) ||
        !MakeDirectory(own.panes, error))
        return false;
    for (const auto& name : panes)
        if (!RenameFile(staged.panes + "/" + name, own.panes + "/" + name, error)) return false;
    std::vector<std::string> old;
    if (!ListRecordFiles(own.records, paths.code(), old, error)) return false;
    for (const auto& name : old)
        if (std::find(records.begin(), records.end(), name) == records.end() &&
            !RemoveFile(own.records + "/" + name, error))
            return false;
    for (const auto& name : records)
        if (!RenameFile(staged.records + "/" + name, own.records + "/" + name, error)) return false;
    return SyncDirectory(own.records, error) && SyncDirectory(own.panes, error) &&
           RemoveTree(paths.StagingDir(), error);
}

}  // namespace chenglan::store
