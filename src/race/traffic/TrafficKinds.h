#pragma once
#include <array>
#include <string_view>

// The traffic the item groups can name: five ordinary cars and four karts of the town's
// drivers. Each drives at its own speed in its lane and is worth the coins of its prop-table
// row when the player smashes it.
struct TrafficKind {
  std::string_view name;
  int itemId;
  float speed;
  float width;
  float height;
  float length;
};

namespace TrafficKinds {
inline constexpr std::array<TrafficKind, 9> kAll{{
    {"NormalCar1", 31, 18.0f, 2.6f, 1.6f, 4.6f},   // saloon
    {"NormalCar2", 32, 15.0f, 2.8f, 2.4f, 5.2f},   // van
    {"NormalCar3", 33, 12.0f, 3.0f, 3.2f, 8.0f},   // lorry
    {"NormalCar4", 34, 20.0f, 2.6f, 1.7f, 4.6f},   // taxi
    {"NormalCar5", 35, 10.0f, 3.2f, 3.4f, 10.0f},  // bus
    {"NormalNPCCar1", 36, 26.0f, 2.4f, 1.6f, 3.6f},
    {"NormalNPCCar2", 37, 28.0f, 2.4f, 1.6f, 3.6f},
    {"NormalNPCCar3", 38, 30.0f, 2.4f, 1.6f, 3.6f},
    {"NormalNPCCar4", 39, 32.0f, 2.4f, 1.6f, 3.6f},
}};
inline const std::array<TrafficKind, 9>& All() { return kAll; }
}  // namespace TrafficKinds
