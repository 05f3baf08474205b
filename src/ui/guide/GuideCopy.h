#pragma once
#include <string_view>

namespace orvik {
class Node;
}

// The copy of a real button that the tutorial lays over the screen: the same pictures and
// words, as the button shows them right now (the held prop's icon, a skill's stock, a price),
// without its handlers.
namespace GuideCopy {

// A new node under `parent`, at its origin, that draws what `from` and its shown descendants
// draw: it takes the widgets of `from`, and a child per shown descendant.
orvik::Node& Copy(const orvik::Node& from, orvik::Node& parent, std::string_view name);

}  // namespace GuideCopy
