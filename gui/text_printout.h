// A printout of text lines in a 10-point fixed-pitch font, page by page, each
// page headed "Page: n  of m   title". The toolkit's printer drives it: it
// prepares the pagination, then prints each page of the range it was given.
#pragma once

#include <wx/font.h>
#include <wx/print.h>

#include <string>
#include <vector>

// How lines fit a page: the scale from screen to printer, the quarter-inch margins in scaled units and the
// lines per page. A resolution of 0 or less (a printer that cannot be measured) keeps 80 lines a page.
struct TextPrintLayout {
  double scale = 1;
  double marginX = 0, marginY = 0;
  int linesPerPage = 80;
};
TextPrintLayout textPrintLayout(int screenX, int screenY, int printerX, int printerY, int pageHeight,
                                int lineHeight);

class TextPrintout : public wxPrintout {
 public:
  TextPrintout(const std::vector<std::string> &lines, const char *title);
  void prepare();
  bool OnBeginDocument(int startPage, int endPage) override;
  // In the range asked for, and not past the last page (a range "to 9999" prints no blank pages).
  bool HasPage(int page) override { return page >= firstPage_ && page <= lastPage_ && page <= pageCount_; }
  void GetPageInfo(int *minPage, int *maxPage, int *pageFrom, int *pageTo) override;
  bool OnPrintPage(int page) override;

  int pageCount() const { return pageCount_; }
  int textLinesPerPage() const { return textLinesPerPage_; }
  void setLayout(const TextPrintLayout &layout);  // as prepare would find it (for tests)
  std::string header(int page) const;
  static std::string expanded(const std::string &line);  // tabs to 8 columns, up to a line feed, 1024 columns

 private:
  int pageCount_ = 0;
  int textLinesPerPage_ = 78;
  int firstPage_ = 1, lastPage_ = 1;
  TextPrintLayout layout_;
  std::vector<std::string> lines_;
  wxFont font_;
  bool hasTitle_;
  std::string title_;
};

// Prints through the toolkit's printer with its dialog, or through the function a test set (null puts the
// printer back); false when it failed or was cancelled.
using GuiPrintFunc = bool (*)(wxWindow *parent, TextPrintout *printout);
void guiPrintingSet(GuiPrintFunc print);
bool guiPrint(wxWindow *parent, TextPrintout *printout);
