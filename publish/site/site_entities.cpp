// The site entity set and the places of entities. The set is a kind filter
// over the database's entities; its parsed kind list stays, so every page
// asks siteEntityHasPage before it links a name. An Ada project's library
// "standard" holds the predefined environment, which gets no pages: its
// library list is made once and kept until the step frees it.
#include "publish/site/site_entities.h"

#include <string>
#include <vector>

#include "base/mem.h"
#include "project/c_publisher_settings.h"
#include "publish/dirs.h"
#include "qdb/index/declaration_lookup.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/library.h"
#include "qdb/index/lookup.h"

namespace {

// Decides which database entities belong to the site, where each is shown and how its place is
// spelled. siteEntityList parses the kind filter into the shared state and lists by it;
// siteEntityHasPage then tests single entities against the same parsed list, so it answers 0 until
// a list has been made. Both leave out an Ada project's standard library, and siteEntityLocation
// gives no place inside it. The path functions climb from an entity to its container and return
// new texts that the caller frees.
struct SiteEntityState {
  QdbKindList *kinds = nullptr;
  QdbLibrary **standard = nullptr;
  bool standardMade = false;
};

SiteEntityState state;

const char *const kCKinds = "file,function,macro,namespace,parameter,type";
const char *const kAdaKinds =
    "ada component,ada constant,ada entry,ada exception,ada file,ada function,ada procedure,ada package,"
    "ada parameter,ada protected,ada subtype,ada type,ada task";

// With local variables off the filter ends in "object ~local,enumerator", so local objects get no
// pages. The setting counts as off when the call leaves localVars untouched.
std::string siteFilter() {
  int localVars = 0;
  cProjGetFvLocalVars(&localVars);
  return std::string(isDuvAz() ? kAdaKinds : kCKinds) + (localVars ? ",object,enumerator" : ",object ~local,enumerator");
}

bool unplaced(int32_t kind) { return qdbKindIsUnresolved(kind) || qdbKindIsUnknown(kind); }

typedef int (*PlaceLookup)(QdbEntity *, QdbEntity **, int32_t *, int32_t *);

// The first lookup that finds a place.
bool firstPlace(QdbEntity *entity, const std::vector<PlaceLookup> &lookups, QdbEntity **file, int32_t *line,
                int32_t *column) {
  // A lookup that returns 0 but leaves no file is passed over too; the order of the list is
  // therefore the order of preference.
  for (PlaceLookup lookup : lookups)
    if (lookup(entity, file, line, column) == 0 && *file) return true;
  return false;
}

char *newText(const std::string &text) { return memString(text.c_str(), "siteEntityPath"); }

// The parents from the entity's parent up to, not including, its container; top first.
std::vector<QdbEntity *> parentsBelowContainer(QdbEntity *entity, QdbEntity *container) {
  std::vector<QdbEntity *> parents;
  // Parents are met nearest first, so each goes in at the front: for f inside B inside A the
  // result is A, B. The walk ends at the top when the container is never met.
  for (QdbEntity *p = qdbEntityParent(entity); p && p != container && p != entity; p = qdbEntityParent(p)) {
    bool seen = false;  // a damaged database may hold a parent cycle
    // For the parent chain X, Y, X the second X ends the walk, and Y, X is returned.
    for (QdbEntity *q : parents) seen = seen || q == p;
    if (seen) break;
    parents.insert(parents.begin(), p);
  }
  return parents;
}

std::string joined(const std::vector<QdbEntity *> &parents) {
  std::string path;
  for (QdbEntity *p : parents) {
    if (!path.empty()) path += '/';
    const char *name = qdbEntityName(p);
    path += name ? name : "";
  }
  return path;
}

}  // namespace

void siteEntityList(QdbEntity ***array, int *count) {
  siteEntityKindsFree();
  // When the filter cannot be parsed there are no kinds: the list stays null, the count is 0 and
  // siteEntityHasPage answers 0 for each entity.
  state.kinds = qdbKindParse(siteFilter().c_str());
  QdbEntity **all = nullptr;
  qdbListEntity(&all, nullptr);
  QdbEntity **kept = nullptr;
  int32_t n = 0;
  if (state.kinds) qdbListEntityFilter(all, state.kinds, &kept, &n);
  if (kept && isDuvAz()) {
    QdbEntity **outside = nullptr;
    // The second pass keeps what lies outside the library and writes its size into n, so the count
    // matches the array handed out.
    qdbListEntityLibrary(kept, "~standard", &outside, &n);
    kept = outside;
  }
  if (array) *array = kept;
  else qdbListEntityFree(kept);
  if (count) *count = kept ? int(n) : 0;
}

