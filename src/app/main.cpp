#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"

int main(int argc, char** argv) {
  const ParsedCommandLine parsed = ParseCommandLine(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "orvik-kart: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (parsed.options.version) {
    std::printf("orvik-kart %s\n", ORVIK_VERSION);
    return 0;
  }
  App app(parsed.options);
  return app.Run();
}
