// The database functions. Each reads its arguments, then calls the database
// layer or the project settings and leaves copies of the answers on Perl's
// stack (the layers reuse their buffers). Failures of the database layer are
// undef, empty lists or status texts, never Perl errors.
#include "qperl/api_db.h"

#include <cstdio>
#include <cstring>

#include "base/str.h"
#include "project/ada_settings.h"
#include "project/c_publisher_settings.h"
#include "project/c_review_settings.h"
#include "project/c_settings.h"
#include "project/code_sets.h"
#include "project/java_settings.h"
#include "publish/script_host.h"
#include "qdb/index/db.h"
#include "qdb/index/entity.h"
#include "qdb/index/lookup.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/unique_names.h"
#include "qperl/api_frame.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

// Handed out by xs_db_open whatever the status. The functions here never read it back from their
// first argument, so any value there reaches the same open database.
const int kDatabase = 42;  // the database handle: one database is open at a time

// The language bits in the order their names are given.
struct LanguageName {
  // One bit of the value qdbDbLanguage returns. Several can be set at once, as xs_db_language
  // tests each bit by itself.
  int bit;
  const char *name;
};
// xs_db_language walks this table from the top, so bits 10 (8 + 2) give "C" and then "Java". A new
// row also needs its bit in the mask 63 there, or a database of that language alone would be
// answered with undef.
const LanguageName kLanguages[] = {{1, "Ada"}, {2, "C"}, {4, "Fortran"}, {8, "Java"}, {16, "Jovial"}, {32, "Pascal"}};

// The project settings project_lookup reads as one text each.
struct TextSetting {
  const char *key;
  // The int result is ignored by xs_project_lookup. Only the pointer left in value counts, and
  // null means no result.
  int (*get)(const char **value);
};
// Only settings whose getter fills a single text fit here. Lists and the one on/off number are
// answered by their own branches in xs_project_lookup before this table is searched. Keys are
// compared exactly, letter case included.
const TextSetting kTextSettings[] = {
    {"Apidoc_CommentAssociation", cProjGetApidocCommentAssociation},
    {"Apidoc_DocumentClasses", cProjGetApidocDocumentClasses},
    {"Apidoc_DocumentGlobalObjects", cProjGetApidocDocumentGlobalObjects},
    {"Apidoc_DocumentGlobalFunctions", cProjGetApidocDocumentGlobalFunctions},
    {"Apidoc_DocumentNamespaces", cProjGetApidocDocumentNamespaces},
    {"Apidoc_ShowParameterDetail", cProjGetApidocShowParameterDetail},
    {"Apidoc_ShowParameterNames", cProjGetApidocShowParameterNames},
    {"Apidoc_DocumentTypes", cProjGetApidocDocumentTypes},
    {"Apidoc_GraphicImageType", cProjGetApidocGraphicImageType},
    {"Apidoc_MarginBottom", cProjGetApidocMarginBottom},
    {"Apidoc_MarginLeft", cProjGetApidocMarginLeft},
    {"Apidoc_MarginRight", cProjGetApidocMarginRight},
    {"Apidoc_MarginTop", cProjGetApidocMarginTop},
    {"Apidoc_PageOrientation", cProjGetApidocPageOrientation},
    {"Apidoc_PageSize", cProjGetApidocPageSize},
    {"Apidoc_OutputDir", cProjGetApidocOutputDir},
    {"Apidoc_ShowGraphicalDerivations", cProjGetApidocShowGraphicalDerivations},
    {"Apidoc_ShowProtectedMembers", cProjGetApidocShowProtectedMembers},
    {"Apidoc_Tabsize", cProjGetApidocTabsize},
    {"Cr_AdvCmdLine", cProjGetCrAdvCmdLine},
    {"Cr_Classification", cProjGetCrClassification},
    {"Cr_CoverSheetImage", cProjGetCrCoverSheetImage},
    {"Cr_MarginBottom", cProjGetCrMarginBottom},
    {"Cr_MarginTop", cProjGetCrMarginTop},
    {"Cr_MarginLeft", cProjGetCrMarginLeft},
    {"Cr_MarginRight", cProjGetCrMarginRight},
    {"Cr_PageOrientation", cProjGetCrPageOrientation},
    {"Cr_PageSize", cProjGetCrPageSize},
    {"Cr_PdfOutputFile", cProjGetCrPdfOutputFile},
    {"Cr_Tabsize", cProjGetCrTabsize},
    {"Cr_Compression", cProjGetCrCompression},
    {"Cr_StructureBars", cProjGetCrStructureBars},
    {"Cr_StructureBarHoriz", cProjGetCrStructureBarHoriz},
    {"Cr_StructureBarColor", cProjGetCrStructureBarColor},
    {"Cr_StructureBarWidth", cProjGetCrStructureBarWidth},
    {"Cr_StructureBarSeparation", cProjGetCrStructureBarSeparation},
    {"Cr_Annotations", cProjGetCrAnnotations},
    {"Cr_Codeset", cProjGetCrCodeset},
    {"Cr_PdfPerFile", cProjGetCrPdfPerFile},
    {"Fv_IoreportsOutputDir", cProjGetFvIoreportsOutputDir},
    {"Fv_GlobalreportsOutputDir", cProjGetFvGlobalreportsOutputDir},
};

