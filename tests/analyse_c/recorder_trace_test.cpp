// The recorder's "Decl: " trace lines against golden files. The switches are
// read once per process, so each setting runs in a re-executed child.
#include <fstream>
#include <sstream>

#include "tests/analyse_c/recorder_fixture.h"
#include "tests/base/child_output.h"

namespace {

std::string golden(const char *name) {
  std::ifstream in(std::string(QORVEX_TEST_FIXTURES) + "/recorder/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One small unit: a header declaring g, a namespace with a class, a member
// defined outside it, a function calling g, a typedef and an object.
void smallUnit() {
  declInit();
  declSetCreateSpecialMembers(1);
  DeclFile *m = declCodeFileBegin("/src/m.cpp", 20, 1);
  DeclEntity *hEntity = declRefInclude("/src/h.h", 1, 0, m, 0, 0);
  declIncludeCached("/src/h.h");
  DeclFile *h = declIncludeFileBegin(hEntity, "/src/h.h", m, 3, 1);
  declEntityFunctionDeclare(ids(h, 1, "g"), ids(h, 1, "int", 0), text("int"), 0, 0, 0, 0);
  declIncludeFileEnd();
  declEntityNamespaceBegin(ids(m, 2, "N", 10));
  declEntityClassBegin(1, ids(m, 3, "A", 6), 0);
  declAccessSet(3);
  declEntityFunctionDeclare(ids(m, 4, "A", 2), nullptr, text(""), 0, 0, 0, 0);
  declEntityFunctionDeclare(ids(m, 5, "f", 7), ids(m, 5, "void", 2), text("int"), 0, 0, 0, 0);
  declEntityClassEnd(6, 0);
  declEntityNamespaceEnd(7, 0);
  declEntityFunctionBegin(ids(m, 8, "N::A::f", 5), ids(m, 8, "void", 0), text("int;x"), 0, 0, 0, 0, 0);
  declEntityParameter(ids(m, 8, "x", 20), ids(m, 8, "int", 16));
  declEntityFunctionEnd(8, 24);
  declEntityTypedef(ids(m, 9, "T", 12), ids(m, 9, "N::A", 8), nullptr);
  declEntityFunctionBegin(ids(m, 10, "f", 4), ids(m, 10, "int", 0), text("void"), 0, 0, 0, 0, 0);
  declEntityVariable(ids(m, 11, "t", 4), ids(m, 11, "T", 2), nullptr, DR_DEFINITION, nullptr);
  declRefId(DR_CALL, 0, ids(m, 12, "g", 2), nullptr, 0, 1);
  declEntityFunctionEnd(13, 0);
  declMacroDefine("M", nullptr, "1", 1, 14, 8, m);
  declCodeFileEnd();
  declReset();
}

TEST_F(Recorder, TracesOfEntitiesReferencesContextsAndFiles) {
  expectChildOutput({"decl:entity", "decl:ref", "decl:context", "decl:file"}, smallUnit,
                    golden("trace_four.txt"));
}

TEST_F(Recorder, TracesWithEverySwitch) {
  expectChildOutput({"decl:context", "decl:entity", "decl:file", "decl:handle", "decl:line", "decl:parent",
                     "decl:ref", "decl:type", "decl:qdb"},
                    smallUnit, golden("trace_all.txt"));
}

TEST_F(Recorder, NoTracesWithEverySwitchOff) { expectChildOutput({}, smallUnit, ""); }

}  // namespace
