// The identity rule: when a declaration is an entity already known and when
// it makes a new one; the kinds and flags the recorder gives declarations.
#include "tests/analyse_c/recorder_fixture.h"

namespace {

TEST_F(Recorder, FunctionDeclaredThenDefinedInTheMainFileIsOneEntity) {
  begin();
  DeclEntity *d = declare(main, 1, "f", "void", "int");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->flags & DF_UNRESOLVED);
  // The parameter text has the form "type;name". The name plays no part in the match, so "int;x"
  // meets the earlier "int", and the definition clears DF_UNRESOLVED on the entity already there.
  DeclEntity *e = defined(main, 2, "f", "void", "int;x");
  EXPECT_EQ(e, d);
  EXPECT_FALSE(e->flags & DF_UNRESOLVED);
  EXPECT_EQ(entitiesNamed(DK_FUNCTION, "f").size(), 1u);
}

// One unit to run: its path, its language flag and the extName expected for both entities.
// "(none)" is what str() returns for null, so the C unit expects no extName at all.
struct HeaderCase {
  const char *main;
  int cplusplus;
  const char *extName;
};

TEST_F(Recorder, FunctionDeclaredInAHeaderAndDefinedInTheMainFileIsTwoEntities) {
  for (const HeaderCase &c : {HeaderCase{"/src/m.cpp", 1, "(int)"}, HeaderCase{"/src/m.c", 0, "(none)"}}) {
    SCOPED_TRACE(c.main);
    // SetUp() runs once for the whole loop, so the entities of the C++ round must be dropped here
    // or the C round could meet them.
    declReset();
    begin(c.main, c.cplusplus);
    DeclFile *h = include("/src/h.h");
    ASSERT_NE(h, nullptr);
    DeclEntity *d = declare(h, 1, "f", "void", "int");
    declIncludeFileEnd();
    DeclEntity *e = defined(main, 5, "f", "void", "int;x");
    // Unlike a declaration in the main file itself, one in a header keeps its own entity and stays
    // unresolved. The two are told apart by file: the header's record for the declaration, null
    // for the definition.
    ASSERT_NE(d, e);
    EXPECT_TRUE(d->flags & DF_UNRESOLVED);
    EXPECT_EQ(d->file, h);
    EXPECT_FALSE(e->flags & DF_UNRESOLVED);
    EXPECT_EQ(e->file, nullptr);
    EXPECT_EQ(str(d->extName), c.extName);
    EXPECT_EQ(str(e->extName), c.extName);
  }
}

TEST_F(Recorder, MemberDefinedOutsideItsHeaderClassTakesAccessVirtualAndStatic) {
  begin();
  DeclFile *h = include("/src/h.h");
  classBegin(h, 1, "A");
  // Access 2 is the protected level, as the DF_PROTECTED check on f shows. It has to be set before
  // the members are declared, since each takes the access in force at that moment.
  declAccessSet(2);
  DeclEntity *f = declare(h, 2, "f", "virtual void", "int");
  DeclEntity *g = declare(h, 3, "g", "static int", "int");
  declEntityClassEnd(4, 0);
  declIncludeFileEnd();
  // Neither definition repeats virtual, static or the access. The recorder has to find the class
  // member by its qualified name and parameter types and carry these over, so gd reads "static
  // int" though only "int" is passed.
  DeclEntity *fd = defined(main, 5, "A::f", "void", "int;x");
  DeclEntity *gd = defined(main, 7, "A::g", "int", "int;y");
  ASSERT_NE(fd, nullptr);
  ASSERT_NE(gd, nullptr);
  EXPECT_NE(fd, f);
  EXPECT_NE(gd, g);
  EXPECT_TRUE(f->flags & DF_UNRESOLVED);
  EXPECT_TRUE(g->flags & DF_UNRESOLVED);
  EXPECT_EQ(f->flags & (DF_VIRTUAL | DF_ACCESS), DF_VIRTUAL | DF_PROTECTED);
  EXPECT_EQ(fd->flags & (DF_VIRTUAL | DF_ACCESS | DF_UNRESOLVED | DF_MEMBER), DF_VIRTUAL | DF_PROTECTED | DF_MEMBER);
  EXPECT_STREQ(gd->typeText, "static int");
  EXPECT_EQ(fd->parent, f->parent);
}

