// Declarations of a settings unit's plain accessors from its key table. A
// table row is X(form, Name, number, key, default); the unit's header says
//   #define P_DECLARE(form, Name, number, key, fallback) PROJ_DECLARE_##form(prefix, Name)
// and expands its table with it. Forms: FLAG (byte) and INT in status (S) or
// value (V) form, TEXT in status form, LIST in list (L) or count (N) form, or per file (F: the file
// first, and a found flag, 1 when stored).
#pragma once

#define PROJ_DECLARE_FLAG_S(P, Name) int P##Get##Name(int *value); void P##Set##Name(int value);
#define PROJ_DECLARE_FLAG_V(P, Name) int P##Get##Name(); void P##Set##Name(int value);
#define PROJ_DECLARE_INT_S(P, Name) int P##Get##Name(int *value); void P##Set##Name(int value);
#define PROJ_DECLARE_TEXT_S(P, Name) int P##Get##Name(const char **value); void P##Set##Name(const char *value);
#define PROJ_DECLARE_LIST_L(P, Name) \
  int P##Get##Name(const char ***list, int *count); void P##Set##Name(const char *const *list, int count);
#define PROJ_DECLARE_LIST_N(P, Name) \
  int P##Get##Name(const char ***list); void P##Set##Name(const char *const *list, int count);
#define PROJ_DECLARE_LIST_F(P, Name)                                                 \
  int P##Get##Name(const char *file, const char ***list, int *count, int *found); \
  void P##Set##Name(const char *file, const char *const *list, int count);

// The value a status-form accessor gives (its default when the key is not stored).
inline int projValue(int (*getter)(int *)) {
  int value = 0;
  getter(&value);
  return value;
}
inline const char *projText(int (*getter)(const char **)) {
  const char *value = nullptr;
  getter(&value);
  return value;
}
