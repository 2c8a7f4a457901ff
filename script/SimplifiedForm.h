// Traditional characters typed by the user, read as their simplified forms: for matching text
// across scripts (a search for 張 finds 张 and the reverse) and for the stroke table, which is
// indexed by the simplified (GB2312) characters. Character by character, with OpenCC's
// traditional-to-simplified character table and Taiwan's and Hong Kong's variants; a character
// always becomes one of the same GBK length, so byte positions keep their meaning.
#pragma once

#include <string>
#include <string_view>

namespace chenglan {

// The GBK text with every traditional character replaced by its simplified form (張三豐 ->
// 张三丰, 為 and 爲 -> 为). Characters without one, and bytes that are no GBK character, stay.
// Both sides of a comparison go through it: 乾 reads as 干 here as OpenCC has it, which only
// widens a search.
std::string SimplifiedForm(std::string_view gbk);

// The character whose record of the stroke table counts `gbkChar` (one double-byte GBK
// character): the character itself when GB2312 holds it (乾 stays 乾), otherwise its simplified
// form when GB2312 holds that (張 -> 张); otherwise the character itself (which has no record).
std::string StrokeTableCharacter(std::string_view gbkChar);

}  // namespace chenglan
