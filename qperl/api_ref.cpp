// The reference, kind and metric functions. A reference handle is read only
// after the handle registry has confirmed it (a freed, never issued or
// dropped copy dies "<function>: invalid reference handle"); ref_destroy
// passes over what the registry does not know.
#include "qperl/api_ref.h"

#include <algorithm>
#include <climits>

#include "base/mem.h"
#include "qdb/index/db.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/reference.h"
#include "qperl/api_frame.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

// One integer of a reference: (ref).
void referenceInt(pTHX_ CV *cv, const char *fullName, int32_t (*value)(QdbReference *)) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbReference *reference = apiReference(aTHX_ ST(0), fullName);
  apiResults(aTHX_ ax);
  apiPushInt(aTHX_ value(reference));
}

// One entity of a reference: (ref).
void referenceEntity(pTHX_ CV *cv, const char *fullName, QdbEntity *(*entity)(QdbReference *)) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbReference *reference = apiReference(aTHX_ ST(0), fullName);
  apiResults(aTHX_ ax);
  apiPushEntity(aTHX_ entity(reference));
}

// One text of a kind id: (kind).
void kindText(pTHX_ CV *cv, const char *(*text)(int32_t)) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  const long long kind = apiInt(aTHX_ ST(0));
  apiResults(aTHX_ ax);
  apiPushText(aTHX_ kind > 0 && kind <= INT32_MAX ? text(int32_t(kind)) : nullptr);
}

// The long names of the entity or reference kinds in a filter's kind list; undef when none. Without a
// filter every kind of the family in the open database's languages, in id order; with no database
// open undef.
void kindList(pTHX_ CV *cv, int (*family)(int32_t), int (*every)(int32_t **)) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbKindList *kinds = nullptr;
  if (items > 0) apiKinds(aTHX_ ST(0), &kinds);
  apiResults(aTHX_ ax);
  int pushed = 0;
  if (kinds) {
    for (int32_t i = 0; i < kinds->count; i++) {
      if (!family(kinds->ids[i])) continue;
      apiPushText(aTHX_ qdbKindNameLong(kinds->ids[i]));
      pushed++;
    }
    qdbKindListFree(kinds);
  } else if (items == 0 && qdbDbIsOpen()) {
    int32_t *ids = nullptr;
    const int count = every(&ids);
    std::sort(ids, ids + count);
    const int languages = qdbDbLanguage();
    for (int i = 0; i < count; i++) {
      if (!(qdbKindLanguage(ids[i]) & languages)) continue;
      apiPushText(aTHX_ qdbKindNameLong(ids[i]));
      pushed++;
    }
    memFree(ids, "kind_list");
  }
  if (!pushed) apiPushUndef(aTHX);
}

}  // namespace

void xs_kind_check(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  const long long kind = apiInt(aTHX_ ST(0));
  const char *filter = apiText(aTHX_ ST(1));
  apiResults(aTHX_ ax);
  apiPushInt(aTHX_ kind > 0 && kind <= INT32_MAX && qdbKindCheck(int32_t(kind), filter) ? 1 : 0);
}

void xs_kind_inv(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  const long long kind = apiInt(aTHX_ ST(0));
  apiResults(aTHX_ ax);
  apiPushInt(aTHX_ kind > 0 && kind <= INT32_MAX ? qdbKindInverse(int32_t(kind)) : 0);
}

void xs_kind_list_entity(pTHX_ CV *cv) { kindList(aTHX_ cv, qdb_kIsEntity, qdb_kListEntity); }

void xs_kind_list_reference(pTHX_ CV *cv) { kindList(aTHX_ cv, qdb_kIsReference, qdb_kListReference); }

void xs_kind_longname(pTHX_ CV *cv) { kindText(aTHX_ cv, qdbKindNameLong); }

void xs_kind_name(pTHX_ CV *cv) { kindText(aTHX_ cv, qdbKindName); }

void xs_metric_description(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbMetric *metric = qdbMetricLookup(apiText(aTHX_ ST(0)));
  apiResults(aTHX_ ax);
  apiPushText(aTHX_ metric ? qdbMetricDescription(metric) : nullptr);
}

void xs_metric_list(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  const char *filter = items > 0 ? apiText(aTHX_ ST(0)) : nullptr;
  apiResults(aTHX_ ax);
  QdbMetric **metrics = nullptr;
  const int count = qdbMetricListKind(filter, &metrics);
  for (int i = 0; metrics && i < count; i++) apiPushText(aTHX_ qdbMetricName(metrics[i]));
}

void xs_ref_column(pTHX_ CV *cv) { referenceInt(aTHX_ cv, "Qorvex::Api::ref_column", qdbReferenceColumn); }

void xs_ref_destroy(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  for (I32 i = items - 1; i >= 0; i--) apiReferenceDestroy(INT2PTR(void *, SvIV(ST(i))));
  XSRETURN_EMPTY;
}

void xs_ref_ent(pTHX_ CV *cv) { referenceEntity(aTHX_ cv, "Qorvex::Api::ref_ent", qdbReferenceEntity); }

void xs_ref_file(pTHX_ CV *cv) { referenceEntity(aTHX_ cv, "Qorvex::Api::ref_file", qdbReferenceFile); }

void xs_ref_kind(pTHX_ CV *cv) { referenceInt(aTHX_ cv, "Qorvex::Api::ref_kind", qdbReferenceKind); }

void xs_ref_line(pTHX_ CV *cv) { referenceInt(aTHX_ cv, "Qorvex::Api::ref_line", qdbReferenceLine); }

void xs_ref_scope(pTHX_ CV *cv) { referenceEntity(aTHX_ cv, "Qorvex::Api::ref_scope", qdbReferenceScope); }
