// Long names, external names with normalised parameter types, and the
// lookups: local before global, constructors hidden, qualifiers, unknown
// qualifiers, forward declarations replaced by their definitions.
#include "tests/analyse_c/recorder_fixture.h"

namespace {

TEST_F(Recorder, LongAndExternalNamesOfMembers) {
  begin();
  declEntityNamespaceBegin(ids(main, 1, "N"));
  classBegin(main, 2, "A");
  declAccessSet(3);
  // The trailing 1 on the second declaration is all that tells the two apart. It shows up as the
  // const suffix in extName, so f and fc stay separate entities despite the same name, scope and
  // parameter list.
  DeclEntity *f = declare(main, 3, "f", "void", "int");
  DeclEntity *fc = declare(main, 4, "f", "void", "int", 1);
  DeclEntity *en = declEntityEnumBegin(ids(main, 5, "Colour"));
  DeclEntity *red = declEntityEnumerator(ids(main, 5, "RED", 20), nullptr);
  declEntityEnumEnd(5, 30);
  declEntityClassEnd(6, 0);
  declEntityNamespaceEnd(7, 0);
  ASSERT_NE(f, fc);
  EXPECT_EQ(str(decl_longnameMade(f)), "N::A::f");
  EXPECT_STREQ(f->extName, "(int)");
  EXPECT_STREQ(fc->extName, "(int)const");
  EXPECT_TRUE(en->flags & DF_MEMBER);
  // The enum is open when RED is entered, yet Colour is absent from the long name: an enumerator
  // is qualified by the scope around its enum, here N and then A.
  EXPECT_EQ(str(decl_longnameMade(red)), "N::A::RED");
}

TEST_F(Recorder, EnumeratorOfAClassEnumIsQualifiedByTheClass) {
  begin();
  classBegin(main, 1, "A");
  declEntityEnumBegin(ids(main, 2, "Colour"));
  DeclEntity *red = declEntityEnumerator(ids(main, 2, "RED", 20), nullptr);
  declEntityEnumEnd(2, 30);
  declEntityClassEnd(3, 0);
  EXPECT_EQ(str(decl_longnameMade(red)), "A::RED");
}

// One row holds a parameter list in the recorder's own notation and the external name it must
// give. Commas part the parameters, a semicolon parts a type from its parameter name, and a
// closing = follows a parameter that has a default.
struct ExtCase {
  const char *params;
  const char *extName;
};

TEST_F(Recorder, ExternalNamesOfParameterLists) {
  begin();
  // T must exist before the loop runs, because the row for T expects its target type: T becomes
  // unsigned int, which is then shortened to unsigned.
  declEntityTypedef(ids(main, 1, "T"), ids(main, 1, "unsigned int", 20), nullptr);
  // Names and defaults leave no trace in the result: int;a,int;b=,int;c= gives (int,int,int). An
  // empty list and void both give (), so the two spellings declare one function.
  const ExtCase cases[] = {
      {"const int;x", "(int)"},       {"int;y", "(int)"},          {"const int *;p", "(const int*)"},
      {"unsigned int", "(unsigned)"}, {"unsigned", "(unsigned)"},  {"long int", "(long)"},
      {"long", "(long)"},             {"T", "(unsigned)"},         {"void", "()"},
      {"", "()"},                     {"char[10]", "(char*)"},     {"struct S *;s", "(S*)"},
      {"int;a,int;b=,int;c=", "(int,int,int)"},
  };
  for (const ExtCase &c : cases) {
    char *ext = decl_extname("f", DK_FUNCTION, main, c.params, main->fileEntity, 0, "void");
    EXPECT_EQ(str(ext), c.extName) << c.params;
    // The string from decl_extname belongs to the caller, so each row releases its own under the
    // tag it was allocated with.
    memFree(ext, "decl");
  }
}

TEST_F(Recorder, ExternalNamesOfStaticFunctionsCarryTheirFile) {
  begin();
  DeclFile *h = include("/src/h.h");
  DeclEntity *hf = defined(h, 1, "f", "static void", "int;x");
  declIncludeFileEnd();
  DeclEntity *mf = defined(main, 3, "f", "static void", "int;x");
  // A static function is private to its translation unit, so the parameter types are not enough to
  // identify it. The path of the defining file follows after an @, which keeps two functions named
  // f with equal parameters apart.
  EXPECT_STREQ(hf->extName, "(int)@/src/h.h");
  EXPECT_STREQ(mf->extName, "(int)@/src/m.cpp");
  EXPECT_NE(hf, mf);
}

TEST_F(Recorder, UnnamedEntitiesAreNumberedInTheirScope) {
  begin();
  declEntityNamespaceBegin(ids(main, 1, "S"));
  DeclEntity *last = nullptr;
  for (int i = 0; i < 3; i++) {
    // Each class is closed before the next one begins, so all three are siblings in S. Left open,
    // the second would be nested in the first and numbered in another scope.
    last = classBegin(main, 2 + i, nullptr, 2);
    declEntityClassEnd(2 + i, 9);
  }
  declEntityNamespaceEnd(6, 0);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->name, nullptr);
  // The name stays null and the identity moves to extName: the scope's name, an @ and a running
  // number that starts at 1, which makes the third class S@3.
  EXPECT_STREQ(last->extName, "S@3");
}

