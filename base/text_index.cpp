// Slots hold a power of two entries and are at most three quarters full, so a
// probe sequence always ends at a free slot. The hash reads a text eight bytes
// at a time and mixes every bit into the low ones the slots are chosen by.
#include "base/text_index.h"

#include <bit>
#include <cstring>

namespace {

uint64_t mix(uint64_t h) {
  h ^= h >> 31;
  h *= 0xd6e8feb86659fd93ULL;
  h ^= h >> 32;
  return h;
}

uint64_t load8(const char *p) {
  uint64_t word;
  std::memcpy(&word, p, 8);
  return word;
}

uint32_t load4(const char *p) {
  uint32_t word;
  std::memcpy(&word, p, 4);
  return word;
}

// The last one to seven bytes of a text as one word, by fixed-size loads inside the text (a copy of a
// variable length would be a library call, most names end in such a tail). The text's length is mixed in
// apart, so loads that overlap still tell all texts of one length apart.
uint64_t tail(const char *p, size_t left, size_t size) {
  if (size >= 8) return load8(p + left - 8);
  if (left >= 4) return load4(p) | uint64_t(load4(p + left - 4)) << 32;
  return uint64_t(uint8_t(p[0])) | uint64_t(uint8_t(p[left / 2])) << 8 | uint64_t(uint8_t(p[left - 1])) << 16;
}

}  // namespace

// Each word is folded in by one multiplication and a rotation (which brings its high bits down to where the
// next word's lands); the last mix spreads every bit over the low ones.
uint32_t TextIndex::hash(std::string_view text) {
  const char *p = text.data();
  const size_t size = text.size();
  size_t left = size;
  uint64_t h = 0x9e3779b97f4a7c15ULL ^ size;
  while (left >= 8) {
    h = std::rotl((h ^ load8(p)) * 0xbf58476d1ce4e5b9ULL, 29);
    p += 8;
    left -= 8;
  }
  if (left) h = (h ^ tail(p, left, size)) * 0xbf58476d1ce4e5b9ULL;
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
