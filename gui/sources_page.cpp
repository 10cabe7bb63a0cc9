// The Sources page. A search lets events run before each directory, so the
// status dialog's Cancel can be pressed; the Filter and Exclude fields stay
// editable and are read again at each directory.
#include "gui/sources_page.h"

#include <strings.h>
#include <sys/stat.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dnd.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unordered_set>

#include "base/file.h"
#include "base/mem.h"
#include "gui/file_search.h"
#include "gui/message_box.h"
#include "gui/project.h"
#include "gui/project_settings.h"
#include "gui/relative_sources.h"
#include "gui/sources_tree.h"
#include "gui/status_dialog.h"
#include "gui/toolkit.h"
#include "gui/wildcard_match.h"

namespace {

// Fills the tree of files to be parsed from the project's sources and directories, widens it by
// searching folders the user adds or drops, and writes the ticked result back to the project.
// Typed folders go through addDirectory and dropped ones through onDropFiles; both end in
// runSearch, which lets searchDirectory recurse and then hands the collected names to the tree.
// The pattern filters live in the project, so setFilters has to precede filesInDirectory. Project
// files may appear under a relative marker, and names are put into that form before they are
// compared with the tree's. Nothing reaches the project's stored source list until apply runs.
const SourcesPageWindow *pageWindow = nullptr;

wxFrame *openWindow() { return pageWindow ? pageWindow->window() : nullptr; }

}  // namespace

// Keeps the pointer and not a copy, so the structure must stay alive as long as pages may use it.
void sourcesPageWindowSet(const SourcesPageWindow *window) { pageWindow = window; }

