// Statements: each tells the recorder where local scopes begin and end, adds
// its nodes to the function's flow graph and reports its executable lines,
// statements and nesting to the metrics. Labels are read in a loop, so a
// long run of case labels costs no stack.
#include <cstring>
#include <string>

#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/metrics.h"
#include "analyse_c/parse/parser.h"
#include "analyse_c/parse/token_stream.h"
#include "base/mem.h"
#include "qdb/metrics/flowgraph.h"

namespace {

// Checked by parsExpressionStatement once its expression has stopped. One of these tokens there
// means a new statement begins although no ";" was met, as after a macro call written without one.
bool startsStatement(int code) {
  switch (code) {
    case PC_BREAK: case PC_CASE: case PC_CONTINUE: case PC_DEFAULT: case PC_DO: case PC_ELSE: case PC_FOR:
    case PC_GOTO: case PC_IF: case PC_LBRACE: case PC_RETURN: case PC_SWITCH: case PC_TRY: case PC_WHILE:
      return true;
    default:
      return false;
  }
}

// The range ends at the line of the token that is current at the call, so callers report before
// they pass the closing token. Afterwards the line would be that of whatever follows.
void exeLines(DeclFile *file, int first) { declMetLineCodeExe(file, first, sTokenLine()); }

// To the ";" (consumed), or to a "}" or the end.
void endStatement() {
  // Stopping at "}" as well keeps a statement that lacks its ";" from swallowing the end of the
  // block, which parsCompound waits for.
  parsSkipTo(PC_SEMICOLON, PC_RBRACE);
  if (parsTok() == PC_SEMICOLON) sSkip();
}

// "(" condition ")": a declaration when it begins like one, else an expression list recorded with flag 1.
void parsCondition() {
  if (parsTok() != PC_LPAREN) return;
  sSkip();
  // The serial shows whether pars_Entity moved on. If it failed but consumed tokens, the
  // expression reader is not started in the middle of the text, and the rest is skipped up to ")".
  unsigned before = sTokenSerial();
  bool declared = false;
  if (pars_testSpecifier()) declared = pars_Entity(nullptr, 0, 1, nullptr) != 0;
  if (!declared && sTokenSerial() == before) parsExprList(nullptr, 1, 1);
  parsSkipTo(PC_RPAREN);
  if (parsTok() == PC_RPAREN) sSkip();
}

// A control statement's head after its keyword: the condition, its lines and statement, then its node.
void conditionHead(DeclFile *file, int first, int node) {
  parsCondition();
  exeLines(file, first);
  declMetStmtExe(file);
  declStatementAdd(node, nullptr);
}

// A control statement's body one level deeper, its end node, and the statement's scope closed.
void nestedBody(int endNode) {
  // The caller has already called declBlockBegin, before the head was read, so a variable declared
  // in the head stays in scope for the whole body. The block is closed here, which makes each call
  // the partner of exactly one declBlockBegin.
  metNesting(1);
  parsStatement();
  declStatementAdd(endNode, nullptr);
  metNesting(-1);
  declBlockEnd();
}

void parsExpressionStatement() {
  // File and line are taken before anything is read, because afterwards the current token is a
  // later one.
  DeclFile *file = sTokenFile();
  int first = sTokenLine();
  unsigned before = sTokenSerial();
  parsExprList(nullptr, 0, 1);
  exeLines(file, first);
  int code = parsTok();
  // A statement keyword or "{" ends the statement only if the expression consumed something. If
  // nothing was read, control goes on to the skip below, or the caller would meet the same token
  // again.
  if (!startsStatement(code) || sTokenSerial() == before) {
    parsSkipTo(PC_SEMICOLON, PC_RBRACE);
    exeLines(file, first);
    if (parsTok() == PC_SEMICOLON) sSkip();
    else if (sTokenSerial() == before && parsTok() != PC_RBRACE && parsTok() != PC_EOF) sSkip();
  }
  declMetStmtExe(file);
}

// With elseIf set, the statement continues an outer chain and leaves the nesting alone, so a long
// else-if ladder counts as one level. Scopes and nodes are still its own: "if (a) x; else if (b)
// y; else z;" adds IfNode, ElseNode, IfNode, ElseNode, EndIfNode, EndIfNode.
void parsIf(bool elseIf) {
  DeclFile *file = sTokenFile();
  int first = sTokenLine();
  // Opened before the condition and closed after the else part, so a variable declared in the
  // condition is in scope in both branches.
  declBlockBegin();
  sSkip();
  // if constexpr (...) and if consteval, where the configuration does not skip the word itself.
  if (parsTok() == PC_IDENT && (strcmp(sTokenLiteral(), "constexpr") == 0 || strcmp(sTokenLiteral(), "consteval") == 0))
    sSkip();
  // After "if consteval" there is no "(", so parsCondition returns at once and the node is added
  // all the same.
  conditionHead(file, first, FlowGraph::IfNode);
  if (!elseIf) metNesting(1);
  parsStatement();
  if (parsTok() == PC_ELSE) {
    declStatementAdd(FlowGraph::ElseNode, nullptr);
    declMetLineCodeExe(sTokenFile(), sTokenLine(), 0);
    sSkip();
    if (parsTok() == PC_IF) {
      // Calling parsIf directly bypasses the depth check in parsStatement, so the ladder makes its
      // own. Past the limit parsStatement takes over and checks the depth again.
      ParsDepth depth;
      if (depth.over) parsStatement();
      else parsIf(true);
    } else {
      parsStatement();
    }
  }
  declStatementAdd(FlowGraph::EndIfNode, nullptr);
  if (!elseIf) metNesting(-1);
  declBlockEnd();
}

void parsLoop(int code) {
  DeclFile *file = sTokenFile();
  int first = sTokenLine();
  declBlockBegin();
  sSkip();
  if (code == PC_WHILE) {
    conditionHead(file, first, FlowGraph::WhileForNode);
  } else {
    if (parsTok() == PC_LPAREN) {
      sSkip();
      // An empty first part is passed here, since parsStatement would count the lone ";" as an
      // executable statement. Any other first part goes through parsStatement, which also consumes
      // its ";".
      if (parsTok() == PC_SEMICOLON) sSkip();
      else parsStatement();
      // The loop node comes after the first part, which runs once and so stays outside the loop in
      // the graph.
      declStatementAdd(FlowGraph::WhileForNode, nullptr);
      if (parsTok() != PC_SEMICOLON) parsExprList(nullptr, 1, 1);
      // The condition and the step count one statement each even when they are empty: "for (;;)"
      // adds two here.
      declMetStmtExe(file);
      parsSkipTo(PC_SEMICOLON);
      if (parsTok() == PC_SEMICOLON) sSkip();
      if (parsTok() != PC_RPAREN) parsExprList(nullptr, 0, 1);
      declMetStmtExe(file);
      parsSkipTo(PC_RPAREN);
      exeLines(file, first);
      if (parsTok() == PC_RPAREN) sSkip();
    } else {
      declStatementAdd(FlowGraph::WhileForNode, nullptr);
    }
  }
  nestedBody(FlowGraph::EndLoopNode);
}

void parsDo() {
  DeclFile *file = sTokenFile();
  declBlockBegin();
  declMetLineCodeExe(file, sTokenLine(), 0);
  sSkip();
  declStatementAdd(FlowGraph::DoWhileNode, nullptr);
  metNesting(1);
  parsStatement();
  // This "while" belongs to the do. Left in place, it would be taken by the next parsStatement as
  // the start of a new loop.
  if (parsTok() == PC_WHILE) {
    int first = sTokenLine();
    sSkip();
    parsCondition();
    exeLines(file, first);
  }
  // The whole do statement is counted once, here, apart from the statements of its body.
  declMetStmtExe(file);
  endStatement();
  declStatementAdd(FlowGraph::EndDoWhileNode, nullptr);
  metNesting(-1);
  declBlockEnd();
}

void parsSwitch() {
  DeclFile *file = sTokenFile();
  int first = sTokenLine();
  declBlockBegin();
  sSkip();
  conditionHead(file, first, FlowGraph::SwitchNode);
  nestedBody(FlowGraph::EndSwitchNode);
}

void parsJump(int code) {
  DeclFile *file = sTokenFile();
  int first = sTokenLine();
  sSkip();
  if (code == PC_GOTO) {
    // A goto that is not followed by an identifier, such as a computed "goto *p;", is recorded
    // with an empty label.
    std::string label = parsTok() == PC_IDENT ? sTokenText() : "";
    declStatementAdd(FlowGraph::GotoNode, label.c_str());
  } else {
    declStatementAdd(code == PC_BREAK ? FlowGraph::BreakNode : FlowGraph::ContinueNode, nullptr);
  }
  endStatement();
  // Only the line of the keyword is reported, even when the ";" stands further down.
  declMetLineCodeExe(file, first, first);
  declMetStmtExe(file);
}

void parsReturn() {
  DeclFile *file = sTokenFile();
  int first = sTokenLine();
  sSkip();
  ParsList list;
  // The PE_RETURN entry goes into the list before the expression is read, so parsExprRefs sees
  // that what it walks is a returned value.
  pars_listAdd(list, pars_exprAlloc(PE_RETURN));
  parsExprList(&list, 0, 1);
  parsExprRefs(list.first, nullptr, 0);
  parsSkipTo(PC_SEMICOLON, PC_RBRACE);
  exeLines(file, first);
  if (parsTok() == PC_SEMICOLON) sSkip();
  declStatementAdd(FlowGraph::ReturnNode, nullptr);
  declMetStmtExe(file);
}

// Adds no flow graph node itself; the statements of the block add theirs in sequence. The end
// position is needed only to satisfy the two calls and is dropped.
void parsTry() {
  DeclFile *file = sTokenFile();
  declMetLineCodeExe(file, sTokenLine(), 0);
  sSkip();
  int line = 0, column = 0;
  if (parsTok() == PC_LBRACE) parsCompound(1, &line, &column);
  parsSkipTo(PC_CATCH, PC_SEMICOLON);
  parsHandlers(&line, &column);
}

// The labels before a statement: identifier ":", case and default. 1 when a statement is to follow.
bool parsLabels() {
  for (;;) {
    int code = parsTok();
    // sPeek2 leaves the identifier current, so one that begins an expression is still there for
    // parsStatement.
    if (code == PC_IDENT && sPeek2() == PC_COLON) {
      std::string label = sTokenText();
      declStatementAdd(FlowGraph::PassiveNode, label.c_str());
      sSkip();
      sSkip();
    } else if (code == PC_CASE) {
      DeclFile *file = sTokenFile();
      int first = sTokenLine();
      sSkip();
      parsExprList(nullptr, 0, 1);
      parsSkipTo(PC_COLON, PC_SEMICOLON);
      exeLines(file, first);
      if (parsTok() == PC_COLON || parsTok() == PC_SEMICOLON) sSkip();
      declMetStmtExe(file);
      int next = parsTok();
      // A run of labels gets one node, from its last label: "case 1: case 2: case 3:" adds a
      // single SwitchCaseNode, yet each case reports its lines and counts a statement. The same
      // holds for mixed runs: "case 1: default:" adds only SwitchDefaultNode, "default: case 1:"
      // only SwitchCaseNode.
      if (next != PC_CASE && next != PC_DEFAULT) declStatementAdd(FlowGraph::SwitchCaseNode, nullptr);
    } else if (code == PC_DEFAULT) {
      DeclFile *file = sTokenFile();
      int first = sTokenLine();
      sSkip();
      parsSkipTo(PC_COLON);
      exeLines(file, first);
      if (parsTok() == PC_COLON) sSkip();
      if (parsTok() != PC_CASE) declStatementAdd(FlowGraph::SwitchDefaultNode, nullptr);
    } else {
      // A label may be the last thing in a block, as in "default: }". The "}" is then left for
      // parsCompound.
      return code != PC_RBRACE && code != PC_EOF;
    }
  }
}

// A structured binding (auto [a, b] = e;, and const auto &[k, v] : m in a range-based for): each name
// is a variable of the binding's type; the initialiser is read as an expression. 0 when none is here.
bool bindingAhead() {
  // Everything read from here on is only a look ahead: sPop returns to this token on either
  // result.
  sPush();
  bool typed = false, found = false;
  // For "const auto &[k, v] : m" the loop passes three tokens and stops at "[", the names follow,
  // and the ":" after "]" settles it. A lambda such as "[x](int y)" has no auto before the bracket
  // and gives false.
  for (int n = 0; n < 8; n++) {
    int code = parsTok();
    if (code == PC_AUTO) typed = true;
    else if (code != PC_CONST && code != PC_VOLATILE && code != PC_STATIC && code != PC_AMP && code != PC_AND_AND)
      break;
    sSkip();
  }
  if (typed && parsTok() == PC_LBRACKET) {
    sSkip();
    while (parsTok() == PC_IDENT) {
      sSkip();
      if (parsTok() != PC_COMMA) break;
      sSkip();
    }
    if (parsTok() == PC_RBRACKET) {
      sSkip();
      int next = parsTok();
      found = next == PC_ASSIGN || next == PC_LBRACE || next == PC_LPAREN || next == PC_COLON;
    }
  }
  sPop();
  return found;
}

bool parsStructuredBinding() {
  if (!pars.cplusplus || !bindingAhead()) return false;
  DeclFile *file = sTokenFile();
  int first = sTokenLine();
  Id type = nullptr;
  // bindingAhead has already found the "[" behind a short run of specifiers, so this loop is sure
  // to end.
  while (parsTok() != PC_LBRACKET) {
    type = idAppendToken(type);
    sSkip();
  }
  sSkip();
  while (parsTok() == PC_IDENT) {
    // The name is built from the current token, so this must precede the sSkip. Each variable gets
    // its own copy of the type, and the original is freed once after the loop.
    declEntityVariable(idAppendToken(nullptr), idCopy(type), nullptr, PR_DEFINITION, nullptr);
    sSkip();
    if (parsTok() == PC_COMMA) sSkip();
  }
  id_Free(type);
  sSkip();
  // One of the four tokens bindingAhead accepts. It is kept because it decides below which closing
  // bracket to pass and whether the statement ends here.
  int open = parsTok();
  sSkip();
  parsExprList(nullptr, 0, 1);
  if (open == PC_LBRACE && parsTok() == PC_RBRACE) sSkip();
  if (open == PC_LPAREN && parsTok() == PC_RPAREN) sSkip();
  // In a range-based for the ")" stays for the loop.
  if (open != PC_COLON) {
    exeLines(file, first);
    declMetStmtExe(file);
    endStatement();
  }
  return true;
}

}  // namespace

