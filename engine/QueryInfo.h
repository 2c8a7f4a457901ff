// The query block that travels with every cast from the main window into the engine and into
// the case record: who asks, what, how and when it was cast, and the cast itself. A plain block
// of 156 bytes copied byte for byte; strings are zero-terminated GBK in fixed arrays.
#pragma once

#include <cstddef>
#include <cstdint>

#include "calendar/ChineseCalendar.h"
#include "engine/CastMethod.h"

namespace chenglan {

// Longitude and latitude of a query that names no place.
inline constexpr float kNoCoordinate = -501.0f;

struct QueryInfo {
    char asker[11];       // 求测人, at most 10 bytes
    char matter[41];      // 占问事宜, at most 40 bytes
    char methodName[10];  // name of the casting method shown in the reading
    YiTime castTime;      // Gregorian, or lunar when lunarInput is set
    std::uint8_t useGodRelation;
    char mainLines[7];     // the cast, top line first
    char changedLines[7];  // its changed lines
    std::uint8_t lunarInput;
    std::uint8_t leapMonth;  // after a reading: the leap flag of the computed lunar date
    std::uint8_t reserved1;
    std::int16_t reserved2;
    std::int16_t reserved3;
    float longitude;
    float latitude;
    std::uint8_t method;  // CastMethod
    char methodText[42];  // digits (number casting) or characters (character casting)
    std::int16_t upperCount;
    std::int16_t lowerCount;
    std::int16_t totalCount;
};

static_assert(sizeof(YiTime) == 10);
static_assert(sizeof(QueryInfo) == 156);
static_assert(offsetof(QueryInfo, castTime) == 62);
static_assert(offsetof(QueryInfo, useGodRelation) == 72);
static_assert(offsetof(QueryInfo, mainLines) == 73);
static_assert(offsetof(QueryInfo, changedLines) == 80);
static_assert(offsetof(QueryInfo, lunarInput) == 87);
static_assert(offsetof(QueryInfo, reserved2) == 90);
static_assert(offsetof(QueryInfo, longitude) == 96);
static_assert(offsetof(QueryInfo, method) == 104);
static_assert(offsetof(QueryInfo, methodText) == 105);
static_assert(offsetof(QueryInfo, upperCount) == 148);
static_assert(offsetof(QueryInfo, totalCount) == 152);

// A zeroed query with the coordinates set to "not given".
QueryInfo EmptyQuery();

// Copies `text` into a fixed array of `size` bytes, cut at a whole GBK character so that the
// zero terminator always fits.
void SetQueryText(char* field, std::size_t size, const char* text);
template <std::size_t N>
void SetQueryText(char (&field)[N], const char* text) {
    SetQueryText(field, N, text);
}

}  // namespace chenglan
