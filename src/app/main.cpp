#include <cstdio>

#include "app/App.h"
#include "app/CommandLine.h"

#if ORVIK_HAS_WINDOW
// On a phone SDL's Java activity starts the game by calling SDL_main on its own thread; this
// header names main so there and changes nothing on the desktop.
#include <SDL_main.h>
#endif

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
    std::printf("orvik-kart %s (commit %s)\n", ORVIK_VERSION, ORVIK_COMMIT);
    return 0;
  }
  App app(parsed.options);
  return app.Run();
}
