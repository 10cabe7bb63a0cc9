// The .ali reader on a text written here in the form gcc -c -gnatc writes: units and their with
// lines, the D records' unit names, and the entities of the X sections with their references.
#include "tests/ada/gnat_xref.h"
#include "tests/ada/xref_compare.h"

#include <gtest/gtest.h>

#include <tuple>

#include "tests/ada/runtime_project.h"
#include "tests/base/test_support.h"

namespace {

const char *const kAli =
    "V \"GNAT Lib v12\"\n"
    "A -gnatc\n"
    "P NO FX\n"
    "\n"
    "U shop%b\t\tshop.adb\t\t1a2b3c4d OO PK\n"
    "W ada%s\t\tada.ads\t\tada.ali\n"
    "W ada.text_io%s\t\ta-textio.adb\t\ta-textio.ali\n"
    "Z system%s\t\tsystem.ads\t\tsystem.ali\n"
    "\n"
    "U shop%s\t\tshop.ads\t\t5e6f7a8b EE OO PK\n"
    "\n"
    "D ada.ads\t\t20220819080952 76789da1 ada%s\n"
    "D a-textio.ads\t\t20220819080952 1b2c3d4e ada.text_io%s\n"
    "D shop.ads\t\t20261219125842 5b9830f9 shop%s\n"
    "D shop.adb\t\t20261219125842 e932529c shop%b\n"
    "G a e\n"
    "X 2 a-textio.ads\n"
    "50K13*Text_IO 4|1w10 1r5\n"
    "400U14*Put_Line 4|12s13\n"
    "X 3 shop.ads\n"
    "1K9*Shop 6e9 4|3b14 30t9\n"
    "3V13*Total{integer} 3>20 4|5b13 10l8 10t13\n"
    ". 21s19\n"
    "4U14*Sell 4|12b14 25t11\n"
    "5U14*Buy=4:14 4|22s7\n"
    "X 4 shop.adb\n"
    "14U17 Log 14b17 16t10 24s10[18]\n"
    "18K12 Units[2|5] 20r4\n"
    "20V13 \"+\"{integer} 20>19 23s20\n";

TEST(GnatXref, UnitsWithLinesAndTheUnitsOfFiles) {
  GnatXref x;
  ASSERT_TRUE(x.add(kAli));
  ASSERT_EQ(x.units().size(), 2u);
  const GnatUnit &body = x.units()[0];
  EXPECT_EQ(std::tie(body.name, body.body, body.file), std::make_tuple(std::string("shop"), true, std::string("shop.adb")));
  EXPECT_EQ(body.withs, (std::vector<std::string>{"ada", "ada.text_io"}));  // the Z line is not a with
  EXPECT_TRUE(body.attributes.count("PK"));
  EXPECT_FALSE(x.units()[1].body);
  EXPECT_TRUE(x.units()[1].withs.empty());
  const std::vector<std::pair<std::string, std::string>> files = {
      {"a-textio.ads", "ada.text_io"}, {"shop.adb", "shop"}, {"shop.ads", "shop"}, {"other.ads", ""}};
  for (const auto &[file, unit] : files) EXPECT_EQ(x.unitOfFile(file), unit) << file;
}

TEST(GnatXref, EntitiesWithTheirDeclarationsAndReferences) {
  GnatXref x;
  ASSERT_TRUE(x.add(kAli));
  struct Row {
    const char *file;
    int line, column;
    char type;
    bool library;
    const char *name;
    std::vector<GnatRef> refs;
  };
  const std::vector<Row> rows = {
      {"a-textio.ads", 50, 13, 'K', true, "Text_IO", {{"shop.adb", 1, 5, 'r'}, {"shop.adb", 1, 10, 'w'}}},
      {"a-textio.ads", 400, 14, 'U', true, "Put_Line", {{"shop.adb", 12, 13, 's'}}},
      {"shop.ads", 1, 9, 'K', true, "Shop", {{"shop.adb", 3, 14, 'b'}, {"shop.adb", 30, 9, 't'}, {"shop.ads", 6, 9, 'e'}}},
      // a continuation line goes on in the file the line before ended in
      {"shop.ads", 3, 13, 'V', true, "Total",
       {{"shop.adb", 5, 13, 'b'}, {"shop.adb", 10, 8, 'l'}, {"shop.adb", 10, 13, 't'}, {"shop.adb", 21, 19, 's'},
        {"shop.ads", 3, 20, '>'}}},
      {"shop.adb", 14, 17, 'U', false, "Log",
       {{"shop.adb", 14, 17, 'b'}, {"shop.adb", 16, 10, 't'}, {"shop.adb", 24, 10, 's', 18}}},
      {"shop.adb", 18, 12, 'K', false, "Units", {{"shop.adb", 20, 4, 'r'}}},
      {"shop.adb", 20, 13, 'V', false, "\"+\"", {{"shop.adb", 20, 19, '>'}, {"shop.adb", 23, 20, 's'}}},
  };
  for (const Row &row : rows) {
    const GnatEntity *e = x.at(row.file, row.line, row.column);
    ASSERT_NE(e, nullptr) << row.name;
    EXPECT_EQ(std::tie(e->type, e->library, e->name), std::tie(row.type, row.library, row.name)) << row.name;
    EXPECT_EQ(std::vector<GnatRef>(e->refs.begin(), e->refs.end()), row.refs) << row.name;
  }
  EXPECT_EQ(x.find("shop.ads", 4, "SELL"), x.at("shop.ads", 4, 14));  // names in any case
  EXPECT_EQ(x.find("shop.ads", 4, "Buy"), nullptr);
  const GnatEntity *buy = x.at("shop.ads", 5, 14);
  ASSERT_NE(buy, nullptr);
  EXPECT_EQ(std::tie(buy->renamesLine, buy->renamesColumn), std::make_tuple(4, 14));
  const std::vector<std::pair<const char *, bool>> subprograms = {{"Put_Line", true}, {"Text_IO", false}};
  for (const auto &[name, yes] : subprograms) {
    bool found = false;
    for (const auto &[key, e] : x.entities())
      if (e.name == name) found = e.isSubprogram();
    EXPECT_EQ(found, yes) << name;
  }
}

// Two .ali files that both refer to one spec's entity give it once, with the references of both.
TEST(GnatXref, TheEntitiesOfTwoFilesAreMerged) {
  GnatXref x;
  ASSERT_TRUE(x.add(kAli));
  ASSERT_TRUE(x.add("V \"GNAT Lib v12\"\nU main%b\tmain.adb\t0 SU\nW shop%s\tshop.adb\tshop.ali\n"
                    "D shop.ads\t\t1 2 shop%s\nD main.adb\t\t1 2 main%b\nX 1 shop.ads\n4U14*Sell 2|7s4\n"));
  const GnatEntity *sell = x.at("shop.ads", 4, 14);
  ASSERT_NE(sell, nullptr);
  EXPECT_EQ(std::vector<GnatRef>(sell->refs.begin(), sell->refs.end()),
            (std::vector<GnatRef>{{"main.adb", 7, 4, 's'}, {"shop.adb", 12, 14, 'b'}, {"shop.adb", 25, 11, 't'}}));
  EXPECT_EQ(x.units().size(), 3u);
  EXPECT_FALSE(x.add("not an ali file\n"));
}

// The bodies whose Essential complexity must be 1, found from their text.
TEST(XrefSimpleBody, OnlyStructuredStatementsAndALastReturn) {
  const std::vector<std::pair<const char *, bool>> rows = {
      {"procedure p is\nbegin\n   x := 1;\n   q (x);\n   null;\nend p;\n", true},
      {"function f return integer is\nbegin\n   if a then\n      x := 1;\n   elsif b then null;\n   else null;\n"
       "   end if;\n   return x;\nend f;\n", true},
      {"procedure p is\nbegin\n   case x is\n      when 1 => null;\n      when others => null;\n   end case;\n"
       "   for i in 1 .. 3 loop\n      while b loop\n         null;\n      end loop;\n   end loop;\nend;\n", true},
      {"procedure p is\nbegin\n   for i in 1 .. 3 loop\n      exit when b;\n   end loop;\nend p;\n", false},
      {"procedure p is\nbegin\n   loop\n      null;\n   end loop;\nend p;\n", false},
      {"procedure p is\nbegin\n   if b then\n      return;\n   end if;\n   null;\nend p;\n", false},
      {"function f return integer is\nbegin\n   if b then\n      return 1;\n   end if;\n   return 2;\nend f;\n", false},
      {"procedure p is\nbegin\n   null;\nexception\n   when others => null;\nend p;\n", false},
      {"procedure p is\n   procedure q is\n   begin\n      null;\n   end q;\nbegin\n   q;\nend p;\n", false},
      {"procedure p is\nbegin\n   raise e;\nend p;\n", false},
      {"procedure p is\nbegin\n   <<l>> goto l;\nend p;\n", false},
  };
  for (const auto &[body, simple] : rows) EXPECT_EQ(xrefSimpleBody(body), simple) << body;
}

// The texts written into the folder; their paths, and their names added to names.
std::vector<std::string> writtenSources(const TempDir &folder,
                                        const std::vector<std::pair<std::string, std::string>> &texts,
                                        std::set<std::string> &names) {
  std::vector<std::string> paths;
  for (const auto &[name, text] : texts) {
    paths.push_back(folder.at(name));
    writeFile(paths.back(), text);
    names.insert(name);
  }
  return paths;
}

// The units figure: each unit compared by its declaration (its unit declaration, or its body without one) with
// the class of the first entity of its name there, which gcc marks library-level except for a child
// of a generic unit; units whose declaration is outside the project or excluded, and units with an
// ancestor the project does not declare (only its body is of the project), left out.
TEST(XrefCompare, EachUnitIsComparedByItsDeclaration) {
  TempDir sources;
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"n.ads", "package N is\n   generic\n   package N is\n   end N;\nend N;\n"},
      {"gp.ads", "generic\npackage GP is\nend GP;\n"},
      {"gp-c.ads", "generic\npackage GP.C is\nend GP.C;\n"},
      {"q.adb", "package body Q is\nend Q;\n"},
      {"r.ads", "package R is\nend R;\n"},
      {"p2.adb", "package body P2 is\nend P2;\n"},
      {"p2-child.ads", "package P2.Child is\nend P2.Child;\n"},
      {"s.ads", "package S is\nend S;\n"},
  };
  std::set<std::string> names;
  AdaProjectAnalysis analysis(writtenSources(sources, texts, names));
  ASSERT_EQ(analysis.status, 0);
  GnatXref x;
  const char *const alis[] = {
      "V \"GNAT Lib v12\"\nU n%s\tn.ads\t0 PK\nX 1 n.ads\n1K9*N 5e5\n3k12*N 4e8\n",
      "V \"GNAT Lib v12\"\nU gp%s\tgp.ads\t0 PK GE\nX 1 gp.ads\n2k9*GP 3e8\n",
      "V \"GNAT Lib v12\"\nU gp.c%s\tgp-c.ads\t0 PK GE\nX 1 gp.ads\n2k9*GP 2|2r9\nX 2 gp-c.ads\n2k12 C 1|2k9 2|3e10\n",
      "V \"GNAT Lib v12\"\nU q%b\tq.adb\t0 PK\nU q%s\tq.ads\t0 PK\nX 1 q.ads\n1K9*Q 2e6 2|1b14 2t6\n",
      "V \"GNAT Lib v12\"\nU r%s\tr.ads\t0 PK\nX 1 r.ads\n1K9*R 2e6\n",
      "V \"GNAT Lib v12\"\nU p2%b\tp2.adb\t0 PK\nU p2%s\tp2.ads\t0 PK\nX 1 p2.ads\n1K9*P2 2e7 2|1b14 2t7\n",
      "V \"GNAT Lib v12\"\nU p2.child%s\tp2-child.ads\t0 PK\nX 1 p2-child.ads\n1K12*Child 2e12\n",
      // gcc's class and the database's differ: a miss
      "V \"GNAT Lib v12\"\nU s%s\ts.ads\t0 PK\nX 1 s.ads\n1k9*S 2e6\n",
  };
  for (const char *ali : alis) ASSERT_TRUE(x.add(ali));
  const XrefComparison c = compareWithGnat(x, names, {"r.ads"});
  EXPECT_EQ(c.units.expected, 4u);  // N, GP, GP.C, S
  EXPECT_EQ(c.units.misses, std::vector<std::string>{"unit generic package s is Ada Package"});
  EXPECT_EQ(c.undeclaredUnits, 3u);  // Q and P2 (their unit declarations are not of the project), R (excluded)
  EXPECT_EQ(c.orphanUnits, 1u);      // P2.Child: P2's unit declaration is not of the project
}

