// A temporary application directory for readings in the tests, with an optional dat/set.ini.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace chenglan {

// An application directory of its own, with an optional dat/set.ini.
class AppDirectory {
public:
    explicit AppDirectory(const std::string& setIni = "") {
        static int count = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("chenglan_compose_" + std::to_string(getpid()) + "_" + std::to_string(++count));
        std::filesystem::create_directories(path_ / "dat");
        if (!setIni.empty()) std::ofstream(path_ / "dat" / "set.ini", std::ios::binary) << setIni;
    }
    ~AppDirectory() { std::filesystem::remove_all(path_); }
    std::string path() const { return path_.string(); }

private:
    std::filesystem::path path_;
};

}  // namespace chenglan
