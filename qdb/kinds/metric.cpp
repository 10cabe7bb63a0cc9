// The metric registry. Metrics live in a name table (case-insensitive, which
// also gives the list order) and, for the common ones, in an id array; classes
// live in a ring. The per-language builders (metrics_*.cpp) fill in the
// language-specific metrics, the classes and the definitions; this module
// only keeps them. Nothing here needs an open database or the kind registry,
// so the kind tables can ask for metric classes while they are being built.
#include "qdb/kinds/metric.h"

#include <cstddef>
#include <cstring>
#include <vector>

#include "base/mem.h"
#include "base/str.h"
#include "base/table.h"

namespace {

// One row of the fixed metric list. qdb_mInit passes these fields to qdb_mDefine, which allocates
// a QdbMetric of its own for a new name, so the rows are just input and are never handed to
// callers.
struct CommonMetric {
  int id;
  const char *name;
  int type;
  const char *description;
};

// The common metrics in id order.
const CommonMetric kCommonMetrics[] = {
    {1, "AvgCyclomatic", QDB_METRIC_INTEGER, "Average cyclomatic complexity for all nested functions or methods."},
    {2, "AvgCyclomaticModified", QDB_METRIC_INTEGER,
     "Average modified cyclomatic complexity for all nested functions or methods."},
    {3, "AvgCyclomaticStrict", QDB_METRIC_INTEGER,
     "Average strict cyclomatic complexity for all nested functions or methods."},
    {4, "AvgEssential", QDB_METRIC_INTEGER, "Average Essential complexity for all nested functions or methods."},
    {5, "AvgLine", QDB_METRIC_INTEGER, "Average number of lines for all nested functions or methods."},
    {6, "AvgLineBlank", QDB_METRIC_INTEGER, "Average number of blank for all nested functions or methods."},
    {7, "AvgLineCode", QDB_METRIC_INTEGER,
     "Average number of lines containing source code for all nested functions or methods."},
    {8, "AvgLineComment", QDB_METRIC_INTEGER,
     "Average number of lines containing comment for all nested functions or methods."},
    {9, "AvgStmt", QDB_METRIC_INTEGER, "Average number of statements for all nested functions or methods."},
    {10, "AvgStmtDecl", QDB_METRIC_INTEGER,
     "Average number of declaration statements for all nested functions or methods."},
    {11, "AvgStmtExe", QDB_METRIC_INTEGER,
     "Average number of executable statements for all nested functions or methods."},
    {12, "CountClassCoupled", QDB_METRIC_INTEGER,
     "Number of other classes coupled to. [aka CBO (coupling between object classes)]"},
    {13, "CountDeclClass", QDB_METRIC_INTEGER, "Number of classes."},
    {14, "CountDeclFile", QDB_METRIC_INTEGER, "Number of files."},
    {15, "CountDeclFileCode", QDB_METRIC_INTEGER, "Number of code files."},
    {16, "CountDeclFileHeader", QDB_METRIC_INTEGER, "Number of header files."},
    {17, "CountDeclFunction", QDB_METRIC_INTEGER, "Number of functions."},
    {18, "CountDeclLibunit", QDB_METRIC_INTEGER, "Number of library units."},
    {19, "CountDeclMethodAll", QDB_METRIC_INTEGER,
     "Number of methods, including inherited ones. [aka RFC (response for class)]"},
    {20, "CountDeclModule", QDB_METRIC_INTEGER, "Number of modules."},
    {21, "CountDeclSubprogram", QDB_METRIC_INTEGER, "Number of subprograms."},
    {22, "CountLine", QDB_METRIC_INTEGER, "Number of all lines. [aka NL]"},
    {23, "CountLineBlank", QDB_METRIC_INTEGER, "Number of blank lines. [aka BLOC]"},
    {24, "CountLineCode", QDB_METRIC_INTEGER, "Number of lines containing source code. [aka LOC]"},
    {25, "CountLineCodeDecl", QDB_METRIC_INTEGER, "Number of lines containing declarative source code."},
    {26, "CountLineCodeExe", QDB_METRIC_INTEGER, "Number of lines containing executable source code."},
    {27, "CountLineComment", QDB_METRIC_INTEGER, "Number of lines containing comment. [aka CLOC]"},
    {28, "CountLineInactive", QDB_METRIC_INTEGER, "Number of inactive lines."},
    {29, "CountLinePreprocessor", QDB_METRIC_INTEGER, "Number of preprocessor lines."},
    {30, "CountPath", QDB_METRIC_INTEGER,
     "Number of possible paths, not counting abnormal exits or gotos. [aka NPATH]"},
    {31, "CountSemicolon", QDB_METRIC_INTEGER, "Number of semicolons."},
    {32, "CountStmt", QDB_METRIC_INTEGER, "Number of statements."},
    {33, "CountStmtDecl", QDB_METRIC_INTEGER, "Number of declarative statements."},
    {34, "CountStmtExe", QDB_METRIC_INTEGER, "Number of executable statements."},
    {35, "Cyclomatic", QDB_METRIC_INTEGER, "Cyclomatic complexity."},
    {36, "CyclomaticModified", QDB_METRIC_INTEGER, "Modified cyclomatic complexity."},
    {37, "CyclomaticStrict", QDB_METRIC_INTEGER, "Strict cyclomatic complexity."},
    {38, "Essential", QDB_METRIC_INTEGER, "Essential complexity. [aka Ev(G)]"},
    {39, "Knots", QDB_METRIC_INTEGER, "Measure of overlapping jumps."},
    {40, "MaxEssentialKnots", QDB_METRIC_INTEGER,
     "Maximum Knots after structured programming constructs have been removed."},
    {41, "MaxInheritanceTree", QDB_METRIC_INTEGER, "Maximum depth of class in inheritance tree. [aka DIT]"},
    {42, "MaxNesting", QDB_METRIC_INTEGER, "Maximum nesting level of control constructs."},
    {43, "MinEssentialKnots", QDB_METRIC_INTEGER,
     "Minimum Knots after structured programming constructs have been removed."},
    {44, "RatioCommentToCode", QDB_METRIC_REAL, "Ratio of comment lines to code lines."},
};
// Ties the row count to kLastId below. A new common metric needs a row, a new count here and a
// higher kLastId together; with the old kLastId its id would be refused by qdb_mById and
// qdb_mBindEntity.
static_assert(sizeof kCommonMetrics / sizeof kCommonMetrics[0] == 44);

// The ids that have a slot in idArray and can hold a position in a class. Id 0 stays outside the
// range, which lets qdb_mId return 0 for a null metric without naming a real one.
constexpr int kFirstId = 1, kLastId = 44;

// Separate from the test on metricTable in ensureTables: the tables may already exist because a
// metric was defined early, while the common metrics and language builders still have to run.
bool initRun = false;
TblTable *metricTable;  // name -> QdbMetric, compared without case
QdbMetric **idArray;    // QDB_METRIC_ID_SLOTS slots
QdbMetricClass *classRing;  // the newest class

// One result array per list operation, replaced by its next call.
QdbMetric **listResult;
// Apart from listResult, so the array from a name lookup survives a later call to one of the
// metric list functions.
QdbMetric **lookupNamesResult;
const char **namesResult;
QdbMetricClass **classListResult;
QdbMetric **classMetricsResult;
// Counts definitions, not metrics: qdb_mAddDef raises it and nothing here lowers it. qdb_mDefine
// and qdb_mClassCreate leave it as it is.
uint64_t definitionsAdded = 0;

// The table and id array exist before anything is defined, whoever defines first.
void ensureTables() {
  // The table pointer stands for both allocations, so repeated calls cost one test and never
  // replace a filled table.
  if (metricTable) return;
  metricTable = tblCreate(1, tblCBCompareICase, nullptr);
  idArray = static_cast<QdbMetric **>(memAllocZero(QDB_METRIC_ID_SLOTS * sizeof(QdbMetric *), "qdb_mInit"));
}

// Frees the previous array of an operation and returns a new one of n + 1 null slots.
template <typename T>
T **renewArray(T **&slot, size_t n, const char *name) {
  // The old array goes before the new one is filled, so pointers a caller kept from the previous
  // call are invalid from here on. The metrics or classes they pointed to aren't touched.
  memFree(slot, name);
  slot = static_cast<T **>(memAllocZero(static_cast<uint32_t>((n + 1) * sizeof(T *)), name));
  return slot;
}

// Copies the collected pointers into the operation's result array. The extra slot stays null, so
// even an empty list gives a valid array that holds just its terminator.
template <typename T>
T **fillArray(T **&slot, const std::vector<T *> &items, const char *name) {
  T **array = renewArray(slot, items.size(), name);
  for (size_t i = 0; i < items.size(); i++) array[i] = items[i];
  return array;
}

// One shared bit is enough: a definition with languages 6 answers to 2 and to 4, but not to 8. A
// mask of 0 matches no definition.
bool sharesBits(const QdbMetricDef *d, int languages) { return (d->languages & languages) != 0; }

// Project definitions are passed over, so a metric that has a value for the whole project alone
// counts as having no entity value.
bool hasEntityDef(QdbMetric *metric, int languages) {
  for (QdbMetricDef *d = metric->definitions; d; d = d->next)
    if (!d->project && sharesBits(d, languages)) return true;
  return false;
}

// Selections of the metric lists: every metric, those of a language, those with a project value.
enum { kSelectAll = 0, kSelectLanguage = 2, kSelectProject = 3 };

// Common body of the three public list functions. They all fill listResult, so a call to
// qdb_mListProject also frees the array an earlier qdb_mListAll or qdb_mListLanguage returned. The
// returned count leaves out the null terminator.
int listMetrics(int languages, QdbMetric ***result, int selection, int everyMetric) {
  qdb_mInit();
  std::vector<QdbMetric *> kept;
  for (TblNode *n = metricTable->first; n; n = n->next) {
    auto *metric = static_cast<QdbMetric *>(n->data);
    bool selected = selection == kSelectAll ||
                    (selection == kSelectLanguage && qdb_mIsLanguageMetric(metric, languages)) ||
                    (selection == kSelectProject && qdb_mDefProject(metric, languages));
    // With everyMetric 0, a metric must also have an entity definition for the languages, which
    // drops those bound by qdb_mBindProject alone. A nonzero everyMetric skips this second test.
    if (selected && (everyMetric || hasEntityDef(metric, languages))) kept.push_back(metric);
  }
  QdbMetric **array = fillArray(listResult, kept, "qdb_mList");
  if (result) *result = array;
  return static_cast<int>(kept.size());
}

}  // namespace

