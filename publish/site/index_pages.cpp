// Index pages. The site entity set is read once: every entity's name, kind
// and place (and so its finished row text) are taken a single time and sorted
// a single time; each index is then the subsequence of entities its kind
// filter admits, which is sorted already. Rows are gathered in a buffer and
// written in large pieces.
#include "publish/site/index_pages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "publish/dirs.h"
#include "publish/escape.h"
#include "publish/html.h"
#include "publish/site/entity_name.h"
#include "publish/site/site_entities.h"
#include "publish/site/site_layout.h"
#include "publish/site/site_messages.h"
#include "publish/text_format.h"
#include "qdb/index/entity.h"
#include "qdb/index/entity_attributes.h"
#include "qdb/kinds/kind.h"

namespace {

const std::vector<SiteIndex> kCIndexes = {
    {"fullindex", "All Entity Index",
     "c file ~unresolved ~unknown, c function ~unresolved ~member ~unknown,  c macro ~inactive ~unknown, c object "
     "~unresolved ~member ~unknown,  c parameter ~unresolved, c type ~unnamed ~member ~unknown"},
    {"fileindex", "File Index", "c file"},
    {"objindex", "Object Index", "c object, c parameter"},
    {"typeindex", "Types Index", "c type ~unnamed ~member"},
    {"funcindex", "Function Index", "c function"},
    {"macroindex", "Macro Index", "c macro"},
    {"classindex", "Class Index", "c class ~unnamed"},
};

const std::vector<SiteIndex> kAdaIndexes = {
    {"fullindex", "All Entity Index",
     "ada component, ada constant, ada entry, ada exception, ada file, ada function, ada object, ada package, ada "
     "parameter, ada procedure, ada protected, ada subtype, ada task, ada type"},
    {"fileindex", "File Index", "ada file"},
    {"objindex", "Object Index", "ada object, ada parameter"},
    {"typeindex", "Types Index", "ada subtype, ada type"},
    {"packageindex", "Package Index", "ada package ~formal"},
    {"programindex", "Program Unit Index",
     "ada function ~formal, ada procedure ~formal, ada package ~formal, ada task, ada protected"},
    {"subprogramindex", "Subprogram Index", "ada function ~formal, ada procedure ~formal"},
};

const int kNonAlpha = 26;  // the group after a .. z
const size_t kFlushSize = 1 << 16;

void appendNumber(std::string &out, long value) {
  char digits[24];
  auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  out.append(digits, size_t(end - digits));
}

// What every row of an entity of the kind, or in the file, ends with; made once per kind and file.
class RowParts {
 public:
  const std::string &kind(int32_t kind) {
    auto found = kinds_.find(kind);
    if (found != kinds_.end()) return found->second;
    const char *name = qdbKindName(kind);
    std::string text = "','";
    escJsStringAppend(text, name ? name : "");
    return kinds_.emplace(kind, std::move(text)).first->second;
  }
  const std::string &file(QdbEntity *file) {
    auto found = files_.find(file);
    if (found != files_.end()) return found->second;
    std::string text = "',";
    appendNumber(text, file ? qdbEntityId(file) : 0);
    text += ",'";
    if (file) {
      std::string name;
      appendEntityName(name, file);
      escJsStringAppend(text, name);
    }
    text += "');\n";
    return files_.emplace(file, std::move(text)).first->second;
  }

 private:
  std::unordered_map<int32_t, std::string> kinds_;
  std::unordered_map<QdbEntity *, std::string> files_;
};

// One entity as every index shows it. The names of all lie in two large
// texts and a row is made when it is written, so that 200,000 entities are
// neither 400,000 allocations nor a copy of every row.
struct Member {
  uint32_t nameAt, nameLength;  // in Members::names, and in lower case at the same place in Members::keys
  int32_t kind;
  int32_t id;
  QdbEntity *file;  // where it is defined or declared; null for none
  int group;        // 0..25 for a..z, kNonAlpha
};

struct Members {
  std::string names, keys;
  std::vector<Member> all;      // in the order given
  std::vector<uint32_t> order;  // positions in all, by key, kind, id
  RowParts parts;

