// The database dump: files in byte order of their absolute names, each
// file's entities by display name without regard to case (ties in record
// order), positions counted from 1 within their own records. A header that has
// a record of its own shows that record's kind also in its includers' records,
// where it is stored as unresolved.
#include "programs/qorc_dump.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/str.h"
#include "base/table.h"
#include "programs/qorc.h"
#include "qdb/index/db.h"
#include "qdb/index/entity_names.h"
#include "qdb/store/file_record.h"
#include "qdb/index/file_table.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/open_database.h"

namespace {

const char *displayName(QdbFEntity *fentity) { return fentity->longName ? fentity->longName : fentity->name; }

// A header that an includer's record holds as unresolved, by design of the records, but that has a
// record of its own: the kind of its own file-entity there, by absolute name.
using OwnKinds = std::map<std::string, int32_t>;

bool unresolvedFile(QdbFEntity *fentity) { return qdbKindIsFile(fentity->kind) && qdbKindIsUnresolved(fentity->kind); }

OwnKinds ownKinds(QdbDb *database, const std::vector<QdbFile *> &files) {
  std::set<std::string> named;
  for (QdbFile *file : files) {
    qdb_fFileLoad(file);
    for (int32_t i = 0; i < file->entityCount && file->fentities; i++)
      if (unresolvedFile(&file->fentities[i])) named.insert(displayName(&file->fentities[i]));
  }
  OwnKinds kinds;
  for (const std::string &name : named) {
    QdbFile *own = qdb_fFileLookup(database, name.c_str());
    if (!own) continue;
    qdb_fFileLoad(own);
    for (int32_t i = 0; i < own->entityCount && own->fentities; i++) {
      QdbFEntity *fe = &own->fentities[i];
      if (qdbKindIsFile(fe->kind) && !unresolvedFile(fe) && !qdbKindIsUnknown(fe->kind) && name == displayName(fe)) {
        kinds[name] = fe->kind;
        break;
      }
    }
  }
  return kinds;
}

void dumpFile(FILE *out, QdbFile *file, const OwnKinds &own) {
  qdb_fFileLoad(file);
  std::vector<QdbFEntity *> entities;
  for (int32_t i = 0; i < file->entityCount && file->fentities; i++) entities.push_back(&file->fentities[i]);
  std::stable_sort(entities.begin(), entities.end(), [](QdbFEntity *a, QdbFEntity *b) {
    return strICmp(displayName(a), displayName(b)) < 0;
  });
  fprintf(out, "\nFILE: %s\n", qdb_fFileAbsoluteName(file));
  for (QdbFEntity *fe : entities) {
    int32_t kind = fe->kind;
    if (unresolvedFile(fe)) {
      auto found = own.find(displayName(fe));
      if (found != own.end()) kind = found->second;
    }
    fprintf(out, "  %s  [%s] (%d)\n", displayName(fe), qdbKindNameLong(kind), qdb_fFEntityIndex(fe) + 1);
    if (const char *unique = qdb_eFEntityNameUnique(fe)) fprintf(out, "    uniq: '%s'\n", unique);
    if (fe->typeText) fprintf(out, "    type: '%s'\n", fe->typeText);
    if (fe->externalName) fprintf(out, "    ext: '%s'\n", fe->externalName);
    if (fe->freetext) fprintf(out, "    freetext: '%s'\n", fe->freetext);
    if (fe->parent)
      fprintf(out, "    parent: '%s' (%d)\n", displayName(fe->parent), qdb_fFEntityIndex(fe->parent) + 1);
    QdbFReference *refs = nullptr;
    int32_t count = qdb_fEntityRefs(fe, &refs);
    for (int32_t r = 0; r < count && refs; r++) {
      QdbFReference &ref = refs[r];
      fprintf(out, "    ref: [%d,%d]  %s  %s (%d)\n", ref.line, ref.column, qdbKindNameLong(ref.kind),
              ref.entity ? displayName(ref.entity) : "", ref.entity ? qdb_fFEntityIndex(ref.entity) + 1 : 0);
    }
    qdb_fReferenceListFree(refs);
  }
}

}  // namespace

void qorcDump(FILE *out, const std::vector<std::string> &names) {
  QdbDb *database = qdbDbCurrent();
  if (!database || database->count == 0) return;
  std::vector<QdbFile *> files;
  if (!names.empty()) {
    for (const std::string &name : names)
      if (QdbFile *file = qdb_fFileLookupShort(database, name.c_str())) files.push_back(file);
  } else {
    void *key = nullptr, *data = nullptr;
    for (int s = tblSetCurrent(database->byAbsolute, TBL_FIRST);
         s == 0 && tblCurrent(database->byAbsolute, &key, &data) == 0; s = tblNext(database->byAbsolute))
      files.push_back(static_cast<QdbFile *>(data));
  }
  std::sort(files.begin(), files.end(), [](QdbFile *a, QdbFile *b) {
    return strcmp(qdb_fFileAbsoluteName(a), qdb_fFileAbsoluteName(b)) < 0;
  });
  files.erase(std::unique(files.begin(), files.end()), files.end());
  const OwnKinds own = ownKinds(database, files);
  for (QdbFile *file : files) dumpFile(out, file, own);
}

std::string qorcDumpText(const std::vector<std::string> &names) {
  char *buffer = nullptr;
  size_t size = 0;
  FILE *out = open_memstream(&buffer, &size);
  if (!out) return "";
  qorcDump(out, names);
  fclose(out);
  std::string text(buffer, size);
  free(buffer);
  return text;
}

void do_dump() { qorcDump(stdout, qorcOptions().dumpFiles); }