// Two equal readings mean no definition was added in between, so anything worked out from the
// definitions at the first reading still fits them.
uint64_t qdb_mGeneration() { return definitionsAdded; }
// The id and name wrappers start the registry on first use through the functions they call. The
// name, description and type wrappers just read the metric they are given.
QdbMetric *qdbMetricById(int id) { return qdb_mById(id); }
QdbMetric *qdbMetricLookup(const char *name) { return qdb_mLookup(name); }
const char *qdbMetricName(QdbMetric *metric) { return qdb_mName(metric); }
const char *qdbMetricDescription(QdbMetric *metric) { return qdb_mDescription(metric); }
int qdbMetricType(QdbMetric *metric) { return qdb_mType(metric); }

// Fills the registry once, on first use. The common metrics come before the language builders
// because the builders fetch them by id, and qdb_mById would return null for a slot not yet
// filled.
void qdb_mInit() {
  // Marked first: the builders look metrics up by id, and that must not start the build again.
  if (initRun) return;
  initRun = true;
  ensureTables();
  for (const CommonMetric &m : kCommonMetrics) qdb_mDefine(m.name, m.type, m.id, m.description);
  adaMetricInit();
  cMetricInit();
  ftnMetricInit();
  javaMetricInit();
  jovMetricInit();
  pasMetricInit();
}

