// qperl: the Perl interpreter with the system's start-up around it. Its
// command line is Perl's own, less the debug switches; the install home's
// Perl and Perl/ZOT folders come first on @INC, so that scripts find the
// object layer. After the script (and its END blocks) a fixed line quits a
// Visio instance the script's drawings may have left running. The exit
// status is the one Perl gives the script, as /usr/bin/perl's would be.
#include <cstdio>
#include <initializer_list>

#include "base/debug.h"
#include "base/mem.h"
#include "base/zothome.h"
#include "qperl/cleanup/stale_files.h"

#include <EXTERN.h>
#include <perl.h>

extern "C" void boot_DynaLoader(pTHX_ CV *cv);

namespace {

// Perl's extension initialiser: <home>/bin/<arch>/Perl, then .../Perl/ZOT, in front of @INC; Perl's
// dynamic loader registered so that extension modules can be loaded.
void qdbperl_init(pTHX) {
  if (AV *inc = get_av("INC", 0)) {
    for (const char *name : {"Perl/ZOT", "Perl"}) {
      char *path = zothomeBuildArchDir(name, nullptr);
      if (!path) continue;
      av_unshift(inc, 1);
      av_store(inc, 0, newSVpv(path, 0));
      memFree(path, "qdbperl_init");
    }
  }
  newXS("DynaLoader::boot_DynaLoader", boot_DynaLoader, "qperl/main_qperl");
}

}  // namespace

int main(int argc, char **argv, char **env) {
  debugArgs(&argc, argv);
  zothomeInit(argv[0]);
  qdbperl_init_delete();
  PERL_SYS_INIT3(&argc, &argv, &env);
  PerlInterpreter *my_perl = perl_alloc();
  if (!my_perl) {
    std::fputs("qperl: out of memory\n", stderr);
    return 1;
  }
  PERL_SET_CONTEXT(my_perl);
  perl_construct(my_perl);
  PL_perl_destruct_level = 0;
  int status = perl_parse(my_perl, qdbperl_init, argc, argv, nullptr);
  if (status == 0) {
    status = perl_run(my_perl);  // END blocks have run
    eval_pv("use Qorvex; Qorvex::Visio::quit();", 0);
    if (SvTRUE(ERRSV)) {
      PerlIO_printf(PerlIO_stderr(), "%s", SvPV_nolen(ERRSV));
      if (status == 0) status = 1;
    }
  }
  PerlIO_flush(nullptr);
  perl_destruct(my_perl);
  perl_free(my_perl);
  PERL_SYS_TERM();
  return status;
}
