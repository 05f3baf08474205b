#pragma once
#include <string>

namespace orvik {

// What the machine's graphics and memory offer, for choosing a quality level. The window
// backend reports the graphics driver once its context exists; headless runs keep the
// defaults, which describe a capable machine, so tests see the full behaviour.
struct GraphicsInfo {
  std::string version = "OpenGL ES 3.0 headless";  // the driver's version string
  bool openGLES3 = true;                            // the context speaks OpenGL ES 3
  int graphicsMemoryMB = 0;                         // 0: the driver does not say
  int systemMemoryMB = 0;                           // filled in by Probe
  int processorCount = 0;                           // filled in by Probe

  // The graphics part as last reported, with this machine's memory and processors.
  static GraphicsInfo Probe();
  static void ReportGraphics(std::string version, bool openGLES3, int graphicsMemoryMB = 0);
};

}  // namespace orvik
