// Graph images of the site against a recording double of the graph views
// and the image export: names and folders, levels, warnings, the selection,
// alias views and the graphics folder; the same records from drawing workers.
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "publish/site/draw_workers.h"
#include "qdb/index/entity.h"
#include "tests/publish/sample_project.h"
#include "tests/publish/site_fixture.h"

namespace {

// One view of the double; Viewlog and ViewConfig handles point at it.
struct FakeView {
  std::string name;
  // The alias test sets 1 for a view that shows another view's image; plain views keep 0.
  int kind = 0;
  bool starts = true, applies = true, hasConfig = true;
  // Decides where drawing starts: "2 Levels" is first tried as Level=2, "All Levels" as Level=all.
  std::string level = "1 Level";
  // Must not be empty, since the draw call takes the last element once the draws outnumber the
  // answers.
  std::vector<int> answers = {0};  // per draw; the last repeats
  FakeView *target = nullptr;      // an alias view's target view
  QdbEntity *targetEntity = nullptr;
};

// One call of the draw service as it was received, with the entity kept by id.
struct Draw {
  std::string view, option, path;
  int entity;
};

// The service functions capture nothing, so whatever they read or record goes through this one
// shared object. The views are borrowed from the fixture's owned list. A worker process changes
// only its own copy, so draws made there do not show up in the test's.
struct GraphDouble {
  std::vector<FakeView *> views;
  std::vector<Draw> draws;
  std::map<std::string, int> drawsPerView;
  std::vector<std::string> optionSets, preferences;
  std::vector<cProjGraphicsChoice> choices;
};

GraphDouble &graph() {
  static GraphDouble d;
  return d;
}

// Valid only for handles that began as FakeView pointers, which holds for the views and configs
// the double hands out.
FakeView *fake(void *handle) { return static_cast<FakeView *>(handle); }

// Filled by position, so the functions must stay in the order of the fields of SiteGraphServices.
const SiteGraphServices kDouble = {
    [](const char *name, const char *value) { graph().optionSets.push_back(std::string(name) + "=" + value); },
    [](const char *preferences) { graph().preferences.push_back(preferences ? preferences : "(none)"); },
    [] {
      // Views are handed out in the order the test made them, which fixes the order of the records
      // and draws the tests compare.
      std::vector<Viewlog *> views;
      for (FakeView *v : graph().views) views.push_back(reinterpret_cast<Viewlog *>(v));
      return views;
    },
    [](Viewlog *view, QdbEntity *) {
      // The view doubles as its own config; a null result stands for a view that has none.
      return fake(view)->hasConfig ? reinterpret_cast<ViewConfig *>(view) : nullptr;
    },
    [](ViewConfig *config, QdbEntity *, int *starts, int *applies) {
      *starts = fake(config)->starts;
      *applies = fake(config)->applies;
    },
    [](ViewConfig *config) { return fake(config)->kind; },
    [](ViewConfig *config) { return config ? fake(config)->name.c_str() : nullptr; },
    [](ViewConfig *config) { return fake(config)->level.c_str(); },
    [](ViewConfig *alias, QdbEntity *, QdbEntity **target) {
      *target = fake(alias)->targetEntity;
      return reinterpret_cast<ViewConfig *>(fake(alias)->target);
    },
    [](const char *view, QdbEntity *entity, const char *options, const char *path, int, int, int, int force) {
      // Drawing has to be forced on every call, even where an image file already exists.
      EXPECT_EQ(force, 1);
      graph().draws.push_back({view, options, path, qdbEntityId(entity)});
      FakeView *v = nullptr;
      for (FakeView *candidate : graph().views)
        if (candidate->name == view) v = candidate;
      // Draws are counted per view, not per entity. With answers {5, 0} the first draw gives 5,
      // the second 0, and the third is held at index 1 and gives 0 again. A name that matches no
      // view answers 4.
      int n = graph().drawsPerView[view]++;
      int code = v ? v->answers[std::min(size_t(n), v->answers.size() - 1)] : 4;
      // Only a successful draw leaves a file, so a test can tell from the disk whether an image
      // was made.
      if (code == 0) writeFile(path, "image");
      return code;
    },
    [](cProjGraphicsChoice **pairs, int *count) {
      *count = int(graph().choices.size());
      *pairs = *count ? static_cast<cProjGraphicsChoice *>(memAllocCopy(
                            graph().choices.data(), uint32_t(*count * sizeof(cProjGraphicsChoice)), "choices"))
                      : nullptr;
    },
    nullptr,  // no index: every image is drawn
};

// A test calls prepare(), makes its views and sets its preferences, then calls genGraphicsInit()
// and asks for images(). Settings changed later need another genGraphicsInit(), as the file type
// test shows.
class SiteGraphics : public SiteTest {
 protected:
  // Held by pointer so that a view keeps its address when the vector grows: handles and the name
  // pointers in the choices refer into these objects.
  std::vector<std::unique_ptr<FakeView>> owned;
  QdbEntity big{1234, 0, nullptr, nullptr};  // an entity id of the second page folder

