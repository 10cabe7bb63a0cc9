// Reference rows of the Fortran, Java, Jovial and Pascal lists, built in one
// order for all four: virtual title, kind, the language's tokens before the
// name, the name, the language's tokens after it, the place, then the notes.
// Kind filters given by a language are parsed once and kept by their text's
// address, since each language passes the same constant texts every time.
#include "browse/info_refrows.h"

#include <unordered_map>
#include <unordered_set>

#include "base/mem.h"
#include "browse/cinfo_internal.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/index/reference.h"

namespace {

// Turns arrays of references into rows, and supplies the reference walks behind virtual calls,
// callers and single-target lines. infoRefRows reads the options once and has makeRow build each
// row, calling the language's hooks between the shared tokens. A virtual row saves a copy of its
// call, from which infoVirtualCallRefs later makes the references for its children. Filters are
// cached here by pointer, so a filter text must stay unchanged at its address for the life of the
// program.
bool kindIn(const char *filter, int32_t kind) {
  static std::unordered_map<const char *, CinfoKinds> lists;
  if (!filter) return false;
  return lists.try_emplace(filter, filter).first->second.has(kind);
}

// The array comes from the view's cache and is therefore not freed here.
bool hasOverriders(InfoField *field, QdbEntity *entity, const char *overriddenBy) {
  QdbReference **refs = nullptr;
  infoViewEntityRefs(field, entity, &refs);
  for (int32_t i = 0; refs && refs[i]; i++)
    if (kindIn(overriddenBy, refs[i]->kind)) return true;
  return false;
}

// The long name gives way for files and virtual rows; after that the simple name is used if the
// list asks for it, or if the row is virtual and the language wants it.
const char *rowName(const InfoRowCall &call, const InfoRowLanguage &language, QdbEntity *entity) {
  if (call.options->fullname && !qdbEntityIsFile(entity) && !call.virtualRow) return qdbEntityNameLong(entity);
  if ((call.show & INFO_ROW_SIMPLE) || (call.virtualRow && language.virtualSimpleName))
    return qdbEntityNameSimple(entity);
  return qdbEntityName(entity);
}

InfoField *makeRow(InfoField *heading, InfoFieldBuilder builder, QdbReference *r, int show,
                   const InfoRowOptions &options, const InfoRowLanguage &language) {
  QdbEntity *entity = r->entity;
  InfoField *row = infoFieldNew(nullptr, heading, builder);
  infoFieldEntitySet(row, entity);
  // Rows directly below a virtual row are not made virtual again: one of them repeats the same
  // call, and without this check it would open into itself endlessly.
  bool underVirtual = (infoFieldFlags(heading) & INFO_FIELD_VIRTUAL) != 0;
  InfoRowCall call{heading, row, r, &options, show, false};
  if (language.virtualCall && !underVirtual && kindIn(language.virtualCall, r->kind) &&
      hasOverriders(heading, entity, language.overriddenBy)) {
    call.virtualRow = true;
    infoFieldFlagsSet(row, INFO_FIELD_VIRTUAL);
    // infoRefRows frees the references once the rows exist, so the row needs its own copy to
    // expand from later.
    infoFieldSavedRefSet(row, qdbReferenceCopy(r));
    infoTokenAdd(row, InfoTokenTitle, language.virtualTitle, nullptr);
  }
  if (show & INFO_ROW_KIND) {
    infoTokenAdd(row, InfoTokenRefKind, qdbKindName(r->kind), nullptr);
    infoTokenAdd(row, InfoTokenText, " ", nullptr);
  }
  if (language.beforeName) language.beforeName(call);
  infoTokenAdd(row, InfoTokenRefEntity, rowName(call, language, entity), entity);
  if (language.afterName) language.afterName(call);
  infoFieldIsReferenceSet(row, 0);
  if (options.reference) {
    // A forward reference shows the row's entity, an inverse one the nearest entity at or above
    // the heading; a kind that is neither shows none.
    QdbEntity *shown = language.isForward(r->kind)   ? entity
                       : language.isInverse(r->kind) ? infoFieldEntity(heading, 1)
                                                     : nullptr;
    infoFieldIsReferenceSet(row, 1);
    infoFieldReferenceSet(row, r->file, entity, language.keepScope ? r->scope : nullptr, r->kind, r->line, r->column,
                          shown);
    // A virtual row keeps the reference data but prints no place; the rows below it carry the
    // place of the call.
    if (!call.virtualRow) infoPlaceTokens(row, infoFileName(options.filename, r->file), r->file, r->line, "(");
  }
  int recursive = (!language.marksRecursion || language.marksRecursion(r->kind)) && infoRowRecursive(row);
  if (recursive) {
    infoTokenAdd(row, InfoTokenText, "  ", nullptr);
    infoTokenAdd(row, InfoTokenNote, "recursive", nullptr);
    // Removing the builder ends the expansion; otherwise A calling B calling A could be opened
    // without end.
    infoFieldChildBuilderSet(row, nullptr);
  }
  // The note goes to a row below a virtual row, or to a caller row whose scope, the calling side,
  // has overriders itself. A null virtualCall switches off both.
  if (language.virtualCall &&
      (underVirtual || (kindIn(language.virtualCallby, r->kind) && hasOverriders(heading, r->scope, language.overriddenBy)))) {
    infoTokenAdd(row, InfoTokenText, "  ", nullptr);
    infoTokenAdd(row, InfoTokenNote, language.virtualNote, nullptr);
  }
  if (language.lastNotes) language.lastNotes(call, recursive);
  return row;
}

}  // namespace

