// Recording declarations: the one path every declaration takes (its scope,
// member flags, type and Oftype references) and the identity rule that
// decides whether it is an entity already known (a definition of a declared
// function, a reopened namespace, the definition of a static member) or a new
// one. The parser's declaration operations are thin layers over it.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

#include "analyse_c/analysis_stage.h"
#include "analyse_c/decl/model.h"
#include "analyse_c/decl/recorder.h"
#include "analyse_c/parse/metrics.h"
#include "analyse_c/parse/token_tables.h"
#include "base/mem.h"
#include "qdb/metrics/flowgraph.h"

namespace {

// A friend reference is neither one of these nor a definition, so code that branches on this test
// treats it as a third case.
bool isDeclarationKind(int refKind) {
  return refKind == DR_DECLARATION || refKind == DR_DECLARATION_IMPLICIT || refKind == DR_DECLARATION_USING;
}

// Only the first byte is tested, so "operator+" passes on its 'o' and "~A" on its tilde, while
// "3x" is refused. An empty name is accepted for classes, enums and parameters alone, and a file's
// name is not tested at all.
bool acceptableName(const char *name, int kind) {
  if (kind == DK_FILE) return true;
  if (!name || !*name) return decl_isClassLike(kind) || decl_isEnum(kind) || decl_isParameter(kind);
  if (decl_isParameter(kind) && strcmp(name, "...") == 0) return true;
  // isalpha is undefined for negative values, which a plain char above 127 may be.
  unsigned char c = static_cast<unsigned char>(name[0]);
  return isalpha(c) || c == '_' || c == '$' || c == '~';
}

// Matches whole words in blank-separated type text: either the text is exactly the word, or the
// word starts the text or follows a blank and has a blank after it. "struct node *" holds "node";
// "struct nodes *" does not.
bool holdsWord(const char *text, const char *word) {
  if (!text || !word || !*word) return false;
  size_t n = strlen(word);
  if (strcmp(text, word) == 0) return true;
  for (const char *at = strstr(text, word); at; at = strstr(at + 1, word))
    if ((at == text || at[-1] == ' ') && at[n] == ' ') return true;
  return false;
}

// Searches from the innermost open context outwards. Null means e is not open at the moment, as
// when a member is defined outside its class; applyMemberRules then falls back to public access.
DeclContext *contextOf(const DeclEntity *e) {
  for (DeclContext *c = decl.context; c; c = c->enclosing)
    if (c->entity == e) return c;
  return nullptr;
}

// The Typedef chain of type leads back to e.
bool typeChainReaches(DeclEntity *type, DeclEntity *e) {
  // The typedefs already visited end the walk when the chain loops without passing through e;
  // otherwise such a loop would run forever.
  std::vector<DeclEntity *> passed;
  for (DeclEntity *t = type; t; t = t->type) {
    // Tested before the kind, so e is also found when it is not a typedef itself.
    if (t == e) return true;
    if (t->kind != DK_TYPEDEF || std::find(passed.begin(), passed.end(), t) != passed.end()) return false;
    passed.push_back(t);
  }
  return false;
}

void freeTexts(char *name, char *typeText, char *params, char *initValue, char *extName) {
  for (char *t : {name, typeText, params, initValue, extName}) memFree(t, "decl");
}

// Takes over name, typeText, params and initValue, which go into an entity or are released here.
// There are three outcomes: a known entity returned as it is, a known one rewritten in place, or a
// new one that may inherit from its declaration. After that come the reference from the scope and,
// for classes, the link between declaration and definition.
DeclEntity *entityCreate(int kind, int flags, DeclEntity *scope, char *name, char *typeText, char *params,
                         int refKind, int line, int column, DeclFile *file, char *initValue) {
  if (!acceptableName(name, kind)) {
    freeTexts(name, typeText, params, initValue, nullptr);
    return nullptr;
  }
  // Made before the lookups because those for a definition also pass it, which lets overloads of
  // one name be told apart.
  char *extName = decl_extname(name, kind, file, params, scope, flags, typeText);
  DeclEntity *earlier = nullptr, *same = nullptr;
  // Class-like entities do not go through same. For "struct S; struct S {};" the definition gets
  // its own entity, and the earlier declaration is linked to it at the end.
  if (decl_isClassLike(kind) && name) {
    earlier = isDeclarationKind(refKind) ? decl_lookup(nullptr, scope, name, nullptr, kind, 0)
              : refKind == DR_DEFINITION ? decl_lookup(nullptr, scope, name, extName, kind, 0)
                                         : nullptr;
    if (earlier && !decl_isClassLike(earlier->kind)) earlier = nullptr;
  } else if (((kind == DK_FUNCTION || kind == DK_VARIABLE || kind == DK_MEMBER) && refKind == DR_DEFINITION) ||
             (kind == DK_NAMESPACE && refKind == DR_DECLARATION)) {
    // A namespace is recorded with a declaration reference, so this lookup is what finds the first
    // opening when it is reopened. The other kinds look for a known entity only when they are
    // being defined.
    same = decl_lookup(nullptr, scope, name, extName, kind, 0);
  }
  // A candidate found by name may still be a different thing. Two functions that both have bodies
  // stay apart, a member must sit in the same scope, and a variable continues only an object of
  // its own scope.
  if (same) {
    bool objectLike = same->kind == DK_VARIABLE || same->kind == DK_LOCAL || decl_isParameter(same->kind);
    if ((kind == DK_FUNCTION && same->kind == DK_FUNCTION && !(flags & DF_UNRESOLVED) &&
         !(same->flags & DF_UNRESOLVED)) ||
        ((flags & DF_MEMBER) && same->parent != scope) ||
        (kind == DK_VARIABLE && (!objectLike || same->parent != scope)))
      same = nullptr;
  }
  DeclEntity *e = nullptr;
  bool macro = kind == DK_MACRO || kind == DK_MACRO_PROJ;
  if (same && same->kind == DK_NAMESPACE) {
    e = same;
    freeTexts(name, typeText, params, initValue, extName);
  } else if (same && (same->topLevel || same->file == file)) {
    // An entity of this file, or a top-level one, can be rewritten in place. If only one of the
    // two is a member they are not the same thing, and a new entity is made.
    if ((same->flags & DF_MEMBER) != (flags & DF_MEMBER)) {
      same = nullptr;
    } else if (same == scope) {
      // The entity is its own scope here; rewriting it would make it its own parent.
      e = same;
      freeTexts(name, typeText, params, initValue, extName);
    } else {
      if (flags & DF_MEMBER) {
        // The declaration's access wins. For a private f defined as "void A::f() {}" outside the
        // class, applyMemberRules found no open context and chose public; the private bit is put
        // back here. Virtual and explicit are likewise written only in the class.
        flags = (flags & ~DF_ACCESS) | (same->flags & DF_ACCESS);
        flags |= same->flags & (DF_VIRTUAL | DF_EXPLICIT);
        // A static member's definition does not repeat the word static, so the declaration's type
        // text replaces the new one. The writer reads the static property from this text.
        if (!macro && same->typeText && strstr(same->typeText, "static") &&
            !(typeText && strstr(typeText, "static")))
          decl_textSet(&typeText, decl_text(same->typeText));
      }
      e = same;
      e->kind = kind;
      decl_typeNameNote(e);
      e->flags = flags;
      decl_textSet(&e->typeText, typeText);
      decl_textSet(&e->initValue, initValue);
      e->shape = macro ? 0 : decl_shape(e->typeText);
      // The old link belonged to the previous type; decl_entity sets it again once the new type is
      // resolved.
      e->link = nullptr;
      decl_setParent(e, scope);
      memFree(name, "decl");
      // The parameter text and external name recorded first are kept, and the later ones are
      // released.
      if (!e->params) e->params = params;
      else memFree(params, "decl");
      if (!e->extName) e->extName = extName;
      else memFree(extName, "decl");
    }
  } else if (same) {
    // The known entity belongs to another file, typically a header. It stays as it was, and the
    // new entity copies its access, virtual, explicit and static properties, and its parameters if
    // it has none.
    if ((flags & DF_MEMBER) && (same->flags & DF_MEMBER) && same != scope)
      flags = (flags & ~DF_ACCESS) | (same->flags & DF_ACCESS);
    flags |= same->flags & (DF_VIRTUAL | DF_EXPLICIT);
    if (!macro && same->typeText && strstr(same->typeText, "static") && !(typeText && strstr(typeText, "static")))
      decl_textSet(&typeText, decl_text(same->typeText));
    if (!params) params = decl_text(same->params);
    // C linkage given on the declaration also holds for the definition. The external name may have
    // been made without that flag, so it is dropped.
    if (same->flags & DF_C_LINKAGE) {
      flags |= DF_C_LINKAGE;
      decl_textSet(&extName, nullptr);
    }
  }
  if (!e) e = decl_entityAlloc(kind, flags, scope, nullptr, name, typeText, file, initValue, params, extName);
  if (!e) return nullptr;
  if (scope) decl_refAlloc(refKind, scope, e, line, column, file, 0);
  // A repeated declaration points to the earlier entity, while a definition makes the earlier
  // declaration point to it. A declaration that already has a link keeps it, so a later definition
  // does not take it over.
  if (earlier && earlier != e) {
    if (isDeclarationKind(refKind)) {
      decl_setLink(e, earlier);
    } else if (!earlier->link && (!earlier->parent || earlier->parent == scope || earlier->parent->kind == DK_FILE)) {
      decl_setLink(earlier, e);
    }
  }
  return e;
}

// Works out what a declaration means when its scope is a class or a member enum, and changes the
// caller's flags, reference kind, defined state and entity kind accordingly. It must run before
// decl_entity derives DF_UNRESOLVED and the local kind from them.
void applyMemberRules(int kind, DeclEntity *scope, const char *name, Id typeTokens, int *flags, int *refKind,
                      int *defined, int *entityKind) {
  *flags |= DF_MEMBER;
  // "static int n;" in a class only declares n, so it becomes an undefined DK_MEMBER with a
  // declaration reference. "int A::n = 0;" carries no static, takes the last branch as a
  // definition, and entityCreate can then match it to the first.
  if (kind == DK_FUNCTION) {
    *defined = isDeclarationKind(*refKind) ? 0 : 1;
  } else if (kind == DK_VARIABLE && idHasStatic(typeTokens)) {
    *defined = 0;
    *refKind = DR_DECLARATION;
  } else if ((decl_isClassLike(kind) || decl_isEnum(kind)) && isDeclarationKind(*refKind)) {
    *defined = 0;
  } else {
    *defined = 1;
    *refKind = DR_DEFINITION;
  }
  if (kind == DK_VARIABLE || kind == DK_LOCAL) *entityKind = DK_MEMBER;
  if (kind == DK_FUNCTION && (*flags & DF_PURE)) scope->flags |= DF_ABSTRACT;
  if (!(*flags & DF_ACCESS)) {
    // Access is coded 1 for private and 2 for protected; other values mean public.
    // declEntityClassBegin sets the starting value and declAccessSet changes it.
    DeclContext *c = contextOf(scope);
    int access = c ? c->access : 3;
    *flags |= access == 1 ? DF_PRIVATE : access == 2 ? DF_PROTECTED : DF_PUBLIC;
  }
  // declEntityFunctionEnd relies on these two flags to record implicit constructions and
  // destructions.
  if (kind == DK_FUNCTION && name && scope->name && strcmp(name, scope->name) == 0) *flags |= DF_CTOR;
  if (kind == DK_FUNCTION && name && name[0] == '~') *flags |= DF_DTOR;
}

}  // namespace

