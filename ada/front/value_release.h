// The release of the values the parser drops: in error recovery, when a parse is abandoned, the
// automaton frees each value it pops or discards that nothing has taken over yet (grammar.y names
// the symbols of each kind in its destructors). A resolver node is released as the semantic analysis
// releases it; a list as its maker made it.
#pragma once

#include "ada/front/scanner.h"

enum YaccValueKind {
  YACC_VALUE_NAME,             // a name, a prefix, a type mark
  YACC_VALUE_EXPRESSION,       // an expression, a condition, a primary
  YACC_VALUE_AGGREGATE,
  YACC_VALUE_ASSOCIATION,      // a component or pragma argument association
  YACC_VALUE_SELECTOR,
  YACC_VALUE_ATTRIBUTE,
  YACC_VALUE_ATTRIBUTE_DESIGNATOR,
  YACC_VALUE_RANGE,
  YACC_VALUE_DISCRETE_RANGE,
  YACC_VALUE_CONSTRAINT,
  YACC_VALUE_FLOATING_CONSTRAINT,
  YACC_VALUE_FIXED_CONSTRAINT,
  YACC_VALUE_SUBTYPE_INDICATION,
  YACC_VALUE_ARRAY_DEFINITION,
  YACC_VALUE_CHOICE,
  YACC_VALUE_ITERATION_SCHEME,
  YACC_VALUE_DECLARATION_HEAD,  // the entities of a declaration's identifier list
  YACC_VALUE_ASSOCIATION_LIST,  // the grammar's own list of component associations
  YACC_VALUE_RANGE_LIST,        // the grammar's own list of discrete ranges
};

// Frees what value.pointer holds as a value of that kind (nothing when null) and clears it.
void yaccValueDrop(AdaParseValue &value, YaccValueKind kind);

// The release of one node the semantic analysis made (never a list kind): the resolver's own
// by default. A parse whose semantic analysis is a test's double, whose nodes are no records, sets
// one that frees nothing; null sets the default back.
using YaccNodeRelease = void (*)(void *node, YaccValueKind kind);
void yaccNodeReleaseSet(YaccNodeRelease release);
