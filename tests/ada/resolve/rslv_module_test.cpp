// The resolver module's state: its messages, the error text kept across a null text, the
// switches' start values and the exception reference code that a new start keeps.
#include <gtest/gtest.h>

#include <string>

#include "ada/resolve/rslv.h"
#include "base/mem.h"

namespace {

// Copies a printed message and releases the original, which belongs to the caller. A null becomes
// "(null)", since a std::string can't be built from a null pointer.
std::string take(char *text) {
  std::string s = text ? text : "(null)";
  memFree(text, "test");
  return s;
}

struct Module : ::testing::Test {
  Module() { rslvInit(nullptr); }
  // The exception reference code and the error code both survive rslvInit, so they are put back
  // here to keep one test from influencing the next.
  ~Module() override {
    rslvErrClear();
    rslvExcptnRefUse();
    rslv_Finish();
  }
};

TEST_F(Module, Messages) {
  const struct {
    int code;
    const char *expected;
  } cases[] = {
      {101, "E: Name or expreession is not of required type."},
      {104, "E: Name or expression is not of a scaler type."},
      {106, "E: Name is not an array."},
      {115, "E: Package standard not found in database."},
      {129, "E: Expression which is requiered to be boolean is not boolean."},
      {102, "E: "},
      {130, "E: "},
      {133, "E: "},
      {138, "E: "},
  };
  for (const auto &c : cases) {
    // Codes such as 102 and 130 have no message of their own, so printing them yields just the
    // prefix.
    rslv_ErrSet(c.code, "X");
    EXPECT_EQ(take(rslvErrPrint("E: ")), c.expected) << c.code;
  }
  rslvErrClear();
  EXPECT_EQ(take(rslvErrPrint(nullptr)), "No current error in the RSLV module.");
}

TEST_F(Module, ErrorText) {
  EXPECT_STREQ(rslvErrText(), "");
  EXPECT_EQ(rslv_ErrSet(101, "A + B"), 101);
  // A null text replaces the code but keeps the earlier text, so 103 is reported with "A + B".
  EXPECT_EQ(rslv_ErrSet(103, nullptr), 103);
  EXPECT_EQ(rslvErrCode(), 103);
  EXPECT_EQ(rslv_ErrCode(), 103);
  EXPECT_STREQ(rslvErrText(), "A + B");
  rslvErrClear();
  EXPECT_EQ(rslvErrCode(), 0);
  EXPECT_STREQ(rslvErrText(), "A + B");
}

TEST_F(Module, Switches) {
  EXPECT_EQ(rslv_CallMatch(), 1);
  EXPECT_EQ(rslv_EndRef(), 0);
  EXPECT_EQ(rslv_UnknownEntities(), 1);
  EXPECT_EQ(rslv_ExcptnRef(), 3);
  // Each switch is moved off its start value first, otherwise the second rslvInit would show
  // nothing.
  rslvCallMatchOff();
  rslvEndRefOn();
  rslvUnknownEntitiesOff();
  rslvExcptnRefHandle();
  EXPECT_EQ(rslv_ExcptnRef(), 8);
  rslvExcptnRefRaise();
  // A new start resets the switches but keeps the exception reference code and the error code.
  rslv_ErrSet(116, "X");
  rslvInit(nullptr);
  EXPECT_EQ(rslv_CallMatch(), 1);
  EXPECT_EQ(rslv_EndRef(), 0);
  EXPECT_EQ(rslv_UnknownEntities(), 1);
  EXPECT_EQ(rslv_ExcptnRef(), 7);
  EXPECT_EQ(rslvErrCode(), 116);
  // The new start empties the text although the code 116 stays.
  EXPECT_STREQ(rslvErrText(), "");
  rslvExcptnRefUse();
  EXPECT_EQ(rslv_ExcptnRef(), 3);
}

TEST_F(Module, MessageCallbackIsKept) {
  // The lambda captures nothing, so it converts to a plain function pointer that can be compared.
  RslvMsgFunc callback = [](int, const char *, int, float, const char *) {};
  rslvMsgCallbackSet(callback);
  EXPECT_EQ(rslv_MsgCallback(), callback);
  rslvMsgCallbackSet(nullptr);
}

}  // namespace
