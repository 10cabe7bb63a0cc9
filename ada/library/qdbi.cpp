// The walk over one compilation: its declared items in order, each written as
// an entity (or sharing the entity of its other view, spec or stub, or its
// parent's), then every relation and pending reference as a reference with its
// inverse. A target the unit has not written (a declaration of another unit)
// is written on the spot as an unresolved entity, once per unit; the entity map
// of the unit remembers what was written.
#include "ada/library/qdbi.h"

#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "ada/library/ac_records.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/library/library_services.h"
#include "ada/library/qdbi_kinds.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"
#include "project/ada_settings.h"
#include "qdb/metrics/flowgraph.h"
#include "qdb/kinds/metric.h"
#include "qdb/index/writer.h"

namespace {

// State shared by the functions below, held in a single instance, so only one unit can be written
// at a time. al and language are set from outside and stay; write, unit, loopCounter and map are
// set anew by qdbiWriteUnit. map points at a local of that function, so mapped and entityOf may be
// called only while it runs.
struct Writer {
  ALDatabase *al = nullptr;
  int32_t language = 2;
  int write = 1;
  uint32_t loopCounter = 1;
  AcDeclEntity *unit = nullptr;
  std::unordered_map<const AcDeclEntity *, QdbWEntity *> *map = nullptr;  // null data: seen, not written
};
Writer w;

constexpr int32_t kFileKind = 4123, kUnknownKind = 4190, kUnresolvedKind = 4191, kImplicitKind = 4135;

bool flag(const AcDeclEntity *d, int bit) { return ac_DeclFlagTest(d, bit); }
// The range test relies on the order of the AC_ constants: a kind inserted between the two ends
// counts as a spec from then on.
bool isSpecKind(int k) {
  return (k >= AC_FORMAL_FUNC_BOX && k <= AC_PREDEF_ENUM) || k == AC_PACKAGE_SPEC || k == AC_PROCEDURE_SPEC ||
         k == AC_PROTECTED || k == AC_PROTECTED_TYPE || k == AC_TASK || k == AC_TASK_TYPE;
}
bool isParameter(const AcDeclEntity *d) { return d->kind >= AC_PARAM && d->kind <= AC_PARAM_OUT; }
bool in(int k, std::initializer_list<int> kinds) {
  for (int kind : kinds)
    if (k == kind) return true;
  return false;
}

// True also for a declaration recorded with a null entity, which entityOf cannot tell from one
// never seen. Ask mapped whether a declaration was dealt with, entityOf whether there is something
// to refer to.
bool mapped(const AcDeclEntity *d) { return w.map->count(d) != 0; }
QdbWEntity *entityOf(const AcDeclEntity *d) {
  auto found = w.map->find(d);
  return found == w.map->end() ? nullptr : found->second;
}
// Columns go out counted from zero: 5 becomes 4 and 1 becomes 0, while zero or a negative column
// stays 0.
int16_t writtenColumn(int16_t column) { return column > 0 ? static_cast<int16_t>(column - 1) : 0; }

// The result points into the given text, so it lives no longer than that text does.
const char *skipBlanks(const char *text) {
  if (!text) return nullptr;
  while (*text == ' ' || *text == '\t' || *text == '\n') ++text;
  return text;
}

// Works from either half of a pair: the declaration this one completes is tried first, then the
// one that completes it.
AcDeclEntity *partner(const AcDeclEntity *d) {
  AcDeclEntity *other = ac_DeclRelTarget(d, AC_REL_COMPLETES);
  return other ? other : ac_DeclRelTarget(d, AC_REL_COMPLETED_BY);
}

AcDeclEntity *fullView(AcDeclEntity *d) {
  AcDeclEntity *full = nullptr;
  alFullView(w.al, d, &full);
  return full;
}

// A private or incomplete type shows the text of its full view and a deferred constant that of its
// partner. Where there is no such other view, its own text stands.
const char *typeText(AcDeclEntity *d) {
  const char *text = d->text;
  if (d->kind == AC_PRIVATE_TYPE || d->kind == AC_INCOMPLETE_TYPE) {
    if (AcDeclEntity *full = fullView(d)) text = full->text;
  } else if (d->kind == AC_DEFERRED_CONSTANT) {
    if (AcDeclEntity *other = partner(d)) text = other->text;
  }
  return skipBlanks(text);
}

// The text from alParamProfile is freed here once copied; a null one becomes the empty string.
std::string profile(AcDeclEntity *d) {
  char *text = nullptr;
  alParamProfile(w.al, d, &text);
  std::string result = text ? text : "";
  memFree(text, "qdbi_GetQdbExt");
  return result;
}

// qdbi_GetQdbExt: the external name of a declaration, below its parent's when one is given.
std::string externalName(AcDeclEntity *d, const char *parentExternal) {
  std::string result;
  // Returns before the parent's prefix is added, so a declaration with either flag has an empty
  // name wherever it stands.
  if (flag(d, AC_FLAG_UNRESOLVED_EXTERNAL) || flag(d, AC_FLAG_EXTERNAL)) return result;
  if (isParameter(d) && d->parent) {
    result = profile(d->parent);
  } else if (d->kind == AC_LOOP_PARAM) {
    // Each call uses up a number, so asking twice for the same loop parameter gives two different
    // names.
    result = std::to_string(w.loopCounter++);
  } else {
    result = profile(d);
  }
  // With a parent name "p" and an own part "3" the result is "p:3"; deeper levels lengthen the
  // chain, since the parent's name already holds its own prefix.
  if (parentExternal && !qdbi_IsOthers(d)) result = std::string(parentExternal) + ":" + result;
  return result;
}

// Only a redeclared item qualifies. One that is not itself a spec kind but has a spec qualifies
// only if that spec is redeclared too.
bool keepsExternalName(const AcDeclEntity *d) {
  if (!flag(d, AC_FLAG_REDECLARED)) return false;
  AcDeclEntity *spec = ac_DeclRelTarget(d, AC_REL_SPEC);
  return isSpecKind(d->kind) || !spec || flag(spec, AC_FLAG_REDECLARED);
}

// The declaration owns its stored name. Callers may pass the buffer of a local string, so a copy
// is kept; the text must not be the declaration's own stored name, which is freed first.
void storeExternalName(AcDeclEntity *d, const char *text) {
  memFree(d->dbExtensionName, "qdbi_WriteChildren");
  d->dbExtensionName = memString(text, "qdbi_WriteChildren");
}

// Picks the declaration whose entity this one may share: a body or stub looks to its spec, a
// subunit to its stub, a type to its full view, a discriminant or constant to its partner. Other
// kinds share with none.
AcDeclEntity *relatedOf(AcDeclEntity *d) {
  const int k = d->kind;
  if (in(k, {AC_ENTRY_BODY, AC_FUNCTION, AC_FUNCTION_STUB, AC_PACKAGE_BODY, AC_PACKAGE_STUB, AC_PROCEDURE,
             AC_PROCEDURE_STUB, AC_PROTECTED_BODY, AC_PROTECTED_STUB, AC_TASK_BODY, AC_TASK_STUB}))
    return ac_DeclRelTarget(d, AC_REL_SPEC);
  if (in(k, {AC_FUNCTION_SUBUNIT, AC_PACKAGE_SUBUNIT, AC_PROCEDURE_SUBUNIT, AC_PROTECTED_SUBUNIT,
             AC_PROTECTED_TYPE_SUBUNIT, AC_TASK_SUBUNIT, AC_TASK_TYPE_SUBUNIT}))
    return ac_DeclRelTarget(d, AC_REL_STUB);
  // The one case that depends on what has been written so far: the spec serves if it has an entity
  // by now, otherwise the full view is tried.
  if (k == AC_TASK_TYPE_BODY) {
    AcDeclEntity *spec = ac_DeclRelTarget(d, AC_REL_SPEC);
    return entityOf(spec) ? spec : fullView(d);
  }
  if (in(k, {AC_ACCESS_TYPE, AC_ACCESS_FUNC_TYPE, AC_ACCESS_PROC_TYPE, AC_ARRAY_TYPE, AC_DERIVED_TYPE, AC_ENUM_TYPE,
             AC_FIXED_TYPE, AC_FLOAT_TYPE, AC_INCOMPLETE_TYPE, AC_INTEGER_TYPE, AC_MODULAR_TYPE, AC_RECORD_TYPE,
             AC_PROTECTED_TYPE, AC_TASK_TYPE}))
    return fullView(d);
  if (k == AC_DISCRIMINANT || k == AC_CONSTANT) return partner(d);
  return nullptr;
}

// qdbi_SharedEntity: the written entity of a related declaration, or null.
QdbWEntity *sharedEntity(AcDeclEntity *d, AcDeclEntity **related) {
  *related = relatedOf(d);
  return *related ? entityOf(*related) : nullptr;
}

void writeMetric(QdbWEntity *entity, int id, int32_t value) { qdbWriteMetric(entity, qdbMetricById(id), value); }

// Record words of the eight line metrics, with the metric each goes to.
constexpr struct {
  int word, metric;
} kLineMetrics[] = {{13, QDB_METRIC_COUNT_LINE},          {14, QDB_METRIC_COUNT_LINE_COMMENT},
                    {15, QDB_METRIC_COUNT_LINE_BLANK},    {16, QDB_METRIC_COUNT_LINE_CODE},
                    {17, QDB_METRIC_COUNT_LINE_CODE_EXE}, {18, QDB_METRIC_COUNT_LINE_CODE_DECL},
                    {21, QDB_METRIC_COUNT_STMT_DECL},     {20, QDB_METRIC_COUNT_STMT_EXE}};

// A compilation or spec gets the line metrics alone. A body also gets its complexity, nesting and,
// if it has a flow graph, path and knot metrics; anything else gets none.
void writeMetrics(QdbWEntity *entity, AcDeclEntity *d) {
  if (!w.write || !d->temp || !d->temp->metrics) return;
  const int32_t *own = d->temp->metrics->values;
  if (d->kind == AC_COMPILATION || isSpecKind(d->kind)) {
    for (const auto &m : kLineMetrics) writeMetric(entity, m.metric, own[m.word]);
    return;
  }
  if (!alIsBody(w.al, d)) return;
  if (FlowGraph *graph = d->temp->flowGraph) {
    graph->GetComplexity();
    const int32_t paths = graph->GetPathCount(), knots = graph->GetKnots();
    int32_t minimum = 0, maximum = 0;
    graph->GetEssentialKnots(&minimum, &maximum);
    // This reduces the graph, so the path count and knots must be read before it. The essential
    // complexity and the minimum and maximum knots written below are those of the reduced graph.
    graph->RemovePrimitives();
    const int32_t essential = graph->GetComplexity();
    graph->GetEssentialKnots(&minimum, &maximum);
    writeMetric(entity, QDB_METRIC_ESSENTIAL, essential);
    writeMetric(entity, QDB_METRIC_COUNT_PATH, paths);
    writeMetric(entity, QDB_METRIC_KNOTS, knots);
    writeMetric(entity, QDB_METRIC_MIN_ESSENTIAL_KNOTS, minimum);
    writeMetric(entity, QDB_METRIC_MAX_ESSENTIAL_KNOTS, maximum);
  }
  writeMetric(entity, QDB_METRIC_CYCLOMATIC, own[0]);
  writeMetric(entity, QDB_METRIC_CYCLOMATIC_MODIFIED, own[1]);
  writeMetric(entity, QDB_METRIC_CYCLOMATIC_STRICT, own[2]);
  writeMetric(entity, QDB_METRIC_MAX_NESTING, own[3]);
  AcDeclEntity *spec = ac_DeclRelTarget(d, AC_REL_SPEC), *specCompilation = nullptr;
  alCompilationOf(w.al, spec, &specCompilation);
  // A body normally shares its spec's entity, so when both stand in this unit their counts are
  // added: 40 lines of body and 3 of spec are written as 43. A spec in another compilation adds
  // nothing.
  const bool together = spec && specCompilation && w.unit && specCompilation->id == w.unit->id && spec->temp &&
                        spec->temp->metrics;
  for (const auto &m : kLineMetrics)
    writeMetric(entity, m.metric, own[m.word] + (together ? spec->temp->metrics->values[m.word] : 0));
}

// Names match without regard to case and the first match wins. The value still belongs to the
// property list.
const char *property(const AcDeclEntity *d, const char *name) {
  for (AcDeclProperty *p = d->temp ? d->temp->properties : nullptr; p; p = p->next)
    if (strICmp(p->name, name) == 0) return p->value;
  return nullptr;
}

void writeRepTexts(QdbWEntity *entity, const AcDeclEntity *d) {
  static constexpr struct {
    const char *name;
    int code;
  } texts[] = {{"priority", 5}, {"index_ranges", 8}, {"cmpon_size", 7}, {"size", 13},
               {"position", 11}, {"first_bit", 9},    {"last_bit", 10},  {"record_align", 12}};
  for (const auto &t : texts)
    if (const char *value = property(d, t.name)) qdbWriteFreetext(entity, t.code, value);
}

// These include the kinds targetEntity gives to external declarations, so an external item gets
// its link name whether it is written as a declared item or as a target.
bool linkNamed(int32_t kind) { return in(kind, {4124, 4138, 4144, 4192, 4193, 4194}); }

// The services are asked at each call, so slots set later take effect; with the default ones no
// link name is written.
void writeLinkName(QdbWEntity *entity, AcDeclEntity *d) {
  if (const char *link = adaLibraryServices()->decExternalNameGet(d)) qdbWriteLinkname(entity, link);
}

// Takes over the list and destroys it. As these declarations are mapped before the walk, a later
// reference to one finds this entity and does not write an unresolved one.
void writeUnknownEntities(QdbWEntity *file, LsList *list) {
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) {
    auto *d = static_cast<AcDeclEntity *>(e->datum);
    (*w.map)[d] = qdbWriteEntity(d->name, d->longName, "", nullptr, kUnknownKind, file);
  }
  lsDestroy(list);
}

