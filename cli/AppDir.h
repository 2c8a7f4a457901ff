// Where chenglan-cli finds its data: the folder of the executable, which holds dat/.
#pragma once

#include <string>

namespace chenglan::cli {

// The executable's folder (no trailing slash); "." when it cannot be found.
std::string ApplicationDir();

}  // namespace chenglan::cli
