// A vector whose first N elements live in the object itself, for the short lists a name lookup
// keeps on the stack (a name's components, the tables a search has passed): they then cost no
// allocation, however often names are looked up.
#pragma once
#include <cstddef>
#include <vector>

template <class T, size_t N>
class InlineVector {
 public:
  InlineVector() = default;
  InlineVector(const InlineVector &) = delete;
  InlineVector &operator=(const InlineVector &) = delete;

  void push_back(const T &value) {
    if (size_ < N)
      fixed_[size_] = value;
    else
      spill_.push_back(value);
    size_++;
  }
  void pop_back() {
    if (size_ > N) spill_.pop_back();
    size_--;
  }
  size_t size() const { return size_; }
  T &operator[](size_t i) { return i < N ? fixed_[i] : spill_[i - N]; }
  const T &operator[](size_t i) const { return i < N ? fixed_[i] : spill_[i - N]; }

 private:
  T fixed_[N];  // read only below size_
  std::vector<T> spill_;
  size_t size_ = 0;
};
