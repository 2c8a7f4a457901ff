// The casting methods: their numbers (QueryInfo::method) and their names as the method list, the
// reading's header and the case record show them (GBK, the one place that names them).
#pragma once

#include <cstdint>
#include <string_view>

namespace chenglan {

enum CastMethod : std::uint8_t {
    kMethodCoins = 0,
    kMethodTime = 1,
    kMethodHexagramName = 2,
    kMethodNumber = 3,
    kMethodCharacters = 4,
    kMethodTrigrams = 5,
    kMethodRandom = 6,
};
inline constexpr int kCastMethodCount = 7;

// Name of method 0..6 (铜钱摇卦, 时间起卦, 卦名起卦, 数字起卦, 汉字起卦, 其它方式, 随机起卦); empty
// for any other number.
std::string_view CastMethodName(int method);
// The other kind of the time method, the lifetime hexagram (终身卦).
std::string_view LifetimeMethodName();
// The method name of a cast no method made (其他方式): the window's first cast, and the command
// line's reading when it is given none.
std::string_view DefaultMethodName();

}  // namespace chenglan
