// fvSearch.pl run as a web server runs a CGI script: the installed file
// itself, executable, with the form's fields posted on its standard input.
// It finds the search string as plain text in the site's source pages, never
// as a pattern nor as a command; it searches only its own nav folder
// whatever publishdir says; what it writes back is HTML-escaped.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tests/publish/site_checks.h"

extern char **environ;

namespace {

namespace fs = std::filesystem;

const std::string kScript = std::string(QORVEX_BUILD_HOME) + "/conf/fv/fvSearch.pl";

std::string formEncode(const std::vector<std::pair<std::string, std::string>> &fields) {
  std::string out;
  for (const auto &[name, value] : fields) {
    if (!out.empty()) out += '&';
    out += name + '=';
    for (unsigned char c : value) {
      if (isalnum(c) || c == '-' || c == '_' || c == '.') out += char(c);
      else if (c == ' ') out += '+';
      else out += "%" + std::string(1, "0123456789ABCDEF"[c >> 4]) + "0123456789ABCDEF"[c & 15];
    }
  }
  return out;
}

struct CgiRun {
  int status = -1;
  std::string output, errors;
};

// A source page line as the source pages have it: the line anchor with its number, then the
// coloured, escaped text.
std::string sourceLine(int file, int line, const std::string &escapedText) {
  return "<div class=de>  <A NAME='" + std::to_string(line) + "' class=ln href='javascript:Xroot.viewSource(" +
         std::to_string(file) + "," + std::to_string(line) + ");'>" + std::to_string(line) +
         "</A>  <font class=de>" + escapedText + "</font></div>\n";
}

class SiteSearch : public ::testing::Test {
 protected:
  TempDir temp;
  std::string nav = temp.at("site/nav"), outside = temp.at("outside"), work = temp.at("work");

  void SetUp() override {
    for (const std::string &dir : {nav + "/html0", nav + "/html1", outside + "/html0", work})
      fs::create_directories(dir);
    fs::copy_file(kScript, nav + "/fvSearch.pl");
    fs::permissions(nav + "/fvSearch.pl", fs::perms(0755));
    writeFile(nav + "/proj.data", "src/a&b.c=5:0:0:0\nsrc/big.c=1005:0:1:1\n");
    writeFile(nav + "/html0/s5.html",
              "<html><head><title>Source: src/a&amp;b.c</title></head><body>\n" +
                  sourceLine(5, 1, "int f(int a) {") +
                  sourceLine(5, 2, "  if (a &lt; b &amp;&amp; c) g(&quot;(a&quot;);") +
                  sourceLine(5, 3, "  system(&quot;$(touch x)&quot;);") +
                  sourceLine(5, 4, "  run(&quot;; rm x&quot;); /* it&#39;s */") + sourceLine(5, 5, "}") +
                  "</body></html>\n");
    writeFile(nav + "/html1/s1005.html", sourceLine(1005, 7, "char *s = &quot;SECRET not&quot;;"));
    // A site elsewhere that a publishdir could point at.
    writeFile(outside + "/proj.data", "o.c=5:0:0:0\n");
    writeFile(outside + "/html0/s5.html", sourceLine(5, 1, "SECRET outside"));
    writeFile(work + "/x", "kept");
    writeFile(nav + "/x", "kept");
  }

