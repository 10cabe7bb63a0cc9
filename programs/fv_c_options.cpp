// The option scan of the command-line publisher. Each word is compared whole
// with the forms of each option in table order; a value-taking option takes
// the next word whatever it looks like. A list file may name further list
// files; the files being read are kept so that one naming itself, directly
// or through another, is an error instead of an endless recursion.
#include "programs/fv_c_options.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "base/file.h"
#include "base/mem.h"

namespace {

enum Option { DB, HELP, OUTPUT, PERCENT, QUIET, REPARSE, VERBOSE, COLLECTION, ADD, CODEREVIEW, PDFPERFILE, JOBS };

struct OptionForm {
  Option option;
  const char *forms;
  bool takesValue;
};

const OptionForm kOptions[] = {
    {DB, "-db", true},
    {HELP, "-help,-h,-?", true},
    {OUTPUT, "-output,-outputdir,-outdir,-out,-o", true},
    {PERCENT, "-percent", false},
    {QUIET, "-quiet,-q", false},
    {REPARSE, "-reparse,-rebuild", false},
    {VERBOSE, "-verbose,-v", false},
    {COLLECTION, "-collection,-co,-c", true},
    {ADD, "-add,-a", true},
    {CODEREVIEW, "-codereview", false},
    {PDFPERFILE, "-pdfperfile", false},
    {JOBS, "-jobs,-j", true},
};

std::string absolute(const char *path, bool fileForm) {
  char *made = fileForm ? filMakeAbsFile(path) : filMakeAbs(path);
  std::string result = made ? made : path;
  if (made) memFree(made, "fv_c path");
  return result;
}

struct AddState {
  FvOptions *options;
  std::set<std::string> reading;  // list files open at the moment, by absolute path
  std::string error;              // the first error met
};

void addName(const char *name, void *context);

// arg_add: a name, or "@" and a list file whose names are added in turn.
void addWord(AddState &state, const char *word) {
  if (!word || !state.error.empty()) return;
  if (word[0] != '@') {
    state.options->addFiles.emplace_back(word);
    return;
  }
  std::string list = absolute(word + 1, true);
  if (!state.reading.insert(list).second) {
    state.error = "list file '" + std::string(word + 1) + "' includes itself";
    return;
  }
  fvProcessListFile(word + 1, addName, &state);
  state.reading.erase(list);
}

void addName(const char *name, void *context) { addWord(*static_cast<AddState *>(context), name); }

}  // namespace

int fvOptionMatch(const char *word, const char *forms) {
  if (!word || !forms) return 0;
  std::string_view rest(forms), wanted(word);
  while (true) {
    size_t comma = rest.find(',');
    if (rest.substr(0, comma) == wanted) return 1;
    if (comma == std::string_view::npos) return 0;
    rest.remove_prefix(comma + 1);
  }
}

void fvUsage(FILE *out) {
  fputs("fv [-db] db [options]\n", out);
  fputs("  -output directory\n", out);
  fputs("  -quiet\n", out);
  fputs("  -verbose\n", out);
  fflush(out);
}

void fvUsageError(FILE *out, const char *message) {
  fprintf(out, "Error: %s\n\n", message);
  fvUsage(out);
}

void fvProcessListFile(const char *path, void (*add)(const char *name, void *context), void *context) {
  char *text = filLoad(path);
  if (!text) return;
  std::string_view rest(text);
  while (!rest.empty()) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos || line[first] == '#') continue;
    line.remove_prefix(first);
    line.remove_suffix(line.size() - 1 - line.find_last_not_of(" \t"));
    add(std::string(line).c_str(), context);
  }
  memFree(text, "fv_c list file");
}

int fvParseOptions(int argc, char **argv, FvOptions *options, FILE *out) {
  AddState adding{options, {}, {}};
  for (int i = 1; i < argc; i++) {
    const char *word = argv[i];
    const OptionForm *found = nullptr;
    for (const OptionForm &form : kOptions)
      if (fvOptionMatch(word, form.forms)) found = found ? found : &form;
    if (!found) {
      if (word[0] == '-' || !options->database.empty()) {
        fvUsageError(out, ("unknown option '" + std::string(word) + "'").c_str());
        return 1;
      }
      options->database = absolute(word, true);
      continue;
    }
    const char *value = nullptr;
    if (found->takesValue) {
      if (i + 1 >= argc) {  // a value-taking option that stands last ends the scan
        if (found->option == COLLECTION) options->codeSet.reset();
        if (found->option == HELP) {
          fvUsage(out);
          return 1;
        }
        break;
      }
      value = argv[++i];
    }
    switch (found->option) {
      case DB: options->database = absolute(value, true); break;
      case HELP: return 1;  // a topic word is taken and ignored
      case OUTPUT: options->outputDir = absolute(value, false); break;
      case PERCENT: options->percent = 1; break;
      case QUIET: options->verbosity = 1; break;
      case REPARSE: options->rebuild = 1; break;
      case VERBOSE: options->verbosity = 4; break;
      case COLLECTION: options->codeSet = value; break;
      case ADD:
        addWord(adding, value);
        if (!adding.error.empty()) {
          fvUsageError(out, adding.error.c_str());
          return 1;
        }
        break;
      case CODEREVIEW: options->codeReview = 1; break;
      case PDFPERFILE: options->pdfPerFile = 1; break;
      case JOBS: {
        char *end = nullptr;
        long count = strtol(value, &end, 10);
        if (end == value || *end != '\0' || count < 1 || count > 1024) {
          fvUsageError(out, ("the number of workers '" + std::string(value) + "' is not a number from 1 to 1024").c_str());
          return 1;
        }
        options->workers = int(count);
        break;
      }
    }
  }
  if (options->database.empty()) {
    fvUsageError(out, "database must be specified");
    return 1;
  }
  return -1;
}