// When false, the entity is written with a null external name rather than an empty one. visible is
// what the parent grants its children, not the item's own visibility, so an item in the private
// part of a visible parent is still named.
bool computesExternalName(AcDeclEntity *item, int visible, int stubFlag, const char *parentExternal) {
  return visible == 1 || stubFlag == 1 || flag(item, AC_FLAG_REDECLARED) ||
         (parentExternal && item->kind != AC_BLOCK) || qdbi_IsOthers(item) || isParameter(item) ||
         flag(item, AC_FLAG_FORMAL) ||
         in(item->kind, {AC_LOOP_PARAM, AC_ACCEPT, AC_DISCRIMINANT, AC_UNKNOWN}) ||
         (alIsBody(w.al, item) && ac_DeclRelTarget(item, AC_REL_SPEC));
}

// Goes down depth first, each entity being written before its children because they need it as
// their parent. An item ends up sharing a related entity, merging into its parent's, getting its
// own, or being passed over with its subtree.
void writeChildren(QdbWEntity *parent, AcDeclEntity *d, int visible, int stubFlag, const char *parentExternal) {
  if (!d->declaredItems || flag(d, AC_FLAG_UNRESOLVED_EXTERNAL)) return;
  for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next) {
    AcDeclEntity *item = ref->target;
    if (!item || flag(item, AC_FLAG_EXCLUDED)) continue;
    const int a = visible == 1 && !flag(item, AC_FLAG_IN_PRIVATE_PART);
    const int32_t kind = qdbi_EntityKind(item, a, 1, 1);
    AcDeclEntity *related = nullptr;
    QdbWEntity *entity = sharedEntity(item, &related);
    // No second entity is written, but the walk still goes on into the item. It takes over the
    // related declaration's stored name, so that its children's names get the same prefix.
    if (entity) {
      (*w.map)[item] = entity;
      if (related->dbExtensionName) storeExternalName(item, related->dbExtensionName);
    } else {
      std::string external;
      const bool named = computesExternalName(item, visible, stubFlag, parentExternal);
      if (named) {
        external = externalName(item, parentExternal);
        // The stored name becomes the prefix for the item's children in the call at the end of the
        // loop, and storedOrComputed later reads it for references.
        if (parentExternal || keepsExternalName(item)) storeExternalName(item, external.c_str());
      }
      if (kind != 0 && w.write && !mapped(item))
        entity = qdbWriteEntity(item->name, qdbi_IsOthers(item) ? item->name : item->longName,
                                named ? external.c_str() : nullptr, typeText(item), kind, parent);
      if (kind == 0) {
        // An item without a kind of its own either lends its children to the parent's entity or is
        // mapped to null. The null entry matters: it keeps targetEntity from writing an unresolved
        // entity for something this unit declares.
        const bool keeps = qdbi_KeepsParentEntity(item);
        (*w.map)[item] = keeps ? parent : nullptr;
        if (!keeps) continue;
        entity = parent;
      } else if (!entity) {
        continue;  // writing off, or written before: the subtree is not walked
      } else {
        (*w.map)[item] = entity;
        if (linkNamed(kind)) writeLinkName(entity, item);
        writeRepTexts(entity, item);
      }
    }
    // Shared entities come here too, so the metrics of a second declaration go to the entity the
    // first one made.
    if (in(item->kind, {8, 22, 24, 30, 31, 33, 39, 41, 42, 43, 45, 47, 50, 51, 53, 54, 55, 57}))
      writeMetrics(entity, item);
    writeChildren(entity, item, qdbi_ChildrenVisible(item), flag(item, AC_FLAG_HAS_STUBS), item->dbExtensionName);
  }
}

