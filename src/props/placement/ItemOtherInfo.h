#pragma once
#include <string_view>

namespace orvik {
class Node;
}

// The item-specific set-up an item group carries for an item: for a prop box its id and its
// fixed prop, as two decimal numbers joined by "&" ("7&23": id 7, always red shells).
namespace ItemOtherInfo {
// Applies the text to the item just taken from the pool. A box laid without a text is a box
// that draws its prop, whatever the pooled box was the last time it was laid.
void SetOtherInfoOfTrans(orvik::Node& item, std::string_view info);
}  // namespace ItemOtherInfo
