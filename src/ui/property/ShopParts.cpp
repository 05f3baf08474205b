/*
 * Builds shared shop widgets on top of UIFactory and formats the prices they show. CreateRoot
 * makes a node for the other builders to work under, and AddPriceTag returns pointers to the icon
 * and label it made, so that PriceTag::Set can fill in a price later and change it again. Nothing
 * is stored here between calls.
 */
#include "ui/property/ShopParts.h"

#include <cctype>
#include <cstdlib>

#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UISprite.h"
#include "platform/World.h"
#include "ui/modules/UIBoxTween.h"
#include "ui/modules/UIModuleManager.h"

using namespace orvik;

namespace ShopParts {

Node& CreateRoot(World& world, UISceneModuleType type, glm::vec2 size) {
  Node& root = world.CreateNode(EnumName(type));
  root.AddComponent<UIBoxTween>().TweenEnabled = false;
  // Both sides must be positive: a size of {700, 0} gets no panel either.
  if (size.x > 0.0f && size.y > 0.0f) UIFactory::Panel(root, "Panel", glm::vec2(0.0f), size, kPanel);
  return root;
}

UIText& AddText(Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size, float fontSize,
                Color color, UIText::Align align) {
  return UIFactory::Label(parent, name, position, size, {}, fontSize, color, align);
}

UIButton& AddButton(Node& parent, std::string_view name, std::string_view caption, glm::vec2 position,
                    glm::vec2 size, Color color, float fontSize) {
  return UIFactory::Button(parent, name, position, size, caption, color, fontSize);
}

UIText* Caption(UIButton& button) {
  Node* label = button.GetNode().Find("Label");
  return label ? label->GetComponent<UIText>() : nullptr;
}

UIButton& AddCloseButton(Node& parent, glm::vec2 panelSize) {
  // The parent's origin is the panel's centre, so half the size is its corner: {700, 420} puts the
  // button at {316, 176}.
  UIButton& close = UIFactory::Button(parent, "CloseButton", panelSize * 0.5f - glm::vec2(34.0f), {52, 52}, "",
                                      kWarning);
  UIFactory::Icon(close.GetNode(), "Cross", glm::vec2(0.0f), {28, 28}, "close");
  return close;
}

void PriceTag::Set(std::string_view currency, int cost, Color color) {
  if (icon) icon->SetSpriteName(CurrencyIcon(currency));
  if (amount) {
    amount->SetText(Thousands(cost));
    amount->color = color;
  }
}

PriceTag AddPriceTag(Node& parent, std::string_view name, glm::vec2 position, float height) {
  Node& tag = parent.GetWorld().CreateNode(name, &parent);
  tag.localPosition = glm::vec3(position, 0.0f);
  PriceTag price;
  // Offsets and sizes scale with the height: at 34 the icon sits 30.6 to the left and the label is
  // 88.4 wide.
  price.icon = &UIFactory::Icon(tag, "Icon", {-height * 0.9f, 0.0f}, glm::vec2(height), "coin_icon");
  price.amount = &UIFactory::Label(tag, "Amount", {height * 1.05f, 0.0f}, {height * 2.6f, height}, {},
                                   height * 0.8f, Color(1.0f), UIText::Align::Left);
  return price;
}

std::string ShortOf(std::string_view currency, int missing) {
  // Anything other than exactly "Jewel" is worded as coins.
  const std::string unit = currency == "Jewel" ? (missing == 1 ? "jewel" : "jewels") : (missing == 1 ? "coin" : "coins");
  return "You need " + Thousands(missing) + " more " + unit;
}

void OpenTopUp() {
  UIModuleManager* manager = CurrentUIManager();
  // Without a manager or a Shop box nothing opens, and the caller is not told.
  if (manager && manager->GetBox(UISceneModuleType::Shop)) manager->ShowModule(UISceneModuleType::Shop);
}

std::string CurrencyIcon(std::string_view currency) {
  std::string icon(currency);
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : icon) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return icon + "_icon";
}

std::string Thousands(int value) {
  // Widened first because the lowest int has no positive counterpart in int, which would make abs
  // undefined.
  std::string digits = std::to_string(std::abs(static_cast<long long>(value)));
  // Working from the right keeps the remaining positions valid: "1234567" becomes "1234,567" at 4,
  // then "1,234,567" at 1. Stopping at 0 keeps "500" free of a leading comma.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return value < 0 ? "-" + digits : digits;
}

}  // namespace ShopParts