// Takes over both token lists, params and initValue, also when it returns null. A defined value of
// -1 means it follows from refKind. The steps are ordered: name and scope, pending references,
// kind and flags, the entity, and last its type, which needs the entity as the source of the
// reference.
DeclEntity *decl_entity(int kind, Id nameTokens, Id typeTokens, DeclEntity *typeEntity, char *params, int flags,
                        int refKind, int defined, char *initValue) {
  DeclEntity *current = decl_currentScope();
  if (!current) {
    id_Free(nameTokens);
    id_Free(typeTokens);
    freeTexts(nullptr, nullptr, params, initValue, nullptr);
    return nullptr;
  }
  char *name = nullptr;
  DeclEntity *qualifier = nullptr, *scope = current;
  // The type's position stands in when there are no name tokens, as for an unnamed parameter. A
  // copy is kept because the Oftype reference belongs at the type, even after the name has moved
  // line and column.
  int line = idLine(typeTokens), column = idColumn(typeTokens), global = 0;
  DeclFile *file = idFile(typeTokens);
  int typeLine = line, typeColumn = column;
  if (nameTokens) {
    decl_idDecode(nameTokens, nullptr, &name, &qualifier, &line, &column, &file, &global);
    if (!file) file = idFile(typeTokens);
    scope = global ? decl_fileEntity() : qualifier ? qualifier : current;
  } else if (!typeTokens) {
    file = decl.file;
  }
  if (!scope) scope = current;
  // References waiting from before this position are resolved now, while the context they were met
  // in is open and the new entity does not yet exist to be found by mistake.
  decl_delayCheck(line, column, file);
  DeclEntity *classScope = scope->kind == DK_TYPEDEF ? decl_typedefTarget(scope) : scope;
  bool memberScope = (classScope && decl_isClassLike(classScope->kind)) ||
                     (decl_isEnum(scope->kind) && (scope->flags & DF_MEMBER));
  int entityKind = kind;
  // A friend named inside a class does not become its member, so the member rules are skipped for
  // it.
  if (memberScope && refKind != DR_FRIEND) {
    applyMemberRules(kind, scope, name, typeTokens, &flags, &refKind, &defined, &entityKind);
  } else if (defined == -1) {
    defined = refKind == DR_DEFINITION ? 1 : 0;
  }
  kind = entityKind;
  // Data members already have the kind DK_MEMBER by now, so this concerns variables in function
  // bodies. One that is merely declared there stays DK_VARIABLE.
  if (kind == DK_VARIABLE && defined && scope->kind != DK_FILE && scope->kind != DK_NAMESPACE) kind = DK_LOCAL;
  flags = defined ? flags & ~DF_UNRESOLVED : flags | DF_UNRESOLVED;
  if (decl.context && decl.context->fileLocal) flags |= DF_FILE_LOCAL;
  char *typeText = idText(typeTokens);
  if (typeText) {
    // The text from idText is released under another tag than the recorder's own texts, so the
    // entity is given a copy under the recorder's tag.
    char *owned = decl_text(typeText);
    memFree(typeText, "idText");
    typeText = owned;
  }
  // In "struct node *node" the type mentions the name being declared. It is looked up before the
  // entity is created, since afterwards the name could lead to the variable itself.
  if (!typeEntity && name && holdsWord(typeText, name)) {
    typeEntity = decl_entityLookup_FullnameType(typeText, nullptr, 1, typeLine, typeColumn, file);
    if (typeEntity && !decl_isClassLike(typeEntity->kind) && !decl_isEnum(typeEntity->kind) &&
        typeEntity->kind != DK_TYPEDEF)
      typeEntity = nullptr;
  }
  DeclEntity *e = entityCreate(kind, flags, scope, name, typeText, params, refKind, line, column, file, initValue);
  // A class declaration is left out because entityCreate may have linked it to an earlier one, and
  // the type steps below would overwrite that link.
  if (e && !(decl_isClassLike(kind) && isDeclarationKind(refKind))) {
    if (!typeEntity) {
      typeEntity = decl_refType(DR_OFTYPE, e, typeTokens);
      // decl_refType has taken the tokens, so they must not be released again at the end.
      typeTokens = nullptr;
    } else {
      decl_refAlloc(DR_OFTYPE, e, typeEntity, typeTokens ? typeLine : line, typeTokens ? typeColumn : column, file, 0);
    }
    // A type that leads back to the entity would make a cycle for whoever follows the typedef
    // chain, so it is dropped.
    if (typeEntity && typeChainReaches(typeEntity, e)) typeEntity = nullptr;
    decl_setLink(e, typeEntity);
    if (!typeEntity) e->link = nullptr;
    decl_setType(e, typeEntity);
    if (typeEntity) decl_markKept(typeEntity);
  }
  id_Free(typeTokens);
  return e;
}

