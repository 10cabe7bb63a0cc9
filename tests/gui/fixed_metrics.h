// A text measurer with fixed numbers for the tree widgets' tests: every
// character 8 pixels wide, every text 16 high (or the height given).
#pragma once

#include "gui/text_metrics.h"

class FixedMetrics : public GuiTextMetrics {
 public:
  explicit FixedMetrics(int height = 16) : height_(height) {}
  void textExtent(const std::string &text, const wxFont *, int *width, int *height) override {
    if (width) *width = 8 * int(text.size());
    if (height) *height = height_;
  }
  int charWidth() override { return 8; }

 private:
  int height_;
};
