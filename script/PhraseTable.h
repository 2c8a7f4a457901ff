// A table of words and what they become, matched longest first (as OpenCC's dictionaries are
// applied). Keys and values are UTF-16; a key is made of BMP characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace chenglan {

class PhraseTable {
public:
    PhraseTable();

    // Adds a word; a word already in the table keeps what it had (the first dictionary given wins).
    void Add(std::u16string_view key, std::u16string_view value);

    struct Match {
        std::size_t length = 0;  // 0: no word starts here
        const std::u16string* value = nullptr;
    };
    // The longest word that starts at text[pos] and ends at or before `limit`.
    Match Longest(std::u16string_view text, std::size_t pos, std::size_t limit) const;

private:
    struct Node {
        std::int32_t value = -1;  // index into values_
        bool hasNext = false;
    };
    // The node a character leads to from `node`; 0 for none (node 0 is the root).
    std::uint32_t Next(std::uint32_t node, char16_t c) const;
    std::uint32_t AddNext(std::uint32_t node, char16_t c);
    void Grow();

    std::vector<std::uint32_t> first_;  // the root's children by character (0: none)
    // The other edges in an open-addressed table: key (node << 16 | character) + 1, 0 when empty.
    std::vector<std::uint64_t> edgeKeys_;
    std::vector<std::uint32_t> edgeNodes_;
    std::size_t edgeCount_ = 0;
    std::vector<Node> nodes_;
    std::vector<std::u16string> values_;
};

}  // namespace chenglan
