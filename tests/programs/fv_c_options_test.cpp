// The command-line publisher's option scan: one table of argument vectors
// against the options or the printed output and the status, and the "@" list
// files with their comments, blanks, nesting and self-inclusion.
#include "programs/fv_c_options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tests/base/test_support.h"

namespace {

// Compared character for character with what the scan prints, so a change to the program's usage
// text must be repeated here.
const char *const kUsage = "fv [-db] db [options]\n  -output directory\n  -quiet\n  -verbose\n";

struct Scan {
  int status;
  std::string printed;
  FvOptions options;
};

// Runs the scan on `words` as a command line and returns its status, its printed text and the
// options it filled. The vector is taken by value because the scan needs writable strings and a
// program name in front.
Scan scan(std::vector<std::string> words) {
  // The insertion comes before any pointer is taken: it may move the strings, which would leave
  // earlier pointers dangling.
  words.insert(words.begin(), "fv_c");
  std::vector<char *> argv;
  for (std::string &w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  Scan result;
  FILE *out = tmpfile();
  // The count includes the program name but not the closing null pointer, as for main.
  result.status = fvParseOptions(int(words.size()), argv.data(), &result.options, out);
  // The scan leaves the file position at the end of its output; without going back to the start
  // the loop below would read nothing.
  rewind(out);
  char buffer[4096];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) result.printed.append(buffer, n);
  fclose(out);
  return result;
}

std::string usageError(const std::string &message) { return "Error: " + message + "\n\n" + kUsage; }

// One command line with its expected result. The fields from `database` on are compared only when
// `status` is -1, so the rows that stop leave them empty. The default verbosity 3 and rebuild 0
// are what a command line without those options must yield.
struct ScanCase {
  std::vector<std::string> words;
  int status;                             // -1: the program goes on
  std::optional<std::string> printed;     // checked when given
  std::string database;                   // relative to the current folder; "" none
  std::optional<std::string> outputDir;   // relative to the current folder
  int verbosity = 3;
  int rebuild = 0;
  std::optional<std::string> codeSet = std::nullopt;
};

TEST(FvOptions, ScanTable) {
  TempDir dir;
  // Relative paths are resolved against the current folder, so the scan has to run inside the
  // temporary one for the expected `here` prefix to hold.
  Cwd cwd(dir.path());
  const std::string here = dir.path() + "/";
  // Some rows differ in ways easy to miss. An output folder gains a closing slash: "o" becomes
  // "o/". A trailing "-outdir" without a value keeps the earlier "x/", while a trailing "-c"
  // without one clears the code set "s". The later of two "-db" values wins, but a second bare
  // word is an unknown option. "-help" prints the usage as the last word and nothing when "foo"
  // follows.
  const std::vector<ScanCase> cases = {
      {{"a.qdc", "-out", "o"}, -1, "", "a.qdc", "o/"},
      {{"-db", "a.qdc", "-o", "out", "-v", "-reparse"}, -1, "", "a.qdc", "out/", 4, 1},
      {{"a.qdc", "b.qdc"}, 1, usageError("unknown option 'b.qdc'"), "", {}},
      {{"-x"}, 1, usageError("unknown option '-x'"), "", {}},
      {{"a.qdc", "-X"}, 1, usageError("unknown option '-X'"), "", {}},  // forms are matched exactly
      {{}, 1, usageError("database must be specified"), "", {}},
      {{"-v"}, 1, usageError("database must be specified"), "", {}},
      {{"a.qdc", "-help"}, 1, kUsage, "", {}},
      {{"-help", "foo"}, 1, "", "", {}},
      {{"-h"}, 1, kUsage, "", {}},
      {{"a.qdc", "-db"}, -1, "", "a.qdc", {}},
      {{"a.qdc", "-out"}, -1, "", "a.qdc", {}},
      {{"a.qdc", "-o", "x", "-outdir"}, -1, "", "a.qdc", "x/"},
      {{"a.qdc", "-c", "s", "-c"}, -1, "", "a.qdc", {}, 3, 0, {}},
      {{"a.qdc", "-co", "s"}, -1, "", "a.qdc", {}, 3, 0, "s"},
      {{"a.qdc", "-q"}, -1, "", "a.qdc", {}, 1},
      {{"a.qdc", "-quiet", "-verbose"}, -1, "", "a.qdc", {}, 4},
      {{"-db", "-v", "-o", "-q"}, -1, "", "-v", "-q/"},  // values are taken whatever they look like
      {{"-db", "a.qdc", "-db", "b.qdc"}, -1, "", "b.qdc", {}},
      {{"a.qdc", "-rebuild", "-percent"}, -1, "", "a.qdc", {}, 3, 1},
  };
  for (const ScanCase &c : cases) {
    std::string shownWords;
    for (const std::string &w : c.words) shownWords += " " + w;
    SCOPED_TRACE(shownWords);
    Scan s = scan(c.words);
    EXPECT_EQ(s.status, c.status);
    if (c.printed) {
      EXPECT_EQ(s.printed, *c.printed);
    }
    if (c.status != -1) continue;
    // An empty expectation must stay empty; with the prefix it would ask for the current folder
    // itself.
    EXPECT_EQ(s.options.database, c.database.empty() ? "" : here + c.database);
    // The explicit optional gives both branches of the conditional a common type, which a plain
    // string and nullopt lack.
    EXPECT_EQ(s.options.outputDir, c.outputDir ? std::optional<std::string>(here + *c.outputDir) : std::nullopt);
    EXPECT_EQ(s.options.verbosity, c.verbosity);
    EXPECT_EQ(s.options.rebuild, c.rebuild);
    EXPECT_EQ(s.options.codeSet, c.codeSet);
  }
}

TEST(FvOptions, SwitchesWithoutValue) {
  Scan s = scan({"a.qdc", "-codereview", "-pdfperfile"});
  EXPECT_EQ(s.status, -1);
  EXPECT_EQ(s.options.codeReview, 1);
  EXPECT_EQ(s.options.pdfPerFile, 1);
  // No word here asks for it, so 1 is the value `percent` starts with.
  EXPECT_EQ(s.options.percent, 1);
}

// The number of graph drawing workers: 0 (one per core) unless given as a whole number from 1 to 1024.
TEST(FvOptions, Workers) {
  EXPECT_EQ(scan({"a.qdc"}).options.workers, 0);
  EXPECT_EQ(scan({"a.qdc", "-j", "1"}).options.workers, 1);
  EXPECT_EQ(scan({"a.qdc", "-jobs", "12"}).options.workers, 12);
  // 0 and 1025 lie just outside the range, and "4x" shows that digits followed by other text are
  // refused. "-3" is taken as the value rather than as another option, and the message quotes each
  // word as given, so the empty one appears as ''.
  for (const char *bad : {"0", "-3", "4x", "", "1025", "many"}) {
    Scan s = scan({"a.qdc", "-j", bad});
    EXPECT_EQ(s.status, 1) << bad;
    EXPECT_EQ(s.printed, usageError("the number of workers '" + std::string(bad) + "' is not a number from 1 to 1024"));
  }
}

TEST(FvOptions, ListFilesAddTheirNames) {
  TempDir dir;
  // Mixes a carriage return, blanks on both sides, a comment and an empty line; just one, two and
  // three may come out of it.
  writeFile(dir.at("list"), "one\r\n  two\t\t\n# a comment\n\n\tthree  \n");
  // The nested list stands between two names, so its three names must land between "first" and
  // "last". The final line has no newline and must still count.
  writeFile(dir.at("outer"), "first\n@" + dir.at("list") + "\nlast");
  struct ListCase {
    std::vector<std::string> words;
    std::vector<std::string> added;
  };
  const std::vector<ListCase> cases = {
      {{"a.qdc", "-c", "s", "-a", "@" + dir.at("list")}, {"one", "two", "three"}},
      {{"a.qdc", "-a", "x", "-add", "@" + dir.at("outer"), "-a", "y"},
       {"x", "first", "one", "two", "three", "last", "y"}},
      {{"a.qdc", "-a", "@" + dir.at("missing")}, {}},  // an unreadable list gives nothing
      {{"a.qdc", "-a", "@" + dir.at("list"), "-a", "@" + dir.at("list")},
       {"one", "two", "three", "one", "two", "three"}},  // read twice, one after the other
      {{"a.qdc", "-a"}, {}},
  };
  for (const ListCase &c : cases) {
    SCOPED_TRACE(c.words.back());
    Scan s = scan(c.words);
    EXPECT_EQ(s.status, -1);
    EXPECT_EQ(s.options.addFiles, c.added);
  }
}

// A list is refused when it is reached again while still being read, unlike the same list given
// twice in a row, which the test above accepts. The scan then stops with status 1.
TEST(FvOptions, AListThatIncludesItselfIsAnError) {
  TempDir dir;
  writeFile(dir.at("self"), "a\n@" + dir.at("self") + "\n");
  writeFile(dir.at("ping"), "@" + dir.at("pong") + "\n");
  writeFile(dir.at("pong"), "b\n@" + dir.at("ping") + "\n");
  for (const char *list : {"self", "ping"}) {
    SCOPED_TRACE(list);
    Scan s = scan({"a.qdc", "-c", "s", "-a", "@" + dir.at(list)});
    EXPECT_EQ(s.status, 1);
    // The message names the list that is entered a second time, not the one holding the offending
    // line: ping leads to pong, pong leads back to ping, and ping is reported.
    std::string again = std::string(list) == "self" ? "self" : "ping";
    EXPECT_EQ(s.printed, usageError("list file '" + dir.at(again) + "' includes itself"));
  }
}

// A word matches only if it equals one whole entry of the comma-separated forms, case included.
// "-outp" fails although it extends "-out" and begins "-output", and neither an empty word nor one
// carrying the separator matches.
TEST(FvOptions, OptionFormsMatchWhole) {
  struct MatchCase {
    const char *word, *forms;
    int match;
  };
  const MatchCase cases[] = {
      {"-o", "-output,-outputdir,-outdir,-out,-o", 1}, {"-outp", "-output,-out", 0},
      {"-output", "-output,-out", 1},                  {"", "-db", 0},
      {"-Db", "-db", 0},                               {"-db,", "-db", 0},
  };
  for (const MatchCase &c : cases) EXPECT_EQ(fvOptionMatch(c.word, c.forms), c.match) << c.word;
}

}  // namespace
