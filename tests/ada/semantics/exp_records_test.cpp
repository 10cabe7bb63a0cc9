// Record types, components, discriminants and variants, driven through their actions in the
// parser's order inside a package P of the bench: the model, the symbols, the pending references
// and, after the write, the database.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "ada/library/ac_model.h"
#include "ada/library/ac_type_decls.h"
#include "ada/library/al_store.h"
#include "ada/library/al_structure.h"
#include "ada/library/al_types.h"
#include "ada/resolve/rslv.h"
#include "ada/semantics/exp.h"
#include "tests/ada/semantics/analysis_fixture.h"
#include "tests/ada/semantics/declaration_steps.h"

namespace {

// Drives each declaration through the parser's two actions: the first makes a head from the
// identifiers, the second takes that head with the type mark and the default. Marks are placed at
// column 20 of the first identifier's line, so the positions a test expects come from the
// identifiers it passes.
struct Records : AdaDeclarationTest {

  // type <name> is record ...: the head and the record part.
  ASYMHandle record(const char *name, ASYMHandle *region, uint32_t line = 3) {
    const ASYMHandle type = steps.typeHead(name, line, 8);
    EXPECT_EQ(expRecTyDef(type, line, 8, 0, 0, 0, region), 0);
    return type;
  }
  // identifiers : [aliased] mark [:= default]; in the record part; the handles entered.
  int components(ASYMHandle type, ASYMHandle region, AdaIds ids, const char *mark, ExpNode *initialization,
                 LsList **declared, int aliased = 0) {
    ExpNode *head = nullptr;
    // This step is expected to return 0 even when region is null, as after a rejected record head.
    // The code returned to the test is therefore the second step's alone.
    const int code = expCmponD(type, region, steps.identifiers(ids), &head);
    EXPECT_EQ(code, 0);
    return expCmponDTypeInit(type, region, head, aliased, steps.indication(mark, ids.begin()->line, 20),
                             initialization, declared);
  }
  int discriminants(ASYMHandle type, AdaIds ids, const char *mark, ExpNode *initialization, LsList **declared,
                    bool access = false) {
    ExpNode *head = nullptr;
    const int code = expDiscrSpec(type, steps.identifiers(ids), &head);
    if (code != 0) {
      // When the first action fails, the second one never runs to receive the default, so it is
      // dropped here. The mark is built only after this branch, which leaves nothing else to
      // release.
      steps.drop(initialization);
      EXPECT_EQ(head, nullptr);
      *declared = nullptr;
      return code;
    }
    ExpNode *name = steps.mark(mark, ids.begin()->line, 20);
    return access ? expDiscrSpecAccessTypeInit(type, head, initialization, name, declared)
                  : expDiscrSpecTypeInit(type, head, initialization, name, declared);
  }
};

TEST_F(Records, ComponentsWithADefaultAreTypedInitialisedAndEnteredInTheRecordsScope) {
  ASYMHandle region{};
  const ASYMHandle r = record("R", &region);
  ASSERT_EQ(r.declaration->kind, AC_RECORD_TYPE);
  EXPECT_EQ(region.declaration, r.declaration);
  LsList *declared = nullptr;
  EXPECT_EQ(components(r, region, {{"X", 4, 7}, {"Y", 4, 10}}, "Integer", steps.literal("0"), &declared, 1), 0);
  ASSERT_EQ(lsCount(declared), 2);
  std::vector<AcDeclEntity *> made;
  for (LsElement *e = declared->first; e; e = e->next) {
    // The list holds handles, not entities. Their declaration pointers are copied out because the
    // checks below run after the list is destroyed.
    const ASYMHandle h = *static_cast<ASYMHandle *>(e->datum);
    EXPECT_NE(h.table, hp.table);  // the record's own scope
    made.push_back(h.declaration);
  }
  lsDestroy(declared);
  ASSERT_EQ(made.size(), 2u);
  for (AcDeclEntity *c : made) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->kind, AC_COMPONENT);
    EXPECT_STREQ(c->text, "Integer := 0");
    EXPECT_TRUE(alIsAliased(a.al, c));
    EXPECT_TRUE(alHasDefault(a.al, c));
    EXPECT_EQ(c->initialValue, 0.0);
    AcDeclEntity *mark = nullptr;
    alTypeMark(a.al, c, &mark);
    EXPECT_EQ(mark, std.integer);
    EXPECT_EQ(c->parent, r.declaration);
  }
  // One reference for each identifier, from the record type to the component at the identifier's
  // own column, although both share a single default.
  EXPECT_EQ(a.pendingRefs(r.declaration),
            (std::vector<AdaPendingRef>{{"Ada Set Init", "P.R", "P.R.X", 4, 7}, {"Ada Set Init", "P.R", "P.R.Y", 4, 10}}));

  // Obj.X reaches the component through the record type.
  steps.object("Obj", r.declaration);
  ExpNode *selected = steps.selected("Obj", "X");
  ASSERT_NE(selected, nullptr);
  // The resolution is reached through the name node, so the name is dropped only after the last
  // read of it.
  const RslvResolved *resolution = reinterpret_cast<RslvName *>(selected)->resolution;
  EXPECT_EQ(resolution->prefix.declaration, made[0]);  // found by its symbol in R's scope
  EXPECT_EQ(resolution->type, std.integer);
  steps.dropName(selected);

  a.write({p});
  EXPECT_EQ(dbRefs("R", "Ada Set Init"),
            (std::vector<AdaDbRef>{{"Ada Set Init", "P.R", "P.R.X", 4, 6}, {"Ada Set Init", "P.R", "P.R.Y", 4, 9}}));
  EXPECT_NE(dbEntity("X", "Ada Component"), nullptr);
}

