// The navigational site's message routine: every writer of the site reports
// through fvInfoMsg, which hands the text and the site's progress fraction to
// the progress callback of the running step and tells the writer to stop once
// that callback asked for it or the site's status says error.
#pragma once

typedef int (*SiteProgressFunc)(const char *text, float fraction);  // nonzero: stop

enum { SITE_STATUS_STOP = 1, SITE_STATUS_ENTITIES = 2, SITE_STATUS_INDEX = 4, SITE_STATUS_FINISHED = 10 };

// Keeps the running step's callback; null goes back to the run's fvReportsProgressCB.
void siteCallbackSet(SiteProgressFunc callback);
// printf-style (a null format sends no text); 1 when the writer is to stop, else 0.
int fvInfoMsg(const char *format, ...) __attribute__((format(printf, 1, 2)));
// Sets the status to 1 and reports the message; returns 1.
int siteError(const char *format, ...) __attribute__((format(printf, 1, 2)));

void siteStatusSet(int status);
int siteStatusGet();
void siteProgressTotal(long scale);  // the units of a whole site step
void siteProgressSet(long done);     // units done so far
float siteProgressGet();             // done / scale, 0 without a scale
void site_MessagesReset();           // status, progress and callback as at start
