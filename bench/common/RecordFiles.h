// Stores for the record benchmarks, written straight into their record files as a store of that
// size would be, in a scratch directory of their own.
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "records/RecordFormat.h"

namespace chenglan {

// A fresh directory under the system's temporary folder, ending in '/'.
inline std::string ScratchDir(const char* tag) {
    std::string dir = std::filesystem::temp_directory_path() / (std::string("chenglan-bench-") + tag + "-XXXXXX");
    if (!mkdtemp(dir.data())) std::abort();
    return dir + "/";
}

// Writes dat/morvel*.dat under `dir` holding `count` records; `record(id)` gives the one in each slot.
template <typename MakeRecord>
void WriteRecordFiles(const std::string& dir, std::int32_t count, MakeRecord record) {
    std::filesystem::create_directories(dir + "dat");
    RecordFileHeader header;
    header.slotCount = count;
    header.fileCount = static_cast<std::int16_t>(FileCountFor(count));
    for (int f = 0; f < header.fileCount; ++f) {
        std::ofstream out(dir + "dat/morvel" + std::to_string(f) + ".dat", std::ios::binary);
        if (f == 0) {
            const auto head = header.Encode();
            out.write(reinterpret_cast<const char*>(head.data()), head.size());
        }
        for (std::int32_t id = f * SlotsPerFile; id < std::min(count, (f + 1) * SlotsPerFile); ++id) {
            CaseRecord r = record(id);
            r.id = id;
            const auto bytes = r.Encode();
            out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        }
        if (!out) std::abort();
    }
}

}  // namespace chenglan
