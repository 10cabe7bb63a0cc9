// The evaluator of the qperl tests, made with Perl's own eval in list context.
#include "tests/qperl/perl_test.h"

#include <filesystem>

#include "base/zothome.h"
#include "programs/start.h"
#include "qperl/interpreter.h"
#include "tests/qdb/db_fixture.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>

// Starts Perl once per process and evaluates pieces of code in that one interpreter, so package
// variables set by one evaluation are still there for the next. The home is set before the Perl
// start, and the argument arrays are static so that they outlive the call. perlWith puts its value
// into $main::v, evaluates in list context and clears the variable again; perl does the same
// without a value.
void startPerl() {
  static bool started = false;
  if (started) return;
  started = true;
  zothomeSet(kBuildHome.c_str());
  static char name[] = "qperl_test";
  static char *arguments[] = {name, nullptr};
  static char *environment[] = {nullptr};
  int argc = 1;
  char **argv = arguments;
  char **env = environment;
  qorvexStartPerl(&argc, &argv, &env);
}

std::string perlWith(sv *value, const std::string &code) {
  PerlInterpreter *my_perl = ScriptInterpreter();
  if (!my_perl) return "error: no interpreter";
  dSP;
  ENTER;
  SAVETMPS;
  SV *slot = get_sv("main::v", GV_ADD);
  if (value) {
    sv_setsv(slot, value);
    // sv_setsv has copied the value, so the caller's reference is given up here; the caller must
    // not use it afterwards.
    SvREFCNT_dec(value);
  } else {
    sv_setsv(slot, &PL_sv_undef);
  }
  PUSHMARK(SP);
  int count = eval_sv(sv_2mortal(newSVpvn(code.data(), code.size())), G_LIST);
  SPAGAIN;
  std::string answer;
  // After SPAGAIN, SP points at the last value: with three values the first is at SP - 2.
  SV **first = SP - count + 1;
  for (int i = 0; i < count; i++) {
    if (i) answer += "|";
    answer += SvOK(first[i]) ? SvPV_nolen(first[i]) : "<undef>";
  }
  SP -= count;
  PUTBACK;
  // An error replaces whatever was joined so far. Its text is copied before FREETMPS and LEAVE
  // clean up.
  if (SvTRUE(ERRSV)) answer = std::string("error: ") + SvPV_nolen(ERRSV);
  sv_setsv(slot, &PL_sv_undef);
  FREETMPS;
  LEAVE;
  return answer;
}

std::string perl(const std::string &code) { return perlWith(nullptr, code); }

std::string perlQuoted(const std::string &text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

std::string testedPlugin(const char *package, const char *name, const char *kind, const char *answer) {
  return std::string("package ") + package + "; sub name { '" + name + "' } sub kind { '" + kind +
         "' } sub base { 'Graph' } sub description { 'd' }\n"
         "sub default_active { 1 } sub test_global { " + answer + " } sub do_draw {} sub do_load {}\n1;\n";
}

void freshChildren() { GTEST_FLAG_SET(death_test_style, "threadsafe"); }

std::string writeCallsDatabase(const std::string &path) {
  DbFixture db(4);
  db.mainCallsFAndG();
  // Closed before the copy, so that the copied file is a finished database.
  qdbDbClose();
  std::filesystem::copy_file(db.dbPath(), path);
  return path;
}
