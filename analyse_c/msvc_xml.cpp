// The pull reader keeps a position in the whole text and the names of the
// entered elements; every event moves the position on or ends the document.
#include "analyse_c/msvc_xml.h"

#include <cctype>
#include <cstring>

namespace {

// The cast keeps bytes above 127 from reaching isalnum as negative values, for which its behaviour
// is undefined.
bool nameChar(char c) { return isalnum((unsigned char)c) || c == '.' || c == '-' || c == '_' || c == ':'; }

// One pass from left to right; a replacement goes straight to the output and is not read again, so
// "&amp;lt;" gives "&lt;" and not "<". An unlisted entity such as "&#10;" is copied as it stands.
std::string decoded(const std::string &raw) {
  static const struct {
    const char *entity;
    char c;
  } entities[] = {{"&lt;", '<'}, {"&gt;", '>'}, {"&amp;", '&'}, {"&apos;", '\''}, {"&quot;", '"'}};
  std::string out;
  for (size_t i = 0; i < raw.size();) {
    bool replaced = false;
    if (raw[i] == '&')
      for (const auto &e : entities)
        if (raw.compare(i, strlen(e.entity), e.entity) == 0) {
          out += e.c;
          i += strlen(e.entity);
          replaced = true;
          break;
        }
    if (!replaced) out += raw[i++];
  }
  return out;
}

}  // namespace

void Xml::skipBlanks() {
  while (!atEnd() && isspace((unsigned char)text_[pos_])) pos_++;
}

std::string Xml::readName() {
  size_t start = pos_;
  while (!atEnd() && nameChar(text_[pos_])) pos_++;
  return text_.substr(start, pos_ - start);
}

// Expects the position on the opening quote. That character alone closes the value, so the other
// kind may stand inside; without a closing quote the value runs to the end of the text.
std::string Xml::readQuoted() {
  char quote = text_[pos_++];
  size_t end = text_.find(quote, pos_);
  if (end == std::string::npos) end = text_.size();
  std::string raw = text_.substr(pos_, end - pos_);
  pos_ = end < text_.size() ? end + 1 : end;
  return decoded(raw);
}

// Clearing the pending flag is what keeps the next Next from skipping the element. The name pushed
// here is popped when its end is reported.
void Xml::Enter() {
  if (!pendingStart_) return;
  pendingStart_ = false;
  inTag_ = true;
  open_.push_back(name_);
}

// Skips the attributes and, unless the tag closes itself, the children of the element just started.
bool Xml::skipStartedElement() {
  pendingStart_ = false;
  int depth = 0;
  while (!atEnd()) {
    char c = text_[pos_];
    if (c == '"' || c == '\'') {
      // Quoted values are passed over whole, so a ">" or "/>" inside one does not end the tag.
      readQuoted();
      continue;
    }
    if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '>') {
      pos_ += 2;
      return true;
    }
    if (c == '>') {
      pos_++;
      break;
    }
    pos_++;
  }
  // Content: count nested starts and ends until this element's end tag.
  while (!atEnd()) {
    size_t lt = text_.find('<', pos_);
    if (lt == std::string::npos) break;
    pos_ = lt;
    if (text_.compare(pos_, 4, "<!--") == 0) {
      size_t end = text_.find("-->", pos_ + 4);
      pos_ = end == std::string::npos ? text_.size() : end + 3;
    } else if (text_.compare(pos_, 9, "<![CDATA[") == 0) {
      size_t end = text_.find("]]>", pos_ + 9);
      pos_ = end == std::string::npos ? text_.size() : end + 3;
    } else if (text_.compare(pos_, 2, "</") == 0) {
      size_t end = text_.find('>', pos_);
      pos_ = end == std::string::npos ? text_.size() : end + 1;
      // End tags are matched by count, not by name. After <a>, the content <b/><c></c></a> leaves
      // depth at 0 for b, raises it to 1 at <c>, lowers it to 0 at </c>, and </a> then finds 0 and
      // finishes.
      if (depth-- == 0) return true;
    } else if (text_.compare(pos_, 2, "<?") == 0 || text_.compare(pos_, 2, "<!") == 0) {
      size_t end = text_.find('>', pos_);
      pos_ = end == std::string::npos ? text_.size() : end + 1;
    } else {
      pos_++;
      bool selfClosing = false;
      while (!atEnd() && text_[pos_] != '>') {
        if (text_[pos_] == '"' || text_[pos_] == '\'') {
          readQuoted();
          continue;
        }
        // Each further unquoted character overwrites the flag: the slash in <a/b> is forgotten at
        // b, while the one in <b/> still stands at ">".
        selfClosing = text_[pos_] == '/';
        pos_++;
      }
      if (!atEnd()) pos_++;
      if (!selfClosing) depth++;
    }
  }
  return false;
}