TEST_F(Records, RecordHeadsByTheirFlags) {
  struct Row {
    int isAbstract, tagged, limited;
    int code;
    int32_t kind;
    bool region;  // a record part to receive the components
  };
  // The first four rows succeed and complete the type. The last is refused with 169, and its
  // declaration is still the incomplete type, with no region to put components in.
  const Row rows[] = {
      {0, 0, 0, 0, AC_RECORD_TYPE, true},
      {0, 1, 0, 0, AC_RECORD_TYPE, true},
      {0, 0, 1, 0, AC_RECORD_TYPE, true},
      {1, 1, 1, 0, AC_RECORD_TYPE, true},
      {1, 0, 0, 169, AC_INCOMPLETE_TYPE, false},  // abstract without tagged
  };
  int n = 0;
  for (const Row &row : rows) {
    const std::string name = "T" + std::to_string(++n);
    const ASYMHandle t = steps.typeHead(name.c_str(), 3 + n, 8);
    ASYMHandle region{};
    SCOPED_TRACE(name);
    EXPECT_EQ(expRecTyDef(t, 3 + n, 8, row.isAbstract, row.tagged, row.limited, &region), row.code);
    // Clears the 169 of the last row too; the expErrCode check after the loop would otherwise be
    // reading an error left over from here.
    expErrClear();
    EXPECT_EQ(t.declaration->kind, row.kind);
    EXPECT_EQ(region.declaration != nullptr, row.region);
    if (row.code == 0) {
      EXPECT_EQ(alIsAbstract(a.al, t.declaration), row.isAbstract);
      EXPECT_EQ(alIsTagged(a.al, t.declaration), row.tagged);
      EXPECT_EQ(alIsLimited(a.al, t.declaration), row.limited);
      AcDeclEntity *classWide = nullptr;
      alClassWideType(a.al, t.declaration, &classWide);
      EXPECT_EQ(classWide != nullptr, row.tagged != 0);
      // Expected for the limited rows as well: the mask has this bit whatever the three flags say.
      EXPECT_TRUE(t.declaration->operatorMask & (1u << 3));  // "="
    }
    // The components of a record that was not made are not declared, and no second error follows.
    LsList *declared = nullptr;
    // A null region is passed over quietly: both actions return 0 and the list counts as empty.
    // That differs from a null head with a live region, which the next test expects to fail with
    // 135.
    EXPECT_EQ(components(t, region, {{"C", 20, 4}}, "Integer", nullptr, &declared), 0);
    EXPECT_EQ(lsCount(declared), row.region ? 1 : 0);
    lsDestroy(declared);
    LsList *children = nullptr;
    alComponents(a.al, t.declaration, &children);
    EXPECT_EQ(lsCount(children), row.region ? 1 : 0);
    lsDestroy(children);
  }
  // null; as the component list hands the record part to the model and declares nothing.
  ASYMHandle region{};
  record("N", &region, 30);
  expIncompleteTyD(region);
  EXPECT_EQ(expErrCode(), 0);
  expIncompleteTyD(ASYMHandle{});
  // Accepts either no item list at all or an empty one, since a record without components may have
  // either. The null handle just above has no result to check; the call only has to return.
  EXPECT_EQ(region.declaration->declaredItems ? region.declaration->declaredItems->first : nullptr, nullptr);
}

