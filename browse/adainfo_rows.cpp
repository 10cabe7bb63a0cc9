// Reference rows of the Ada lists and what they share: the row tokens (kind,
// name, parameter types, type, place, qualifier and notes), the sort with the
// Ada order of reference kinds, the tests behind the notes (dispatching calls,
// recursion, renamings), and the Ada type texts and dotted full names whose
// parts link to the units they name. Every walk along references keeps the
// entities it passed, so a cyclic database ends the walk instead of hanging.
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_set>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "browse/adainfo.h"
#include "browse/cinfo_internal.h"
#include "browse/info.h"
#include "browse/info_rows.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kinds_ada.h"
#include "qdb/index/reference.h"

namespace {

// The null entry closes the list, since adainfoSort passes the array to infoRefsSort without a
// count. A kind added here must go before it.
const char *const kKindOrder[] = {"Declare", "Spec", "Body", "Instance", "Formal", "Incomplete", "Private", "Stub",
                                  nullptr};

// The first two sets decide in makeRow whether a row shows its own entity or that of the field
// above. A "declare instance" reference is left out of both, so that it reaches a test of its own
// there.
CinfoKinds forwardKinds("call,dot,declare ~instance,handle,raise,ref,usepackage,usetype,with"),
    inverseKinds(
        "callby,declarein,dotby,handleby,instance ~declare ~declarein ~copy,raiseby,refby,renameby,separate,setby,"
        "typedby ~implicit,useby,usepackageby,usetypeby,withby"),
    declareInstance("declare instance"), declareKinds("declare"), callKinds("call"), accessKinds("access"),
    dispatchCall("dispatch call"), dispatchCallby("dispatch callby"), parameterKinds("parameter");

// The entity of the first reference of the kinds: from the view's cache when there is a field.
QdbEntity *firstRefEntity(InfoField *field, QdbEntity *entity, const char *referenceKinds) {
  // A null entity gives null, so callers can pass on the result of an earlier lookup without
  // testing it.
  if (!entity) return nullptr;
  QdbReference **refs = nullptr;
  if (field) {
    QdbReference **cached = nullptr;
    infoViewEntityRefs(field, entity, &cached);
    // The cached list belongs to the view and is not freed here. The filtered list made from it
    // belongs to this function and is released below.
    qdbListReferenceFilterText(cached, referenceKinds, nullptr, 1, &refs);
  } else {
    qdbEntityRefsFilter(entity, referenceKinds, nullptr, 1, &refs);
  }
  // The entity is read before the list goes, because the reference that holds it is freed with the
  // list. The entity itself stays usable afterwards.
  QdbEntity *found = refs && refs[0] ? refs[0]->entity : nullptr;
  qdbListReferenceFree(refs);
  return found;
}

// Files keep their plain name even when full names are switched on.
const char *entityName(InfoField *field, QdbEntity *entity) {
  return infoOptFullname(field) && !qdbEntityIsFile(entity) ? qdbEntityNameLong(entity) : qdbEntityName(entity);
}

// The instance's outermost unit that is no copy of a generic: what a "declare instance" row shows.
QdbEntity *instanceShown(QdbEntity *entity) {
  // Climbs from the entity itself and stops at the first one without an "instanceof copy"
  // reference, so an entity that is no copy is returned unchanged. Null comes back when the
  // parents run out or the walk meets an entity it has already passed.
  std::unordered_set<QdbEntity *> passed;
  for (QdbEntity *e = entity; e && passed.insert(e).second; e = qdbEntityParent(e))
    if (!qdbEntityHasRef(e, qdbKindParse("instanceof copy"))) return e;
  return nullptr;
}

void parameterTokens(InfoField *row, QdbEntity *entity) {
  infoParameterTokens(row, entity, "declare", "parameter", 0,
                      [](InfoField *field, QdbEntity *parameter) { adainfoTokensType(field, parameter, 0); });
}

void placeTokens(InfoField *row, QdbReference *r) {
  infoPlaceTokens(row, infoFileName(infoOptFilename(row), r->file), r->file, r->line, " (");
}

// The end of the entity's chain of renamings, null when it renames nothing; every step moves on to an entity not
// passed yet. A field reads the references through its view's cache.
QdbEntity *renamingEnd(InfoField *field, QdbEntity *entity, std::unordered_set<QdbEntity *> &visited) {
  // Iterative: the chain may be long.
  QdbEntity *last = nullptr;
  // Each step looks up what the current entity renames. If C renames B and B renames A, the result
  // for C is A. If A and B rename each other and A is already in the set, the walk from A takes B,
  // meets A again and returns B.
  for (QdbEntity *current = entity;;) {
    QdbEntity *target = firstRefEntity(field, current, "rename");
    if (!target || !visited.insert(target).second) return last;
    last = current = target;
  }
}

// Builds one row from a reference without taking the reference over. The entity is set first
// because the name, type and recursion steps below rely on it, and the tokens are added in the
// order in which they are displayed.
InfoField *makeRow(InfoField *field, InfoFieldBuilder builder, QdbReference *r, int showKind, int showType) {
  QdbEntity *e = r->entity;
  int32_t k = r->kind, entityKind = qdbEntityKind(e);
  InfoField *row = infoFieldNew(nullptr, field, builder);
  infoFieldEntitySet(row, e);
  // A dispatching call to an overridden subprogram becomes a virtual row, unless the field above
  // is virtual already. That second test lets the rows beneath a virtual row come out as ordinary
  // rows instead of opening another virtual level.
  bool dispatchRow = adainfoDispatch(r, 1) && !(infoFieldFlags(field) & INFO_FIELD_VIRTUAL);
  if (dispatchRow) {
    infoFieldFlagsSet(row, INFO_FIELD_VIRTUAL);
    // The row needs its own copy, as adainfoRows frees the whole reference array once the rows are
    // made.
    infoFieldSavedRefSet(row, qdbReferenceCopy(r));
    infoTokenAdd(row, InfoTokenTitle, "dispatch ", nullptr);
  }
  if (showKind) {
    infoTokenAdd(row, InfoTokenRefKind, qdbKindName(k), nullptr);
    infoTokenAdd(row, InfoTokenText, " ", nullptr);
  }
  infoTokenAdd(row, InfoTokenRefEntity, entityName(row, e), e);
  // A dispatch row stops at the name: parameters, types and, further down, the place are left out.
  if (!dispatchRow) {
    if (infoOptParameter(row)) parameterTokens(row, e);
    const char *type = qdbEntityType(e);
    if (showType && adaKindIsTyped(entityKind) && type) {
      infoTokenAdd(row, InfoTokenText, ": ", nullptr);
      adainfoTokensType(row, e, 0);
    }
    if (adaKindIsFunction(entityKind) && infoOptReturnType(row) && qdbEntityType(e)) {
      infoTokenAdd(row, InfoTokenText, " ", nullptr);
      adainfoTokensType(row, e, 0);
    }
  }
  infoFieldIsReferenceSet(row, 0);
  if (infoOptReference(row) == 1) {
    infoFieldIsReferenceSet(row, 1);
    infoFieldReferenceSet(row, r->file, e, r->scope, k, r->line, r->column, nullptr);
    // The order of the tests matters, the first set that has the kind wins. A call row shows the
    // called entity, a callby row the entity of the field above, and a "declare instance" row what
    // instanceShown finds. Any other kind shows null.
    QdbEntity *shown = forwardKinds.has(k)       ? e
                       : inverseKinds.has(k)     ? infoFieldEntity(field, 1)
                       : declareInstance.has(k) ? instanceShown(e)
                                                 : nullptr;
    infoFieldRefShownSet(row, shown);
    if (!dispatchRow) placeTokens(row, r);
  }
  // A declared entity whose kind has a qualifier gets it in parentheses, and loses its child
  // builder so that the row does not expand.
  const char *qualifier = declareKinds.has(k) ? adaKindQualifier(entityKind) : nullptr;
  if (qualifier) {
    infoTokenAdd(row, InfoTokenText, "  (", nullptr);
    infoTokenAdd(row, InfoTokenNote, qualifier, nullptr);
    infoTokenAdd(row, InfoTokenText, ")", nullptr);
    infoFieldChildBuilderSet(row, nullptr);
  }
  if (callKinds.has(k) && qdbEntityRefsCount(e, "instanceof") > 0)
    infoTokenAdd(row, InfoTokenNote, "  instantiation", nullptr);
  // Covers the dispatching references that did not become a virtual row: calls whose target nobody
  // overrides, calls listed below a virtual row, and the callby direction.
  if (!dispatchRow && (adainfoDispatch(r, 0) || adainfoDispatchCallby(r)))
    infoTokenAdd(row, InfoTokenNote, "  dispatch", nullptr);
  if (accessKinds.has(k)) infoTokenAdd(row, InfoTokenNote, "  access", nullptr);
  // Dropping the builder ends the tree here. Otherwise a recursive subprogram could be expanded
  // below itself without end.
  if (adainfoRecursive(row)) {
    infoTokenAdd(row, InfoTokenNote, "  recursive", nullptr);
    infoFieldChildBuilderSet(row, nullptr);
  }
  // The set starts with the row's entity, so a chain of renamings that leads back to it stops
  // before naming it as its own target.
  std::unordered_set<QdbEntity *> passed{e};
  if (QdbEntity *renamed = renamingEnd(row, e, passed)) {
    infoTokenAdd(row, InfoTokenNote, " renames ", nullptr);
    infoTokenAdd(row, InfoTokenRefEntity, entityName(row, renamed), renamed);
  }
  return row;
}

// The result has at least one part, which callers rely on when they use back() or size() - 1.
// Empty text gives one empty part, and "A..B" gives "A", "" and "B".
std::vector<std::string> splitParts(const std::string &text) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '.')
      parts.emplace_back();
    else
      parts.back() += c;
  }
  return parts;
}

