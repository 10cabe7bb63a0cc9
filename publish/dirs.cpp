// PublishDirs: the output tree of a publishing run. Paths are rebuilt by every
// dirsInit; the CGI and publish locations are read from the settings at every
// run, so a host that changes them publishes the new values. Folders the run
// creates get mode 0755 (less the umask); folders that exist keep their mode,
// so a private output root stays private. The purge walks a root the user
// chose: it examines each entry with lstat and touches only regular files and
// empty folders, never anything through a symbolic link.
#include "publish/dirs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/file.h"
#include "base/file_same.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/zothome.h"
#include "project/c_publisher_settings.h"
#include "publish/dir_stream.h"
#include "publish/escape.h"
#include "publish/html.h"
#include "publish/messages.h"
#include "publish/report_table.h"
#include "publish/site/site_messages.h"
#include "publish/site_options.h"
#include "qdb/index/db.h"
#include "qdb/store/language.h"

namespace {

// Sets up the folders of one run, fills some of them with support files and at the end deletes
// what the run left stale. dirsInit has to come first: it fixes the root from which the other
// output paths are built, and the getters then create folders as they are asked for. While the run
// writes, the note routines collect new files and failures in module variables. The purge, the
// listing and the count share one recursive walk, told apart by the callback and flags that
// startWalk puts into the shared state, so only one of them can run at a time.
typedef void (*WalkCallback)(const std::string &path, const struct stat &st);

// The getters hand out c_str() pointers into these strings, so a returned path holds only until
// the next dirsInit, dirs_Reset or setter changes its string.
struct DirsState {
  std::string projectName, projectNameOverride;
  // Kept apart from the text, so that an override of "" still counts as an override.
  bool nameOverridden = false;
  std::string root, nav, graphics, index, metrics, treeview, cr, apidoc, qorreports, globalreports, ioreports, conf;
  bool hasCgiBin = false, hasPublish = false;
  std::string cgiBin, publish;
  // The walk in progress.
  WalkCallback walkCallback = nullptr;
  bool walkMessages = false;
  int64_t purgeCutoff = 0;
  int walkFiles = 0, walkDirectories = 0, purgedFiles = 0, purgedDirectories = 0;
};

// The files created during the run below the output root, by their names within it. The names go
// into blocks of text and short hashes into one array, sorted when first asked: a set of tens of
// thousands of small nodes living through the run would scatter the heap that every page's
// short-lived allocations use, and memory that grows by copying touches fresh pages again and again,
// each of which costs a fault.
struct WrittenFiles {
  static constexpr size_t kBlock = 64 * 1024;
  std::vector<std::unique_ptr<char[]>> blocks;         // names, each followed by a NUL
  // Starts at a full block, so the first add finds no room and allocates; there is no separate
  // case for an empty set.
  size_t used = kBlock;                                // bytes used in the last block
  // Block and position share one number: position 100 in block 2 is 2 * 65536 + 100 = 131172, and
  // dividing by kBlock gives 2 with remainder 100.
  std::deque<std::pair<uint32_t, uint32_t>> entries;   // hash, block * kBlock + position
  // When this equals entries.size(), nothing was added since the last sort; any add makes has()
  // sort again.
  size_t sorted = 0;                                   // entries in order