// Calls through a renaming: the database's call of the renaming counts for the renamed subprogram,
// and the caller that made it stays the callee of its own callers.
TEST(XrefCompare, ACallThroughARenamingCountsForTheRenamedOnly) {
  TempDir sources;
  const std::vector<std::pair<std::string, std::string>> texts = {
      {"p.ads", "package P is\n   procedure A;\n   procedure B renames A;\n   procedure C;\n   procedure D;\nend P;\n"},
      {"p.adb", "package body P is\n   procedure A is begin null; end A;\n   procedure C is begin B; A; end C;\n"
                "   procedure D is begin C; end D;\nend P;\n"},
  };
  std::set<std::string> names;
  AdaProjectAnalysis analysis(writtenSources(sources, texts, names));
  ASSERT_EQ(analysis.status, 0);
  GnatXref x;
  ASSERT_TRUE(x.add("V \"GNAT Lib v12\"\nU p%b\tp.adb\t0 PK\nU p%s\tp.ads\t0 PK\n"
                    "D p.ads\t\t1 2 p%s\nD p.adb\t\t1 2 p%b\nX 1 p.ads\n1K9*P 6e5 2|1b14 5t5\n"
                    "2U14*A 3r24 2|2b14 2t35 3s28\n3U14*B=3:24 2|3s25\n4U14*C 2|3b14 3t35 4s25\n"
                    "5U14*D 2|4b14 4t35\n"));
  const XrefComparison c = compareWithGnat(x, names, {});
  EXPECT_EQ(c.callRecall.misses, std::vector<std::string>{});
  EXPECT_EQ(c.callPrecision.misses, std::vector<std::string>{});
  EXPECT_EQ(c.callRecall.expected, 2u);  // C calls A (through B, and itself), D calls C
}

}  // namespace

