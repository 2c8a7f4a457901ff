// Byte layouts of the record files: the header, the case record and the list's date text.
#include <random>

#include "StoreFixture.h"

namespace chenglan::storetest {
namespace {

// A fresh store's first file is the 20-byte header alone: all zero except the kind at byte 0,
// which is 3, and the file count at byte 14, which is 1 even with no slots.
TEST_F(StoreTest, NewStoreIsTwentyBytesWithKindAndFileCount) {
    std::vector<std::uint8_t> expected(20, 0);
    expected[0] = 3;
    expected[14] = 1;
    EXPECT_EQ(ReadBytes(File0()), expected);
    EXPECT_EQ(db.RecordCount(), 0);
}

// One slot of 1212 bytes follows the 20-byte header, so 20 + 1212 = 1232. The offsets below count
// from the slot's start at byte 20.
TEST_F(StoreTest, FirstRecordMakesFileOf1232BytesAtTheRecordOffsets) {
    CaseRecord r = SampleRecord("张三");
    r.lunarInput = 1;
    r.leapMonth = 1;
    ASSERT_EQ(db.AddRecord(r), 0) << db.errorText();
    auto bytes = ReadBytes(File0());
    ASSERT_EQ(bytes.size(), 1232u);
    const std::uint8_t* slot = bytes.data() + 20;
    EXPECT_EQ(bytes[4], 1);  // slotCount
    // Slot bytes 0 to 3 hold the id, which is 0 for the first record, and byte 4 holds the deleted
    // flag, which is 0 for a live record.
    EXPECT_EQ(std::vector<std::uint8_t>(slot, slot + 5), (std::vector<std::uint8_t>{0, 0, 0, 0, 0}));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot + 5)), "张三");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot + 17)), "财运");
    // The year is little-endian: 2008 is 0x07D8, so byte 32 holds 0xD8 and byte 33 holds 0x07.
    // Month, day, hour and minute sit two bytes apart from byte 34, and only their low bytes are
    // checked.
    EXPECT_EQ(slot[32], 2008 & 0xFF);
    EXPECT_EQ(slot[33], 2008 >> 8);
    EXPECT_EQ(slot[34], 10);
    EXPECT_EQ(slot[36], 17);
    EXPECT_EQ(slot[38], 9);
    EXPECT_EQ(slot[40], 30);
    EXPECT_EQ(slot[42], 1);                                               // lunarInput
    EXPECT_EQ(slot[43], 1);                                               // leapMonth
    // These are the float's four bytes in little-endian order, 0xC3FA8000 read back to front.
    const std::vector<std::uint8_t> notGiven = {0x00, 0x80, 0xFA, 0xC3};  // -501.0f
    EXPECT_EQ(std::vector<std::uint8_t>(slot + 52, slot + 56), notGiven);
    EXPECT_EQ(std::vector<std::uint8_t>(slot + 56, slot + 60), notGiven);
    // The note runs from byte 60 up to byte 1062, which gives it 1002 bytes.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot + 60)), "备注:");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot + 1062)), "求财");
    EXPECT_EQ(slot[1104], 2);
    EXPECT_EQ(std::vector<std::uint8_t>(slot + 1108, slot + 1176), std::vector<std::uint8_t>(68, 0));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot + 1176)), "222131");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot + 1183)), "222121");
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(slot + 1190)), "铜钱摇卦");
}

// A fixed seed gives random bytes that no writer would produce. Decoding and re-encoding must
// return each one, so bytes the structs do not interpret have to be carried along, not zeroed.
TEST(RecordFormat, DecodeEncodeKeepsEveryByteIncludingFillerAndReserved) {
    std::mt19937 rng(7);
    for (int round = 0; round < 20; ++round) {
        CaseRecord::Bytes raw;
        for (auto& b : raw) b = static_cast<std::uint8_t>(rng());
        EXPECT_EQ(CaseRecord::Decode(raw.data()).Encode(), raw);
        RecordFileHeader::Bytes head;
        for (auto& b : head) b = static_cast<std::uint8_t>(rng());
        EXPECT_EQ(RecordFileHeader::Decode(head).Encode(), head);
    }
}