  // Cut to 32 bits, so two names may share a hash; has() therefore compares the names as well.
  static uint32_t hash(std::string_view name) { return uint32_t(std::hash<std::string_view>()(name)); }
  void add(std::string_view name) {
    // A name and its NUL must fit into one block, so 65535 bytes is the longest name taken. At
    // most 65535 blocks are made, which keeps the largest packed position, 65535 * 65536 - 1,
    // within 32 bits.
    if (name.size() >= kBlock || blocks.size() >= UINT32_MAX / kBlock) return;  // then the purge asks the status
    if (used + name.size() + 1 > kBlock) {
      // The rest of the previous block stays unused. Growing the vector moves only the pointers,
      // so names already stored keep their place.
      blocks.emplace_back(new char[kBlock]);
      used = 0;
    }
    char *at = blocks.back().get() + used;
    memcpy(at, name.data(), name.size());
    at[name.size()] = '\0';
    entries.emplace_back(hash(name), uint32_t((blocks.size() - 1) * kBlock + used));
    used += name.size() + 1;
  }
  bool has(std::string_view name) {
    if (entries.empty()) return false;
    if (sorted != entries.size()) {
      std::sort(entries.begin(), entries.end());
      sorted = entries.size();
    }
    uint32_t key = hash(name);
    // Position 0 is the smallest partner a hash can have, so the search lands on the first entry
    // with this hash and the loop goes through all that share it.
    for (auto at = std::lower_bound(entries.begin(), entries.end(), std::make_pair(key, uint32_t(0)));
         at != entries.end() && at->first == key; ++at)
      if (name == blocks[at->second / kBlock].get() + at->second % kBlock) return true;
    return false;
  }
  void clear() { *this = WrittenFiles(); }
};
WrittenFiles written;
long failures = 0;  // dirsNoteFailed since dirsInit
int failureError = 0;

DirsState state;

std::string join(const std::string &parent, const char *name) { return parent + filSeparator() + name; }

// The folder part is cut before the dot is looked for, so a dot in a folder name is not taken for
// an extension: "/a.b/proj" gives "proj", and "/data/my.app.udb" gives "my.app". With no database
// name the result is empty.
std::string databaseProjectName() {
  const char *path = qdbDbName();
  std::string name = path ? path : "";
  size_t slash = name.find_last_of(filSeparator());
  if (slash != std::string::npos) name.erase(0, slash + 1);
  size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.erase(dot);
  return name;
}

// Creates each missing folder of an absolute path with mode 0755 (the umask applies).
bool createWithParents(const std::string &absolute) {
  // Starting at 1 passes over the leading '/', and running up to size() itself takes in the last
  // part: "/a/b" tries "/a" at 2 and "/a/b" at 4.
  for (size_t at = 1; at <= absolute.size(); at++) {
    if (at < absolute.size() && absolute[at] != '/') continue;
    std::string part = absolute.substr(0, at);
    if (part.empty() || filIsDir(part.c_str())) continue;
    // EEXIST is no failure here, since another process may have made the folder after the check
    // above. If something other than a folder has the name, the final filIsDir still gives false.
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return filIsDir(absolute.c_str());
}

// The path is returned whether or not the folder was wanted or could be made; a failure shows only
// through the error that dirsCreateDir reports.
const char *created(const std::string &path, bool wanted) {
  if (wanted) dirsCreateDir(path.c_str());
  return path.c_str();
}

const char *plural(int count) { return count == 1 ? "" : "s"; }

// Entries are looked at through their folder, opened once for all of them: a site's folders hold tens of
// thousands of pages, and a status asked by full path walks every folder of the path again.
void purgeEntry(const std::string &path, const struct stat &st);

// The part of a path below the output root ("" when it is not below it).
std::string_view belowRoot(const std::string &path) {
  // With the root "/out", "/out/nav/a.html" gives "nav/a.html", while "/output/x" is refused
  // because no separator follows the root. The view points into path and must not outlive it.
  const std::string &root = state.root;
  if (root.empty() || path.size() <= root.size() + 1 || path.compare(0, root.size(), root) != 0 ||
      path[root.size()] != filSeparator())
    return {};
  return std::string_view(path).substr(root.size() + 1);
}

// Goes depth first and calls the callback for a folder after its contents, so the purge can remove
// a folder it has just emptied. parentFd and name belong together; without a descriptor the entry
// is looked up by its full path.
void walk(const char *parent, const std::string &path, int parentFd = -1, const char *name = nullptr) {
  // Asked before any status call, which is the saving. Only the purge may skip an entry this way;
  // a listing or a count has to see each one. A path spelled differently from the noted one is not
  // found and is judged by its time instead.
  if (state.walkCallback == purgeEntry && written.has(belowRoot(path))) {
    state.walkFiles++;  // new: the purge would keep it
    return;
  }
  struct stat st;
  int failed = parentFd >= 0 ? fstatat(parentFd, name, &st, AT_SYMLINK_NOFOLLOW) : lstat(path.c_str(), &st);
  if (failed != 0) {
    // The starting path has no parent, so a folder that does not exist is passed over in silence;
    // below it, a failure is told when messages are on.
    if (parent && state.walkMessages) fvMessagef(3, "can't stat: %s", path.c_str());
    return;
  }
  if (!S_ISDIR(st.st_mode)) {
    state.walkFiles++;
    if (state.walkCallback) state.walkCallback(path, st);
    return;
  }
  // Reaching the end of a stream leaves errno as it was, so it is cleared first; a value left
  // after the loop then means that reading failed.
  errno = 0;
  DirStream *stream = dirStreamOpen(path.c_str());
  int error = stream ? 0 : errno;
  // All names are read and the stream is closed before any entry is visited, so the callback never
  // deletes from a folder still being read, and no stream stays open for each level of depth.
  std::vector<std::string> names;
  for (const char *entry; stream && (entry = dirStreamRead(stream));)
    if (strcmp(entry, ".") != 0 && strcmp(entry, "..") != 0) names.emplace_back(entry);
  if (stream) {
    error = errno;
    dirStreamClose(stream);
  }
  int fd = names.empty() ? -1 : open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  for (const std::string &entry : names) walk(path.c_str(), path + "/" + entry, fd, entry.c_str());
  if (fd >= 0) close(fd);
  // Entries read before the failure have been visited by now, but the folder itself is neither
  // counted nor passed to the callback.
  if (error) {
    if (state.walkMessages) fvMessagef(3, "Error: %s: %s", path.c_str(), strerror(error));
    return;
  }
  state.walkDirectories++;
  if (state.walkCallback) state.walkCallback(path, st);
}

void startWalk(WalkCallback callback, bool messages) {
  state.walkCallback = callback;
  state.walkMessages = messages;
  state.walkFiles = state.walkDirectories = state.purgedFiles = state.purgedDirectories = 0;
}

void purgeEntry(const std::string &path, const struct stat &st) {
  if (S_ISDIR(st.st_mode)) {
    // A folder that still holds a kept file or a symbolic link makes rmdir fail and stays, without
    // a message.
    if (rmdir(path.c_str()) == 0) state.purgedDirectories++;  // only an empty folder goes
  } else if (S_ISREG(st.st_mode) && int64_t(st.st_mtime) < state.purgeCutoff) {
    if (unlink(path.c_str()) == 0) state.purgedFiles++;
  }
}

// Whatever is not a folder is shown as "file", a symbolic link included.
void listEntry(const std::string &path, const struct stat &st) {
  fvMessagef(3, "%s: %s", S_ISDIR(st.st_mode) ? "dir" : "file", path.c_str());
}

}  // namespace

void dirsInit() {
  static const HtmlOutputNotes notes = {dirsNoteWritten, dirsNoteFailed};
  htmlOutputNotesSupply(&notes);
  written.clear();
  failures = 0;
  failureError = 0;
  // Has to be set before the root, whose default is built from it: "proj" gives "fv_proj". An
  // override by setProjectName does not change the folder names and outlasts dirsInit.
  state.projectName = databaseProjectName();
  const char *outputDir = nullptr;
  cProjGetFvOutputDir(&outputDir);
  if (outputDir && *outputDir) {
    // Trailing separators are dropped because belowRoot expects one right after the root: "/out//"
    // becomes "/out". A root of "/" alone is kept.
    state.root = outputDir;
    while (state.root.size() > 1 && state.root.back() == filSeparator()) state.root.pop_back();
  } else {
    state.root = "fv_" + state.projectName;
  }
  fvMessage(3, "Output dir = \"%s\"", state.root.c_str());
  // The result is not looked at: after a failure the paths below are still built, so the getters
  // return usable strings.
  dirsCreateDir(state.root.c_str());
  state.nav = join(state.root, "nav");
  state.graphics = join(state.nav, "graphics");
  state.index = join(state.nav, "index");
  state.metrics = join(state.root, "metrics");
  state.treeview = join(state.root, "treeview");
  state.cr = join(state.root, "cr");
  state.apidoc = join(state.root, "apidoc");
  state.qorreports = join(state.root, "qorreports");
  state.globalreports = join(state.root, "globalreports");
  state.ioreports = join(state.root, "ioreports");
  char *conf = zothomeBuildFile("conf/fv", nullptr);
  state.conf = conf ? conf : "";
  memFree(conf, "dirsInit");
}

int dirsCreateDir(const char *path) {
  if (!path || !*path) {
    fvError(1, "Error: no directory specified", nullptr);
    return 1;
  }
  // An existing folder returns here without a message, so the getters can be called as often as
  // needed.
  if (filIsDir(path)) return 0;
  fvMessage(4, "Creating directory \"%s\"", path);
  char *absolute = filMakeAbs(path);
  std::string target = absolute ? absolute : "";
  memFree(absolute, "dirsCreateDir");
  while (target.size() > 1 && target.back() == '/') target.pop_back();
  if (target.empty() || !createWithParents(target)) {
    fvError(1, "Error: unable to create directory \"%s\"", path);
    return 1;
  }
  return 0;
}

const char *dirsGetNav() { return created(state.nav, fvRowEnabled(FV_ROW_SITE)); }
const char *dirsGetGraphics() { return created(state.graphics, true); }
const char *dirsGetIndex() { return created(state.index, true); }
const char *dirsGetTreeview() { return created(state.treeview, true); }
const char *dirsGetCr() { return created(state.cr, fvRowEnabled(FV_ROW_CODE_REVIEW)); }
const char *dirsGetApidoc() { return created(state.apidoc, fvRowEnabled(FV_ROW_APIDOC) && fvApidocRequested()); }
const char *dirsGetQorreports() { return created(state.qorreports, fvRowEnabled(FV_ROW_QORREPORTS)); }

const char *dirsGetMetrics() {
  if (!fvRowEnabled(FV_ROW_METRICS)) return state.metrics.c_str();
  // Stops here when the parent cannot be made, which spares one more error for each folder below
  // it.
  if (dirsCreateDir(state.metrics.c_str())) return state.metrics.c_str();
  dirsCreateDir(join(state.metrics, escPathComponent(state.projectName).c_str()).c_str());
  const char **sets = nullptr;
  int count = 0;
  cProjGetFvCollectionsSelected(&sets, &count);
  // The names are copied and escaped before any folder is made. A set called "a/b" becomes the
  // single folder "a_b" and not a folder within a folder.
  std::vector<std::string> names;
  for (int i = 0; sets && i < count; i++)
    if (sets[i]) names.push_back(escPathComponent(sets[i]));
  for (const std::string &name : names) dirsCreateDir(join(state.metrics, name.c_str()).c_str());
  return state.metrics.c_str();
}

const char *dirsGetGlobalreports() {
  // With the row off the stored setting stays as it was, and the path is still returned.
  if (fvRowEnabled(FV_ROW_GLOBALS_REPORT)) {
    dirsCreateDir(state.globalreports.c_str());
    cProjSetFvGlobalreportsOutputDir(state.globalreports.c_str());
  }
  return state.globalreports.c_str();
}

const char *dirsGetIoreports() {
  if (fvRowEnabled(FV_ROW_GLOBALS_USED)) {
    dirsCreateDir(state.ioreports.c_str());
    cProjSetFvIoreportsOutputDir(state.ioreports.c_str());
  }
  return state.ioreports.c_str();
}

const char *dirsGetConf() { return state.conf.c_str(); }
const char *dirsGetRoot() { return state.root.c_str(); }
const char *dirsGetProjectName() { return state.projectName.c_str(); }
const char *getProjectName() {
  return state.nameOverridden ? state.projectNameOverride.c_str() : state.projectName.c_str();
}
void setProjectName(const char *name) {
  state.nameOverridden = name != nullptr;
  state.projectNameOverride = name ? name : "";
}

void getCgiBin(char **out) {
  if (out) *out = memString(state.hasCgiBin ? state.cgiBin.c_str() : ".", "getCgiBin");
}

void setCgiBin(const char *text) {
  state.hasCgiBin = text && strICmp(text, "local") != 0;
  state.cgiBin = state.hasCgiBin ? text : "";
}

void getPublishDir(char **out) {
  if (out) *out = memString(state.hasPublish ? state.publish.c_str() : "", "getPublishDir");
}

int setPublishDir(const char *text) {
  if (text && (strNICmp(text, "http:", 5) == 0 || strNICmp(text, "file:", 5) == 0)) return 0;
  state.hasPublish = text != nullptr;
  state.publish = text ? text : "";
  return 1;
}

void loadSiteSettings() {
  // Both start as null, so a setting for which the getter supplies nothing counts as none.
  const char *cgi = nullptr, *publish = nullptr;
  cProjGetFvCGIBin(&cgi);
  setCgiBin(cgi);
  cProjGetFvPublish(&publish);
  setPublishDir(publish);
}

int isDuvAz() { return qdbDbLanguage() == QDB_LANG_ADA; }
int isCDb() { return qdbDbLanguage() == QDB_LANG_C; }
int isJavaDb() { return qdbDbLanguage() == QDB_LANG_JAVA; }

// Does not reset the counters; startWalk does that, so successive calls without it add up.
void dirsWalk(const char *parent, const char *name) {
  if (!name) return;
  walk(parent, parent ? std::string(parent) + "/" + name : std::string(name));
}

void dirsPurge(const char *directory, int64_t cutoff) {
  if (!directory || !*directory) return;
  startWalk(purgeEntry, false);
  // Set after startWalk and before the walk, since purgeEntry reads it for each regular file.
  state.purgeCutoff = cutoff;
  // The starting folder is itself handed to purgeEntry last, so it goes too when nothing is left
  // in it.
  dirsWalk(nullptr, directory);
  if (state.walkMessages)
    fvMessagef(3, "%d file%s/%d dir%s purged from %s", state.purgedFiles, plural(state.purgedFiles),
               state.purgedDirectories, plural(state.purgedDirectories), directory);
  // Cleared so that a later dirsWalk only counts and cannot delete.
  state.walkCallback = nullptr;
}

void dirsPurgeSite(int64_t cutoff) {
  // The index and graphics folders lie below nav and are covered by it. The support folder of the
  // installation is not output and must stay off this list.
  for (const std::string *path : {&state.apidoc, &state.nav, &state.cr, &state.globalreports, &state.ioreports,
                                  &state.metrics, &state.treeview, &state.qorreports})
    dirsPurge(path->c_str(), cutoff);
  // Forgotten only after the last folder, because each of the purges above consults the set.
  written.clear();
}

void dirsNoteWritten(const std::string &path) {
  std::string_view name = belowRoot(path);
  // A path outside the root gives an empty name and is not noted; a purge would judge such a file
  // by its time.
  if (!name.empty()) written.add(name);
}

void dirsNoteFailed(const std::string &, int error) {
  failures++;
  // Keeps the first error that is not 0: failures with 0, 28 and 13 count as three and leave 28.
  if (!failureError) failureError = error;
}

long dirsFailures() { return failures; }

int dirsFailureError() { return failureError; }

void dirsList(const char *path) {
  startWalk(listEntry, true);
  dirsWalk(nullptr, path);
  state.walkCallback = nullptr;
  state.walkMessages = false;
}

// The starting folder counts too, so an empty one gives 0 files and 1 directory. Either result
// pointer may be null.
void dirsCount(const char *path, int *files, int *directories) {
  time_t started = time(nullptr);
  startWalk(nullptr, true);
  dirsWalk(nullptr, path);
  if (files) *files = state.walkFiles;
  if (directories) *directories = state.walkDirectories;
  fvMessagef(3, "%d file%s/%d dir%s, counted in %s (%ds)", state.walkFiles, plural(state.walkFiles),
             state.walkDirectories, plural(state.walkDirectories), path ? path : "",
             int(time(nullptr) - started));
  state.walkMessages = false;
}

// Null arguments have defaults: no newName keeps the name, and no destination means the current
// folder. With the subdirectory "conf/fv", the name "a.gif" and the destination "out", the file
// conf/fv/a.gif of the installation goes to out/a.gif.
int copyConfFile(const char *name, const char *subdirectory, const char *newName, const char *destination) {
  std::string below = std::string(subdirectory ? subdirectory : "") + "/" + (name ? name : "");
  char *built = zothomeBuildFile(below.c_str(), nullptr);
  std::string source = built ? built : below;
  memFree(built, "copyConfFile");
  std::string target = join(destination ? destination : ".", newName ? newName : name ? name : "");
  if (!filIsFile(source.c_str())) {
    fvInfoMsg("file %s not found", source.c_str());
    // No errno is passed, so the failure is counted but dirsFailureError does not change.
    dirsNoteFailed(target);
    return 1;
  }
  // Compared before copying, because a copy would rewrite a target that is already right.
  if (filSameFiles(source.c_str(), target.c_str())) {
    dirsNoteWritten(target);  // the copy is there already: its time stays, and the clean-up keeps it
    return 0;
  }
  if (filCopy(source.c_str(), target.c_str()) != 0) {
    fvInfoMsg("failure copying %s to %s", source.c_str(), target.c_str());
    dirsNoteFailed(target);
    return 1;
  }
  return 0;
}

int moveFile(const char *name, const char *newName, const char *destination) {
  return copyConfFile(name, "conf/fv", newName, destination);
}

int CopyTreeviewFiles() {
  static const char *const files[] = {
      "diffDoc.gif",     "diffFolder.gif", "ftiens4.js",    "ftv2blank.gif",     "ftv2doc.gif",     "ftv2folderclosed.gif",
      "ftv2folderopen.gif", "ftv2lastnode.gif", "ftv2link.gif", "ftv2mlastnode.gif", "ftv2mnode.gif", "ftv2node.gif",
      "ftv2plastnode.gif", "ftv2pnode.gif", "ftv2vertline.gif", "ua.js"};
  std::string subdirectory = std::string("conf/fv") + filSeparator() + "treeview";
  // Comes before the loop because this getter creates the folder the copies go into.
  const char *destination = dirsGetTreeview();
  // The first failure ends the loop, so later files are not tried and only that one is counted as
  // failed.
  for (const char *file : files)
    if (copyConfFile(file, subdirectory.c_str(), nullptr, destination)) return 1;
  return 0;
}

void dirs_Reset() {
  // Goes further than dirsInit: the project name override and the CGI and publish locations are
  // dropped as well. Pointers handed out earlier by the getters are no longer valid after this.
  state = DirsState();
  siteOptionsReset();
  written.clear();
  failures = 0;
  failureError = 0;
}