// An unnamed namespace gets no entity but still opens a context, so that declEntityNamespaceEnd
// closes this one and not the one around it.
DeclEntity *declEntityNamespaceBegin(Id nameTokens) {
  StageScope stage(STAGE_RECORDER);
  char *text = idText(nameTokens);
  bool named = text && *text;
  memFree(text, "idText");
  DeclEntity *e = nullptr;
  int line = idLine(nameTokens);
  if (named) e = decl_entity(DK_NAMESPACE, nameTokens, nullptr, nullptr, nullptr, 0, DR_DECLARATION, 1, nullptr);
  else id_Free(nameTokens);
  if (decl.file) decl_contextAlloc(DC_NAMESPACE, e, line);
  return e;
}

void declEntityNamespaceEnd(int line, int column) {
  StageScope stage(STAGE_RECORDER);
  decl_delayCheck(line, column, nullptr);
  DeclContext *c = decl.context;
  if (!c) return;
  if (c->entity) decl_refAlloc(DR_END, c->entity, c->entity, line, column, decl.file, 0);
  decl_contextExit(line, column);
}

// Nothing is recorded for an alias; both token lists are released and the result is null.
DeclEntity *declEntityNamespaceAlias(Id nameTokens, Id target) {
  StageScope stage(STAGE_RECORDER);
  id_Free(nameTokens);
  id_Free(target);
  return nullptr;
}

