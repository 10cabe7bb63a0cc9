// Program unit constructors. A library unit starts as a placeholder (a pending
// unit, or a generic while its formal part is open) that the first unit
// constructor turns into the unit in place, so that what was declared inside
// the placeholder (the generic's formals) stays with it.
#include "ada/library/ac_units.h"

#include <cstddef>
#include <unordered_set>

#include "ada/library/ac_model.h"
#include "ada/library/ac_records.h"
#include "base/list.h"
#include "base/mem.h"
#include "base/str.h"

namespace {

// One row of a conversion table: a declaration of kind from becomes kind to.
struct KindChange {
  int from, to;
};
// AC_FUNCTION and AC_PROCEDURE stand for subprograms not yet known to be mere declarations.
// acSubprogDecl turns those into specs, which have no row here and so cannot become stubs.
constexpr KindChange kToStub[] = {{AC_FUNCTION, AC_FUNCTION_STUB},         {AC_PACKAGE_BODY, AC_PACKAGE_STUB},
                                  {AC_PROCEDURE, AC_PROCEDURE_STUB},       {AC_PROTECTED_BODY, AC_PROTECTED_STUB},
                                  {AC_PROTECTED_TYPE_BODY, AC_PROTECTED_TYPE_STUB}, {AC_TASK_BODY, AC_TASK_STUB},
                                  {AC_TASK_TYPE_BODY, AC_TASK_TYPE_STUB}};
// The same starting kinds as in kToStub, so a declaration can take one of the two routes but not
// both in turn.
constexpr KindChange kToSubunit[] = {
    {AC_FUNCTION, AC_FUNCTION_SUBUNIT},         {AC_PACKAGE_BODY, AC_PACKAGE_SUBUNIT},
    {AC_PROCEDURE, AC_PROCEDURE_SUBUNIT},       {AC_PROTECTED_BODY, AC_PROTECTED_SUBUNIT},
    {AC_PROTECTED_TYPE_BODY, AC_PROTECTED_TYPE_SUBUNIT}, {AC_TASK_BODY, AC_TASK_SUBUNIT},
    {AC_TASK_TYPE_BODY, AC_TASK_TYPE_SUBUNIT}};

// A kind without a row stays unchanged.
template <std::size_t N>
void changeKind(AcDeclEntity *d, const KindChange (&table)[N]) {
  for (const KindChange &change : table)
    if (d->kind == change.from) {
      d->kind = change.to;
      // Stopping at the first match keeps the new kind from being run through the remaining rows.
      return;
    }
}

bool formalPartOpen(const AcDeclEntity *d) { return ac_DeclFlagTest(d, AC_FLAG_FORMAL_PART_OPEN); }

// The parent itself when it is a placeholder the unit may take over, else a new declaration in it.
AcDeclEntity *unitIn(AcDeclEntity *parent, int32_t kind, const char *name, bool takeOver, const char *caller) {
  // Without a takeover the unit is an ordinary new child of the parent.
  if (!takeOver) return ac_DeclNamedAlloc(kind, parent, name, caller);
  // An open generic is itself the unit being named, so its long name is built from the scope
  // around it. The result is computed before the parent's names are freed, because the builder is
  // given that parent in the pending case.
  char *longName = ac_LongnameBuild(formalPartOpen(parent) ? parent->parent : parent, name);
  memFree(parent->name, caller);
  memFree(parent->longName, caller);
  parent->kind = kind;
  // By now the old name is gone, so the name argument must not point at the placeholder's own
  // name.
  parent->name = memString(name, caller);
  parent->longName = longName;
  // Only kind and names have changed. A generic keeps its flags, including the open formal part,
  // so until acFormalPartClose runs, another non-formal unit constructor given this declaration as
  // parent would take it over again.
  return parent;
}

// A pending unit can always be taken over. An open generic can be too, except by a formal: in a
// generic with a formal package, that package must become a child, while the next non-formal unit
// becomes the generic itself.
bool placeholder(const AcDeclEntity *parent, bool formal) {
  return parent->kind == AC_PENDING_UNIT || (formalPartOpen(parent) && !formal);
}

// Used by the package, task, protected and entry body constructors. acProcedure and acFunction do
// not call it, as what they make may still turn out to be a spec in acSubprogDecl.
void flowGraph(ALDatabase *al, AcDeclEntity *d) { acFlowGraphNew(al, d); }

// Drops the pending reference the renamed name produced at the renaming's position.
void dropRenamedReference(AcDeclEntity *d, AcDeclEntity *r, uint32_t line, int32_t column) {
  // Temporary data exists only until the unit is finished; after that there are no pending
  // references to drop.
  if (!d->temp || !d->temp->pendingRefs) return;
  // References keep their column in 16 bits. The argument goes through the same conversion, since
  // comparing the raw value could miss a column that does not fit.
  const int16_t stored = ac_ColumnStored(column);
  for (AcDeclRef *ref = d->temp->pendingRefs->first; ref; ref = ref->next)
    if (ref->target == r && ref->line == line && ref->column == stored) {
      // The record is relabelled rather than unlinked, so the chain and its last pointer stay
      // valid. One match ends the search; references to the same target at other positions remain.
      ref->kind = AC_REL_DROPPED;
      return;
    }
}

}  // namespace

