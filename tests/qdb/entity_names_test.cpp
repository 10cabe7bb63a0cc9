/*
 * Checks the unique names built for file-entities of C, Ada, Java, Fortran, Jovial and Pascal, and
 * the letter case in which names are displayed. The naming tests fill a Record with file-entities
 * in memory, pass them to the name builders and compare the resulting text, so no stored database
 * has to be opened. The hashing switch, the display style of each language and the current head's
 * database pointer are shared state that outlives a test. A test that changes one of these puts it
 * back before it ends, because other tests rely on the starting value.
 */
#include "qdb/index/entity_names.h"

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "base/mem.h"
#include "programs/start.h"
#include "qdb/index/entity.h"
#include "qdb/store/file_record.h"
#include "qdb/store/head.h"
#include "qdb/kinds/kind.h"
#include "qdb/kinds/kind_registry.h"

namespace {

// Looks a kind up by its full long name, so the tests need no numeric ids. Zero doubles as "not
// found": it ends the search at the first match and makes the check below fail. That check does
// not stop the test, so a misspelt kind name goes on as kind 0 and may cause further failures.
int32_t kindOf(const char *longName) {
  qdb_kInit();
  int32_t *ids = nullptr;
  int count = qdb_kListEntity(&ids);
  int32_t found = 0;
  for (int i = 0; i < count && !found; i++)
    if (strcmp(qdb_kNameLong(ids[i]), longName) == 0) found = ids[i];
  // The list is allocated by qdb_kListEntity and belongs to the caller, so it is released here
  // before the result is checked.
  memFree(ids, "kindOf");
  EXPECT_NE(found, 0) << longName;
  return found;
}

// Makes a null result comparable: building a std::string from a null pointer is undefined, so null
// becomes the visible text "(null)". It also copies the result, so a later call that writes to the
// same buffer cannot change it.
std::string str(const char *text) { return text ? text : "(null)"; }

// A file record in memory whose file-entities the test fills in. Texts are
// the test's own; file-entities keep their places (the array never grows).
struct Record {
  // Every file-entity added points back to this member, so a Record must stay where it is once
  // filled; a copy's file-entities would still refer to the old one.
  QdbFile file{};
  std::vector<QdbFEntity> fentities;
  // Runs parallel to fentities: the link name of the file-entity at index i is at links[i], and
  // null means it has none.
  std::vector<char *> links;
  // A vector would not do here: when it grows it moves its strings, and a short string may hold
  // its characters inside the object, which would leave the stored char pointers dangling.
  std::deque<std::string> texts;  // keeps its elements in place

