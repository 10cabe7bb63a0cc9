// Whether the annotated page of a source file exists, asked once per path:
// a sorted array sized to the project's files keeps each answer, so report
// lines that link every reference into a source page do not ask the file
// system again. Beyond its room an answer is looked up but not kept.
#pragma once

#include <string>
#include <vector>

class LoadedFiles {
 public:
  void init(int room);  // forgets what it held; room for room entries
  void clear();
  int found(const char *path);  // 1 when the file can be opened for reading
  int count() const { return int(entries_.size()); }

 private:
  struct Entry {
    std::string path;
    bool isNull;
    int exists;
  };
  std::vector<Entry> entries_;
  size_t room_ = 0;
};
