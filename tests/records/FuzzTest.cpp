// Random and cut-short headers and record files: every operation answers (true or false with a
// reason), none crashes, hangs or allocates for the counts a damaged header claims.
#include <climits>
#include <random>

#include "StoreFixture.h"

namespace chenglan::storetest {
namespace {

namespace fs = std::filesystem;

// One draw in four is a fully random 32-bit value. The rest are picked from values near zero, 30,
// the 50000-slot boundary and the int32 extremes.
std::int32_t Pick(std::mt19937& rng) {
    static const std::int32_t interesting[] = {0, 1, -1, 2, 3, 29, 30, 49999, 50000, 50001, 60000, INT_MAX, INT_MIN};
    if (rng() % 4 == 0) return static_cast<std::int32_t>(rng());
    return interesting[rng() % std::size(interesting)];
}

// A first record file: a header that is often plausible, then slots that may be cut anywhere.
std::vector<std::uint8_t> RandomStoreFile(std::mt19937& rng) {
    RecordFileHeader h;
    h.kind = rng() % 4 == 0 ? static_cast<std::uint8_t>(rng()) : 3;
    h.slotCount = rng() % 2 ? static_cast<std::int32_t>(rng() % 6) : Pick(rng);
    // Pick can make slotCount negative, so half of it is clamped at zero.
    h.freeCount = rng() % 2 ? std::max(0, h.slotCount / 2) : Pick(rng);
    h.reuseFree = static_cast<std::uint8_t>(rng() % 3);
    // Two times in three, fileCount agrees with slotCount; otherwise it is a random value cut to
    // 16 bits.
    h.fileCount = static_cast<std::int16_t>(rng() % 3 ? FileCountFor(h.slotCount) : rng());
    auto head = h.Encode();
    std::vector<std::uint8_t> bytes(head.begin(), head.end());
    std::size_t slots = rng() % 7;
    // Each slot's deleted byte gets 0, 1 or the invalid 2, and every other byte is random.
    for (std::size_t i = 0; i < slots * kRecordSize; ++i)
        bytes.push_back(i % kRecordSize == kDeletedOffset ? static_cast<std::uint8_t>(rng() % 3)
                                                          : static_cast<std::uint8_t>(rng()));
    if (rng() % 3 == 0) bytes.resize(rng() % (bytes.size() + 1));  // cut anywhere, header included
    return bytes;
}

// The fixed seed makes each round repeatable. A round writes one damaged file and queries a store
// opened on it. It then imports the same file into a second store that holds one kept record.
TEST(RecordFuzz, DamagedFilesAreAnsweredNeverCrashedOn) {
    std::mt19937 rng(20261212);
    std::string dir = MakeScratchDir("fuzz"), source = MakeScratchDir("fuzz-src"), target = MakeScratchDir("fuzz-dst");
    CaseStore importer;
    ASSERT_TRUE(importer.Open(target));
    CaseRecord keep = SampleRecord("留下");
    ASSERT_EQ(importer.AddRecord(keep), 0);
    for (int round = 0; round < 150; ++round) {
        fs::create_directories(dir + "dat");
        auto file = RandomStoreFile(rng);
        WriteBytes(dir + "dat/morvel0.dat", file);
        // In some rounds, a second file of zeros up to 2999 bytes long sits beside the first.
        if (rng() % 4 == 0) WriteBytes(dir + "dat/morvel1.dat", std::vector<std::uint8_t>(rng() % 3000, 0));
        CaseStore db;
        bool opened = db.Open(dir);
        if (!opened) {
            EXPECT_FALSE(db.errorText().empty());
        }
        std::int32_t count = db.RecordCount();
        if (opened) {
            EXPECT_GE(count, 0) << db.errorText();
        }
        CaseRecord r;
        // When the count failed, count - 1 is -2, so negative ids are tried too.
        for (std::int32_t id : {0, 1, 5, 49999, 50000, count - 1, INT_MAX}) {
            bool live = db.ReadRecord(id, r);
            if (live) {
                EXPECT_TRUE(db.errorText().empty());
            }
        }
        SearchCriteria c;
        c.asker = "张";
        c.askerMatch = static_cast<MatchMode>(rng() % 3);
        std::vector<std::int32_t> ids;
        if (!db.Search(c, ids)) {
            EXPECT_FALSE(db.errorText().empty());
        }
        // Search can return no more ids than the file's whole slots, whatever count the header
        // claims.
        EXPECT_LE(ids.size(), file.size() / kRecordSize);

        WriteBytes(source + "morvel0.dat", file);
        if (importer.ImportFrom(source + "morvel0.dat")) {
            // A successful import takes over the source header's slotCount, decoded from the
            // file's first 20 bytes.
            EXPECT_EQ(importer.RecordCount(), RecordFileHeader::Decode([&] {
                                                  RecordFileHeader::Bytes b{};
                                                  std::copy_n(file.begin(), 20, b.begin());
                                                  return b;
                                              }())
                                                  .slotCount);
            // Clearing the importer and adding the kept record again resets it for the next round.
            ASSERT_TRUE(importer.ClearAll());
            ASSERT_EQ(importer.AddRecord(keep), 0);
        } else {
            EXPECT_FALSE(importer.errorText().empty());
            // A failed import must leave the importer's one record in place and readable.
            ASSERT_EQ(importer.RecordCount(), 1);
            ASSERT_TRUE(importer.ReadRecord(0, r));
        }
        // Removing dat drops any second file, so it does not carry over into the next round.
        fs::remove_all(dir + "dat");
    }
    fs::remove_all(dir);
    fs::remove_all(source);
    fs::remove_all(target);
}

}  // namespace
}  // namespace chenglan::storetest
