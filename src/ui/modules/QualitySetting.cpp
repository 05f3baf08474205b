/*
 * Grades the device from what the graphics probe reports and keeps the grade in a static field.
 * Init probes, classifies and logs, while Classify works only on the values it is given.
 */
#include "ui/modules/QualitySetting.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/Log.h"

using namespace orvik;

DeviceQualityLevel QualitySetting::Classify(const GraphicsInfo& info) {
  std::string version = info.version;
  std::transform(version.begin(), version.end(), version.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Low is tested first and wins however much memory there is; the lower-cased version makes the
  // search ignore case.
  if (version.find("opengl es 2") != std::string::npos || !info.openGLES3)
    return DeviceQualityLevel::Low;
  // A driver that does not report its memory is not taken to have little of it.
  const bool littleGraphicsMemory = info.graphicsMemoryMB > 0 && info.graphicsMemoryMB <= 180;
  // 1024 MB of system memory is still Middle, 1025 MB is not.
  if (littleGraphicsMemory || info.systemMemoryMB <= 1024 || info.processorCount < 2)
    return DeviceQualityLevel::Middle;
  return DeviceQualityLevel::High;
}

void QualitySetting::Init() {
  const GraphicsInfo info = GraphicsInfo::Probe();
  deviceQualityLevel = Classify(info);
  Log::Info("QualitySetting: ", info.version, ", ", info.systemMemoryMB, " MB, ",
            info.processorCount, " processors: level ", static_cast<int>(deviceQualityLevel));
}
