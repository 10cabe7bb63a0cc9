// The texts live in a deque of their own, so the pointers handed out stay
// valid while entries are added; the closing null goes on when the array is
// handed out and comes off again when it grows.
#include "base/text_array.h"

void TextArray::clear() {
  texts_.clear();
  items_.clear();
  finished_ = false;
}

void TextArray::add(const char *text) {
  if (finished_) items_.pop_back(), finished_ = false;
  if (text)
    texts_.emplace_back(std::string(text));
  else
    texts_.emplace_back(std::nullopt);
  items_.push_back(texts_.back() ? texts_.back()->c_str() : nullptr);
}

void TextArray::add(const std::string &text) { add(text.c_str()); }

const char **TextArray::finish() {
  if (!finished_) items_.push_back(nullptr), finished_ = true;
  return items_.data();
}

const char **TextArray::assign(const char *const *texts, int count) {
  clear();
  if (!texts) return nullptr;
  for (int i = 0; i < count; i++) add(texts[i]);
  return finish();
}

const char **TextArray::assign(const std::vector<std::string> &texts) {
  clear();
  for (const std::string &text : texts) add(text);
  return finish();
}

const char **TextArray::assign(const std::vector<const char *> &texts) {
  clear();
  for (const char *text : texts) add(text);
  return finish();
}

void TextArray::cut(int count) {
  if (count < 0) count = 0;
  if (count >= this->count()) return;
  texts_.resize(size_t(count));
  items_.resize(size_t(count));
  finished_ = false;
  finish();
}

const char *TextArray::at(int index) const {
  return index >= 0 && index < count() ? items_[size_t(index)] : nullptr;
}
