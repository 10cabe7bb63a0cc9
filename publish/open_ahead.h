// Page files opened ahead of the pages. Creating a file is most of what
// writing a small page costs; a run that knows the pages it will write next
// has a thread of its own open them a little ahead, and each page takes its
// file's descriptor when it opens (html.h), so the run itself only writes.
// The thread opens as a page would (read and write, created when missing)
// and hands over only what opened so; anything else the page opens itself,
// and meets the error as before. Files that no page took are closed at the
// end, and those the thread created are removed again, so a run that stops
// early leaves no empty page behind.
#pragma once

#include <string>
#include <vector>

class OpenAhead {
 public:
  // Starts opening the paths in this order, at most a few ahead of the last one taken.
  explicit OpenAhead(std::vector<std::string> paths);
  ~OpenAhead();  // ends the thread; closes, and removes if it made them, the files not taken
  OpenAhead(const OpenAhead &) = delete;
  OpenAhead &operator=(const OpenAhead &) = delete;

  struct Shared;

 private:
  Shared *shared_;
};
