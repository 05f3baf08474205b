#pragma once

namespace orvik {

// The easing curves of the game's animations. Every curve starts at 0 and ends at 1 exactly;
// the Back and Elastic curves overshoot in between.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  InElastic,
  OutElastic,
  InOutElastic,
};

// The eased progress for a linear progress t; t outside [0, 1] is clamped.
float EaseAt(Ease ease, float t);

}  // namespace orvik