// Finds or creates a metric by name. For a name already present, in whatever letter case, the
// existing metric comes back unchanged and the new type, id and description are ignored, so the
// first definition wins. It sets up the tables but doesn't run qdb_mInit, so it can be used before
// and during that build.
QdbMetric *qdb_mDefine(const char *name, int type, int id, const char *description) {
  if (!name) return nullptr;
  ensureTables();
  if (auto *existing = static_cast<QdbMetric *>(tblFind(metricTable, name))) return existing;
  auto *metric = static_cast<QdbMetric *>(memAllocZero(sizeof(QdbMetric), "qdb_mDefine"));
  metric->name = memString(name, "qdb_mDefine");
  metric->id = id;
  metric->type = type;
  metric->description = memString(description, "qdb_mDefine");
  // The key is the metric's own copy of the name, not the caller's string, so it lives as long as
  // the metric.
  tblInsert(metricTable, metric->name, metric);
  // A metric with an id outside 1 to 44 is reachable by name and in the lists, but not through
  // qdb_mById, and it gets no position in a class.
  if (id >= kFirstId && id <= kLastId) idArray[id] = metric;
  return metric;
}

// The one place where definitions are created; the bind functions below differ in which fields
// they fill. Class positions aren't touched here.
QdbMetricDef *qdb_mAddDef(QdbMetric *metric, int languages, const char *filter, QdbMetricClass *metricClass,
                          int project, QdbMetricEntityCallback entityCallback,
                          QdbMetricProjectCallback projectCallback) {
  if (!metric) return nullptr;
  auto *def = static_cast<QdbMetricDef *>(memAllocZero(sizeof(QdbMetricDef), "qdb_mAddDef"));
  def->languages = languages;
  def->filter = memString(filter, "qdb_mAddDef");
  def->metricClass = metricClass;
  def->project = project;
  def->entityCallback = entityCallback;
  def->projectCallback = projectCallback;
  // New definitions go to the front, so searches along the list meet the newest first, and
  // qdb_mDefProject returns the latest of several that match.
  def->next = metric->definitions;
  metric->definitions = def;
  definitionsAdded++;
  return def;
}

