// A NULL-terminated array of texts that an operation hands to its caller and
// fills anew at its next call. The texts are the array's own copies, a null
// entry stays null, and texts keep their place while entries are added, so an
// array can be built one entry at a time and handed out as it stands.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

class TextArray {
 public:
  void clear();                     // no entries
  void add(const char *text);       // a copy; null is a null entry
  void add(const std::string &text);
  const char **finish();            // the entries and a closing null; valid until the array changes
  // The count texts as the entries, finished; a null list leaves no entries and gives null.
  const char **assign(const char *const *texts, int count);
  const char **assign(const std::vector<std::string> &texts);  // the texts as the entries, finished
  const char **assign(const std::vector<const char *> &texts);  // the same; a null text is a null entry
  void cut(int count);              // keeps the first count entries
  int count() const { return int(texts_.size()); }
  const char *at(int index) const;  // an entry (null for a null one or out of range)

 private:
  std::deque<std::optional<std::string>> texts_;  // a deque: entries never move as others are added
  std::vector<const char *> items_;               // one per entry, then the closing null once finished
  bool finished_ = false;
};
