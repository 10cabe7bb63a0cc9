// How the C/C++ unit's plain accessors reach their keys: one call of the
// settings interface with the key's legacy number and key text, plus the
// key's default when nothing is stored (never written back). The macros write
// a getter and its setter from one row; a family of keys is one table of such
// rows, X(form, Name, number, key, default), from which C_KEY_ACCESSORS makes
// the accessors and C_KEY_ROW the (key, number) rows the checks read.
#pragma once

#include <string>
#include <vector>

#include "project/held_values.h"
#include "project/settings.h"

// One key of a family: its key text and legacy attribute number.
struct cProjKeyRow {
  const char *key;
  int number;
};

namespace ckeys {

// Status forms: 0 stored, 1 not (the place gets the default).
int flagOf(int number, const char *key, const char *file, int fallback, int *value);
int intOf(int number, const char *key, int fallback, int *value);
int textOf(int number, const char *key, const char *fallback, HeldText &held, const char **value);
// List form: 0 stored, else 1 with null and count 0.
int listOf(int number, const char *key, const char *file, HeldList &held, const char ***list, int *count);
// A per-file list as listOf, and found 1 when stored, else 0.
int fileListOf(int number, const char *key, const char *file, HeldList &held, const char ***list, int *count,
               int *found);
// Stores the texts as the key's list (file null: the project's).
void storeTexts(int number, const char *key, const char *file, const std::vector<std::string> &texts);
// Appends the text (null as "") to the key's stored list, without a duplicate test.
void appendText(int number, const char *key, const char *file, const char *text);
// A colour list: the stored rows (1), or the defaults themselves (0) when asked for, when none are
// stored, or when the stored count differs from the defaults' while an exact count is wanted.
int colorsOf(const cProjKeyRow &row, const char **defaults, int defaultCount, bool exactCount, int wantDefaults,
             HeldList &held, const char ***list, int *count);

// The comment collection mode (0 none, 1 before, 2 after): single-language the flag byte of the
// language's number with an empty key text (default fallback); multi-language CommentCollect, then
// CommentStyle "before" (any case) 1 and anything else 2 (default 0). 0 stored, 1 not. With afterNamed
// (Java's rule) CommentStyle "after" (any case) is 2 and anything else 1.
int commentModeOf(int number, int *mode, int fallback = 2, bool afterNamed = false);
void storeCommentMode(int number, int mode);

}  // namespace ckeys

// Plain accessors of a unit whose names start with P: flag byte or int in status or value form, text in status
// or value form (or a setter alone), string list in list or count form, for
// the project or per file.
#define PROJ_FLAG_S(P, Name, number, key, fallback)                                                     \
  int P##Get##Name(int *value) { return ckeys::flagOf(number, key, nullptr, fallback, value); } \
  void P##Set##Name(int value) { qdb_pSetByte(number, key, nullptr, value); }
#define PROJ_FLAG_V(P, Name, number, key, fallback)              \
  int P##Get##Name() {                                   \
    int value = 0;                                         \
    ckeys::flagOf(number, key, nullptr, fallback, &value); \
    return value;                                          \
  }                                                        \
  void P##Set##Name(int value) { qdb_pSetByte(number, key, nullptr, value); }
#define PROJ_INT_S(P, Name, number, key, fallback)                                             \
  int P##Get##Name(int *value) { return ckeys::intOf(number, key, fallback, value); } \
  void P##Set##Name(int value) { qdb_pSetInt(number, key, nullptr, value); }
#define PROJ_TEXT_S(P, Name, number, key, fallback)                 \
  int P##Get##Name(const char **value) {                    \
    static HeldText held;                                     \
    return ckeys::textOf(number, key, fallback, held, value); \
  }                                                           \
  void P##Set##Name(const char *value) { qdb_pSetString(number, key, nullptr, value); }
#define PROJ_TEXT_V(P, Name, number, key, fallback)           \
  const char *P##Get##Name() {                        \
    static HeldText held;                               \
    const char *value = nullptr;                        \
    ckeys::textOf(number, key, fallback, held, &value); \
    return value;                                       \
  }                                                     \
  void P##Set##Name(const char *value) { qdb_pSetString(number, key, nullptr, value); }
#define PROJ_TEXT_SET(P, Name, number, key, fallback) \
  void P##Set##Name(const char *value) { qdb_pSetString(number, key, nullptr, value); }
#define PROJ_LIST_L(P, Name, number, key)                                \
  int P##Get##Name(const char ***list, int *count) {             \
    static HeldList held;                                          \
    return ckeys::listOf(number, key, nullptr, held, list, count); \
  }                                                                \
  void P##Set##Name(const char *const *list, int count) { qdb_pSetStringList(number, key, nullptr, list, count); }