// The declaration a reference's target stands for in the database: anonymous types by what they
// are built on (a cycle of them: none).
AcDeclEntity *normalised(AcDeclEntity *target, int32_t code) {
  // Only for a typed relation does a class-wide type stand for its specific type, and that result
  // is returned as it is, even if anonymous.
  if (target && target->kind == AC_CLASS_WIDE_TYPE && code == AC_REL_TYPED) {
    alClassWideSpecific(w.al, target, &target);
    return target;
  }
  std::unordered_set<const AcDeclEntity *> passed;
  // An anonymous access type gives way to the type it accesses, any other anonymous target to what
  // it is typed by, until a named one is reached or the chain ends in null. If A leads to B and B
  // back to A, the second visit to A returns null.
  while (target && flag(target, AC_FLAG_ANONYMOUS)) {
    if (!passed.insert(target).second) return nullptr;
    if (target->kind == AC_ACCESS_TYPE)
      alAccessedType(w.al, target, &target);
    else
      target = ac_DeclRelTarget(target, AC_REL_TYPED);
  }
  return target;
}

// The stored name comes first because a computed one lacks the parent's prefix and, for a loop
// parameter, would take a fresh number.
std::string storedOrComputed(AcDeclEntity *d) {
  return d->dbExtensionName ? std::string(d->dbExtensionName) : externalName(d, nullptr);
}