// The result is the position in the list counted from one, so "Lower" gives 3, and 0 stands for a
// text that is no style. The order of the names therefore fixes the number that qdbDbOpenDisplay
// receives.
int displayStyle(const char *text) {
  const char *const styles[] = {"Original", "Upper", "Lower", "First", "Mixed"};
  // The bound is the length of styles and has to grow with it.
  for (int i = 0; i < 5; i++)
    if (strICmp(text, styles[i]) == 0) return i + 1;
  return 0;
}

// A null array counts as empty whatever count says, so callers can start with a null pointer and
// pass on what the layer left there.
void pushTexts(interpreter *my_perl, const char *const *texts, int count) {
  for (int i = 0; texts && i < count; i++) apiPushText(my_perl, texts[i]);
}

}  // namespace

// Codes 0 to 11 index the first table and 29 to 32 the second, so 30 gives reportNames[1],
// "ReportUnableDelete". Those between, such as 12, and negative ones get the numbered text.
const char *apiOpenStatusText(int code) {
  static const char *const names[] = {"0",         "DBAlreadyOpen",    "DBBusy",         "DbChanged",
                                      "DBCorrupt", "DBOldVersion",     "DBUnknownVersion", "DBUnableCreate",
                                      "DBUnableDelete", "DBUnableModify", "DBUnableOpen", "DBUnableWrite"};
  static const char *const reportNames[] = {"ReportUnableCreate", "ReportUnableDelete", "ReportUnableWrite",
                                            "UserAbort"};
  // The longest text, with an eleven-character negative int, takes 27 bytes with its terminator. A
  // caller has to copy the text before the next unnamed code overwrites it.
  static char unknown[40];
  if (code >= 0 && code < 12) return names[code];
  if (code >= 29 && code <= 32) return reportNames[code - 29];
  std::snprintf(unknown, sizeof unknown, "Unknown error #%d", code);
  return unknown;
}

void xs_db_check_comm_assoc(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  int mode = 0;
  // The language value is compared whole, not bit by bit. Two languages together, such as 3 for
  // Ada and C, match no case, leave mode at 0 and give undef, as do Fortran, Jovial and Pascal.
  switch (qdbDbLanguage()) {
    case 1: adaProjGetCommentCollect(&mode); break;
    case 2: mode = cProjGetCommentCollect(); break;
    case 8: javaProjGetCommentCollect(&mode); break;
    default: break;
  }
  apiResults(aTHX_ ax);
  apiPushText(aTHX_ mode == 1 ? "before" : mode == 2 ? "after" : nullptr);
}