void ac_PriorComplete(ALDatabase *al, AcDeclEntity *declaration, AcDeclEntity *prior) {
  if (!declaration || !prior) return;
  // The forward relation is made in both cases; only the way back from prior depends on where the
  // two declarations are.
  ac_RelationTo(declaration, AC_REL_COMPLETES, prior);
  // An incomplete type completed in the same package spec has the same parent and is linked
  // directly. One completed in the package body has a different parent, and ac_CompletionAdd
  // handles the way back.
  if (declaration->parent == prior->parent)
    ac_RelationTo(prior, AC_REL_COMPLETED_BY, declaration);
  else
    ac_CompletionAdd(al, prior, declaration);
}

int acPackageSpec(ALDatabase *, AcDeclEntity *parent, const char *name, int isPrivate, int formal,
                  AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  // A formal package inside an open generic becomes a child of it; any other package spec turns
  // the generic or pending unit into itself.
  AcDeclEntity *d = unitIn(parent, AC_PACKAGE_SPEC, name, placeholder(parent, formal), "acPackageSpec");
  if (isPrivate) ac_DeclFlagSet(d, AC_FLAG_PRIVATE_UNIT);
  if (formal) ac_DeclFlagSet(d, AC_FLAG_FORMAL);
  return ac_OutSet(out, d);
}

int acPackageBody(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *spec, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  // The result may be the parent itself, so callers must go on with the out value and not assume a
  // new declaration.
  AcDeclEntity *d = unitIn(parent, AC_PACKAGE_BODY, name, placeholder(parent, false), "acPackageBody");
  ac_RelationTo(d, AC_REL_SPEC, spec);
  flowGraph(al, d);
  return ac_OutSet(out, d);
}

int acProcedure(ALDatabase *, AcDeclEntity *parent, const char *name, AcDeclEntity *spec, int isPrivate, int formal,
                AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  // AC_PROCEDURE is a first guess. acSubprogDecl, acBodyStub, acSubunit or acFormalSubprog refine
  // it once more of the source is known.
  AcDeclEntity *d = unitIn(parent, AC_PROCEDURE, name, placeholder(parent, formal), "acProcedure");
  ac_RelationTo(d, AC_REL_SPEC, spec);
  if (isPrivate) ac_DeclFlagSet(d, AC_FLAG_PRIVATE_UNIT);
  if (formal) ac_DeclFlagSet(d, AC_FLAG_FORMAL);
  return ac_OutSet(out, d);
}

int acFunction(ALDatabase *, AcDeclEntity *parent, const char *name, AcDeclEntity *spec, int isOperator,
               int enumeration, int isPrivate, int formal, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  // The operator flag wins when both are set. Both special kinds are then marked as predefined,
  // and acSubprogDecl leaves them as they are.
  const int32_t kind = isOperator ? AC_PREDEF_OP : enumeration ? AC_PREDEF_ENUM : AC_FUNCTION;
  AcDeclEntity *d = unitIn(parent, kind, name, placeholder(parent, formal), "acFunction");
  if (kind != AC_FUNCTION) d->origin = AC_ORIGIN_PREDEFINED;
  ac_RelationTo(d, AC_REL_SPEC, spec);
  if (formal) ac_DeclFlagSet(d, AC_FLAG_FORMAL);
  if (isPrivate) ac_DeclFlagSet(d, AC_FLAG_PRIVATE_UNIT);
  return ac_OutSet(out, d);
}