QdbMetricDef *qdb_mBindKinds(QdbMetric *metric, int languages, const char *filter,
                             QdbMetricEntityCallback entityCallback) {
  return qdb_mAddDef(metric, languages, filter, nullptr, 0, entityCallback, nullptr);
}

QdbMetricDef *qdb_mBindClass(QdbMetric *metric, QdbMetricClass *metricClass,
                             QdbMetricEntityCallback entityCallback) {
  if (!metricClass) return nullptr;
  // The language mask comes from the class, so the definition can't disagree with it. This gives
  // the metric a value for the class but no position in it; qdb_mBindEntity does both.
  return qdb_mAddDef(metric, metricClass->languages, nullptr, metricClass, 0, entityCallback, nullptr);
}

QdbMetricDef *qdb_mBindEntity(QdbMetric *metric, QdbMetricClass *metricClass,
                              QdbMetricEntityCallback entityCallback) {
  // The id is checked before anything is added, so a refused metric gets neither a definition nor
  // a position. It also keeps the index into positions within 1 to 44.
  if (!metric || !metricClass || metric->id < kFirstId || metric->id > kLastId) return nullptr;
  QdbMetricDef *def = qdb_mBindClass(metric, metricClass, entityCallback);
  QdbMetricClass *c = metricClass;
  int id = metric->id;
  // Binding a member again still adds a second definition, but its position and the count stay as
  // they were.
  if (c->positions[id]) return def;
  // Provisional: the new member goes last, which is already right when its id is above all the
  // others, as it is for the first member, where highId is still 0.
  c->positions[id] = ++c->count;
  // Positions stay 1..n in ascending id order whatever order members come in.
  if (id < c->highId) {
    // Renumbers from the lowest member up. With 22 and 35 at positions 1 and 2, adding 24 first
    // gives it 3; the loop then sets 22 to 1, 24 to 2 and 35 to 3. It starts at id when that is
    // below lowId, since lowId is updated only afterwards.
    int position = 0;
    for (int i = id < c->lowId ? id : c->lowId; i <= c->highId; i++)
      if (c->positions[i]) c->positions[i] = ++position;
  }
  if (id < c->lowId) c->lowId = id;
  if (id > c->highId) c->highId = id;
  return def;
}