DeclEntity *declEntityClassBegin(int tag, Id nameTokens, int isFriend) {
  StageScope stage(STAGE_RECORDER);
  int kind = tag == 2 ? DK_STRUCT : tag == 3 ? DK_UNION : DK_CLASS;
  int line = idLine(nameTokens), column = idColumn(nameTokens);
  // Taken before the class context opens, so a friend reference starts from the class that grants
  // it.
  DeclEntity *from = decl_currentScope();
  DeclEntity *e = decl_entity(kind, nameTokens, nullptr, nullptr, nullptr, 0, DR_DEFINITION, 1, nullptr);
  if (e && isFriend) decl_refAlloc(DR_FRIEND, from, e, line, column, decl.file, 0);
  if (!decl.file) return e;
  DeclContext *c = decl_contextAlloc(DC_CLASS, e, line);
  c->access = kind == DK_CLASS ? 1 : 3;
  if (e && decl.file->recorded)
    met_scopeAlloc(decl_nameOf(e), kind == DK_CLASS ? MET_SCOPE_CLASS : MET_SCOPE_STRUCT, line, 0);
  return e;
}

DeclEntity *declEntityClassDeclare(int tag, Id nameTokens, int isFriend) {
  StageScope stage(STAGE_RECORDER);
  int kind = tag == 2 ? DK_STRUCT : tag == 3 ? DK_UNION : DK_CLASS;
  if (isFriend) return declRefId(DR_FRIEND, kind, nameTokens, nullptr, 0, 1);
  return decl_entity(kind, nameTokens, nullptr, nullptr, nullptr, DF_UNRESOLVED, DR_DECLARATION, 0, nullptr);
}

