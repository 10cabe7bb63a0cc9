// Graph displays and their option sets. The live list lets a change of the
// graphic filters reach every open graph; the redraw flag keeps a drawing
// from starting again from inside its own callbacks (progress reports that
// let window events run). The option-string parser is written once here and
// serves every option set through Names, Values and Set.
#include "qgraph/graph_display.h"

#include <string>

#include "base/list.h"
#include "base/str.h"
#include "qgraph/device.h"
#include "qgraph/raster_device.h"
#include "qgraph/svg_device.h"

// ---- option sets ----

GraphOptions::~GraphOptions() = default;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The one entry that the text names: an exact match in any case, else the only entry it begins
// (in any case). 0 found, 1 none, 2 several.
int matchEntry(const char *const *entries, const std::string &given, std::string *match) {
  int prefixes = 0;
  for (const char *const *e = entries; e && *e; e++) {
    if (strICmp(*e, given.c_str()) == 0) {
      *match = *e;
      return 0;
    }
    if (strNICmp(*e, given.c_str(), int(given.size())) == 0 && strLen(*e) >= int(given.size())) {
      if (prefixes++ == 0) *match = *e;
    }
  }
  return prefixes == 1 ? 0 : prefixes == 0 ? 1 : 2;
}

std::string trimmed(const char *begin, const char *end) {
  while (begin < end && isBlank(*begin)) begin++;
  while (end > begin && isBlank(end[-1])) end--;
  return std::string(begin, end);
}

const char *failure(const char *prefix, const std::string &text) {
  static std::string error;  // one buffer; the next error replaces it
  error = prefix + text;
  return error.c_str();
}

}  // namespace

const char *GraphOptions::SetString(const char *options) {
  const char *p = options;
  while (p) {
    while (isBlank(*p)) p++;
    if (!*p) return nullptr;
    const char *end = p;
    while (*end && *end != ';') end++;
    const char *equals = p;
    while (equals < end && *equals != '=') equals++;
    const std::string name = trimmed(p, equals);
    const std::string value = equals < end ? trimmed(equals + 1, end) : std::string();

    std::string option, chosen;
    int found = matchEntry(Names(), name, &option);
    if (found == 2) return failure("non-unique option: ", name);
    if (found == 1) return failure("unknown option: ", name);
    if (value.empty()) return failure("no value for option: ", name);
    found = matchEntry(Values(option.c_str()), value, &chosen);
    if (found == 2) return failure("non-unique value: ", value);
    if (found == 1) return failure("unknown value: ", value);
    Set(option.c_str(), chosen.c_str(), 0);
    p = *end ? end + 1 : end;
  }
  return nullptr;
}

GraphOptionsProxy::GraphOptionsProxy(GraphOptions *target_) : target(target_) {}

const char *GraphOptionsProxy::Value(const char *name) { return target ? target->Value(name) : nullptr; }

void GraphOptionsProxy::Set(const char *name, const char *value, int redraw) {
  if (target) target->Set(name, value, redraw);
}

const char *const *GraphOptionsProxy::Names() { return target ? target->Names() : nullptr; }

const char *const *GraphOptionsProxy::Values(const char *name) { return target ? target->Values(name) : nullptr; }

// ---- displays ----

namespace {

LsList *liveDisplays() {
  static LsList *list = lsNew();
  return list;
}

bool redrawing = false;

}  // namespace

GraphDisplay::GraphDisplay(Graph::Device *device_) : device(device_), zoom(100) {
  lsAdd(liveDisplays(), LS_LAST, this);
}

GraphDisplay::~GraphDisplay() {
  LsList *list = liveDisplays();
  int32_t position = 1;
  for (LsElement *e = list->first; e; e = e->next, position++)
    if (e->datum == this) {
      lsRemove(list, position);
      break;
    }
  delete device;
}

void GraphDisplay::SetZoom(int percent) {
  zoom = percent;
  if (device) device->SetZoom(percent);
}

void GraphDisplay::OptionsChanged() {}

void GraphDisplay::Redraw() {
  if (redrawing) return;
  redrawing = true;
  Draw();
  redrawing = false;
}

void GraphDisplay::RedrawAll() {
  for (LsElement *e = liveDisplays()->first; e; e = e->next) static_cast<GraphDisplay *>(e->datum)->OptionsChanged();
}

GraphOptions *GraphDisplay::Options() { return new GraphOptionsProxy(OwnOptions()); }

GraphDisplay *GraphDisplay::SaveAs(const char *path) {
  const int length = strLen(path);
  const bool svg = length >= 4 && strICmp(path + length - 4, ".svg") == 0;
  Graph::Device *target = svg ? static_cast<Graph::Device *>(new Graph::Svg(path)) : new Graph::File(path);
  GraphDisplay *clone = Clone(target);
  if (clone) clone->SetZoom(zoom);
  return clone;
}
