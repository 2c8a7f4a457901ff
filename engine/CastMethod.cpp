/*
 * Maps cast method numbers to their GBK names. A number outside 0-6 gives an empty view instead of
 * reading past the array.
 */
#include "engine/CastMethod.h"

#include <array>

namespace chenglan {

std::string_view CastMethodName(int method) {
    static constexpr std::array<std::string_view, kCastMethodCount> kNames = {
        "铜钱摇卦", "时间起卦", "卦名起卦", "数字起卦", "汉字起卦", "其它方式", "随机起卦"};
    return method >= 0 && method < kCastMethodCount ? kNames[static_cast<std::size_t>(method)] : std::string_view();
}

std::string_view LifetimeMethodName() { return "终身卦"; }

std::string_view DefaultMethodName() { return "其他方式"; }

}  // namespace chenglan