// Metrics, the end reference and the special members are handled while the class context is still
// open. If the innermost context is not a class, it is only closed.
void declEntityClassEnd(int line, int column) {
  StageScope stage(STAGE_RECORDER);
  DeclContext *c = decl.context;
  if (!c) return;
  DeclEntity *cls = c->type == DC_CLASS ? c->entity : nullptr;
  if (cls) {
    if (decl.file && decl.file->recorded) {
      met_valuesFree(cls->metrics);
      cls->metrics = metClassEnd(line);
    }
    decl_refAlloc(DR_END, cls, cls, line, column, decl.file, 0);
    if (decl.createSpecialMembers) decl_specialMembers(cls, line, column);
  }
  decl_contextExit(line, column);
}

DeclEntity *declEntityEnumBegin(Id nameTokens) {
  StageScope stage(STAGE_RECORDER);
  int line = idLine(nameTokens);
  DeclEntity *e = decl_entity(DK_ENUM, nameTokens, nullptr, nullptr, nullptr, 0, DR_DEFINITION, 1, nullptr);
  if (decl.file) decl_contextAlloc(DC_ENUM, e, line);
  return e;
}

void declEntityEnumEnd(int line, int column) {
  StageScope stage(STAGE_RECORDER);
  DeclContext *c = decl.context;
  if (!c) return;
  if (c->type == DC_ENUM && c->entity) decl_refAlloc(DR_END, c->entity, c->entity, line, column, decl.file, 0);
  decl_contextExit(line, column);
}

// Acts on the innermost context, so it has an effect only between the enum's begin and end.
void declEntityEnumScoped() {
  if (decl.context && decl.context->type == DC_ENUM) decl.context->scoped = 1;
}

