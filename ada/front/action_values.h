// What the grammar actions share: reading and writing the parts of a value,
// freeing a consumed token text, and reporting a failed semantic operation.
#pragma once

#include "ada/front/scanner.h"
#include "ada/front/semantic_errors.h"
#include "ada/semantics/exp.h"
#include "base/list.h"
#include "base/mem.h"

inline void actTextFree(const AdaParseValue &v) { memFree(v.text, "yyparse"); }

// A non-zero status leaves the semantic analysis's error pending: the reporter decides on it.
inline void actReport(int status) {
  if (status != 0) yacc_SemErrReport();
}

// An operation's result, null when the operation failed (read after the operation wrote it).
inline ExpNode *actNullOnFailure(int status, ExpNode *const *result) { return status == 0 ? *result : nullptr; }

inline LsList *actList(const AdaParseValue &v) { return static_cast<LsList *>(v.pointer); }
inline ExpNode *actNode(const AdaParseValue &v) { return static_cast<ExpNode *>(v.pointer); }

inline void actSetPointer(AdaParseValue &value, void *p) {
  value = AdaParseValue{};
  value.pointer = p;
}

inline void actSetHandle(AdaParseValue &value, ASYMHandle h) {
  value = AdaParseValue{};
  value.handle = h;
}

inline void actSetInteger(AdaParseValue &value, int n) {
  value = AdaParseValue{};
  value.integer = n;
}
