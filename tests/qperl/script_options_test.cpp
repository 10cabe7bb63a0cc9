// Script options through Qorvex::Api::object from a Perl test class, with a
// test Option that records its hooks and errors: declaring and looking up,
// defaults that keep a held value, the error texts, values kept in a C
// project and in a multi-language project, parts with "@", and a table that
// never carries one project's options into the next.
#include <string>
#include <vector>

#include "project/c_settings.h"
#include "project/resource_store.h"
#include "qperl/script_options.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qperl/perl_test.h"

namespace {

class TestOption : public Option {
 public:
  TestOption() : Option("Opt") {}
  std::vector<std::string> calls;
  void OptionError(const char *text) override { calls.push_back(std::string("error ") + text); }
  void CheckBox(const char *n, const char *p) override { calls.push_back(std::string("cb ") + n + " " + p); }
  void CheckBoxesHorizontal(const char *n, const char *p, int c, const char *const *v) override { with("cbhor", n, p, c, v); }
  void CheckBoxesVertical(const char *n, const char *p, int c, const char *const *v) override { with("cbver", n, p, c, v); }
  void Choice(const char *n, const char *p, int c, const char *const *v) override { with("choice", n, p, c, v); }
  void Integer(const char *n, const char *p) override { calls.push_back(std::string("int ") + n + " " + p); }
  void RadioHorizontal(const char *n, const char *p, int c, const char *const *v) override { with("radhor", n, p, c, v); }
  void RadioVertical(const char *n, const char *p, int c, const char *const *v) override { with("radver", n, p, c, v); }
  void Text(const char *n, const char *p) override { calls.push_back(std::string("text ") + n + " " + p); }

 private:
  void with(const char *kind, const char *n, const char *p, int count, const char *const *values) {
    std::string call = std::string(kind) + " " + n + " " + p;
    for (int i = 0; i < count; i++) call += std::string(i ? "," : " ") + values[i];
    calls.push_back(call);
  }
};

std::string values(Option &option, const char *name) {
  const char *const *v = nullptr;
  const int n = option.GetOption(name, &v);
  std::string text = std::to_string(n);
  for (int i = 0; i < n; i++) text += "|" + std::string(v[i]);
  return text;
}

class ScriptOptions : public PerlTest {
 protected:
  void SetUp() override {
    PerlTest::SetUp();
    ASSERT_EQ(perl("package Opt; sub new { my ($class, $address) = @_; $Opt::last = bless \\$address, $class } 1"), "1");
  }
  static std::string call(const std::string &arguments) {
    return perl("no strict; Qorvex::Api::object($Opt::last, 'option', " + arguments + ")");
  }
};

TEST_F(ScriptOptions, DeclaringAndLookingUp) {
  DbFixture db(4);
  TestOption option;
  option.SetText("held", "0");
  struct Case {
    std::string arguments, answer, hook;
  };
  const Case cases[] = {
      {"'new', 'cb', 'held', 'Held?', '1'", "", "cb held Held?"},
      {"'lookup', 'held'", "0", ""},  // the held value stays
      {"'new', 'int', 'n', 'Count', '7'", "", "int n Count"},
      {"'lookup', 'n'", "7", ""},
      {"'new', 'text', 't', 'Title'", "", "text t Title"},
      {"'lookup', 't'", "", ""},  // never stored: no results
      {"'new', 'cbhor', 'h', 'H', ['a', 'b']", "", "cbhor h H a,b"},
      {"'new', 'cbver', 'v', 'V', ['a'], ['a']", "", "cbver v V a"},
      {"'lookup', 'v'", "a", ""},
      {"'new', 'choice', 'c', 'C', ['x', 'y'], 'y'", "", "choice c C x,y"},
      {"'new', 'radhor', 'r', 'R', ['p', 'q']", "", "radhor r R p,q"},
      {"'new', 'radver', 's', 'S', ['p']", "", "radver s S p"},
      {"'new', 'cbhor', 'h', 'H'", "", "error incorrect parameters to $option->cbhor"},
      {"'new', 'cb'", "", "error incorrect parameters to $option->cb"},
      {"'x', 'y'", "", "error unknown $option function 'x'"},
      {"'new', 'zzz', 'z', 'Z'", "", ""},  // an unknown kind: nothing
  };
  for (const Case &c : cases) {
    option.calls.clear();
    EXPECT_EQ(call(c.arguments), c.answer) << c.arguments;
    EXPECT_EQ(option.calls, c.hook.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.hook})
        << c.arguments;
  }
  EXPECT_EQ(values(option, "c"), "1|y");
  int flag = -1;
  EXPECT_EQ(option.LookupFlag("held", &flag), 1);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(option.LookupFlag("none", &flag), -1);
  EXPECT_EQ(option.SetOption("held", 0, nullptr, 1), 101);
}

// Values survive a write and a read of the project; an option without values is dropped when read;
// parts that begin, end or consist of "@" stay apart.
TEST_F(ScriptOptions, KeptInTheProject) {
  for (int multi : {0, 1}) {
    SCOPED_TRACE(multi ? "multi-language" : "C");
    DbFixture db(multi ? 0 : 4, multi ? 1 | 2 : 0);
    {
      TestOption option;
      option.SetList("list", 2, std::vector<const char *>{"one", "two"}.data());
      option.SetText("b", "@x");
      option.SetText("b@", "x");
      option.SetText("@", "@");
      option.SetOption("empty", 0, nullptr, 0);
      EXPECT_EQ(multi ? Qdb::Project::Write() : cProjWrite(), 0);
    }
    db.reopen();  // the close drops the table; the read fills it again
    TestOption option;
    EXPECT_EQ(values(option, "list"), "2|one|two");
    EXPECT_EQ(values(option, "b"), "1|@x");
    EXPECT_EQ(values(option, "b@"), "1|x");
    EXPECT_EQ(values(option, "@"), "1|@");
    EXPECT_EQ(values(option, "empty"), "-1");
  }
}

TEST_F(ScriptOptions, NoOptionReachesTheNextProject) {
  {
    DbFixture first(4);
    TestOption option;
    option.SetText("mine", "1");
  }
  DbFixture second(4);
  TestOption option;
  EXPECT_EQ(values(option, "mine"), "-1");
  EXPECT_EQ(cProjWrite(), 0);
  const char **list = nullptr;
  int count = 0;
  cProjGetScriptOptions(&list, &count);
  EXPECT_EQ(count, 0);
}

}  // namespace