int acTaskSpec(ALDatabase *al, AcDeclEntity *parent, const char *name, int isType, AcDeclEntity *prior,
               AcDeclEntity **out, AcDeclEntity **out2) {
  ac_OutClear(out, out2);
  if (!parent) return ac_ErrSet(0);
  AcDeclEntity *d = unitIn(parent, isType ? AC_TASK_TYPE : AC_TASK, name, placeholder(parent, false), "acTaskSpec");
  // Runs after unitIn because the comparison of parents needs the final declaration, which may be
  // the former placeholder.
  ac_PriorComplete(al, d, prior);
  return ac_OutSet(out, d, out2);
}

int acProtectedSpec(ALDatabase *al, AcDeclEntity *parent, const char *name, int isType, AcDeclEntity *prior,
                    AcDeclEntity **out, AcDeclEntity **out2) {
  ac_OutClear(out, out2);
  if (!parent) return ac_ErrSet(0);
  AcDeclEntity *d =
      unitIn(parent, isType ? AC_PROTECTED_TYPE : AC_PROTECTED, name, placeholder(parent, false), "acProtectedSpec");
  ac_PriorComplete(al, d, prior);
  return ac_OutSet(out, d, out2);
}

int acTaskBody(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *spec, AcDeclEntity **out,
               AcDeclEntity **out2) {
  ac_OutClear(out, out2);
  if (!parent) return ac_ErrSet(0);
  // Whether this is the body of a task type or of a single task is read from the spec; without a
  // spec it counts as a single task.
  const int32_t kind = spec && spec->kind == AC_TASK_TYPE ? AC_TASK_TYPE_BODY : AC_TASK_BODY;
  AcDeclEntity *d = unitIn(parent, kind, name, placeholder(parent, false), "acTaskBody");
  ac_RelationTo(d, AC_REL_SPEC, spec);
  flowGraph(al, d);
  return ac_OutSet(out, d, out2);
}

int acProtectedBody(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *spec, AcDeclEntity **out,
                    AcDeclEntity **out2) {
  ac_OutClear(out, out2);
  if (!parent) return ac_ErrSet(0);
  // The same choice as for tasks, again falling back to the single form when the spec is missing.
  const int32_t kind = spec && spec->kind == AC_PROTECTED_TYPE ? AC_PROTECTED_TYPE_BODY : AC_PROTECTED_BODY;
  AcDeclEntity *d = unitIn(parent, kind, name, placeholder(parent, false), "acProtectedBody");
  ac_RelationTo(d, AC_REL_SPEC, spec);
  flowGraph(al, d);
  return ac_OutSet(out, d, out2);
}

int acGeneric(ALDatabase *, AcDeclEntity *parent, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  AcDeclEntity *d;
  // A library-level generic reuses the pending unit; a nested one needs a nameless declaration of
  // its own. Either way, the unit constructor that follows supplies the name.
  if (placeholder(parent, false)) {
    d = parent;
    d->kind = AC_GENERIC_PENDING;
    memFree(d->name, "acGeneric");
    memFree(d->longName, "acGeneric");
    // Both pointers must be null, because unitIn frees them again when the unit takes the generic
    // over.
    d->name = d->longName = nullptr;
  } else {
    d = ac_DeclEntityAlloc(AC_GENERIC_PENDING, parent, nullptr);
  }
  ac_DeclFlagSet(d, AC_FLAG_GENERIC);
  // While this flag is set, parameters declared here count as formals and the next non-formal unit
  // takes this declaration over. The order is therefore acGeneric, the formals, the unit
  // constructor, then acFormalPartClose.
  ac_DeclFlagSet(d, AC_FLAG_FORMAL_PART_OPEN);
  return ac_OutSet(out, d);
}

