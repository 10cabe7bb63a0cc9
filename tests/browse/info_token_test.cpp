/*
 * Checks the tokens on a field's line: adding them, reading them back one at a time, and having
 * them built on demand. The field itself remembers the read position, so the order of adds, reads
 * and line restarts decides what comes next. Most cases are short scripts of steps, played on a
 * new field and compared as one string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "browse/info.h"
#include "tests/qdb/db_fixture.h"

namespace {

// One operation on a field's line: 'a' add, 'n' add the first n characters, 'r' read one token
// (giving "kind:text", "kind:-" without text, or "0" at the end), 'l' the next line.
struct Step {
  char op;
  const char *text = nullptr;
  // Used by the 'n' operation alone; the other operations ignore it.
  int n = 0;
  int kind = InfoTokenText;
};

std::string run(InfoField *field, const std::vector<Step> &steps) {
  std::string out;
  for (const Step &s : steps) {
    switch (s.op) {
      case 'a': EXPECT_EQ(infoTokenAdd(field, s.kind, s.text, nullptr), field); break;
      case 'n': EXPECT_EQ(infoTokenAddN(field, s.kind, s.text, s.n, nullptr), field); break;
      case 'l': infoTokenNextLine(field); break;
      case 'r': {
        // Reset before each read, so a "-" in the output cannot be text left over from the
        // previous token.
        const char *text = nullptr;
        int kind = infoFieldTokens(field, &text, nullptr);
        if (!out.empty()) out += " ";
        out += kind ? std::to_string(kind) + ":" + (text ? text : "-") : "0";
        break;
      }
    }
  }
  return out;
}

TEST(InfoTokens, OperationsAndTheTextsReadBack) {
  struct Case {
    const char *what;
    std::vector<Step> steps;
    const char *read;
  };
  // At the end, reads keep giving 0 until the line is restarted or a token is added. Both start
  // again at the first token: with a and b on the line, reading a and then adding c gives a, b, c
  // from there. A null text or a length of 0 still adds a token, but one without text, unlike the
  // empty string. A length beyond the text stops at its end, so 100 of "abc" is "abc".
  const Case cases[] = {
      {"read to its end, then again", {{'a', "a"}, {'a', "b", 0, 7}, {'r'}, {'r'}, {'r'}, {'r'}}, "6:a 7:b 0 0"},
      {"the next line reads it again",
       {{'a', "a"}, {'a', "b"}, {'r'}, {'r'}, {'r'}, {'l'}, {'r'}, {'r'}, {'r'}},
       "6:a 6:b 0 6:a 6:b 0"},
      {"the next line from the middle", {{'a', "a"}, {'a', "b"}, {'r'}, {'l'}, {'r'}}, "6:a 6:a"},
      {"a token added after a read comes last and reading restarts",
       {{'a', "a"}, {'a', "b"}, {'r'}, {'a', "c"}, {'r'}, {'r'}, {'r'}, {'r'}},
       "6:a 6:a 6:b 6:c 0"},
      {"added after the end was read", {{'a', "a"}, {'r'}, {'r'}, {'a', "b"}, {'r'}, {'r'}, {'r'}}, "6:a 0 6:a 6:b 0"},
      {"n 0 and a null text add no text", {{'n', "abc", 0}, {'n', nullptr, 5}, {'a', nullptr}, {'r'}, {'r'}, {'r'}, {'r'}},
       "6:- 6:- 6:- 0"},
      {"n within and beyond the text", {{'n', "abc", 2}, {'n', "abc", 3}, {'n', "abc", 100}, {'r'}, {'r'}, {'r'}},
       "6:ab 6:abc 6:abc"},
      {"an empty text is a text", {{'a', ""}, {'r'}}, "6:"},
      {"no tokens", {{'r'}, {'l'}, {'r'}}, "0 0"},
  };
  for (const Case &c : cases) {
    InfoField *field = infoFieldNew(nullptr, nullptr, nullptr);
    EXPECT_EQ(run(field, c.steps), c.read) << c.what;
    infoFieldFree(field);
  }
}

TEST(InfoTokens, ATokenCarriesItsEntity) {
  DbFixture db(4);
  db.oneFile("a.c", "c code file", {{"f", "c function"}});
  QdbEntity *f = dbEntity("f");
  ASSERT_NE(f, nullptr);
  InfoField *field = infoFieldNew(nullptr, nullptr, nullptr);
  infoTokenAdd(field, InfoTokenTitle, "Function ", nullptr);
  infoTokenAdd(field, InfoTokenEntity, "f", f);
  const char *text = nullptr;
  // Starts out as f on purpose: the title token has no entity, and the null after the first read
  // shows that the read clears the variable.
  QdbEntity *entity = f;
  EXPECT_EQ(infoFieldTokens(field, &text, &entity), InfoTokenTitle);
  EXPECT_EQ(entity, nullptr);
  EXPECT_EQ(infoFieldTokens(field, &text, &entity), InfoTokenEntity);
  EXPECT_STREQ(text, "f");
  EXPECT_EQ(entity, f);
  // The end also clears both outputs, so neither still refers to the last token.
  EXPECT_EQ(infoFieldTokens(field, &text, &entity), InfoTokenEnd);
  EXPECT_EQ(text, nullptr);
  EXPECT_EQ(entity, nullptr);
  infoFieldFree(field);
}

// Counts builder runs. It lives outside the tests because a builder receives nothing but the
// field, and each case sets it back to 0.
int lazyRuns = 0;
void lazyTokens(InfoField *field) {
  lazyRuns++;
  infoTokenAdd(field, InfoTokenText, "lazy", nullptr);
}
void lazyNothing(InfoField *) { lazyRuns++; }

TEST(InfoTokens, ALazyFieldsTokensAreBuiltOnTheirFirstReadOnly) {
  struct Case {
    const char *what;
    InfoTokenBuilder builder;
    bool askHasTokensFirst;
    int hasTokens;
    const char *read;
  };
  // Either a read or the question whether there are tokens triggers the builder. The builders that
  // add nothing matter most: an empty field must not be taken for one not yet built, or every read
  // would run the builder again.
  const Case cases[] = {
      {"first read", lazyTokens, false, 1, "6:lazy 0"},
      {"has-tokens first", lazyTokens, true, 1, "6:lazy 0"},
      {"a builder that adds nothing", lazyNothing, false, 0, "0 0"},
      {"a builder that adds nothing, has-tokens first", lazyNothing, true, 0, "0 0"},
  };
  for (const Case &c : cases) {
    lazyRuns = 0;
    InfoField *field = infoFieldNewLazy(nullptr, nullptr, c.builder);
    // Creating the field must not run the builder.
    EXPECT_EQ(lazyRuns, 0) << c.what;
    if (c.askHasTokensFirst) {
      EXPECT_EQ(infoFieldHasTokens(field), c.hasTokens) << c.what;
      EXPECT_EQ(lazyRuns, 1) << c.what;
    }
    EXPECT_EQ(run(field, {{'r'}, {'r'}}), c.read) << c.what;
    // Asked after reading to the end, so the answer concerns the tokens the field holds and not
    // those still unread.
    EXPECT_EQ(infoFieldHasTokens(field), c.hasTokens) << c.what;
    EXPECT_EQ(lazyRuns, 1) << c.what;
    infoFieldFree(field);
  }

  // A field whose tokens were given at once never runs its builder.
  lazyRuns = 0;
  InfoField *given = infoFieldNewLazy(nullptr, nullptr, lazyTokens);
  // Adding a token before the first read is enough to keep the builder from running, so "lazy"
  // must not appear after "given".
  infoTokenAdd(given, InfoTokenText, "given", nullptr);
  EXPECT_EQ(run(given, {{'r'}, {'r'}}), "6:given 0");
  EXPECT_EQ(lazyRuns, 0);
  infoFieldFree(given);
}

}  // namespace
