// The comparison rules: names without letter case; a call is placed in the innermost body (from
// its body reference to its end reference) that holds its line; calls through a renaming count
// for the renamed subprogram; only subprograms declared in the project's files count as callees.
#include "tests/ada/xref_compare.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "base/mem.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/index/reference.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/metric.h"
#include "qdb/metrics/metric_value.h"

namespace {

std::string lower(std::string s) {
  for (char &c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A name as the comparison keys it: in lower case, an operator without its quotes (gcc writes "+",
// the database +).
std::string nameKey(const std::string &name) {
  std::string key = lower(name);
  if (key.size() >= 2 && key.front() == '"' && key.back() == '"') key = key.substr(1, key.size() - 2);
  return key;
}

std::string baseName(const char *path) { return path ? std::filesystem::path(path).filename().string() : ""; }

std::string text(const char *s) { return s ? s : ""; }

std::string kindOf(QdbEntity *e) { return text(qdbKindNameLong(qdbEntityKind(e))); }

// The last part of a dotted long name, in lower case.
std::string simpleName(const std::string &longName) {
  const size_t dot = longName.rfind('.');
  return lower(dot == std::string::npos ? longName : longName.substr(dot + 1));
}

// The class of a unit, by the database's kind name or gcc's entity letter.
std::string dbUnitClass(const std::string &kind) {
  if (kind.find("Generic Package") != std::string::npos) return "generic package";
  if (kind.find("Generic Procedure") != std::string::npos || kind.find("Generic Function") != std::string::npos)
    return "generic subprogram";
  if (kind.find("Package") != std::string::npos) return "package";
  if (kind.find("Procedure") != std::string::npos) return "procedure";
  if (kind.find("Function") != std::string::npos) return "function";
  if (kind.find("Task") != std::string::npos) return "task";
  if (kind.find("Protected") != std::string::npos) return "protected";
  return kind;
}

std::string gnatUnitClass(char type) {
  switch (type) {
    case 'K': return "package";
    case 'k': return "generic package";
    case 'U': case 'x': return "procedure";
    case 'V': case 'y': return "function";
    case 'u': case 'v': return "generic subprogram";
    case 'T': case 't': return "task";
    case 'W': case 'w': return "protected";
  }
  return std::string("gcc type ") + type;
}

bool dbIsSubprogramKind(const std::string &kind) {
  return kind.find("Procedure") != std::string::npos || kind.find("Function") != std::string::npos;
}

// A reference as the database holds it, by the file it lies in.
struct DbRef {
  std::string file;
  int line;
  std::string kind;
  QdbEntity *from, *to;
};

struct DbView {
  std::vector<DbRef> refs;
  std::map<std::string, std::vector<QdbEntity *>> byLongName;  // lower case
  std::set<std::string> declared;  // "file:line:name" of every declaration position of a subprogram
  std::map<QdbEntity *, std::set<std::string>> declaredFiles;  // the files each entity is declared in
  std::map<QdbEntity *, QdbEntity *> renamed;                  // a renaming's renamed entity

  DbView() {
    QdbEntity **all = nullptr;
    int32_t count = 0;
    qdbListEntity(&all, &count);
    std::vector<QdbEntity *> entities(all, all + count);
    for (QdbEntity *e : entities) {
      byLongName[lower(text(qdbEntityNameLong(e)))].push_back(e);
      if (!qdbEntityIsFile(e)) continue;
      QdbReference **refs = nullptr;
      int32_t n = 0;
      qdbEntityFileRefs(e, &refs, &n);
      const std::string file = baseName(qdbEntityNameLong(e));
      for (int32_t i = 0; i < n; i++) {
        DbRef r{file, qdbReferenceLine(refs[i]), text(qdbKindNameLong(qdbReferenceKind(refs[i]))),
                qdbReferenceScope(refs[i]), qdbReferenceEntity(refs[i])};
        this->refs.push_back(r);
        if (r.kind.rfind("Ada Declare", 0) == 0) {
          QdbEntity *child = r.kind.rfind("Ada Declarein", 0) == 0 ? r.from : r.to;
          declaredFiles[child].insert(file);
          if (dbIsSubprogramKind(kindOf(child)))
            declared.insert(file + ":" + std::to_string(r.line) + ":" + nameKey(text(qdbEntityNameSimple(child))));
        }
        // A renaming declaration's relation; a call through a renaming ("Ada Renamecall") is the caller's.
        if (r.kind == "Ada Rename" && r.from && r.to) renamed.emplace(r.from, r.to);
      }
      for (int32_t i = 0; i < n; i++) qdbReferenceFree(refs[i]);
      memFree(refs, "DbView");
    }
  }
};

// The bodies of a file as gcc gives them: [body line, end line] and the entity.
struct Extent {
  int first, last;
  const GnatEntity *entity;
};

bool isBodyType(char type) { return std::strchr("UVuvxyKkTtWwY", type) != nullptr; }

std::map<std::string, std::vector<Extent>> bodyExtents(const GnatXref &xref) {
  std::map<std::string, std::vector<Extent>> out;
  for (const auto &[key, e] : xref.entities()) {
    if (!isBodyType(e.type)) continue;
    for (const GnatRef &b : e.refs) {
      if (b.type != 'b' || b.instance) continue;
      int end = 0;
      for (const GnatRef &t : e.refs)
        if (t.type == 't' && t.file == b.file && t.line >= b.line && (end == 0 || t.line < end)) end = t.line;
      if (end) out[b.file].push_back({b.line, end, &e});
    }
  }
  return out;
}

const GnatEntity *innermost(const std::map<std::string, std::vector<Extent>> &extents, const std::string &file,
                            int line) {
  const auto it = extents.find(file);
  if (it == extents.end()) return nullptr;
  const Extent *best = nullptr;
  for (const Extent &x : it->second)
    if (x.first <= line && line <= x.last && (!best || x.last - x.first < best->last - best->first)) best = &x;
  return best ? best->entity : nullptr;
}

// The renamed subprogram of a renaming declaration, through the reference at its renaming position.
const GnatEntity *followRenaming(const GnatXref &xref, const GnatEntity *e) {
  for (int hops = 0; e && e->renamesLine && hops < 8; hops++) {
    const GnatEntity *target = nullptr;
    for (const auto &[key, other] : xref.entities())
      for (const GnatRef &r : other.refs)
        if (r.file == e->file && r.line == e->renamesLine && r.column == e->renamesColumn && &other != e)
          target = &other;
    if (!target) break;
    e = target;
  }
  return e;
}

std::string readLines(const std::string &path, int first, int last) {
  std::ifstream in(path);
  std::string out;
  int n = 0;
  for (std::string line; std::getline(in, line);) {
    n++;
    if (n < first) continue;
    if (n > last) break;
    const size_t comment = line.find("--");
    out += lower(comment == std::string::npos ? line : line.substr(0, comment)) + "\n";
  }
  return out;
}

}  // namespace

// A body whose statements are only assignments, calls, null, if, case, while and for loops without
// exit, and at most a last return, with no handler and nothing nested: one structured path.
bool xrefSimpleBody(const std::string &bodyText) {
  static const std::regex word("[a-z_][a-z0-9_]*");
  std::vector<std::pair<std::string, size_t>> w;  // words and where they end
  for (auto it = std::sregex_iterator(bodyText.begin(), bodyText.end(), word); it != std::sregex_iterator(); ++it)
    w.push_back({it->str(), size_t(it->position() + it->length())});
  size_t begins = 0, first = w.size();
  for (size_t i = 0; i < w.size(); i++)
    if (w[i].first == "begin" && begins++ == 0) first = i;
  if (begins != 1) return false;  // a nested body or block
  static const std::set<std::string> refused = {"exit", "goto", "exception", "declare", "select", "accept", "raise",
                                                "abort", "requeue", "delay", "terminate"};
  size_t returns = 0;
  for (size_t i = first + 1; i < w.size(); i++) {
    const std::string &t = w[i].first;
    if (refused.count(t)) return false;
    if (t == "loop" && w[i - 1].first != "end") {  // a loop begun by while or for only
      bool headed = false;
      for (size_t j = i; j-- > first;) {
        if (w[j].first == "while" || w[j].first == "for") { headed = true; break; }
        if (w[j].first == "loop" || w[j].first == "then" || w[j].first == "begin" || w[j].first == "else" ||
            w[j].first == "is" || w[j].first == "when")
          break;
      }
      if (!headed) return false;
    }
    if (t == "return") {
      returns++;
      // the body's last statement: only the body's own end follows it
      static const std::regex bodyEnd("^\\s*end(\\s+[a-z0-9_.\"]+)?\\s*;\\s*$");
      const size_t semicolon = bodyText.find(';', w[i].second);
      if (semicolon == std::string::npos || !std::regex_match(bodyText.substr(semicolon + 1), bodyEnd)) return false;
    }
  }
  return returns <= 1;
}

void XrefFigure::count(bool ok, const std::string &what) {
  expected++;
  if (ok) found++;
  else misses.push_back(what);
}

std::string XrefFigure::missText(size_t most) const {
  std::string out;
  for (size_t i = 0; i < misses.size() && i < most; i++) out += misses[i] + "\n";
  return out;
}

std::string XrefComparison::summary() const {
  std::ostringstream out;
  auto line = [&](const char *name, const XrefFigure &f) {
    out << name << ": " << f.found << " of " << f.expected << " (" << f.percent() << " %)\n";
  };
  line("units", units);
  out << "units left out, an ancestor outside the project: " << orphanUnits << "\n";
  out << "units left out, their declaration outside the project or with syntax errors: " << undeclaredUnits << "\n";
  line("with clauses", withs);
  line("subprograms", subprograms);
  line("calls (recall)", callRecall);
  line("calls (precision)", callPrecision);
  line("flow metrics in range", flowMetrics);
  line("essential 1 of simple bodies", simpleEssential);
  return out.str();
}

std::vector<std::pair<std::string, size_t>> frequentMisses(const XrefFigure &figure, size_t most) {
  std::map<std::string, size_t> causes;
  for (const std::string &m : figure.misses) causes[m.substr(0, m.find(" at "))]++;
  std::vector<std::pair<std::string, size_t>> out(causes.begin(), causes.end());
  std::stable_sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
  if (out.size() > most) out.resize(most);
  return out;
}

XrefComparison compareWithGnat(const GnatXref &xref, const std::set<std::string> &projectFiles,
                               const std::set<std::string> &excluded, const std::set<std::string> &libraryUnits) {
  XrefComparison c;
  const DbView db;
  auto inProject = [&](const std::string &file) { return projectFiles.count(file) && !excluded.count(file); };

  // Units: each unit declared in the project's files by its long name and class. A unit's declaration
  // is its unit declaration, or its body when it has none; a unit whose declaration is outside the project (only
  // its body is of the project) or has syntax errors is left out, and so is a unit with an ancestor
  // that neither the project nor the library declares: such a unit has no parent to be placed in.
  std::map<std::string, std::string> declarationFile;
  for (const GnatUnit &u : xref.units())
    if (!u.body) declarationFile[u.name] = u.file;
  for (const GnatUnit &u : xref.units())
    if (u.body) declarationFile.emplace(u.name, u.file);
  std::set<std::string> projectUnits = libraryUnits;
  for (const auto &[unit, file] : declarationFile)
    if (projectFiles.count(file)) projectUnits.insert(unit);
  auto orphan = [&](const std::string &unit) {
    for (size_t dot = unit.find('.'); dot != std::string::npos; dot = unit.find('.', dot + 1))
      if (!projectUnits.count(unit.substr(0, dot))) return true;
    return false;
  };
  // The unit's own entity is the first of its name with a unit's type in its declaration's file: gcc
  // marks it library-level ('*'), but not a child of a generic unit, and whatever the unit declares
  // of the same name comes after it.
  std::map<std::string, const GnatEntity *> firstUnitEntity;  // "file:name"
  for (const auto &[key, e] : xref.entities()) {
    if (!isBodyType(e.type)) continue;
    const GnatEntity *&first = firstUnitEntity[e.file + ":" + nameKey(e.name)];
    if (!first || e.line < first->line || (e.line == first->line && e.column < first->column)) first = &e;
  }
  std::set<std::string> unitsSeen;
  for (const GnatUnit &u : xref.units()) {
    if (!projectFiles.count(u.file) || !unitsSeen.insert(u.name).second) continue;
    const std::string &file = declarationFile.at(u.name);
    if (!inProject(file)) {
      c.undeclaredUnits++;
      continue;
    }
    if (orphan(u.name)) {
      c.orphanUnits++;
      continue;
    }
    const auto entity = firstUnitEntity.find(file + ":" + simpleName(u.name));
    const std::string gnatClass = entity == firstUnitEntity.end() ? "?" : gnatUnitClass(entity->second->type);
    bool ok = false;
    std::string seen;
    const auto it = db.byLongName.find(u.name);
    if (it != db.byLongName.end())
      for (QdbEntity *e : it->second) {
        seen += " " + kindOf(e);
        if (dbUnitClass(kindOf(e)) == gnatClass) ok = true;
      }
    c.units.count(ok, "unit " + gnatClass + " " + u.name + (seen.empty() ? " missing" : " is" + seen));
  }

  // With clauses: gcc's 'w' references name what each file's context clause withs.
  std::set<std::string> dbWiths;  // "file:line:unit"
  for (const DbRef &r : db.refs)
    if (r.kind.rfind("Ada With", 0) == 0 && r.kind.rfind("Ada Withby", 0) != 0 && r.kind != "Ada Withaccess" && r.to)
      dbWiths.insert(r.file + ":" + std::to_string(r.line) + ":" + lower(text(qdbEntityNameLong(r.to))));
  std::set<std::string> withsSeen;
  for (const auto &[key, e] : xref.entities()) {
    if (!e.library) continue;
    const std::string unit = xref.unitOfFile(e.file);
    if (unit.empty() || simpleName(unit) != nameKey(e.name)) continue;
    for (const GnatRef &r : e.refs) {
      if (r.type != 'w' || !inProject(r.file)) continue;
      const std::string fact = r.file + ":" + std::to_string(r.line) + ":" + unit;
      if (!withsSeen.insert(fact).second) continue;
      c.withs.count(dbWiths.count(fact) > 0, "with " + unit + " at " + fact);
    }
  }

  // Subprograms: each declared in a file of the project, at its line.
  for (const auto &[key, e] : xref.entities()) {
    if (!e.isSubprogram() || !inProject(e.file)) continue;
    const std::string fact = e.file + ":" + std::to_string(e.line) + ":" + nameKey(e.name);
    c.subprograms.count(db.declared.count(fact) > 0, std::string("subprogram ") + e.type + " at " + fact);
  }

  // Calls, both ways.
  const auto extents = bodyExtents(xref);
  std::set<std::string> gnatCalls;  // "file:line:caller:callee"
  for (const auto &[key, e] : xref.entities()) {
    if (!e.isSubprogram() || !projectFiles.count(e.file)) continue;
    const GnatEntity *callee = followRenaming(xref, &e);
    for (const GnatRef &r : e.refs) {
      if ((r.type != 's' && r.type != 'R') || !inProject(r.file)) continue;
      const GnatEntity *caller = innermost(extents, r.file, r.line);
      const std::string fact = r.file + ":" + std::to_string(r.line) + ":" + (caller ? nameKey(caller->name) : "?") +
                               ":" + nameKey(callee->name);
      gnatCalls.insert(fact);
    }
  }
  std::set<std::string> dbCalls;
  for (const DbRef &r : db.refs) {
    // 'Access of a subprogram ("Ada Call Access") calls nothing.
    if (r.kind.rfind("Ada Call", 0) != 0 || r.kind.rfind("Ada Callby", 0) == 0 || r.kind == "Ada CallParamFormal" ||
        r.kind == "Ada CallParamFormalfor" || r.kind == "Ada Call Access" || !inProject(r.file) || !r.to || !r.from)
      continue;
    QdbEntity *callee = r.to;
    for (int hops = 0; hops < 8 && db.renamed.count(callee); hops++) callee = db.renamed.at(callee);
    // A call through an access value calls no subprogram of its own (gcc records none).
    if (!dbIsSubprogramKind(kindOf(callee))) continue;
    const auto files = db.declaredFiles.find(callee);
    bool ofProject = false;
    if (files != db.declaredFiles.end())
      for (const std::string &f : files->second) ofProject = ofProject || projectFiles.count(f);
    if (!ofProject) continue;
    dbCalls.insert(r.file + ":" + std::to_string(r.line) + ":" + nameKey(text(qdbEntityNameSimple(r.from))) + ":" +
                   nameKey(text(qdbEntityNameSimple(callee))));
  }
  auto callee = [](const std::string &call) { return call.substr(call.rfind(':') + 1); };
  for (const std::string &call : gnatCalls)
    c.callRecall.count(dbCalls.count(call) > 0, "call of " + callee(call) + " missing at " + call);
  for (const std::string &call : dbCalls)
    c.callPrecision.count(gnatCalls.count(call) > 0, "call of " + callee(call) + " gcc does not record at " + call);

  // Flow graphs: the metrics of every subprogram body, and Essential 1 for the simple ones.
  QdbMetric *essential = qdbMetricLookup("Essential"), *paths = qdbMetricLookup("CountPath"),
            *knots = qdbMetricLookup("Knots");
  std::map<std::string, std::string> pathOf;  // base name -> path, of the project's files
  for (QdbEntity *e : [] {
         QdbEntity **all = nullptr;
         int32_t count = 0;
         qdbListEntity(&all, &count);
         return std::vector<QdbEntity *>(all, all + count);
       }())
    if (qdbEntityIsFile(e)) pathOf[baseName(qdbEntityNameLong(e))] = text(qdbEntityNameLong(e));
  for (const auto &[file, list] : extents) {
    if (!inProject(file)) continue;
    for (const Extent &x : list) {
      if (!std::strchr("UVuv", x.entity->type)) continue;
      QdbEntity *body = nullptr;
      const std::string declFact = x.entity->file + ":" + std::to_string(x.entity->line) + ":" + nameKey(x.entity->name);
      for (const auto &[entity, files] : db.declaredFiles)
        if (files.count(file) && dbIsSubprogramKind(kindOf(entity)) &&
            nameKey(text(qdbEntityNameSimple(entity))) == nameKey(x.entity->name) && db.declared.count(declFact)) {
          QdbEntity *f = nullptr;
          int32_t line = 0;
          qdbEntityDeclaration(entity, &f, &line);
          if (f && baseName(qdbEntityNameLong(f)) == file && line == x.first) body = entity;
        }
      const std::string where = file + ":" + std::to_string(x.first) + ":" + nameKey(x.entity->name);
      if (!body) continue;  // a missing subprogram counts among the subprograms
      const double ev = qdbMetricValue(body, essential), np = qdbMetricValue(body, paths),
                   kn = qdbMetricValue(body, knots);
      c.flowMetrics.count(ev >= 1 && np >= 1 && kn >= 0,
                          "metrics out of range at " + where + " (Essential " + std::to_string(int(ev)) +
                              ", CountPath " + std::to_string(int(np)) + ", Knots " + std::to_string(int(kn)) + ")");
      const auto path = pathOf.find(file);
      if (path != pathOf.end() && xrefSimpleBody(readLines(path->second, x.first, x.last)))
        c.simpleEssential.count(ev == 1, "essential " + std::to_string(int(ev)) + " of a simple body at " + where);
    }
  }
  return c;
}