// A definition matches an open declaration but not an earlier definition, so b is new although its
// extName "(int)" equals that of a. Code that looks up functions by name and extName must expect
// duplicates.
TEST_F(Recorder, SecondDefinitionAndOverloadsAreEntitiesOfTheirOwn) {
  begin();
  DeclEntity *a = defined(main, 1, "f", "void", "int;x");
  DeclEntity *b = defined(main, 3, "f", "void", "int;x");
  DeclEntity *c = defined(main, 5, "f", "void", "double;x");
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_STREQ(a->extName, "(int)");
  EXPECT_STREQ(b->extName, "(int)");
  EXPECT_STREQ(c->extName, "(double)");
}

TEST_F(Recorder, ForwardDeclaredClassLinksToItsDefinition) {
  begin();
  DeclEntity *d = declEntityClassDeclare(1, ids(main, 1, "A"), 0);
  DeclEntity *e = classBegin(main, 2, "A");
  declEntityClassEnd(3, 0);
  ASSERT_NE(d, nullptr);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(d, e);
  // Classes differ from functions here: even within one file the forward declaration stays a
  // separate, unresolved entity, and link leads from it to the definition. Lookup by name must
  // return the definition, as that one has the members.
  EXPECT_EQ(d->link, e);
  EXPECT_TRUE(d->flags & DF_UNRESOLVED);
  EXPECT_FALSE(e->flags & DF_UNRESOLVED);
  EXPECT_EQ(declLookupClass("A"), e);
}

TEST_F(Recorder, NamespaceOpenedTwiceIsOneEntity) {
  begin();
  DeclEntity *a = declEntityNamespaceBegin(ids(main, 1, "N"));
  declEntityNamespaceEnd(2, 0);
  DeclEntity *b = declEntityNamespaceBegin(ids(main, 3, "N"));
  declEntityNamespaceEnd(4, 0);
  // Reopening returns the first entity, so the contents of both parts share one parent.
  EXPECT_EQ(a, b);
  EXPECT_EQ(entitiesNamed(DK_NAMESPACE, "N").size(), 1u);
}

TEST_F(Recorder, StaticDataMemberDefinitionReusesItsDeclaration) {
  begin();
  DeclEntity *cls = classBegin(main, 1, "A");
  DeclEntity *s = variable(main, 2, "s", "static int");
  declEntityClassEnd(3, 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->kind, DK_MEMBER);
  EXPECT_TRUE(s->flags & DF_UNRESOLVED);
  // variable() passes DR_DEFINITION by default, but a static member inside its class is merely
  // declared, so the recorder changes the reference kind and leaves the entity unresolved.
  EXPECT_TRUE(hasRef(main, "Declaration A -> s"));
  // The qualified name leads back to the member, which is completed in place: the flag is cleared,
  // and the type text keeps the "static" that this line lacks. The reference still starts from A
  // although the definition is written at file level.
  DeclEntity *def = variable(main, 4, "A::s", "int");
  EXPECT_EQ(def, s);
  EXPECT_FALSE(s->flags & DF_UNRESOLVED);
  EXPECT_EQ(s->parent, cls);
  EXPECT_STREQ(s->typeText, "static int");
  EXPECT_TRUE(hasRef(main, "Definition A -> s"));
}

