// The GUI's compiled pattern. Wildcards are translated by base/wildcard, so
// the code base has one translator; expressions are compiled unchanged and a
// match must cover the whole text.
#include "gui/wildcard_match.h"

#include <regex.h>

#include <cstring>
#include <string>

#include "base/wildcard.h"

namespace {

regex_t compiled;
bool haveCompiled = false;
bool anchored = false;    // a translated wildcard: anchored, compiled without match positions
std::string patternText;  // the text the pattern was compiled from

void release() {
  if (haveCompiled) regfree(&compiled);
  haveCompiled = false;
  patternText.clear();
}

}  // namespace

int guiWildcardCompile(const char *pattern, int ignoreCase) {
  release();
  regcomp_simple(&compiled, pattern, ignoreCase ? 0 : 1);
  haveCompiled = anchored = true;
  patternText = pattern ? pattern : "";
  return 1;
}

int guiRegexCompile(const char *expression) {
  release();
  if (regcomp(&compiled, expression ? expression : "", REG_EXTENDED) != 0) return 0;
  haveCompiled = true;
  anchored = false;
  patternText = expression ? expression : "";
  return 1;
}

int guiWildcardMatch(const char *text) {
  if (!text) return patternText.empty();
  if (!haveCompiled) return 0;
  if (anchored) return regexec(&compiled, text, 0, nullptr, 0) == 0;
  regmatch_t match;
  if (regexec(&compiled, text, 1, &match, 0) != 0) return 0;
  return match.rm_so == 0 && size_t(match.rm_eo) == std::strlen(text);
}