  void SetUp() override {
    SiteTest::SetUp();
    // The double is static and outlives a test, so the views and draws of the previous one are
    // dropped here.
    graph() = GraphDouble();
    siteGraphServicesSet(&kDouble);
  }

  // The choice points at the characters of the stored name, so a test may change the other fields
  // of the returned view but not its name.
  FakeView *view(const std::string &name, bool selected = true) {
    owned.push_back(std::make_unique<FakeView>());
    owned.back()->name = name;
    graph().views.push_back(owned.back().get());
    graph().choices.push_back({owned.back()->name.c_str(), selected ? 1 : 0});
    return owned.back().get();
  }

  // The result is expected to be 0 even when no image comes out; a view that fails shows only as a
  // missing record. EXPECT is used because ASSERT cannot stand in a function that returns a value.
  GraphList images(QdbEntity *entity) {
    GraphList list;
    EXPECT_EQ(putEntityGraphics(entity, list), 0);
    return list;
  }

  std::vector<std::string> options() const {
    std::vector<std::string> found;
    for (const Draw &d : graph().draws) found.push_back(d.option);
    return found;
  }
};

TEST_F(SiteGraphics, ImageNamesFoldersAndRecords) {
  prepare();
  cProjSetGraphicsPreferenceString("[Called By]Level=2 Levels;");
  view("Called By");
  EXPECT_EQ(genGraphicsInit(), 0);
  EXPECT_EQ(graph().optionSets, std::vector<std::string>{"Level=1 Level"});
  EXPECT_EQ(graph().preferences, std::vector<std::string>{"[Called By]Level=2 Levels;"});
  GraphList list = images(&big);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].entity, &big);
  // The name is built from "e", the entity id, the view name without its space and the file type.
  EXPECT_EQ(list[0].image, "e1234.CalledBy.png");
  // The record holds a path relative to a page's folder, while the draw call below receives the
  // full path under nav.
  EXPECT_EQ(list[0].path, "../graphics/g1/e1234.CalledBy.png");
  EXPECT_EQ(list[0].view, "Called By");
  EXPECT_EQ(list[0].status, "ok");
  EXPECT_EQ(list[0].code, 0);
  ASSERT_EQ(graph().draws.size(), 1u);
  EXPECT_EQ(graph().draws[0].path, nav + "/graphics/g1/e1234.CalledBy.png");
  EXPECT_EQ(graph().draws[0].option, "Level=1");
  EXPECT_TRUE(filIsFile((nav + "/graphics/g1/e1234.CalledBy.png").c_str()));
  EXPECT_TRUE(siteTexts().empty());
}

TEST_F(SiteGraphics, LevelsAndDrawingCodes) {
  prepare();
  FakeView *all = view("All");
  all->level = "All Levels";
  // Too big at every level: the view is tried with all, 5, 4, 3, 2 and 1, then dropped without a
  // record or a warning.
  all->answers = {5};
  FakeView *two = view("Two");
  two->level = "2 Levels";
  // Too big at level 2, then drawn at level 1, which makes this the only view with a record.
  two->answers = {5, 0};
  FakeView *font = view("No Font");
  font->answers = {3};
  FakeView *other = view("Odd");
  other->answers = {9};
  genGraphicsInit();
  GraphList list = images(&big);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].view, "Two");
  // Six draws for All, two for Two and one each for the last two views: only code 5 leads to
  // another try at a lower level.
  EXPECT_EQ(options(), (std::vector<std::string>{"Level=all", "Level=5", "Level=4", "Level=3", "Level=2", "Level=1",
                                                 "Level=2", "Level=1", "Level=1", "Level=1"}));
  EXPECT_EQ(siteTexts(), (std::vector<std::string>{
                             "warning: image creation failed for view: No Font, no font available",
                             "warning: image creation failed for view: Odd, unknown problem"}));
  struct Case {
    int code;
    const char *text;
  } codes[] = {{0, "ok"}, {3, "no font available"}, {4, "no image specified"}, {5, "image too big"},
               {6, "unable to create file"}, {7, "unsupported file type"}, {1, "unknown problem"}};
  for (const Case &c : codes) EXPECT_STREQ(graphicsCodeText(c.code), c.text);
}