  explicit Record(const char *absoluteName = "/p/a.c") {
    // Room for 32 file-entities, which is also the limit. A 33rd push would reallocate and
    // invalidate the pointers that add has returned, the parent pointers and the index computed in
    // link.
    fentities.reserve(32);
    links.assign(32, nullptr);
    file.absoluteName = absoluteName ? keep(absoluteName) : nullptr;
  }
  // Returns a writable copy that lives as long as the Record. Null stays null, so an omitted
  // argument of add reaches the file-entity as a missing text and not as an empty one.
  char *keep(const char *text) {
    if (!text) return nullptr;
    texts.emplace_back(text);
    return texts.back().data();
  }
  // The returned pointer can serve as the parent of a later file-entity, so parents have to be
  // added before their children.
  QdbFEntity *add(const char *kind, const char *name, const char *longName = nullptr,
                  const char *external = nullptr, const char *type = nullptr, QdbFEntity *parent = nullptr) {
    QdbFEntity fe{};
    fe.file = &file;
    fe.kind = kindOf(kind);
    fe.name = keep(name);
    fe.longName = keep(longName);
    fe.externalName = keep(external);
    fe.typeText = keep(type);
    fe.parent = parent;
    fentities.push_back(fe);
    // Array and count are refreshed on each add, so the file record is consistent even when a test
    // calls a builder between two adds.
    file.fentities = fentities.data();
    file.entityCount = (int32_t)fentities.size();
    return &fentities.back();
  }
  // The position in the array picks the slot, so fe must come from this Record. Until the first
  // call file.linkNames is null; afterwards file-entities without a link name have a null slot.
  void link(QdbFEntity *fe, const char *name) {
    links[fe - fentities.data()] = keep(name);
    file.linkNames = links.data();
  }
};

// Covers the parts a C unique text is put together from: name, external name after @E, category
// letter, type text after @Y, parent's text after @P, and @X for a static function. For example,
// parameter p of static function g gives p, @O, then @P with g@X, hence p@O@Pg@X.
TEST(CEntityNames, UniqueTextAndName) {
  Record r("/p/a.c");
  QdbFEntity *file = r.add("C Code File", "a.c", "/p/a.c");
  QdbFEntity *f = r.add("C Function", "f");
  QdbFEntity *g = r.add("C Function Static", "g");
  QdbFEntity *longPlain = r.add("C Function", "aVeryLongFunctionNameIndeed");
  QdbFEntity *typedefT = r.add("C Typedef Type", "T", nullptr, nullptr, "int");
  QdbFEntity *polygons = r.add("C Class Type", "PolygonCollection");
  QdbFEntity *global = r.add("C Object Global", "x", nullptr, "_x");
  QdbFEntity *local = r.add("C Object Local", "i", nullptr, nullptr, nullptr, f);
  QdbFEntity *parameter = r.add("C Parameter", "p", nullptr, nullptr, nullptr, g);
  QdbFEntity *structS = r.add("C Struct Type", "S");
  QdbFEntity *memberShort = r.add("C Public Member Object", "m", nullptr, nullptr, nullptr, structS);
  // A long name equal to the short name counts as no long name, so the parent is still appended:
  // n@O@PS@T. In memberLong the long name S::m differs, so it replaces the name and the parent is
  // left out: S::m@O.
  QdbFEntity *memberEqual = r.add("C Public Member Object", "n", "n", nullptr, nullptr, structS);
  QdbFEntity *memberLong = r.add("C Public Member Object", "m", "S::m", nullptr, nullptr, structS);
  QdbFEntity *memberFunction = r.add("C Public Member Function", "h", "S::h");
  QdbFEntity *macro = r.add("C Macro", "M", nullptr, nullptr, "1");
  QdbFEntity *projectMacro = r.add("C Macro Project", "P", nullptr, nullptr, "1");
  QdbFEntity *staticLocal = r.add("C Object Local Static", "s", nullptr, nullptr, nullptr, f);
  QdbFEntity *unresolved = r.add("C Unresolved Function", "u");
  QdbFEntity *label = r.add("C Asm Label Global", "L");
  QdbFEntity *namespaceN = r.add("C Namespace", "ns");
  QdbFEntity *hashedParent = r.add("C Object Local", "i", nullptr, nullptr, nullptr, polygons);
  QdbFEntity *nested = r.add("C Unnamed Parameter", "q", nullptr, nullptr, nullptr, local);
  QdbFEntity *orphan = r.add("C Object Local", "o");
  QdbFEntity *untypedMacro = r.add("C Macro", "FLAG");

  struct Case {
    QdbFEntity *fe;
    const char *text;
    // Differs from text where a plain function gets the file's absolute name appended, as f
    // becomes f@file=/p/a.c, which separates functions of the same name in different files.
    const char *unique;
  } cases[] = {
      {file, "/p/a.c", "/p/a.c"},  // file kinds: the long name, never hashed
      {f, "f", "f@file=/p/a.c"},
      {g, "g@X", "g@X"},
      {longPlain, "aVeryLongFunctionNameIndeed", "aVeryLongFunctionNameIndeed@file=/p/a.c"},
      {typedefT, "T@T@Yint", "T@T@Yint"},
      {polygons, "#67AFE653393C9F2A", "#67AFE653393C9F2A"},  // PolygonCollection@T, 19 characters
      {global, "x@E_x@O", "x@E_x@O"},
      {local, "i@O@Pf", "i@O@Pf"},
      {parameter, "p@O@Pg@X", "p@O@Pg@X"},
      {memberShort, "m@O@PS@T", "m@O@PS@T"},
      {memberEqual, "n@O@PS@T", "n@O@PS@T"},
      {memberLong, "S::m@O", "S::m@O"},
      {memberFunction, "S::h", "S::h"},  // plain, but members take no "@file="
      {macro, "M@M@Y1", "M@M@Y1"},
      {projectMacro, "P@M", "P@M"},
      {staticLocal, "s@O@Pf", "s@O@Pf"},
      {unresolved, "u", "u"},  // plain, but unresolved: no "@file="
      {label, "L", "L"},       // assembly labels have no category mark
      {namespaceN, "ns@N", "ns@N"},
      {hashedParent, "#5674A5B12C2002F6", "#5674A5B12C2002F6"},  // i@O@P#67AFE653393C9F2A
      {nested, "q@O@Pi@O@Pf", "q@O@Pi@O@Pf"},
      {orphan, "o@O", "o@O"},  // no parent, no "@P"
      {untypedMacro, "FLAG@M@Y", "FLAG@M@Y"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(str(cEntityNameUniqueText(c.fe)), c.text) << c.fe->name;
    EXPECT_EQ(str(cEntityNameUnique(c.fe)), c.unique) << c.fe->name;
    // The general entry point has to choose the C builder from the kind alone and give the same
    // result.
    EXPECT_EQ(str(qdb_eFEntityNameUnique(c.fe)), c.unique) << c.fe->name;
  }
}

TEST(CEntityNames, ParentTextIsHashedInsideTheChildsText) {
  Record r;
  QdbFEntity *ns = r.add("C Namespace", "ns");
  QdbFEntity *cls = r.add("C Unnamed Class Type", "PolygonCollection", nullptr, nullptr, nullptr, ns);
  QdbFEntity *child = r.add("C Unnamed Parameter", "k", nullptr, nullptr, nullptr, cls);
  // The parent's own text PolygonCollection@T@Pns@N is hashed before it is
  // appended; then the child's text k@O@P#6122A6DF8641E061 is hashed in turn.
  EXPECT_EQ(str(cEntityNameUniqueText(child)), "#A17973E00C90A2B7");
  // With hashing off neither level is shortened. The double P in the expected text is the end of
  // the mark @P followed by the first letter of PolygonCollection.
  cEntityNameUniqueHash(0);
  EXPECT_EQ(str(cEntityNameUniqueText(child)), "k@O@PPolygonCollection@T@Pns@N");
  // The switch is global, and other tests expect hashed texts without setting it. A failed EXPECT
  // does not leave the test, so this line is still reached.
  cEntityNameUniqueHash(1);
}

TEST(CEntityNames, HashingSwitch) {
  Record r;
  QdbFEntity *polygons = r.add("C Class Type", "PolygonCollection");
  // The text x@E_very_long_external@O has 24 characters and is hashed, while the same shape with
  // the external name _x, x@E_x@O, has 7 and stays readable in the first test.
  QdbFEntity *external = r.add("C Object Global", "x", nullptr, "_very_long_external");
  cEntityNameUniqueHash(0);
  EXPECT_EQ(str(cEntityNameUniqueText(polygons)), "PolygonCollection@T");
  EXPECT_EQ(str(cEntityNameUniqueText(external)), "x@E_very_long_external@O");
  cEntityNameUniqueHash(1);
  EXPECT_EQ(str(cEntityNameUniqueText(polygons)), "#67AFE653393C9F2A");
  // An external name makes even a global object not plain, so it is hashed.
  EXPECT_EQ(str(cEntityNameUniqueText(external)), "#480534C36E8C53B0");
}

TEST(CEntityNames, RecordWithoutNameAndNullEntity) {
  // Without an absolute file name there is nothing to put after @file=, so the plain function
  // keeps its bare name f.
  Record r(nullptr);
  QdbFEntity *f = r.add("C Function", "f");
  EXPECT_EQ(str(cEntityNameUnique(f)), "f");
  EXPECT_EQ(cEntityNameUniqueText(nullptr), nullptr);
  EXPECT_EQ(cEntityNameUnique(nullptr), nullptr);
  EXPECT_EQ(qdb_eFEntityNameUnique(nullptr), nullptr);
}

TEST(CEntityNames, ResultBuffersAreReused) {
  Record r;
  QdbFEntity *a = r.add("C Function Static", "a");
  QdbFEntity *b = r.add("C Function Static", "b");
  // Copied into a std::string before the second call, so the check on it holds even if both calls
  // write to one buffer. Callers that need two results at once must do the same.
  std::string first = cEntityNameUniqueText(a);
  const char *second = cEntityNameUniqueText(b);
  EXPECT_EQ(first, "a@X");
  EXPECT_STREQ(second, "b@X");
}

// Ada names are folded to lower case and Java names are not; both append the external name after @
// when there is one. So Ada.Text_IO.Put with external name 2 becomes ada.text_io.put@2, and
// Text_IO without one ends after its long name.
TEST(AdaJavaEntityNames, ResolveNames) {
  Record r("/p/pkg.adb");
  QdbFEntity *adaFile = r.add("Ada File", "pkg.adb", "/P/Pkg.adb");
  QdbFEntity *put = r.add("Ada Procedure", "Put", "Ada.Text_IO.Put", "2");
  QdbFEntity *package = r.add("Ada Package", "Text_IO", "Ada.Text_IO");
  QdbFEntity *linked = r.add("Ada Procedure External", "Ext", "Pkg.Ext");
  // An external kind without a link name yields null, although a long name and the external name 7
  // are present; neither is used as a fallback.
  QdbFEntity *unlinked = r.add("Ada Function External", "NoLink", "Pkg.NoLink", "7");
  r.link(linked, "Link_Name");
  QdbFEntity *javaFile = r.add("Java File", "A.java", "/p/A.java");
  QdbFEntity *method = r.add("Java Method Public Member", "method", "pkg.Outer.method", "(I)V");
  QdbFEntity *javaClass = r.add("Java Class Type Public Member", "Outer", "pkg.Outer");

  struct Case {
    QdbFEntity *fe;
    const char *(*resolve)(QdbFEntity *);
    const char *expected;
  } cases[] = {
      {adaFile, adaEntityResolvename, "/P/Pkg.adb"},  // file names keep their case
      {put, adaEntityResolvename, "ada.text_io.put@2"},
      {package, adaEntityResolvename, "ada.text_io"},
      {linked, adaEntityResolvename, "Link_Name"},  // external kinds: the link name as stored
      {unlinked, adaEntityResolvename, "(null)"},
      {javaFile, javaEntityResolvename, "/p/A.java"},
      {method, javaEntityResolvename, "pkg.Outer.method@(I)V"},
      {javaClass, javaEntityResolvename, "pkg.Outer"},
  };
  for (const Case &c : cases) {
    EXPECT_EQ(str(c.resolve(c.fe)), c.expected) << c.fe->name;
    // Each result must also come out of the general entry point, which finds the language from the
    // kind.
    EXPECT_EQ(str(qdb_eFEntityNameUnique(c.fe)), c.expected) << c.fe->name;
  }
  EXPECT_EQ(adaEntityResolvename(nullptr), nullptr);
  EXPECT_EQ(javaEntityResolvename(nullptr), nullptr);
}

TEST(AdaJavaEntityNames, EntityUniqueNameNeedsAnOpenDatabase) {
  Record r;
  QdbFEntity *put = r.add("Ada Procedure", "Put", "Ada.Text_IO.Put", "2");
  QdbFEntity *primary[] = {put};
  QdbEntity entity{};
  entity.id = 1;
  entity.fentityCount = 1;
  entity.fentities = primary;
  // The entity is alone in its ring, so it links to itself.
  entity.ringNext = &entity;
  QdbHead *head = qdb_dbCurrent();
  // An ASSERT, unlike the EXPECTs, ends the test here if a database is already open, before its
  // pointer would be overwritten below.
  ASSERT_EQ(head->db, nullptr);
  EXPECT_EQ(qdbEntityNameUnique(&entity), nullptr);
  alignas(8) char openDatabase[8] = {};  // stands for the open database; only its presence is asked
  head->db = reinterpret_cast<QdbDb *>(openDatabase);
  EXPECT_EQ(str(qdbEntityNameUnique(&entity)), "ada.text_io.put@2");
  EXPECT_EQ(qdbEntityNameUnique(nullptr), nullptr);
  // The array pointer is still set, so this shows that the count decides whether there is a
  // file-entity to name.
  entity.fentityCount = 0;
  EXPECT_EQ(qdbEntityNameUnique(&entity), nullptr);
  // The pointer refers to a local array, so it has to be cleared before the test returns and the
  // array is gone.
  head->db = nullptr;
}

// Fortran, Jovial and Pascal have builders of their own; a kind of no language has no unique name.
TEST(AdaJavaEntityNames, UniqueNameOfOtherLanguages) {
  Record r;
  QdbFEntity *variable = r.add("Fortran Variable", "N");
  QdbFEntity *item = r.add("Jovial Local Variable Item", "It");
  QdbFEntity *count = r.add("Pascal Variable Global", "Count");
  // Without a long name, the part after @L repeats the name. Fortran and Pascal fold it to lower
  // case, N giving n@Ln, while Jovial keeps It as written.
  EXPECT_EQ(str(qdb_eFEntityNameUnique(variable)), "n@Ln");
  EXPECT_EQ(str(qdb_eFEntityNameUnique(item)), "It@LIt");
  EXPECT_EQ(str(qdb_eFEntityNameUnique(count)), "count@Lcount");
  variable->kind = 999999;
  EXPECT_EQ(qdb_eFEntityNameUnique(variable), nullptr);
}

// Each language is a bit of its own, and the functions below are given one at a time.
constexpr int ada = 1, c = 2, fortran = 4, java = 8, jovial = 16, pascal = 32;

// Ada settings count from 0 and styles from 1, so Ada value 3 gives style 4, and values outside 0
// to 4 fall back to 1. For Fortran, Jovial and Pascal the value is the style itself, and one out
// of range, such as 0 or 9, gives 5. C and Java have no style, hence 0.
TEST(DisplayCase, StyleOfSetting) {
  struct Case {
    int language, value, style;
  } cases[] = {
      {ada, 0, 1},      {ada, 1, 2},      {ada, 2, 3},       {ada, 3, 4},      {ada, 4, 5},
      {ada, 5, 1},      {ada, -1, 1},     {fortran, 1, 1},   {fortran, 2, 2},  {fortran, 4, 4},
      {fortran, 5, 5},  {fortran, 0, 5},  {jovial, 1, 1},    {jovial, 3, 3},   {jovial, 9, 5},
      {pascal, 1, 1},   {pascal, 4, 4},   {pascal, 0, 5},    {c, 1, 0},        {java, 1, 0},
  };
  for (const Case &k : cases)
    EXPECT_EQ(qdb_eDisplayStyleOfSetting(k.language, k.value), k.style) << k.language << " " << k.value;
}

// Style 0 asks for the project's setting. An unset project is not the same as a setting of 0:
// Fortran gets style 1 here, but 5 from value 0 in the test above. For Java even a given style 4
// is dropped.
TEST(DisplayCase, StyleGivenOrFromAnUnsetProject) {
  qorvexStart(nullptr);  // the style comes from the project settings
  struct Case {
    int language, style, expected;
  } cases[] = {
      {ada, 3, 3},     {fortran, 5, 5}, {pascal, 2, 2},  // given styles are kept
      {ada, 0, 1},     {fortran, 0, 1}, {jovial, 0, 1}, {pascal, 0, 1},  // an unset project shows names as written
      {c, 0, 0},       {java, 4, 0},
  };
  for (const Case &k : cases)
    EXPECT_EQ(qdb_eDisplayStyle(k.language, k.style), k.expected) << k.language << " " << k.style;
}

// Style 2 is upper case and 3 lower case. Style 4 capitalises the first letter and the one after a
// dot, parenthesis, comma or, except in Fortran, a blank; style 5 does so after an underscore too.
// In a_1b with style 5 the capital due after the underscore passes over the digit and falls on b,
// giving A_1B.
TEST(DisplayCase, Text) {
  struct Case {
    int language, style;
    const char *text, *expected;
  } cases[] = {
      {ada, 4, "text_io.put_line", "Text_io.Put_line"},
      {ada, 5, "text_io.put_line", "Text_Io.Put_Line"},
      {ada, 4, "ada.text_io", "Ada.Text_io"},
      {ada, 2, "ada.text_io", "ADA.TEXT_IO"},
      {ada, 3, "Ada.Text_IO", "ada.text_io"},
      {ada, 1, "Ada.Text_IO", "Ada.Text_IO"},
      {ada, 0, "Ada.Text_IO", "Ada.Text_IO"},  // never set
      {ada, 6, "Ada.Text_IO", "Ada.Text_IO"},  // outside 2 to 5
      {ada, 4, "PUT_LINE", "Put_line"},        // First lowers the rest
      {ada, 4, "double precision", "Double Precision"},
      {jovial, 4, "double precision", "Double Precision"},
      {pascal, 4, "double precision", "Double Precision"},
      {fortran, 4, "double precision", "Double precision"},  // no blank separator in Fortran
      {fortran, 5, "real(kind_a,b)", "Real(Kind_A,B)"},
      {ada, 4, "__x_y", "__X_y"},
      {ada, 5, "__x_y", "__X_Y"},
      {ada, 5, "a_1b", "A_1B"},  // digits are skipped to the next letter
      {ada, 4, "f(a,b)", "F(A,B)"},
      {ada, 4, "x.", "X."},
      {ada, 5, "", ""},
      {ada, 4, "123", "123"},
      {c, 2, "text_io", "text_io"},  // C and Java keep their case
      {java, 3, "Text_IO", "Text_IO"},
  };
  for (const Case &k : cases) {
    // The text is changed in place and keeps its length, so each case works on a writable copy of
    // its literal.
    std::string text = k.text;
    qdb_eDisplayCaseText(text.data(), k.language, k.style);
    EXPECT_EQ(text, k.expected) << k.text << " language " << k.language << " style " << k.style;
  }
  qdb_eDisplayCaseText(nullptr, ada, 2);
}

TEST(DisplayCase, PerLanguageStyle) {
  for (int language : {ada, fortran, jovial, pascal}) {
    qdb_eDisplayCaseSet(language, language == ada ? 4 : 2);
    EXPECT_EQ(qdb_eDisplayCaseGet(language), language == ada ? 4 : 2);
  }
  // Setting a style for C or Java has no effect: reading it back gives 0.
  qdb_eDisplayCaseSet(c, 3);
  qdb_eDisplayCaseSet(java, 3);
  EXPECT_EQ(qdb_eDisplayCaseGet(c), 0);
  EXPECT_EQ(qdb_eDisplayCaseGet(java), 0);

  Record r;
  QdbFEntity *adaFile = r.add("Ada File", "pkg.adb", "/P/pkg.adb");
  QdbFEntity *put = r.add("Ada Procedure", "put_line", "ada.text_io.put_line", nullptr, "double precision");
  QdbFEntity *variable = r.add("Fortran Variable", "count", nullptr, nullptr, "double precision");
  QdbFEntity *function = r.add("C Function", "put_line", "ns::put_line", nullptr, "int");
  // Uses the styles set above: Ada has 4 and Fortran 2. Name, long name and type text are all
  // converted, and a missing long name stays null.
  for (QdbFEntity *fe : {adaFile, put, variable, function}) qdb_eFEntityDisplayCase(fe);
  EXPECT_STREQ(adaFile->name, "pkg.adb");  // file kinds keep their case
  EXPECT_STREQ(adaFile->longName, "/P/pkg.adb");
  EXPECT_STREQ(put->name, "Put_line");
  EXPECT_STREQ(put->longName, "Ada.Text_io.Put_line");
  EXPECT_STREQ(put->typeText, "Double Precision");
  EXPECT_STREQ(variable->name, "COUNT");
  EXPECT_EQ(variable->longName, nullptr);
  EXPECT_STREQ(variable->typeText, "DOUBLE PRECISION");
  EXPECT_STREQ(function->name, "put_line");
  EXPECT_STREQ(function->longName, "ns::put_line");
  qdb_eFEntityDisplayCase(nullptr);

  // Clears the styles for the checks below and also for later tests, since they are kept per
  // language and not per Record.
  for (int language : {ada, fortran, jovial, pascal}) qdb_eDisplayCaseSet(language, 0);
  QdbFEntity *unset = r.add("Pascal File", "prog.pas");
  QdbFEntity *fortranVariable = r.add("Fortran Variable", "MixedCase_name");
  qdb_eFEntityDisplayCase(unset);
  qdb_eFEntityDisplayCase(fortranVariable);
  EXPECT_STREQ(fortranVariable->name, "MixedCase_name");  // a style never set changes nothing
}

}  // namespace
