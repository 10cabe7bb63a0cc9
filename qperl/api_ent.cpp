// The entity functions. The first argument is an entity id; an id that
// names no entity is passed on as no entity, which the database layer
// answers with none. Kind filters are parsed before any query: one that
// names no kind gives a single undef. Reference results are new copies that
// the script owns (ref_destroy), each registered as a handle.
#include "qperl/api_ent.h"

#include "base/mem.h"
#include "base/str.h"
#include "qdb/index/c_names.h"
#include "qdb/index/comment.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/entity_names.h"
#include "qdb/index/library.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/parameter_text.h"
#include "qdb/index/reference.h"
#include "qperl/api_frame.h"
#include "qperl/info_dump.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

struct FreetextOption {
  const char *name;
  // The number handed to qdbEntityFreetext. It has to start at 1, because xs_ent_freetext takes 0
  // to mean that no name matched.
  int field;
};
// xs_ent_freetext treats field 3, "Inline", as a flag and tests for that number itself, so
// renumbering this row means changing the test too.
const FreetextOption kFreetext[] = {
    {"AllowExceptions", 1},         {"InitValue", 2},
    {"Inline", 3},                  {"Parameters", 4},
    {"Priority", 5},                {"ThrowExceptions", 6},
    {"AttrArrayComponentSize", 7},  {"AttrArrayIndexRanges", 8},
    {"AttrComponentFirstBit", 9},   {"AttrComponentLastBit", 10},
    {"AttrComponentPosition", 11},  {"AttrRecordAlignment", 12},
    {"AttrTypeSize", 13},
};

// One text of the entity, or undef.
void entityText(pTHX_ CV *cv, const char *(*text)(QdbEntity *entity)) {
  // The getter runs only for an entity that was found, so the functions passed in need no null
  // check of their own. An id without an entity gives undef.
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  apiResults(aTHX_ ax);
  apiPushText(aTHX_ entity ? text(entity) : nullptr);
}

// The references of ent_refs, ent_filerefs and ent_ref: (ent [,refkinds [,entkinds [,unique]]]), all of
// them with only the entity; for ent_ref (first) only the first, undef when there is none.
void entityReferences(pTHX_ CV *cv, void (*all)(QdbEntity *, QdbReference ***, int32_t *), bool first) {
  // Parses the filters, fetches the full list through all, narrows it if the script gave more than
  // the entity, then pushes handles. At each point just one reference list is left to free.
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  // Any nonzero number becomes 1, and leaving the argument out means 0.
  const int unique = items > 3 ? int(apiInt(aTHX_ ST(3)) != 0) : 0;
  ScriptYield(aTHX);  // before the filters are parsed, so that a cancel leaves nothing held
  QdbKindList *referenceKinds = nullptr, *entityKinds = nullptr;
  // Without a second argument there is nothing to parse, which counts as success. The entity
  // filter is parsed only if the reference filter named a kind.
  bool named = items < 2 || apiKinds(aTHX_ ST(1), &referenceKinds);
  if (named && items > 2 && !apiKinds(aTHX_ ST(2), &entityKinds)) named = false;
  apiResults(aTHX_ ax);
  if (!named) {
    // When the second filter is the one that failed, the first has already been parsed and would
    // leak without this.
    qdbKindListFree(referenceKinds);
    return apiPushUndef(aTHX);
  }
  QdbReference **references = nullptr;
  int32_t count = 0;
  all(entity, &references, &count);
  // A call with the entity alone skips the filter and keeps the full list as it came.
  if (items > 1) {
    QdbReference **chosen = nullptr;
    qdbListReferenceFilter(references, referenceKinds, entityKinds, unique, &chosen, &count);
    // The chosen list is separate from the full one, so the full one goes now. After the swap, the
    // free at the end releases whichever list is left.
    qdbListReferenceFree(references);
    references = chosen;
  }
  // ent_ref always answers with one value, undef when nothing matched, while the list functions
  // answer with an empty list.
  if (first) {
    if (references && count > 0) apiPushReference(aTHX_ references[0]);
    else apiPushUndef(aTHX);
  } else {
    for (int32_t i = 0; references && i < count; i++) apiPushReference(aTHX_ references[i]);
  }
  qdbListReferenceFree(references);
}

}  // namespace

