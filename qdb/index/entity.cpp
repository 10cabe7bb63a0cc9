// The entity index. File-entities are filed under their resolve name; those
// that share one are compared with the language's match rule against the
// primary file-entity of each entity of that name, and either join an entity
// or found a new one. The array of entities gives the ids.
#include "qdb/index/entity.h"

#include <string>
#include <vector>

#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "base/table.h"
#include "qdb/index/entity_match.h"
#include "qdb/index/entity_names.h"
#include "qdb/store/file_record.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/store/storage.h"

namespace {

// Holds the process's one database head and builds the entity index in it: an array that gives
// ids, a name table that leads to a ring of entities, and an overload table. Between
// qdb_eIndexBegin and qdb_eIndexEnd, qdb_eEntityAdd looks up a file-entity's resolve name,
// compares it with the ring found there, and joins an entity or makes one. qdb_eEntityRemove
// reverses this. An entity can be reachable from the array, its ring and the name table at once,
// so it must be taken out of each before it is freed.
QdbHead head;

const char *longOrName(const QdbFEntity *fe) { return fe->longName ? fe->longName : fe->name; }

// Overwritten by the next Fortran or Pascal name, so a caller that needs the result for longer
// must copy it.
std::string resolveBuffer;  // the resolve name's reused result

// The first file-entity stands for the whole entity: matching, the entity's resolve name and its
// overload key all read this one.
QdbFEntity *primary(const QdbEntity *entity) {
  return entity && entity->fentityCount > 0 ? entity->fentities[0] : nullptr;
}

bool dbIsML() { return head.db && head.db->storage && qdb_sDbIsML(head.db->storage); }

// Key order of the overload table. Passing 0 selects the open database's language, so with a
// case-blind language Foo and FOO are one key.
int overloadCompare(const void *a, const void *b) {
  int order = qdb_eNameCompare((const char *)a, (const char *)b, 0);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// The rule of the new file-entity's language; null for a kind of no language.
int (*ruleOf(int language))(QdbFEntity *, QdbFEntity *) {
  switch (language) {
    case QDB_LANG_ADA: return adaEntityMatch;
    case QDB_LANG_C: return cEntityMatch;
    case QDB_LANG_FORTRAN: return ftnEntityMatch;
    case QDB_LANG_JAVA: return javaEntityMatch;
    case QDB_LANG_JOVIAL: return jovEntityMatch;
    case QDB_LANG_PASCAL: return pasEntityMatch;
    default: return nullptr;
  }
}

// Makes room for one more and shifts from the end down, so no pointer is overwritten before it has
// been moved. Putting x at 0 into [a, b] gives [x, a, b] and makes x the primary; at the count
// nothing shifts.
void fentityInsert(QdbEntity *entity, QdbFEntity *fentity, int32_t at) {
  entity->fentities = (QdbFEntity **)memRealloc(entity->fentities, uint32_t(entity->fentityCount + 1) * sizeof(QdbFEntity *),
                                                "qdb_eFEntityAdd");
  for (int32_t i = entity->fentityCount; i > at; i--) entity->fentities[i] = entity->fentities[i - 1];
  entity->fentities[at] = fentity;
  entity->fentityCount++;
}

// A new entity for the file-entity, indexed in the array and the overload table.
QdbEntity *newEntity(QdbEntity *ringMember, QdbFEntity *fentity) {
  QdbEntity *entity;
  qdb_eEntityAlloc(ringMember, &entity);
  // Must come before qdb_eOverloadAdd, which reads the kind and names from the primary file-entity
  // and does nothing without one.
  qdb_eFEntityAddFront(entity, fentity);
  qdb_elListAdd(entity);
  qdb_eOverloadAdd(entity);
  return entity;
}

}  // namespace

QdbHead *qdb_dbCurrent() { return &head; }

// --- public ---

int32_t qdbEntityId(QdbEntity *entity) { return entity ? entity->id : 0; }
QdbEntity *qdbEntityFromId(int32_t id) { return qdb_elLookupId(id); }
void qdbListEntity(QdbEntity ***array, int32_t *count) { qdb_elAll(array, count); }

// Hands out a number without adding to the array: with 5 entities after qdb_eIndexEnd the first
// call gives 6, and qdb_elLookupId(6) is still null.
int32_t qdb_eGenerationNext() {
  if (head.indexing) return 0;
  return ++head.lastId;
}
int32_t qdb_eIdLast() { return head.lastId; }

// --- maintenance ---

void qdb_eLanguageInit(int style) {
  if (dbIsML()) return;
  int language = qdb_eDbLanguageBits();
  if (!qdbLanguageNoCase(language)) return;  // names keep their case: nothing to display
  // A style outside 1..5 is passed on as 0, which leaves the choice to qdb_eDisplayStyle.
  qdb_eDisplayCaseSet(language, qdb_eDisplayStyle(language, style >= 1 && style <= 5 ? style : 0));
}

void qdb_eIndexClear() {
  // The entities go first, while the array still lists them, because qdb_elListDestroy frees only
  // the array. The file-entities are not freed here.
  for (int32_t i = 0; i < head.count; i++) qdb_eEntityFree(head.entities[i]);
  head.lastId = 0;
  tblDestroy(head.overloads);
  head.overloads = nullptr;
  qdb_elListDestroy();
  qdb_etTableDestroy();
}

void qdb_eIndexBegin() {
  head.indexing = 1;
  head.lastId = 0;
}

void qdb_eIndexEnd() {
  head.indexing = 0;
  // Ids are the dense range 1..count at this point, so later generation numbers start just above
  // it.
  head.lastId = head.count;
}

int qdb_eIndexing() { return head.indexing; }

namespace {
// True only for the first file-entity of its own file record, and only if it is of a file kind; a
// mention of the file in another record fails the test.
bool ownFileEntity(const QdbFEntity *fentity) {
  return fentity->file && fentity == fentity->file->fentities && qdb_kIsFile(fentity->kind);
}
}  // namespace

void qdb_eEntityAdd(QdbFEntity *fentity) {
  if (!head.indexing || !fentity) return;
  const char *rname = qdb_eFEntityResolvename(fentity);
  // Copied because the name may lie in the reused buffer, and the key is needed again after calls
  // that can resolve other names.
  std::string key = rname ? rname : "";
  QdbEntity *ring = qdb_etTableFind(key.c_str());
  QdbEntity *entity;
  if (!ring) {
    entity = newEntity(nullptr, fentity);
    qdb_etTableAdd(entity, key.c_str());
  } else {
    int answer = qdb_eEntityMatch(fentity, ring, &entity);
    // A file's own record speaks for the file: its entity goes in front of
    // the mentions in includers' records, whichever record was read first,
    // so that the file's references, inactive lines and library are its own.
    if (answer == 2 && ownFileEntity(fentity)) answer = 1;
    // In front it becomes the primary, so the next file-entities of this name are compared with it
    // instead of the former one.
    if (answer == 1) qdb_eFEntityAddFront(entity, fentity);
    else if (answer == 2) qdb_eFEntityAddBack(entity, fentity);
    else entity = newEntity(ring, fentity);
  }
  fentity->entity = entity;
}

void qdb_eEntityRemove(QdbFEntity *fentity, QdbEntity *entity) {
  if (!head.indexing || !entity || !fentity) return;
  fentity->entity = nullptr;
  // Other file-entities keep the entity alive with its id and ring. If the primary leaves, the
  // next in order takes over.
  if (entity->fentityCount >= 2) {
    qdb_eFEntityRemove(entity, fentity);
    return;
  }
  const char *rname = qdb_eFEntityResolvename(fentity);
  std::string key = rname ? rname : "";
  // The table must stop pointing at the entity before it is unlinked, since unlinking makes
  // ringNext point to itself. The next member becomes the ring head even when the entity was not
  // the head.
  if (entity->ringNext == entity) qdb_etTableRemove(key.c_str());
  else qdb_etTableReplace(entity->ringNext, key.c_str());
  qdb_eOverloadRemove(entity);
  // Gives the freed id to the last entity, so ids read before a removal may name another entity
  // afterwards.
  qdb_elListRemove(entity);
  qdb_eEntityUnlink(entity);
  qdb_eEntityFree(entity);
}

QdbFEntity *qdb_eEntityFEntityInFile(QdbEntity *entity, QdbFile *file) {
  if (!entity || !file) return nullptr;
  for (int32_t i = 0; i < entity->fentityCount; i++)
    if (entity->fentities[i]->file == file) return entity->fentities[i];
  return nullptr;
}

int qdb_eDbLanguageBits() {
  if (!head.db || !head.db->storage) return 0;
  QdbStorage *s = head.db->storage;
  // Language flags win when any are set; otherwise the single language code is turned into its
  // bit.
  return s->languageFlags ? int(s->languageFlags) : qdb_LanguageMask(s->language);
}

int qdb_eNameCompare(const char *a, const char *b, int languageBits) {
  if (!languageBits) languageBits = qdb_eDbLanguageBits();
  // Without exactly one language there is no rule to compare by. The 1 means not equal and says
  // nothing about order.
  if (!qdbLanguageOfBit(languageBits)) return 1;  // none or several
  return qdbLanguageNoCase(languageBits) ? strICmp(a, b) : strCmp(a, b);
}

// Gives the key under which a file-entity is filed, so adding and removing must see the same name
// and kind. Ada, C and Java have their own rules, which also cover their files and externals; the
// steps below serve the rest. The result may be the record's own string or the reused buffer, and
// is not the caller's to free.
const char *qdb_eFEntityResolvename(QdbFEntity *fentity) {
  if (!fentity) return nullptr;
  switch (qdbKindLanguage(fentity->kind)) {
    case QDB_LANG_ADA: return adaEntityResolvename(fentity);
    case QDB_LANG_C: return cEntityNameUniqueText(fentity);
    case QDB_LANG_JAVA: return javaEntityResolvename(fentity);
    default: break;
  }
  if (qdb_kIsFile(fentity->kind)) return longOrName(fentity);
  if (qdb_kIsExternal(fentity->kind)) return qdb_fFEntityLinkname(fentity);
  int language = qdbKindLanguage(fentity->kind);
  if (language == QDB_LANG_FORTRAN || language == QDB_LANG_PASCAL) {
    resolveBuffer = fentity->name ? fentity->name : "";
    for (char &c : resolveBuffer) c = (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
    // In a multi-language database a Fortran SUB is filed as sub_, while a Pascal Sub is filed as
    // sub.
    if (language == QDB_LANG_FORTRAN && dbIsML()) resolveBuffer += '_';
    return resolveBuffer.c_str();
  }
  return fentity->name;
}

const char *qdb_eEntityResolvename(QdbEntity *entity) { return qdb_eFEntityResolvename(primary(entity)); }

// Goes once round the ring from its head and stops at the first entity that gives a nonzero
// answer, so ring order decides between several that would match. On 0 the match stays null and
// the caller makes a new entity.
int qdb_eEntityMatch(QdbFEntity *fentity, QdbEntity *ringHead, QdbEntity **match) {
  *match = nullptr;
  if (!fentity || !ringHead) return 0;
  int language = qdbKindLanguage(fentity->kind);
  bool ml = dbIsML();
  QdbEntity *entity = ringHead;
  do {
    QdbFEntity *e = primary(entity);
    int answer = 0;
    if (e) {
      // Entities of different languages can share a name only in a multi-language database; there
      // the cross-language rule decides. Two of the same language use that language's rule there
      // too.
      if (ml && language != qdbKindLanguage(e->kind)) {
        answer = qdb_eEntityMatchML(fentity, e);
      } else {
        auto rule = ruleOf(language);
        // The rule depends on the new file-entity's language alone, so going further round the
        // ring would not find one.
        if (!rule) return 0;
        answer = rule(fentity, e);
      }
    }
    if (answer) {
      *match = entity;
      return answer;
    }
    entity = entity->ringNext;
  } while (entity != ringHead);
  return 0;
}

// --- entity array ---

void qdb_elAll(QdbEntity ***array, int32_t *count) {
  if (array) *array = head.entities;
  if (count) *count = head.count;
}

void qdb_elListAdd(QdbEntity *entity) {
  if (!entity) return;
  // The extra 1 keeps a slot for the closing null. Capacity starts at 1000 and grows by a quarter:
  // 1250, then 1562.
  if (head.count + 1 >= head.capacity) {
    head.capacity = head.capacity ? head.capacity + head.capacity / 4 : 1000;
    head.entities = (QdbEntity **)memRealloc(head.entities, uint32_t(head.capacity) * sizeof(QdbEntity *),
                                             "qdb_elListAdd");
  }
  head.entities[head.count++] = entity;
  head.entities[head.count] = nullptr;
  // Taken after the count went up, so the id is the slot plus one and 0 stays free to mean none.
  entity->id = head.count;
}

void qdb_elListRemove(QdbEntity *entity) {
  // The slot must really hold this entity; otherwise an outdated id would push out another one.
  if (!entity || entity->id < 1 || entity->id > head.count || head.entities[entity->id - 1] != entity) return;
  // Fills the gap with the last entity instead of shifting: removing id 2 of 5 moves entity 5 into
  // slot 1 as id 2 and leaves 4. If the entity is itself the last, the move changes nothing, and
  // its id is cleared only at the end.
  QdbEntity *last = head.entities[head.count - 1];
  head.entities[entity->id - 1] = last;
  last->id = entity->id;
  head.entities[--head.count] = nullptr;
  entity->id = 0;
}

QdbEntity *qdb_elLookupId(int32_t id) { return id >= 1 && id <= head.count ? head.entities[id - 1] : nullptr; }

void qdb_elListDestroy() {
  memFree(head.entities, "qdb_elListDestroy");
  head.entities = nullptr;
  head.capacity = 0;
  head.count = 0;
}

// --- name table ---

void qdb_etTableAdd(QdbEntity *entity, const char *name) {
  if (!name) return;
  if (!head.names) head.names = tblCreate(1, tblCBCompare, tblCBFreeKey);
  char *key = memString(name, "qdb_etTableAdd");
  // The table works on its own copy of the name; on a nonzero answer the copy is freed here.
  if (tblInsert(head.names, key, entity)) memFree(key, "qdb_etTableAdd");
}

QdbEntity *qdb_etTableFind(const char *name) {
  return name && head.names ? (QdbEntity *)tblFind(head.names, name) : nullptr;
}

void qdb_etTableReplace(QdbEntity *entity, const char *name) {
  if (name && head.names) tblDataSet(head.names, name, entity);
}

void qdb_etTableRemove(const char *name) {
  if (name && head.names) tblDelete(head.names, name);
}

void qdb_etTableDestroy() {
  tblDestroy(head.names);
  // Null makes the next qdb_etTableAdd create a fresh table and lets qdb_etTableFind answer null
  // until then.
  head.names = nullptr;
}

// --- entity records ---

void qdb_eEntityAlloc(QdbEntity *ringMember, QdbEntity **entity) {
  auto *e = (QdbEntity *)memAllocZero(sizeof(QdbEntity), "qdb_eEntityAlloc");
  if (ringMember) {
    // Goes in right after the given member: adding B to the ring H, A gives H, B, A. The head in
    // the name table stays as it is.
    e->ringNext = ringMember->ringNext;
    ringMember->ringNext = e;
  } else {
    // A ring of one points to itself, so walks round a ring need no null test.
    e->ringNext = e;
  }
  *entity = e;
}

void qdb_eFEntityAddFront(QdbEntity *entity, QdbFEntity *fentity) {
  if (entity && fentity) fentityInsert(entity, fentity, 0);
}

void qdb_eFEntityAddBack(QdbEntity *entity, QdbFEntity *fentity) {
  if (entity && fentity) fentityInsert(entity, fentity, entity->fentityCount);
}

void qdb_eFEntityRemove(QdbEntity *entity, QdbFEntity *fentity) {
  if (!entity || !fentity) return;
  int32_t at = 0;
  while (at < entity->fentityCount && entity->fentities[at] != fentity) at++;
  if (at == entity->fentityCount) return;
  // Closes the gap in order, so the remaining file-entities keep their rank and the one after a
  // removed primary moves to index 0.
  for (int32_t i = at + 1; i < entity->fentityCount; i++) entity->fentities[i - 1] = entity->fentities[i];
  entity->fentityCount--;
  if (entity->fentityCount == 0) {
    memFree(entity->fentities, "qdb_eFEntityRemove");
    entity->fentities = nullptr;
  } else {
    entity->fentities = (QdbFEntity **)memRealloc(entity->fentities,
                                                  uint32_t(entity->fentityCount) * sizeof(QdbFEntity *),
                                                  "qdb_eFEntityRemove");
  }
}

void qdb_eEntityUnlink(QdbEntity *entity) {
  if (!entity || entity->ringNext == entity) return;
  // The ring is linked one way, so the predecessor is found by walking round it. The name table is
  // not touched: a caller removing the head must set a new one first.
  QdbEntity *before = entity->ringNext;
  while (before->ringNext != entity) before = before->ringNext;
  before->ringNext = entity->ringNext;
  entity->ringNext = entity;
}

// Frees the record and its pointer array, not the file-entities in it, and does not unhook the
// entity from the array, ring or tables.
void qdb_eEntityFree(QdbEntity *entity) {
  if (!entity) return;
  memFree(entity->fentities, "qdb_eEntityFree");
  memFree(entity, "qdb_eEntityFree");
}

// --- overload table ---

void qdb_eOverloadCBDestroy(void *key, void *data) {
  memFree(key, "qdb_eOverloadCBDestroy");
  lsDestroy((LsList *)data);
}

void qdb_eOverloadAdd(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  if (!fe || !qdb_kIsOverloadable(fe->kind)) return;
  const char *key = longOrName(fe);
  // Entities named main are left out, so qdb_eOverloadList gives null for them.
  if (!key || strCmp(key, "main") == 0) return;
  const char *unique = qdb_eFEntityNameUnique(fe);
  if (!unique) return;
  if (!head.overloads) head.overloads = tblCreate(1, overloadCompare, qdb_eOverloadCBDestroy);
  auto *list = (LsList *)tblFind(head.overloads, key);
  if (!list) {
    list = lsCBNew(lsCBFree);
    tblInsert(head.overloads, memString(key, "qdb_eOverloadAdd"), list);
  }
  // Each unique name is listed once, even when several entities bring the same one.
  for (LsElement *el = list->first; el; el = el->next)
    if (strCmp((const char *)el->datum, unique) == 0) return;
  lsAdd(list, LS_LAST, memString(unique, "qdb_eOverloadAdd"));
}

void qdb_eOverloadRemove(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  if (!fe || !qdb_kIsOverloadable(fe->kind) || !head.overloads) return;
  const char *key = longOrName(fe);
  auto *list = key ? (LsList *)tblFind(head.overloads, key) : nullptr;
  if (!list) return;
  const char *unique = qdb_eFEntityNameUnique(fe);
  int32_t position = 1;
  for (LsElement *el = list->first; el; el = el->next, position++) {
    if (strCmp((const char *)el->datum, unique) == 0) {
      // The position counts from 1 in step with el. The loop must end here, as the element it
      // stands on has just been removed.
      lsRemove(list, position);
      break;
    }
  }
  // Dropping the empty list makes qdb_eOverloadList answer null for a name with no overloads left.
  if (lsEmpty(list)) tblDelete(head.overloads, key);
}

LsList *qdb_eOverloadList(QdbEntity *entity) {
  QdbFEntity *fe = primary(entity);
  if (!fe || !qdb_kIsOverloadable(fe->kind) || !head.overloads) return nullptr;
  const char *key = longOrName(fe);
  // This is the table's own list, not a copy: the caller must not free it, and it goes away when
  // its last name is removed or the index is cleared.
  return key ? (LsList *)tblFind(head.overloads, key) : nullptr;
}