QdbMetricDef *qdb_mBindProject(QdbMetric *metric, int languages, QdbMetricProjectCallback projectCallback) {
  // The project flag of 1 hides this definition from the entity tests and makes qdb_mDefProject
  // find it.
  return qdb_mAddDef(metric, languages, nullptr, nullptr, 1, nullptr, projectCallback);
}

// Always makes a new class, even if the name and languages are already in use; qdb_mClassLookup
// would then keep returning the older one.
QdbMetricClass *qdb_mClassCreate(int languages, const char *name) {
  auto *c = static_cast<QdbMetricClass *>(memAllocZero(sizeof(QdbMetricClass), "qdb_mClassCreate"));
  c->name = memString(name, "qdb_mClassCreate");
  c->languages = languages;
  // An empty range, low above high: loops over the members of a new class run zero times, and the
  // first member bound sets both ends.
  c->lowId = QDB_METRIC_ID_SLOTS;
  c->highId = 0;
  if (classRing) {
    // The newest class points to the oldest. With A and B present, B leads to A; adding C makes C
    // point to A and B point to C, so a walk from classRing->next goes A, B, C.
    c->next = classRing->next;
    classRing->next = c;
  } else {
    c->next = c;
  }
  classRing = c;
  return c;
}

void qdb_mClassList(int languages, QdbMetricClass ***result, int *count) {
  qdb_mInit();
  std::vector<QdbMetricClass *> kept;
  if (classRing) {
    QdbMetricClass *c = classRing;
    do {
      c = c->next;  // the oldest first
      // The mask must be equal here, unlike the shared bit test for definitions; 0 asks for every
      // class.
      if (!languages || c->languages == languages) kept.push_back(c);
    } while (c != classRing);
  }
  QdbMetricClass **array = fillArray(classListResult, kept, "qdb_mClassList");
  if (result) *result = array;
  if (count) *count = static_cast<int>(kept.size());
}

// Searches oldest first, ignoring case in the name. It doesn't run qdb_mInit, so it sees just the
// classes created so far, and here languages 0 isn't a wildcard.
QdbMetricClass *qdb_mClassLookup(int languages, const char *name) {
  if (!classRing || !name) return nullptr;
  QdbMetricClass *c = classRing;
  do {
    c = c->next;
    if (c->languages == languages && strICmp(c->name, name) == 0) return c;
  } while (c != classRing);
  return nullptr;
}

void qdb_mClassMetrics(QdbMetricClass *metricClass, QdbMetric ***result, int *count) {
  // The writer asks for every entity it writes: the members go straight into the result.
  size_t members = 0;
  // Counted first so the array gets its exact size. Ascending ids match the positions: members 22,
  // 24 and 35 fill slots 0, 1 and 2, where slot k holds the metric at position k + 1.
  if (metricClass && idArray)
    for (int id = metricClass->lowId; id <= metricClass->highId; id++) members += metricClass->positions[id] != 0;
  QdbMetric **array = nullptr;
  if (metricClass) {
    array = renewArray(classMetricsResult, members, "qdb_mClassMetrics");
    size_t k = 0;
    if (idArray)
      for (int id = metricClass->lowId; id <= metricClass->highId; id++)
        if (metricClass->positions[id]) array[k++] = idArray[id];
  } else {
    // Without a class the caller gets a null array and count 0, whereas a class with no members
    // gives an array holding just the null terminator.
    memFree(classMetricsResult, "qdb_mClassMetrics");
    classMetricsResult = nullptr;
  }
  if (result) *result = array;
  if (count) *count = static_cast<int>(members);
}

const char *qdb_mClassName(QdbMetricClass *metricClass) { return metricClass ? metricClass->name : nullptr; }

// The position counts from 1, so 0 means the metric isn't a member or has an id that can't be one.
int qdb_mClassIndex(QdbMetricClass *metricClass, QdbMetric *metric) {
  if (!metricClass || !metric || metric->id < kFirstId || metric->id > kLastId) return 0;
  return metricClass->positions[metric->id];
}

