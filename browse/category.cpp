// Entity-name categories. A category table is small (fifteen names at most),
// so a lookup walks it in name order and the first category whose kinds admit
// the entity wins: a kind both "Class Names" and "Type Names" admit is a class
// name. The cost of a lookup is the database's search for the entity of the
// name nearest the position, which the file's prepared name table makes fast.
#include "browse/category.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "base/mem.h"
#include "base/table.h"
#include "qdb/index/db.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/file_table.h"
#include "qdb/index/lookup.h"

namespace {

struct CategoryRow {
  int languageBit;
  const char *name, *kinds;
};

// In the order the languages add their rows.
const CategoryRow kRows[] = {
    {1, "Package Names", "ada package"},
    {1, "Subprogram Names", "ada function,ada procedure"},
    {1, "Type Names", "ada type"},
    {2, "Class Names", "c class"},
    {2, "Enumerator Names", "c enumerator"},
    {2, "Function Names", "c function"},
    {2, "Macro Names", "c macro"},
    {2, "Namespace Names", "c namespace"},
    {2, "Type Names", "c typedef,c struct,c union,c enum"},
    {4, "Block Names", "fortran pointer,fortran common,fortran datapool"},
    {4, "Module Names", "fortran module"},
    {4, "Subprogram Names", "fortran block data,fortran entry,fortran function,fortran main,fortran subroutine"},
    {4, "Type Names", "fortran type"},
    {8, "Class Names", "java class ~anonymous"},
    {8, "Interface Names", "java interface"},
    {8, "Method Names", "java method"},
    {8, "Package Names", "java package"},
    {16, "Compool Names", "jovial compool"},
    {16, "Subroutine Names", "jovial subroutine"},
    {16, "Type Names", "jovial type"},
    {32, "Module Names", "pascal module"},
    {32, "Routine Names", "pascal function,pascal procedure"},
    {32, "Type Names", "pascal type"},
};

const char *const kOffSwitch = "ZOT_DISABLE_ENTITY_SYNTAX_HIGHLIGHT";
const char *const kOptimizeSwitch = "ZOT_DISABLE_ENTITY_SYNTAX_HIGHLIGHT_OPTIMIZE";

bool off = false;
// The names of the last Categories call: copies, since the table they came from is gone.
std::vector<std::string> lastNameTexts;
std::vector<const char *> lastNames;  // null-terminated

void freeCategory(void *, void *data) { delete static_cast<Category *>(data); }

bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

Category::Category(const char *name, const char *kinds)
    : name_(memString(name ? name : "", "Category")), kinds_(memString(kinds ? kinds : "", "Category")) {}

Category::~Category() {
  memFree(name_, "Category");
  memFree(kinds_, "Category");
}

void Category::addKinds(const char *kinds) {
  std::string joined = std::string(kinds_) + "," + (kinds ? kinds : "");
  memFree(kinds_, "Category");
  kinds_ = memString(joined.c_str(), "Category");
}

int categoryInit() {
  static bool started = false;
  if (!started) {
    started = true;
    off = std::getenv(kOffSwitch) != nullptr;
  }
  return 1;
}

void categoryAddKinds(TblTable *table, const char *name, const char *kinds) {
  if (!table || !name) return;
  void *found = nullptr;
  if (tblLookup(table, name, &found) == 0) {
    static_cast<Category *>(found)->addKinds(kinds);
    return;
  }
  auto *category = new Category(name, kinds);
  tblInsert(table, (void *)category->name(), category);
}

TblTable *categoryTableForLanguages(int mask) {
  TblTable *table = tblCreate(1, tblCBCompareNoCase, freeCategory);
  for (int bit = 1; bit <= 32; bit <<= 1) {
    if (!(mask & bit)) continue;
    for (const CategoryRow &row : kRows)
      if (row.languageBit == bit) categoryAddKinds(table, row.name, row.kinds);
  }
  return table;
}

int Categories(const char ***names) {
  categoryInit();
  if (off) return 0;
  TblTable *table = categoryTableForLanguages(qdbDbLanguage());
  lastNameTexts.clear();
  lastNames.clear();
  for (TblNode *n = table->first; n; n = n->next) lastNameTexts.emplace_back(static_cast<Category *>(n->data)->name());
  tblDestroy(table);
  for (const std::string &name : lastNameTexts) lastNames.push_back(name.c_str());
  lastNames.push_back(nullptr);
  if (names) *names = lastNames.data();
  return int(lastNames.size() - 1);
}

CategorySet::CategorySet(QdbEntity *file)
    : file_(file), table_(categoryTableForLanguages(qdbEntityLanguage(file))) {
  categoryInit();
  if (!off && file && !std::getenv(kOptimizeSwitch)) qdb_fFileNameTable(qdb_eEntityFile(file));
}

CategorySet::~CategorySet() { tblDestroy(table_); }

const char *CategorySet::Lookup(const char *text, int32_t line, int32_t column) {
  if (off || !text || !file_) return nullptr;
  unsigned char first = static_cast<unsigned char>(text[0]);
  if (!isAsciiLetter(first) && first != '~' && first != '_' && first != '$') return nullptr;
  QdbEntity *entity = qdbLookupCompool(file_, text, line, column, nullptr);
  if (!entity) return nullptr;
  for (TblNode *n = table_->first; n; n = n->next) {
    auto *category = static_cast<Category *>(n->data);
    if (qdbEntityKindCheck(entity, category->kinds())) return category->name();
  }
  return nullptr;
}
