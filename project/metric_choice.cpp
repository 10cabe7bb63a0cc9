// Chosen metrics, checked against the metric registry.
#include "project/metric_choice.h"

#include <vector>

#include "project/settings.h"
#include "qdb/kinds/metric.h"

int metricChoice(int number, const char *key, int languages, HeldList &held, const char ***names, int *count) {
  std::vector<const char *> kept;
  const char **stored = nullptr;
  int n = 0;
  // The status decides, not the number of names left: a stored list whose names are all dropped
  // gives 0 and does not fall back to the full set.
  if (qdb_pGetStringList(number, key, nullptr, &stored, &n) == 0) {
    for (int i = 0; stored && i < n; i++)
      if (stored[i] && qdb_mIsEntityMetric(qdb_mLookup(stored[i]), languages)) kept.push_back(stored[i]);
  } else {
    QdbMetric **metrics = nullptr;
    const int all = qdb_mListLanguage(languages, &metrics, 1);
    for (int i = 0; i < all; i++) kept.push_back(qdb_mName(metrics[i]));
  }
  // Counted before the closing null is added, so the caller's count covers names alone.
  const int total = int(kept.size());
  kept.push_back(nullptr);
  const char **list = held.assign(kept.data(), total);
  if (names) *names = list;
  if (count) *count = total;
  return total;
}
