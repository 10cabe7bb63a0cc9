// The stage marks that the benchmarks sample: nested marks give the enclosing
// stage back, a message the preprocessor raises arrives in its stage, and a
// whole analysis leaves every mark it set.
#include "analyse_c/analysis_stage.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "analyse_c/driver.h"
#include "tests/analyse_c/analysis_project.h"

namespace {

TEST(AnalysisStage, NestedMarksGiveTheEnclosingStageBack) {
  ASSERT_EQ(analysisStage, STAGE_OTHER);
  {
    StageScope pp(STAGE_PREPROCESSOR);
    {
      StageScope parser(STAGE_PARSER);
      {
        StageScope recorder(STAGE_RECORDER);
        {
          StageScope writer(STAGE_WRITER);
          EXPECT_EQ(analysisStage, STAGE_WRITER);
        }
        EXPECT_EQ(analysisStage, STAGE_RECORDER);
        StageScope again(STAGE_RECORDER);  // a recorder operation calling another
        EXPECT_EQ(analysisStage, STAGE_RECORDER);
      }
      EXPECT_EQ(analysisStage, STAGE_PARSER);
    }
    EXPECT_EQ(analysisStage, STAGE_PREPROCESSOR);
  }
  EXPECT_EQ(analysisStage, STAGE_OTHER);
}

struct Message {
  int code;
  int stage;
};
std::vector<Message> messages;

void keep(int code, const char *, int, float, const char *) { messages.push_back({code, analysisStage}); }

TEST(AnalysisStage, AWholeAnalysisLeavesEveryMark) {
  AnalysisProject run;
  const std::string main = run.dir() + "/main.c";
  std::ofstream(main) << "#include \"missing.h\"\nint twice(int x) { return x * 2; }\nint y = 1;\n";
  ASSERT_EQ(run.project({main}, {}), 0);
  messages.clear();
  ASSERT_EQ(qorcParse(keep, 1, nullptr), 0);
  EXPECT_EQ(analysisStage, STAGE_OTHER);
  int missing = 0;
  for (const Message &m : messages)
    if (m.code == 7) {
      missing++;
      EXPECT_EQ(m.stage, STAGE_PREPROCESSOR);
    }
  EXPECT_EQ(missing, 1);
}

}  // namespace