// Nearly all nesting of statements passes through here, so the depth is checked before anything is
// read; past the limit the group is skipped unread. Labels come first, then the keyword chooses
// the reader. What no keyword claims is tried as a structured binding, as a declaration and
// finally as an expression.
void parsStatement() {
  ParsDepth depth;
  if (depth.over) {
    parsSkipGroup();
    return;
  }
  if (!parsLabels()) return;
  int code = parsTok();
  switch (code) {
    case PC_LBRACE: {
      int line = 0, column = 0;
      parsCompound(1, &line, &column);
      return;
    }
    case PC_SEMICOLON:
      declMetStmtExe(sTokenFile());
      sSkip();
      return;
    case PC_BREAK: case PC_CONTINUE: case PC_GOTO:
      parsJump(code);
      return;
    case PC_RETURN:
      parsReturn();
      return;
    case PC_IF:
      parsIf(false);
      return;
    case PC_WHILE: case PC_FOR:
      parsLoop(code);
      return;
    case PC_DO:
      parsDo();
      return;
    case PC_SWITCH:
      parsSwitch();
      return;
    case PC_TRY:
      parsTry();
      return;
    // parsIf takes the else that follows its own branch, so one that arrives here has no if before
    // it. It still gets its node, and its body is read as a plain statement.
    case PC_ELSE:
      declStatementAdd(FlowGraph::ElseNode, nullptr);
      sSkip();
      parsStatement();
      return;
    default:
      break;
  }
  if (parsStructuredBinding()) return;
  if (parsTestDeclStatement()) {
    unsigned before = sTokenSerial();
    parsExternalDecl(nullptr, 0, 1, nullptr);
    // A declaration reader that consumed nothing has misjudged the text, which is then read as an
    // expression.
    if (sTokenSerial() != before) return;
  }
  parsExpressionStatement();
}

