// The text printout. The scale from screen to printer is a real number: a
// printer with fewer dots per inch than the screen (a 72-dpi PostScript
// printer against a 96-dpi screen) would give an integer scale of 0 and
// divide the margins and the page by zero.
#include "gui/text_printout.h"

#include <wx/dc.h>
#include <wx/dcprint.h>
#include <wx/dcscreen.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "gui/toolkit.h"

// Splits text lines into pages and draws them at the printer's resolution. OnBeginDocument runs
// prepare, which measures printer and font and lets setLayout derive the page count; OnPrintPage
// then draws with that stored layout. The layout takes the smaller of the two axis scales, and
// divides the margins by it because the device context multiplies them back: 600 dpi against a 96
// dpi screen gives a scale of 6.25 and margins of 150 / 6.25 = 24. Printing itself goes through a
// replaceable function pointer.
TextPrintLayout textPrintLayout(int screenX, int screenY, int printerX, int printerY, int pageHeight,
                                int lineHeight) {
  TextPrintLayout layout;
  if (screenX <= 0 || screenY <= 0 || printerX <= 0 || printerY <= 0) return layout;
  layout.scale = std::min(double(printerX) / screenX, double(printerY) / screenY);
  layout.marginX = printerX * 0.25 / layout.scale;
  layout.marginY = printerY * 0.25 / layout.scale;
  if (pageHeight > 0 && lineHeight > 0) {
    // A page of 6600 pixels at scale 6.25 is 1056 units high; less two margins of 24 that leaves
    // 1008, or 63 lines of height 16.
    const double usable = pageHeight / layout.scale - 2 * layout.marginY;
    layout.linesPerPage = std::max(3, int(usable / lineHeight));  // room for the header and one line
  }
  return layout;
}

TextPrintout::TextPrintout(const std::vector<std::string> &lines, const char *title)
    : wxPrintout(wxString::FromUTF8(title ? title : "")),
      lines_(lines),
      font_(guiFont(10, GUI_FONT_MODERN, GUI_FONT_NORMAL, GUI_FONT_NORMAL)),
      hasTitle_(title != nullptr),
      title_(title ? title : "") {
  // Gives a page count from the start, for a caller that asks GetPageInfo before prepare has run.
  setLayout(TextPrintLayout());
}

void TextPrintout::setLayout(const TextPrintLayout &layout) {
  layout_ = layout;
  // Two lines go to the header and the gap below it. A layout must have at least 3 lines a page,
  // or the divisor below is not positive; textPrintLayout sees to that.
  textLinesPerPage_ = layout_.linesPerPage - 2;
  const int count = int(lines_.size());
  // Rounds up: at 78 lines a page, 156 lines make 2 pages and 157 make 3. No lines make 0 pages.
  pageCount_ = count / textLinesPerPage_ + (count % textLinesPerPage_ ? 1 : 0);
}

void TextPrintout::prepare() {
  setLayout(TextPrintLayout());  // 80 lines a page until the printer is measured
  wxDC *dc = GetDC();
  std::unique_ptr<wxPrinterDC> temporary;
  // Outside a print job there is no context yet, so one for the default printer in portrait is
  // made just for measuring.
  if (!dc) {
    wxPrintData data;
    data.SetOrientation(wxPORTRAIT);
    temporary = std::make_unique<wxPrinterDC>(data);
    if (temporary->IsOk()) dc = temporary.get();
  }
  wxScreenDC screen;
  const wxSize screenPpi = screen.GetPPI();
  int printerX = 0, printerY = 0;
  if (temporary && dc) {
    const wxSize ppi = dc->GetPPI();
    printerX = ppi.x;
    printerY = ppi.y;
  } else {
    GetPPIPrinter(&printerX, &printerY);
  }
  int pageWidth = 0, pageHeight = 0;
  if (temporary && dc)
    dc->GetSize(&pageWidth, &pageHeight);
  else
    GetPageSizePixels(&pageWidth, &pageHeight);
  // Measured in two passes: the first finds only the scale, which must be on the context before
  // the font's height is taken, and the second turns that height into lines per page. If measuring
  // is not possible, the first result stands with its 80 lines.
  TextPrintLayout layout = textPrintLayout(screenPpi.x, screenPpi.y, printerX, printerY, 0, 0);
  if (dc && pageHeight > 0 && printerX > 0 && printerY > 0) {
    dc->SetUserScale(layout.scale, layout.scale);
    dc->SetFont(font_);
    wxCoord width, height;
    dc->GetTextExtent("XyZgjQ", &width, &height);
    layout = textPrintLayout(screenPpi.x, screenPpi.y, printerX, printerY, pageHeight, height);
  }
  setLayout(layout);
}

bool TextPrintout::OnBeginDocument(int startPage, int endPage) {
  prepare();
  firstPage_ = startPage;
  lastPage_ = endPage;
  return wxPrintout::OnBeginDocument(startPage, endPage);
}

void TextPrintout::GetPageInfo(int *minPage, int *maxPage, int *pageFrom, int *pageTo) {
  *minPage = 1;
  *maxPage = pageCount_;
  *pageFrom = 1;
  *pageTo = pageCount_;
}

std::string TextPrintout::header(int page) const {
  char numbers[64];
  std::snprintf(numbers, sizeof numbers, hasTitle_ ? "Page: %d  of %d   " : "Page: %d  of %d ", page, pageCount_);
  return numbers + title_;
}

std::string TextPrintout::expanded(const std::string &line) {
  std::string out;
  for (char c : line) {
    if (c == '\n' || out.size() >= 1024) break;
    // Fills up to the next multiple of 8: after 3 characters a tab adds 5 spaces, and at a
    // multiple of 8 it adds a full 8.
    if (c == '\t')
      out.append(8 - out.size() % 8, ' ');
    else
      out += c;
  }
  if (out.size() > 1024) out.resize(1024);
  return out;
}

bool TextPrintout::OnPrintPage(int page) {
  wxDC *dc = GetDC();
  if (!dc) return false;
  dc->SetUserScale(layout_.scale, layout_.scale);
  dc->SetFont(font_);
  dc->SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
  wxCoord width, height;
  dc->GetTextExtent("AaBbCcGgYyqQZj", &width, &height);
  const wxCoord x = wxCoord(layout_.marginX), top = wxCoord(layout_.marginY);
  // Text starts two line heights below the header's top, matching the two lines that setLayout
  // holds back.
  wxCoord y = 2 * height;
  const int count = int(lines_.size());
  for (int i = (page - 1) * textLinesPerPage_; i < page * textLinesPerPage_ && i < count; i++) {
    dc->DrawText(wxString::FromUTF8(expanded(lines_[size_t(i)])), x, y + top);
    y += height;
  }
  dc->DrawText(wxString::FromUTF8(header(page)), x, top);
  return true;
}

namespace {

bool printerPrint(wxWindow *parent, TextPrintout *printout) {
  wxPrinter printer;
  return printer.Print(parent, printout, true);
}

GuiPrintFunc printFunc = printerPrint;

}  // namespace

void guiPrintingSet(GuiPrintFunc print) { printFunc = print ? print : printerPrint; }

bool guiPrint(wxWindow *parent, TextPrintout *printout) { return printFunc(parent, printout); }
