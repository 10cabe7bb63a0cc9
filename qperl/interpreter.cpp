// The embedded interpreter. Perl's process set-up (PERL_SYS_INIT3) belongs
// to the program's start, which has main's arguments; this module only
// allocates, constructs and parses. Perl would give the constructing thread
// a locale of its own made from LANG and LC_ALL, so that the program's own
// formatting changed after the first script; PERL_SKIP_LOCALE_INIT keeps
// the program's locale while the interpreter is constructed. The variable
// $Qorvex::Script::embedded tells the object layer that an exit must end
// only the call it happens in, not the program.
#include "qperl/interpreter.h"

#include <cstdlib>
#include <initializer_list>

#include "base/mem.h"
#include "base/zothome.h"
#include "qperl/cleanup/stale_files.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>

extern "C" void boot_DynaLoader(pTHX_ CV *cv);

namespace {

PerlInterpreter *the = nullptr;
bool setUp = false;
const ScriptRegistration *registrationList = nullptr;
int registrationCount = 0;

// Perl's constructor, without Perl's locale initialisation unless the user asked for that already.
void construct(PerlInterpreter *perl) {
  const bool userSkips = std::getenv("PERL_SKIP_LOCALE_INIT") != nullptr;
  if (!userSkips) setenv("PERL_SKIP_LOCALE_INIT", "1", 1);
  perl_construct(perl);
  if (!userSkips) unsetenv("PERL_SKIP_LOCALE_INIT");
}

}  // namespace

void ScriptInterpreterSetUp(const ScriptRegistration *registrations, int count) {
  setUp = true;
  registrationList = registrations;
  registrationCount = count;
}

int ScriptInterpreterReady() { return setUp; }

interpreter *ScriptInterpreter() {
  if (the) {
    PERL_SET_CONTEXT(the);
    return the;
  }
  if (!setUp) return nullptr;
  qdbperl_init_delete();
  PerlInterpreter *my_perl = perl_alloc();
  if (!my_perl) return nullptr;
  PERL_SET_CONTEXT(my_perl);
  construct(my_perl);
  PL_perl_destruct_level = 1;
  char arg0[] = "qperl", arg1[] = "-e", arg2[] = "use Qorvex";
  char *args[] = {arg0, arg1, arg2, nullptr};
  if (perl_parse(my_perl, qdbperl_init, 3, args, nullptr) != 0) {
    perl_destruct(my_perl);
    perl_free(my_perl);
    PERL_SET_CONTEXT(nullptr);
    return nullptr;
  }
  the = my_perl;
  return the;
}

int ScriptInterpreterExists() { return the != nullptr; }

void ScriptInterpreterDestroy() {
  if (!the) return;
  PerlInterpreter *perl = the;
  the = nullptr;
  PERL_SET_CONTEXT(perl);
  perl_destruct(perl);
  perl_free(perl);
  PERL_SET_CONTEXT(nullptr);
}

void qdbperl_init(interpreter *my_perl) {
  if (AV *inc = get_av("INC", 0)) {
    for (const char *name : {"Perl/ZOT", "Perl"}) {
      char *path = zothomeBuildArchDir(name, nullptr);
      if (!path) continue;
      av_push(inc, newSVpv(path, 0));
      memFree(path, "qdbperl_init");
    }
  }
  newXS("DynaLoader::boot_DynaLoader", boot_DynaLoader, "qperl/interpreter");
  sv_setiv(get_sv("Qorvex::Script::embedded", GV_ADD), 1);
  for (int i = 0; i < registrationCount; i++) registrationList[i](my_perl);
}