// qdbi_GetQdbWEntity.
QdbWEntity *targetEntity(AcDeclEntity *target, int32_t code, AcDeclEntity *from) {
  target = normalised(target, code);
  if (!target) return nullptr;
  // A renamed predefined operator or literal is written under the text of the renaming: "a.b"
  // gives the name "b" and the long name "a.b". It is not entered in the map, so each such
  // reference writes an entity of its own.
  if ((target->kind == AC_PREDEF_OP || target->kind == AC_PREDEF_ENUM) && code == AC_REL_RENAME && from->temp) {
    if (!w.write || qdbi_EntityKind(target, 1, 1, AC_REL_RENAME) == 0) return nullptr;
    const char *text = property(from, "renaming");
    const char *dot = strRChr(text, '.');
    return qdbWriteEntity(dot ? dot + 1 : text, text, storedOrComputed(target).c_str(), skipBlanks(target->text),
                          kImplicitKind, nullptr);
  }
  // A declaration mapped to null ends here with null, so the caller writes no reference to it.
  if (mapped(target)) return entityOf(target);
  if (!w.write || qdbi_EntityKind(target, 1, 1, code) == 0) return nullptr;
  int32_t kind = kUnresolvedKind;
  // The unresolved flag is tested first and wins if both are set. A target with neither flag keeps
  // the plain unresolved kind and gets no link name.
  if (flag(target, AC_FLAG_UNRESOLVED_EXTERNAL))
    kind = target->kind == AC_PROCEDURE_SPEC ? 4194 : target->kind == AC_FUNCTION_SPEC ? 4192 : 4138;
  else if (flag(target, AC_FLAG_EXTERNAL))
    kind = target->kind == AC_PROCEDURE_SPEC ? 4144 : target->kind == AC_FUNCTION_SPEC ? 4124 : 4138;
  QdbWEntity *entity = qdbWriteEntity(target->name, target->longName, storedOrComputed(target).c_str(),
                                      skipBlanks(target->text), kind, nullptr);
  if (kind != kUnresolvedKind) writeLinkName(entity, target);
  (*w.map)[target] = entity;
  return entity;
}

