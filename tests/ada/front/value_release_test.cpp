// The values the parser drops in error recovery: later languages' forms, syntax errors in the Ada 95
// grammar, parsed through the real semantic analysis. Each error drops names, expressions,
// aggregates, associations, subtype indications, choices or declaration heads the actions had made,
// or leaves a case statement without its end (the rows are parsed one after another, as files are);
// each is released once (the leak checker and the address checker watch), and the declarations after
// the error are analysed as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ada/semantics/analysis_fixture.h"

namespace {

// Parses sources whose syntax the grammar rejects and checks that analysis survives the error.
// Each row goes through its own AdaAnalysis; syntaxErrors then confirms that an error was
// reported, and a lookup confirms that a named declaration is still there. The assertions do not
// see a leaked or doubly freed value, so the test has its full worth only when run under the
// memory checkers.
size_t syntaxErrors(const AdaAnalysis &a) {
  size_t n = 0;
  // rfind from position 0 can match only at the start, so a message that merely contains the words
  // further on is not counted.
  for (const AdaMessage &m : a.messages) n += m.text.rfind("syntax error", 0) == 0;
  return n;
}

// form only labels a failure, and text is the whole source, which may hold several units. after is
// the name passed to decl, either a unit such as "After" or a declaration within one such as
// "P.After".
struct Case {
  const char *form;
  const char *text;
  const char *after;  // a declaration the error leaves analysed
};

// To cover another form, pick a source in which something has been built before the error is met.
// In "X, Y : not null R := new Integer'(3 + 4)", for instance, the names X and Y come before the
// word that the grammar rejects.
TEST(DroppedValues, LaterLanguageFormsReleaseWhatTheirActionsMade) {
  // The checked declaration need not follow the error in the text. In the rows with a procedure Q
  // it stands in a package P ahead of Q, in the loop row it is the procedure that holds the error,
  // and the anonymous access component row looks up the record type itself. The rows with
  // unfinished case statements stand together so that state left over from one meets the next, and
  // the exception handler row at the end is parsed after all of them.
  const Case cases[] = {
      {"a formal package's actuals mixed with <>",
       "generic\n   type T is private;\npackage G is\nend G;\n"
       "with G;\ngeneric\n   with package A is new G (T => Integer, others => <>);\npackage After is\nend After;\n",
       "After"},
      {"overriding",
       "package P is\n   type T is tagged null record;\n   overriding procedure Op (X : T);\n   After : Integer;\nend P;\n",
       "P.After"},
      {"an object of a null exclusion",
       "package P is\n   type R is access Integer;\n   X, Y : not null R := new Integer'(3 + 4);\n   After : Integer;\nend P;\n",
       "P.After"},
      {"an object of an anonymous access type",
       "package P is\n   X : access Integer;\n   After : Integer;\nend P;\n", "P.After"},
      {"a component of an anonymous access type",
       "package P is\n   type R is record\n      C, D : access Integer;\n   end record;\n   After : Integer;\nend P;\n",
       "P.R"},
      {"a discriminant of a null exclusion",
       "package P is\n   type A is access Integer;\n   type R (D : not null A) is null record;\n   After : Integer;\nend P;\n",
       "P.After"},
      {"an interface",
       "package P is\n   type I is interface;\n   type T is new I with null record;\n   After : Integer;\nend P;\n",
       "P.After"},
      {"a derivation from a parent and interfaces",
       "package P is\n   type Root is tagged null record;\n   type T is new Root and I with null record;\n"
       "   After : Integer;\nend P;\n",
       "P.After"},
      {"an extended return",
       "package P is\n   function F return Integer;\n   After : Integer;\nend P;\n"
       "package body P is\n   function F return Integer is\n   begin\n      return R : Integer := (2 * 3) + F do\n"
       "         R := R + 1;\n      end return;\n   end F;\nend P;\n",
       "P.After"},
      {"a limited with clause",
       "package Before is\nend Before;\nlimited with Q;\npackage After is\n   X : Integer := (1 + 2) * 3;\nend After;\n",
       "After"},
      {"an aggregate with <>",
       "package P is\n   type R is record\n      A, B : Integer;\n   end record;\n"
       "   X : R := (A => 1 + 2, B => <>);\n   After : Integer;\nend P;\n",
       "P.After"},
      {"a conditional expression",
       "package P is\n   B : Boolean := True;\n   X : Integer := (if B then 1 else 2);\n   After : Integer;\nend P;\n",
       "P.After"},
      {"a loop over a range in error",
       "procedure After is\n   X : Integer := 0;\nbegin\n   for I in 1 .. X + 2 loop\n      X := X + I;\n"
       "   end loop Lp Other;\nend After;\n",
       "After"},
      {"a case alternative in error",
       "procedure After (X : Integer) is\nbegin\n   case X + 1 is\n      when 1 | 2 => null;\n"
       "      when others => null\n   end case;\nend After;\n",
       "After"},
      {"a case alternative's statement in error",
       "package P is\n   After : Integer;\nend P;\n"
       "procedure Q (X : Integer) is\nbegin\n   case X is\n      when 1 => Y := ;\n   end case;\nend Q;\n",
       "P.After"},
      {"a case statement's end without its semicolon",
       "package P is\n   After : Integer;\nend P;\n"
       "procedure Q (X : Integer) is\nbegin\n   case X is\n      when 1 => null;\n   end case\nend Q;\n",
       "P.After"},
      {"a case statement ended by a bare end",
       "package P is\n   After : Integer;\nend P;\n"
       "procedure Q (X : Integer) is\nbegin\n   case X is\n      when 1 => null;\n   end;\nend Q;\n",
       "P.After"},
      {"a case statement ended by end loop",
       "package P is\n   After : Integer;\nend P;\n"
       "procedure Q (X : Integer) is\nbegin\n   case X is\n      when 1 => null;\n   end loop;\nend Q;\n",
       "P.After"},
      {"a return in error after a block in a case alternative",
       "package P is\n   After : Integer;\nend P;\n"
       "procedure Q (X : Integer) is\nbegin\n   case X is\n      when 1 => declare begin null; end;\n"
       "      when 2 => return X'Img (1 .. 2) + ;\n   end case;\nend Q;\n",
       "P.After"},
      {"an if of a case alternative ended by end case",
       "package P is\n   After : Integer;\nend P;\n"
       "procedure Q (X : Integer) is\nbegin\n   case X is\n      when 1 => if X then null; end case;\nend Q;\n",
       "P.After"},

      {"an exception handler in error",
       "procedure After is\nbegin\n   null;\nexception\n   when Constraint_Error | Program_Error =>\n"
       "      raise;;\n   when others => null;\nend After;\n",
       "After"},
  };
  for (const Case &c : cases) {
    // Built inside the loop, so that it is destroyed before the next row. "P.After" is looked up
    // in many rows, and a shared analysis could find the one from an earlier row.
    AdaAnalysis a;
    a.parse({{"p.ada", c.text}});
    // At least one rather than exactly one, because recovery may report further errors after the
    // first. Were there none, the grammar would have accepted the form and the row would no longer
    // test recovery.
    EXPECT_GE(syntaxErrors(a), 1u) << c.form;
    // A plain expectation, so one lost declaration is reported with its form and the remaining
    // rows still run.
    EXPECT_NE(a.decl(c.after), nullptr) << c.form;
  }
}

}  // namespace