namespace {

// Set by the constructor and cleared by the destructor of the same page; null when no page stands.
SourcesPage *currentPage = nullptr;
constexpr int kDepthLimit = 25;     // separators in a path before the depth question
constexpr int kVerifyThreshold = 500;
enum { kAdd = 6201, kBrowse };

// Takes over a string allocated by the memory module: copies it, frees it, and gives an empty
// string for null. The pointer must not be used afterwards.
std::string taken(char *text) {
  std::string value = text ? text : "";
  memFree(text, "SourcesPage");
  return value;
}

std::string text(const wxTextCtrl *field) { return field->GetValue().utf8_string(); }

// Drops at most one separator. With '/' as the separator, "/src/" becomes "/src", while "/" stays
// whole because the size test protects the root.
std::string withoutTrailingSeparator(std::string path) {
  if (path.size() > 1 && path.back() == filSeparator()) path.pop_back();
  return path;
}

// Cuts at the last slash of either kind: "src/a.c" gives "src", and a bare "a.c" gives an empty
// string.
std::string directoryOf(const std::string &path) {
  const size_t cut = path.find_last_of("/\\");
  return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

// Falls back to the path as given when no real spelling is found, so callers can compare the
// result with their input to see whether anything changed.
std::string realCase(const std::string &path) {
  char *real = nullptr;
  return guiPathRealCase(path.c_str(), &real) ? taken(real) : path;
}

bool isStandardLibraryKind(int kind) { return kind == 2 || kind == 4 || kind == 6; }  // Ada, Java, Pascal

// The pattern must hold exactly one int conversion; text beyond 127 characters is cut off.
std::string formatted(const char *pattern, int number) {
  char buffer[128];
  std::snprintf(buffer, sizeof buffer, pattern, number);
  return buffer;
}

class DropTarget : public wxFileDropTarget {
 public:
  explicit DropTarget(SourcesPage *page) : page_(page) {}
  bool OnDropFiles(wxCoord, wxCoord, const wxArrayString &names) override {
    std::vector<std::string> paths;
    for (const wxString &name : names) paths.push_back(name.utf8_string());
    page_->onDropFiles(paths);
    return true;
  }

 private:
  SourcesPage *page_;
};

}  // namespace

// One state for the process, shared by successive pages and searches, which is why searchDirectory
// has to reset it itself.
SourcesSearchState &guiSourcesSearchState() {
  static SourcesSearchState state;
  return state;
}

std::vector<std::string> &guiStandardLibrarySources() {
  static std::vector<std::string> list;
  return list;
}

SourcesPage::SourcesPage(wxWindow *parent, GuiProject *project, const wxFont &font)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "panel"), project_(project) {
  // The window takes ownership of its drop target, so the raw page pointer inside it does not
  // outlive the page.
  SetDropTarget(new DropTarget(this));
  currentPage = this;
  SetFont(font);
  const long enter = wxTE_PROCESS_ENTER;
  filterLabel_ = new wxStaticText(this, wxID_ANY, "Filter:  ");
  filter_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(project ? project->fileFilters : ""), wxDefaultPosition,
                           wxDefaultSize, enter, wxDefaultValidator, "filter");
  excludeLabel_ = new wxStaticText(this, wxID_ANY, "Exclude:");
  exclude_ = new wxTextCtrl(this, wxID_ANY, wxString::FromUTF8(project ? project->excludeFilters : ""),
                            wxDefaultPosition, wxDefaultSize, enter, wxDefaultValidator, "filterex");
  subdirs_ = new wxCheckBox(this, wxID_ANY, "Include Sub-Directories", wxDefaultPosition, wxDefaultSize, 0,
                            wxDefaultValidator, "check");
  subdirs_->SetValue(project && project->searchSubdirs);
  directoryLabel_ = new wxStaticText(this, wxID_ANY, "Directory:");
  directory_ = new wxTextCtrl(this, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, enter, wxDefaultValidator, "text");
  add_ = new wxButton(this, kAdd, "Add", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "add_dir_t");
  browse_ = new wxButton(this, kBrowse, "...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT, wxDefaultValidator,
                         "button");
  treePanel_ = new wxPanel(this, wxID_ANY);
  treePanel_->SetFont(font);
  tree_ = new SourcesTree(treePanel_, project ? project->projectFile.c_str() : nullptr, "Files to be parsed", &font);
  // Enter in the Filter or Exclude field also searches the folder named in the Directory field.
  // The event arrives only because the fields carry wxTE_PROCESS_ENTER.
  for (wxTextCtrl *field : {directory_, filter_, exclude_})
    field->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent &) { onDirectoryEnter(); });
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onDirectoryEnter(); }, kAdd);
  Bind(wxEVT_BUTTON, [this](wxCommandEvent &) { onBrowse(); }, kBrowse);
  Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    layOut();
    event.Skip();
  });
  // Rotation is turned into wheel notches, for example 240 / 120 = 2; the max keeps a zero delta
  // from dividing by zero.
  Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent &event) {
    tree_->onMouseWheel(event.GetWheelRotation() / std::max(event.GetWheelDelta(), 1), event.GetLinesPerAction(),
                        event.IsPageScroll());
  });
  treePanel_->Bind(wxEVT_SIZE, [this](wxSizeEvent &event) {
    tree_->layout();
    event.Skip();
  });
  // Without a project the page is still built, with empty fields and an unfilled tree.
  if (!project) return;
  refresh(project);
  const GuiTexts enabled = project->settingList(GuiKey::DirEnabled);
  // The Directory field starts at the last enabled directory. When there is none, or it is a
  // relative entry, the project file's own folder is offered instead.
  if (enabled.empty() || guiIsRelativeSource(enabled.back().c_str()))
    directory_->SetValue(wxString::FromUTF8(directoryOf(project->projectFile)));
  else
    directory_->SetValue(wxString::FromUTF8(enabled.back()));
  layOut();
  tree_->SetFocus();
}

SourcesPage::~SourcesPage() {
  // A newer page may already have taken the pointer, and destroying the older one must not clear
  // it.
  if (currentPage == this) currentPage = nullptr;
}

SourcesPage *SourcesPage::current() { return currentPage; }

