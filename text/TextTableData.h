// Layout of the generated text data (written by tools/embed_texts at build time).
#pragma once

#include <cstddef>
#include <cstdint>

namespace chenglan {

struct TextEntry {
    int id;
    std::uint32_t offset;
    std::uint32_t length;
};

extern const TextEntry kTextEntries[];
extern const std::size_t kTextEntryCount;
extern const unsigned char kTextBlob[];

}  // namespace chenglan