  CgiRun post(const std::vector<std::pair<std::string, std::string>> &fields) {
    std::string body = formEncode(fields);
    writeFile(temp.at("in"), body);
    std::vector<std::string> env = {"REQUEST_METHOD=POST", "CONTENT_TYPE=application/x-www-form-urlencoded",
                                    "CONTENT_LENGTH=" + std::to_string(body.size()), "GATEWAY_INTERFACE=CGI/1.1",
                                    "SCRIPT_FILENAME=" + nav + "/fvSearch.pl", "PATH=/usr/bin:/bin"};
    std::vector<char *> envp;
    for (std::string &e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string script = nav + "/fvSearch.pl";
    char *argv[] = {script.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, temp.at("in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, temp.at("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, temp.at("err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The web server starts the script in its own folder; the test's working folder stays where it is.
    std::string here = fs::current_path();
    fs::current_path(work);
    pid_t pid = 0;
    CgiRun run;
    int started = posix_spawn(&pid, script.c_str(), &actions, nullptr, argv, envp.data());
    fs::current_path(here);
    posix_spawn_file_actions_destroy(&actions);
    if (started != 0) return run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.output = readFile(temp.at("out"));
    run.errors = readFile(temp.at("err"));
    return run;
  }

  // The result rows of a run: one per matched line.
  static size_t rows(const CgiRun &run) {
    size_t n = 0;
    for (size_t at = run.output.find("<tr>"); at != std::string::npos; at = run.output.find("<tr>", at + 1)) n++;
    return n;
  }
};

TEST_F(SiteSearch, SearchStringsArePlainText) {
  struct SearchCase {
    const char *text;
    const char *row;  // the one row found, as written
  };
  const SearchCase cases[] = {
      {"(a", "<td><tt>  if (a &lt; b &amp;&amp; c) g(&quot;(a&quot;);</tt></td>"},
      {"$(touch x)", "<td><tt>  system(&quot;$(touch x)&quot;);</tt></td>"},
      {"; rm x", "<td><tt>  run(&quot;; rm x&quot;); /* it&#39;s */</tt></td>"},
      {"< b &&", "<td><tt>  if (a &lt; b &amp;&amp; c) g(&quot;(a&quot;);</tt></td>"},
      {"/*", "<td><tt>  run(&quot;; rm x&quot;); /* it&#39;s */</tt></td>"},
  };
  for (const SearchCase &c : cases) {
    SCOPED_TRACE(c.text);
    CgiRun run = post({{"searchstring", c.text}, {"publishdir", ""}});
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(run.output.rfind("Content-Type: text/html; charset=utf-8\r\n\r\n", 0), 0u) << run.output;
    EXPECT_EQ(rows(run), 1u) << run.output;
    EXPECT_NE(run.output.find(c.row), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("<a href='javascript:Xroot.viewSource(5,"), std::string::npos);
    EXPECT_NE(run.output.find(">src/a&amp;b.c</a>"), std::string::npos);
  }
  // Nothing was started: no file made, none removed.
  EXPECT_FALSE(fs::exists(temp.at("x")));
  EXPECT_FALSE(fs::exists(temp.at("site/x")));
  EXPECT_EQ(readFile(work + "/x"), "kept");
  EXPECT_EQ(readFile(nav + "/x"), "kept");
  EXPECT_FALSE(fs::exists(nav + "/html0/x"));
}

// proj.data holds the file names escaped as the site's script strings; the answer shows them as they are.
TEST_F(SiteSearch, FileNamesOfTheProjectDataAreUnescaped) {
  writeFile(nav + "/proj.data", "src/\\\"a&b\\\".c=5:0:0:0\nsrc/two\\nlines\\\\ \\u2028.c=1005:0:1:1\n");
  CgiRun run = post({{"searchstring", "int f"}});
  EXPECT_NE(run.output.find(">src/&quot;a&amp;b&quot;.c</a>"), std::string::npos) << run.output;
  run = post({{"searchstring", "SECRET"}});
  EXPECT_NE(run.output.find(">src/two\nlines\\ \xE2\x80\xA8.c</a>"), std::string::npos) << run.output;
}

TEST_F(SiteSearch, TheSearchedTextIsEscapedInTheAnswer) {
  CgiRun run = post({{"searchstring", "<script>"}});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.find("<script>"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("0 lines hold &quot;&lt;script&gt;&quot;."), std::string::npos) << run.output;
}

TEST_F(SiteSearch, MatchCase) {
  EXPECT_EQ(rows(post({{"searchstring", "INT F"}})), 1u);
  EXPECT_EQ(rows(post({{"searchstring", "INT F"}, {"matchcase", "on"}})), 0u);
  EXPECT_EQ(rows(post({{"searchstring", "int f"}, {"matchcase", "on"}})), 1u);
}

TEST_F(SiteSearch, PublishdirSearchesNothingOutsideTheNavFolder) {
  for (const std::string &dir : {std::string("../../etc"), std::string("/etc"), outside, std::string("../../outside"),
                                 std::string("../outside")}) {
    SCOPED_TRACE(dir);
    CgiRun outsideRun = post({{"searchstring", "SECRET"}, {"publishdir", dir}});
    ASSERT_EQ(outsideRun.status, 0) << outsideRun.errors;
    EXPECT_EQ(outsideRun.output.find("outside"), std::string::npos) << outsideRun.output;
    EXPECT_EQ(rows(outsideRun), 1u) << outsideRun.output;  // the site's own line, in html1
    EXPECT_NE(outsideRun.output.find("SECRET not"), std::string::npos);
    EXPECT_EQ(rows(post({{"searchstring", "root:"}, {"publishdir", dir}})), 0u);
  }
}

TEST_F(SiteSearch, EmptySearchAndMissingData) {
  CgiRun empty = post({{"searchstring", ""}});
  EXPECT_EQ(empty.status, 0);
  EXPECT_NE(empty.output.find("Enter a text to search for."), std::string::npos);
  fs::remove(nav + "/proj.data");
  CgiRun none = post({{"searchstring", "int"}});
  EXPECT_EQ(none.status, 0) << none.errors;
  EXPECT_EQ(none.errors, "");
  EXPECT_NE(none.output.find("0 lines hold &quot;int&quot;."), std::string::npos) << none.output;
}

// The script's own text keeps the safe forms: taint mode on, no program started, files only read.
TEST_F(SiteSearch, ScriptStartsNoProgram) {
  std::string text = readFile(kScript);
  EXPECT_EQ(text.rfind("#!/usr/bin/perl -T\n", 0), 0u);
  for (const char *word : {"system", "exec", "`", "qx", "open2", "open3", "eval"})
    EXPECT_EQ(text.find(word), std::string::npos) << word;
  static const std::regex open(R"(open\(my \$\w+, '([^']*)')");
  size_t opens = 0;
  for (std::sregex_iterator m(text.begin(), text.end(), open), end; m != end; ++m, ++opens) EXPECT_EQ((*m)[1], "<");
  EXPECT_EQ(opens, 2u);
}

}  // namespace