  std::string_view key(const Member &m) const { return std::string_view(keys).substr(m.nameAt, m.nameLength); }
  // Its parent.iE line.
  void appendRow(std::string &out, const Member &m) {
    out += "parent.iE(";
    appendNumber(out, m.id);
    out += ",'";
    escJsStringAppend(out, std::string_view(names).substr(m.nameAt, m.nameLength));
    out += parts.kind(m.kind);
    out += parts.file(m.file);
  }
};

// The first eight bytes of a key as a number that orders as the bytes do.
uint64_t keyPrefix(std::string_view key) {
  uint64_t prefix = 0;
  for (size_t i = 0; i < 8; i++) prefix = prefix << 8 | (i < key.size() ? (unsigned char)key[i] : 0);
  return prefix;
}

void membersOf(QdbEntity **entities, int count, Members &members) {
  members.all.reserve(size_t(count));
  for (int i = 0; i < count; i++) {
    QdbEntity *e = entities[i];
    Member m;
    m.nameAt = uint32_t(members.names.size());
    appendEntityName(members.names, e);
    m.nameLength = uint32_t(members.names.size() - m.nameAt);
    for (size_t c = m.nameAt; c < members.names.size(); c++)
      members.keys += char(tolower((unsigned char)members.names[c]));
    int line = 0, column = 0;
    siteEntityLocation(e, &m.file, &line, &column);
    m.kind = qdbEntityKind(e);
    m.id = qdbEntityId(e);
    char first = m.nameLength ? members.keys[m.nameAt] : 0;
    m.group = first >= 'a' && first <= 'z' ? first - 'a' : kNonAlpha;
    members.all.push_back(m);
  }
  // Sorted as a key's first bytes with the kind and id: most comparisons end
  // without going to the keys.
  struct Sorted {
    uint64_t prefix;
    int32_t kind, id;
    uint32_t at;
    bool longKey;  // more than the prefix holds
  };
  std::vector<Sorted> sorted(members.all.size());
  for (uint32_t i = 0; i < sorted.size(); i++) {
    const Member &m = members.all[i];
    sorted[i] = {keyPrefix(members.key(m)), m.kind, m.id, i, m.nameLength > 8};
  }
  std::sort(sorted.begin(), sorted.end(), [&members](const Sorted &x, const Sorted &y) {
    if (x.prefix != y.prefix) return x.prefix < y.prefix;
    if (x.longKey || y.longKey)  // else equal prefixes are equal keys: names hold no NUL
      if (int c = members.key(members.all[x.at]).compare(members.key(members.all[y.at]))) return c < 0;
    if (x.kind != y.kind) return x.kind < y.kind;
    return x.id < y.id;
  });
  members.order.reserve(sorted.size());
  for (const Sorted &x : sorted) members.order.push_back(x.at);
}

std::string groupPage(const char *index, int group) {
  return group == kNonAlpha ? fmt("%s_non.html", index) : fmt("%s_%c.html", index, 'a' + group);
}

std::string groupTitle(const char *title, int group) {
  return group == kNonAlpha ? fmt("%s: Non-Alpha", title) : fmt("%s: %c", title, 'A' + group);
}

void pageHead(Html &page, const std::string &title) {
  page.put("<HTML><HEAD>");
  page.metaCharset();
  page.title("%s", title.c_str());
  page.script("../root.js");
}

// The pages of one index.
class IndexWriter {
 public:
  IndexWriter(const std::string &folder, const SiteIndex &index, Members &all,
              std::vector<const Member *> members)
      : folder_(folder), index_(index), all_(all), members_(std::move(members)) {
    for (const Member *m : members_) counts_[m->group]++;
  }

  int putIndex();

