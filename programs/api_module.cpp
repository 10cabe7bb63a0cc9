// Api: the extension module that gives an outside Perl interpreter (a stock
// perl, or qperl) the Qorvex::Api functions. Perl's dynamic loader calls its
// one export, boot_Qorvex__Api; the layers are started with qorvexStart,
// never the Perl start, as the loading perl has set Perl up itself. The
// module never links libperl: Perl's symbols come from the loading program.
#include "programs/start.h"
#include "qperl/api_table.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

extern "C" void boot_Qorvex__Api(pTHX_ CV *cv) {
  dXSARGS;
  (void)cv;
  (void)items;
  static bool started = false;
  if (!started) {
    started = true;
    qorvexStart(PL_origargv && PL_origargv[0] ? PL_origargv[0] : nullptr);
  }
  ApiRegisterXS(aTHX);
  XSRETURN_YES;
}