// Every reference is written through here, so callers pass the column as recorded; lowering it
// beforehand would shift it twice.
void reference(QdbWEntity *from, QdbWEntity *to, int32_t kind, uint32_t line, int16_t column) {
  qdbWriteReference(from, to, kind, static_cast<int32_t>(line), writtenColumn(column), nullptr, 0);
}

// A declaration for which no compilation is found also counts as being in another unit.
bool inOtherUnit(AcDeclEntity *d) {
  AcDeclEntity *compilation = nullptr;
  alCompilationOf(w.al, d, &compilation);
  return compilation != w.unit;
}

// Relations recorded on a declaration of another unit: written from entity, and (remove) dropped.
void writeOtherSide(QdbWEntity *entity, AcDeclEntity *target, int32_t code, int32_t kind, bool remove) {
  if (!target->relations) return;
  // Only relations that have the given code and also translate to the given kind are written; the
  // removal below goes by the code alone.
  for (AcDeclRef *ref = target->relations->first; ref; ref = ref->next)
    if (ref->kind == code && qdbi_RefKind(target, ref, ref->target) == kind)
      if (QdbWEntity *to = targetEntity(ref->target, code, target)) reference(entity, to, kind, ref->line, ref->column);
  // Relations left in place would be written again by the next call for the same target.
  if (!remove) return;
  // link points at the pointer that leads to the current element, so removing the first needs no
  // special case. From A, B, C with A and C removed, B remains as both first and last; if all go,
  // both are null.
  AcDeclRef **link = &target->relations->first;
  AcDeclRef *last = nullptr;
  while (AcDeclRef *ref = *link) {
    if (ref->kind == code) {
      *link = ref->next;
      ac_DeclRefFree(ref, 0);
    } else {
      last = ref;
      link = &ref->next;
    }
  }
  target->relations->last = last;
}

