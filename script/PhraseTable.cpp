/*
 * Holds a character trie. The root's children are in a direct 65536-entry array, and every other
 * edge is in a linear-probing hash table. Add creates the nodes along its key through AddNext and
 * gives the last node a value index. Longest walks from a position and keeps the deepest node that
 * has a value. The edge table's size stays a power of two, so a mask can wrap the probes, and at
 * most half full, so a probe always reaches an empty slot.
 */
#include "script/PhraseTable.h"

namespace chenglan {
namespace {

// The key is multiplied by a 64-bit constant and masked from bit 40 upward. With 1024 slots, bits
// 40 to 49 choose the slot.
std::size_t Slot(std::uint64_t key, std::size_t mask) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;
}

// Adding 1 keeps every stored key nonzero, so 0 can mark an empty slot.
std::uint64_t EdgeKey(std::uint32_t node, char16_t c) { return ((std::uint64_t{node} << 16) | c) + 1; }

}  // namespace

// Node 0 is the root. The edge table starts at 1024 slots, a power of two.
PhraseTable::PhraseTable() : first_(0x10000, 0), edgeKeys_(1024, 0), edgeNodes_(1024, 0), nodes_(1) {}

std::uint32_t PhraseTable::Next(std::uint32_t node, char16_t c) const {
    if (node == 0) return first_[c];
    const std::uint64_t key = EdgeKey(node, c);
    const std::size_t mask = edgeKeys_.size() - 1;
    for (std::size_t slot = Slot(key, mask);; slot = (slot + 1) & mask) {
        if (edgeKeys_[slot] == key) return edgeNodes_[slot];
        // An empty slot ends the probe, so the edge is absent.
        if (edgeKeys_[slot] == 0) return 0;
    }
}

// Every key is reinserted under the new mask, because slot positions depend on the mask.
void PhraseTable::Grow() {
    std::vector<std::uint64_t> keys(edgeKeys_.size() * 2, 0);
    std::vector<std::uint32_t> targets(keys.size(), 0);
    const std::size_t mask = keys.size() - 1;
    for (std::size_t i = 0; i < edgeKeys_.size(); ++i) {
        if (edgeKeys_[i] == 0) continue;
        std::size_t slot = Slot(edgeKeys_[i], mask);
        while (keys[slot] != 0) slot = (slot + 1) & mask;
        keys[slot] = edgeKeys_[i];
        targets[slot] = edgeNodes_[i];
    }
    edgeKeys_ = std::move(keys);
    edgeNodes_ = std::move(targets);
}

std::uint32_t PhraseTable::AddNext(std::uint32_t node, char16_t c) {
    // A child is never node 0, so any nonzero result means the edge already exists.
    if (std::uint32_t existing = Next(node, c)) return existing;
    const auto added = static_cast<std::uint32_t>(nodes_.size());
    nodes_.emplace_back();
    nodes_[node].hasNext = true;
    if (node == 0) {
        first_[c] = added;
        return added;
    }
    // The table grows when one more edge would pass half full. With 1024 slots the 512th edge
    // fits, and the 513th doubles the table to 2048.
    if (2 * (edgeCount_ + 1) > edgeKeys_.size()) Grow();
    const std::uint64_t key = EdgeKey(node, c);
    const std::size_t mask = edgeKeys_.size() - 1;
    std::size_t slot = Slot(key, mask);
    while (edgeKeys_[slot] != 0) slot = (slot + 1) & mask;
    edgeKeys_[slot] = key;
    edgeNodes_[slot] = added;
    ++edgeCount_;
    return added;
}

void PhraseTable::Add(std::u16string_view key, std::u16string_view value) {
    if (key.empty()) return;
    std::uint32_t node = 0;
    for (char16_t c : key) node = AddNext(node, c);
    // If the node already has a value, it is kept.
    if (nodes_[node].value >= 0) return;
    nodes_[node].value = static_cast<std::int32_t>(values_.size());
    values_.emplace_back(value);
}

PhraseTable::Match PhraseTable::Longest(std::u16string_view text, std::size_t pos, std::size_t limit) const {
    Match best;
    std::uint32_t node = 0;
    for (std::size_t end = pos; end < limit; ++end) {
        // When a node has no children, the walk stops without probing.
        if (!nodes_[node].hasNext) break;
        node = Next(node, text[end]);
        if (node == 0) break;
        // With the keys "AB" and "ABCD", the text "ABCX" matches "AB", length 2.
        if (nodes_[node].value >= 0) best = {end + 1 - pos, &values_[static_cast<std::size_t>(nodes_[node].value)]};
    }
    return best;
}

}  // namespace chenglan