int acEntry(ALDatabase *, AcDeclEntity *parent, const char *name, AcDeclEntity **out, AcDeclEntity **out2) {
  ac_OutClear(out, out2);
  if (!parent) return ac_ErrSet(0);
  return ac_OutSet(out, ac_DeclNamedAlloc(AC_ENTRY, parent, name, "acEntry"), out2);
}

int acEntryBody(ALDatabase *al, AcDeclEntity *parent, const char *name, AcDeclEntity *entry, AcDeclEntity **out,
                AcDeclEntity **out2) {
  ac_OutClear(out, out2);
  if (!parent) return ac_ErrSet(0);
  AcDeclEntity *d = ac_DeclNamedAlloc(AC_ENTRY_BODY, parent, name, "acEntryBody");
  ac_RelationTo(d, AC_REL_SPEC, entry);
  flowGraph(al, d);
  return ac_OutSet(out, d, out2);
}

int acAccept(ALDatabase *, AcDeclEntity *parent, const char *name, char *longName, AcDeclEntity **out,
             AcDeclEntity **out2) {
  ac_OutClear(out, out2);
  if (!parent) {
    // longName belongs to this function from the call on, so it has to be freed even when nothing
    // is made.
    memFree(longName, "acAccept");
    return ac_ErrSet(0);
  }
  AcDeclEntity *d = ac_DeclNamedAlloc(AC_ACCEPT, parent, name, "acAccept");
  if (longName) {
    // The caller's long name replaces the one built from the parent and is kept without copying;
    // the caller must not free it.
    memFree(d->longName, "acAccept");
    d->longName = longName;
  }
  return ac_OutSet(out, d, out2);
}

int acLabel(ALDatabase *, AcDeclEntity *parent, const char *name, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  return ac_OutSet(out, ac_DeclNamedAlloc(AC_LABEL, parent, name, "acLabel"));
}

int acLoopStmt(ALDatabase *, AcDeclEntity *parent, const char *name, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  // Loops share the kind AC_BLOCK with block statements; for unnamed ones the substitute name
  // tells them apart.
  return ac_OutSet(out, ac_DeclNamedAlloc(AC_BLOCK, parent, strLen(name) ? name : "(unnamed_loop)", "acLoopStmt"));
}

int acBlockStmt(ALDatabase *, AcDeclEntity *parent, const char *name, AcDeclEntity **out, AcDeclEntity **out2) {
  ac_OutClear(out, out2);
  if (!parent) return ac_ErrSet(0);
  return ac_OutSet(out, ac_DeclNamedAlloc(AC_BLOCK, parent, strLen(name) ? name : "(unnamed_block)", "acBlockStmt"), out2);
}

int acExcptnHandler(ALDatabase *, AcDeclEntity *parent, LsList *choices, const void *, uint32_t line, int32_t column,
                    AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  // A handler has no name of its own, so it takes a copy of its parent's long name.
  AcDeclEntity *d = ac_DeclEntityAlloc(AC_EXCEPTION_HANDLER, parent, nullptr);
  d->longName = memString(parent->longName, "acExcptnHandler");
  if (choices)
    for (LsElement *e = choices->first; e; e = e->next)
      ac_RelationTo(d, AC_REL_HANDLE, static_cast<AcDeclEntity *>(e->datum), line, column);
  return ac_OutSet(out, d);
}

int acExcptnObjectDecl(ALDatabase *, AcDeclEntity *parent, const char *name, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  return ac_OutSet(out, ac_DeclNamedAlloc(AC_EXCEPTION_CHOICE, parent, name, "acExcptnObjectDecl"));
}

int acAttribute(ALDatabase *, const char *name, AcDeclEntity **out) {
  ac_OutClear(out);
  // Attributes have no parent that could own them; the attribute list takes that role, which is
  // why a missing list means the new declaration must be freed.
  AcDeclEntity *d = ac_DeclEntityAlloc(AC_ATTRIBUTE, nullptr, memString(name, "acAttribute"));
  LsList *attributes = ac_AttributeList();
  if (!attributes) {  // no model to own it
    ac_DeclEntityFree(d, 0);
    return ac_ErrSet(0);
  }
  lsAdd(attributes, LS_LAST, d);
  return ac_OutSet(out, d);
}

