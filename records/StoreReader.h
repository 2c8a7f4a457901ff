// The readers of a store, over any StoreSource: the header with the check that the record files
// hold every slot it counts, single slots, scans of many, and the check of a whole store that an
// import makes before it takes one. The store's own operations, the import check and the fuzz
// targets all read through these, so that what is checked is what is read.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "records/RecordFormat.h"
#include "records/StoreSource.h"

namespace chenglan::store {

// Reads the header of record file 0 and checks it: sound counts, kind `kind`, and record files
// that are there and long enough for every slot it counts — so that nothing is ever sized from a
// count the files do not bear out. False (error set, GBK) when any of this fails.
bool ReadStoreHeader(StoreSource& source, std::uint8_t kind, RecordFileHeader& header, std::string& error);

// The message for a slot whose deleted flag is neither 0 nor 1.
std::string DamagedSlotError(StoreSource& source, std::int32_t id, std::uint8_t flag);

// Reads the bytes of slot `id` (below the header's slotCount) into `slot`.
bool ReadSlotBytes(StoreSource& source, std::int32_t id, std::uint8_t* slot, std::string& error);

inline constexpr std::int32_t kScanBlockSlots = 256;

// Calls visit(id, slotBytes) for the slots firstId ... endId - 1 below the header's slotCount, in
// ascending order, reading them in blocks into `block` (one block of at most kScanBlockSlots slots);
// visit returns false to stop. False (error set) when a record file cannot be read or ends early.
template <typename Visit>
bool ScanSlots(StoreSource& source, const RecordFileHeader& header, std::int32_t firstId, std::int32_t endId,
               std::vector<std::uint8_t>& block, Visit&& visit, std::string& error) {
    endId = std::min(endId, header.slotCount);
    firstId = std::max(firstId, 0);
    // A block of at most kScanBlockSlots slots, and no more than the scan reads.
    block.resize(static_cast<std::size_t>(std::clamp(endId - firstId, 0, kScanBlockSlots)) * kRecordSize);
    for (std::int32_t first = firstId; first < endId;) {
        const int file = SlotFile(first);
        const std::int32_t n = std::min({kScanBlockSlots, endId - first, (file + 1) * SlotsPerFile - first});
        const std::size_t want = static_cast<std::size_t>(n) * kRecordSize;
        std::size_t got = 0;
        if (!source.ReadRecordFile(file, SlotOffset(first), block.data(), want, got, error)) return false;
        // The whole slots that were there are visited before a short file is reported.
        const auto whole = static_cast<std::int32_t>(got / kRecordSize);
        for (std::int32_t i = 0; i < whole; ++i)
            if (!visit(first + i, block.data() + static_cast<std::size_t>(i) * kRecordSize)) return true;
        if (got < want) {
            error = ShortFileError(source.RecordFileName(file));
            return false;
        }
        first += n;
    }
    return true;
}

// Why a casting time cannot be read by the calendar (GBK), empty when it can: a Gregorian date
// or a lunar date with its leap flag of the calendar's years, hour 0-23, minute 0-59.
std::string CastTimeFault(const YiTime& castTime, std::uint8_t lunarInput, std::uint8_t leapMonth);

// Why slot `id` cannot be taken into a store as its readers will read it (GBK, naming the slot and
// the field), empty when it can: its id must be its position and its deleted flag 0 or 1; a live
// slot's text fields must be zero-terminated GBK without control characters (the note may hold
// line breaks) and its casting time one the calendar can read.
std::string SlotFault(std::int32_t id, const std::uint8_t* slot);

// The whole check of a store before it is taken in: the header as ReadStoreHeader checks it, then
// every slot as SlotFault does. False with the first fault named in `error`.
bool CheckWholeStore(StoreSource& source, std::uint8_t kind, RecordFileHeader& header, std::vector<std::uint8_t>& block,
                     std::string& error);

}  // namespace chenglan::store
