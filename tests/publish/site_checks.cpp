// The site checks' bodies, compiled once for every test that uses them.
#include "tests/publish/site_checks.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <regex>
#include <sstream>

// Walks a published site on disk and reports what is broken in it. The link check reads the HTML
// with regular expressions, turns links and script calls into paths below the root, and looks up
// file and anchor on disk. The xmllint and browser checks start a program through runProgram,
// which sends both output streams to a file and hands back its text. Page paths are passed around
// with the root as their prefix, because messages are made by cutting that prefix off.
extern char **environ;

namespace site_checks {

// Directory iteration has no fixed order, so the paths are sorted to keep reports the same from
// run to run.
std::vector<std::string> pages(const std::string &root) {
  std::vector<std::string> found;
  for (const auto &entry : fs::recursive_directory_iterator(root))
    if (entry.is_regular_file() && entry.path().extension() == ".html") found.push_back(entry.path().string());
  std::sort(found.begin(), found.end());
  return found;
}

// Decodes in one pass, so &amp;lt; gives &lt; and is not decoded again. A reference that cannot be
// decoded stays in the text as written.
std::string unescapeHtml(const std::string &text) {
  static const std::map<std::string, std::string> named = {
      {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xc2\xa0"}};
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    size_t semi = text[i] == '&' ? text.find(';', i) : std::string::npos;
    // A semicolon more than ten characters away is taken as later text, and the & is kept as a
    // plain character. For &amp; the distance is 4.
    if (semi == std::string::npos || semi - i > 10) {
      out += text[i];
      continue;
    }
    std::string name = text.substr(i + 1, semi - i - 1);
    if (!name.empty() && name[0] == '#') {
      long code = name.size() > 1 && (name[1] == 'x' || name[1] == 'X') ? strtol(name.c_str() + 2, nullptr, 16)
                                                                      : strtol(name.c_str() + 1, nullptr, 10);
      // Codes from 1 to 127 are a single byte in UTF-8: &#39; and &#x27; both give an apostrophe.
      // Zero, which strtol also returns when it finds no digits, and larger codes leave the
      // reference as it is.
      if (code > 0 && code < 0x80) {
        out += char(code);
        i = semi;
        continue;
      }
    } else if (auto it = named.find(name); it != named.end()) {
      out += it->second;
      i = semi;
      continue;
    }
    out += text[i];
  }
  return out;
}

std::string percentDecode(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    // Both digits are checked first because stoi throws on text that is no number. A % without two
    // hex digits after it is copied unchanged.
    if (text[i] == '%' && i + 2 < text.size() && isxdigit((unsigned char)text[i + 1]) &&
        isxdigit((unsigned char)text[i + 2])) {
      out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// A letter must follow the <, so closing tags and the doctype give nothing; attributes without a
// value are not reported either.
std::vector<Attribute> attributes(const std::string &page) {
  static const std::regex tag(R"(<([A-Za-z][A-Za-z0-9]*)([^>]*)>)");
  static const std::regex attribute(R"re(([A-Za-z_:][-A-Za-z0-9_:.]*)\s*=\s*("([^"]*)"|'([^']*)'|([^\s"'>]+)))re");
  std::vector<Attribute> found;
  for (std::sregex_iterator t(page.begin(), page.end(), tag), end; t != end; ++t) {
    std::string tagName = (*t)[1];
    for (char &c : tagName) c = char(tolower(c));
    std::string rest = (*t)[2];
    // The iterators point into rest, so it has to be a named string that outlives the loop.
    for (std::sregex_iterator a(rest.begin(), rest.end(), attribute); a != end; ++a) {
      std::string name = (*a)[1];
      for (char &c : name) c = char(tolower(c));
      // The group that matched depends on the quoting: 3 for double quotes, 4 for single quotes, 5
      // for none.
      std::string value = (*a)[3].matched ? (*a)[3] : (*a)[4].matched ? (*a)[4] : (*a)[5];
      found.push_back({tagName, name, unescapeHtml(value)});
    }
  }
  return found;
}

std::set<std::string> anchors(const std::string &file) {
  std::set<std::string> found;
  for (const Attribute &a : attributes(readFile(file)))
    if (a.name == "name" || a.name == "id") found.insert(a.value);
  return found;
}

std::optional<std::string> checkTarget(const std::string &root, const std::string &page, const std::string &link) {
  std::string target = link, fragment;
  size_t hash = target.find('#');
  bool hasFragment = hash != std::string::npos;
  if (hasFragment) {
    // The link is split before it is decoded, so that %23 or %3F in a file name is not taken for a
    // separator. The fragment goes first, as a ? after the # belongs to it.
    fragment = percentDecode(target.substr(hash + 1));
    target = target.substr(0, hash);
  }
  size_t query = target.find('?');
  if (query != std::string::npos) target = target.substr(0, query);
  // A link with no path points into its own page.
  fs::path file = target.empty() ? fs::path(page) : fs::path(page).parent_path() / percentDecode(target);
  std::error_code error;
  fs::path canonicalRoot = fs::canonical(root, error);
  // weakly_canonical resolves .. and symbolic links even where the end of the path does not exist,
  // so a missing file can be told from one outside the root.
  fs::path canonical = fs::weakly_canonical(file, error);
  std::string where = page.substr(root.size()) + ": " + link;
  // The added slash keeps a sibling such as /site2 from passing as part of /site.
  if (canonical.string().rfind(canonicalRoot.string() + "/", 0) != 0) return where + " (outside the root)";
  if (!fs::is_regular_file(canonical)) return where + " (no such file)";
  if (hasFragment && !fragment.empty() && !anchors(canonical.string()).count(fragment))
    return where + " (no anchor " + fragment + ")";
  return std::nullopt;
}

// Pages are spread over folders of a thousand ids: 7 gives nav/html0/ib7.html and 1007 gives
// nav/html1/ib1007.html.
std::string idPage(const char *prefix, long id) {
  return "nav/html" + std::to_string(id / 1000) + "/" + prefix + std::to_string(id) + ".html";
}

// viewSource(9,2) becomes nav/html0/s9.html#2, so the line number is checked as an anchor. Other
// scripts give an empty list, which makes deadLinks pass them over.
std::vector<std::string> scriptTargets(const std::string &link) {
  static const std::regex ibLoad(R"(^javascript:\s*Xroot\.ibLoad\(\s*(\d+)\s*\))");
  static const std::regex viewSource(R"(^javascript:\s*Xroot\.viewSource\(\s*(\d+)\s*,\s*(\d+)\s*\))");
  std::smatch m;
  if (std::regex_search(link, m, ibLoad)) return {idPage("ib", std::stol(m[1]))};
  if (std::regex_search(link, m, viewSource)) return {idPage("s", std::stol(m[1])) + "#" + std::string(m[2])};
  return {};
}

std::vector<std::string> indexRowTargets(const std::string &text) {
  static const std::regex row(R"(parent\.iE\((\d+),'[^']*','[^']*',(\d+),)");
  std::vector<std::string> targets;
  for (std::sregex_iterator r(text.begin(), text.end(), row), end; r != end; ++r) {
    targets.push_back(idPage("ib", std::stol((*r)[1])));
    if (long file = std::stol((*r)[2])) targets.push_back(idPage("s", file));
  }
  return targets;
}

std::string scriptStringsUnescaped(const std::string &text) {
  std::string out;
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '\'' || text[i + 1] == '"' || text[i + 1] == '/'))
      i++;
    out += text[i];
  }
  return out;
}