 private:
  std::string path(const std::string &name) const { return folder_ + "/" + name; }
  void putSummary();
  void putLetterTable(Html &page);
  void putEntityIndexLine(const Member &member);
  void openGroup(int group, int previous);
  void closeGroup(int next);
  void flushRows();

  std::string folder_;
  const SiteIndex &index_;
  Members &all_;
  std::vector<const Member *> members_;
  int counts_[kNonAlpha + 1] = {};
  std::unique_ptr<Html> page_;  // the open letter page, null when it could not be made
  int group_ = -1;              // the group of the open page, -1 before the first
  int rows_ = 0;                // rows on the open page
  std::string buffer_;
};

void IndexWriter::putLetterTable(Html &page) {
  page.put("<TABLE NAME='alphaTable' BORDER WIDTH=95%><TR>");
  for (int i = 0; i <= kNonAlpha; i++) {
    int group = i == 0 ? kNonAlpha : i - 1;  // non-alpha first, then a .. z
    std::string label = group == kNonAlpha ? "Non-Alpha" : std::string(1, char('A' + group));
    if (counts_[group])
      page.put(("<TD><A HREF=\"" + groupPage(index_.name, group) + "\" TARGET=\"index\">" + label + "</A></TD>").c_str());
    else
      page.put(("<TD>" + label + "</TD>").c_str());
  }
  if (members_.empty())
    page.put("<TD>All</TD>");
  else
    page.printf("<TD><A HREF=\"%s.html\" TARGET=\"index\">All</A></TD>", index_.name);
  page.put("</TR></TABLE>\n");
}

void IndexWriter::putSummary() {
  std::unique_ptr<Html> summary = siteOpenPage(path(std::string(index_.name) + ".html"));
  if (!summary) return;
  pageHead(*summary, index_.title);
  summary->put("</HEAD>\n<BODY>\n<TABLE>\n");
  summary->scriptBlock(1);
  summary->put(("parent.iH('" + escJsString(index_.title) + "',0)\n").c_str());
  summary->scriptBlock(0);
  if (counts_[kNonAlpha])
    summary->printf("<TR><TD><A HREF=\"%s_non.html\">Non-Alpha</A></TD><TD>%d</TD></TR>", index_.name,
                    counts_[kNonAlpha]);
  for (int g = 0; g < kNonAlpha; g++)
    if (counts_[g])
      summary->printf("<TR><TD><A HREF=\"%s_%c.html\">%c</A></TD><TD>%d</TD></TR>", index_.name, 'a' + g, 'A' + g,
                      counts_[g]);
  summary->put("</TABLE>\n");
  summary->scriptBlock(1);
  summary->put("parent.iF(0)\n");
  summary->scriptBlock(0);
  summary->put("</BODY></HTML>\n");
  if (siteClosePage(*summary)) return;  // as one that could not be created
  summary.reset();
  for (int g = 0; g <= kNonAlpha; g++) {
    if (counts_[g]) continue;
    std::unique_ptr<Html> empty = siteOpenPage(path(groupPage(index_.name, g)));
    if (!empty) continue;
    std::string title = groupTitle(index_.title, g);
    pageHead(*empty, title);
    empty->put("</HEAD>\n<BODY>\nNo entities found\n");
    empty->scriptBlock(1);
    empty->put(("parent.iH('" + escJsString(title) + "',0)\nparent.iF(0)\n").c_str());
    empty->scriptBlock(0);
    empty->put("</BODY></HTML>\n");
    siteClosePage(*empty);
  }
  std::unique_ptr<Html> toc = siteOpenPage(path(std::string(index_.name) + "TOC.html"));
  if (!toc) return;
  pageHead(*toc, std::string(index_.title) + " Table of Contents");
  toc->put("</HEAD>\n<BODY BGCOLOR=#f0ffff>\n <FONT SIZE=+1>");
  toc->text(index_.title);
  toc->put("</FONT>\n");
  putLetterTable(*toc);
  toc->put("</BODY></HTML>\n");
  siteClosePage(*toc);
}

void IndexWriter::flushRows() {
  if (page_ && !buffer_.empty()) page_->put(buffer_.c_str());
  buffer_.clear();
}

void IndexWriter::openGroup(int group, int previous) {
  group_ = group;
  rows_ = 0;
  page_ = siteOpenPage(path(groupPage(index_.name, group)));
  if (!page_) return;
  std::string title = groupTitle(index_.title, group);
  pageHead(*page_, title);
  page_->put("</HEAD><BODY>\n");
  page_->scriptBlock(1);
  page_->put(("parent.iH('" + escJsString(title) + "',").c_str());
  page_->put(previous < 0 ? "0)\n" : ("'" + groupPage(index_.name, previous) + "')\n").c_str());
  page_->scriptBlock(0);
  page_->put("<TABLE WIDTH=95%>\n");
  page_->scriptBlock(1);
}

void IndexWriter::closeGroup(int next) {
  flushRows();
  if (page_) {
    page_->put("</script>\n</TABLE>\n");
    page_->scriptBlock(1);
    page_->put(next < 0 ? "parent.iF(0)\n" : ("parent.iF('" + groupPage(index_.name, next) + "')\n").c_str());
    page_->scriptBlock(0);
    page_->put("</BODY></HTML>\n");
    siteClosePage(*page_);
  }
  page_.reset();
}

void IndexWriter::putEntityIndexLine(const Member &member) {
  if (group_ < 0) {
    openGroup(member.group, -1);
  } else if (member.group != group_) {
    int previous = group_;
    closeGroup(member.group);
    openGroup(member.group, previous);
  }
  if (rows_ > 0 && rows_ % 100 == 0) buffer_ += "</script>\n</TABLE><HR>\n<TABLE WIDTH=95%>\n<script language='JavaScript'>\n";
  rows_++;
  all_.appendRow(buffer_, member);
  if (buffer_.size() >= kFlushSize) flushRows();
}

int IndexWriter::putIndex() {
  putSummary();
  size_t reported = 0;
  for (size_t i = 0; i < members_.size(); i++) {
    putEntityIndexLine(*members_[i]);
    if (i + 1 - reported >= 2) {
      reported = i + 1;
      if (int stop = fvInfoMsg(nullptr)) {
        closeGroup(-1);
        return stop;
      }
    }
  }
  if (group_ >= 0) closeGroup(-1);
  return 0;
}

}  // namespace