DeclEntity *declEntityEnumerator(Id nameTokens, char *valueText) {
  StageScope stage(STAGE_RECORDER);
  DeclEntity *scope = decl_currentScope();
  DeclEntity *type = scope && decl_isEnum(scope->kind) ? scope : nullptr;
  DeclEntity *e = decl_entity(DK_ENUMERATOR, nameTokens, nullptr, type, nullptr, 0, DR_DEFINITION, -1, valueText);
  if (e && decl.context && decl.context->type == DC_ENUM) decl.context->lastEnumerator = e;
  return e;
}

namespace {

// A function's body begins: its context, and its metrics and flow graph when the file is recorded.
void bodyBegin(DeclEntity *e, int line) {
  if (e) e->firstLine = line;
  decl_contextAlloc(DC_FUNCTION, e, line);
  if (e && decl.file->recorded) {
    met_scopeAlloc(decl_nameOf(e), MET_SCOPE_FUNCTION, line, 0);
    // A body met again (a header's inline function in a later unit) is measured afresh.
    FlowGraphDelete(e->flowGraph);
    e->flowGraph = new FlowGraph;
    e->flowMeasured = false;
  }
}

DeclEntity *function(Id nameTokens, Id typeTokens, char *params, int isConst, int isPure, int cLinkage,
                     int isInline, int isFriend, int refKind) {
  // Positions are read before decl_entity, which consumes both token lists. The type's position is
  // preferred, as it starts the declaration; a function without type tokens, such as a
  // constructor, uses its name's.
  DeclFile *file = idFile(typeTokens) ? idFile(typeTokens) : idFile(nameTokens);
  int line = idFile(typeTokens) ? idLine(typeTokens) : idLine(nameTokens);
  int column = idFile(typeTokens) ? idColumn(typeTokens) : idColumn(nameTokens);
  int nameLine = idLine(nameTokens), nameColumn = idColumn(nameTokens);
  int flags = (isConst ? DF_CONST : 0) | (isPure ? DF_PURE : 0) | (isInline ? DF_INLINE : 0);
  if (cLinkage || !file || !file->cplusplus) flags |= DF_C_LINKAGE;
  // Removing the two specifiers keeps them out of the recorded type text, and a successful removal
  // sets the flag.
  if (idRemoveToken(typeTokens, 116)) flags |= DF_VIRTUAL;
  if (idRemoveToken(typeTokens, 40)) flags |= DF_EXPLICIT;
  DeclEntity *from = decl_currentScope();
  if (refKind == DR_DEFINITION) {
    decl_delayCheck(line, column, file);
    // A friend function defined in a class body is not a member. The scope token in front of its
    // name makes decl_entity place it at file scope.
    if (isFriend && nameTokens) nameTokens = idPrependCode(TOK_SCOPE, nameTokens);
  }
  DeclEntity *e = decl_entity(DK_FUNCTION, nameTokens, typeTokens, nullptr, params, flags, refKind, -1, nullptr);
  if (e && isFriend && refKind == DR_DEFINITION) decl_refAlloc(DR_FRIEND, from, e, nameLine, nameColumn, file, 0);
  if (e) decl_overrides(e, nameLine, nameColumn);
  if (refKind != DR_DEFINITION || !decl.file) return e;
  // Called even when no entity was made, so that declEntityFunctionEnd has a context to close.
  bodyBegin(e, line);
  return e;
}

}  // namespace

DeclEntity *declEntityFunctionDeclare(Id nameTokens, Id typeTokens, char *params, int isConst, int isPure,
                                      int cLinkage, int isInline) {
  StageScope stage(STAGE_RECORDER);
  return function(nameTokens, typeTokens, params, isConst, isPure, cLinkage, isInline, 0, DR_DECLARATION);
}

DeclEntity *declEntityFunctionBegin(Id nameTokens, Id typeTokens, char *params, int isConst, int isPure,
                                    int cLinkage, int isInline, int isFriend) {
  StageScope stage(STAGE_RECORDER);
  return function(nameTokens, typeTokens, params, isConst, isPure, cLinkage, isInline, isFriend, DR_DEFINITION);
}