// Rebuilds the tree in three steps: the project's sources are listed first, then the folders
// holding them and the enabled directories are scanned for further matches, and last the missing
// and locked files are marked. Sources are ticked; files found only by scanning are listed without
// a tick.
void SourcesPage::refresh(GuiProject *project) {
  if (!project) return;
  project_ = project;
  std::unordered_set<std::string> shown, scanned;
  std::vector<std::string> files, sources, toScan;
  const bool library = isStandardLibraryKind(project->languageKind);
  if (library) guiStandardLibrarySources().clear();
  for (const std::string &source : project->sources) {
    const std::string display = taken(guiSourceDisplayName(source.c_str()));
    const char *unit = library ? project->sourceLibrary(source.c_str()) : nullptr;
    // The continue keeps both the file and its folder out of the tree and the scan. Apply appends
    // this list again, so without the push the file would be lost on saving.
    if (unit && strcasecmp(unit, "Standard") == 0) {
      guiStandardLibrarySources().push_back(display);
      continue;
    }
    sources.push_back(display);
    // A source listed twice gets one entry in files, while sources keeps both.
    if (shown.insert(display).second) files.push_back(display);
    const std::string directory = directoryOf(display);
    if (scanned.insert(directory).second) toScan.push_back(directory);
  }
  const std::string &version = project->version;
  // The versions are compared as text, not as numbers: "1.2 b90" counts as older since '2' sorts
  // before '3', and "1.4" does not. An empty version, or one containing "Build", is never older.
  const bool older = !version.empty() && version.find("Build") == std::string::npos && version <= "1.3 b62";
  for (std::string entry : project->settingList(GuiKey::DirEnabled)) {
    if (older) entry = realCase(entry);
    if (scanned.insert(entry).second) toScan.push_back(entry);
  }
  // The relative marker without its final character. A directory in this form is given the full
  // marker again below before it is made absolute.
  const std::string bare(kGuiRelativeSources, std::strlen(kGuiRelativeSources) - 1);
  for (const std::string &directory : toScan) {
    std::vector<std::string> found;
    if (guiIsRelativeSource(directory.c_str()) || directory == bare) {
      const std::string entry = directory == bare ? std::string(kGuiRelativeSources) : directory;
      const std::string absolute = taken(guiRelativeSourceToAbsolute(entry.c_str()));
      // The disk is scanned by absolute path, then the names go back to relative form. Left
      // absolute, they would not match the names already in shown, and the same file would be
      // listed twice.
      guiFindFiles(absolute.c_str(), found, project->filterPatterns);
      found = guiMakeRelativeSources(found);
    } else {
      guiFindFiles(directory.c_str(), found, project->filterPatterns);
    }
    for (const std::string &file : found)
      if (shown.insert(file).second) files.push_back(file);
  }
  // Filled only for language kind 1. The relative marker is stripped for the project's lookup, but
  // the display name is what gets stored, since that is how the tree knows the file.
  std::vector<std::string> locked;
  if (project->languageKind == 1)
    for (const std::string &display : sources) {
      const std::string name = taken(guiStripRelativeSource(display.c_str()));
      if (project->isMsvcSource(name.c_str())) locked.push_back(display);
    }
  tree_->setFiles(files, sources);
  GuiTexts missing;
  project->verifySources(nullptr, &missing, kVerifyThreshold);
  if (!missing.empty()) {
    // The missing files come back in the project's form and need display names to match the tree's
    // entries.
    GuiTexts flagged = guiSourceDisplayNames(missing);
    std::sort(flagged.begin(), flagged.end());
    tree_->model().setFlagged(flagged);
  }
  std::sort(locked.begin(), locked.end());
  tree_->model().setLocked(locked);
  tree_->model().relayout();
  tree_->updateScrollbars();
  tree_->Refresh();
}

void SourcesPage::setStatusLine(const char *line) {
  if (pageWindow) pageWindow->status(line);
}

void SourcesPage::enableDialogButtons(bool enable) {
  if (pageWindow) pageWindow->enableButtons(enable);
}

// The yield in searchDirectory lets clicks through while a search runs. A press of Add handled
// there would start another search over the same searchStatus_ and aborted_, so the button is
// greyed until the search returns.
void SourcesPage::enableSearchControls(bool enable) {
  enableDialogButtons(enable);
  add_->Enable(enable);
  directory_->Enable(enable);
  browse_->Enable(enable);
}

// Settles the path before searching: one trailing separator is dropped, the folder must exist, and
// the path is made absolute and spelled as the file system has it. An empty path is ignored
// silently, a folder that can't be found gets a message.
void SourcesPage::addDirectory(const char *given) {
  std::string path = withoutTrailingSeparator(given ? given : "");
  if (path.empty()) return;
  if (!guiDirectoryExists(path.c_str())) {
    // Typed in another letter case: the folder as the file system spells it, when there is one.
    const std::string spelled = realCase(path);
    if (spelled == path || !guiDirectoryExists(spelled.c_str())) {
      guiMessageBox("Can not access given directory or does not exist", "Invalid Directory",
                    wxOK | wxICON_INFORMATION, openWindow());
      return;
    }
    path = spelled;
  }
  const std::string absolute = withoutTrailingSeparator(taken(filMakeAbs(path.c_str())));
  // If no absolute form comes back, the path stays as given.
  if (!absolute.empty()) path = absolute;
  path = realCase(path);
  enableSearchControls(false);
  Visited visited;
  runSearch(path, subdirs_->GetValue(), visited);
  // The files may have been entered under the relative name of the folder, so that name is shown
  // when the absolute one is not in the tree.
  tree_->showPath(tree_->hasPath(path) ? path : taken(guiMakeRelativeSource(path.c_str())));
  enableSearchControls(true);
}