int acUnknownEntity(ALDatabase *, AcDeclEntity *parent, char *name, int qualified, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) {
    // The function owns name from the start: it is freed here on failure and otherwise handed to
    // the new declaration without a copy.
    memFree(name, "acUnknownEntity");
    return ac_ErrSet(0);
  }
  AcDeclEntity *d = ac_DeclEntityAlloc(AC_UNKNOWN, parent, name);
  // An unqualified name is copied, because name and longName are owned separately and must not
  // share one string.
  d->longName = qualified ? ac_LongnameBuild(parent, name) : memString(name, "acUnknownEntity");
  return ac_OutSet(out, d);
}

int acUnknownLibUnit(ALDatabase *, AcDeclEntity *parent, const char *name, AcDeclEntity **out) {
  ac_OutClear(out);
  if (!parent) return ac_ErrSet(0);
  // "A.B.C" gives the name "C" and the long name "A.B.C"; without a dot both are the whole name.
  const char *last = strRChr(name, '.');
  AcDeclEntity *d = ac_DeclEntityAlloc(AC_UNKNOWN_UNIT, parent, memString(last ? last + 1 : name, "acUnknownLibUnit"));
  d->longName = memString(name, "acUnknownLibUnit");
  return ac_OutSet(out, d);
}

int acSubprogDecl(ALDatabase *, AcDeclEntity *d, int isAbstract) {
  if (!d) return ac_ErrSet(0);
  if (isAbstract) ac_DeclFlagSet(d, AC_FLAG_ABSTRACT);
  // Settles that a subprogram is a declaration without a body here. Kinds other than the two
  // provisional ones, such as predefined operators, are left alone.
  if (d->kind == AC_FUNCTION) d->kind = AC_FUNCTION_SPEC;
  if (d->kind == AC_PROCEDURE) d->kind = AC_PROCEDURE_SPEC;
  return ac_ErrSet(0);
}

int acBodyStub(ALDatabase *, AcDeclEntity *d) {
  if (!d) return ac_ErrSet(0);
  changeKind(d, kToStub);
  // The flag goes on the enclosing declaration, so that one can be recognised as having stubs
  // without a search through its children.
  ac_DeclFlagSet(d->parent, AC_FLAG_HAS_STUBS);
  return ac_ErrSet(0);
}

int acSubunit(ALDatabase *, const void *, AcDeclEntity *d, AcDeclEntity *parentUnit, uint32_t line, int32_t column,
              AcDeclEntity *stub) {
  // All three are needed; if one is missing the declaration keeps its ordinary body kind and long
  // name.
  if (!d || !parentUnit || !stub) return ac_ErrSet(0);
  ac_RelationTo(d, AC_REL_SEPARATE_FROM, parentUnit, line, column);
  ac_RelationTo(d, AC_REL_STUB, stub);
  changeKind(d, kToSubunit);
  // A subunit is a unit of its own, but its full name starts with that of the unit it was
  // separated from. The new string is built before the old one is freed.
  char *longName = ac_LongnameBuild(parentUnit, d->name);
  memFree(d->longName, "acSubunit");
  d->longName = longName;
  return ac_ErrSet(0);
}

int acChildLibUnit(ALDatabase *, const void *, AcDeclEntity *d, AcDeclEntity *parent, uint32_t line,
                   int32_t column) {
  if (!d || !parent) return ac_ErrSet(0);
  ac_RelationTo(d, AC_REL_PARENT_LIBUNIT, parent, line, column);
  // Only d's own long name is rebuilt. Declarations already made inside it keep the names they
  // were given, so this belongs before its contents are declared.
  char *longName = ac_LongnameBuild(parent, d->name);
  memFree(d->longName, "acChildLibUnit");
  d->longName = longName;
  return ac_ErrSet(0);
}

int acBodySpecLink(ALDatabase *, AcDeclEntity *spec, AcDeclEntity *body) {
  // The relation sits on the body, the same direction the body constructors use; ac_RenameCycle
  // relies on finding it there.
  ac_RelationTo(body, AC_REL_SPEC, spec);
  return ac_ErrSet(0);
}

