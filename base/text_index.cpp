// Slots hold a power of two entries and are at most three quarters full, so a
// probe sequence always ends at a free slot. The hash reads a text eight bytes
// at a time and mixes every bit into the low ones the slots are chosen by.
#include "base/text_index.h"

#include <cstring>

namespace {

uint64_t mix(uint64_t h) {
  h ^= h >> 31;
  h *= 0xd6e8feb86659fd93ULL;
  h ^= h >> 32;
  return h;
}

}  // namespace

uint32_t TextIndex::hash(std::string_view text) {
  const char *p = text.data();
  size_t left = text.size();
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ left;
  while (left >= 8) {
    uint64_t word;
    std::memcpy(&word, p, 8);
    h = mix((h ^ word) * 0xbf58476d1ce4e5b9ULL);
    p += 8;
    left -= 8;
  }
  if (left) {
    uint64_t word = 0;
    std::memcpy(&word, p, left);
    h = mix((h ^ word) * 0xbf58476d1ce4e5b9ULL);
  }
  return uint32_t(mix(h));
}

void TextIndex::add(uint32_t textHash, uint32_t number) {
  if ((count_ + 1) * 4 > slots_.size() * 3) grow();
  const size_t mask = slots_.size() - 1;
  size_t at = textHash & mask;
  while (slots_[at].entry != 0) at = (at + 1) & mask;
  slots_[at] = {textHash, number + 1};
  count_++;
}

void TextIndex::clear() {
  slots_.clear();
  slots_.shrink_to_fit();
  count_ = 0;
}

void TextIndex::grow() {
  std::vector<Slot> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{0, 0});
  const size_t mask = slots_.size() - 1;
  for (const Slot &slot : old) {
    if (slot.entry == 0) continue;
    size_t at = slot.hash & mask;
    while (slots_[at].entry != 0) at = (at + 1) & mask;
    slots_[at] = slot;
  }
}