// Names are collected over the whole recursion and added to the tree once, also after a cancel.
// The same list is passed twice because every file found is also to be ticked.
void SourcesPage::runSearch(const std::string &directory, bool subdirs, Visited &visited) {
  setStatusLine("");
  aborted_.clear();
  std::vector<std::string> found;
  searchDirectory(directory, subdirs, visited, found);
  tree_->addFiles(found, found);
  if (!aborted_.empty()) tree_->setTitle(aborted_.c_str());
  if (searchStatus_) {
    searchStatus_->finish();
    // Back to null so that the next recursive search creates its own dialog and does not see this
    // one's cancel flag.
    searchStatus_ = nullptr;
  }
}

// Handles one directory and recurses into those below it. The checks for cancel, repeated entry
// and excluded names come before the files are read, so a return there leaves out the whole
// branch.
void SourcesPage::searchDirectory(const std::string &given, bool subdirs, Visited &visited,
                                  std::vector<std::string> &found) {
  guiYield();
  // The dialog appears at the first directory of a recursive search; deeper calls find it set and
  // test its Cancel instead. A search without sub-directories shows none.
  if (!searchStatus_ && subdirs) {
    const wxFont font = GetFont();
    searchStatus_ = new StatusDialog(openWindow(), "Searching for matching files...", &font, 1, 0);
    searchStatus_->Show();
  } else if (searchStatus_ && searchStatus_->gauge()->cancel) {
    // Calls still pending in the callers' loops each end here too, so the recursion unwinds
    // without reading more files. What was found so far stays in found; with 12 files the text
    // reads "File search aborted after 12 Matching files found".
    aborted_ = formatted("File search aborted after %d Matching files found", int(found.size()));
    tree_->setTitle(aborted_.c_str());
    setStatusLine(aborted_.c_str());
    return;
  }
  const std::string directory = withoutTrailingSeparator(given);
  const int depth = guiPathDepth(directory.c_str());
  SourcesSearchState &state = guiSourcesSearchState();
  // Depth 24 clears an earlier question and its answer, depth 25 changes nothing, and depth 26
  // asks. After a Yes, the question therefore returns only once a shallower directory has been
  // entered in between.
  if (depth < kDepthLimit && state.depthWarned) state.depthWarned = state.searchStopped = 0;
  // Entered once per run by the file system's identity: a link back to an ancestor would otherwise be
  // searched again under an ever longer name, its files added once per level.
  struct stat info;
  // When stat fails, the directory is neither checked nor recorded, and the search goes on with
  // it.
  if (stat(directory.c_str(), &info) == 0 && !visited.insert({info.st_dev, info.st_ino}).second) return;
  // Only the last path component is tested, so "/work/build/gen" is tested as "gen". A name
  // matches literally, ignoring letter case, or as a wildcard; the starting directory is tested as
  // well.
  if (!project_->excludeDirs.empty()) {
    const size_t cut = directory.find_last_of("/\\");
    const std::string last = cut == std::string::npos ? directory : directory.substr(cut + 1);
    for (const std::string &excluded : project_->excludeDirs)
      if (strcasecmp(last.c_str(), excluded.c_str()) == 0 ||
          (guiWildcardCompile(excluded.c_str(), 1) && guiWildcardMatch(last.c_str())))
        return;
  }
  // Falls back to this page's own fields when no page is registered as current.
  SourcesPage *fields = current() ? current() : this;
  project_->setFilters(text(fields->filter_).c_str(), text(fields->exclude_).c_str());
  std::vector<std::string> files = filesInDirectory(directory);
  // If the tree already holds this folder under its relative name, the files take that form too
  // and join the entries there instead of appearing again under the absolute path.
  if (tree_->hasPath(taken(guiMakeRelativeSource(directory.c_str())))) files = guiMakeRelativeSources(files);
  found.insert(found.end(), files.begin(), files.end());
  if (!files.empty()) tree_->setTitle(formatted("Searching... %d Matching files found", int(found.size())).c_str());
  if (depth > kDepthLimit && !state.depthWarned) {
    char message[4096];
    std::snprintf(message, sizeof message,
                  "Directory tree is %d levels deep, possible recursive directory tree.\n Last dir added: %s\n"
                  "Countinue?",
                  depth, directory.c_str());
    const int answer = guiMessageBox(message, "Directory tree warning", wxYES_NO | wxICON_INFORMATION,
                                     openWindow());
    // The files of this directory are already in found and are kept; a No only prevents further
    // descent.
    if (answer == wxNO) state.searchStopped = 1;
    state.depthWarned = 1;
  }
  if (!subdirs) return;
  std::vector<std::string> below;
  guiListSubdirectories(directory.c_str(), below);
  std::sort(below.begin(), below.end());
  for (const std::string &sub : below) {
    // Tested before each entry because a No may have been given several levels down; every loop on
    // the way up then stops as well.
    if (state.searchStopped) break;
    searchDirectory(sub, true, visited, found);
  }
}

