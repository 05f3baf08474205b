#pragma once
#include <cstdint>

#include "platform/GraphicsInfo.h"

enum class DeviceQualityLevel : std::int32_t { High = 0, Middle = 1, Low = 2 };

// How much the device can show. Below High, interface open and close animations are skipped.
class QualitySetting {
 public:
  static inline DeviceQualityLevel deviceQualityLevel = DeviceQualityLevel::High;

  static void Init();
  static bool IsHighQuality() { return deviceQualityLevel == DeviceQualityLevel::High; }
  // Low for an OpenGL ES 2 driver or a context that is not OpenGL ES 3; Middle for little
  // graphics memory (when the driver says), little system memory or a single processor.
  static DeviceQualityLevel Classify(const orvik::GraphicsInfo& info);
};