// Ada identifiers ignore case, so name parts are compared without it.
bool sameText(const std::string &a, const std::string &b) { return strICmp(a.c_str(), b.c_str()) == 0; }

}  // namespace

// Takes over the reference array and frees it, also when the field is null and no rows are made.
// The caller must not use the array or its references afterwards.
InfoField **adainfoRows(InfoField *field, InfoFieldBuilder builder, QdbReference **references, int showKind,
                        int showType) {
  if (!references) return nullptr;
  LsList *list = nullptr;
  for (int32_t i = 0; field && references[i]; i++)
    infoFieldsListAppend(&list, makeRow(field, builder, references[i], showKind, showType));
  qdbListReferenceFree(references);
  return infoFieldsList(list);
}

void adainfoSort(InfoField *field, QdbReference **references) { infoRefsSort(field, references, kKindOrder); }

// Without a set from the caller, a local one is seeded with the entity itself. A caller's set is
// used as it stands and keeps the entities passed, so a caller that wants the start excluded must
// insert it first, and reusing the set cuts later walks short at entities already seen.
QdbEntity *adainfoRenamed(QdbEntity *entity, std::unordered_set<QdbEntity *> *visited) {
  std::unordered_set<QdbEntity *> own;
  if (!visited) {
    own.insert(entity);
    visited = &own;
  }
  return renamingEnd(nullptr, entity, *visited);
}

