// One line per image: digest, size, seconds, nanoseconds and the path below
// the graphics folder (which may hold blanks: it comes last). Lines that do
// not read so are skipped.
#include "publish/site/image_index.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/file_same.h"
#include "publish/dirs.h"

namespace {

// Carries what is known of each image file from one run to the next. load reads the last index
// into previous_, which alone answers kept; note gathers this run's images in current_, which
// alone save writes. An image not noted in a run therefore drops out of the index. load must come
// first, since it sets the folder and empties both maps.
const char kName[] = "images.idx";
const char kHead[] = "qorvex graph images ";
const char kStamp[] = "stamp ";

bool fileNow(const std::string &path, long long *size, long long *seconds, long long *nanoseconds) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  *size = st.st_size;
  *seconds = st.st_mtim.tv_sec;
  *nanoseconds = st.st_mtim.tv_nsec;
  return true;
}

}  // namespace

std::string ImageIndex::relative(const std::string &path) const {
  // With folder "nav/graphics", "nav/graphics/g1/a.png" becomes "g1/a.png"; the slash test keeps
  // "nav/graphics2/a.png" whole.
  if (path.size() > folder_.size() + 1 && path.compare(0, folder_.size(), folder_) == 0 && path[folder_.size()] == '/')
    return path.substr(folder_.size() + 1);
  return path;
}

void ImageIndex::load(const std::string &folder, const std::string &version) {
  clear();
  folder_ = folder;
  version_ = version;
  std::ifstream in(folder + "/" + kName);
  std::string line;
  // Returning here leaves previous_ and previousStamp_ empty, so kept finds nothing and trusted()
  // is false.
  if (!std::getline(in, line) || line != kHead + version) return;
  if (!std::getline(in, line) || line.rfind(kStamp, 0) != 0) return;
  previousStamp_ = line.substr(strlen(kStamp));
  while (std::getline(in, line)) {
    std::istringstream fields(line);
    Entry entry;
    std::string path;
    if (!(fields >> entry.digest >> entry.size >> entry.seconds >> entry.nanoseconds)) continue;
    // Drops the single blank save puts before the path; any further blanks belong to the name.
    fields.get();
    std::getline(fields, path);
    if (entry.digest.size() == 32 && !path.empty()) previous_[path] = entry;
  }
}

std::string ImageIndex::kept(const std::string &path) const {
  auto found = previous_.find(relative(path));
  if (found == previous_.end()) return "";
  long long size = 0, seconds = 0, nanoseconds = 0;
  if (!fileNow(path, &size, &seconds, &nanoseconds)) return "";
  const Entry &entry = found->second;
  // A file whose size or time differs counts as unknown, even if its bytes are the same.
  bool same = entry.size == size && entry.seconds == seconds && entry.nanoseconds == nanoseconds;
  return same ? entry.digest : "";
}

void ImageIndex::note(const std::string &path, const std::string &digest) {
  Entry entry;
  entry.digest = digest;
  // An image without a full digest, or whose file cannot be read, is left out.
  if (digest.size() == 32 && fileNow(path, &entry.size, &entry.seconds, &entry.nanoseconds))
    current_[relative(path)] = entry;
}

void ImageIndex::note(const std::string &path, const std::string &digest, long long size, long long seconds,
                      long long nanoseconds) {
  if (digest.size() != 32) return;
  Entry &entry = current_[relative(path)];
  entry.digest = digest;
  entry.size = size;
  entry.seconds = seconds;
  entry.nanoseconds = nanoseconds;
}

void ImageIndex::save() {
  if (folder_.empty()) return;
  std::string text = kHead + version_ + "\n" + kStamp + stamp_ + "\n";
  for (const auto &[path, entry] : current_) {
    // Three numbers of up to 20 characters, four blanks and the end byte need 65.
    char numbers[80];
    snprintf(numbers, sizeof numbers, " %lld %lld %lld ", entry.size, entry.seconds, entry.nanoseconds);
    text += entry.digest + numbers + path + "\n";
  }
  std::string path = folder_ + "/" + kName;
  if (!filSameBytes(path.c_str(), text.data(), text.size())) {
    // Written beside and renamed over the old one, so that no run reads half an index.
    std::string fresh = path + ".new";
    std::ofstream out(fresh, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    // The stream is tested after close, so a failed last write counts too; the old index then
    // stays.
    if (!out || std::rename(fresh.c_str(), path.c_str()) != 0) std::remove(fresh.c_str());
  }
  dirsNoteWritten(path);
  // A second save without new notes would write an index without images.
  current_.clear();
}

// Keeps folder_, version_ and stamp_.
void ImageIndex::clear() {
  previousStamp_.clear();
  previous_.clear();
  current_.clear();
}