DeclEntity *declEntityLambdaBegin(Id position, char *params) {
  StageScope stage(STAGE_RECORDER);
  int line = idLine(position), column = idColumn(position);
  DeclFile *file = idFile(position);
  id_Free(position);
  DeclEntity *from = decl_currentScope();
  if (!file || !decl.file || !from) {
    memFree(params, "decl");
    return nullptr;
  }
  decl_delayCheck(line, column, file);
  // Named by no declaration, it is entered in no name table: nothing finds it by name. Its external name
  // is its place in its owner, the same in every reading of the owner.
  std::string ext = std::string(from->name ? from->name : "") + (from->extName ? from->extName : "") + "@" +
                    std::to_string(line) + ":" + std::to_string(column);
  DeclEntity *e = decl_entityAlloc(DK_FUNCTION, 0, from, nullptr, nullptr, nullptr, file, nullptr, params,
                                   memString(ext.c_str(), "decl"));
  if (!e) return nullptr;
  e->name = memString("lambda", "decl");
  decl_refAlloc(DR_DEFINITION, from, e, line, column, file, 0);
  bodyBegin(e, line);
  return e;
}

void declEntityFunctionEnd(int line, int column) {
  StageScope stage(STAGE_RECORDER);
  decl_delayCheck(line, column, nullptr);
  DeclContext *c = decl.context;
  if (!c) return;
  DeclEntity *fn = c->type == DC_FUNCTION ? c->entity : nullptr;
  if (fn) {
    if (fn->flags & DF_CTOR) decl_implicitConstructions(fn, fn->firstLine, 0);
    if (fn->flags & DF_DTOR) decl_implicitDestructions(fn, line, column);
    if (decl.file && decl.file->recorded) {
      met_valuesFree(fn->metrics);
      fn->metrics = metFunctionEnd(line);
    }
    decl_refAlloc(DR_END, fn, fn, line, column, decl.file, 0);
    // Parameters from the first default value on are optional. For "int a,int b=2,int c=3" one
    // comma precedes the first '=', so first is 2, and the second and third entries change kind.
    if (fn->params && strchr(fn->params, '=')) {
      size_t first = 1;
      for (const char *p = fn->params; *p != '='; p++) first += *p == ',';
      for (size_t i = first; i <= fn->parameters.size(); i++)
        if (fn->parameters[i - 1]->kind == DK_PARAMETER) fn->parameters[i - 1]->kind = DK_PARAMETER_OPT;
    }
  }
  decl_contextExit(line, column);
}

DeclEntity *declEntityParameter(Id nameTokens, Id typeTokens) {
  StageScope stage(STAGE_RECORDER);
  char *nameText = idText(nameTokens);
  std::string name = nameText ? nameText : "";
  memFree(nameText, "idText");
  // A lone word without a type arrives as the name. It may be a typedef for void, as in "f(VOID)",
  // so its typedef texts are followed; the limit of 21 steps ends a circular chain.
  if (!name.empty() && idIsEmpty(typeTokens) && name != "...") {
    std::string text = name;
    for (int i = 0; i < 21; i++) {
      DeclEntity *t = decl_lookup(nullptr, nullptr, text.c_str(), nullptr, DK_TYPEDEF, 0);
      if (!t || !t->typeText) break;
      text = t->typeText;
    }
    if (text == "void") {
      DeclEntity *result = nullptr;
      int line = idLine(nameTokens), column = idColumn(nameTokens);
      DeclFile *file = idFile(nameTokens);
      id_Free(nameTokens);
      id_Free(typeTokens);
      // No parameter exists, but the typedef's name was used and that use is still recorded.
      decl_refName(nullptr, DR_USE, name.c_str(), DK_TYPEDEF, nullptr, line, column, file, &result, 0, 1, 0);
      return nullptr;
    }
  }
  if (name.empty()) {
    char *typeText = idText(typeTokens);
    bool isVoid = typeText && strcmp(typeText, "void") == 0;
    memFree(typeText, "idText");
    if (isVoid) {
      id_Free(nameTokens);
      id_Free(typeTokens);
      return nullptr;
    }
  }
  DeclEntity *e = decl_entity(DK_PARAMETER, nameTokens, typeTokens, nullptr, nullptr, 0, DR_DEFINITION, -1, nullptr);
  // A function read again can return the same parameter entity, which is listed once. The order
  // matters, because declEntityFunctionEnd finds optional parameters by position.
  if (e && e->parent && e->parent->kind == DK_FUNCTION &&
      std::find(e->parent->parameters.begin(), e->parent->parameters.end(), e) == e->parent->parameters.end())
    e->parent->parameters.push_back(e);
  return e;
}

