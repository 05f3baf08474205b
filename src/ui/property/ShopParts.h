#pragma once
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "platform/Render.h"
#include "platform/UIText.h"
#include "shared/UISceneModuleType.h"

namespace orvik {
class Node;
class UIButton;
class UISprite;
class World;
}  // namespace orvik

// The pieces the counter bar, the stamina offers and the character screens are built from: a
// module root with its panel, labels, buttons and price tags, in one look.
namespace ShopParts {

const orvik::Color kPanel{0.97f, 0.98f, 1.0f, 1.0f};
const orvik::Color kInk{0.16f, 0.2f, 0.3f, 1.0f};
const orvik::Color kMuted{0.45f, 0.5f, 0.6f, 1.0f};
const orvik::Color kCoinButton{1.0f, 0.68f, 0.15f, 1.0f};
const orvik::Color kJewelButton{0.3f, 0.55f, 1.0f, 1.0f};
const orvik::Color kGreen{0.2f, 0.75f, 0.4f, 1.0f};
const orvik::Color kWarning{0.85f, 0.2f, 0.2f, 1.0f};

// The root of a module, named like its template, with a panel of `size` behind its content
// (none for a zero size). It opens and closes at once.
orvik::Node& CreateRoot(orvik::World& world, UISceneModuleType type, glm::vec2 size);
orvik::UIText& AddText(orvik::Node& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                       float fontSize, orvik::Color color = kInk,
                       orvik::UIText::Align align = orvik::UIText::Align::Center);
orvik::UIButton& AddButton(orvik::Node& parent, std::string_view name, std::string_view caption,
                           glm::vec2 position, glm::vec2 size, orvik::Color color, float fontSize = 26.0f);
// The caption of a button made by AddButton.
orvik::UIText* Caption(orvik::UIButton& button);
// A round close button in the top-right corner of a panel of `panelSize`.
orvik::UIButton& AddCloseButton(orvik::Node& parent, glm::vec2 panelSize);

// A price on one line: the currency's icon and the amount.
struct PriceTag {
  orvik::UISprite* icon = nullptr;
  orvik::UIText* amount = nullptr;
  void Set(std::string_view currency, int cost, orvik::Color color = orvik::Color(1.0f));
};
PriceTag AddPriceTag(orvik::Node& parent, std::string_view name, glm::vec2 position, float height);

// What a short purse reads on the screen: "You need 1,500 more coins".
std::string ShortOf(std::string_view currency, int missing);
// Opens the top-up offers (the shop) when the scene has them; the screens show the shortfall
// either way.
void OpenTopUp();

// The icon of a currency named as the tables name it: "Coin" → "coin_icon".
std::string CurrencyIcon(std::string_view currency);
// 12500 → "12,500".
std::string Thousands(int value);

}  // namespace ShopParts
