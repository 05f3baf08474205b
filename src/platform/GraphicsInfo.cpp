/*
 * Keeps one process-wide record that ReportGraphics fills in and Probe copies, adding memory and
 * processor figures read afresh on each call.
 */
#include "platform/GraphicsInfo.h"

#include <unistd.h>

#include <thread>

namespace orvik {
namespace {
GraphicsInfo reported;
}  // namespace

GraphicsInfo GraphicsInfo::Probe() {
  GraphicsInfo info = reported;
  const long pages = sysconf(_SC_PHYS_PAGES);
  const long pageSize = sysconf(_SC_PAGE_SIZE);
  // sysconf gives -1 on failure, which leaves the memory at 0. Widening before the multiplication
  // keeps a 32-bit long from overflowing.
  if (pages > 0 && pageSize > 0)
    info.systemMemoryMB = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  // The standard library may answer 0 here when it cannot tell.
  info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
  return info;
}

void GraphicsInfo::ReportGraphics(std::string version, bool openGLES3, int graphicsMemoryMB) {
  reported.version = std::move(version);
  reported.openGLES3 = openGLES3;
  reported.graphicsMemoryMB = graphicsMemoryMB;
}

}  // namespace orvik
