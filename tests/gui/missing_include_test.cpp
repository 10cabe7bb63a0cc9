// The folder proposed for a missing include name from the file the user found.
#include "gui/missing_include.h"

#include <gtest/gtest.h>

namespace {

TEST(MissingInclude, DirectoryProposal) {
  const struct {
    const char *chosen, *missing, *proposal;
  } cases[] = {
      {"/inc/sys/types.h", "sys/types.h", "/inc/"},
      {"/a/include/x.h", "../include/x.h", "/a/include/"},
      {"/a/b/x.h", "./x.h", "/a/b/"},
      {"/src/x.h", "x.h", "/src/"},
      {"/inc/SYS/Types.h", "sys/types.h", "/inc/SYS/"},  // the walk stops at the first difference
      {"/inc/other/types.h", "sys/types.h", "/inc/other/"},
      {"/inc/sys/types.h", "sys\\types.h", "/inc/"},  // a name written with backslashes
  };
  for (const auto &c : cases)
    EXPECT_EQ(guiIncludeDirectoryProposal(c.chosen, c.missing), c.proposal) << c.chosen << " " << c.missing;
}

}  // namespace