// With onlyOverridden set, a dispatching call counts when its target has at least one "overrideby"
// reference; with 0, each dispatching call counts.
int adainfoDispatch(QdbReference *reference, int onlyOverridden) {
  if (!reference || !dispatchCall.has(reference->kind)) return 0;
  return !onlyOverridden || qdbEntityRefsCount(reference->entity, "overrideby") > 0;
}

int adainfoDispatchCallby(QdbReference *reference) { return reference && dispatchCallby.has(reference->kind); }

int adainfoRecursive(InfoField *row) {
  if (!row) return 0;
  const char *nearest = infoFieldNearestTitle(row);
  // Below these two titles no row is marked as recursive, whatever its ancestors are.
  if (nearest && (strICmp(nearest, "Ada References") == 0 || strICmp(nearest, "Ada ReferencesAllRenames") == 0))
    return 0;
  QdbEntity *entity = infoFieldEntity(row, 0);
  // Compares the row's entity with those of its ancestors, starting at the parent. If P calls Q
  // and Q calls P, the inner P finds the outer one and gives 1. Virtual ancestors are skipped,
  // since a dispatch row carries the called entity itself and a row for that entity beneath it is
  // no recursion.
  for (InfoField *f = infoFieldParent(row); f; f = infoFieldParent(f))
    if (infoFieldEntity(f, 0) == entity && !(infoFieldFlags(f) & INFO_FIELD_VIRTUAL)) return 1;
  return 0;
}

