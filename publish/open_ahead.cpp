#include "publish/open_ahead.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>

#include "publish/html.h"

namespace {

const size_t kAhead = 48;  // files opened beyond the last one taken

enum Stage { kWaiting, kOpening, kOpened, kLeft, kTaken };  // kLeft: the page opens it itself

}  // namespace

struct OpenAhead::Shared {
  struct File {
    std::string path;
    Stage stage = kWaiting;
    int fd = -1;
    bool made = false;  // created by the thread
  };
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<File> files;
  std::unordered_map<std::string, size_t> byPath;
  size_t next = 0;     // the next file the thread looks at
  size_t reached = 0;  // one past the last file taken
  bool ending = false;
  std::thread thread;

  void run();
  int take(const std::string &path);
};

namespace {

OpenAhead::Shared *current = nullptr;  // the run's one opener; pages are opened by the run's thread

int takeCurrent(const std::string &path) { return current ? current->take(path) : -1; }

// Opens as the page would, telling whether the file was made; -1 for anything but a plain success.
int openAsPage(const std::string &path, bool *made) {
  int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  *made = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
  return fd;
}

}  // namespace

void OpenAhead::Shared::run() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    // Once as far ahead as it may go, the thread sleeps until the pages are half way there again.
    if (!(next < files.size() && next < reached + kAhead))
      changed.wait(lock, [&] { return ending || (next < files.size() && next < reached + kAhead / 2); });
    if (ending) return;
    File &file = files[next++];
    if (file.stage != kWaiting) continue;
    file.stage = kOpening;
    std::string path = file.path;
    lock.unlock();
    bool made = false;
    int fd = openAsPage(path, &made);
    lock.lock();
    file.fd = fd;
    file.made = made;
    file.stage = fd >= 0 ? kOpened : kLeft;
    changed.notify_all();
  }
}

int OpenAhead::Shared::take(const std::string &path) {
  std::unique_lock<std::mutex> lock(mutex);
  auto found = byPath.find(path);
  if (found == byPath.end()) return -1;
  File &file = files[found->second];
  const bool asleep = next >= reached + kAhead / 2;
  reached = std::max(reached, found->second + 1);
  if (asleep && next < reached + kAhead / 2) changed.notify_all();
  if (file.stage == kWaiting) file.stage = kLeft;  // not reached yet: sooner opened here
  changed.wait(lock, [&] { return file.stage != kOpening; });
  if (file.stage != kOpened) return -1;
  file.stage = kTaken;
  return file.fd;
}

OpenAhead::OpenAhead(std::vector<std::string> paths) : shared_(new Shared) {
  for (size_t i = 0; i < paths.size(); i++) {
    if (!shared_->byPath.emplace(paths[i], shared_->files.size()).second) continue;  // one file once
    shared_->files.push_back({std::move(paths[i])});
  }
  current = shared_;
  htmlOpenedAheadSupply(takeCurrent);
  shared_->thread = std::thread([s = shared_] { s->run(); });
}

OpenAhead::~OpenAhead() {
  {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->ending = true;
  }
  shared_->changed.notify_all();
  shared_->thread.join();
  if (current == shared_) {
    current = nullptr;
    htmlOpenedAheadSupply(nullptr);
  }
  for (Shared::File &file : shared_->files) {
    if (file.stage != kOpened) continue;
    close(file.fd);
    if (file.made) unlink(file.path.c_str());
  }
  delete shared_;
}
