/*
 * Plays one banner from start to end: in from the left, a pause, out to the right, 1.6 seconds in
 * all. It then hides itself and goes back through DropItemManage, ready to be spawned again.
 */
#include "props/drops/ShowLabel.h"

#include "platform/Node.h"
#include "platform/Tween.h"
#include "platform/UIText.h"
#include "platform/World.h"
#include "props/drops/DropItemManage.h"

using namespace orvik;

void ShowLabel::Awake() {
  if (!coutText) coutText = GetComponent<UIText>();
}

void ShowLabel::Show(std::string_view text) {
  Node& node = GetNode();
  node.SetActive(true);
  if (coutText) coutText->SetText(text);
  // A reused banner still stands where its last run ended, at the right, so it is put back to the
  // left first.
  node.localPosition = glm::vec3(-kSideX, 0.0f, 0.0f);

  Tweens& tweens = GetWorld().GetTweens();
  tweens.NewSequence()
      .Append(tweens.LocalMove(node.Handle(), glm::vec3(0.0f), kMoveTime).SetEase(Ease::OutBounce))
      .AppendInterval(kStayTime)
      .Append(tweens.LocalMove(node.Handle(), glm::vec3(kSideX, 0.0f, 0.0f), kMoveTime)
                  .SetEase(Ease::InBounce))
      .SetTarget(node.Handle())
      .OnComplete([this] { Recycle(); });
}

void ShowLabel::Recycle() {
  GetNode().SetActive(false);
  if (DropItemManage* drops = DropItemManage::Instance()) drops->Recycle(GetNode());
}
