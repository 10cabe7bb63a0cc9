// An index of texts that its owner stores: it maps each text to the number the
// owner gave it, by open addressing over the texts' hashes, and asks the owner
// for an entry's text only when the hashes agree. Names in a program's symbol
// tables are looked up far more often than they are added, and most lookups
// of a preprocessor's identifiers fail: a failed lookup here mostly costs one
// hash and one probe, with no allocation and no text compared. Entries are
// never removed one by one; clear empties the index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

class TextIndex {
 public:
  static uint32_t hash(std::string_view text);
  // A cheaper hash of the length and four characters (first, second, middle, last), for a table of a few
  // known words that most texts asked miss: texts that differ only elsewhere share it.
  static uint32_t quickHash(const char *text, size_t length) {
    if (length == 0) return 0;
    auto c = [text](size_t i) { return uint32_t(static_cast<unsigned char>(text[i])); };
    uint32_t h = uint32_t(length) * 0x9E3779B1u;
    h ^= c(0) | c(length - 1) << 8 | c(length / 2) << 16 | c(length > 1 ? 1 : 0) << 24;
    h *= 0x85EBCA6Bu;
    return h ^ (h >> 15);
  }

  // The number of the entry whose text (textOf(number)) equals text, of the given hash, or -1.
  template <class TextOf>
  int32_t find(std::string_view text, uint32_t textHash, const TextOf &textOf) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t at = textHash & mask;; at = (at + 1) & mask) {
      const Slot &slot = slots_[at];
      if (slot.entry == 0) return -1;
      if (slot.hash == textHash && std::string_view(textOf(slot.entry - 1)) == text) return int32_t(slot.entry - 1);
    }
  }
  // A text not in the index yet, of the given hash, as entry number (below 2^31).
  void add(uint32_t textHash, uint32_t number);
  void clear();
  size_t size() const { return count_; }

 private:
  struct Slot {
    uint32_t hash;
    uint32_t entry;  // the number plus one; 0: free
  };
  void grow();
  std::vector<Slot> slots_;
  size_t count_ = 0;
};