#define PROJ_LIST_LF(P, Name, number, key)                                          \
  int P##Get##Name(const char *file, const char ***list, int *count) {      \
    static HeldList held;                                                     \
    return ckeys::listOf(number, key, file, held, list, count);               \
  }                                                                           \
  void P##Set##Name(const char *file, const char *const *list, int count) { \
    qdb_pSetStringList(number, key, file, list, count);                       \
  }
#define PROJ_LIST_N(P, Name, number, key)                                  \
  int P##Get##Name(const char ***list) {                           \
    static HeldList held;                                            \
    int count = 0;                                                   \
    ckeys::listOf(number, key, nullptr, held, list, &count);         \
    return count;                                                    \
  }                                                                  \
  void P##Set##Name(const char *const *list, int count) { qdb_pSetStringList(number, key, nullptr, list, count); }

// A single-language unit's table rows made into accessors (see project/key_declarations.h):
//   #define P_ACCESSORS(form, Name, number, key, fallback) PROJ_KEY_##form(prefix, Name, number, key, fallback)
#define PROJ_KEY_FLAG_S(P, Name, number, key, fallback) PROJ_FLAG_S(P, Name, number, key, fallback)
#define PROJ_KEY_FLAG_V(P, Name, number, key, fallback) PROJ_FLAG_V(P, Name, number, key, fallback)
#define PROJ_KEY_INT_S(P, Name, number, key, fallback) PROJ_INT_S(P, Name, number, key, fallback)
#define PROJ_KEY_TEXT_S(P, Name, number, key, fallback) PROJ_TEXT_S(P, Name, number, key, fallback)
#define PROJ_KEY_LIST_L(P, Name, number, key, fallback) PROJ_LIST_L(P, Name, number, key)
#define PROJ_KEY_LIST_N(P, Name, number, key, fallback) PROJ_LIST_N(P, Name, number, key)
#define PROJ_KEY_LIST_F(P, Name, number, key, fallback)                                   \
  int P##Get##Name(const char *file, const char ***list, int *count, int *found) {         \
    static HeldList held;                                                                  \
    return ckeys::fileListOf(number, key, file, held, list, count, found);                 \
  }                                                                                        \
  void P##Set##Name(const char *file, const char *const *list, int count) {                \
    qdb_pSetStringList(number, key, file, list, count);                                    \
  }

// The C/C++ unit's forms.
#define C_FLAG_S(Name, number, key, fallback) PROJ_FLAG_S(cProj, Name, number, key, fallback)
#define C_FLAG_V(Name, number, key, fallback) PROJ_FLAG_V(cProj, Name, number, key, fallback)
#define C_INT_S(Name, number, key, fallback) PROJ_INT_S(cProj, Name, number, key, fallback)
#define C_TEXT_S(Name, number, key, fallback) PROJ_TEXT_S(cProj, Name, number, key, fallback)
#define C_TEXT_V(Name, number, key, fallback) PROJ_TEXT_V(cProj, Name, number, key, fallback)
#define C_TEXT_SET(Name, number, key, fallback) PROJ_TEXT_SET(cProj, Name, number, key, fallback)
#define C_LIST_L(Name, number, key) PROJ_LIST_L(cProj, Name, number, key)
#define C_LIST_LF(Name, number, key) PROJ_LIST_LF(cProj, Name, number, key)
#define C_LIST_N(Name, number, key) PROJ_LIST_N(cProj, Name, number, key)

// A family table's rows made into accessors, or into (key, number) rows.
#define C_KEY_ACCESSORS(form, Name, number, key, fallback) C_KEY_##form(Name, number, key, fallback)
#define C_KEY_ROW(form, Name, number, key, fallback) cProjKeyRow{key, number},
#define C_KEY_FLAG_S(Name, number, key, fallback) C_FLAG_S(Name, number, key, fallback)
#define C_KEY_FLAG_V(Name, number, key, fallback) C_FLAG_V(Name, number, key, fallback)
#define C_KEY_INT_S(Name, number, key, fallback) C_INT_S(Name, number, key, fallback)
#define C_KEY_TEXT_S(Name, number, key, fallback) C_TEXT_S(Name, number, key, fallback)
#define C_KEY_TEXT_V(Name, number, key, fallback) C_TEXT_V(Name, number, key, fallback)
#define C_KEY_TEXT_SET(Name, number, key, fallback) C_TEXT_SET(Name, number, key, fallback)
#define C_KEY_LIST_L(Name, number, key, fallback) C_LIST_L(Name, number, key)
#define C_KEY_LIST_N(Name, number, key, fallback) C_LIST_N(Name, number, key)
