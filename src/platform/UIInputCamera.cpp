/*
 * Keeps a process-wide list of enabled input cameras in activation order; disabling one erases it.
 */
#include "platform/UIInputCamera.h"

#include <algorithm>

namespace orvik {
namespace {
std::vector<UIInputCamera*> active;
}  // namespace

void UIInputCamera::OnEnable() { active.push_back(this); }
void UIInputCamera::OnDisable() { std::erase(active, this); }
const std::vector<UIInputCamera*>& UIInputCamera::Active() { return active; }

}  // namespace orvik