void xs_db_close(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  // Either a script context or a script GUI is enough to keep the database open; the script then
  // gets undef. A close that is carried out returns an empty list.
  if (GetScriptContext() || GetScriptGui()) return apiPushUndef(aTHX);  // the host's database
  qdbDbClose();
}

void xs_db_collections(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  const char **names = nullptr;
  int count = Collection::ListCollections(&names);
  pushTexts(aTHX_ names, count);
}

void xs_db_collection_files(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  const char *collection = apiText(aTHX_ ST(1));
  apiResults(aTHX_ ax);
  const char **files = nullptr;
  int count = Collection::ListFiles(collection, &files, 1);
  pushTexts(aTHX_ files, count);
}

// Arguments are the handle, the collection and then metric names. With three names items is 5, and
// the answers end up in slots 0 to 2.
void xs_db_collection_metric(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  const char *collection = apiText(aTHX_ ST(1));
  ScriptYield(aTHX);
  // Slot i - 2 has always been read by the time it is written. Writing slot 1 on the second round
  // does not free the collection argument, because Perl's argument stack owns no references.
  for (int i = 2; i < items; i++) {  // each value goes where its name stood
    QdbMetric *metric = qdbMetricLookup(apiText(aTHX_ ST(i)));
    // The value is fetched as a double for both metric types. For type 1 the cast to IV below cuts
    // off any fraction, so 7.9 would become 7.
    const double value = metric ? Collection::MetricValue(collection, qdbMetricName(metric)) : 0;
    SV *result = nullptr;
    if (metric && qdbMetricIsProject(metric, 0) && qdbMetricType(metric) == 1) result = newSViv(IV(value));
    else if (metric && qdbMetricIsProject(metric, 0) && qdbMetricType(metric) == 2) result = newSVnv(value);
    // A name that is unknown, or no project metric of type 1 or 2, still takes a slot as undef, so
    // answers stay aligned with the names. Being mortal, the value is freed by Perl.
    ST(i - 2) = sv_2mortal(result ? result : newSV(0));
  }
  XSRETURN(items - 2);
}

void xs_db_collection_metrics(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  const char *collection = apiText(aTHX_ ST(1));
  apiResults(aTHX_ ax);
  const char **names = nullptr;
  int count = Collection::ListMetrics(collection, &names);
  pushTexts(aTHX_ names, count);
}

void xs_db_ents(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbKindList *kinds = nullptr;
  if (items > 1 && !apiKinds(aTHX_ ST(1), &kinds)) {
    apiResults(aTHX_ ax);
    return apiPushUndef(aTHX);
  }
  ScriptYield(aTHX);  // may die: the kind list is dropped first
  QdbEntity **all = nullptr;
  int32_t count = 0;
  qdbListEntity(&all, &count);
  // Starting from the full list lets one loop serve both cases. Comparing the two pointers at the
  // end then tells whether a separate list was made.
  QdbEntity **chosen = all;
  if (kinds) {
    // The filter replaces count with the number chosen, so from here on it no longer fits the full
    // list.
    qdbListEntityFilter(all, kinds, &chosen, &count);
    qdbKindListFree(kinds);
  }
  apiResults(aTHX_ ax);
  for (int32_t i = 0; chosen && i < count; i++) apiPushEntity(aTHX_ chosen[i]);
  // Only a filtered list is freed here; the full one from qdbListEntity is left alone.
  if (chosen != all) qdbListEntityFree(chosen);
}

void xs_db_language(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  const int bits = qdbDbLanguage();
  // 63 is the sum of the six bits in kLanguages. Without any of them the answer is one undef, not
  // an empty list.
  if (!(bits & 63)) return apiPushUndef(aTHX);
  for (const LanguageName &language : kLanguages)
    if (bits & language.bit) apiPushText(aTHX_ language.name);
}

