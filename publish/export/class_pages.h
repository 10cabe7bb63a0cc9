// Class documentation pages: every named class, struct and union of a C/C++
// database described from its information view, as one text file per class
// in a text folder, and as an HTML folder with one page per class (cl/), a
// contents frame, a frameset index page, a style sheet and the contents and
// project files of an HTML Help project (not compiled here). Classes go by
// their short name without case; of several with one name the first in
// database order is written. A class's file is named by its name made a safe
// path component, and its links name that file percent-encoded.
//
// Progress (code 2, the class name and i over the number of classes, then
// 1.0) and file errors (code 14 with the path) go to the analyser's host
// callback; the analyser's class-pages run (qorcClassPages) drives it through
// the operations that cexport_ServicesSupply hands over.
#pragma once

// Either folder may be null. 0, or 1 when a file or folder could not be created or the run was cancelled.
int repc_Generate(const char *textDirectory, const char *htmlDirectory);
void repc_Cancel();  // no further class is written
// The text escaped as every page of the publisher escapes it (escHtml); valid until the second following call.
const char *repc_htmlText(const char *text);