TEST_F(Records, AComponentDefaultThatDoesNotResolveLeavesTheComponentsWithoutValue) {
  steps.object("Flag", std.boolean);
  ASYMHandle region{};
  const ASYMHandle r = record("R", &region);
  LsList *declared = nullptr;
  // Flag is a Boolean object, so it resolves as a name but not as an Integer default. The 101
  // concerns the default only: both components are still made and entered.
  EXPECT_EQ(components(r, region, {{"X", 4, 7}, {"Y", 4, 10}}, "Integer", steps.name("Flag"), &declared), 101);
  expErrClear();
  EXPECT_EQ(lsCount(declared), 2);  // entered all the same
  lsDestroy(declared);
  LsList *children = nullptr;
  alComponents(a.al, r.declaration, &children);
  ASSERT_EQ(lsCount(children), 2);
  for (LsElement *e = children->first; e; e = e->next) {
    AcDeclEntity *c = static_cast<AcDeclEntity *>(e->datum);
    // The text keeps the default as written even though it was rejected, so text cannot tell
    // whether a component has a default; alHasDefault does.
    EXPECT_STREQ(c->text, "Integer := Flag");
    EXPECT_FALSE(alHasDefault(a.al, c));
  }
  lsDestroy(children);
  // A component list lost to an earlier error, the record part still there.
  EXPECT_EQ(expCmponDTypeInit(r, region, nullptr, 0, nullptr, nullptr, &declared), 135);
  lsDestroy(declared);
  expErrClear();
}

