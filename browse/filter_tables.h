// The predefined filters of each language as constant rows, and what the
// filter module needs to make them. Values left out of a row are 0 or none.
#pragma once

#include "browse/filter_select.h"

enum { FILTER_ALWAYS = 0, FILTER_ASSEMBLER = 1, FILTER_DIALECT_1 = 2, FILTER_DIALECT_2 = 3 };

struct FilterRow {
  const char *title = nullptr;
  const char *kinds = nullptr;
  const char *library = nullptr;
  const char *hasKinds = nullptr, *hasEntityKinds = nullptr, *hasNotKinds = nullptr, *hasNotEntityKinds = nullptr;
  int sort = 0, display = 0, layout = 0, mode = 0;
  const char *layoutArgument = nullptr;
  int closed = 0;
  filterSelect select = nullptr;
  int condition = FILTER_ALWAYS;  // or the project setting the row needs
};

struct FilterTable {
  const char *label;  // null for the default filters
  int languageBit;    // 0 for the default filters
  const FilterRow *rows;
  int count;
};

const FilterTable &filterTableDefault();
const FilterTable &filterTableAda();
const FilterTable &filterTableC();
const FilterTable &filterTableFortran();
const FilterTable &filterTableJava();
const FilterTable &filterTableJovial();
const FilterTable &filterTablePascal();
