// The site's message routine and its status and progress. Texts are formatted
// into growing strings, so a long path or name reaches the host whole.
#include "publish/site/site_messages.h"

#include <cstdarg>
#include <string>

#include "publish/messages.h"
#include "publish/text_format.h"

namespace {

// Keeps the callback, status and progress of the running step and hands each message to the
// callback with the fraction done. A nonzero answer becomes SITE_STATUS_STOP. That status stays
// until it is set anew or reset, so later messages return 1 as well, even if the callback then
// answers 0.
struct SiteMessageState {
  SiteProgressFunc callback = nullptr;
  int status = 0;
  long done = 0;
  long scale = 0;
};

SiteMessageState state;

int deliver(const char *text) {
  SiteProgressFunc callback = state.callback ? state.callback : fvReportsProgressCB;
  if (callback(text, siteProgressGet())) state.status = SITE_STATUS_STOP;
  return state.status == SITE_STATUS_STOP ? 1 : 0;
}

}  // namespace

void siteCallbackSet(SiteProgressFunc callback) { state.callback = callback; }

int fvInfoMsg(const char *format, ...) {
  if (!format) return deliver(nullptr);
  va_list args;
  va_start(args, format);
  std::string text = fmtV(format, args);
  va_end(args);
  return deliver(text.c_str());
}

int siteError(const char *format, ...) {
  // Set before the delivery, so the writer is stopped whatever the callback answers.
  state.status = SITE_STATUS_STOP;
  va_list args;
  va_start(args, format);
  std::string text = fmtV(format, args);
  va_end(args);
  deliver(format ? text.c_str() : nullptr);
  return 1;
}

void siteStatusSet(int status) { state.status = status; }
int siteStatusGet() { return state.status; }
void siteProgressTotal(long scale) { state.scale = scale; }
void siteProgressSet(long done) { state.done = done; }
// 50 of 200 units give 0.25; the value is not capped, so more units done than the scale give above
// 1.
float siteProgressGet() { return state.scale > 0 ? float(double(state.done) / double(state.scale)) : 0.0f; }
void site_MessagesReset() { state = SiteMessageState(); }
