// The class pages over the real C/C++ information trees (the other class-page
// tests use a double): a class with a public member function and a private
// member object gets its title, its access groups and its member rows.
#include <gtest/gtest.h>

#include <string>

#include "analyse_c/host_callback.h"
#include "publish/export/class_pages.h"
#include "tests/analyse_c/host_log.h"
#include "tests/qdb/db_fixture.h"

namespace {

TEST(ClassPagesOverCInfo, TitleGroupsAndMembers) {
  DbFixture db(4);
  db.begin();
  QdbWEntity *file = db.file("widget.h", "c header file");
  QdbWEntity *widget = db.entity("Widget", "c class type");
  db.ref(file, widget, "c define", 1);
  QdbWEntity *draw = db.entity("draw", "c public member function", widget, "Widget::draw");
  db.ref(widget, draw, "c declare", 2);
  QdbWEntity *count = db.entity("count_", "c private member object", widget, "Widget::count_");
  db.ref(widget, count, "c define", 3);
  db.endFile();
  db.end();
  HostLog::clear();
  qorcSetMsgFunc(HostLog::callback, QORC_MODE_CLASS_PAGES);
  std::string txt = db.path("txt"), html = db.path("html");
  EXPECT_EQ(repc_Generate(txt.c_str(), html.c_str()), 0);
  qorcClearMsgFunc();

  std::string page = readFile(html + "/cl/Widget.html");
  EXPECT_NE(page.find("<h1>Class Widget</h1>\n"), std::string::npos) << page;
  size_t functions = page.find("<h2>Public Functions</h2>\n<p>"), objects = page.find("<h2>Private Objects</h2>\n<p>");
  ASSERT_NE(functions, std::string::npos) << page;
  ASSERT_NE(objects, std::string::npos) << page;
  EXPECT_NE(page.find("draw", functions), std::string::npos) << page;
  EXPECT_NE(page.find("count_", objects), std::string::npos) << page;
  std::string text = readFile(txt + "/Widget.txt");
  EXPECT_EQ(text.rfind("Class Widget\n", 0), 0u) << text;
  EXPECT_NE(text.find("\nMembers\n  "), std::string::npos) << text;
}

}  // namespace