TEST_F(Recorder, ObjectNamedLikeItsTypedefTakesTheTypedefAsType) {
  begin();
  DeclEntity *t = declEntityTypedef(ids(main, 1, "T"), ids(main, 1, "int", 20), nullptr);
  // The type has to be looked up so that T means the typedef and not the object being declared
  // under the same name.
  DeclEntity *v = variable(main, 2, "T", "T");
  ASSERT_NE(t, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_NE(t, v);
  EXPECT_EQ(v->kind, DK_VARIABLE);
  EXPECT_EQ(v->type, t);
}

TEST_F(Recorder, TypedefOfATagNamedLikeIt) {
  begin("/src/m.cpp", 1);
  // In C++ the tag is already a type name, so the typedef adds nothing and the struct itself is
  // returned, unresolved because no body was seen. In C, tags have a name space of their own, and
  // the typedef becomes an entity.
  EXPECT_EQ(declEntityTypedef(ids(main, 1, "X"), ids(main, 1, "struct X", 20), nullptr)->kind, DK_STRUCT);
  EXPECT_TRUE(entitiesNamed(DK_TYPEDEF, "X").empty());
  EXPECT_TRUE(entitiesNamed(DK_STRUCT, "X")[0]->flags & DF_UNRESOLVED);
  declReset();
  begin("/src/m.c", 0);
  EXPECT_EQ(declEntityTypedef(ids(main, 1, "X"), ids(main, 1, "struct X", 20), nullptr)->kind, DK_TYPEDEF);
}

TEST_F(Recorder, ParametersAndOptionalParameters) {
  begin();
  DeclEntity *f = define(main, 1, "f", "void", "void");
  // A lone unnamed void stands for an empty parameter list and must not become a parameter.
  EXPECT_EQ(declEntityParameter(nullptr, ids(main, 1, "void", 10)), nullptr);
  declEntityFunctionEnd(2, 0);
  EXPECT_TRUE(f->parameters.empty());
  // A trailing "=" marks a default value. declEntityParameter() gets just a name and a type, so
  // the optional kind of b and c has to come from this text. The extName drops names and marks
  // alike.
  DeclEntity *g = define(main, 3, "g", "void", "int;a,int;b=,int;c=");
  for (const char *p : {"a", "b", "c"}) declEntityParameter(ids(main, 3, p, 10), ids(main, 3, "int", 20));
  declEntityFunctionEnd(4, 0);
  ASSERT_EQ(g->parameters.size(), 3u);
  EXPECT_EQ(g->parameters[0]->kind, DK_PARAMETER);
  EXPECT_EQ(g->parameters[1]->kind, DK_PARAMETER_OPT);
  EXPECT_EQ(g->parameters[2]->kind, DK_PARAMETER_OPT);
  EXPECT_STREQ(g->extName, "(int,int,int)");
}

TEST_F(Recorder, FriendFunctionDefinedInAClassIsRecordedAtFileLevel) {
  begin();
  DeclEntity *cls = classBegin(main, 1, "A");
  // The recorder is called directly because define() passes 0 for the last argument, which marks a
  // friend. The function then belongs to the file and is no member, though class A is open; the
  // Friend reference keeps the tie to A.
  DeclEntity *f = declEntityFunctionBegin(ids(main, 2, "f"), ids(main, 2, "void", 20), text(""), 0, 0, 0, 0, 1);
  declEntityFunctionEnd(3, 0);
  declEntityClassEnd(4, 0);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->parent, main->fileEntity);
  EXPECT_FALSE(f->flags & DF_MEMBER);
  EXPECT_NE(f->parent, cls);
  EXPECT_TRUE(hasRef(main, "Friend A -> f"));
}

TEST_F(Recorder, UnacceptableNamesAndMissingFileRecordsRecordNothing) {
  EXPECT_EQ(variable(nullptr, 1, "x", "int"), nullptr);  // no unit open
  begin();
  // Counted after begin(), so that entities made by opening the unit do not disturb the
  // comparison.
  size_t before = declViewEntities().size();
  // ids() turns "1x" into one number token and "+x" into an operator followed by a name; neither
  // is a plain name, so both are refused.
  EXPECT_EQ(variable(main, 1, "1x", "int"), nullptr);
  EXPECT_EQ(variable(main, 2, "+x", "int"), nullptr);
  EXPECT_EQ(variable(nullptr, 4, "y", nullptr), nullptr);  // tokens with no file record
  EXPECT_EQ(declViewEntities().size(), before);
}