std::vector<std::string> deadLinks(const std::string &root) {
  std::vector<std::string> dead;
  for (const std::string &page : pages(root)) {
    // Index rows are read from the page's raw text, the attributes below from the text with its
    // script escapes undone.
    for (const std::string &target : indexRowTargets(readFile(page)))
      if (auto problem = checkTarget(root, root + "/index.html", target))
        dead.push_back(page.substr(root.size()) + ": parent.iE -> " + *problem);
    for (const Attribute &a : attributes(scriptStringsUnescaped(readFile(page)))) {
      bool followed = a.name == "href" || (a.name == "src" && a.tag != "input") ||
                      (a.name == "action" && a.tag == "form");
      if (!followed || a.value.empty()) continue;
      std::string lower = a.value;
      for (char &c : lower) c = char(tolower(c));
      if (lower.rfind("http:", 0) == 0 || lower.rfind("https:", 0) == 0 || lower.rfind("mailto:", 0) == 0) continue;
      if (lower.rfind("javascript:", 0) == 0) {
        for (const std::string &target : scriptTargets(a.value)) {
          // Script links are relative to the output root, where the site's frameset lives.
          auto problem = checkTarget(root, root + "/index.html", target);
          if (problem) dead.push_back(page.substr(root.size()) + ": " + a.value + " -> " + *problem);
        }
        continue;
      }
      if (auto problem = checkTarget(root, page, a.value)) dead.push_back(*problem);
    }
  }
  return dead;
}

