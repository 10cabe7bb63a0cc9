// What the declaration recorder writes at the end of a unit, read back
// through the dump: entity kinds by file, free texts, metrics, the settings
// that keep local objects and parameters out, and the writer's statuses.
#include <string>

#include "tests/programs/recorder_db.h"

namespace {

using Output = RecorderDb;

TEST_F(Output, ClassOfHeaderIsResolvedOnlyThere) {
  beginAt("m.cpp");
  DeclFile *h = includeAt("h.h", 1);
  classBegin(h, 1, "A");
  declEntityClassEnd(2, 1);
  declIncludeFileEnd();
  variable(main, 3, "a", "A");
  expectGolden(finish(), "class_in_header.txt");
}

TEST_F(Output, FunctionDeclaredInHeaderDefinedInMain) {
  beginAt("m.c", 0);
  DeclFile *h = includeAt("h.h", 1);
  declare(h, 1, "f", "int", "void");
  declare(h, 2, "unused", "int", "void");
  declIncludeFileEnd();
  defined(main, 3, "f", "int", "void");
  declEntityFunctionDeclare(ids(main, 5, "s"), ids(main, 5, "static int", 40), text("void"), 0, 0, 0, 0);
  defined(main, 6, "s", "static int", "void");
  expectGolden(finish(), "function_in_header.txt");
}

TEST_F(Output, LocalsAndParametersKeptOutBySettings) {
  declSetStoreLocalObjectRefs(0);
  declSetStoreParameterRefs(0);
  beginAt("m.c", 0);
  define(main, 1, "f", "int", "int n");
  declEntityParameter(ids(main, 1, "n", 10), ids(main, 1, "int", 6));
  variable(main, 2, "local", "int");
  declRefId(DR_USE, 0, ids(main, 3, "local", 5), nullptr, 0, 0);
  declRefId(DR_USE, 0, ids(main, 3, "n", 15), nullptr, 0, 0);
  declEntityFunctionEnd(4, 1);
  expectGolden(finish(), "locals_kept_out.txt");
}

TEST_F(Output, HeaderAsMainFile) {
  beginAt("only.h");
  variable(main, 1, "v", "int");
  expectGolden(finish(), "header_as_main.txt");
}

TEST_F(Output, MacrosSpecialMembersAndFreeTexts) {
  declSetCreateSpecialMembers(1);
  beginAt("m.cpp");
  declMacroDefine("SQ", "x", "((x)*(x))", 1, 1, 8, main);
  declMacroDefine("OFF", nullptr, "1", 0, 3, 8, main);
  declEntityVariable(ids(main, 5, "five"), ids(main, 5, "int", 20), nullptr, DR_DEFINITION, text("5"));
  declEntityFunctionBegin(ids(main, 6, "in"), ids(main, 6, "int", 40), text("void"), 0, 0, 0, 1, 0);
  declEntityFunctionEnd(6, 60);
  classBegin(main, 8, "C");
  declEntityClassEnd(9, 1);
  variable(main, 10, "c", "C");
  expectGolden(finish(), "macros_members_freetexts.txt");
}

}  // namespace