void xs_db_lastid(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  int32_t count = 0;
  // With no array to fill, the call is used just for its count, and that count is returned as the
  // last id.
  qdbListEntity(nullptr, &count);
  apiResults(aTHX_ ax);
  apiPushInt(aTHX_ count);
}

void xs_db_lookup_uniquename(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  QdbEntity *entity = qdbLookupUniquename(apiText(aTHX_ ST(1)));
  apiResults(aTHX_ ax);
  if (!entity) return apiPushUndef(aTHX);
  apiPushEntity(aTHX_ entity);
}

// Works like xs_db_collection_metric with one leading argument fewer. A metric of type 2 comes
// back here as the layer's formatted text, though, while the collection function returns a number.
void xs_db_metric(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  ScriptYield(aTHX);
  for (int i = 1; i < items; i++) {  // each value goes where its name stood
    QdbMetric *metric = qdbMetricLookup(apiText(aTHX_ ST(i)));
    SV *result = nullptr;
    if (metric && qdbMetricIsProject(metric, 0) && qdbMetricType(metric) == 1)
      result = newSViv(IV(qdbMetricValueProject(metric)));
    else if (metric && qdbMetricIsProject(metric, 0) && qdbMetricType(metric) == 2)
      result = newSVpv(qdbMetricValueProjectText(metric), 0);
    ST(i - 1) = sv_2mortal(result ? result : newSV(0));
  }
  XSRETURN(items - 1);
}

void xs_db_metrics(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  QdbMetric **metrics = nullptr;
  int count = qdbMetricListProject(0, &metrics);
  for (int i = 0; metrics && i < count; i++) apiPushText(aTHX_ qdbMetricName(metrics[i]));
}

void xs_db_name(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  apiPushText(aTHX_ qdbDbName());
}

// The script gets two values, the handle and the status text. The handle is there even when the
// open failed, so only the text tells success.
void xs_db_open(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  const char *name = apiText(aTHX_ ST(0));
  // Leaving the style out and giving an unknown one both pass 0.
  const int display = items > 1 ? displayStyle(apiText(aTHX_ ST(1))) : 0;
  const int status = qdbDbOpenDisplay(name, display);
  // Statuses 0 and 1 ("DBAlreadyOpen") keep the database. Each other one closes it, 3
  // ("DbChanged") included, although the script still receives that text.
  if (status != 0 && status != 1) qdbDbClose();  // a script keeps no database of another format
  apiResults(aTHX_ ax);
  apiPushInt(aTHX_ kDatabase);
  apiPushText(aTHX_ apiOpenStatusText(status));
}

void xs_project_lookup(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  const char *key = apiText(aTHX_ ST(0));  // a file argument has no effect
  apiResults(aTHX_ ax);
  const char **list = nullptr;
  int count = 0;
  // Settings that are not a single text come first, each with its own getter. A key that matches
  // neither these nor the table falls off the end and gives an empty list.
  if (std::strcmp(key, "Sources") == 0) {
    // The returned number is stored after the call has finished, so it replaces whatever the
    // getter wrote through &count.
    count = cProjGetSources(&list, &count, 1, 0);
    return pushTexts(aTHX_ list, count);
  }
  if (std::strcmp(key, "Cr_Sources") == 0) {
    cProjGetCrSources(&list, &count);
    return pushTexts(aTHX_ list, count);
  }
  if (std::strcmp(key, "Cr_Colors") == 0) {
    cProjGetCrColors(&list, &count, 0);
    return pushTexts(aTHX_ list, count);
  }
  if (std::strcmp(key, "Fv_IoreportsShowComments") == 0) {
    int on = 0;
    cProjGetFvIoreportsShowComments(&on);
    return apiPushText(aTHX_ on ? "1" : "0");
  }
  for (const TextSetting &setting : kTextSettings) {
    if (std::strcmp(key, setting.key) != 0) continue;
    const char *value = nullptr;
    setting.get(&value);
    // A known setting without a value gives an empty list, the same answer as an unknown key.
    if (value) apiPushText(aTHX_ value);
    return;
  }
}