int qdb_mClassCount(QdbMetricClass *metricClass) { return metricClass ? metricClass->count : 0; }

QdbMetricDef *qdb_mDefProject(QdbMetric *metric, int languages) {
  if (!metric) return nullptr;
  for (QdbMetricDef *d = metric->definitions; d; d = d->next)
    if (d->project && sharesBits(d, languages)) return d;
  return nullptr;
}

// Entity and project definitions both count here, unlike in the two tests that follow.
int qdb_mIsLanguageMetric(QdbMetric *metric, int languages) {
  if (!metric || !languages) return 0;
  for (QdbMetricDef *d = metric->definitions; d; d = d->next)
    if (sharesBits(d, languages)) return 1;
  return 0;
}

int qdb_mIsEntityMetric(QdbMetric *metric, int languages) {
  return metric && hasEntityDef(metric, languages) ? 1 : 0;
}

int qdb_mIsProjectMetric(QdbMetric *metric, int languages) { return qdb_mDefProject(metric, languages) ? 1 : 0; }

int qdb_mId(QdbMetric *metric) { return metric ? metric->id : 0; }
const char *qdb_mName(QdbMetric *metric) { return metric ? metric->name : nullptr; }
int qdb_mType(QdbMetric *metric) { return metric ? metric->type : 0; }
const char *qdb_mDescription(QdbMetric *metric) { return metric ? metric->description : nullptr; }

QdbMetric *qdb_mLookup(const char *name) {
  qdb_mInit();
  if (!name) return nullptr;
  // The writer asks for the same few metrics by name for every routine it stores: the metrics found last
  // are tried first, by their exact name (no two metrics' names differ in letter case alone).
  constexpr size_t kRecent = 8;
  thread_local QdbMetric *recent[kRecent] = {};
  thread_local size_t nextRecent = 0;
  // An exact match ends the search without the table. A name in other letter case misses here and
  // is found by tblFind. The kept pointers stay valid because metrics are never freed in this
  // module.
  for (QdbMetric *metric : recent)
    if (metric && std::strcmp(metric->name, name) == 0) return metric;
  auto *found = static_cast<QdbMetric *>(tblFind(metricTable, name));
  // The slots are reused in turn, so the ninth find replaces the first. Names that aren't found
  // are not remembered.
  if (found) recent[nextRecent++ % kRecent] = found;
  return found;
}

QdbMetric *qdb_mById(int id) {
  qdb_mInit();
  return id >= kFirstId && id <= kLastId ? idArray[id] : nullptr;
}

// Unknown names are skipped, so the result can be shorter than the input and its indexes needn't
// line up with names. A name given twice appears twice.
int qdb_mLookupNames(const char *const *names, int count, QdbMetric ***result) {
  qdb_mInit();
  std::vector<QdbMetric *> found;
  for (int i = 0; names && i < count; i++)
    if (QdbMetric *metric = qdb_mLookup(names[i])) found.push_back(metric);
  QdbMetric **array = fillArray(lookupNamesResult, found, "qdb_mLookupNames");
  if (result) *result = array;
  return static_cast<int>(found.size());
}

// Just the array belongs to this operation; the strings are the metrics' own and outlast the next
// call. Null entries are skipped, which shifts later names forward.
const char **qdb_mNames(QdbMetric *const *metrics, int count) {
  std::vector<const char *> names;
  for (int i = 0; metrics && i < count; i++)
    if (metrics[i]) names.push_back(metrics[i]->name);
  return fillArray(namesResult, names, "qdb_mNames");
}

int qdb_mListAll(QdbMetric ***result) { return listMetrics(0, result, kSelectAll, 1); }

int qdb_mListLanguage(int languages, QdbMetric ***result, int everyMetric) {
  return listMetrics(languages, result, kSelectLanguage, everyMetric);
}

// Passing 1 for everyMetric matters: with 0, metrics that have a project value but no entity value
// would be missing.
int qdb_mListProject(int languages, QdbMetric ***result) {
  return listMetrics(languages, result, kSelectProject, 1);
}
