// The grammar actions of parameter specifications: the identifier list declares the parameters in
// the unit whose formal part is read; the mode and subtype mark (or the access definition) then
// give them their type, text and default, add them to the unit's profile, define their symbols
// and record the set reference of each default.
#include <strings.h>

#include <cstring>
#include <string>

#include "ada/library/ac_model.h"
#include "ada/library/ac_references.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_subprograms.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/dec.h"
#include "ada/semantics/exp.h"
#include "ada/semantics/sem_internal.h"
#include "base/mem.h"

namespace {

constexpr int kSetReference = 1;

// The parameter list last handed to the parser and not taken back yet by a completing action. The
// parser drops it when what follows the colon is in error; it goes then with the next parameter
// specification or at the file's end.
LsList *handedOut = nullptr;

void takeBack(ExpNode *head) {
  if (reinterpret_cast<LsList *>(head) == handedOut) handedOut = nullptr;
}

int fail() { return exp_ErrSet(187, ""); }

// What a completing action owns: the parameter list, the subtype mark and the default.
struct Inputs {
  LsList *parameters;
  RslvName *mark;
  RslvExpr *initialization;
  ~Inputs() {
    lsDestroy(parameters);
    rslvFreeName(mark);
    rslvFreeExpr(initialization);
  }
};

// A mark read as T'Base: from its last apostrophe on, "'base" in any case, then the end or a blank.
bool baseAttribute(const char *mark) {
  const char *quote = mark ? strrchr(mark, '\'') : nullptr;
  if (!quote || strlen(quote) < 5 || strncasecmp(quote, "'base", 5) != 0) return false;
  const char after = quote[5];
  return after == '\0' || after == ' ' || after == '\t' || after == '\n';
}

std::string declarationText(const char *first, const char *mark, const RslvExpr *initialization) {
  std::string text = std::string(first) + " " + (mark ? mark : "");
  if (initialization) text += std::string(" := ") + (initialization->text ? initialization->text : "");
  return text;
}

// The set reference of a parameter's default, from the unit to the parameter at its own place.
int defaultReference(ALDatabase *al, AcDeclEntity *unit, AcDeclEntity *parameter) {
  int32_t file = 0;
  uint32_t line = 0;
  int16_t column = 0;
  alDeclPosition(al, parameter, &file, &line, &column);
  AcDeclRef *ref = nullptr;
  if (acReference(al, unit, parameter, kSetReference, &ref) != 0) return -1;
  if (ref && acRefPositionSet(al, ref, line, column) != 0) return -1;
  return 0;
}

// Profile entry, symbol and handle-list entry of one parameter.
int profileAndSymbol(ALDatabase *al, ASYMHandle scope, bool profile, bool symbol, AcDeclEntity *parameter, int mode,
                     AcDeclEntity *base, bool hasDefault, bool baseFlag, LsList *declared) {
  char *name = nullptr;
  if (alDeclName(al, parameter, 0, &name) != 0) return -1;
  int code = 0;
  if (profile && asymAddParam(scope, parameter, name, mode, base, hasDefault ? 1 : 0, baseFlag ? 1 : 0) != 0)
    code = -1;
  ASYMHandle handle{};
  if (code == 0 && symbol) {
    if (asymObjectSymDefine(scope, name, parameter, base, &handle) != 0)
      code = -1;
    else
      exp_AddToHandleList(declared, handle);
  }
  memFree(name, "alDeclName");
  return code;
}

}  // namespace

void exp_ParameterListDrop() {
  lsDestroy(handedOut);
  handedOut = nullptr;
}

int expPrmSpec(ASYMHandle region, ASYMHandle type, ASYMHandle accessType, LsList *identifiers, ExpNode **head) {
  exp_ParameterListDrop();
  LsList *parameters = al_CellListNew();
  handedOut = parameters;
  *head = reinterpret_cast<ExpNode *>(parameters);
  ALDatabase *al = exp_Store();
  int16_t stmtKind = 0, declKind = 0;
  if (alStmtKind(al, region.declaration, &stmtKind) != 0 || alDeclKind(al, region.declaration, &declKind) != 0) {
    lsDestroy(identifiers);
    return fail();
  }
  AcDeclEntity *parent = region.declaration;
  if (!asymHandleIsNull(type)) {
    parent = accessType.declaration;
  } else if (declKind != AL_KIND_FUNCTION && declKind != AL_KIND_PROCEDURE && declKind != AL_KIND_ENTRY &&
             declKind != AL_KIND_ENTRY_BODY && stmtKind != AL_STMT_ACCEPT) {
    lsDestroy(identifiers);
    return exp_ErrSet(124, "");
  }
  for (LsElement *e = identifiers ? identifiers->first : nullptr; e; e = e->next) {
    const auto *id = static_cast<const ExpStringRef *>(e->datum);
    AcDeclEntity *parameter = nullptr;
    if (acParamDecl(al, parent, nullptr, id->text, &parameter) != 0 || !parameter) {
      lsDestroy(identifiers);
      return fail();
    }
    acDeclPosition(al, parameter, id->line, id->column);
    al_CellListAppend(parameters, parameter);
  }
  lsDestroy(identifiers);
  return exp_ErrSet(0, "");
}

