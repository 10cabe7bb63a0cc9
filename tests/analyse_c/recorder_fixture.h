// Drives the declaration recorder as the preprocessor and the parser do, with
// hand-built name token lists: "N::A::f" becomes the parts N, ::, A, ::, f on
// one line at increasing columns; words that are keywords get their token
// codes. Records are read through the recorder's own model (the test view).
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/metrics.h"
#include "analyse_c/parse/token_tables.h"
#include "analyse_c/pp/macro.h"
#include "base/mem.h"

// The token list of a name or type text, at line `line` of `file`.
inline Id ids(DeclFile *file, int line, const std::string &text, int column = 1) {
  Id name = nullptr;
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = 1;
    if (c == ' ') {
      i++;
      continue;
    }
    if (isalpha(c) || c == '_' || c == '$') {
      while (i + n < text.size() && (isalnum(static_cast<unsigned char>(text[i + n])) || text[i + n] == '_' ||
                                     text[i + n] == '$'))
        n++;
    } else if (isdigit(c)) {
      while (i + n < text.size() && isalnum(static_cast<unsigned char>(text[i + n]))) n++;
    } else if (text.compare(i, 3, "...") == 0) {
      n = 3;
    } else if (text.compare(i, 2, "::") == 0) {
      n = 2;
    }
    std::string word = text.substr(i, n);
    int code = isdigit(c) ? TOK_INTEGER_LITERAL : TOK_IDENTIFIER;
    for (int k = 0; k < TOK_CODE_COUNT; k++)
      if (!lexCodeHasText(k) && word == lexClassTexts[k]) code = k;
    name = id_Alloc(code == TOK_IDENTIFIER || code == TOK_INTEGER_LITERAL ? word.c_str() : nullptr, code, line,
                    column + int(i), file, name);
    i += n;
  }
  return name;
}

inline char *text(const char *t) { return t ? memString(t, "decl") : nullptr; }

inline int flagsOf(const DeclEntity *e) { return e ? e->flags : -1; }
inline std::string str(const char *t) { return t ? t : "(none)"; }

// Every live entity of a kind and name, in the order made.
inline std::vector<DeclEntity *> entitiesNamed(int kind, const char *name) {
  std::vector<DeclEntity *> found;
  for (DeclEntity *e : declViewEntities())
    if (e->kind == kind && e->name && strcmp(e->name, name) == 0) found.push_back(e);
  std::sort(found.begin(), found.end(), [](DeclEntity *a, DeclEntity *b) { return a->id < b->id; });
  return found;
}

// The references of a file record as "Kind from -> to", in recording order.
inline std::vector<std::string> refsOf(const DeclFile *file) {
  std::vector<std::string> out;
  for (const DeclRef &r : file->refs)
    out.push_back(std::string(decl_kindName(r.kind)) + " " + decl_nameOf(r.from) + " -> " + decl_nameOf(r.to));
  return out;
}

inline bool hasRef(const DeclFile *file, const std::string &ref) {
  for (const std::string &r : refsOf(file))
    if (r == ref) return true;
  return false;
}

class Recorder : public ::testing::Test {
 protected:
  DeclFile *main = nullptr;

  void SetUp() override {
    macroInit();
    macroSetCacheInclude(0);
    metReset();
    declInit();
    declSetCacheInclude(0);
    declSetCreateSpecialMembers(0);
    declSetSaveDuplRefs(0);
  }
  void TearDown() override {
    declReset();
    metReset();
    macroFinish();
  }
  DeclFile *begin(const char *path = "/src/m.cpp", int cplusplus = 1) {
    main = declCodeFileBegin(path, 100, cplusplus);
    return main;
  }
  // An include of path from the current file, read (the cache did not hold it).
  DeclFile *include(const char *path, int line = 1) {
    DeclFile *current = decl.file;
    DeclEntity *fileEntity = declRefInclude(path, line, 0, current, 0, 0);
    if (!declIncludeCached(path)) return nullptr;
    return declIncludeFileBegin(fileEntity, path, current, 100, 1);
  }
  DeclEntity *declare(DeclFile *f, int line, const char *name, const char *type, const char *params,
                      int isConst = 0) {
    return declEntityFunctionDeclare(ids(f, line, name), type ? ids(f, line, type, 40) : nullptr, text(params),
                                     isConst, 0, 0, 0);
  }
  DeclEntity *define(DeclFile *f, int line, const char *name, const char *type, const char *params,
                     int isConst = 0) {
    DeclEntity *e = declEntityFunctionBegin(ids(f, line, name), type ? ids(f, line, type, 40) : nullptr,
                                            text(params), isConst, 0, 0, 0, 0);
    return e;
  }
  // A function definition with its body ended on the same line.
  DeclEntity *defined(DeclFile *f, int line, const char *name, const char *type, const char *params) {
    DeclEntity *e = define(f, line, name, type, params);
    declEntityFunctionEnd(line, 99);
    return e;
  }
  DeclEntity *variable(DeclFile *f, int line, const char *name, const char *type, int refKind = DR_DEFINITION) {
    return declEntityVariable(ids(f, line, name), type ? ids(f, line, type, 40) : nullptr, nullptr, refKind, nullptr);
  }
  DeclEntity *classBegin(DeclFile *f, int line, const char *name, int tag = 1) {
    return declEntityClassBegin(tag, name ? ids(f, line, name) : nullptr, 0);
  }
};
