#include "records/StoreFaults.h"

#include <cerrno>

namespace chenglan::store {

namespace {

StepHook g_stepHook = nullptr;
std::int64_t g_freeSpace = -1;

}  // namespace

void SetStepHookForTesting(StepHook hook) { g_stepHook = hook; }

void StepDone(StoreStep step) {
    if (g_stepHook) g_stepHook(step);
}

void SetFreeSpaceForTesting(std::int64_t bytes) { g_freeSpace = bytes < 0 ? -1 : bytes; }

bool SpaceLimited() { return g_freeSpace >= 0; }

bool TakeSpace(std::int64_t growth) {
    if (g_freeSpace < 0 || growth <= 0) return true;
    if (growth > g_freeSpace) {
        errno = ENOSPC;
        return false;
    }
    g_freeSpace -= growth;
    return true;
}

}  // namespace chenglan::store
