// How the tree widgets measure text: a text's width and height in a font,
// and the width of a character. The widgets measure on their device
// context; the models take any measurer, so their layout and hit tests can
// be checked with fixed numbers and without a display.
#pragma once

#include <string>

class wxDC;
class wxFont;
class wxWindow;

class GuiTextMetrics {
 public:
  virtual ~GuiTextMetrics() = default;
  // The extent of the text in the font (null: the measurer's current font).
  virtual void textExtent(const std::string &text, const wxFont *font, int *width, int *height) = 0;
  virtual int charWidth() = 0;
  int textWidth(const std::string &text, const wxFont *font = nullptr) {
    int width = 0, height = 0;
    textExtent(text, font, &width, &height);
    return width;
  }
};

// Measures on a device context, which must outlive it.
class GuiDcMetrics : public GuiTextMetrics {
 public:
  explicit GuiDcMetrics(wxDC *dc) : dc_(dc) {}
  void textExtent(const std::string &text, const wxFont *font, int *width, int *height) override;
  int charWidth() override;
  wxDC *dc() const { return dc_; }

 private:
  wxDC *dc_;
};

// Measures through a window, in the font set on it unless another is given; the window must outlive it.
class GuiWindowMetrics : public GuiTextMetrics {
 public:
  explicit GuiWindowMetrics(wxWindow *window) : window_(window) {}
  void textExtent(const std::string &text, const wxFont *font, int *width, int *height) override;
  int charWidth() override;

 private:
  wxWindow *window_;
};