const std::vector<SiteIndex> &siteIndexes() { return isDuvAz() ? kAdaIndexes : kCIndexes; }

int putEntityIndexes(QdbEntity **entities, int count) {
  const char *folder = dirsGetIndex();
  Members members;
  membersOf(entities, count, members);
  // The members of every index, in one pass; each kind is checked once per index.
  const std::vector<SiteIndex> &indexes = siteIndexes();
  std::vector<std::vector<const Member *>> chosen(indexes.size());
  std::unordered_map<int32_t, uint32_t> admittedBy;  // kind -> one bit per index
  for (uint32_t at : members.order) {
    const Member &m = members.all[at];
    auto found = admittedBy.find(m.kind);
    if (found == admittedBy.end()) {
      uint32_t bits = 0;
      for (size_t i = 0; i < indexes.size(); i++) bits |= qdbKindCheck(m.kind, indexes[i].kinds) ? 1u << i : 0;
      found = admittedBy.emplace(m.kind, bits).first;
    }
    for (size_t i = 0; i < indexes.size(); i++)
      if (found->second >> i & 1) chosen[i].push_back(&m);
  }
  long units = 0;
  for (size_t i = 0; i < indexes.size(); i++) {
    const SiteIndex &index = indexes[i];
    if (IndexWriter(folder ? folder : ".", index, members, std::move(chosen[i])).putIndex()) return 1;
    units += i == 0 ? 29 : 28;
    siteProgressSet(count + units);
    if (fvInfoMsg(nullptr)) return 1;
  }
  return 0;
}