void writeRefs(AcDeclEntity *d) {
  // An item that was never mapped ends the descent here, along with everything declared in it.
  if (!w.write || !mapped(d) || flag(d, AC_FLAG_EXCLUDED)) return;
  // May be null for an item mapped without an entity. The function still goes on, because targets
  // and declared items are handled all the same; only references from this item are left out.
  QdbWEntity *source = entityOf(d);
  for (AcDeclRef *ref = d->relations ? d->relations->first : nullptr; ref; ref = ref->next) {
    const int32_t kind = qdbi_RefKind(d, ref, ref->target);
    if (kind == 0) {
      // These two relations have no reference kind of their own, yet they lead to a target in
      // another unit whose opposite relations must be written from its side while this unit is
      // open.
      if ((ref->kind == AC_REL_CALL_PARAM_ACTUAL || ref->kind == AC_REL_ACCESS_ATTR_PREFIX) && ref->target) {
        QdbWEntity *entity = targetEntity(ref->target, ref->kind, d);
        if (entity && inOtherUnit(ref->target)) {
          if (ref->kind == AC_REL_CALL_PARAM_ACTUAL)
            writeOtherSide(entity, ref->target, AC_REL_CALL_PARAM_FORMAL, 8203, true);
          else
            writeOtherSide(entity, ref->target, AC_REL_ACCESS_ATTR_TYPED, 8195, true);
        }
      }
      continue;
    }
    QdbWEntity *target = targetEntity(ref->target, ref->kind, d);
    if (!target || !source) continue;
    reference(source, target, kind, ref->line, ref->column);
    // The inverse is placed where this declaration stands, not where the relation was recorded, so
    // it needs the temp data.
    if (kind == 8274 && d->temp) reference(target, source, 8213, d->temp->line, d->temp->column);
    // Unlike the two cases above, the relations stay on the target, so a later unit can write them
    // again.
    if (kind == 8250 && inOtherUnit(ref->target))
      writeOtherSide(target, ref->target, AC_REL_INSTANCE_PARAM_FORMAL, 8254, false);
  }
  for (AcDeclRef *ref = d->temp && d->temp->pendingRefs ? d->temp->pendingRefs->first : nullptr; ref; ref = ref->next) {
    const int32_t kind = qdbi_RefKind(d, ref, ref->target);
    if (kind == 0) continue;
    QdbWEntity *target = targetEntity(ref->target, ref->kind, d);
    if (!target || !source) continue;
    // A set-and-use gives two references at the same place, this one and the one of its translated
    // kind.
    if (ref->kind == AC_REL_SET_AND_USE) reference(source, target, 8289, ref->line, ref->column);
    reference(source, target, kind, ref->line, ref->column);
  }
  if (!d->declaredItems) return;
  if (!flag(d, AC_FLAG_UNRESOLVED_EXTERNAL))
    for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next) {
      const int32_t kind = qdbi_RefKind(d, ref, ref->target);
      if (kind == 0) continue;
      QdbWEntity *target = targetEntity(ref->target, AC_REL_DECLARE, d);
      // An item that shares its parent's entity would otherwise be recorded as declaring itself.
      if (target && source && target != source) reference(source, target, kind, ref->line, ref->column);
    }
  if (d->kind == AC_COMPILATION)
    for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next) {
      AcDeclEntity *item = ref->target;
      if (!item || in(item->kind, {24, 33, 41, 45, 53, 57})) continue;
      // Only looked up, never written: an item without an entity gets no such reference. The
      // position is the item's own where temp data exists, otherwise that of the declaring
      // relation.
      QdbWEntity *entity = entityOf(item);
      const uint32_t line = item->temp ? item->temp->line : ref->line;
      const int16_t column = item->temp ? item->temp->column : ref->column;
      if (entity && source) reference(source, entity, 8271, line, column);
    }
  for (AcDeclRef *ref = d->declaredItems->first; ref; ref = ref->next)
    if (ref->target) writeRefs(ref->target);
}

}  // namespace