// Call this after the unit constructor has taken over the generic. Closed earlier, the generic
// would no longer count as a placeholder and the unit would become a child of it.
void acFormalPartClose(ALDatabase *, AcDeclEntity *d) { ac_DeclFlagClear(d, AC_FLAG_FORMAL_PART_OPEN); }

int acFormalSubprog(ALDatabase *, AcDeclEntity *d, int defaultForm, AcDeclEntity *defaultName) {
  if (!d) return ac_ErrSet(0);
  // Both classifications are made before the kind changes. The ranges include the formal kinds, so
  // a subprogram that is already formal can be given another default form.
  const bool function = (d->kind >= AC_FORMAL_FUNC_BOX && d->kind <= AC_FORMAL_FUNC) ||
                        (d->kind >= AC_FUNCTION_SPEC && d->kind <= AC_FUNCTION_SUBUNIT);
  const bool procedure = (d->kind >= AC_FORMAL_PROC_BOX && d->kind <= AC_FORMAL_PROC) ||
                         (d->kind >= AC_PROCEDURE_SPEC && d->kind <= AC_PROCEDURE_SUBUNIT);
  // Form 3 gives the box kind and form 2 the second default kind; any other value gives the plain
  // formal function. Procedures follow the same scheme below.
  if (function) d->kind = defaultForm == 2 ? AC_FORMAL_FUNC_DEFAULT2 : defaultForm == 3 ? AC_FORMAL_FUNC_BOX : AC_FORMAL_FUNC;
  if (procedure)
    d->kind = defaultForm == 2 ? AC_FORMAL_PROC_DEFAULT2 : defaultForm == 3 ? AC_FORMAL_PROC_BOX : AC_FORMAL_PROC;
  ac_RelationTo(d, AC_REL_DEFAULT_NAME, defaultName);
  ac_DeclFlagSet(d, AC_FLAG_FORMAL);
  return ac_ErrSet(0);
}

int acPrivatePartSet(ALDatabase *, AcDeclEntity *d, int open) {
  if (open)
    ac_DeclFlagSet(d, AC_FLAG_PRIVATE_PART_OPEN);
  else
    ac_DeclFlagClear(d, AC_FLAG_PRIVATE_PART_OPEN);
  return ac_ErrSet(0);
}

void acSubprogFlagSet(ALDatabase *, AcDeclEntity *d) { ac_DeclFlagSet(d, AC_FLAG_REDECLARED); }
void acExternalSet(ALDatabase *, AcDeclEntity *d) { ac_DeclFlagSet(d, AC_FLAG_EXTERNAL); }
void acUnresolvedExternalSet(ALDatabase *, AcDeclEntity *d) { ac_DeclFlagSet(d, AC_FLAG_UNRESOLVED_EXTERNAL); }

int acException(ALDatabase *, AcDeclEntity *d) {
  // Gives its final kind to a declaration made by another constructor; name, parent and relations
  // are kept.
  if (d) d->kind = AC_EXCEPTION;
  return ac_ErrSet(0);
}

int acOverride(ALDatabase *, AcDeclEntity *d, AcDeclEntity *overridden, uint32_t line, int32_t column) {
  if (!d || !overridden) return ac_ErrSet(0);
  ac_RelationTo(d, AC_REL_OVERRIDE, overridden, line, column);
  // Climbs to the outermost unit below the compilation. For an operation in package Q nested in
  // library package P, the walk ends at P, which then records the overriding operation. A
  // library-level d is its own unit.
  AcDeclEntity *unit = d;
  while (unit->parent && unit->parent->kind != AC_COMPILATION) unit = unit->parent;
  // The parent is null when no compilation was met on the way up; then only the override relation
  // is recorded.
  if (unit->parent) ac_RelationTo(unit, AC_REL_OVERRIDING_OP, d, line, column);
  return ac_ErrSet(0);
}

int acOperatorOperands(ALDatabase *, AcDeclEntity *op, AcDeclEntity *left, AcDeclEntity *right) {
  ac_RelationTo(op, AC_REL_LEFT_OPERAND, left);
  ac_RelationTo(op, AC_REL_RIGHT_OPERAND, right);
  return ac_ErrSet(0);
}