// With newScope 0 no scope is opened or closed here: parsHandlers, for one, has opened its own to
// hold the caught variable. The end position is that of the "}", or of the end of input if the
// brace never comes.
void parsCompound(int newScope, int *endLine, int *endColumn) {
  ParsDepth depth;
  if (depth.over) {
    sTokenPosition(nullptr, endLine, endColumn);
    parsSkipGroup();
    return;
  }
  if (newScope) declBlockBegin();
  sSkip();
  for (int code = parsTok(); code != PC_EOF && code != PC_RBRACE; code = parsTok()) {
    unsigned before = sTokenSerial();
    parsStatement();
    // Guarantees that each round consumes something, so a token no reader accepts cannot hold the
    // loop.
    if (sTokenSerial() == before && parsTok() != PC_EOF && parsTok() != PC_RBRACE) sSkip();
  }
  sTokenPosition(nullptr, endLine, endColumn);
  if (newScope) declBlockEnd();
  // The end of a function body is recorded after this: a header included right after the brace is not
  // opened before it.
  if (parsTok() == PC_RBRACE) sPass();
}

// Each handler with a block overwrites the end position, so the last one remains. With no catch at
// all the caller's values stay as they were.
void parsHandlers(int *endLine, int *endColumn) {
  while (parsTok() == PC_CATCH) {
    DeclFile *file = sTokenFile();
    declMetLineCodeExe(file, sTokenLine(), 0);
    sSkip();
    ParsDecl *caught = nullptr;
    ParsSpecifier *spec = nullptr;
    if (parsTok() == PC_LPAREN) {
      sSkip();
      // "catch (...)" names no type, so caught stays null and neither a variable nor a reference
      // is recorded.
      if (parsTok() != PC_ELLIPSIS) {
        spec = pars_specifierAlloc();
        parsSpecifiers(spec, pars_findDeclarator(0, 1));
        if (ParsDeclarator *d = parsDeclarator()) caught = pars_declFromDeclarator(spec, d);
      }
    }
    // The skip stops at the closing parenthesis of the declaration, which is passed before the block is looked for.
    parsSkipTo(PC_RPAREN, PC_LBRACE);
    if (parsTok() == PC_RPAREN) sSkip();
    parsSkipTo(PC_LBRACE);
    // Opened before the variable is declared, so that it belongs to the handler and ends with it.
    declBlockBegin();
    if (caught) {
      bool named = !idIsEmpty(caught->name), typed = !idIsEmpty(caught->type);
      Id type = nullptr;
      if (named && typed) {
        declEntityVariable(idCopy(caught->name), idCopy(caught->type), nullptr, PR_DEFINITION, nullptr);
        type = idCopy(caught->type);
      } else {
        // With a single word, as in "catch (Error)", the declarator reader may have stored it as
        // the name or as the type. Whichever is filled is taken as the type and recorded as a use.
        type = idCopy(typed ? caught->type : caught->name);
        declRefId(PR_USE, PK_TYPEDEF, idCopy(type), nullptr, 0, 1);
      }
      declRefType(PR_CATCH, nullptr, type);
    }
    // Freed only now, since the identifiers passed on above were copies.
    pars_declFree(caught);
    pars_specifierFree(spec);
    if (parsTok() == PC_LBRACE) parsCompound(0, endLine, endColumn);
    declBlockEnd();
  }
}

void parsFunctionBody(int isTry, int *endLine, int *endColumn) {
  // Gives the results a value even if no "{" follows. For a function try block the end then moves
  // on to the "}" of the last handler.
  sTokenPosition(nullptr, endLine, endColumn);
  if (parsTok() == PC_LBRACE) parsCompound(0, endLine, endColumn);
  if (isTry) parsHandlers(endLine, endColumn);
}