// Arguments are the entity, the style, "raw" and a kind filter, read by position. A script that
// wants only the filter has to fill the two before it.
void xs_ent_comments(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  int style = 0;
  if (items > 1) {
    const char *text = apiText(aTHX_ ST(1));
    // The numbers run opposite to those in xs_db_check_comm_assoc: here 1 is "after" and 2 is
    // "before". A mode from there cannot be passed on as a style. Any other text gives 0, like no
    // style at all.
    style = strICmp(text, "after") == 0 ? 1 : strICmp(text, "before") == 0 ? 2 : 0;
  }
  const bool raw = items > 2 && strICmp(apiText(aTHX_ ST(2)), "raw") == 0;
  QdbKindList *kinds = nullptr;
  const bool named = items < 4 || apiKinds(aTHX_ ST(3), &kinds);
  apiResults(aTHX_ ax);
  if (!named) return apiPushUndef(aTHX);
  // Without "raw" the script gets a single text. With it, each piece qdbCommentRaw finds becomes a
  // result of its own, possibly none.
  if (!raw) return apiPushText(aTHX_ qdbComment(entity, style, 0, kinds));
  char **texts = nullptr;
  int32_t count = 0;
  qdbCommentRaw(entity, style, kinds, &texts, &count);
  for (int32_t i = 0; texts && i < count; i++) apiPushText(aTHX_ texts[i]);
}

void xs_ent_ents(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  // Comes before the filters are parsed because it may die, and a kind list held at that moment
  // would never be freed.
  ScriptYield(aTHX);
  QdbKindList *referenceKinds = nullptr, *entityKinds = nullptr;
  // The reference filter is read without looking at items: it is required here, whereas ent_refs
  // can do without it.
  bool named = apiKinds(aTHX_ ST(1), &referenceKinds);
  if (named && items > 2 && !apiKinds(aTHX_ ST(2), &entityKinds)) named = false;
  apiResults(aTHX_ ax);
  if (!named) {
    qdbKindListFree(referenceKinds);
    return apiPushUndef(aTHX);
  }
  QdbReference **references = nullptr, **chosen = nullptr;
  int32_t count = 0;
  qdbEntityRefs(entity, &references, &count);
  // The unique argument is fixed at 1; in ent_refs the script chooses it.
  qdbListReferenceFilter(references, referenceKinds, entityKinds, 1, &chosen, &count);
  // Only the entity at the reference's end is pushed, so the script gets no reference handles to
  // destroy, and both lists can be freed right after the loop.
  for (int32_t i = 0; chosen && i < count; i++) apiPushEntity(aTHX_ qdbReferenceEntity(chosen[i]));
  qdbListReferenceFree(chosen);
  qdbListReferenceFree(references);
}

void xs_ent_extname(pTHX_ CV *cv) { entityText(aTHX_ cv, qdbEntityExtname); }

void xs_ent_filerefs(pTHX_ CV *cv) { entityReferences(aTHX_ cv, qdbEntityFileRefs, false); }

void xs_ent_freetext(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  const char *option = apiText(aTHX_ ST(1));
  int field = 0;
  // The search runs on after a match, which does no harm as the names in the table differ.
  for (const FreetextOption &o : kFreetext)
    if (strICmp(option, o.name) == 0) field = o.field;
  // An unknown option is a Perl error, unlike an unknown entity, which gives undef. The croak
  // jumps out of the function without returning, so nothing that needs freeing may be held here.
  if (!field) Perl_croak(aTHX_ "unknown freetext option '%s'", option);
  const char *text = entity ? qdbEntityFreetext(entity, field) : nullptr;
  // For "Inline" the text only matters as present or absent and is not returned. A copy of the
  // first argument serves as the true value; absence falls through to undef.
  if (field == 3 && text) {  // a flag: the entity handle itself says yes
    ST(0) = sv_2mortal(newSVsv(ST(0)));
    XSRETURN(1);
  }
  apiResults(aTHX_ ax);
  apiPushText(aTHX_ text);
}

// There are three answers: 1, 0, and undef for a filter that names no kind. A script testing only
// for truth cannot tell the last two apart.
void xs_ent_hasref(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  QdbKindList *kinds = nullptr;
  const bool named = apiKinds(aTHX_ ST(1), &kinds);
  apiResults(aTHX_ ax);
  if (!named) return apiPushUndef(aTHX);
  apiPushInt(aTHX_ qdbEntityHasRef(entity, kinds) ? 1 : 0);
}

// The entity's information tree as text lines; undef when it has none.
void xs_ent_ib(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  // An undef argument is treated like a missing one and passes null, not an empty text.
  const char *options = items > 1 && SvOK(ST(1)) ? SvPV_nolen(ST(1)) : nullptr;
  apiResults(aTHX_ ax);
  char **lines = nullptr;
  // The array and each line in it are separate blocks that have to be freed here, under the tag
  // "infoDump".
  const int count = infoDump(entity, options, &lines);
  if (count == 0) return apiPushUndef(aTHX);
  for (int i = 0; i < count; i++) {
    // The push has to come before the free, since it reads the line to make Perl's own copy.
    apiPushText(aTHX_ lines[i]);
    memFree(lines[i], "infoDump");
  }
  memFree(lines, "infoDump");
}

