// Stands in for the crash-report program: appends its arguments, and whether
// the report was complete when it started, to "<its own path>.out".
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char **argv) {
  std::ofstream out(std::string(argv[0]) + ".out", std::ios::app);
  out << "argc=" << argc << "\n";
  for (int i = 1; i < argc; i++) out << "arg=" << argv[i] << "\n";
  if (argc > 1) {
    std::ifstream log(argv[1]);
    std::stringstream text;
    text << log.rdbuf();
    out << "complete=" << (text.str().find("\nStack:") != std::string::npos) << "\n";
  }
  return 0;
}