int expPrmSpecTypeInit(ASYMHandle region, ASYMHandle type, ASYMHandle accessType, ExpNode *head,
                       ExpNode *initialization, ExpNode *subtypeMark, int mode, LsList **declared) {
  takeBack(head);
  *declared = exp_HandleListNew();
  Inputs in{reinterpret_cast<LsList *>(head), reinterpret_cast<RslvName *>(subtypeMark),
            reinterpret_cast<RslvExpr *>(initialization)};
  if (lsCount(in.parameters) == 0) return exp_ErrSet(135, "");
  ALDatabase *al = exp_Store();
  AcDeclEntity *typeEntity = nullptr;
  const char *markText = "";
  uint32_t line = 0;
  int32_t column = 0;
  if (!in.mark) {
    ASYMHandle undefined{};
    asymLookupUndefinedType(&undefined);
    typeEntity = undefined.declaration;
  } else {
    if (!in.mark->resolution || !rslvResolvedIsType(in.mark->resolution)) return exp_ErrSet(117, in.mark->text);
    typeEntity = in.mark->resolution->entity.declaration;
    markText = in.mark->text ? in.mark->text : "";
    line = in.mark->line;
    column = in.mark->column;
  }
  // Parameters of an access-to-subprogram type join that type's profile and get no symbols.
  const bool ofType = !asymHandleIsNull(type);
  const ASYMHandle scope = ofType ? type : region;
  AcDeclEntity *parent = ofType ? accessType.declaration : region.declaration;
  AcDeclEntity *typeDecl = nullptr, *base = nullptr;
  if (alDeclType(al, typeEntity, &typeDecl) != 0) return fail();
  if (!typeDecl) return exp_ErrSet(143, markText);
  if (alBaseDecl(al, typeDecl, &base) != 0) return fail();
  char *modeText = nullptr;
  if (alParamModeText(al, mode, &modeText) != 0) return fail();
  const bool baseFlag = baseAttribute(markText);
  if (in.initialization && rslvResolveExprToType(in.initialization, base) != 0) {
    memFree(modeText, "alParamModeText");
    return exp_RslvErrTake();
  }
  const std::string text = declarationText(modeText ? modeText : "", markText, in.initialization);
  memFree(modeText, "alParamModeText");
  const RslvResolved *value = in.initialization ? in.initialization->resolution : nullptr;
  for (LsElement *e = in.parameters->first; e; e = e->next) {
    AcDeclEntity *parameter = al_CellHandle(e->datum);
    if (acParamDeclInfo(al, parent, parameter, typeEntity, line, column, mode, 0, text.c_str()) != 0) return fail();
    if (value && acInitValue(al, parameter, nullptr, 0, value->staticValue, nullptr) != 0) return fail();
    if (profileAndSymbol(al, scope, true, !ofType, parameter, mode, base, in.initialization, baseFlag, *declared) != 0)
      return fail();
    if (in.initialization && defaultReference(al, region.declaration, parameter) != 0) return fail();
  }
  return exp_ErrSet(0, "");
}

// The type handle plays no part here: the access-to-subprogram type's handle says where they go.
int expPrmSpecAccessTypeInit(ASYMHandle region, ASYMHandle, ASYMHandle accessType, ExpNode *head,
                             ExpNode *initialization, ExpNode *subtypeMark, LsList **declared) {
  takeBack(head);
  *declared = exp_HandleListNew();
  Inputs in{reinterpret_cast<LsList *>(head), reinterpret_cast<RslvName *>(subtypeMark),
            reinterpret_cast<RslvExpr *>(initialization)};
  if (lsCount(in.parameters) == 0) return exp_ErrSet(135, "");
  if (!in.mark) return exp_ErrSet(0, "");
  if (!in.mark->resolution || !rslvResolvedIsType(in.mark->resolution)) return exp_ErrSet(117, in.mark->text);
  ALDatabase *al = exp_Store();
  const uint32_t line = in.mark->line;
  const int32_t column = in.mark->column;
  // Parameters of an access-to-subprogram type join neither a profile nor a scope here.
  const bool ofType = !asymHandleIsNull(accessType);
  AcDeclEntity *parent = ofType ? accessType.declaration : region.declaration;
  const std::string text = declarationText("access", in.mark->text, in.initialization);
  // The parameters' anonymous access type, to the mark without a constraint.
  ASYMHandle anonymous{};
  if (decAnonymousTypeCreate(region, line, column, &anonymous) != 0) return exp_DecErrTake();
  ExpNode *indication = nullptr;
  RslvName *mark = in.mark;
  in.mark = nullptr;
  if (expSubtyIndTyMkConstrt(reinterpret_cast<ExpNode *>(mark), nullptr, &indication) != 0) return exp_ErrCode();
  expAccessTyDef(anonymous, 1, indication);
  AcDeclEntity *typeDecl = nullptr, *base = nullptr;
  alDeclType(al, anonymous.declaration, &typeDecl);
  if (alBaseDecl(al, typeDecl, &base) != 0) return fail();
  if (in.initialization && rslvResolveExprToType(in.initialization, base) != 0) return exp_RslvErrTake();
  const RslvResolved *value = in.initialization ? in.initialization->resolution : nullptr;
  for (LsElement *e = in.parameters->first; e; e = e->next) {
    AcDeclEntity *parameter = al_CellHandle(e->datum);
    if (acParamDeclInfo(al, parent, parameter, anonymous.declaration, line, column, 1, 1, text.c_str()) != 0)
      return fail();
    if (value && acInitValue(al, parameter, nullptr, 0, value->staticValue, nullptr) != 0) return fail();
    if (!ofType && profileAndSymbol(al, region, true, true, parameter, 1, base, in.initialization, false,
                                    *declared) != 0)
      return fail();
    if (in.initialization && defaultReference(al, region.declaration, parameter) != 0) return fail();
  }
  return exp_ErrSet(0, "");
}
