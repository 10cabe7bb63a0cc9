// Arg values: the text each constructor writes, the readings of that text,
// and an entity Arg as a Qorvex::Ent on the Perl side.
#include "qperl/arg.h"
#include "qperl/runners.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qperl/perl_test.h"

namespace {

// Holds a heap-allocated value and what its readings should be; the loop that checks a case also
// deletes its arg.
struct ArgCase {
  const char *what;
  Arg *arg;
  int type, count;
  const char *text;
};

TEST(Arg, ConstructorsWriteTheirText) {
  const char *const two[] = {"x", "y"};
  // The casts choose between the text and entity constructors, which a bare nullptr could not do.
  // A real is written with six decimals, and an array reads as its first element, or as empty text
  // when the count is 0.
  const ArgCase cases[] = {
      {"a real", new Arg(1.5f), Arg::REAL, 1, "1.500000"},
      {"an integer", new Arg(-3), Arg::INTEGER, 1, "-3"},
      {"a text", new Arg("t"), Arg::STRING, 1, "t"},
      {"no text", new Arg(static_cast<const char *>(nullptr)), Arg::STRING, 1, ""},
      {"no entity", new Arg(static_cast<QdbEntity *>(nullptr)), Arg::ENTITY, 1, "0"},
      {"two texts", new Arg(2, two), Arg::STRING_ARRAY, 2, "x"},
      {"an empty string array", new Arg(0, two), Arg::STRING_ARRAY, 0, ""},
  };
  for (const ArgCase &c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.arg->Type(), c.type);
    EXPECT_EQ(c.arg->Count(), c.count);
    EXPECT_STREQ(c.arg->AsString(), c.text);
    delete c.arg;
  }
}

TEST(Arg, Readings) {
  struct BoolCase {
    const char *text;
    int value;
  };
  // Only words for off, false and zero read as false here; "no" and even the empty text count as
  // true.
  for (const BoolCase &c : {BoolCase{"OFF", 0}, BoolCase{"False", 0}, BoolCase{"0", 0}, BoolCase{"no", 1},
                            BoolCase{"", 1}, BoolCase{"on", 1}})
    EXPECT_EQ(Arg(c.text).AsBool(), c.value) << c.text;
  // Reading stops at the first character that is not part of the number.
  EXPECT_EQ(Arg("42x").AsInt(), 42);
  // 2.25 is exact in binary and fits in six decimals, so nothing is lost on the way through text.
  EXPECT_DOUBLE_EQ(Arg(2.25f).AsReal(), 2.25);
  EXPECT_EQ(Arg("x").AsEntity(), nullptr);
}

class ArgEntity : public PerlTest {};

TEST_F(ArgEntity, ByIdBothWays) {
  DbFixture db(4);
  db.oneFile("a.c", "c code file", {{"f", "c function"}});
  QdbEntity *f = dbEntity("f");
  ASSERT_NE(f, nullptr);
  // The value holds the entity's id as text, and AsEntity finds the entity again from it, so the
  // database must be open.
  Arg arg(f);
  EXPECT_EQ(arg.Type(), Arg::ENTITY);
  EXPECT_EQ(arg.AsString(), std::to_string(qdbEntityId(f)));
  EXPECT_EQ(arg.AsEntity(), f);
  EXPECT_EQ(perlWith(ArgToPerl(new Arg(f)), "ref $v, $v->id"), "Qorvex::Ent|" + std::to_string(qdbEntityId(f)));
}

}  // namespace