TEST_F(Recorder, SpecialMembersOfANamedClass) {
  // SetUp() switches this off, so it must be on before the class is closed, which is when the
  // implicit members are made.
  declSetCreateSpecialMembers(1);
  begin();
  DeclEntity *cls = classBegin(main, 1, "A");
  declEntityClassEnd(5, 1);
  auto ctor = entitiesNamed(DK_FUNCTION, "A"), dtor = entitiesNamed(DK_FUNCTION, "~A");
  ASSERT_EQ(ctor.size(), 1u);
  ASSERT_EQ(dtor.size(), 1u);
  EXPECT_EQ(ctor[0]->flags, 0xA0F);
  EXPECT_EQ(dtor[0]->flags, 0xC0F);
  EXPECT_EQ(ctor[0]->parent, cls);
  // One reference each is expected for the constructor and the destructor. Having no text of their
  // own, both are placed at the position where the class ends, 5,1.
  int found = 0;
  for (const DeclRef &r : main->refs)
    if (r.kind == DR_DECLARATION_IMPLICIT && r.from == cls && r.line == 5 && r.column == 1) found++;
  EXPECT_EQ(found, 2);

  declEntityNamespaceBegin(nullptr);
  classBegin(main, 6, "B");
  declEntityClassEnd(7, 0);
  declEntityNamespaceEnd(8, 0);
  // Inside an unnamed namespace both flag values grow by 0x2000 over those of A: 0xA0F becomes
  // 0x2A0F and 0xC0F becomes 0x2C0F. The extName is "#" for both.
  EXPECT_EQ(entitiesNamed(DK_FUNCTION, "B")[0]->flags, 0x2A0F);
  EXPECT_EQ(entitiesNamed(DK_FUNCTION, "~B")[0]->flags, 0x2C0F);
  EXPECT_STREQ(entitiesNamed(DK_FUNCTION, "B")[0]->extName, "#");
  EXPECT_STREQ(entitiesNamed(DK_FUNCTION, "~B")[0]->extName, "#");

  declReset();
  // Set again so that the empty results below come from the C unit and do not depend on the option
  // outlasting the reset.
  declSetCreateSpecialMembers(1);
  begin("/src/m.c", 0);
  classBegin(main, 1, "C", 2);
  declEntityClassEnd(2, 0);
  EXPECT_TRUE(entitiesNamed(DK_FUNCTION, "C").empty());
  EXPECT_TRUE(entitiesNamed(DK_FUNCTION, "~C").empty());
}

TEST_F(Recorder, ClassWithItsOwnConstructorGetsOnlyTheDestructor) {
  declSetCreateSpecialMembers(1);
  begin();
  classBegin(main, 1, "A");
  declAccessSet(3);
  // A constructor has no return type, hence the null. It is recognised by sharing the name of the
  // open class.
  DeclEntity *ctor = declare(main, 2, "A", nullptr, "");
  declEntityClassEnd(3, 0);
  EXPECT_TRUE(ctor->flags & DF_CTOR);
  // A count of one means that the declared constructor suppressed the implicit one, while the
  // destructor is still added.
  EXPECT_EQ(entitiesNamed(DK_FUNCTION, "A").size(), 1u);
  EXPECT_EQ(entitiesNamed(DK_FUNCTION, "~A").size(), 1u);
}