// Returns the files matching the filter minus those matching an exclude pattern, in the order
// found. It uses the patterns now in the project. With "*.c" and "a*" as filters, a.c is matched
// twice but returned once.
std::vector<std::string> SourcesPage::filesInDirectory(const std::string &directory) {
  std::vector<std::string> matching, excluded;
  guiFindFiles(directory.c_str(), matching, project_->filterPatterns);
  if (!project_->excludePatterns.empty()) guiFindFiles(directory.c_str(), excluded, project_->excludePatterns);
  const std::unordered_set<std::string> drop(excluded.begin(), excluded.end());
  std::unordered_set<std::string> seen;  // a file two patterns match is one file
  std::vector<std::string> files;
  for (const std::string &file : matching)
    if (!drop.count(file) && seen.insert(file).second) files.push_back(file);
  return files;
}

// A dropped folder is searched like a typed one. For a dropped file, the matching files of its
// folder are listed as well, but its neighbours are not ticked.
void SourcesPage::onDropFiles(const std::vector<std::string> &paths) {
  wxBusyCursor busy;
  enableDialogButtons(false);
  for (const std::string &dropped : paths) {
    const std::string trimmed = withoutTrailingSeparator(dropped);
    std::string shownDirectory;
    if (filIsDir(trimmed.c_str()) == 1) {
      shownDirectory = realCase(trimmed);
      project_->setFilters(text(filter_).c_str(), text(exclude_).c_str());
      // A fresh set for each dropped folder, so a folder that an earlier drop in the same batch
      // already covered is still searched.
      Visited visited;
      runSearch(shownDirectory, subdirs_->GetValue(), visited);
    } else {
      shownDirectory = realCase(directoryOf(dropped));
      std::vector<std::string> files;
      guiFindFiles(shownDirectory.c_str(), files, project_->filterPatterns);
      std::vector<std::string> enabled = {realCase(dropped)};
      // Both lists must change form together, because the dropped file is looked up in files by
      // its exact name below.
      if (tree_->hasPath(taken(guiMakeRelativeSource(shownDirectory.c_str())))) {
        files = guiMakeRelativeSources(files);
        enabled = guiMakeRelativeSources(enabled);
      }
      // Only the dropped file is ticked, and only when a filter pattern lets it in.
      if (std::find(files.begin(), files.end(), enabled[0]) == files.end()) enabled.clear();
      tree_->addFiles(files, enabled);
      setStatusLine("");
    }
    tree_->showPath(tree_->hasPath(shownDirectory) ? shownDirectory
                                                   : taken(guiMakeRelativeSource(shownDirectory.c_str())));
  }
  enableDialogButtons(true);
}

