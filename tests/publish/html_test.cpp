// The page writer: the bytes of each emitter, long formatted texts, an
// unopenable file; and the three escapes every page and file name uses.
#include "publish/html.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "base/mem.h"
#include "publish/escape.h"
#include "tests/base/test_support.h"

namespace {

// Runs the emitters on a new page in a directory of its own and gives back the file's bytes.
// Nothing here calls close: the inner block ends the page's life before readFile runs, so text the
// page was still gathering has reached the file by then.
std::string written(const std::function<void(Html &)> &emit) {
  TempDir dir;
  std::string path = dir.at("page.html");
  {
    // The constructor takes a format, so the path goes in as an argument; a percent sign in it is
    // then not read as a conversion.
    Html page("%s", path.c_str());
    EXPECT_EQ(page.error(), 0);
    emit(page);
  }
  return readFile(path);
}

// Each case has a page to itself, so the expected bytes are the whole file, newlines included.
// Emitters that take 1 or 0 open and close their element.
TEST(Html, EmitterBytes) {
  // Kept apart because html(1) writes this doctype and a newline ahead of its own tag, so the
  // "html" case expects it as well.
  const std::string strict =
      "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" \"http://www.w3.org/TR/html4/strict.dtd\">";
  struct Case {
    const char *name;
    std::function<void(Html &)> emit;
    std::string bytes;
  };
  // The rows also fix which emitters escape: title, link and text turn '<' into "&lt;", while put,
  // write and printf pass it through, so their callers must escape first. A null attribute gives
  // the plain opening tag, and fontWith(0, "x") closes the element and ignores the attribute.
  const Case cases[] = {
      {"doctype 0", [](Html &h) { h.doctype(0); }, strict},
      {"doctype 1", [](Html &h) { h.doctype(1); },
       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\" \"http://www.w3.org/TR/html4/loose.dtd\">"},
      {"doctype 2", [](Html &h) { h.doctype(2); },
       "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Frameset//EN\" \"http://www.w3.org/TR/html4/frameset.dtd\">"},
      {"html", [](Html &h) { h.html(1), h.html(0); }, strict + "\n<html></html>\n"},
      {"head", [](Html &h) { h.head(1), h.head(0); }, "<head></head>\n"},
      {"title", [](Html &h) { h.title("%s <x> & %d", "a", 1); }, "\n<title>a &lt;x&gt; &amp; 1</title>\n"},
      {"meta", [](Html &h) { h.metaCharset(); },
       "<meta http-equiv='Content-Type' content='text/html; charset=utf-8'>\n"},
      {"body", [](Html &h) { h.body(1), h.body(0); }, "<body bgcolor='#ffffff' TEXT='#000000'></body>"},
      {"pre", [](Html &h) { h.pre(1), h.pre(0); }, "<pre></pre>\n"},
      {"bold", [](Html &h) { h.bold(1), h.bold(0); }, "<b></b>"},
      {"italic", [](Html &h) { h.italic(1), h.italic(0); }, "<i></i>"},
      {"underline", [](Html &h) { h.underline(1), h.underline(0); }, "<u></u>"},
      {"font", [](Html &h) { h.font(1), h.font(0); }, "<font></font>"},
      {"fontWith", [](Html &h) { h.fontWith(1, "size=2"), h.fontWith(1, nullptr), h.fontWith(0, "x"); },
       "<font size=2><font></font>"},
      {"div", [](Html &h) { h.div(1), h.div(0); }, "<div></div>"},
      {"divWith", [](Html &h) { h.divWith(1, "id='a'"), h.divWith(1, nullptr), h.divWith(0, nullptr); },
       "<div id='a'><div></div>"},
      {"center", [](Html &h) { h.center(1), h.center(0); }, "<div align='center'></div>\n"},
      {"ul", [](Html &h) { h.ul(1), h.ul(0); }, "<ul></ul>"},
      {"li", [](Html &h) { h.li(1), h.li(0); }, "<li></li>\n"},
      {"br", [](Html &h) { h.br(); }, "<br>\n"},
      {"link", [](Html &h) { h.link("a.html", "x<y", "main"); }, "<a href='a.html' target='main'>x&lt;y</a>"},
      {"linkNew", [](Html &h) { h.linkNew("a.html", "t"); }, "<a href='a.html' target='_blank'>t</a>"},
      {"imageLink", [](Html &h) { h.imageLink("a.html", "i.gif"); }, "<a href='a.html'><img src='i.gif'></a>"},
      {"mailLink", [](Html &h) { h.mailLink("x@y", "mail"); }, "<a href='mailto:x@y'>mail</a>"},
      {"option", [](Html &h) { h.option("1", "one", 1), h.option("2", "two", 0); },
       "<OPTION SELECTED VALUE='1'>one\n<OPTION VALUE='2'>two\n"},
      {"script", [](Html &h) { h.script("root.js"); }, "<script language='JavaScript' src='root.js'></script>\n"},
      {"scriptBlock", [](Html &h) { h.scriptBlock(1), h.scriptBlock(0); },
       "<script language='JavaScript'>\n</script>\n"},
      {"comment", [](Html &h) { h.comment("n=%d", 3); }, "<!-- n=3 -->\n"},
      {"button", [](Html &h) { h.button("Go", "go()"); }, "<input type='button' value='Go' onClick='go()'>"},
      {"area", [](Html &h) { h.area(1, 2, 3, 4, "e.html", "e"); },
       "<AREA SHAPE='rect' COORDS='1,2,3,4' HREF=\"e.html\" ALT='e'>\n"},
      {"quote", [](Html &h) { h.quote(); }, "\""},
      {"raw", [](Html &h) { h.put("<a>"), h.write("&"), h.newline(), h.line("l"), h.lineBreak("b"); },
       "<a>&\nl\nb\n<br>\n"},
      {"text", [](Html &h) { h.text("<&>"); }, "&lt;&amp;&gt;"},
      {"printf", [](Html &h) { h.printf("%s-%d", "<p>", 2); }, "<p>-2"},
  };
  for (const Case &c : cases) EXPECT_EQ(written(c.emit), c.bytes) << c.name;
}

// 10000 characters go once through printf, which does not escape, and once through title, which
// does; a fixed-size formatting buffer on either way would cut the text. The page's own name is
// formatted too, hence the check of a 205-character file name.
TEST(Html, LongFormattedTextsAreWrittenWhole) {
  std::string big(10000, 'x');
  EXPECT_EQ(written([&](Html &h) { h.printf("[%s]", big.c_str()); }), "[" + big + "]");
  EXPECT_EQ(written([&](Html &h) { h.title("%s", big.c_str()); }), "\n<title>" + big + "</title>\n");
  TempDir dir;
  std::string longName = dir.at(std::string(200, 'n') + ".html");
  Html page("%s", longName.c_str());
  EXPECT_STREQ(page.fileName(), longName.c_str());
}

// The parent directory does not exist and the page must not create it. Emitters and flush stay
// callable on such a page and do nothing, so callers need not test error() before each call. The
// existence checks come after the block, so that the destructor is covered too.
TEST(Html, UnopenableFileSetsTheErrorAndWritesNothing) {
  TempDir dir;
  std::string path = dir.at("missing/page.html");
  {
    Html page("%s", path.c_str());
    EXPECT_EQ(page.error(), 1);
    page.html(1);
    page.line("x");
    page.flush();
  }
  EXPECT_FALSE(filExists(path.c_str()));
  EXPECT_FALSE(filExists(dir.at("missing").c_str()));
}

// The order is small, large, small, large, so both changes between gathered and direct writing are
// met. If a large piece went out before the gathered "a", the file would begin with an x.
TEST(Html, LargePiecesKeepTheirPlace) {
  const std::string big(200 * 1024, 'x');  // written from where it is, after what is gathered
  EXPECT_EQ(written([&](Html &h) {
              h.put("a");
              h.put(big.c_str());
              h.line("b");
              h.put(big.c_str());
            }),
            "a" + big + "b\n" + big);
}

// /dev/full opens for writing and fails every write with ENOSPC, as a full disk does.
TEST(Html, AFullDiskIsAnErrorAtTheWriteOrTheClose) {
  {
    Html page("%s", "/dev/full");
    EXPECT_EQ(page.error(), 0);
    page.line("a small page is gathered and written when it is closed");
    // Still 0 because the line is only held in memory; a caller that asks error() before close()
    // would miss the full disk.
    EXPECT_EQ(page.error(), 0);
    EXPECT_EQ(page.close(), 1);
    EXPECT_EQ(page.error(), 1);
    EXPECT_EQ(page.errorNumber(), ENOSPC);
    EXPECT_EQ(page.close(), 1);  // asked again, the same answer
  }
  {
    Html page("%s", "/dev/full");
    // 204800 bytes are more than the page gathers, so the write fails inside put and the error
    // shows without a close.
    page.put(std::string(200 * 1024, 'x').c_str());  // a large page goes out on the way
    EXPECT_EQ(page.error(), 1);
    EXPECT_EQ(page.errorNumber(), ENOSPC);
    page.line("nothing more is tried");
    EXPECT_EQ(page.close(), 1);
  }
  TempDir dir;
  std::string path = dir.at("page.html");
  {
    Html page("%s", path.c_str());
    page.line("whole");
    // After a good close the page keeps its answer: a later line is dropped without becoming an
    // error, and a second close gives 0 again.
    EXPECT_EQ(page.close(), 0);
    EXPECT_EQ(page.errorNumber(), 0);
    page.line("after the close");  // nothing: the file is closed
    EXPECT_EQ(page.close(), 0);
  }
  EXPECT_EQ(readFile(path), "whole\n");
  // Nothing was opened here, yet close still reports the failure, and errorNumber keeps the reason
  // the open gave.
  Html missing("%s", dir.at("missing/page.html").c_str());
  EXPECT_EQ(missing.close(), 1);
  EXPECT_EQ(missing.errorNumber(), ENOENT);
}

TEST(Escape, Table) {
  struct Case {
    std::string (*escape)(std::string_view);
    std::string input, output;
  };
  // escHtml does not recognise text that is already escaped, so "&lt;" becomes "&amp;lt;" and
  // escaping twice shows. escJsString breaks up "</" so that no string can end its script element,
  // and writes U+2028 and U+2029 as escapes; a cut-off sequence at the end stays as it is. In
  // escPathComponent "." and ".." get a leading underscore because they name directories, while
  // "..." is an ordinary name. escHref works byte by byte, so a two-byte letter gives two escapes.
  const Case cases[] = {
      {escHtml, "< &\"/+'\\", "&lt; &amp;&quot;&#47;&#43;&#39;&#92;"},
      {escHtml, "&lt;", "&amp;lt;"},
      {escHtml, "caf\xc3\xa9", "caf\xc3\xa9"},
      {escJsString, "a'b\"c\\d", "a\\'b\\\"c\\\\d"},
      {escJsString, "l1\nl2\rl3", "l1\\nl2\\rl3"},
      {escJsString, "</script></b>", "<\\/script><\\/b>"},
      {escJsString, "x\xe2\x80\xa8y\xe2\x80\xa9z", "x\\u2028y\\u2029z"},
      {escJsString, std::string("t\tu\x01", 4), "t\\u0009u\\u0001"},
      {escJsString, "caf\xc3\xa9 <b>", "caf\xc3\xa9 <b>"},
      {escJsString, "a<b<", "a<b<"},
      {escJsString, "x<//y", "x<\\//y"},
      {escJsString, "\xe2\x82\xac" "5 \xe2\x80", "\xe2\x82\xac" "5 \xe2\x80"},
      {escJsString, "'\x7f'", "\\'\\u007f\\'"},
      {escPathComponent, "a/b", "a_b"},
      {escPathComponent, "x\\y", "x_y"},
      {escPathComponent, "..", "_.."},
      {escPathComponent, ".", "_."},
      {escPathComponent, "", "_"},
      {escPathComponent, "a\nb\x7f", "a_b_"},
      {escPathComponent, "...", "..."},
      {escPathComponent, "core set", "core set"},
      {escHref, "core set/1%", "core%20set%2F1%25"},
      {escHref, "a-b_c.d~e", "a-b_c.d~e"},
      {escHref, "\xc3\xa9", "%C3%A9"},
  };
  for (const Case &c : cases) EXPECT_EQ(c.escape(c.input), c.output) << c.input;
}

// The caller owns the converted text and gives it back with memFree. Null stays null and needs no
// freeing.
TEST(Escape, ConvertGivesANewText) {
  char *text = Html::convert("a<b");
  EXPECT_STREQ(text, "a&lt;b");
  memFree(text, "test");
  EXPECT_EQ(Html::convert(nullptr), nullptr);
}


// A page whose file holds its bytes already keeps its time; one that differs anywhere, or is shorter
// or longer than the file, is written and ends where the page ends.
TEST(Html, APageThatIsThereAlreadyIsNotWrittenAgain) {
  TempDir dir;
  const std::string path = dir.at("page.html");
  // Hands the text over seven bytes at a time, so "first page" arrives as "first p" and "age" and
  // the comparison with the file has to carry on across pieces. An empty text makes no put call at
  // all; the page is just opened and closed.
  auto write = [&](const std::string &text) {
    Html page("%s", path.c_str());
    for (size_t at = 0; at < text.size(); at += 7) page.put(text.substr(at, 7).c_str());
    EXPECT_EQ(page.close(), 0);
  };
  const std::string big(200 * 1024, 'x');  // beyond the writer's pieces
  write("first page");
  long long first = fileModifiedNs(path);
  // Without the pause a rewrite could get the same modification time and pass for a file left
  // alone.
  usleep(20000);
  write("first page");
  EXPECT_EQ(fileModifiedNs(path), first);
  struct Case {
    std::string text;
  } cases[] = {{"first pagf"}, {"first"}, {"first page, longer"}, {big}, {big + "y"}, {"x" + big}, {""}};
  // Each text is written over the one before it, so the order matters. "first pagf" differs from
  // the file in its last byte only, and "first" is a mere beginning of it, so the file must be
  // cut. big + "y" adds one byte to big; "x" + big has that same length of 204801 and differs only
  // at the end. The empty text must leave an empty file.
  for (const Case &c : cases) {
    long long before = fileModifiedNs(path);
    usleep(20000);
    write(c.text);
    EXPECT_EQ(readFile(path), c.text);
    EXPECT_NE(fileModifiedNs(path), before) << c.text.size();
    // The second half writes the same text again, which must leave the time alone for every
    // length, the empty file included.
    before = fileModifiedNs(path);
    usleep(20000);
    write(c.text);
    EXPECT_EQ(fileModifiedNs(path), before) << c.text.size();
  }
}

}  // namespace