TEST_F(Records, Discriminants) {
  steps.subtype("Natural", std.integer);
  // codes runs parallel to specifications, one result for each call. names and texts describe the
  // type's whole discriminant list once all the calls are done, so a refused specification adds a
  // code but no name.
  struct Row {
    const char *type;
    std::vector<std::tuple<AdaIds, const char *, const char *>> specifications;  // ids, mark, default
    std::vector<int> codes;
    std::vector<std::string> names, texts;
  };
  // Row B repeats D in a second specification and gets 123, leaving one discriminant. Row C
  // repeats D inside one identifier list and gets 0 with two discriminants, so only a clash with
  // an earlier specification is reported. In rows E and F the mark fails, yet D is made and stays
  // without text.
  const std::vector<Row> rows = {
      {"A", {{{{"D", 3, 11}}, "Natural", "1"}}, {0}, {"D"}, {"Natural := 1"}},
      {"B", {{{{"D", 3, 11}}, "Integer", nullptr}, {{{"D", 3, 24}}, "Natural", nullptr}}, {0, 123}, {"D"}, {"Integer"}},
      {"C", {{{{"D", 3, 11}, {"D", 3, 14}}, "Integer", nullptr}}, {0}, {"D", "D"}, {"Integer", "Integer"}},
      {"E", {{{{"D", 3, 11}}, "Nothing", nullptr}}, {143}, {"D"}, {""}},  // an unknown entity has no type
      {"F", {{{{"D", 3, 11}}, "Flag", nullptr}}, {117}, {"D"}, {""}},
  };
  // Must exist before the loop: row F needs a mark that is found but names an object, which gives
  // 117. An unknown mark gives 143, as in row E.
  steps.object("Flag", std.boolean);
  for (const Row &row : rows) {
    SCOPED_TRACE(row.type);
    const ASYMHandle t = steps.typeHead(row.type, 3, 8);
    for (size_t i = 0; i < row.specifications.size(); i++) {
      const auto &[ids, mark, initial] = row.specifications[i];
      LsList *declared = nullptr;
      EXPECT_EQ(discriminants(t, ids, mark, initial ? steps.literal(initial) : nullptr, &declared), row.codes[i]);
      // The error text carries the repeated identifier and has to be read before expErrClear.
      if (row.codes[i] == 123) EXPECT_STREQ(expErrText(), "D");
      expErrClear();
      lsDestroy(declared);
    }
    LsList *made = nullptr;
    alDiscriminants(a.al, t.declaration, &made);
    std::vector<std::string> names, texts;
    for (LsElement *e = made ? made->first : nullptr; e; e = e->next) {
      AcDeclEntity *d = static_cast<AcDeclEntity *>(e->datum);
      EXPECT_EQ(d->kind, AC_DISCRIMINANT);
      names.push_back(d->name);
      texts.push_back(d->text ? d->text : "");
    }
    lsDestroy(made);
    EXPECT_EQ(names, row.names);
    EXPECT_EQ(texts, row.texts);
  }
  // A default is the discriminant's initial value and is set from the type at its position.
  AcDeclEntity *d = a.decl("P.A.D");
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(alHasDefault(a.al, d));
  EXPECT_EQ(d->initialValue, 1.0);
  AcDeclEntity *mark = nullptr;
  alTypeMark(a.al, d, &mark);
  EXPECT_EQ(mark, a.decl("P.Natural"));
  EXPECT_EQ(a.pendingRefs(a.decl("P.A")), (std::vector<AdaPendingRef>{{"Ada Set Init", "P.A", "P.A.D", 3, 11}}));
}

TEST_F(Records, AnAccessDiscriminantHasAnAnonymousTypeInTheEnclosingScope) {
  // The bare type head is enough for an access discriminant to designate T; nothing here completes
  // the type.
  const ASYMHandle target = steps.typeHead("T", 2, 8);
  (void)target;
  const ASYMHandle r = steps.typeHead("R", 3, 8);
  LsList *declared = nullptr;
  EXPECT_EQ(discriminants(r, {{"A", 3, 11}}, "T", nullptr, &declared, true), 0);
  EXPECT_EQ(lsCount(declared), 1);
  lsDestroy(declared);
  AcDeclEntity *discriminant = a.decl("P.R.A");
  ASSERT_NE(discriminant, nullptr);
  EXPECT_STREQ(discriminant->text, "access T");
  AcDeclEntity *anonymous = nullptr;
  // The discriminant's type mark is the anonymous access type, not T, while its text still reads
  // as in the source.
  alTypeMark(a.al, discriminant, &anonymous);
  ASSERT_NE(anonymous, nullptr);
  EXPECT_EQ(anonymous->parent, p);  // beside R, not inside it
  EXPECT_TRUE(alIsAnonymous(a.al, anonymous));
  EXPECT_EQ(anonymous->kind, AC_ACCESS_TYPE);
  // A default sets the discriminant (not set init).
  EXPECT_EQ(discriminants(r, {{"N", 3, 40}}, "T", steps.null(), &declared, true), 0);
  lsDestroy(declared);
  EXPECT_STREQ(a.decl("P.R.N")->text, "access T := null");
  // The whole list is compared, which also shows that A, declared without a default, added no
  // reference to R.
  EXPECT_EQ(a.pendingRefs(r.declaration), (std::vector<AdaPendingRef>{{"Ada Set", "P.R", "P.R.N", 3, 40}}));
  // The mark must name a type.
  steps.object("Flag", std.boolean);
  EXPECT_EQ(discriminants(r, {{"B", 3, 30}}, "Flag", nullptr, &declared, true), 117);
  lsDestroy(declared);
  expErrClear();
}