// Follows the first rename relation of each declaration from r. A chain that comes
// round without meeting d (instance copies can make one) is no cycle through d.
int ac_RenameCycle(AcDeclEntity *d, AcDeclEntity *r) {
  if (!d) return 0;
  // The spec of d counts as d itself, since a renaming given as a body would otherwise close a
  // cycle through its own declaration unnoticed.
  AcDeclRef *specRef = ac_DeclRelFind(d->relations, AC_REL_SPEC, AC_ANY_KIND);
  AcDeclEntity *spec = specRef ? specRef->target : nullptr;
  std::unordered_set<const AcDeclEntity *> passed;
  for (AcDeclEntity *e = r; e; ) {
    // If r renames s and s renames d, the walk r, s, d ends here with 1. Passing d itself as r is
    // caught in the first round.
    if (e == d || (spec && e == spec)) return 1;
    // insert reports false for a declaration already passed, which ends a loop that never reaches
    // d; without this the walk would not terminate.
    if (!passed.insert(e).second) return 0;
    AcDeclRef *rename = ac_DeclRelFind(e->relations, AC_REL_RENAME, AC_ANY_KIND);
    e = rename ? rename->target : nullptr;
  }
  return 0;
}

int acSubprogRenaming(ALDatabase *al, AcDeclEntity *d, AcDeclEntity *r, int asBody, const char *text, uint32_t line,
                      int32_t column) {
  if (!d) return ac_ErrSet(0);
  // A rename is recorded only while the unit is being analysed and only if it closes no cycle, so
  // code that follows rename relations is not led back to d.
  if (r && d->temp && !ac_RenameCycle(d, r)) {
    // The predefined pseudo entities stand for many operators or literals, so the text is kept to
    // tell which one was renamed.
    if (r->kind == AC_PREDEF_OP || r->kind == AC_PREDEF_ENUM) acDeclPropertyAdd(d, "renaming", text);
    // The renamed name has already produced an ordinary reference at this position; it is dropped
    // so that the rename relation replaces it instead of adding to it.
    dropRenamedReference(d, r, line, column);
    ac_RelationTo(d, AC_REL_RENAME, r, line, column);
  }
  // Runs even when no rename could be recorded. A renaming as body skips it and keeps the
  // provisional body kind.
  if (!asBody) acSubprogDecl(al, d, 0);
  return ac_ErrSet(0);
}

int acPackageRenaming(ALDatabase *, AcDeclEntity *d, AcDeclEntity *r, uint32_t line, int32_t column) {
  // Unlike the other renamings, this one needs no temporary data and leaves the pending references
  // as they are.
  if (d && r && !ac_RenameCycle(d, r)) ac_RelationTo(d, AC_REL_RENAME, r, line, column);
  return ac_ErrSet(0);
}

int acExceptionRename(ALDatabase *, AcDeclEntity *d, AcDeclEntity *r, uint32_t line, int32_t column) {
  if (!d) return ac_ErrSet(0);
  // Set before the rename is examined, so the declaration is an exception even if the renamed one
  // is unknown.
  d->kind = AC_EXCEPTION;
  if (r && d->temp && !ac_RenameCycle(d, r)) {
    dropRenamedReference(d, r, line, column);
    ac_RelationTo(d, AC_REL_RENAME, r, line, column);
  }
  return ac_ErrSet(0);
}

int acObjectRename(ALDatabase *, AcDeclEntity *d, AcDeclEntity *type, uint32_t typeLine, int32_t typeColumn,
                   AcDeclEntity *r, uint32_t line, int32_t column, const char *text) {
  if (!d) return ac_ErrSet(0);
  d->kind = AC_OBJECT;
  // The old text is released first, so text must not point into it.
  memFree(d->text, "acObjectRename");
  d->text = memString(text, "acObjectRename");
  // The type mark and the renamed object are written at different places, so each relation gets
  // its own position. The type is recorded even if the rename below is refused.
  ac_RelationTo(d, AC_REL_TYPED, type, typeLine, typeColumn);
  if (r && d->temp && !ac_RenameCycle(d, r)) {
    dropRenamedReference(d, r, line, column);
    ac_RelationTo(d, AC_REL_RENAME, r, line, column);
  }
  return ac_ErrSet(0);
}
