/*
 * Flies one pooled coin picture to the counter in two tweened legs, then hides it and returns it
 * through DropItemManage. The caller must set localPosition first, because the scatter is added to
 * it.
 */
#include "props/drops/DropCoinItem.h"

#include "platform/Device.h"
#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "props/drops/DropItemManage.h"

using namespace orvik;

void DropCoinItem::ShowOneAndMoveToBar() {
  Node& node = GetNode();
  node.SetActive(true);
  // Only the look changes with the scatter, so it draws from the presentation stream.
  RandomStream& random = Device::Presentation();
  // A draw of 0.5 on both axes moves the coin 60 units along x and y.
  const glm::vec3 scatter(40.0f + 40.0f * random.Value(), 40.0f + 40.0f * random.Value(), 0.0f);

  Tweens& tweens = GetWorld().GetTweens();
  tweens.NewSequence()
      .Append(tweens.LocalMove(node.Handle(), node.localPosition + scatter, kScatterTime)
                  .SetEase(Ease::OutExpo))
      .Append(tweens.LocalMove(node.Handle(), kCoinBarPos, kToBarTime))
      .SetTarget(node.Handle())
      .OnComplete([this] { Recycle(); });
}

void DropCoinItem::Recycle() {
  GetNode().SetActive(false);
  if (DropItemManage* drops = DropItemManage::Instance()) drops->Recycle(GetNode());
}