TEST_F(Recorder, CFunctionsHaveNoExternalName) {
  begin("/src/m.c", 0);
  DeclEntity *f = declare(main, 1, "f", "int", "int;x");
  // C has no overloading, so a function is identified by its name alone and extName stays null
  // even though a parameter is given.
  EXPECT_EQ(f->extName, nullptr);
  EXPECT_TRUE(f->flags & DF_C_LINKAGE);
}

struct TypeCase {
  const char *param;
  const char *normalised;
};

TEST_F(Recorder, NormalisedParameterTypes) {
  begin();
  // Const on the outermost level is dropped, as it does not change a function's type: char * const
  // gives char*. Below a pointer it is kept, and before a reference it moves behind the type name.
  // The first array bound turns into a pointer while later ones remain, so int[2][3] gives
  // int*[3].
  const TypeCase cases[] = {
      {"const char *", "const char*"}, {"unsigned int", "unsigned"}, {"signed short int", "short"},
      {"char[10]", "char*"},           {"const Foo &", "Foo const&"}, {"const int", "int"},
      {"unsigned char", "unsigned char"}, {"long double", "long double"}, {"register int", "int"},
      {"int[2][3]", "int*[3]"},        {"char * const", "char*"},      {"int = 5", "int"},
  };
  for (const TypeCase &c : cases) EXPECT_STREQ(decl_extnameType(c.param, nullptr), c.normalised) << c.param;
}

TEST_F(Recorder, TypedefChainThatNamesItselfIsExpandedOnce) {
  begin();
  DeclEntity *t2 = declEntityTypedef(ids(main, 1, "T2"), ids(main, 1, "int", 20), nullptr);
  declEntityTypedef(ids(main, 2, "T"), ids(main, 2, "T2", 20), nullptr);
  decl_textSet(&t2->typeText, text("T"));  // T2 -> T -> T2
  std::string expanded = decl_extnameTypeExpand("T", nullptr, nullptr);
  // The walk may stop at either name of the loop, so both are accepted. What matters is that the
  // expansion returns at all and yields one of the two.
  EXPECT_TRUE(expanded == "T" || expanded == "T2") << expanded;
  EXPECT_NE(std::string(decl_extnameType("T *", nullptr)), "");
}

TEST_F(Recorder, LocalNamesComeBeforeGlobalOnes) {
  begin();
  DeclEntity *global = variable(main, 1, "x", "int");
  define(main, 2, "f", "void", "");
  declBlockBegin();
  DeclEntity *local = variable(main, 3, "x", "int");
  EXPECT_EQ(local->kind, DK_LOCAL);
  // The local is stored as DK_LOCAL, yet a lookup that asks for DK_VARIABLE returns it: the kind
  // filter has to let locals through, or the global would be found from inside the block.
  EXPECT_EQ(decl_lookup(nullptr, nullptr, "x", nullptr, DK_VARIABLE, 0), local);
  declBlockEnd();
  // The function is still open here. Closing the block is enough to take the local out of reach
  // and uncover the global of the same name.
  EXPECT_EQ(decl_lookup(nullptr, nullptr, "x", nullptr, DK_VARIABLE, 0), global);
  declEntityFunctionEnd(4, 0);
}

