#pragma once
#include <glm/gtc/quaternion.hpp>

namespace orvik {

// Maths that gives the same bits on every processor and with every C library. The C
// library's acos (like its asin, atan2 and tan) differs in the last bit between amd64 and arm64
// for some inputs, and a phone's C library is another one again; a rule that turns something
// with it could give another race on a phone. These use only additions, multiplications,
// divisions and square roots, which every processor rounds alike, in a fixed order.

float StableAcos(float x);  // x is clamped to [-1, 1]
float StableSin(float x);

// Spherical interpolation along the shorter arc, as glm::slerp, from StableAcos and StableSin.
glm::quat StableSlerp(const glm::quat& from, const glm::quat& to, float t);

}  // namespace orvik