void qdbi_SetALDB(ALDatabase *al) { w.al = al; }

// Returns the project's setting unchanged but stores it folded to two values: a setting of 3 is
// returned as 3 and kept as 2.
int qdbi_LanguageSet() {
  const int version = adaProjGetLanguage(nullptr);
  w.language = version == 1 ? 1 : 2;
  return version;
}

// Also true before qdbi_LanguageSet has run, since language starts at 2.
int qdbi_IsAda95() { return w.language != 1; }

// Needs the database from qdbi_SetALDB. The list of unknowns is used up on every path, even for a
// null unit. With write off no file is begun or ended and the result is 0, though the walk still
// stores external names on the items it reaches.
int qdbiWriteUnit(AcDeclEntity *unit, int write, LsList *unknowns) {
  w.write = write;
  w.unit = unit;
  if (!unit) {
    lsDestroy(unknowns);
    return 0;
  }
  w.loopCounter = 1;
  std::unordered_map<const AcDeclEntity *, QdbWEntity *> map;
  w.map = &map;
  QdbWEntity *file = nullptr;
  if (write) {
    file = qdbWriteFileBegin(unit->name, nullptr, kFileKind, w.language);
    // Mapping the unit to its file makes references to the unit resolve to the file and lets
    // writeRefs start, as it turns away unmapped declarations.
    map[unit] = file;
    writeMetrics(file, unit);
  }
  writeUnknownEntities(file, unknowns);
  writeChildren(file, unit, 1, 0, nullptr);
  int status = 0;
  if (write) {
    // Runs only after the whole tree is written: a reference to an item declared further down
    // would otherwise find it unmapped and write it as unresolved.
    writeRefs(unit);
    status = qdbWriteFileEnd();
  }
  // The map ends with this call, so the shared pointer must not outlive it.
  w.map = nullptr;
  return status;
}