// argv must hold at least the program's name. After a failed start the status stays -1 and the
// output file is not read.
ProgramRun runProgram(const std::vector<std::string> &argv, const std::string &outputFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The order matters: descriptor 1 is opened on the file first, then 2 is made a copy of it, so
  // both streams land in one file.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  std::vector<char *> args;
  for (const std::string &a : argv) args.push_back(const_cast<char *>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  ProgramRun run;
  int started = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return run;
  int status = 0;
  waitpid(pid, &status, 0);
  // A program ended by a signal gets 128 plus the signal's number, as in a shell: signal 9 gives
  // 137.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.output = readFile(outputFile);
  return run;
}

std::vector<std::string> xmllintMessages(const std::string &root) {
  TempDir temp;
  std::vector<std::string> messages;
  for (const std::string &page : pages(root)) {
    ProgramRun run = runProgram({"xmllint", "--html", "--noout", page}, temp.at("xmllint.out"));
    // This one message replaces the list, so that a missing xmllint shows up as a failure and not
    // as a site without messages.
    if (run.status == -1) return {"xmllint cannot be started"};
    if (!run.output.empty() || run.status != 0) messages.push_back(page.substr(root.size()) + ": " + run.output);
  }
  return messages;
}

std::string findProgram(const std::vector<std::string> &names) {
  const char *path = getenv("PATH");
  std::string paths = path ? path : "/usr/bin";
  // The order of the names counts before the order of the folders: the first name wins even if a
  // later one stands in an earlier folder.
  for (const std::string &name : names) {
    // The limit includes paths.size() so that an empty last entry is tried too; an empty entry
    // stands for the current folder.
    for (size_t start = 0; start <= paths.size();) {
      size_t colon = paths.find(':', start);
      std::string dir = paths.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
  }
  return "";
}

std::string findChromium() { return findProgram({"chromium", "chromium-browser"}); }

BrowserRun browserCheck(const std::string &page, const std::string &screenshot, const BrowserAsk &ask) {
  BrowserRun result;
  std::string chromium = findChromium();
  std::string node = findProgram({"node", "nodejs"});
  if (chromium.empty() || node.empty()) {
    result.skipped = std::string(chromium.empty() ? "chromium" : "node") + " not installed: browser check skipped";
    return result;
  }
  TempDir temp;
  // An old screenshot has to go, because after a failed run its presence decides between an error
  // and a skip: with a screenshot the browser did open, without one the check counts as skipped.
  fs::remove(screenshot);
  std::vector<std::string> argv = {node, std::string(QORVEX_TEST_FIXTURES) + "/../publish/site_browser_check.js",
                                   chromium, "file://" + page, screenshot, ask.dom ? temp.at("dom.html") : ""};
  if (!ask.clickFrame.empty()) argv.insert(argv.end(), {"click", ask.clickFrame, ask.clickSelector});
  ProgramRun run = runProgram(argv, temp.at("check.out"));
  if (run.status != 0 && !fs::exists(screenshot)) {
    result.skipped = "chromium cannot be started or driven (status " + std::to_string(run.status) + "): " + run.output;
    return result;
  }
  if (run.status != 0) result.errors.push_back("the browser check ended with status " + std::to_string(run.status));
  // FRAME lines go into the map this points to, and the line CLICKED turns it to the second map,
  // so the same frame name can have an address before and after the click.
  auto *frames = &result.frames;
  std::stringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("ERROR ", 0) == 0 || line.rfind("FAILED ", 0) == 0) {
      result.errors.push_back(line);
    } else if (line == "CLICKED") {
      frames = &result.framesAfterClick;
    } else if (line.rfind("FRAME ", 0) == 0) {
      size_t blank = line.find(' ', 6);
      if (blank != std::string::npos) (*frames)[line.substr(6, blank - 6)] = line.substr(blank + 1);
    }
  }
  if (ask.dom) result.dom = readFile(temp.at("dom.html"));
  return result;
}

std::optional<std::string> dumpDom(const std::string &page) {
  TempDir temp;
  // browserCheck must have a place for its screenshot; here it is a throwaway in the temporary
  // folder. Page errors are not passed on, just the document.
  BrowserRun run = browserCheck(page, temp.at("dom.png"), BrowserAsk{true, "", ""});
  if (run.skipped) return std::nullopt;
  return run.dom;
}

}  // namespace site_checks
