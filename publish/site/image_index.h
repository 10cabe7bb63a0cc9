// The index of the site's graph images, nav/graphics/images.idx: for each
// image the run made, the digest of the diagram it was painted from and the
// file's size and time as written. The next run leaves an image alone whose
// diagram has the same digest, as long as the file is still the one the
// index knows and the index was made by the same painting code (the first
// line names it); anything else is drawn again. An index that cannot be
// read or is of another version is as none. The second line holds the stamp
// of the run that wrote it.
#pragma once

#include <string>
#include <map>
#include <unordered_map>

class ImageIndex {
 public:
  void load(const std::string &folder, const std::string &version);  // folder: nav/graphics
  // The stamp of this run (image_stamp.h); trusted() is true when the index was written by a run
  // with the same stamp, whose images need no new look at their diagrams.
  void stamp(const std::string &stamp) { stamp_ = stamp; }
  bool trusted() const { return !stamp_.empty() && stamp_ == previousStamp_; }
  // The digest of the image the file holds, when the index knows the file as it is now; else "".
  std::string kept(const std::string &path) const;
  void note(const std::string &path, const std::string &digest);  // an image of this run, as it is now
  // The same, with the file's size and time as the process that wrote it read them just after.
  void note(const std::string &path, const std::string &digest, long long size, long long seconds,
            long long nanoseconds);
  // Writes the index of this run's images (unless the file holds it already) and forgets them.
  void save();
  void clear();

 private:
  struct Entry {
    std::string digest;
    long long size = -1, seconds = 0, nanoseconds = 0;
  };
  std::string relative(const std::string &path) const;
  std::string folder_, version_, stamp_, previousStamp_;
  std::unordered_map<std::string, Entry> previous_;
  std::map<std::string, Entry> current_;  // in path order, as the index is written
};