int siteEntityHasPage(QdbEntity *entity) {
  if (!state.kinds || !entity) return 0;
  return qdbKindListMember(qdbEntityKind(entity), state.kinds) && !siteIsStandard(entity) ? 1 : 0;
}

void siteEntityKindsFree() {
  qdbKindListFree(state.kinds);
  state.kinds = nullptr;
}

int siteIsStandard(QdbEntity *entity) {
  if (!entity || !isDuvAz()) return 0;
  // The flag, not the pointer, records that the lookup was made, so a lookup that found nothing is
  // not repeated for each entity.
  if (!state.standardMade) {
    int32_t n = 0;
    qdbLibraryList("standard", &state.standard, &n);
    state.standardMade = true;
  }
  return qdbLibraryCheck(entity, state.standard);
}

void siteStandardLibraryFree() {
  qdbLibraryListFree(state.standard);
  state.standard = nullptr;
  state.standardMade = false;
}

void siteEntityLocation(QdbEntity *entity, QdbEntity **file, int *line, int *column) {
  QdbEntity *at = nullptr;
  int32_t atLine = 0, atColumn = 0;
  int32_t kind = qdbEntityKind(entity);
  if (entity && !unplaced(kind)) {
    if (qdbKindIsFile(kind)) {
      at = entity;
      atLine = atColumn = 1;
    } else if (isDuvAz()) {
      // The spec comes before the body, so a unit that has both is shown at its spec.
      static const std::vector<PlaceLookup> ada = {
          adaEntitySpec,         adaEntityBody,     adaEntityStub,    adaEntityInstanceSpec, adaEntityInstanceBody,
          adaEntityInstance,     adaEntityDeclare,  adaEntityPrivate, adaEntityIncomplete};
      firstPlace(entity, ada, &at, &atLine, &atColumn);
    } else {
      // The definition wins; a declaration is used only when no definition has a place.
      static const std::vector<PlaceLookup> c = {cEntityDefine, cEntityDeclare};
      firstPlace(entity, c, &at, &atLine, &atColumn);
    }
  }
  // A file without a place of its own cannot hold one. Clearing it here also zeroes line and
  // column below, so they are never given without a file.
  if (at && (siteIsStandard(at) || unplaced(qdbEntityKind(at)))) at = nullptr;
  if (!at) atLine = atColumn = 0;
  if (file) *file = at;
  if (line) *line = atLine;
  if (column) *column = atColumn;
}

int getAllocatedFileList(QdbEntity ***array, int *count) {
  QdbEntity **files = nullptr;
  int32_t n = 0;
  qdbListFile(&files, &n);
  std::vector<QdbEntity *> kept;
  for (int32_t i = 0; files && i < n; i++)
    if (files[i]) kept.push_back(files[i]);
  // The terminator is not counted: of three slots with one null, the copy holds two files and a
  // null, and the count is 2.
  kept.push_back(nullptr);
  auto *copy = (QdbEntity **)memAllocCopy(kept.data(), uint32_t(kept.size() * sizeof(QdbEntity *)),
                                          "getAllocatedFileList");
  if (array) *array = copy;
  else memFree(copy, "getAllocatedFileList");
  if (count) *count = int(kept.size() - 1);
  return 0;
}

char *getEntityPath(QdbEntity *entity) {
  QdbEntity *container = qdbEntityContainer(entity);
  if (!entity || !container || container == entity) return nullptr;
  std::string path = joined(parentsBelowContainer(entity, container));
  return path.empty() ? nullptr : newText(path);
}

char *getFullPath(QdbEntity *entity) {
  if (!entity) return nullptr;
  QdbEntity *container = qdbEntityContainer(entity);
  const char *name = qdbEntityName(entity);
  if (!container || container == entity) return newText(qdbEntityNameLong(entity) ? qdbEntityNameLong(entity) : "");
  std::string path = qdbEntityNameLong(container) ? qdbEntityNameLong(container) : "";
  std::string parents = joined(parentsBelowContainer(entity, container));
  // For f in outer in a container with the long name src/a.c the text is src/a.c/outer/f; without
  // parents it is src/a.c/f.
  path += '/';
  if (!parents.empty()) path += parents + '/';
  path += name ? name : "";
  return newText(path);
}
