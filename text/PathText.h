// A file name as a message shows it. Names on this system are UTF-8 bytes, but nothing makes
// them so: a name may hold bytes that are no UTF-8, or characters GBK cannot hold. Those bytes
// are shown escaped, so a message names the file as it is and never prints replacement
// characters or raw control bytes.
#pragma once

#include <string>
#include <string_view>

namespace chenglan {

// GBK text of `path`: each UTF-8 character GBK holds as that character, every other byte
// (control bytes, bytes of no UTF-8 character, characters without GBK form) as \xNN.
std::string PathForMessage(std::string_view path);

}  // namespace chenglan