TEST_F(SiteGraphics, FileTypes) {
  prepare();
  view("Calls");
  // Given in capitals, but the file name ends in lower case.
  cProjSetFvGraphicsFileType("JPG");
  genGraphicsInit();
  EXPECT_EQ(images(&big)[0].image, "e1234.Calls.jpg");
  cProjSetFvGraphicsFileType("gif");
  genGraphicsInit();
  // Checked before any image is asked for, so the warning comes from genGraphicsInit().
  EXPECT_EQ(siteTexts(), std::vector<std::string>{"unknown type \"gif\", using \".png\""});
  EXPECT_EQ(images(&big)[0].image, "e1234.Calls.png");
  EXPECT_EQ(images(&big)[0].image, "e1234.Calls.png");
  EXPECT_EQ(siteTexts().size(), 1u);  // once per run
}

TEST_F(SiteGraphics, ViewsLeftOutSilently) {
  prepare();
  view("Not Selected", false);
  view("Cannot Start")->starts = false;
  view("Empty")->applies = false;
  view("No Config")->hasConfig = false;
  FakeView *unlisted = view("Unlisted");
  // Takes back the choice just added, so this view exists but is missing from the list of choices.
  graph().choices.pop_back();
  (void)unlisted;
  genGraphicsInit();
  EXPECT_TRUE(images(&big).empty());
  EXPECT_TRUE(graph().draws.empty());
  EXPECT_TRUE(siteTexts().empty());

  // With graphics switched off as a whole, even a selected view that could be drawn is left out.
  cProjSetFvGraphics(0);
  view("Selected");
  genGraphicsInit();
  EXPECT_TRUE(images(&big).empty());
  EXPECT_TRUE(graph().draws.empty());
}

TEST_F(SiteGraphics, AliasViewsNameTheTargetsImage) {
  SampleProject(*db).write();
  prepare();
  QdbEntity *caller = dbEntity("b_main", "c function");
  QdbEntity *target = dbEntity("operator<", "c function");
  QdbEntity *local = dbEntity("count", "c object local");
  FakeView *declaration = view("Declaration");
  declaration->applies = false;  // drawn only for the alias
  FakeView *alias = view("Callee Declaration");
  alias->kind = 1;
  alias->target = declaration;
  alias->targetEntity = target;
  genGraphicsInit();
  // The image is named after the target entity and the target view; the alias only supplies the
  // view name in the record.
  std::string image = "e" + std::to_string(qdbEntityId(target)) + ".Declaration.png";
  std::filesystem::create_directories(nav + "/graphics/g0");
  // A file on disk does not count as made, so this one must be drawn again in this run.
  writeFile(nav + "/graphics/g0/" + image, "from an earlier run, purged at this run's end");
  GraphList list = images(caller);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].entity, target);
  EXPECT_EQ(list[0].image, image);
  EXPECT_EQ(list[0].view, "Callee Declaration");
  EXPECT_EQ(list[0].status, "ok");
  ASSERT_EQ(graph().draws.size(), 1u);  // this run had not made the target's image yet
  EXPECT_EQ(graph().draws[0].entity, qdbEntityId(target));
  EXPECT_TRUE(filIsFile((nav + "/graphics/g0/" + image).c_str()));
  EXPECT_EQ(images(caller).size(), 1u);
  EXPECT_EQ(graph().draws.size(), 1u);  // now it has

  alias->targetEntity = local;  // no site entity: no record
  EXPECT_TRUE(images(caller).empty());
  // Another target is needed here: the image for operator< is already made in this run and would
  // be listed without a draw, so the answer 3 would never be reached.
  alias->targetEntity = dbEntity("b_main", "c function");
  declaration->answers = {3};  // the target's image cannot be drawn: no record
  EXPECT_TRUE(images(target).empty());
}

TEST_F(SiteGraphics, GraphicsFolderThatCannotBeMade) {
  prepare();
  view("Calls");
  genGraphicsInit();
  // A plain file takes the name of the folder that entity 1234 needs.
  writeFile(nav + "/graphics/g1", "in the way");
  EXPECT_TRUE(images(&big).empty());
  EXPECT_EQ(siteTexts(), std::vector<std::string>{"Unable to create directory: " + nav + "/graphics/g1"});
  // The recording site callback has no stopAfter set and returns 0, so this 1 is not its answer:
  // the failed folder has stopped the run.
  EXPECT_EQ(fvInfoMsg("next"), 1);
}

