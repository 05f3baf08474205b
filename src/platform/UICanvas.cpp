/*
 * Keeps one process-wide list of enabled canvases, appended on enable and erased on disable.
 */
#include "platform/UICanvas.h"

#include <algorithm>

namespace orvik {
namespace {
std::vector<UICanvas*> active;
}  // namespace

void UICanvas::OnEnable() { active.push_back(this); }
void UICanvas::OnDisable() { std::erase(active, this); }
const std::vector<UICanvas*>& UICanvas::Active() { return active; }

}  // namespace orvik
