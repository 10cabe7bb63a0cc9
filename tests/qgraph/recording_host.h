// A diagram host for tests: deterministic text sizes (6 units per character
// of the longest line, 12 per line), the last font it was given, a log of its
// progress reports and a count of its destructions; it can abort a diagram
// from a chosen report, as a user's command during a report would.
//
//   int gone = 0;
//   auto *host = new RecordingHost(&gone);
//   Diagram *d = diagNew(view, entity, nullptr, host, 1);  // d owns the host
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "qgraph/diagram.h"

class RecordingHost : public DiagHost {
 public:
  explicit RecordingHost(int *destructions = nullptr, int keepsCurrent = 0)
      : destructions_(destructions), keepsCurrent_(keepsCurrent) {}
  ~RecordingHost() override {
    if (destructions_) ++*destructions_;
  }

  int FontSize() override { return fontSize; }
  int KeepsCurrent() override { return keepsCurrent_; }
  void SetFont(const char *family, int size) override {
    font = family ? family : "";
    fontSize = size;
  }
  void Progress(int percent, const char *progressText) override {
    reports.emplace_back(percent, progressText ? progressText : "");
    if (abortTarget && static_cast<int>(reports.size()) == abortAtReport) diagAbort(abortTarget);
  }
  void TextSize(const char *measured, int *width, int *height, int, int) override {
    int longest = 0, lines = 0, current = 0;
    for (const char *c = measured ? measured : ""; *c; c++) {
      if (*c == '\n') {
        lines++;
        current = 0;
      } else if (++current > longest) {
        longest = current;
      }
    }
    if (measured && *measured) lines++;
    *width = 6 * longest;
    *height = 12 * lines;
  }

  std::string font;
  int fontSize = 12;
  std::vector<std::pair<int, std::string>> reports;  // percent and text of each report
  Diagram *abortTarget = nullptr;                    // aborted at report number abortAtReport (from 1)
  int abortAtReport = 0;

 private:
  int *destructions_;
  int keepsCurrent_;
};
