// The catalog questions of graph plug-ins, asked the same way for both kinds.
#include "qperl/plugin_graphs.h"

#include <strings.h>

#include <cstdlib>
#include <set>

#include "qperl/arg.h"
#include "qperl/runners.h"
#include "qperl/script_catalog.h"

namespace {

// Names that differ only in case are equivalent under this order, so a set keeps the first one
// inserted: after "Calls", a later "calls" is not added.
struct NoCase {
  bool operator()(const std::string &a, const std::string &b) const { return strcasecmp(a.c_str(), b.c_str()) < 0; }
};

}  // namespace

std::string PluginGraphKind::Find(const char *name) const {
  if (!name) return std::string();
  ScriptRef *ref = ScriptRefByName(kind, name);
  if (!ref || !ref->Package()) ref = ScriptRefByPath(name);
  return ref && ref->Package() ? std::string(ref->Package()) : std::string();
}

int PluginGraphKind::Ask(const std::string &package, QdbEntity *entity, long long *value) const {
  const char *result = nullptr;
  if (entity) {
    if (PackageFunction(package.c_str(), "test_entity", &result, new Arg(entity))) return 0;
  } else if (dbArgument) {
    sv *db = CallPackageFunctionDb();
    // The call leaves the Perl value with its caller, so the failing and the normal path both drop
    // it; result stays readable because it points into the runner's buffer.
    if (!db || CallPackageFunction(package.c_str(), "test_global", &result, db)) {
      DropPerlValue(db);
      return 0;
    }
    DropPerlValue(db);
  } else if (PackageFunction(package.c_str(), "test_global", &result, nullptr)) {
    return 0;
  }
  // An undef answer counts as none; text without a leading number reads as 0, which does count.
  if (!result) return 0;
  *value = std::strtoll(result, nullptr, 10);
  return 1;
}

int PluginGraphKind::Test(const char *name, QdbEntity *entity) const {
  const std::string package = Find(name);
  long long value = 0;
  return !package.empty() && Ask(package, entity, &value) && value == 1;
}

const char *const *PluginGraphKind::List(QdbEntity *entity) {
  std::set<std::string, NoCase> offered;
  int count = 0;
  ScriptRef *const *refs = ScriptList(kind, 0, 0, &count);
  for (int i = 0; i < count; ++i) {
    long long value = 0;
    // A number other than -1 is enough here, while Test wants exactly 1: a plug-in answering 0 is
    // listed, yet Test returns 0 for it.
    if (refs[i]->Package() && refs[i]->Name() && Ask(refs[i]->Package(), entity, &value) && value != -1)
      offered.insert(refs[i]->Name());
  }
  // list points into the strings of names, so names must be complete before the pointers are
  // taken.
  names.assign(offered.begin(), offered.end());
  list.clear();
  for (const std::string &name : names) list.push_back(name.c_str());
  list.push_back(nullptr);
  return list.data();
}
