// Escaping: the three ways a text from the database or the settings (a name,
// a path, a line of source) goes into a page or a file name. Every page and
// every file name of the site goes through these, so a name can neither break
// the markup around it nor leave its directory.
#pragma once

#include <string>
#include <string_view>

// HTML text and attribute values: & < > " ' / + \ become character references.
std::string escHtml(std::string_view text);
// The inside of a JavaScript string literal (either quote): quotes, backslash,
// line ends, U+2028/U+2029 and every "</" (a script may not hold "</" at all).
std::string escJsString(std::string_view text);
void escJsStringAppend(std::string &out, std::string_view text);  // the same, onto the end of out
// One path component that stays in its directory: '/', '\' and control
// characters become '_', "." and ".." get a leading '_', the empty text is "_".
std::string escPathComponent(std::string_view text);
// The same component percent-encoded for an href (everything but A-Z a-z 0-9 - . _ ~).
std::string escHref(std::string_view component);

// C forms: new texts (memFree); a null text gives null.
char *escHtmlNew(const char *text);
char *escJsStringNew(const char *text);
char *escPathComponentNew(const char *text);