namespace {

// A null-terminated reference array that takes over the gathered references, made in one allocation (null
// when none, as the database's filters give).
QdbReference **referenceArray(const std::vector<QdbReference *> &gathered) {
  if (gathered.empty()) return nullptr;
  // One slot more than the references, for the closing null.
  auto **array = (QdbReference **)memAlloc(uint32_t(gathered.size() + 1) * sizeof(QdbReference *), "referenceArray");
  std::copy(gathered.begin(), gathered.end(), array);
  array[gathered.size()] = nullptr;
  return array;
}

// Breadth-first over one reference kind; every entity is taken off the work list and listed once.
QdbReference **reachable(QdbEntity *entity, const char *kind) {
  // If C overrides B and B overrides A, the result for C is the reference to B followed by the one
  // to A. The start is marked as passed at once, so a cycle does not list it. The caller owns the
  // array and the references in it.
  if (!entity) return nullptr;
  std::vector<QdbReference *> result;
  std::vector<QdbEntity *> work{entity};
  std::unordered_set<QdbEntity *> passed{entity};
  for (size_t next = 0; next < work.size(); next++) {
    QdbReference **refs = nullptr;
    qdbEntityRefsFilter(work[next], kind, nullptr, 1, &refs);
    for (int32_t i = 0; refs && refs[i]; i++) {
      if (passed.insert(refs[i]->entity).second) {
        work.push_back(refs[i]->entity);
        result.push_back(refs[i]);
      } else {
        // An entity reached a second time, by another path or a cycle, is dropped, and its
        // reference must be freed here because the array is released without its contents.
        qdbReferenceFree(refs[i]);
      }
    }
    memFree(refs, "reachable");  // its references were taken over or freed
  }
  return referenceArray(result);
}

// Rebuilds the array from its references (later ones to an entity present dropped when unique) followed by the
// entries' references of the kinds.
void addEntryRefs(QdbEntity *task, QdbReference **taskRefs, int unique, QdbReference ***array,
                  const char *referenceKinds, const char *entityKinds) {
  // The array is input as well as output: *array must be null or an owned, null-terminated list on
  // entry. The old array is freed and replaced, so the caller must drop any other pointer to it.
  if (!array) return;
  std::unordered_set<QdbEntity *> present;
  std::vector<QdbReference *> rebuilt;
  for (int32_t i = 0; *array && (*array)[i]; i++) {
    QdbReference *r = (*array)[i];
    if (unique && !present.insert(r->entity).second)
      qdbReferenceFree(r);
    else
      rebuilt.push_back(r);
  }
  memFree(*array, "addEntryRefs");  // its references moved or freed above
  QdbReference **own = nullptr, **entries = nullptr;
  // A list passed in stays the caller's. One fetched here is kept in own as well, so that it alone
  // is freed at the end.
  if (!taskRefs) {
    int32_t count = 0;
    qdbEntityRefs(task, &own, &count);
    taskRefs = own;
  }
  qdbListReferenceFilterText(taskRefs, "declare", "entry", 1, &entries);
  for (int32_t i = 0; entries && entries[i]; i++) {
    QdbReference **refs = nullptr;
    qdbEntityRefsFilter(entries[i]->entity, referenceKinds, entityKinds, 0, &refs);
    for (int32_t j = 0; refs && refs[j]; j++) {
      // The same set covers the old references and those of all entries, so an entity that calls
      // two entries of the task is listed once when unique is set.
      if (unique && !present.insert(refs[j]->entity).second)
        qdbReferenceFree(refs[j]);
      else
        rebuilt.push_back(refs[j]);
    }
    memFree(refs, "addEntryRefs");
  }
  qdbListReferenceFree(entries);
  qdbListReferenceFree(own);
  *array = referenceArray(rebuilt);
}

}  // namespace

