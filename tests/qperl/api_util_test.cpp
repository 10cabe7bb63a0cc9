// The documentation lists, print, the checksum, the build number and Visio's
// quit, in the embedded interpreter.
#include <fcntl.h>
#include <unistd.h>

#include "publish/script_host.h"
#include "qgraph/visio_quit.h"
#include "qperl/api_util.h"
#include "qperl/runners.h"
#include "tests/qperl/perl_test.h"

namespace {

// No test here opens a database; the 42 passed to the doc_ functions is just their first argument.
class ApiUtil : public PerlTest {};

// What a call answers before Perl's " at FILE line N." tail.
std::string head(const std::string &answer) {
  // Looks for the last tail, and returns an answer without one unchanged.
  size_t at = answer.rfind(" at (eval");
  return at == std::string::npos ? answer : answer.substr(0, at);
}

TEST_F(ApiUtil, DocumentationListsAreKeptApart) {
  struct ListCase {
    const char *code, *answer;
  };
  // The cases depend on their order. A call with tags answers the list held before and then
  // replaces it: storing a and b answers nothing, storing c answers "a|b", and the next read gives
  // "c". A call without tags changes nothing, and the header and footer stay empty throughout.
  const ListCase cases[] = {
      {"scalar(() = Qorvex::Api::doc_header(42))", "0"},
      {"scalar(() = Qorvex::Api::doc_tags(42, 'a', 'b'))", "0"},
      {"Qorvex::Api::doc_tags(42)", "a|b"},
      {"Qorvex::Api::doc_tags(42, 'c')", "a|b"},
      {"Qorvex::Api::doc_tags(42)", "c"},
      {"scalar(() = Qorvex::Api::doc_header(42)), scalar(() = Qorvex::Api::doc_footer(42))", "0|0"},
  };
  for (const ListCase &c : cases) EXPECT_EQ(perl(c.code), c.answer) << c.code;
}

TEST_F(ApiUtil, ChecksumAndVersion) {
  struct Case {
    const char *code, *answer;
  };
  // The second argument limits the number of digits; 0 and 40 both give all 32. Text after a NUL
  // is ignored, so "abc\0def" has the checksum of "abc".
  const Case cases[] = {
      {"Qorvex::Api::util_checksum('abc')", "900150983CD24FB0D6963F7D28E17F72"},
      {"Qorvex::Api::util_checksum('abc', 8)", "90015098"},
      {"Qorvex::Api::util_checksum('abc', 0)", "900150983CD24FB0D6963F7D28E17F72"},
      {"Qorvex::Api::util_checksum('abc', 40)", "900150983CD24FB0D6963F7D28E17F72"},
      {"Qorvex::Api::util_checksum(\"abc\\0def\")", "900150983CD24FB0D6963F7D28E17F72"},
      {"Qorvex::Api::version()", "337"},
      {"Qorvex::Api::version(1)", "error: Usage: Qorvex::Api::version"},
  };
  for (const Case &c : cases) EXPECT_EQ(head(perl(c.code)), c.answer) << c.code;
}

// A host that keeps what the script prints through it.
struct PrintingHost : ScriptContext {
  std::string printed;
  // Appends the text as received, so a percent sign arrives unchanged.
  void print(const char *text) override { printed += text; }
};

TEST_F(ApiUtil, PrintKeepsItsPlaceAmongTheScriptsOwnOutput) {
  TempDir dir;
  writeFile(dir.at("p.pl"), "print 'a'; $main::answer = Qorvex::Api::print('b'); print \"c\\n\";\n");
  writeFile(dir.at("h.pl"), "Qorvex::Api::print('100% of %s');\n");
  const std::string out = dir.at("out.txt");
  // Output already buffered must go to the real stdout before descriptor 1 is pointed at the file.
  fflush(stdout);
  int saved = dup(1);
  int file = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  dup2(file, 1);
  const int plain = ScriptRunFile(dir.at("p.pl").c_str(), nullptr, nullptr, nullptr);
  PrintingHost host;
  ScriptContext *previous = SetScriptContext(&host);
  const int hosted = ScriptRunFile(dir.at("h.pl").c_str(), nullptr, nullptr, nullptr);
  SetScriptContext(previous);
  // Read while stdout is still redirected, so the script's output must have been flushed by the
  // time each run returns.
  const std::string printed = readFile(out);
  dup2(saved, 1);
  close(saved);
  close(file);
  EXPECT_EQ(plain, 0);
  EXPECT_EQ(hosted, 0);
  // The letters are in script order although Perl's print and the API's print take turns. The
  // hosted run adds nothing to the file, as its text went to the host.
  EXPECT_EQ(printed, "abc\n");
  EXPECT_EQ(host.printed, "100% of %s");
  EXPECT_EQ(perl("$main::answer"), "1");
}

TEST_F(ApiUtil, VisioQuitOnlyAfterADrawing) {
  // The counter covers the whole process, so the test compares differences.
  const int before = visioQuitCalls();
  EXPECT_EQ(perl("scalar(() = Qorvex::Api::visio_quit())"), "0");
  EXPECT_EQ(visioQuitCalls(), before);
  apiVisioUsedSet(1);
  perl("Qorvex::Api::visio_quit(); 1");
  EXPECT_EQ(visioQuitCalls(), before + 1);
  // Quitting clears the mark, so another quit needs a new drawing first.
  EXPECT_EQ(apiVisioUsed(), 0);
}

}  // namespace