TEST_F(Recorder, OverridingAVirtualBaseMember) {
  begin();
  classBegin(main, 1, "B");
  DeclEntity *base = declare(main, 2, "f", "virtual void", "int");
  declEntityClassEnd(3, 0);
  DeclEntity *derived = classBegin(main, 4, "D");
  // The base has to be recorded after D is opened and before f is declared, because the search for
  // an overridden member runs over the bases known at that point.
  declRefId(DR_PUBLIC_BASE, 0, ids(main, 4, "B", 10), nullptr, 0, 1);
  DeclEntity *f = declare(main, 5, "f", "void", "int");
  declEntityClassEnd(6, 0);
  ASSERT_EQ(derived->bases.size(), 1u);
  // The declaration in D does not say virtual; the flag is taken from the matching member of B. As
  // both are called f, the reference text cannot tell them apart, so the last check makes sure
  // that they are two entities.
  EXPECT_TRUE(f->flags & DF_VIRTUAL);
  EXPECT_TRUE(hasRef(main, "Overrides f -> f"));
  EXPECT_NE(f, base);
}

TEST_F(Recorder, EnumeratorsAreTypedByTheirEnum) {
  begin();
  DeclEntity *en = declEntityEnumBegin(ids(main, 1, "Colour"));
  DeclEntity *red = declEntityEnumerator(ids(main, 1, "RED", 15), text("0"));
  declEntityEnumEnd(1, 30);
  ASSERT_NE(red, nullptr);
  // The enumerator is given no type, so the recorder supplies the open enum and adds the Oftype
  // reference itself.
  EXPECT_EQ(red->type, en);
  EXPECT_STREQ(red->initValue, "0");
  EXPECT_TRUE(hasRef(main, "Oftype RED -> Colour"));
  EXPECT_STREQ(declLookupInitValue("RED"), "0");
}

TEST_F(Recorder, MacroDefinitions) {
  begin();
  DeclEntity *m = declMacroDefine("M", "a,b", "a+b", 1, 1, 8, main);
  ASSERT_NE(m, nullptr);
  EXPECT_STREQ(m->typeText, "a+b");
  EXPECT_STREQ(m->params, "a,b");
  // A redefinition overwrites the entity in place. The parameters must be cleared as well, or M
  // would still look like a macro taking a and b.
  EXPECT_EQ(declMacroDefine("M", nullptr, "2", 1, 2, 8, main), m);  // redefined in its own file
  EXPECT_STREQ(m->typeText, "2");
  EXPECT_EQ(m->params, nullptr);
  // The fourth argument is 0 for a definition in skipped text. Such a macro still gets an entity,
  // but with an Inactive reference and exactly the three flags checked below.
  DeclEntity *skipped = declMacroDefine("S", nullptr, "1", 0, 3, 8, main);
  ASSERT_NE(skipped, nullptr);
  EXPECT_EQ(skipped->flags, DF_UNKNOWN | DF_INACTIVE | DF_UNRESOLVED);  // written as an inactive macro
  EXPECT_TRUE(hasRef(main, "Inactive m.cpp -> S"));
  EXPECT_EQ(declMacroDefine("9x", nullptr, "1", 1, 4, 8, main), nullptr);
}

TEST_F(Recorder, ObjectsBecomeLocalVariablesOrMembersByScope) {
  begin();
  EXPECT_EQ(variable(main, 1, "g", "int")->kind, DK_VARIABLE);
  // DR_DECLARATION marks an object that is declared but not defined here, so it stays unresolved.
  EXPECT_EQ(variable(main, 2, "e", "int", DR_DECLARATION)->flags & DF_UNRESOLVED, DF_UNRESOLVED);
  define(main, 3, "f", "void", "");
  EXPECT_EQ(variable(main, 4, "l", "int")->kind, DK_LOCAL);
  declEntityFunctionEnd(5, 0);
  classBegin(main, 6, "A");
  DeclEntity *m = variable(main, 7, "m", "int");
  declEntityClassEnd(8, 0);
  EXPECT_EQ(m->kind, DK_MEMBER);
  // No access was set, so the member gets the default of a class, private.
  EXPECT_EQ(m->flags & (DF_MEMBER | DF_ACCESS), DF_MEMBER | DF_PRIVATE);
}

}  // namespace
