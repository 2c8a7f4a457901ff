/*
 * Keeps the test hook and the count of remaining growing writes in file-level globals: -1 means no
 * limit, and once the count reaches 0 each growing write fails with ENOSPC.
 */
#include "records/StoreFaults.h"

#include <cerrno>

namespace chenglan::store {

namespace {

StepHook g_stepHook = nullptr;
int g_room = -1;

}  // namespace

void SetStepHookForTesting(StepHook hook) { g_stepHook = hook; }

void StepDone(StoreStep step) {
    if (g_stepHook) g_stepHook(step);
}

void SetRoomForTesting(int writes) { g_room = writes < 0 ? -1 : writes; }

bool RoomLimited() { return g_room >= 0; }

bool TakeRoom(std::int64_t growth) {
    if (g_room < 0 || growth <= 0) return true;
    if (g_room == 0) {
        errno = ENOSPC;
        return false;
    }
    --g_room;
    return true;
}

}  // namespace chenglan::store
