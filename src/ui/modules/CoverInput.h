#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace orvik {
class UIInputCamera;
}

// What a full-screen cover (a house ad, the switched-off notice) does to the input while it is
// up: the pointer reaches only the covers' render layer, and the screens beneath stop reading
// the navigation and back keys, which the cover reads itself. Whatever the screens beneath did
// in the meantime (a scene change, a new input layer), it is put back as the cover found it.
// The keys come back on the frame after the cover goes, so the Enter or back key that closed
// it does not press anything beneath as well.
class CoverInput {
 public:
  static constexpr int kLayer = 30;
  static constexpr std::uint32_t kMask = 1u << kLayer;

  CoverInput() = default;
  CoverInput(const CoverInput&) = delete;
  CoverInput& operator=(const CoverInput&) = delete;
  ~CoverInput() { Release(); }

  // Every frame while the cover is up: a camera that came meanwhile is taken too.
  void Hold();
  void Release();
  bool IsHolding() const { return holding; }
  static int Holders() { return holders; }

 private:
  std::vector<std::pair<orvik::UIInputCamera*, std::uint32_t>> savedMasks;
  bool savedKeys = true;
  bool holding = false;
  // Covers up now, over every world: the keys stay away from the screens while any is.
  static inline int holders = 0;
};