QdbReference **adainfoOverridesRefs(QdbEntity *entity) { return reachable(entity, "override"); }
QdbReference **adainfoOverriddenByRefs(QdbEntity *entity) { return reachable(entity, "overrideby"); }

void adainfoTaskEntryCallbys(QdbEntity *task, QdbReference **taskRefs, int unique, QdbReference ***array) {
  addEntryRefs(task, taskRefs, unique, array, "callby", nullptr);
}
void adainfoTaskEntryCalls(QdbEntity *task, QdbReference **taskRefs, int unique, QdbReference ***array) {
  addEntryRefs(task, taskRefs, unique, array, "call", nullptr);
}
// Entity kinds narrow the result to exceptions and objects, which the two functions above do not
// do.
void adainfoTaskEntryObjects(QdbEntity *task, QdbReference **taskRefs, int unique, QdbReference ***array) {
  addEntryRefs(task, taskRefs, unique, array, "use,set,ref", "exception,object");
}

// Adds nothing when the type is missing or empty. Without detail the text becomes one token linked
// to the type's entity; with detail it is cut into words, and each word that names a known entity
// gets its own links.
void adainfoTokensType(InfoField *field, QdbEntity *entity, int detailed) {
  const char *stored = entity ? qdbEntityType(entity) : nullptr;
  if (!stored || !*stored) return;
  std::string text = stored;  // the database's buffer is reused
  // Longer text is cut to exactly 100 characters: 97 of its own and three dots.
  if (text.size() > 100) text = text.substr(0, 97) + "...";
  QdbEntity *typeEntity = firstRefEntity(field, entity, "typed ~implicit,derivefrom");
  if (!detailed) {
    infoTokenAdd(field, InfoTokenType, text.c_str(), typeEntity);
    return;
  }
  // The type entity goes first and so wins when several candidates fit the same word. The entities
  // of the "ref" references follow, for types whose text names more than one entity.
  std::vector<QdbEntity *> candidates;
  if (typeEntity) candidates.push_back(typeEntity);
  QdbReference **cached = nullptr, **refs = nullptr;
  infoViewEntityRefs(field, entity, &cached);
  qdbListReferenceFilterText(cached, "ref", nullptr, 0, &refs);
  for (int32_t i = 0; refs && refs[i]; i++) candidates.push_back(refs[i]->entity);
  qdbListReferenceFree(refs);
  auto isLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
  // Dots belong to a word so that a full name stays in one piece. For "access Foo.Bar" the pieces
  // are "access", " " and "Foo.Bar". A word must start with a letter; digits and signs before one
  // go out as plain type text.
  auto inWord = [&](char c) { return isLetter(c) || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '$' ||
                                     c == '(' || c == ')'; };
  const char *p = text.c_str();
  while (*p) {
    const char *start = p;
    if (!isLetter(*p)) {
      while (*p && !isLetter(*p)) p++;
      infoTokenAddN(field, InfoTokenType, start, int(p - start), nullptr);
      continue;
    }
    while (*p && inWord(*p)) p++;
    int n = int(p - start);
    QdbEntity *owner = nullptr;
    // The word is matched against the end of each candidate's full name, so both a short name and
    // a partly qualified one can find their entity.
    for (QdbEntity *candidate : candidates)
      if (adainfoCheckFullnameN(candidate, start, n)) {
        owner = candidate;
        break;
      }
    if (owner)
      adainfoTokensFullnameN(field, owner, start, n);
    else
      infoTokenAddN(field, InfoTokenType, start, n, nullptr);
  }
}

