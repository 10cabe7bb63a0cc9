// The object bridge: a program object with a Perl object of a test class.
// Qorvex::Api::object hands the arguments over as Arg values and the
// program object's results back; calls to the Perl side report their errors;
// a Perl object that outlives its program object, or a made-up one, dies.
#include "qperl/handles.h"
#include "qperl/object_bridge.h"
#include "tests/qdb/db_fixture.h"
#include "tests/qperl/perl_test.h"

namespace {

// A program object that records what reaches it.
class Recorder : public ScriptObject {
 public:
  explicit Recorder(const char *className) : ScriptObject(className) {}

  // Each argument is recorded as type:count:values, with the values joined by commas; [1, 'two',
  // undef] becomes "0:3:1,two,", where undef is the empty text after the last comma.
  int Dispatch(const char *first, const char *second, int count, Arg **args, const char ***results) override {
    std::string call = std::string(first) + " " + second;
    for (int i = 0; i < count; i++) {
      call += " " + std::to_string(args[i]->Type()) + ":" + std::to_string(args[i]->Count()) + ":";
      // The body runs once even for a count of 0, so an Arg without values must still have a
      // string at index 0; [] is then recorded as "0:0:".
      for (int v = 0; v < (args[i]->Count() ? args[i]->Count() : 1); v++)
        call += (v ? "," : "") + std::string(args[i]->Values()[v]);
    }
    calls.push_back(call);
    *results = answers.data();
    // The return value is the number of results. The pointer handed out leads straight into
    // answers, so that vector must not change while the results are being read.
    return int(answers.size());
  }
  void Error(const char *text) override { errors.push_back(text); }

