// The registered layouts of one diagram engine and its current one, for an
// interactive host whose layouts become current as they are made. A layout
// that is destroyed must be forgotten.
#pragma once

#include <algorithm>
#include <vector>

template <typename Layout>
class LayoutRegistry {
 public:
  void add(Layout *layout) {  // appended (again, when it was there) and made current
    if (!layout) return;
    forget(layout);
    layouts_.push_back(layout);
    current_ = layout;
  }
  void forget(Layout *layout) {
    layouts_.erase(std::remove(layouts_.begin(), layouts_.end(), layout), layouts_.end());
    if (current_ == layout) current_ = nullptr;
  }
  Layout *current() const { return current_; }
  int count() const { return static_cast<int>(layouts_.size()); }

 private:
  std::vector<Layout *> layouts_;
  Layout *current_ = nullptr;
};