// Images drawn by worker processes: the records, warnings and files of one worker, whichever
// process drew them; a worker that dies is the run's error and stops the site.
TEST_F(SiteGraphics, WorkersListWhatOneWorkerLists) {
  prepare();
  view("Calls");
  view("No Font")->answers = {3};
  FakeView *deep = view("Deep");
  deep->level = "3 Levels";
  deep->answers = {5};  // too big at every level: left out silently
  std::vector<QdbEntity> entities;
  // The ids run from 97 to 3880, so the images are spread over several graphics folders.
  for (int id = 1; id <= 40; id++) entities.push_back({id * 97, 0, nullptr, nullptr});
  std::vector<QdbEntity *> pointers;
  // Addresses are taken only once the vector is complete, since growing it would move the
  // entities.
  for (QdbEntity &e : entities) pointers.push_back(&e);
  // Messages, callback and record are reset on each call, so both runs start alike and their lists
  // can be compared. The number of workers is set before genGraphicsInit().
  auto run = [&](int workers) {
    siteDrawWorkersSet(workers);
    site_MessagesReset();
    siteCallbackSet(recordingSiteCallback);
    siteRecord() = SiteCallbackRecord();
    genGraphicsInit();
    // The plan names the entities in the same order in which the loop below asks for them.
    genGraphicsPlan(pointers.data(), int(pointers.size()));
    std::vector<std::string> listed;
    for (QdbEntity *entity : pointers) {
      GraphList list;
      EXPECT_EQ(putEntityGraphics(entity, list), 0);
      for (const GraphRecord &g : list) listed.push_back(g.path + " " + g.view + " " + g.status);
    }
    genGraphicsStop();
    for (const std::string &text : siteTexts()) listed.push_back(text);
    return listed;
  };
  std::vector<std::string> one = run(1);
  std::vector<std::string> many = run(3);
  siteDrawWorkersSet(0);
  // Equal lists mean the same records in the same order, and likewise the warnings, although
  // several processes did the drawing.
  EXPECT_EQ(many, one);
  // Calls gives 40 images and No Font 40 warnings; Deep fails at levels 3, 2 and 1 and adds
  // nothing.
  EXPECT_EQ(one.size(), 80u);  // 40 images and 40 warnings
  EXPECT_EQ(readFile(nav + "/graphics/g3/e3880.Calls.png"), "image");
}

TEST_F(SiteGraphics, AWorkerThatDiesIsTheRunsError) {
  prepare();
  // Static so that the lambda can use it without a capture. It holds the test process's id, which
  // differs from getpid() inside a worker.
  static pid_t run = getpid();
  view("Calls");
  SiteGraphServices dying = kDouble;
  dying.fileDraw = [](const char *, QdbEntity *entity, const char *, const char *path, int, int, int, int) {
    // Only a worker kills itself; the test process would survive drawing the same entity.
    if (getpid() != run && qdbEntityId(entity) == 7) raise(SIGKILL);
    writeFile(path, "image");
    return 0;
  };
  siteGraphServicesSet(&dying);
  std::vector<QdbEntity> entities;
  for (int id = 1; id <= 12; id++) entities.push_back({id, 0, nullptr, nullptr});
  std::vector<QdbEntity *> pointers;
  for (QdbEntity &e : entities) pointers.push_back(&e);
  siteDrawWorkersSet(2);
  genGraphicsInit();
  genGraphicsPlan(pointers.data(), int(pointers.size()));
  size_t listed = 0;
  for (QdbEntity *entity : pointers) {
    GraphList list;
    putEntityGraphics(entity, list);
    listed += list.size();
    // The lost image stops the site, and the loop must end there as the site's own would.
    if (siteStatusGet() == SITE_STATUS_STOP) break;
  }
  genGraphicsStop();
  siteDrawWorkersSet(0);
  // Entities 1 to 6 are listed and 7 is lost. Later ones do not count, even if another worker has
  // drawn them.
  EXPECT_EQ(listed, 6u);  // the images before the lost one
  EXPECT_EQ(fvStopped(), 1);
  bool said = false;
  // The error goes to the host's messages and not to the site texts; signal 9 is the SIGKILL
  // raised above.
  for (const Sent &m : host().messages)
    said = said || (m.type == 1 && m.text == "Error: a graph drawing worker ended by signal 9");
  EXPECT_TRUE(said);
}

}  // namespace
