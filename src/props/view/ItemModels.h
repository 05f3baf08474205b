#pragma once
#include <string_view>

namespace orvik {
class Node;
}

// The looks of the track items: spinning gold coins, striped colour eggs, a prop box with a
// question mark, speed pads with chevrons, a gift bag and the traffic in several shapes and
// colours. Dress adds the model under an item's node; an unknown name gets a magenta block a
// designer cannot miss.
namespace ItemModels {
void Dress(orvik::Node& item, std::string_view prefabName);
}
