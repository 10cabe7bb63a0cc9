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
  Layout *at(int index) const {  // from 0; null out of range
    return index >= 0 && index < count() ? layouts_[static_cast<size_t>(index)] : nullptr;
  }
  int makeCurrent(int index) {  // 1 when the index named one
    Layout *layout = at(index);
    if (layout) current_ = layout;
    return layout != nullptr;
  }

 private:
  std::vector<Layout *> layouts_;
  Layout *current_ = nullptr;
};
