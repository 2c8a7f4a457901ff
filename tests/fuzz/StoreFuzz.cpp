// The case store's readers and the import check over a first record file held in memory (the
// input): nothing crashes or is sized from counts the bytes do not hold; the import check accepts
// only stores every reader reads whole; every slot decodes and encodes back to the same bytes; and
// a store the check accepts could be written back by the store's own writer.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "records/CaseListText.h"
#include "records/CaseView.h"
#include "records/RecordFormat.h"
#include "records/Search.h"
#include "records/StoreReader.h"
#include "text/Gbk.h"

using namespace chenglan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    store::MemoryStore bytes;
    bytes.recordFiles.emplace_back(reinterpret_cast<const char*>(data), size);
    if (size >= kHeaderSize) {
        RecordFileHeader::Bytes head;
        std::memcpy(head.data(), data, kHeaderSize);
        FUZZ_CHECK(RecordFileHeader::Decode(head).Encode() == head);
    }

    // As every operation reads the store, and as an import checks it.
    RecordFileHeader header, checkedHeader;
    std::string error, checkError;
    std::vector<std::uint8_t> block;
    const bool readable = store::ReadStoreHeader(bytes, kMorvelKind, header, error);
    FUZZ_CHECK(readable || !error.empty());
    const bool accepted = store::CheckWholeStore(bytes, kMorvelKind, checkedHeader, block, checkError);
    FUZZ_CHECK(accepted || !checkError.empty());
    FUZZ_CHECK(!accepted || readable);
    if (!readable) return 0;
    FUZZ_CHECK(header.slotCount >= 0 &&
               static_cast<std::size_t>(header.slotCount) <= (size - kHeaderSize) / kRecordSize);

    // As list, search and show read it: one scan, and each slot alone.
    SearchCriteria byAsker, byYears;
    byAsker.asker = "张";
    byAsker.askerMatch = size % 2 ? MatchMode::Contains : MatchMode::Whole;
    byYears.yearRange = 1;
    byYears.yearFrom = 2000;
    byYears.yearTo = 2010;
    std::string list = CaseListHead();
    std::int32_t visited = 0;
    const bool scanned = store::ScanSlots(
        bytes, header, 0, header.slotCount, block,
        [&](std::int32_t id, const std::uint8_t* slot) {
            FUZZ_CHECK(id == visited);
            ++visited;
            const CaseRecord record = CaseRecord::Decode(slot);
            FUZZ_CHECK(std::memcmp(record.Encode().data(), slot, kRecordSize) == 0);
            CaseRecord::Bytes alone;
            std::string readError;
            FUZZ_CHECK(store::ReadSlotBytes(bytes, id, alone.data(), readError));
            FUZZ_CHECK(std::memcmp(alone.data(), slot, kRecordSize) == 0);
            const CaseView view(id, slot);
            if (accepted) {
                FUZZ_CHECK(store::SlotFault(id, slot).empty());
                FUZZ_CHECK(view.state() != SlotState::Damaged);
            }
            if (!view.live()) return true;
            AppendCaseListRow(list, view);
            SlotMatches(byAsker, view);
            SlotMatches(byYears, view);
            if (accepted) {
                // What the check lets in, the store's own writer would write back.
                FUZZ_CHECK(record.id == id);
                FUZZ_CHECK(TextFieldFault(record).empty());
                FUZZ_CHECK(store::CastTimeFault(record.castTime, record.lunarInput, record.leapMonth).empty());
                for (std::string_view text : {view.asker(), view.category(), view.matter()})
                    FUZZ_CHECK(IsGbkText(text));
            }
            return true;
        },
        error);
    FUZZ_CHECK(scanned);  // the header was taken only because the bytes hold every slot
    FUZZ_CHECK(visited == header.slotCount);
    if (accepted) FUZZ_CHECK(IsGbkText(list));
    return 0;
}