DeclEntity *declEntityTypedef(Id nameTokens, Id typeTokens, DeclEntity *typeEntity) {
  StageScope stage(STAGE_RECORDER);
  DeclFile *file = idFile(nameTokens) ? idFile(nameTokens) : idFile(typeTokens);
  if (file && file->cplusplus && typeTokens) {
    // The tokens form a ring whose head is typeTokens itself, so coming back to the head means
    // that no part with content was found.
    IdPart *first = typeTokens->next;
    while (first != typeTokens && first->code == 0 && !first->text) first = first->next;
    int tag = first->code == TOK_CLASS ? 1 : first->code == 101 ? 2 : first->code == 112 ? 3 : 0;
    char *name = idText(nameTokens);
    bool sameName = tag && first != typeTokens && first->next->text && name && strcmp(first->next->text, name) == 0;
    memFree(name, "idText");
    // In C++ "typedef struct S S;" adds no new name, so it is recorded as a declaration of S. A
    // typedef entity here would have the same name as its own type.
    if (sameName) {
      id_Free(typeTokens);
      return declEntityClassDeclare(tag, nameTokens, 0);
    }
  }
  return decl_entity(DK_TYPEDEF, nameTokens, typeTokens, typeEntity, nullptr, 0, DR_DEFINITION, -1, nullptr);
}

DeclEntity *declEntityVariable(Id nameTokens, Id typeTokens, DeclEntity *typeEntity, int refKind, char *initValue) {
  StageScope stage(STAGE_RECORDER);
  return decl_entity(DK_VARIABLE, nameTokens, typeTokens, typeEntity, nullptr, 0, refKind, -1, initValue);
}

namespace {

void noPosition(DeclFile **file, int *line, int *column) {
  if (file) *file = nullptr;
  if (line) *line = 0;
  if (column) *column = 0;
}

// Blocks are reported without a position, so it is asked for here. Until declTokenSourceSet is
// called, line and column are 0.
DeclTokenSource tokens = {noPosition};

int tokenLine() {
  int line = 0;
  tokens.position(nullptr, &line, nullptr);
  return line;
}

}  // namespace

void declTokenSourceSet(const DeclTokenSource &source) { tokens = source; }

void declBlockBegin() {
  StageScope stage(STAGE_RECORDER);
  if (decl.file) decl_contextAlloc(DC_LOCAL, nullptr, tokenLine());
}

void declBlockEnd() {
  StageScope stage(STAGE_RECORDER);
  int line = 0, column = 0;
  tokens.position(nullptr, &line, &column);
  decl_contextExit(line, column);
}

// Sets an unfinished scope aside: its entity, file and suspended metrics are kept while its
// context closes. The result goes to declScopeRestore; null means nothing was saved.
DeclScope *declScopeSave(int line, int column) {
  StageScope stage(STAGE_RECORDER);
  DeclContext *c = decl.context;
  if (!c || !c->file) return nullptr;
  auto *scope = new DeclScope{c->entity, c->file, nullptr};
  if (c->file->recorded) scope->metrics = metSuspend();
  decl_contextExit(line, column);
  decl.savedScopes.push_back(scope);
  return scope;
}

void declScopeRestore(DeclScope *scope) {
  StageScope stage(STAGE_RECORDER);
  auto at = std::find(decl.savedScopes.begin(), decl.savedScopes.end(), scope);
  // Only a pointer still in the saved list is used, so null or a scope already restored is ignored
  // without being read.
  if (!scope || at == decl.savedScopes.end()) return;
  decl.savedScopes.erase(at);
  if (scope->entity && decl.file) {
    DeclContext *c = decl_contextAlloc(DC_FUNCTION, scope->entity, tokenLine());
    // The file being read may have changed since the save, so the context gets back the file it
    // was opened in.
    c->file = scope->file;
  }
  if (scope->metrics) metResume(scope->metrics);
  delete scope;
}

void declAccessSet(int access) {
  StageScope stage(STAGE_RECORDER);
  if (decl.context) decl.context->access = access;
}

void declEntityInterrupt(DeclEntity *entity, int on) {
  StageScope stage(STAGE_RECORDER);
  if (!entity) return;
  entity->flags = on ? entity->flags | DF_INTERRUPT : entity->flags & ~DF_INTERRUPT;
}