TEST_F(Recorder, ConstructorsAreNotFoundByPlainLookup) {
  begin();
  DeclEntity *cls = classBegin(main, 1, "A");
  // A null return type together with the name of the open class is what makes this declaration a
  // constructor.
  DeclEntity *ctor = declare(main, 2, "A", nullptr, "");
  define(main, 3, "g", "void", "");
  // The lookups run inside a member function, where the scope of A is searched too, so the
  // constructor is within reach and must be passed over. Otherwise a plain A in a member would
  // mean the constructor and not the class.
  for (int kind : {0, int(DK_FUNCTION)}) EXPECT_NE(decl_lookup(nullptr, nullptr, "A", nullptr, kind, 0), ctor);
  declEntityFunctionEnd(4, 0);
  declEntityClassEnd(5, 0);
  // Asking the class itself does reach the constructor, by its name as a member or through
  // decl_constructorOf.
  EXPECT_EQ(decl_lookupMember("A", DK_FUNCTION, nullptr, cls, 1, nullptr), ctor);
  EXPECT_EQ(decl_constructorOf(cls), ctor);
}

TEST_F(Recorder, QualifierIsTheClassWhenTheNameIsItsMember) {
  begin();
  DeclEntity *space = declEntityNamespaceBegin(ids(main, 1, "A"));
  variable(main, 2, "c", "int");
  declEntityNamespaceEnd(3, 0);
  DeclEntity *cls = classBegin(main, 4, "A");
  variable(main, 5, "b", "int");
  declEntityClassEnd(6, 0);
  // A namespace and a class share the name A, so the qualifier cannot be settled from its own
  // text. The part after it decides: b is a member of the class, c lies in the namespace.
  for (auto [text, expected] : {std::pair<const char *, DeclEntity *>{"A::b", cls}, {"A::c", space}}) {
    char *name = nullptr;
    DeclEntity *qualifier = nullptr;
    decl_idDecode(ids(main, 7, text), nullptr, &name, &qualifier, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(qualifier, expected) << text;
    memFree(name, "decl");
  }
}

TEST_F(Recorder, UnknownQualifierMakesAnUnknownClass) {
  begin();
  char *name = nullptr;
  DeclEntity *qualifier = nullptr;
  int line = 0, column = 0;
  decl_idDecode(ids(main, 3, "X::y", 5), nullptr, &name, &qualifier, &line, &column, nullptr, nullptr);
  ASSERT_NE(qualifier, nullptr);
  EXPECT_EQ(qualifier->kind, DK_CLASS);
  EXPECT_EQ(qualifier->flags, 0x101);
  EXPECT_STREQ(name, "y");
  EXPECT_EQ(line, 3);
  // The column is that of the last part, not of the whole name: the text starts at 5 and X:: takes
  // three characters, so y stands at 8.
  EXPECT_EQ(column, 8);
  EXPECT_TRUE(hasRef(main, "Name m.cpp -> X"));
  memFree(name, "decl");
}

TEST_F(Recorder, ForwardDeclarationFoundByALookupIsReplacedByItsDefinition) {
  begin();
  DeclEntity *d = declEntityClassDeclare(1, ids(main, 1, "A"), 0);
  declEntityNamespaceBegin(ids(main, 2, "N"));
  DeclEntity *e = classBegin(main, 3, "A");
  declEntityClassEnd(4, 0);
  declEntityNamespaceEnd(5, 0);
  ASSERT_NE(d, e);
  d->link = e;  // as a definition elsewhere links it
  // At global level A names the forward declaration d, since e lies inside N. Both lookups follow
  // d's link and hand out the definition in its place.
  EXPECT_EQ(declLookupClass("A"), e);
  EXPECT_EQ(decl_lookup(nullptr, nullptr, "A", nullptr, DK_CLASS, 0), e);
}

TEST_F(Recorder, TypeQueries) {
  begin();
  DeclEntity *cls = classBegin(main, 1, "A", 2);
  declEntityClassEnd(2, 0);
  DeclEntity *t = declEntityTypedef(ids(main, 3, "T"), ids(main, 3, "int", 20), nullptr);
  DeclEntity *en = declEntityEnumBegin(ids(main, 4, "E"));
  declEntityEnumEnd(4, 9);
  // Keywords, const, * and & around the name are skipped before the search. The kind of what is
  // found then has to suit the query: T names a typedef of int, so asking for a class gives null.
  EXPECT_EQ(declLookupClass("struct A"), cls);
  EXPECT_EQ(declLookupClass("A *"), cls);
  EXPECT_EQ(declLookupClass("T"), nullptr);
  EXPECT_EQ(declLookupType("E"), en);
  EXPECT_EQ(declLookupTypedef("const T &"), t);
  EXPECT_EQ(declLookupTypedef("A"), nullptr);
  EXPECT_EQ(declLookupType("nothing"), nullptr);
}

// The type queries skip names that never named a type: a name that becomes one by a change of kind (an
// unknown variable later used as a type, a redeclaration as a typedef) answers them from then on.
TEST_F(Recorder, ANameThatBecomesATypeIsFoundAsOne) {
  begin();
  DeclEntity *v = decl_entityLookupCreate(nullptr, nullptr, DK_VARIABLE, DR_USE, "later_type", nullptr, main, 0, 1);
  ASSERT_NE(v, nullptr);
  // Asking before the change matters: a null answer now must not be remembered in a way that hides
  // the name once it has become a type.
  EXPECT_EQ(declLookupTypedef("later_type"), nullptr);
  // The same entity comes back with its kind changed in place, so pointers and references to v
  // made earlier stay valid.
  EXPECT_EQ(decl_entityLookupCreate(nullptr, nullptr, DK_TYPEDEF, 0, "later_type", nullptr, main, 0, 0), v);
  EXPECT_EQ(v->kind, DK_TYPEDEF);
  EXPECT_EQ(declLookupTypedef("later_type"), v);
  EXPECT_EQ(declLookupType("later_type"), v);
  DeclEntity *x = variable(main, 2, "x_then_type", "int");
  EXPECT_EQ(declLookupType("x_then_type"), nullptr);
  DeclEntity *t = declEntityTypedef(ids(main, 3, "x_then_type"), ids(main, 3, "int", 20), nullptr);
  EXPECT_EQ(declLookupTypedef("x_then_type"), t);
  (void)x;
}

TEST_F(Recorder, CyclesMadeThroughTheViewEndEveryWalk) {
  begin();
  DeclEntity *a = declEntityTypedef(ids(main, 1, "TA"), ids(main, 1, "int", 20), nullptr);
  DeclEntity *b = declEntityTypedef(ids(main, 2, "TB"), ids(main, 2, "int", 20), nullptr);
  // Both type and link are closed into a loop, because the walks below may follow either of them.
  // With the class as its own base further down, the inheritance walks meet a cycle as well.
  a->type = a->link = b;
  b->type = b->link = a;
  DeclEntity *cls = classBegin(main, 3, "C");
  DeclEntity *m = variable(main, 4, "m", "TA");
  m->type = a;
  declEntityClassEnd(5, 0);
  cls->bases.push_back(cls);
  EXPECT_EQ(decl_typedefTarget(a), nullptr);
  EXPECT_EQ(decl_classOf(m), nullptr);
  EXPECT_EQ(decl_lookupMember("nothing", 0, nullptr, a, 1, nullptr), nullptr);
  EXPECT_EQ(decl_lookupClassName("TA", nullptr, nullptr, 0, 1), nullptr);
  EXPECT_EQ(declLookupClass("TB"), nullptr);
  char *name = nullptr;
  decl_idDecode(ids(main, 6, "TA::x"), nullptr, &name, nullptr, nullptr, nullptr, nullptr, nullptr);
  memFree(name, "decl");
  DeclEntity *ctor = declare(main, 7, "C::C", nullptr, "");
  ASSERT_NE(ctor, nullptr);
  // Both calls go through the bases of C, which lead back to C itself; without a stop at classes
  // already met they would not return.
  decl_implicitConstructions(ctor, 7, 0);
  decl_implicitDestructions(ctor, 7, 0);
  // The cycles are taken apart again so that code running after the test does not meet them.
  cls->bases.clear();
  a->type = a->link = b->type = b->link = nullptr;
}

TEST_F(Recorder, ReferenceKindsFollowTheirTargets) {
  begin();
  DeclEntity *f = declare(main, 1, "f", "int", "");
  DeclEntity *p = variable(main, 2, "p", "int *");
  DeclEntity *x = variable(main, 3, "x", "int");
  DeclEntity *from = main->fileEntity;
  // A case gives the kind asked for and the kind that must be stored. Using a function without
  // calling it becomes DR_USE_POINTER. Setting through the pointer p becomes DR_DEREF_SET, while a
  // dereferenced set of the plain int x counts as a use, since x itself is not written.
  struct Case {
    int kind;
    DeclEntity *to;
    int deref;
    int written;
  } cases[] = {
      {DR_USE, f, 0, DR_USE_POINTER}, {DR_SET, p, 1, DR_DEREF_SET}, {DR_MODIFY, p, 1, DR_DEREF_MODIFY},
      {DR_USE, p, 1, DR_DEREF_USE},   {DR_SET, x, 1, DR_USE},       {DR_SET, x, 0, DR_SET},
  };
  int column = 0;
  for (const Case &c : cases) {
    // A fresh column per case keeps the duplicate check from dropping one. The result 1 means the
    // reference was stored, which is what makes refs.back() the right one to look at.
    ASSERT_EQ(decl_refAlloc(c.kind, from, c.to, 9, ++column, main, c.deref), 1);
    EXPECT_EQ(main->refs.back().kind, c.written) << decl_kindName(c.kind);
  }
}

TEST_F(Recorder, DuplicateReferencesAtOnePosition) {
  begin();
  DeclEntity *x = variable(main, 1, "x", "int");
  // A result of 1 means stored and 0 means dropped as a repeat. The same kind, referrer and target
  // at the same line and column make a repeat; one column further the reference counts as new.
  EXPECT_EQ(decl_refAlloc(DR_USE, main->fileEntity, x, 5, 2, main, 0), 1);
  EXPECT_EQ(decl_refAlloc(DR_USE, main->fileEntity, x, 5, 2, main, 0), 0);
  EXPECT_EQ(decl_refAlloc(DR_USE, main->fileEntity, x, 5, 3, main, 0), 1);
  declSetSaveDuplRefs(1);
  EXPECT_EQ(decl_refAlloc(DR_USE, main->fileEntity, x, 5, 3, main, 0), 1);
}

// A macro's expansion records all of its references at the macro's name: a long run at one position still
// drops every repeat in it and keeps every distinct one, also after the run was left and met again.
TEST_F(Recorder, DuplicateReferencesInALongRunAtOnePosition) {
  begin();
  std::vector<DeclEntity *> vars;
  for (int n = 0; n < 40; n++) vars.push_back(variable(main, 1 + n, ("v" + std::to_string(n)).c_str(), "int"));
  DeclEntity *from = main->fileEntity;
  // Taken after the variables are made, so that references stored along with them are not counted.
  size_t before = main->refs.size();
  for (DeclEntity *v : vars) EXPECT_EQ(decl_refAlloc(DR_USE, from, v, 50, 4, main, 0), 1);
  for (DeclEntity *v : vars) EXPECT_EQ(decl_refAlloc(DR_USE, from, v, 50, 4, main, 0), 0);
  for (DeclEntity *v : vars) EXPECT_EQ(decl_refAlloc(DR_SET, from, v, 50, 4, main, 0), 1);  // another kind
  EXPECT_EQ(decl_refAlloc(DR_USE, vars[0], vars[1], 50, 4, main, 0), 1);                  // another referrer
  EXPECT_EQ(decl_refAlloc(DR_USE, from, vars[7], 50, 4, main, 0), 0);
  // The sum is 40 uses, 40 sets and the one use from another referrer; the repeated uses add
  // nothing.
  EXPECT_EQ(main->refs.size() - before, 81u);
  // Elsewhere and back: only the references after the last position change are at the end of the list.
  EXPECT_EQ(decl_refAlloc(DR_USE, from, vars[0], 51, 1, main, 0), 1);
  EXPECT_EQ(decl_refAlloc(DR_USE, from, vars[0], 50, 4, main, 0), 1);
  EXPECT_EQ(decl_refAlloc(DR_USE, from, vars[0], 50, 4, main, 0), 0);
  EXPECT_EQ(decl_refAlloc(DR_USE, from, vars[1], 50, 4, main, 0), 1);
}

TEST_F(Recorder, ReferencesInAFileThatIsNotRecordedAreNotKept) {
  begin();
  DeclEntity *fileEntity = declRefInclude("/src/s.h", 1, 0, main, 0, 0);
  DeclFile *s = declIncludeFileBegin(fileEntity, "/src/s.h", main, 10, 0);
  ASSERT_NE(s, nullptr);
  DeclEntity *v = variable(s, 1, "v", "int");
  ASSERT_NE(v, nullptr);  // the entity is made, its references are not kept
  EXPECT_TRUE(s->refs.empty());
}

TEST_F(Recorder, TypeReferences) {
  begin();
  DeclEntity *t = declEntityTypedef(ids(main, 1, "T"), ids(main, 1, "int", 20), nullptr);
  DeclEntity *fn = declare(main, 2, "f", "int", "");
  size_t before = main->refs.size();
  EXPECT_EQ(declRefType(DR_CAST, fn, ids(main, 3, "unsigned int", 5)), nullptr);  // built-in types: no reference
  EXPECT_EQ(main->refs.size(), before);
  EXPECT_EQ(declRefType(DR_CAST, fn, ids(main, 4, "const T *", 5)), t);
  EXPECT_TRUE(hasRef(main, "Cast f -> T"));
  DeclEntity *unknown = declRefType(DR_USE, fn, ids(main, 5, "struct U", 5));
  ASSERT_NE(unknown, nullptr);
  // The keyword written before an unknown name sets the kind of the entity made for it.
  EXPECT_EQ(unknown->kind, DK_STRUCT);
  EXPECT_EQ(unknown->flags, 0x101);
  DeclEntity *inner = declRefType(DR_USE, fn, ids(main, 6, "Q::R", 5));  // Q names nothing yet
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner->parent, nullptr);
  EXPECT_STREQ(inner->parent->name, "Q");
  EXPECT_EQ(inner->parent->flags, 0x101);
}

TEST_F(Recorder, BaseNamedThroughATypedefReachesTheClassToo) {
  begin();
  DeclEntity *b = classBegin(main, 1, "B");
  declEntityClassEnd(2, 0);
  declEntityTypedef(ids(main, 3, "TB"), ids(main, 3, "B", 20), nullptr);
  DeclEntity *d = classBegin(main, 4, "D");
  // This has to come while D is open, because D is taken from the context as the referrer. One
  // base written as a typedef leaves two entries in bases, with the class behind the typedef
  // second.
  declRefId(DR_PUBLIC_BASE, 0, ids(main, 4, "TB", 12), nullptr, 0, 1);
  declEntityClassEnd(5, 0);
  ASSERT_EQ(d->bases.size(), 2u);
  EXPECT_EQ(d->bases[1], b);
  EXPECT_TRUE(hasRef(main, "PublicBase D -> TB"));
  EXPECT_TRUE(hasRef(main, "PublicBase D -> B"));
}

}  // namespace
