// Api: the extension module that gives an outside Perl interpreter (a stock
// perl, or qperl) the Qorvex::Api functions. Perl's dynamic loader calls its
// one export, boot_Qorvex__Api; the layers are started with qorvexStart,
// never the Perl start, as the loading perl has set Perl up itself. The Perl
// layer's supply runs too: a graph drawn by a plug-in's name starts the
// module's own interpreter, which every call leaves again for the caller's. The
// module never links libperl: Perl's symbols come from the loading program.
// A stock perl has no install home of ours, so the module takes the home it
// is installed in, where drawing finds its view definitions and fonts.
#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "base/file.h"
#include "base/zothome.h"
#include "programs/start.h"
#include "qperl/api_table.h"
#include "qperl/script_services.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

extern "C" void boot_Qorvex__Api(pTHX_ CV *cv);

namespace {

const char kModuleTail[] = "/bin/linux-x86_64/Perl/ZOT/auto/Qorvex/Api/Api.so";

// In a stock perl (no ZOTHOME, a program outside any home) the home is the one the module is installed
// in: the folder before the module's path below its home, when that folder holds conf/.
void homeFromModule() {
  const char *variable = std::getenv("ZOTHOME");
  if (variable && *variable) return;
  char program[4096];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length > 0) {
    program[length] = '\0';
    if (std::strstr(program, "/bin/linux-x86_64/")) return;  // a program of a home finds it itself
  }
  Dl_info info{};
  if (!dladdr(reinterpret_cast<void *>(&boot_Qorvex__Api), &info) || !info.dli_fname) return;
  char *resolved = realpath(info.dli_fname, nullptr);
  if (!resolved) return;
  const std::string module = resolved;
  free(resolved);
  const size_t tail = sizeof kModuleTail - 1;
  if (module.size() <= tail || module.compare(module.size() - tail, tail, kModuleTail) != 0) return;
  const std::string home = module.substr(0, module.size() - tail);
  if (filIsDir((home + "/conf").c_str())) zothomeSet(home.c_str());
}

}  // namespace

extern "C" void boot_Qorvex__Api(pTHX_ CV *cv) {
  dXSARGS;
  (void)cv;
  (void)items;
  static bool started = false;
  if (!started) {
    started = true;
    homeFromModule();
    qorvexStart(PL_origargv && PL_origargv[0] ? PL_origargv[0] : nullptr);
    qperl_ServicesSupply();
  }
  ApiRegisterXS(aTHX);
  XSRETURN_YES;
}