// Takes over the references and frees them even when there is no heading. The rows are given the
// entity pointers and copied data, not the reference records.
InfoField **infoRefRows(InfoField *heading, InfoFieldBuilder builder, QdbReference **references, int show,
                        const InfoRowLanguage &language) {
  InfoField **rows = nullptr;
  int32_t count = 0;
  while (heading && references && references[count]) count++;
  if (count) {
    rows = (InfoField **)memAlloc(uint32_t(count + 1) * sizeof(InfoField *), "infoFields");
    InfoRowOptions options(heading);
    for (int32_t i = 0; i < count; i++) rows[i] = makeRow(heading, builder, references[i], show, options, language);
    rows[count] = nullptr;
  }
  qdbListReferenceFree(references);
  return rows;
}

// The walk starts at the parent, so a row does not match itself. Virtual ancestors are passed over
// because the call repeated below a virtual row has the same entity and would otherwise be marked
// recursive at once.
int infoRowRecursive(InfoField *row) {
  QdbEntity *entity = infoFieldEntity(row, 0);
  if (!entity) return 0;
  for (InfoField *f = infoFieldParent(row); f; f = infoFieldParent(f))
    if (infoFieldEntity(f, 0) == entity && !(infoFieldFlags(f) & INFO_FIELD_VIRTUAL)) return 1;
  return 0;
}

int infoVirtualCallRefs(InfoField *row, const char *overriddenByKinds, QdbReference ***refs) {
  QdbReference *call = (infoFieldFlags(row) & INFO_FIELD_VIRTUAL) ? infoFieldSavedRef(row) : nullptr;
  if (refs) *refs = nullptr;
  if (!call || !refs) return 0;
  *refs = cinfo_EntityRefs(row, infoFieldEntity(row, 1), overriddenByKinds, nullptr, 1);
  for (int32_t i = 0; *refs && (*refs)[i]; i++) {
    // The assignment below overwrites the whole record, so the overrider is put aside first and
    // then restored.
    QdbEntity *reached = (*refs)[i]->entity;
    *(*refs)[i] = *call;
    (*refs)[i]->entity = reached;
  }
  qdbListReferenceAppendOne(refs, call, 0);
  return 1;
}

// If C overrides B and B overrides A, the result holds C's ownKinds references, then the
// chainKinds ones of C, B and A. As unique works within each of these sets, the same caller can
// still appear in several. The set of passed routines stops a circular chain.
QdbReference **infoCallbyChain(InfoField *field, const char *ownKinds, const char *chainKinds, int unique) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  QdbReference **refs = cinfo_EntityRefs(field, entity, ownKinds, nullptr, unique);
  std::unordered_set<QdbEntity *> passed;
  for (QdbEntity *routine = entity; routine && passed.insert(routine).second;
       routine = infoFirstRefEntity(field, routine, "override"))
    qdbListReferenceAppend(&refs, cinfo_EntityRefs(field, routine, chainKinds, nullptr, unique), 1);
  return refs;
}

// The entity pointer is read before the list is freed; the entity itself is not part of the list.
QdbEntity *infoFirstRefEntity(InfoField *field, QdbEntity *entity, const char *referenceKinds,
                              const char *entityKinds) {
  QdbReference **refs = cinfo_EntityRefs(field, entity, referenceKinds, entityKinds, 1);
  QdbEntity *found = refs && refs[0] ? refs[0]->entity : nullptr;
  qdbListReferenceFree(refs);
  return found;
}

void infoFirstRefTokens(InfoField *field, const char *referenceKinds, const char *entityKinds, const char *title) {
  QdbEntity *target = infoFirstRefEntity(field, infoFieldEntity(field, 1), referenceKinds, entityKinds);
  if (!target) return;
  infoTokenAdd(field, InfoTokenTitle, title, nullptr);
  infoTokenAdd(field, InfoTokenEntity, infoOptFullname(field) == 1 ? qdbEntityNameLong(target) : qdbEntityNameSimple(target),
               target);
}

void infoDefinedInTokens(InfoField *field) { infoFirstRefTokens(field, "definein", nullptr, "Defined in: "); }

// Unless the line is wanted in any case, it is asked for its tokens now to learn whether it would
// be empty. Freeing it is harmless to the parent, since infoFieldNewLazy does not enter it among
// the parent's children.
InfoField *infoLazyLine(LsList **list, InfoField *parent, const char *fullName, InfoTokenBuilder builder,
                        int always) {
  InfoField *line = infoFieldNewLazy(fullName, parent, builder);
  if (!always && !infoFieldHasTokens(line)) return infoFieldFree(line);
  infoFieldsListAppend(list, line);
  return line;
}
