// What the heads of library units share: the texts and positions of dotted unit names, the
// references of parent-unit names, expanded names resolved a part at a time, and the replacement of
// a unit analysed again.
#include <string>

#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

// Counts from 0; a null list or an index past the end gives null.
const ExpStringRef *at(LsList *list, int index) {
  int i = 0;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next, i++)
    if (i == index) return static_cast<const ExpStringRef *>(e->datum);
  return nullptr;
}

// Joins the first count identifiers with dots: A, B, C with count 2 gives A.B. The list must not
// be null, and the caller frees the text under the tag used here.
char *joined(LsList *identifiers, int count) {
  std::string text;
  int i = 0;
  for (LsElement *e = identifiers->first; e && i < count; e = e->next, i++) {
    if (i) text += ".";
    text += static_cast<const ExpStringRef *>(e->datum)->text;
  }
  return memString(text.c_str(), "exp_ExpandedNameText");
}

}  // namespace

char *exp_ExpandedNameText(LsList *identifiers) {
  return identifiers ? joined(identifiers, int(lsCount(identifiers))) : nullptr;
}

// Leaves out the last identifier: A.B.C gives A.B, while a simple name has no parent and gives
// null.
char *exp_ParentNameText(LsList *identifiers) {
  return lsCount(identifiers) < 2 ? nullptr : joined(identifiers, int(lsCount(identifiers)) - 1);
}

// Finds the last identifier of the parent's name. For separate (A.B) that is B, index 1; for a
// unit named A.B.C it is also B, index 3 - 2 = 1. Without a parent both outputs are 0.
void exp_ParentNamePosition(LsList *unitName, LsList *separateParent, uint32_t *line, uint16_t *column) {
  *line = 0;
  *column = 0;
  const ExpStringRef *id = nullptr;
  if (separateParent && lsCount(separateParent) > 0)
    id = at(separateParent, int(lsCount(separateParent)) - 1);
  else if (lsCount(unitName) >= 2)
    id = at(unitName, int(lsCount(unitName)) - 2);
  if (id) {
    *line = id->line;
    *column = id->column;
  }
}

// Builds the name from first to last, both included: a simple name, then one selection for each
// further identifier. Null means that a part failed; otherwise the caller must free the name.
RslvName *exp_ExpandedNamePart(ASYMHandle context, LsList *identifiers, int first, int last, bool dot) {
  ExpNode *name = nullptr;
  for (int i = first; i <= last; i++) {
    const ExpStringRef *id = at(identifiers, i);
    // A last index past the end is no error; the name built so far is returned.
    if (!id) break;
    if (i == first) {
      if (exp_NameSimN(context, ASYMHandle{}, id->line, id->column, id->text, &name) != 0 || !name) return nullptr;
    } else {
      ExpNode *selector = nullptr, *selected = nullptr;
      expSelectorSimN(id->text, id->line, id->column, &selector);
      const int code = expNameSelectedCmpon(name, selector, &selected);
      name = selected;
      if (code != 0 || !name) return nullptr;
    }
    if (dot) decRefsDot(exp_NameRefs(reinterpret_cast<RslvName *>(name)));
  }
  return reinterpret_cast<RslvName *>(name);
}

// The names are built for the references this records and freed at once. For a unit A.B.C.D the
// range 0 to 1 covers A.B, so the last two parts are left out; for separate (A.B.C) only the last
// part, C, is.
void exp_ParentNameRefs(ASYMHandle unit, LsList *unitName, LsList *separateParent) {
  if (asymHandleIsNull(unit)) return;
  const int n = int(lsCount(unitName));
  if (n > 2) rslvFreeName(exp_ExpandedNamePart(unit, unitName, 0, n - 3, false));
  const int s = int(lsCount(separateParent));
  if (s > 1) rslvFreeName(exp_ExpandedNamePart(unit, separateParent, 0, s - 2, true));
}

int exp_ReplacePU(ASYMHandle old, ASYMHandle parent, const char *name, AcDeclEntity *declaration, int flag,
                  int kind, ASYMHandle *result) {
  *result = ASYMHandle{};
  if (asymReplacePU(old, parent, name, declaration, flag, kind, result) != 0) return exp_ErrSet(187, "");
  return 0;
}
