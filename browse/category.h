// Entity-name categories for syntax colouring: which kind of entity an
// identifier of a source file names ("Class Names", "Macro Names"), per
// language. ZOT_DISABLE_ENTITY_SYNTAX_HIGHLIGHT, read once at the first use of
// the module, switches the categories off for the run;
// ZOT_DISABLE_ENTITY_SYNTAX_HIGHLIGHT_OPTIMIZE, read whenever a set is made,
// only skips preparing the file's name table: the answers stay the same.
#pragma once
#include <cstdint>

struct QdbEntity;
struct TblTable;

// One category of a table: its name and the kind filter of the entities it covers.
class Category {
 public:
  Category(const char *name, const char *kinds);
  ~Category();
  Category(const Category &) = delete;
  Category &operator=(const Category &) = delete;

  const char *name() const { return name_; }
  const char *kinds() const { return kinds_; }
  void addKinds(const char *kinds);  // joined with ","

 private:
  char *name_;
  char *kinds_;
};

int categoryInit();  // 1; reads the off switch once
// A new table of the languages' categories keyed by name without regard to case (mask: 1 Ada,
// 2 C/C++, 4 Fortran, 8 Java, 16 Jovial, 32 Pascal); the caller destroys it with tblDestroy.
TblTable *categoryTableForLanguages(int mask);
void categoryAddKinds(TblTable *table, const char *name, const char *kinds);
// The category names of the open database's languages in name order; the array stays valid until
// the next call. 0 with names untouched when the categories are off.
int Categories(const char ***names);

// The categories of the identifiers of one source file.
class CategorySet {
 public:
  explicit CategorySet(QdbEntity *file);
  ~CategorySet();
  CategorySet(const CategorySet &) = delete;
  CategorySet &operator=(const CategorySet &) = delete;

  // The category of the entity the identifier at the line and column names; null for none.
  const char *Lookup(const char *text, int32_t line, int32_t column);

 private:
  QdbEntity *file_;
  TblTable *table_;
};
