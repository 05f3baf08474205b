#pragma once
#include <cstdint>
#include <vector>

#include "platform/Component.h"

namespace orvik {

// The interface's touch camera: only colliders on render layers whose bit is in eventMask
// receive the pointer (bit n stands for layer n). Without an active camera in the world
// every layer receives it.
class UIInputCamera : public Component {
 public:
  static constexpr std::uint32_t kEverything = 0xFFFFFFFFu;
  std::uint32_t eventMask = kEverything;

  void OnEnable() override;
  void OnDisable() override;

  static const std::vector<UIInputCamera*>& Active();
};

}  // namespace orvik
