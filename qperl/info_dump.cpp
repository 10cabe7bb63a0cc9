// The information tree dump. Lines are collected depth first; a field with a
// definition takes its number of levels from the options (or is left out),
// a field without one inherits the count of its parent.
#include "qperl/info_dump.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/mem.h"
#include "browse/info.h"

namespace {

char *lastAnswer = nullptr;  // infoDumpOption's answer, replaced by each call
int indentation = 2;         // the dump's blanks per level, until the next dump

const char *answer(const char *text, size_t length) {
  lastAnswer = text ? memStringN(text, uint32_t(length), "infoDumpOption") : nullptr;
  return lastAnswer;
}

bool blank(char c) { return c == ' ' || c == '\t'; }

// After a matched name: the value, or none when the item goes on with something else.
bool valueAt(const char *p, const char **value, size_t *length) {
  while (blank(*p)) p++;
  if (*p == '\0' || *p == ';') {
    *value = p;
    *length = 0;
    return true;
  }
  if (*p != '=') return false;
  *value = ++p;
  *length = std::strcspn(p, ";");
  return true;
}

// The name at p (letter case ignored), then the value; no name: the value at once.
bool nameAt(const char *p, const char *name, const char **value, size_t *length) {
  if (name && *name) {
    const size_t n = std::strlen(name);
    if (strncasecmp(p, name, n) != 0) return false;
    return valueAt(p + n, value, length);
  }
  if (*p != '\0' && *p != '=' && *p != ';') return false;
  return valueAt(p, value, length);
}

struct Dump {
  const char *options;
  int levels;  // the global "levels"
  std::vector<std::string> lines;

  void siblings(InfoField **fields, int depth, int levels) {
    for (int i = 0; fields && fields[i]; i++) {
      field(fields[i], depth, levels);
      if (depth == 0) depth = 1;
    }
  }

  void field(InfoField *f, int depth, int levels) {
    if (const char *title = infoFieldTitle(f)) {
      int found = 0;
      const char *value = infoDumpOption(options, title, "levels", nullptr, &found);
      if (found) levels = std::atoi(value);
      else levels = strcasecmp(infoDumpOption(options, title, nullptr, "on", nullptr), "on") == 0 ? this->levels : 0;
      if (levels > 0) levels++;
    }
    if (levels == 0) return;
    std::string line(size_t(depth > 0 ? depth * indentation : 0), ' ');
    const char *text = nullptr;
    while (infoFieldTokens(f, &text, nullptr)) line += text ? text : "";
    lines.push_back(line + "\n");
    InfoField **children = nullptr;
    if (infoFieldChildren(f, &children) > 0) siblings(children, depth + 1, levels - 1);
  }
};

// The display options given as "{Field}Option=Value" set on their definitions.
void setDisplayOptions(const char *options) {
  const char *const *definitions = nullptr;
  int count = 0;
  infoHeaderList(&definitions, &count);
  for (int d = 0; d < count; d++) {
    const char *const *names = nullptr;
    const int n = infoFieldOptionNames(definitions[d], &names);
    for (int i = 0; i < n; i++) {
      int found = 0;
      const char *value = infoDumpOption(options, definitions[d], names[i], nullptr, &found);
      if (!found) continue;
      if (infoFieldOptionValues(definitions[d], names[i], nullptr) < 1)
        infoFieldOptionSet(definitions[d], names[i], strcasecmp(value, "on") == 0 ? 1 : 0);
      else
        infoFieldOptionSetValue(definitions[d], names[i], value);
    }
  }
}

}  // namespace

const char *infoDumpOption(const char *options, const char *key, const char *name, const char *defaultValue,
                           int *found) {
  memFree(lastAnswer, "infoDumpOption");
  lastAnswer = nullptr;
  if (found) *found = 1;
  for (const char *p = options; p && *p;) {
    while (blank(*p) || *p == ';') p++;
    if (!*p) break;
    const char *item = p, *value = nullptr;
    size_t length = 0;
    bool matched = false;
    if (key) {
      const char *close = *item == '{' ? std::strchr(item, '}') : nullptr;
      if (close && infoFieldMatch(key, std::string(item + 1, close).c_str())) {
        const char *after = close + 1;
        while (blank(*after)) after++;
        matched = nameAt(after, name, &value, &length);
      }
    } else {
      matched = nameAt(item, name, &value, &length);
    }
    if (matched) return answer(value, length);
    p = std::strchr(item, ';');
  }
  if (found) *found = 0;
  return answer(defaultValue, defaultValue ? std::strlen(defaultValue) : 0);
}

int infoDump(QdbEntity *entity, const char *options, char ***lines) {
  if (lines) *lines = nullptr;
  InfoView *view = entity ? infoView(entity) : nullptr;
  if (!view) return 0;
  indentation = std::atoi(infoDumpOption(options, nullptr, "indent", "2", nullptr));
  Dump dump{options, std::atoi(infoDumpOption(options, nullptr, "levels", "4", nullptr)), {}};
  if (options) setDisplayOptions(options);
  InfoField **fields = nullptr;
  infoViewFields(view, &fields);
  dump.siblings(fields, 0, -1);
  infoViewDestroy(view);
  const int count = int(dump.lines.size());
  if (count > 0 && lines) {
    *lines = static_cast<char **>(memAlloc(uint32_t(sizeof(char *) * (count + 1)), "infoDump"));
    for (int i = 0; i < count; i++) (*lines)[i] = memString(dump.lines[i].c_str(), "infoDump");
    (*lines)[count] = nullptr;
  }
  return count;
}