  std::vector<std::string> calls, errors;
  std::vector<const char *> answers;
};

// The test classes: each object keeps the integer it was made with; the last one made is
// $Bridge::last; "new" of Dying dies.
const char *const kClasses =
    "package Bridge; sub new { my ($class, $address) = @_; $Bridge::last = bless \\$address, $class }"
    "sub echo { $Bridge::echo = $_[1] // 'none'; 'echoed' } sub fails { die \"method fails\\n\" }"
    "sub twice { \"$_[1]$_[2]\" } sub back { my $self = shift; join '|', Qorvex::Api::object($self, 'from', @_) }"
    "package Dying; sub new { die \"no object\\n\" } package Sub::Ent; our @ISA = ('Qorvex::Ent'); 1";

class ObjectBridge : public PerlTest {
 protected:
  void SetUp() override {
    PerlTest::SetUp();
    // The classes are evaluated again before each test in the same interpreter. The code ends in
    // 1, so any other answer means that it did not compile or run.
    ASSERT_EQ(perl(kClasses), "1");
  }
};

TEST_F(ObjectBridge, ArgumentsArriveAsArgValues) {
  DbFixture db(4);
  db.oneFile("a.c", "c code file", {{"f", "c function"}});
  const std::string id = std::to_string(qdbEntityId(dbEntity("f")));
  Recorder object("Bridge");
  // Checked first, because the cases reach the object only through $Bridge::last, which Bridge's
  // "new" sets.
  ASSERT_NE(object.Ref()->PerlObject(), nullptr);
  object.answers = {"r1", "r2"};
  struct BridgeCase {
    std::string arguments, call;
  };
  // The number before the first colon is the Arg's type: 0 for an array reference, 1 for a
  // Qorvex::Ent and 4 for text, which numbers become too. Sub::Ent inherits from Qorvex::Ent but
  // arrives as type 4, with the referenced scalar as its text, just like \'scalar'.
  const BridgeCase cases[] = {
      {"'a', 'b'", "a b"},
      {"'a', 'b', 'x', 5", "a b 4:1:x 4:1:5"},
      {"'a', 'b', [1, 'two', undef]", "a b 0:3:1,two,"},
      {"'a', 'b', []", "a b 0:0:"},
      {"'a', 'b', Qorvex::Ent->new(" + id + ")", "a b 1:1:" + id},
      {"'a', 'b', Sub::Ent->new(" + id + ")", "a b 4:1:" + id},
      {"'a', 'b', \\'scalar'", "a b 4:1:scalar"},
  };
  for (const BridgeCase &c : cases) {
    SCOPED_TRACE(c.arguments);
    object.calls.clear();
    EXPECT_EQ(perl("Qorvex::Api::object($Bridge::last, " + c.arguments + ")"), "r1|r2");
    EXPECT_EQ(object.calls, std::vector<std::string>{c.call});
  }
  object.calls.clear();
  EXPECT_EQ(perl("Qorvex::Api::object($Bridge::last, 'h', 'r', {k => 1})"), "r1|r2");
  ASSERT_EQ(object.calls.size(), 1u);
  // A hash reference arrives as Perl's own text for it. That text holds a memory address, so only
  // its beginning can be compared.
  EXPECT_EQ(object.calls[0].rfind("h r 4:1:HASH(0x", 0), 0u) << object.calls[0];
  object.answers.clear();
  EXPECT_EQ(perl("scalar(() = Qorvex::Api::object($Bridge::last, 'a', 'b'))"), "0");  // the empty list
  // rfind with position 0 tests for a prefix, which leaves out the place in the code that Perl
  // appends to the message.
  EXPECT_EQ(perl("Qorvex::Api::object($Bridge::last, 'a')").rfind("error: not enough args to Qorvex::Api::object()", 0),
            0u);
  // A method of the Perl object calls back.
  object.answers = {"back"};
  const char *result = nullptr;
  // Control goes from C++ to Perl and back into Dispatch before CallList returns. The sub passes
  // 'from' and its own argument, so "w" becomes the second word and no Arg is left: "from w".
  EXPECT_EQ(object.CallList("back", &result, new Arg("w")), 0);
  EXPECT_STREQ(result, "back");
  EXPECT_EQ(object.calls.back(), "from w");
}

TEST_F(ObjectBridge, CallsToThePerlSide) {
  Recorder object("Bridge");
  const char *result = nullptr;
  EXPECT_EQ(object.CallList("echo", &result, new Arg(3)), 0);
  EXPECT_STREQ(result, "echoed");
  EXPECT_EQ(perl("$Bridge::echo"), "3");
  // With a null Arg the sub gets the object alone, so $_[1] is undefined and echo stores 'none'.
  EXPECT_EQ(object.Call("echo", nullptr), 0);
  EXPECT_EQ(perl("$Bridge::echo"), "none");
  EXPECT_EQ(object.CallList("fails", &result, nullptr), 1);
  // result still held "echoed" from the first call; a failing call has to reset it to null.
  EXPECT_EQ(result, nullptr);
  EXPECT_EQ(object.errors, std::vector<std::string>{"method fails\n"});

  const char *const texts[] = {"x", "y"};
  const char *classResult = nullptr;
  // The class name is $_[0] in a class call, so the two texts are $_[1] and $_[2] and join to
  // "xy".
  EXPECT_EQ(object.ClassCallList("twice", &classResult, 2, texts), 0);
  EXPECT_STREQ(classResult, "xy");
  EXPECT_EQ(object.CallList("echo", &result, new Arg("z")), 0);  // a method call leaves it
  EXPECT_STREQ(classResult, "xy");
  EXPECT_EQ(object.ClassCall("twice", 2, texts), 0);
  EXPECT_EQ(object.ClassCall("fails", 0, nullptr), 1);
  EXPECT_EQ(object.errors.back(), "method fails\n");
}

TEST_F(ObjectBridge, NoPerlObject) {
  Recorder owner(nullptr);
  {
    ObjectRef ref(&owner, "Dying");  // made by hand, so that the owner's Error is reached
    EXPECT_EQ(ref.PerlObject(), nullptr);
  }
  EXPECT_EQ(owner.errors, std::vector<std::string>{"no object\n"});
  const char *result = "x";
  // A class whose "new" dies and a missing class name must behave alike: each call answers 1 and
  // the result is null.
  for (Recorder *object : {new Recorder("Dying"), new Recorder(nullptr)}) {
    EXPECT_EQ(object->CallList("echo", &result, new Arg(1)), 1);
    EXPECT_EQ(result, nullptr);
    EXPECT_EQ(object->Call("echo", nullptr), 1);
    EXPECT_EQ(object->ClassCall("twice", 0, nullptr), 1);
    delete object;
  }
}

TEST_F(ObjectBridge, HandlesThatAreNoLiveObjectDie) {
  // Made on the heap so that it can be deleted while $main::kept still refers to the Perl object.
  auto *object = new Recorder("Bridge");
  ASSERT_EQ(perl("$main::kept = $Bridge::last; 1"), "1");
  EXPECT_EQ(perl("scalar(() = Qorvex::Api::object($main::kept, 'a', 'b'))"), "0");
  delete object;
  EXPECT_EQ(perl("Qorvex::Api::object($main::kept, 'a', 'b')").rfind("error: Qorvex::Api::object: object gone", 0),
            0u);
  // Any scalar reference has the shape of a handle, so these get as far as the lookup and fail
  // there like a deleted object. The values in the next loop are no scalar references and get a
  // different message.
  for (const char *made : {"\\(my $x = 12345)", "\\(my $y = 'text')"})
    EXPECT_EQ(perl(std::string("Qorvex::Api::object(") + made + ", 'a', 'b')")
                  .rfind("error: Qorvex::Api::object: object gone", 0),
              0u)
        << made;
  for (const char *other : {"'text'", "[1]", "undef"})
    EXPECT_EQ(perl(std::string("Qorvex::Api::object(") + other + ", 'a', 'b')")
                  .rfind("error: Qorvex::Api::object: invalid object handle", 0),
              0u)
        << other;
  perl("undef $main::kept; 1");
}

}  // namespace
