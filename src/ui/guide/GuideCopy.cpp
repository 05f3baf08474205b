/*
 * Makes a still picture of a widget tree: Copy creates the top node, and CopyDrawn repeats
 * sprites, texts and child transforms down the tree. Values are taken once, so later changes to
 * the source do not reach the copy. Other components are left out.
 */
#include "ui/guide/GuideCopy.h"

#include "platform/Node.h"
#include "platform/UISprite.h"
#include "platform/UIText.h"
#include "platform/World.h"

using namespace orvik;

namespace {

// Holds the fields sprites and texts share; one missing here would keep its default in both kinds
// of copy.
void CopyWidget(const UIWidget& from, UIWidget& to) {
  to.size = from.size;
  to.pivot = from.pivot;
  to.color = from.color;
  to.depth = from.depth;
}

void CopySprite(const UISprite& from, Node& to) {
  UISprite& sprite = to.AddComponent<UISprite>(from.SpriteName());
  CopyWidget(from, sprite);
  sprite.type = from.type;
  sprite.fillMethod = from.fillMethod;
  sprite.fillAmount = from.fillAmount;
  sprite.fillInvert = from.fillInvert;
  sprite.flipHorizontal = from.flipHorizontal;
  sprite.flipVertical = from.flipVertical;
  sprite.borderScale = from.borderScale;
}

void CopyText(const UIText& from, Node& to) {
  UIText& text = to.AddComponent<UIText>(from.Text());
  CopyWidget(from, text);
  text.fontSize = from.fontSize;
  text.alignment = from.alignment;
  text.verticalAlignment = from.verticalAlignment;
  text.wrap = from.wrap;
  text.shrinkToFit = from.shrinkToFit;
  text.lineSpacing = from.lineSpacing;
  text.shadow = from.shadow;
  text.shadowColor = from.shadowColor;
  text.shadowOffset = from.shadowOffset;
  text.outline = from.outline;
  text.outlineColor = from.outlineColor;
  text.outlineWidth = from.outlineWidth;
}

void CopyDrawn(const Node& from, Node& to) {
  if (const UISprite* sprite = from.GetComponent<UISprite>()) CopySprite(*sprite, to);
  if (const UIText* text = from.GetComponent<UIText>()) CopyText(*text, to);
  for (int i = 0; i < from.ChildCount(); ++i) {
    const Node* child = from.Child(i);
    // Tests the child's own flag, so a source that is hidden itself can still be copied with its
    // switched-on children.
    if (!child || !child->ActiveSelf()) continue;
    Node& copy = to.GetWorld().CreateNode(child->Name(), &to);
    // The layer comes from the copy's parent, not the source, so the whole copy draws on the layer
    // it was placed in.
    copy.layer = to.layer;
    copy.localPosition = child->localPosition;
    copy.localRotation = child->localRotation;
    copy.localScale = child->localScale;
    CopyDrawn(*child, copy);
  }
}

}  // namespace

// The position, rotation and scale of `from` itself are not taken over; the caller places the
// result.
Node& GuideCopy::Copy(const Node& from, Node& parent, std::string_view name) {
  Node& face = parent.GetWorld().CreateNode(name, &parent);
  face.layer = parent.layer;
  CopyDrawn(from, face);
  return face;
}
