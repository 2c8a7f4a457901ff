// Sequential reading of the slots of one record file in large blocks, for searches, the reuse
// scan and the check of an imported store. Memory use is one fixed block whatever the header says.
#pragma once

#include <fcntl.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "records/RecordFormat.h"
#include "records/StoreFiles.h"

namespace chenglan::store {

inline constexpr std::int32_t kScanBlockSlots = 256;

// Calls visit(index, slotBytes) for slots 0 .. count-1 of the record file `path`, whose first slot
// starts at `firstOffset`; visit returns false to stop early. False (error set) when the file
// cannot be read or ends before slot count-1 does.
template <typename Visit>
bool ScanRecordFile(const std::string& path, std::int64_t firstOffset, std::int32_t count,
                    std::vector<std::uint8_t>& block, Visit&& visit, std::string& error) {
    if (count <= 0) return true;
    FileHandle file;
    if (!OpenFile(path, O_RDONLY, file, error)) return false;
    block.resize(kScanBlockSlots * kRecordSize);
    for (std::int32_t start = 0; start < count; start += kScanBlockSlots) {
        std::int32_t n = std::min(kScanBlockSlots, count - start);
        std::size_t want = static_cast<std::size_t>(n) * kRecordSize, got = 0;
        if (!ReadAt(file, firstOffset + static_cast<std::int64_t>(start) * kRecordSize, block.data(), want, got, path,
                    error))
            return false;
        // The whole slots that were there are visited before a short file is reported.
        auto whole = static_cast<std::int32_t>(got / kRecordSize);
        for (std::int32_t i = 0; i < whole; ++i)
            if (!visit(start + i, block.data() + static_cast<std::size_t>(i) * kRecordSize)) return true;
        if (got < want) {
            error = ShortFileError(path);
            return false;
        }
    }
    return true;
}

}  // namespace chenglan::store