void xs_ent_kind(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  apiResults(aTHX_ ax);
  // No entity gives the number 0, not undef.
  apiPushInt(aTHX_ entity ? qdbEntityKind(entity) : 0);
}

void xs_ent_language(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  const int bit = entity ? qdbEntityLanguage(entity) : 0;
  apiResults(aTHX_ ax);
  // The value is compared whole, so this gives one name at most, where xs_db_language can give
  // several. Without an entity bit is 0 and the answer is undef.
  const char *name = bit == 1 ? "Ada" : bit == 2 ? "C" : bit == 4 ? "Fortran" : bit == 8 ? "Java"
                   : bit == 16 ? "Jovial" : bit == 32 ? "Pascal" : nullptr;
  apiPushText(aTHX_ name);
}

void xs_ent_library(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  apiResults(aTHX_ ax);
  apiPushText(aTHX_ entity ? qdbLibraryName(qdbEntityLibrary(entity)) : nullptr);
}

void xs_ent_longname(pTHX_ CV *cv) { entityText(aTHX_ cv, qdbEntityNameLong); }

void xs_ent_metric(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  ScriptYield(aTHX);
  for (int i = 1; i < items; i++) {  // each value goes where its name stood
    QdbMetric *metric = qdbMetricLookup(apiText(aTHX_ ST(i)));
    SV *result = nullptr;
    // The metric must also be defined for this entity before its value is asked for. An unknown
    // name, a missing entity or an undefined metric each leave undef in that name's slot.
    if (metric && entity && qdbMetricIsDefined(metric, entity)) {
      if (qdbMetricType(metric) == 1) result = newSViv(IV(qdbMetricValue(entity, metric)));
      else if (qdbMetricType(metric) == 2) result = newSVpv(qdbMetricValueText(entity, metric), 0);
    }
    // With an entity and two names, items is 3 and the answers fill slots 0 and 1. Each write
    // lands on a slot already read.
    ST(i - 1) = sv_2mortal(result ? result : newSV(0));
  }
  XSRETURN(items - 1);
}

void xs_ent_metrics(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  // Any nonzero second argument sets the flag; leaving it out lists without that restriction.
  const int commonOnly = items > 1 && apiInt(aTHX_ ST(1)) != 0;
  apiResults(aTHX_ ax);
  QdbMetric **metrics = nullptr;
  const int count = entity ? qdb_mListEntity(entity, &metrics, commonOnly) : 0;
  for (int i = 0; metrics && i < count; i++) apiPushText(aTHX_ qdbMetricName(metrics[i]));
}

void xs_ent_name(pTHX_ CV *cv) { entityText(aTHX_ cv, qdbEntityName); }

void xs_ent_overloads(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  apiResults(aTHX_ ax);
  // Only entities of language 2, C, are looked up. Others get undef, whereas a C entity without
  // overloads gets an empty list.
  if (!entity || qdbEntityLanguage(entity) != 2) return apiPushUndef(aTHX);
  QdbEntity **others = nullptr;
  const int32_t count = cEntityOverloads(entity, &others);
  for (int32_t i = 0; others && i < count; i++) apiPushEntity(aTHX_ others[i]);
}

void xs_ent_parameters(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  const int names = apiInt(aTHX_ ST(1)) != 0;
  apiResults(aTHX_ ax);
  char *text = nullptr;
  // A zero result from qdbEntityParameters gives undef just like a missing entity, so text is read
  // only after the call reported success.
  if (!entity || !qdbEntityParameters(entity, &text, names)) return apiPushUndef(aTHX);
  apiPushText(aTHX_ text);
}

void xs_ent_parent(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = apiEntity(aTHX_ ST(0));
  apiResults(aTHX_ ax);
  apiPushEntity(aTHX_ entity ? qdbEntityParent(entity) : nullptr);
}

// Shares the whole path of ent_refs: the full list is fetched and filtered before the first entry
// is taken, so asking for one reference saves no query work.
void xs_ent_ref(pTHX_ CV *cv) { entityReferences(aTHX_ cv, qdbEntityRefs, true); }

void xs_ent_refs(pTHX_ CV *cv) { entityReferences(aTHX_ cv, qdbEntityRefs, false); }

void xs_ent_relname(pTHX_ CV *cv) { entityText(aTHX_ cv, qdbEntityNameRelative); }

void xs_ent_simplename(pTHX_ CV *cv) { entityText(aTHX_ cv, qdbEntityNameSimple); }

void xs_ent_type(pTHX_ CV *cv) { entityText(aTHX_ cv, qdbEntityType); }

void xs_ent_uniquename(pTHX_ CV *cv) { entityText(aTHX_ cv, qdbEntityNameUnique); }
