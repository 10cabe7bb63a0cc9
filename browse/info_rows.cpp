// Ordering of reference rows and metric lines for every language's lists.
// The sort computes each reference's keys once (names are the database's own
// texts) and sorts stably, so references equal in every key keep the order
// the database gave them and none is ever dropped.
#include "browse/info_rows.h"

#include <algorithm>
#include <cmath>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/str.h"
#include "browse/info.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"
#include "qdb/index/reference.h"

namespace {

// Orders reference arrays and makes the small rows and tokens that the language lists have in
// common. For sorting, infoRefsSort reads the field's options, infoRefsSortAs gathers the names of
// each reference, and compareKeys picks the order of comparison, with infoKindOrderCompare ranking
// kinds by a given list of names. The row makers return null-terminated arrays or append to a list
// that infoFieldsList later converts. infoPlaceTokens, infoParameterTokens and infoTokensTypeCut
// add tokens to a row that exists already, so their order of calls is the order of the text.
int rankOf(const char *name, const char *const *kindOrder) {
  int rank = 0;
  for (; kindOrder && kindOrder[rank]; rank++)
    if (strICmp(kindOrder[rank], name) == 0) return rank;
  return rank;
}

// Holds pointers to the names, not copies, so the texts must last until the sort is done. name may
// be the long form, while shortName breaks ties in the orders by file and by reference kind.
struct SortKey {
  QdbReference *reference;
  const char *name, *shortName, *file;
};

int compareNumbers(int32_t a, int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

int comparePlace(const SortKey &a, const SortKey &b) {
  int c = strICmp(a.file, b.file);
  if (!c) c = compareNumbers(a.reference->line, b.reference->line);
  if (!c) c = compareNumbers(a.reference->column, b.reference->column);
  return c;
}

// The result is 0 when the keys are equal throughout or the sort value is not one of the three;
// the stable sort then keeps the existing order.
int compareKeys(const SortKey &a, const SortKey &b, uint32_t sort, const char *const *kindOrder) {
  int c = 0;
  switch (sort) {
    case 0x200:  // Name
      c = strICmp(a.name, b.name);
      if (!c) c = comparePlace(a, b);
      if (!c) c = infoKindOrderCompare(a.reference->kind, b.reference->kind, kindOrder);
      break;
    case 0x400:  // File
      c = comparePlace(a, b);
      if (!c) c = strICmp(a.shortName, b.shortName);
      if (!c) c = infoKindOrderCompare(a.reference->kind, b.reference->kind, kindOrder);
      break;
    case 0x800:  // Reference
      c = infoKindOrderCompare(a.reference->kind, b.reference->kind, kindOrder);
      if (!c) c = comparePlace(a, b);
      if (!c) c = strICmp(a.shortName, b.shortName);
      break;
    default: break;
  }
  return c;
}

}  // namespace

// Kinds in the list come first, in list order; the others share the rank after its end and follow
// alphabetically. With the list "Call", "Use", the ranks are 0, 1 and 2 for anything else. Without
// a list every rank is 0 and the names decide. Different kind numbers with the same name compare
// equal.
int infoKindOrderCompare(int32_t kindA, int32_t kindB, const char *const *kindOrder) {
  const char *a = qdbKindName(kindA), *b = qdbKindName(kindB);
  if (strICmp(a, b) == 0) return 0;
  int rankA = rankOf(a, kindOrder), rankB = rankOf(b, kindOrder);
  if (rankA != rankB) return rankA < rankB ? -1 : 1;
  return strICmp(a, b);
}

// The "Fullname" option matters just for the order by name, so it is not looked up for the others.
void infoRefsSort(InfoField *field, QdbReference **references, const char *const *kindOrder) {
  uint32_t sort = infoOptSort(field);
  infoRefsSortAs(references, kindOrder, sort, sort == 0x200 && infoOptFullname(field));
}

// Sorts in place and leaves the array as it is when the sort value is not one of the three orders.
// The array must end with null, and its references must have an entity and a file whose names can
// be read.
void infoRefsSortAs(QdbReference **references, const char *const *kindOrder, uint32_t sort, int longNames) {
  if (!references || (sort != 0x200 && sort != 0x400 && sort != 0x800)) return;
  int fullname = sort == 0x200 && longNames;
  std::vector<SortKey> keys;
  for (int32_t i = 0; references[i]; i++) {
    QdbReference *r = references[i];
    const char *shortName = qdbEntityName(r->entity);
    keys.push_back({r, fullname ? qdbEntityNameLong(r->entity) : shortName, shortName, qdbEntityName(r->file)});
  }
  // The sort needs a strict "less than", so equal keys must give false; testing <= 0 here would
  // break its contract.
  std::stable_sort(keys.begin(), keys.end(), [&](const SortKey &a, const SortKey &b) {
    return compareKeys(a, b, sort, kindOrder) < 0;
  });
  // Just the pointers are written back, and the ending null stays where it was.
  for (size_t i = 0; i < keys.size(); i++) references[i] = keys[i].reference;
}

// The value is cut toward zero, not rounded: 3.9 becomes 3 and -3.9 becomes -3. The number is
// left-aligned in at least four columns, and text that does not fit the buffer is cut but still
// terminated.
void infoMetricText(char *buffer, int size, double value, const char *name) {
  if (!buffer || size <= 0) return;
  double cut = std::trunc(value);
  // Converting a double outside the range of int is undefined in C++, so large values are held at
  // the limits first, and NaN, which fails both comparisons, is turned into 0 beforehand.
  int whole = std::isnan(cut) ? 0 : cut >= double(INT_MAX) ? INT_MAX : cut <= double(INT_MIN) ? INT_MIN : int(cut);
  snprintf(buffer, size_t(size), "%-4d (%s)", whole, name ? name : "");
}

// One defined metric is enough. It uses the same test as infoMetricRows, so a list can decide
// whether to show a heading without building the rows.
int infoMetricsApply(QdbEntity *entity, const char *const *names) {
  for (int i = 0; entity && names && names[i]; i++) {
    QdbMetric *metric = qdbMetricLookup(names[i]);
    if (metric && qdbMetricIsDefined(metric, entity)) return 1;
  }
  return 0;
}

// Names that are unknown or not defined for the nearest entity are skipped. If none remains, the
// list was never created and the result is null.
InfoField **infoMetricRows(InfoField *field, const char *const *names) {
  QdbEntity *entity = infoFieldEntity(field, 1);
  LsList *list = nullptr;
  for (int i = 0; entity && names && names[i]; i++) {
    QdbMetric *metric = qdbMetricLookup(names[i]);
    if (!metric || !qdbMetricIsDefined(metric, entity)) continue;
    char line[160];
    infoMetricText(line, int(sizeof line), qdbMetricValue(entity, metric), qdbMetricName(metric));
    InfoField *row = infoFieldNew(nullptr, field, nullptr);
    infoTokenAdd(row, InfoTokenText, line, nullptr);
    infoFieldsListAppend(&list, row);
  }
  return infoFieldsList(list);
}

void infoDefinitionsRegister(const char *language, const InfoDefinitionRow *rows, int count) {
  for (int i = 0; rows && i < count; i++)
    infoFieldDefine(language, rows[i].title, rows[i].optionWord, rows[i].userValue, rows[i].startState,
                    rows[i].recursive);
}

// The text lives in one static string, so the returned pointer holds until the next call that
// passes the index check; keep a copy if two names are needed together.
const char *infoDefinitionRowName(const char *language, const InfoDefinitionRow *rows, int count, int index) {
  static std::string name;
  if (!rows || index < 0 || index >= count) return nullptr;
  name = std::string(language ? language : "") + " " + rows[index].title;
  return name.c_str();
}

// The title is the text shown, while fullName selects the definition and with it the options and
// start state. The new line belongs to the list and is returned so that the caller can add more
// tokens.
InfoField *infoTitleLine(LsList **list, InfoField *parent, const char *fullName, const char *title,
                         InfoFieldBuilder builder) {
  InfoField *field = infoFieldNew(fullName, parent, builder);
  infoTokenAdd(field, InfoTokenTitle, title, nullptr);
  infoFieldsListAppend(list, field);
  return field;
}

// Resolves the effective options once, since each one may climb to the root. Rows made from the
// same record agree, and a later option change is not seen by it.
InfoRowOptions::InfoRowOptions(InfoField *field)
    : fullname(infoOptFullname(field)),
      type(infoOptType(field)),
      returnType(infoOptReturnType(field)),
      parameter(infoOptParameter(field)),
      reference(infoOptReference(field)),
      filename(infoOptFilename(field)),
      value(infoOptValue(field)),
      defnFile(infoOptDefnFile(field)) {}

void infoPlaceTokens(InfoField *row, const char *fileName, QdbEntity *file, int32_t line, const char *open) {
  infoTokenAdd(row, InfoTokenText, "  ", nullptr);
  infoTokenAdd(row, InfoTokenRefFile, fileName, file);
  infoTokenAdd(row, InfoTokenText, open, nullptr);
  // The longest 32-bit number, -2147483648, takes 11 characters and the terminator, so 16 are
  // enough.
  char text[16];
  snprintf(text, sizeof text, "%d", line);
  infoTokenAdd(row, InfoTokenRefLine, text, nullptr);
  infoTokenAdd(row, InfoTokenText, ")", nullptr);
}

InfoField **infoNoteRows(InfoField *field, const char *note) {
  InfoField *row = infoFieldNew(nullptr, field, nullptr);
  infoTokenAdd(row, InfoTokenNote, note, nullptr);
  return infoFieldsListAdd(row, nullptr);
}

// Two parameters come out as "(int,int)" if typeTokens adds "int" for both. With none, always
// decides between "()" and no tokens. typeTokens is called without a null check, so it must be
// given.
void infoParameterTokens(InfoField *row, QdbEntity *entity, const char *referenceKinds, const char *entityKinds,
                         int always, void (*typeTokens)(InfoField *row, QdbEntity *parameter)) {
  QdbReference **cached = nullptr, **parameters = nullptr;
  infoViewEntityRefs(row, entity, &cached);
  // The filter puts its matches in a separate array, which is freed at the end; the cached one
  // belongs to the view and must be left alone.
  qdbListReferenceFilterText(cached, referenceKinds, entityKinds, 1, &parameters);
  bool any = parameters && parameters[0];
  if (any || always) infoTokenAdd(row, InfoTokenText, "(", nullptr);
  for (int32_t i = 0; parameters && parameters[i]; i++) {
    if (i) infoTokenAdd(row, InfoTokenText, ",", nullptr);
    typeTokens(row, parameters[i]->entity);
  }
  if (any || always) infoTokenAdd(row, InfoTokenText, ")", nullptr);
  qdbListReferenceFree(parameters);
}

// Cuts the type text at its first "=" and drops the blanks and tabs before it: "int = 5" becomes
// "int". Without "=", find returns npos and substr keeps the whole text. A missing or empty text
// gives the note instead, still linked to the type's entity.
void infoTokensTypeCut(InfoField *field, const char *typeText, QdbEntity *typeEntity, const char *emptyNote) {
  if (!typeText || !*typeText) {
    infoTokenAdd(field, InfoTokenNote, emptyNote, typeEntity);
    return;
  }
  std::string text = typeText;  // the database's buffer is reused
  text = text.substr(0, text.find('='));
  size_t end = text.size();
  while (end > 1 && (text[end - 1] == ' ' || text[end - 1] == '\t')) end--;
  text.resize(end);
  infoTokenAdd(field, InfoTokenType, text.c_str(), typeEntity);
}

// Values other than the two tested, the default 0x400000 from infoOptFilename among them, give the
// plain name.
const char *infoFileName(uint32_t filenameChoice, QdbEntity *file) {
  if (filenameChoice == 0x800000) return qdbEntityNameLong(file);
  if (filenameChoice == 0x1000000) return qdbEntityNameRelative(file);
  return qdbEntityName(file);
}
