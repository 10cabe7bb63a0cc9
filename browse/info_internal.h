// The records of the information-tree model as its own files see them: the
// definitions with their options, the fields, tokens and views.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "base/str.h"
#include "browse/info.h"

// Maps keyed by zero-terminated texts compared without regard to ASCII case, as strICmp compares them;
// the keys are not copied and must outlive the map.
struct InfoNoCaseHash {
  size_t operator()(const char *s) const {
    uint64_t h = 1469598103934665603ull;
    for (; *s; s++) h = (h ^ uint8_t(*s >= 'A' && *s <= 'Z' ? *s + ('a' - 'A') : *s)) * 1099511628211ull;
    return size_t(h);
  }
};
struct InfoNoCaseEqual {
  bool operator()(const char *a, const char *b) const { return strICmp(a, b) == 0; }
};
template <typename Value>
using InfoNameMap = std::unordered_map<const char *, Value, InfoNoCaseHash, InfoNoCaseEqual>;

struct QdbEntity;
struct QdbReference;

enum { INFO_OPTION_COUNT = 11 };

// One row of the option table: the option's bits and, for a choice option, its values with their bits.
struct InfoOptionRow {
  const char *name;
  uint32_t mask;
  const char *const *values;  // null-terminated; null for an on/off option
  const uint32_t *bits;       // the bit of each value; for an on/off option: on, off
};

struct InfoFieldDef {
  char *language, *title, *fullName;
  uint32_t optionWord;
  int userValue, startState, recursive;
  int optionCount;
  const char *optionNames[INFO_OPTION_COUNT + 1];  // null-terminated
  const InfoOptionRow *options[INFO_OPTION_COUNT];
  int current[INFO_OPTION_COUNT];  // value index: on/off 1 on, 0 off; choice the value's position
};

// Position of the option among the definition's options (name without regard to case), or -1.
int info_OptionPosition(const InfoFieldDef *definition, const char *optionName);
// 1 when the index names a value of the option (0 or 1 for an on/off option).
int info_OptionIndexValid(const InfoOptionRow *option, int index);
int info_OptionValueCount(const InfoOptionRow *option);  // 0 for an on/off option
int info_OptionValueIndex(const InfoOptionRow *option, const char *text);  // -1 for none
InfoFieldBuilder info_ViewBuilder(int32_t entityKind);  // null when none is registered

struct InfoField;
void info_TokensFree(InfoField *field);  // the whole line; the field has no tokens afterwards

struct InfoToken {
  int kind;
  char *text;  // own copy, or null
  QdbEntity *entity;
  InfoToken *next;
};

struct InfoReferenceData {
  QdbEntity *file, *entity, *scope;
  int32_t kind, line, column;
  QdbEntity *shown;
};

struct InfoField {
  InfoView *view;
  InfoField *parent;
  InfoFieldDef *definition;
  QdbEntity *entity;
  int isReference;
  InfoReferenceData reference;
  QdbReference *savedReference;
  int childrenBuilt, tokensBuilt, hasChildren, mark, state, flags;
  uint32_t optionWord;
  int options[INFO_OPTION_COUNT];  // own copy of the definition's current values
  QdbReference **entityRefs, **fileRefs;  // the view's cached arrays
  InfoToken *endMarker, *lastToken, *reading;
  void *userData;
  InfoUserDataFree userDataFree;
  InfoFieldBuilder childBuilder;
  InfoTokenBuilder tokenBuilder;
  InfoField **children;  // null-terminated, or null
};

struct InfoView {
  InfoField *root;
  std::unordered_map<QdbEntity *, QdbReference **> entityRefs, fileRefs;  // arrays freed with the view
};
