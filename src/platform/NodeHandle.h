#pragma once
#include <cstdint>
#include <functional>

namespace orvik {

// Names a scene node without owning it. A destroyed node's slot gets a new generation, so an
// old handle answers "gone" instead of reaching whatever took the slot.
struct NodeHandle {
  std::uint32_t index = 0;  // 0 is the null handle
  std::uint32_t generation = 0;

  explicit operator bool() const { return index != 0; }
  bool operator==(const NodeHandle&) const = default;
};

}  // namespace orvik