// Returns -1 when something was consumed without giving an event; Next then goes round again.
int Xml::readTagEnd() {
  skipBlanks();
  if (atEnd()) return End;
  if (text_.compare(pos_, 2, "/>") == 0) {
    pos_ += 2;
    inTag_ = false;
    // By now name_ may hold the last attribute's name, so the element's own comes from open_. It
    // cannot be empty here, since Enter sets inTag_ and pushes together.
    name_ = open_.back();
    open_.pop_back();
    return ElementEnd;
  }
  if (text_[pos_] == '>') {
    pos_++;
    inTag_ = false;
    return -1;  // on to the content
  }
  std::string name = readName();
  if (name.empty()) {
    // Without this step the position would stay put and Next would loop forever.
    pos_++;  // a stray character inside a tag
    return -1;
  }
  skipBlanks();
  std::string value;
  if (!atEnd() && text_[pos_] == '=') {
    pos_++;
    skipBlanks();
    // An unquoted value is not taken: x=1 gives x with an empty value, then 1 as an attribute of
    // its own.
    if (!atEnd() && (text_[pos_] == '"' || text_[pos_] == '\'')) value = readQuoted();
  }
  name_ = name;
  value_ = value;
  return Attribute;
}

int Xml::readMarkup() {
  if (text_.compare(pos_, 4, "<!--") == 0) {
    size_t end = text_.find("-->", pos_ + 4);
    pos_ = end == std::string::npos ? text_.size() : end + 3;
    return -1;
  }
  if (text_.compare(pos_, 9, "<![CDATA[") == 0) {
    size_t end = text_.find("]]>", pos_ + 9);
    size_t stop = end == std::string::npos ? text_.size() : end;
    // CDATA is passed on undecoded; 9 is the length of its opening mark.
    value_ = text_.substr(pos_ + 9, stop - pos_ - 9);
    pos_ = end == std::string::npos ? text_.size() : end + 3;
    return Text;
  }
  if (text_.compare(pos_, 2, "<?") == 0) {
    size_t end = text_.find("?>", pos_ + 2);
    pos_ = end == std::string::npos ? text_.size() : end + 2;
    return -1;
  }
  if (text_.compare(pos_, 2, "<!") == 0) {
    size_t end = text_.find('>', pos_);
    pos_ = end == std::string::npos ? text_.size() : end + 1;
    return -1;
  }
  if (text_.compare(pos_, 2, "</") == 0) {
    size_t end = text_.find('>', pos_);
    pos_ = end == std::string::npos ? text_.size() : end + 1;
    if (open_.empty()) return -1;  // an end tag without its start
    name_ = open_.back();
    open_.pop_back();
    return ElementEnd;
  }
  pos_++;
  name_ = readName();
  // The position stays just behind the name, so either Enter or the skipping in Next can take up
  // the attributes from there.
  pendingStart_ = true;
  return ElementStart;
}

int Xml::Next() {
  // Must come first, as the position still lies inside the start tag of the element not entered.
  if (pendingStart_ && !skipStartedElement()) return End;
  while (!atEnd()) {
    int event;
    if (inTag_) {
      event = readTagEnd();
    } else if (text_[pos_] == '<') {
      event = readMarkup();
    } else {
      size_t lt = text_.find('<', pos_);
      if (lt == std::string::npos) lt = text_.size();
      value_ = text_.substr(pos_, lt - pos_);
      pos_ = lt;
      event = Text;
    }
    // Attribute is 0, so only negative results mean no event.
    if (event >= 0) return event;
  }
  return End;
}

// Nothing is entered in this loop, so Next skips children whole and open_ shrinks only at the end
// of the element that was innermost at the call.
void Xml::SkipElement() {
  size_t depth = open_.size();
  if (depth == 0) return;
  for (int event = Next(); event != End; event = Next())
    if (event == ElementEnd && open_.size() < depth) return;
}
