// Ranges of lines the preprocessor skipped: kept per recorded file, a range
// that overlaps or touches the last one widening it, and counted as inactive
// lines by the metrics.
#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/metrics.h"

void declInactiveLines(int first, int last, DeclFile *file) {
  StageScope stage(STAGE_RECORDER);
  // An #if 0 directly followed by its #endif skips nothing; an inverted range would reach the database.
  if (!file || !file->recorded || last < first) return;
  if (!file->inactive.empty()) {
    DeclInactive &previous = file->inactive.back();
    if (first <= previous.last + 1 && last >= previous.first - 1) {
      if (first < previous.first) previous.first = first;
      if (last > previous.last) previous.last = last;
    } else {
      file->inactive.push_back(DeclInactive{first, last});
    }
  } else {
    file->inactive.push_back(DeclInactive{first, last});
  }
  for (int line = first; line <= last; line++) MetLine(line, MET_LINE_INACTIVE);
}