void adainfoTokensFullname(InfoField *field, QdbEntity *entity, const char *name) {
  adainfoTokensFullnameN(field, entity, name, name ? int(strlen(name)) : 0);
}

// The text need not end at n, which lets adainfoTokensType pass a word from the middle of its
// string. The copy stops at n or at the terminator, whichever comes first.
void adainfoTokensFullnameN(InfoField *field, QdbEntity *entity, const char *text, int n) {
  if (!field || !text || n < 0) return;
  std::string name(text, strnlen(text, size_t(n)));
  if (entity && qdbEntityIsFile(entity)) {
    infoTokenAdd(field, InfoTokenEntity, name.c_str(), entity);
    return;
  }
  std::vector<std::string> parts = splitParts(name);
  std::vector<QdbEntity *> owners(parts.size(), nullptr);
  // The last part belongs to the entity itself; the parts before it are matched from right to left
  // against its parents.
  owners.back() = entity;
  QdbEntity *c = adainfoFullnameParent(field, entity);
  for (size_t i = parts.size() - 1; i-- > 0;) {
    const char *cName = c ? qdbEntityName(c) : nullptr;
    // The parent moves up only on a match. With the parents B and then A, "A.B.C" links all three
    // parts. With A as the direct parent, "A.X.C" leaves X as plain text and still links A.
    if (cName && sameText(cName, parts[i])) {
      owners[i] = c;
      c = adainfoFullnameParent(field, c);
    }
  }
  for (size_t i = 0; i < parts.size(); i++) {
    if (i) infoTokenAdd(field, InfoTokenText, ".", nullptr);
    infoTokenAdd(field, owners[i] ? InfoTokenEntity : InfoTokenText, parts[i].c_str(), owners[i]);
  }
}

// The list owns its parts: each is a separate copy including its terminator, released by the
// list's free callback. Null text gives a list with one empty part.
LsList *adainfoParseFullname(const char *text) {
  LsList *list = lsCBNew(lsCBFree);
  for (const std::string &part : splitParts(text ? text : ""))
    lsAdd(list, LS_LAST, memAllocCopy(part.c_str(), uint32_t(part.size() + 1), "adainfo name part"));
  return list;
}

// A child library unit such as A.B is not nested inside A, so its "parent libunit" reference is
// asked first and the enclosing entity serves as the fallback.
QdbEntity *adainfoFullnameParent(InfoField *field, QdbEntity *entity) {
  if (!entity) return nullptr;
  QdbEntity *unit = firstRefEntity(field, entity, "parent libunit");
  return unit ? unit : qdbEntityParent(entity);
}

int adainfoCheckFullname(QdbEntity *entity, const char *name) {
  return adainfoCheckFullnameN(entity, name, name ? int(strlen(name)) : 0);
}

// Tells whether the text can stand for the entity, with qualifying parts allowed to be missing.
// For an entity Ada.Text_IO.Put, both "Put" and "Ada.Put" give 1.
int adainfoCheckFullnameN(QdbEntity *entity, const char *text, int n) {
  if (!entity || !text || n <= 0) return 0;
  const char *longName = qdbEntityNameLong(entity);
  if (!longName) return 0;
  std::vector<std::string> p = splitParts(longName), q = splitParts(std::string(text, strnlen(text, size_t(n))));
  // The last parts must agree, otherwise "Ada.Text_IO" would pass for something declared inside
  // that package.
  if (!sameText(p.back(), q.back())) return 0;
  size_t place = p.size() - 1;
  // Both names are walked from the right, and each part is searched from the place of the previous
  // match towards the front, so the parts must come in the same order. For "Ada.Put", Put is found
  // at index 2, then the search passes Text_IO and finds Ada at 0.
  for (size_t i = q.size(); i-- > 0;) {
    size_t j = place + 1;
    while (j-- > 0 && !sameText(p[j], q[i])) {
    }
    // When nothing matches, the last decrement wraps the unsigned index below zero, and this value
    // marks the failed search.
    if (j == size_t(-1)) return 0;
    place = j;
  }
  return 1;
}
