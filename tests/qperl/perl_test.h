// The embedded interpreter under test: the Perl start run once per process
// with the build tree as install home (where Qorvex.pm is installed), and a
// small evaluator that answers a piece of Perl code's list value joined by
// "|" (undef as "<undef>"), or its error text, so that a case is one line.
//
//   PerlTest: EXPECT_EQ(perl("1 + 1, undef"), "2|<undef>");
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tests/base/test_support.h"

struct sv;  // Perl's SV

inline const std::string kBuildHome = QORVEX_BUILD_HOME;

// Runs the Perl start (once per process) with the build tree as install home.
void startPerl();

// The code's list value joined by "|", undef as "<undef>"; or "error: " and the error text.
std::string perl(const std::string &code);

// The same with $main::v holding a Perl value for the code (the value is released afterwards).
std::string perlWith(sv *value, const std::string &code);

// The text as a single-quoted Perl string.
std::string perlQuoted(const std::string &text);

// A small graph plug-in of the kind that draws nothing and answers test_global with the Perl
// expression (die: it dies).
std::string testedPlugin(const char *package, const char *name, const char *kind, const char *answer);

// A C++ database file at the path, closed: main calls f at 4:3, g at 5:3 and f again at 6:3. Its path.
std::string writeCallsDatabase(const std::string &path);

// The death-test style that runs a case in a freshly started copy of the test program.
void freshChildren();

// A test whose process has run the Perl start.
class PerlTest : public ::testing::Test {
 protected:
  void SetUp() override { startPerl(); }
};
