// The view files the installation ships: they load for every language, name
// the views the publisher asks for, offer the "Level" and "Scale" values, and
// start and show content on small C and Ada databases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/list.h"
#include "qgraph/view_options.h"
#include "qgraph/view_properties.h"
#include "qgraph/view_registry.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qgraph/view_files.h"

namespace {

// Writes the shipped view files into a ViewHome, reloads the view registry and checks what it then
// holds. The first test walks the configs of the listed views and tries out their options. The
// other two fill a small database between begin and end, and only then resolve view names and
// entities to configs, asking each whether it starts and has content. Alias views are checked
// apart, because they lead to another config and a related entity.
const std::vector<std::string> kCViews = {"Declaration",     "Invocation",   "Callby",     "Include",    "Includeby",
                                          "Base Classes",    "Derived Classes", "Data Members", "Return Type"};
// Declaration, Invocation and Callby are in both lists, so the first test looks them up twice,
// which does no harm.
const std::vector<std::string> kAdaViews = {
    "Parent Declaration", "Declaration",      "Invocation",     "Callby",           "Declaration Tree",
    "Declared In",        "With",             "Withby",         "Instantiations",   "Instantiated From",
    "Child Lib Units",    "Parent Lib Units", "Type Tree",      "Type Derived From"};

// Every datum must be a C string; a null list gives an empty vector.
std::vector<std::string> texts(LsList *list) {
  std::vector<std::string> out;
  for (LsElement *e = list ? list->first : nullptr; e; e = e->next) out.emplace_back(static_cast<char *>(e->datum));
  return out;
}

TEST(ShippedViews, EveryLanguageLoadsAndEveryViewOffersLevelsAndScale) {
  ViewHome home;
  home.writeShipped();
  DbFixture db(0, 63);
  EXPECT_EQ(home.reload(), 0);
  EXPECT_EQ(configLoadError(), nullptr) << configLoadError();
  std::vector<std::string> all = kCViews;
  all.insert(all.end(), kAdaViews.begin(), kAdaViews.end());
  for (const std::string &name : all) EXPECT_NE(viewlogLookup(name.c_str()), nullptr) << name;
  LsList *views = viewlogList();
  for (LsElement *e = views->first; e; e = e->next) {
    auto *viewlog = static_cast<Viewlog *>(e->datum);
    for (LsElement *c = viewlog->configs->first; c; c = c->next) {
      auto *config = static_cast<ViewConfig *>(c->datum);
      // Aliases are skipped before the assertions, so they need not offer Level or Scale
      // themselves.
      if (config->kind == VIEW_ALIAS) continue;
      ViewOption *level = optionListFind(config->options, "Level");
      ViewOption *scale = optionListFind(config->options, "Scale");
      ASSERT_NE(level, nullptr) << viewlog->name;
      ASSERT_NE(scale, nullptr) << viewlog->name;
      // The order matters as well as the content, since the loop below picks the values by
      // position.
      EXPECT_EQ(texts(level->values), (std::vector<std::string>{"1 Level", "2 Levels", "3 Levels", "4 Levels",
                                                                  "5 Levels", "All Levels"}))
          << viewlog->name;
      std::vector<std::string> scales = texts(scale->values);
      EXPECT_STREQ(scale->current, "10pt") << viewlog->name;
      EXPECT_NE(std::find(scales.begin(), scales.end(), "12pt"), scales.end()) << viewlog->name;
      // Each value sets the level it names.
      OptionList *options = nullptr;
      // The values are set on a copy, which is passed to the lookups in place of the config's own
      // options.
      optionListDuplicate(config->options, &options);
      for (int n = 1; n <= 6; n++) {
        // Positions count from 1, so n = 2 fetches "2 Levels", which must set the level 2.
        const char *value = static_cast<const char *>(lsGetData(level->values, n));
        optionSetValuePartial(options, "Level", value, 0);
        // -1 is none of the expected levels, so a lookup that leaves it untouched fails the check.
        int got = -1;
        propertyLookup(config, 0, "Level", options, &got);
        // The sixth value, "All Levels", is expressed as level 0.
        EXPECT_EQ(got, n == 6 ? 0 : n) << viewlog->name << " " << value;
      }
      // The Scale option acts on a property of another name: "12pt" must come out as a FontSize of
      // 12.
      optionSetValuePartial(options, "Scale", "12pt", 0);
      int size = 0;
      propertyLookup(config, 0, "FontSize", options, &size);
      EXPECT_EQ(size, 12) << viewlog->name;
      optionListDestroy(options);
    }
  }
  lsDestroy(views);
}

// One case: the name of a view and the name of the entity it is opened at.
struct Expectation {
  const char *view, *entity;
};

void expectStartsWithContent(const std::vector<Expectation> &cases) {
  for (const Expectation &c : cases) {
    QdbEntity *entity = dbEntity(c.entity);
    // A failed assertion leaves only this helper: the remaining cases are skipped, but the calling
    // test goes on.
    ASSERT_NE(entity, nullptr) << c.entity;
    ViewConfig *config = viewlogConfigForEntity(viewlogLookup(c.view), entity);
    ASSERT_NE(config, nullptr) << c.view << " at " << c.entity;
    // Both start at 0, so results that are never filled in fail the checks for 1.
    int starts = 0, content = 0;
    viewConfigTestEntity(config, entity, &starts, &content);
    EXPECT_EQ(starts, 1) << c.view << " at " << c.entity;
    EXPECT_EQ(content, 1) << c.view << " at " << c.entity;
  }
}

TEST(ShippedViews, CViewsStartAndShowContent) {
  ViewHome home;
  home.writeShipped();
  DbFixture db(4);
  db.begin();
  QdbWEntity *a = db.file("a.c", "c code file");
  // The header is needed as the target of the include before its own file is opened further down,
  // so it is made here with its path.
  QdbWEntity *header = db.entity("b.h", "c header file", nullptr, db.path("b.h").c_str());
  QdbWEntity *main = db.entity("main", "c function");
  QdbWEntity *t = db.entity("T", "c typedef type");
  // f carries "T" as its type text and also gets a typed reference to T below; the Return Type
  // check at the end expects T.
  QdbWEntity *f = db.entity("f", "c function", nullptr, nullptr, "T");
  QdbWEntity *b = db.entity("B", "c class type");
  QdbWEntity *d = db.entity("D", "c class type");
  QdbWEntity *member = db.entity("m", "c public member object", d, "D::m");
  db.ref(a, header, "c include", 1, 10);
  db.ref(a, main, "c define", 3);
  db.ref(a, t, "c define", 2);
  db.ref(a, f, "c define", 5);
  db.ref(f, t, "c typed", 5);
  // One call serves two cases: Invocation from main and Callby at f.
  db.ref(main, f, "c call", 4);
  db.ref(a, b, "c define", 6);
  db.ref(a, d, "c define", 7);
  // Read from D this gives its base class, and read from B its derived class.
  db.ref(d, b, "c public base", 7);
  db.ref(d, member, "c define", 8);
  db.endFile();
  db.file("b.h", "c header file");
  db.endFile();
  db.end();
  ASSERT_EQ(home.reload(), 0) << configLoadError();
  // Each case rests on references made above; Return Type is left out because it is an alias and
  // is checked below.
  expectStartsWithContent({{"Invocation", "main"},
                           {"Callby", "f"},
                           {"Include", "a.c"},
                           {"Includeby", "b.h"},
                           {"Base Classes", "D"},
                           {"Derived Classes", "B"},
                           {"Data Members", "D"},
                           {"Declaration", "main"},
                           {"Declaration", "a.c"}});
  ViewConfig *alias = viewlogConfigForEntity(viewlogLookup("Return Type"), dbEntity("f"));
  ASSERT_NE(alias, nullptr);
  QdbEntity *related = nullptr;
  // The alias must resolve to the very config that Declaration lists first, and hand back the
  // entity to open it at, which is T and not f.
  EXPECT_EQ(viewConfigAliasResolve(alias, dbEntity("f"), nullptr, &related),
            viewlogFirstConfig(viewlogLookup("Declaration")));
  EXPECT_EQ(related, dbEntity("T"));
}

TEST(ShippedViews, AdaViewsStartAndShowContent) {
  ViewHome home;
  home.writeShipped();
  DbFixture db(2);
  db.begin();
  QdbWEntity *file = db.file("p.adb", "ada file");
  QdbWEntity *pkg = db.entity("pkg", "ada package");
  QdbWEntity *child = db.entity("pkg.child", "ada package");
  // The parent package is passed with the long name, while the cases below find the entity by its
  // short name, "run".
  QdbWEntity *proc = db.entity("run", "ada procedure", pkg, "pkg.run");
  QdbWEntity *callee = db.entity("work", "ada procedure", pkg, "pkg.work");
  QdbWEntity *gen = db.entity("gen", "ada generic package");
  QdbWEntity *inst = db.entity("inst", "ada package");
  QdbWEntity *base = db.entity("base_t", "ada type", pkg, "pkg.base_t");
  QdbWEntity *derived = db.entity("derived_t", "ada type", pkg, "pkg.derived_t");
  db.ref(file, pkg, "ada declare spec file", 1);
  db.ref(pkg, proc, "ada declare spec", 2);
  db.ref(pkg, callee, "ada declare spec", 3);
  db.ref(pkg, base, "ada declare spec", 4);
  db.ref(pkg, derived, "ada declare spec", 5);
  db.ref(proc, callee, "ada call", 6);
  // Read forward this fills With at pkg.child, and read backward Withby at pkg.
  db.ref(child, pkg, "ada with spec", 7);
  // This reference runs from the generic to its instance, so Instantiations starts at gen and
  // Instantiated From at inst.
  db.ref(gen, inst, "ada instance", 8);
  db.ref(pkg, child, "ada child libunit", 9);
  // The derived type points to its base, so Type Derived From follows the reference and Type Tree
  // at base_t goes against it.
  db.ref(derived, base, "ada derivefrom", 10);
  db.endFile();
  db.end();
  ASSERT_EQ(home.reload(), 0) << configLoadError();
  expectStartsWithContent({{"Declaration", "run"},
                           {"Invocation", "run"},
                           {"Callby", "work"},
                           {"Declaration Tree", "pkg"},
                           {"Declared In", "run"},
                           {"With", "pkg.child"},
                           {"Withby", "pkg"},
                           {"Instantiations", "gen"},
                           {"Instantiated From", "inst"},
                           {"Child Lib Units", "pkg"},
                           {"Parent Lib Units", "pkg.child"},
                           {"Type Tree", "base_t"},
                           {"Type Derived From", "derived_t"}});
  ViewConfig *parent = viewlogConfigForEntity(viewlogLookup("Parent Declaration"), dbEntity("run"));
  ASSERT_NE(parent, nullptr);
  QdbEntity *related = nullptr;
  // Any config will do as the target here; what is fixed is the related entity, the package that
  // run was created in.
  EXPECT_NE(viewConfigAliasResolve(parent, dbEntity("run"), nullptr, &related), nullptr);
  EXPECT_EQ(related, dbEntity("pkg"));
}

}  // namespace