// File 0 starts with the 20-byte header and later files do not. 20 + 49999 * 1212 = 60598808. Slot
// 50000 starts at byte 0 of file 1, and slot 100001 is the second slot of file 2.
TEST(RecordFormat, SlotAddressing) {
    EXPECT_EQ(SlotOffset(0), 20);
    EXPECT_EQ(SlotOffset(49999), 60598808);
    EXPECT_EQ(SlotFile(49999), 0);
    EXPECT_EQ(SlotOffset(50000), 0);
    EXPECT_EQ(SlotFile(50000), 1);
    EXPECT_EQ(SlotOffset(100001), 1212);
    // A store has at least one file, and 50000 slots still fit in it. The 50001st slot needs a
    // second file.
    EXPECT_EQ(FileCountFor(0), 1);
    EXPECT_EQ(FileCountFor(50000), 1);
    EXPECT_EQ(FileCountFor(50001), 2);
}

// 公 marks a solar date and 农 a lunar one. 闰 follows 农 only when the lunar flag is set. Month and
// day carry no leading zero.
TEST(RecordFormat, DateTextMarksCalendarAndLeapMonth) {
    CaseRecord r;
    r.castTime = {2008, 10, 17, 0, 0};
    EXPECT_EQ(DateText(r), "公2008-10-17");
    r.leapMonth = 1;  // meaningless without the lunar flag
    EXPECT_EQ(DateText(r), "公2008-10-17");
    r.castTime = {2006, 7, 3, 0, 0};
    r.lunarInput = 1;
    EXPECT_EQ(DateText(r), "农闰2006-7-3");
    r.leapMonth = 0;
    EXPECT_EQ(DateText(r), "农2006-7-3");
}

// Tab, escape, DEL and line feed are refused in the short fields. The note takes CR and LF but
// still refuses a tab.
TEST(RecordFormat, ControlCharactersAreRefusedInTextFieldsButLineBreaksInTheNote) {
    struct Case {
        void (*set)(CaseRecord&);
        const char* fault;  // the field named, or "" when the record can be stored
    };
    const Case cases[] = {
        {[](CaseRecord& r) { SetField(r.asker, "a\tb"); }, "求测人"},
        {[](CaseRecord& r) { SetField(r.category, "\x1B[31m"); }, "类别"},
        {[](CaseRecord& r) { SetField(r.matter, "问\x7F"); }, "占问事宜"},
        {[](CaseRecord& r) { SetField(r.methodName, "x\ny"); }, "起卦方式"},
        {[](CaseRecord& r) { SetField(r.note, "第一行\r\n第二行\n"); }, ""},
        {[](CaseRecord& r) { SetField(r.note, "a\tb"); }, "附加信息"},
        {[](CaseRecord& r) { SetField(r.asker, "张\xC8\x40"); }, ""},  // a trail byte is no control character
    };
    for (const Case& c : cases) {
        CaseRecord r = SampleRecord("张三");
        c.set(r);
        const std::string fault = TextFieldFault(r);
        // For a refused field, the fault must begin with the field's name; rfind at position 0
        // checks that prefix.
        if (*c.fault == '\0')
            EXPECT_TRUE(fault.empty()) << fault;
        else
            EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
    }
}

TEST(RecordFormat, SetFieldCutsAtWholeCharactersAndKeepsTheTerminator) {
    char asker[12];
    EXPECT_TRUE(SetField(asker, "张三"));
    EXPECT_EQ(FieldText(asker), "张三");
    // 11 bytes of room: five characters fit, the sixth would split.
    EXPECT_FALSE(SetField(asker, "一二三四五六"));
    // These characters take two bytes each here. Five of them fill 10 of the 11 bytes, and a sixth
    // would need 12, so SetField returns false and keeps five.
    EXPECT_EQ(FieldText(asker), "一二三四五");
    EXPECT_FALSE(SetField(asker, "abcdefghij张"));
    // Ten ASCII bytes plus a two-byte character make 12, one byte over the room, so the character
    // is dropped whole.
    EXPECT_EQ(FieldText(asker), "abcdefghij");
}

}  // namespace
}  // namespace chenglan::storetest
