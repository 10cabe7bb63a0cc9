// The grammar's part in declaration tests that call the declaration actions themselves: a package
// P of the bench to declare in, type heads as the type declaration makes them, identifier lists,
// names, type marks, subtype indications, literals, choices and selected components built by the
// actions the parser would call for them, and the release of what a test keeps.
//
//   AdaAnalysis a;
//   AdaDeclarationSteps steps{a, "p.ads"};
//   ExpNode *head = nullptr;
//   expObjectD(steps.scope, steps.identifiers({{"X", 2, 4}}), &head);
//   expObjectDTypeInit(steps.scope, head, 0, 0, steps.indication("Integer", 2, 8), steps.literal("0"), &out);
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ada/library/asym.h"
#include "ada/semantics/exp.h"
#include "tests/ada/semantics/analysis_fixture.h"

struct AdaId {
  const char *text;
  uint32_t line;
  uint16_t column;
};
using AdaIds = std::vector<AdaId>;

struct AdaDeclarationSteps {
  AdaAnalysis &analysis;
  AcDeclEntity *package = nullptr;  // package P, its spec's scope below
  ASYMHandle scope{};

  AdaDeclarationSteps(AdaAnalysis &a, const char *file);
  void finish();  // the error state cleared and the lookup cache freed

  // type <name>: an incomplete type (kind 71) with its type symbol, at its position.
  ASYMHandle typeHead(const char *name, uint32_t line, uint16_t column);
  ASYMHandle subtype(const char *name, AcDeclEntity *of);
  ASYMHandle object(const char *name, AcDeclEntity *type);  // a variable of P, entered

  LsList *identifiers(const AdaIds &ids);  // a list of string references
  ExpNode *name(const char *text, uint32_t line = 9, uint16_t column = 30);  // as an expression
  // A type mark resolved as the parser resolves one; a name of nothing stays without resolution.
  ExpNode *mark(const char *text, uint32_t line, uint16_t column);
  ExpNode *indication(const char *mark, uint32_t line, uint16_t column);  // without constraint
  ExpNode *literal(const char *text);
  ExpNode *null();
  ExpNode *choice(ExpNode *expression);
  ExpNode *choiceRange(const char *low, const char *high);
  ExpNode *others();
  LsList *choices(const std::vector<ExpNode *> &choices);
  ExpNode *selected(const char *prefix, const char *selector);  // a resolved name, or null
  void drop(ExpNode *expression);
  void dropName(ExpNode *name);
};

// A test of declaration actions in P, with the bench's made Standard.
struct AdaDeclarationTest : testing::Test {
  AdaAnalysis a;
  AdaModelBuilder &m = a.model;
  const AdaStandard &std = m.standard();
  AdaDeclarationSteps steps{a, "p.ads"};
  AcDeclEntity *p = steps.package;
  ASYMHandle hp = steps.scope;
  ~AdaDeclarationTest() override { steps.finish(); }
};
