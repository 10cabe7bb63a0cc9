// The documentation, utility, version and Visio functions. The three
// documentation lists are Perl arrays of the interpreter, under names no
// script can spell, kept for the life of the process. print without a host
// writes through the interpreter's own STDOUT, so that its text keeps its
// place among what the script prints itself.
#include "qperl/api_util.h"

#include <cstring>

#include "base/md5.h"
#include "publish/script_host.h"
#include "qgraph/visio_quit.h"
#include "qperl/api_frame.h"

#define PERL_NO_GET_CONTEXT
#include <EXTERN.h>
#include <perl.h>
#include <XSUB.h>

namespace {

int visioUsed = 0;

// A documentation list: the stored texts as the result; values after the handle replace them.
void docList(pTHX_ CV *cv, const char *name) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  AV *stored = get_av(name, GV_ADD);
  AV *given = nullptr;
  if (items > 1) {
    given = newAV();
    for (I32 i = 1; i < items; i++) av_push(given, newSVsv(ST(i)));
  }
  apiResults(aTHX_ ax);
  for (SSize_t i = 0, last = av_top_index(stored); i <= last; i++) {
    SV **element = av_fetch(stored, i, 0);
    apiPushValue(aTHX_ element ? newSVsv(*element) : newSV(0));
  }
  if (!given) return;
  av_clear(stored);
  for (SSize_t i = 0, last = av_top_index(given); i <= last; i++) av_push(stored, newSVsv(*av_fetch(given, i, 0)));
  SvREFCNT_dec(reinterpret_cast<SV *>(given));
}

}  // namespace

int apiVisioUsed() { return visioUsed; }

void apiVisioUsedSet(int used) { visioUsed = used; }

void xs_doc_header(pTHX_ CV *cv) { docList(aTHX_ cv, "Qorvex::Api::doc header list"); }

void xs_doc_tags(pTHX_ CV *cv) { docList(aTHX_ cv, "Qorvex::Api::doc tags list"); }

void xs_doc_footer(pTHX_ CV *cv) { docList(aTHX_ cv, "Qorvex::Api::doc footer list"); }

void xs_print(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  STRLEN length = 0;
  const char *text = SvOK(ST(0)) ? SvPV(ST(0), length) : "";
  if (ScriptContext *context = GetScriptContext())
    context->print(text);
  else
    PerlIO_write(PerlIO_stdout(), text, length);
  apiResults(aTHX_ ax);
  apiPushInt(aTHX_ 1);
}

void xs_util_checksum(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  const char *text = apiText(aTHX_ ST(0));
  const long long digits = items > 1 ? apiInt(aTHX_ ST(1)) : 32;
  char hex[33];
  md5HexN(text, int(std::strlen(text)), digits < 1 || digits > 32 ? 32 : int(digits), hex);
  apiResults(aTHX_ ax);
  apiPushText(aTHX_ hex);
}

void xs_version(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  apiResults(aTHX_ ax);
  apiPushText(aTHX_ "337");
}

void xs_visio_quit(pTHX_ CV *cv) {
  dXSARGS;
  apiBegin(aTHX_ cv, items);
  if (visioUsed) VisioQuit();
  visioUsed = 0;
  XSRETURN_EMPTY;
}