TEST_F(Records, VariantPartsOnADiscriminant) {
  const ASYMHandle r = steps.typeHead("R", 3, 8);
  LsList *declared = nullptr;
  // The discriminant comes before the record part, as in the source, and must be in place before
  // expVariantPart looks D up by name.
  EXPECT_EQ(discriminants(r, {{"D", 3, 11}}, "Integer", nullptr, &declared), 0);
  lsDestroy(declared);
  ASYMHandle region{};
  EXPECT_EQ(expRecTyDef(r, 3, 8, 0, 0, 0, &region), 0);

  ASYMHandle variantPart{};
  // The refused call leaves variantPart null, so the same variable can take the result of the good
  // call that follows.
  EXPECT_EQ(expVariantPart(r, region, "E", 5, 12, &variantPart), 139);  // not a discriminant
  EXPECT_STREQ(expErrText(), "E");
  EXPECT_TRUE(asymHandleIsNull(variantPart));
  expErrClear();
  EXPECT_EQ(expVariantPart(r, region, "D", 5, 12, &variantPart), 0);
  ASSERT_NE(variantPart.declaration, nullptr);
  EXPECT_EQ(variantPart.declaration->kind, AC_VARIANT_PART);
  AcDeclEntity *governing = nullptr;
  alVariantDiscriminant(a.al, variantPart.declaration, &governing);
  EXPECT_EQ(governing, a.decl("P.R.D"));
  const std::vector<AdaPendingRef> fromP = a.pendingRefs(p);
  // The use of D is recorded from the package P, not from the record type. Only its presence is
  // checked, so other references from P do not matter.
  EXPECT_NE(std::find(fromP.begin(), fromP.end(), AdaPendingRef{"Ada Use", "P", "P.R.D", 5, 12}), fromP.end());

  struct Row {
    std::vector<ExpNode *> choices;
    const char *component;  // declared in the variant, or null for null;
  };
  // The first row mixes a single value with a range, 1 and 3 .. 5, in one choice list. The last
  // has no component, so its variant is made and left empty.
  const Row rows[] = {
      {{steps.choice(steps.literal("1")), steps.choiceRange("3", "5")}, "V1"},
      {{steps.choice(steps.name("Nothing"))}, "V2"},  // a choice that does not resolve is no error
      {{steps.others()}, nullptr},
  };
  uint32_t line = 6;
  for (const Row &row : rows) {
    ASYMHandle variant{};
    EXPECT_EQ(expVariant(variantPart, steps.choices(row.choices), &variant), 0);
    ASSERT_NE(variant.declaration, nullptr);
    EXPECT_EQ(variant.declaration->kind, AC_VARIANT);
    if (row.component) {
      // The type stays r while the region is the variant. That makes the component an
      // AC_VARIANT_COMPONENT whose parent is the variant, yet alComponentByName still finds it
      // from the record; a component placed directly in the record part is an AC_COMPONENT with
      // the record as parent.
      EXPECT_EQ(components(r, variant, {{row.component, line, 12}}, "Integer", nullptr, &declared), 0);
      lsDestroy(declared);
      AcDeclEntity *c = nullptr;
      alComponentByName(a.al, r.declaration, row.component, &c);
      ASSERT_NE(c, nullptr);
      EXPECT_EQ(c->kind, AC_VARIANT_COMPONENT);
      EXPECT_EQ(c->parent, variant.declaration);
    }
    line++;
  }
  ASYMHandle none{};
  // A variant in a variant part that was not made follows the same rule as components without a
  // region: code 0, no second error, and a null handle as the result.
  EXPECT_EQ(expVariant(ASYMHandle{}, steps.choices({steps.others()}), &none), 0);
  EXPECT_TRUE(asymHandleIsNull(none));

  a.write({p});
  EXPECT_NE(dbEntity("V1", "Ada Variant Component"), nullptr);
}

}  // namespace