// Writes the page back to the project, its settings and, if present, the preferences. The ticked
// files are needed in two forms: stored has the relative marker stripped and is saved, absolute is
// used to detect a change.
void SourcesPage::apply(GuiProject *project) {
  const GuiPaths checked = tree_->checkedFiles();
  GuiTexts stored = guiStripRelativeSources(checked), absolute = guiRelativeSourcesToAbsolute(checked);
  if (isStandardLibraryKind(project->languageKind)) {
    // The library sources held back by refresh are added to both lists; left out of absolute, they
    // would make an unchanged project look changed.
    for (const std::string &entry : guiStandardLibrarySources()) {
      stored.push_back(taken(guiStripRelativeSource(entry.c_str())));
      absolute.push_back(taken(guiRelativeSourceToAbsolute(entry.c_str())));
    }
  }
  if (!sourcesChanged) sourcesChanged = tree_->modified;
  // Must run before setSources, which replaces the list compared against. Once set, the flag is
  // not cleared here, so an earlier change survives a later apply.
  if (!sourcesChanged) sourcesChanged = project->sourcesDiffer(&absolute);
  std::sort(stored.begin(), stored.end());
  project->setSources(stored, 0);
  project->sources = project->getSources();
  project->setSettingList(GuiKey::SourcesDisabled, {});
  project->setSettingList(GuiKey::DirDisabled, {});
  // Refresh scans these directories next time, and the constructor takes the last of them for the
  // Directory field.
  project->setSettingList(GuiKey::DirEnabled, tree_->leafDirectories());
  project->fileFilters = text(filter_);
  project->excludeFilters = text(exclude_);
  project->searchSubdirs = subdirs_->GetValue() ? 1 : 0;
  // Brings the working patterns in line with the saved text, so later scans use the new filters.
  project->setFilters(project->fileFilters.c_str(), project->excludeFilters.c_str());
  project->setSettingText(GuiKey::Wildcard, project->fileFilters.c_str());
  project->setSettingText(GuiKey::WildcardExclude, project->excludeFilters.c_str());
  project->setSetting(GuiKey::Subdirs, project->searchSubdirs);
  if (SettingsFile *preferences = project->preferences) {
    preferences->setString("FILE_FILTERS", "file_filters", project->fileFilters.c_str());
    preferences->setString("FILE_FILTERS", "file_excludefilters", project->excludeFilters.c_str());
    preferences->setInt("FILE_FILTERS", "file_searchsubdirs", project->searchSubdirs);
  }
}

void SourcesPage::onBrowse() {
  const std::string start = withoutTrailingSeparator(text(directory_));
  char *chosen = guiBrowseForFolder(openWindow(), start.c_str());
  // When no folder comes back, the field keeps its text.
  if (chosen) directory_->SetValue(wxString::FromUTF8(chosen));
  memFree(chosen, "SourcesPage::onBrowse");
}

void SourcesPage::onDirectoryEnter() { addDirectory(text(directory_).c_str()); }

// Places the rows from top to bottom with y as the running edge, and gives the tree whatever
// height is left.
void SourcesPage::layOut() {
  if (!tree_) return;
  const wxSize size = GetClientSize();
  const int w = size.GetWidth(), h = size.GetHeight();
  const wxSize dots = browse_->GetBestSize(), field = directory_->GetBestSize();
  const int rowHeight = std::max(field.GetHeight(), dots.GetHeight());
  const int labelWidth = directoryLabel_->GetBestSize().GetWidth();
  // With w = 600 and a 30 wide browse button the field ends at 520, the button spans 540 to 570,
  // and 30 pixels remain at the right.
  const int fieldEnd = w - dots.GetWidth() - 50;  // the Directory field's right edge
  // Centres the label in its row: a 16 high label in a row of 30 is moved down by 7, to 17.
  directoryLabel_->SetSize(10, 10 + (rowHeight - directoryLabel_->GetBestSize().GetHeight()) / 2, labelWidth, -1);
  directory_->SetSize(15 + labelWidth, 10, std::max(fieldEnd - 15 - labelWidth, 20), rowHeight);
  browse_->SetSize(fieldEnd + 20, 10, dots.GetWidth(), rowHeight);
  int y = 10 + rowHeight + 10;
  // Both filter fields start at the offset taken from the Filter label, so they line up under each
  // other.
  const int fieldStart = 10 + filterLabel_->GetBestSize().GetWidth() + 20;
  for (auto [label, input] : {std::pair{filterLabel_, filter_}, std::pair{excludeLabel_, exclude_}}) {
    label->SetSize(10, y + (rowHeight - label->GetBestSize().GetHeight()) / 2, -1, -1);
    input->SetSize(fieldStart, y, std::max(fieldEnd - fieldStart, 20), rowHeight);
    y += rowHeight + 10;
  }
  subdirs_->SetSize(10, y, -1, -1);
  y += subdirs_->GetBestSize().GetHeight() + 10;
  add_->SetSize(10, y, -1, -1);
  y += add_->GetBestSize().GetHeight() + 10;
  // The lower bounds of 1 keep the size positive when the window is smaller than the rows above.
  treePanel_->SetSize(10, y, std::max(w - 20, 1), std::max(h - y - 10, 1));
  tree_->layout();
}
