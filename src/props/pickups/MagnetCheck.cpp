/*
 * Turns trigger contacts into absorb flights: AddTo builds a child node and sets up its collider
 * before switching it off, and a contact hands that node's handle to the pick-up as its target.
 */
#include "props/pickups/MagnetCheck.h"

#include "platform/Node.h"
#include "platform/Physics.h"
#include "platform/World.h"
#include "props/pickups/PropsBase.h"

using namespace orvik;

BoxCollider& MagnetCheck::Collider() {
  // Reuses a collider already on the node before adding one.
  if (!mCollider) mCollider = GetComponent<BoxCollider>();
  if (!mCollider) mCollider = &GetNode().AddComponent<BoxCollider>();
  return *mCollider;
}

void MagnetCheck::OnTriggerEnter(Node& other) {
  // The cast gives null for items that are not PropsBase, which stay put.
  if (PropsBase* item = dynamic_cast<PropsBase*>(ItemBase::OfTrigger(other)))
    item->UseAbsorbAnim(GetNode().Handle(), 0.0f, 1.0f);
}

void MagnetCheck::SetMagnetType(MagnetType type) {
  magnetType = type;
  Collider().size = type == MagnetType::Big ? kBigSize : kNormalSize;
}

Node& MagnetCheck::AddTo(Node& car) {
  Node& node = car.GetWorld().CreateNode(kNodeName, &car);
  // Queries never hit it: it is there only to meet pick-ups.
  node.layer = PhysicsLayers::IgnoreRaycast;
  MagnetCheck& magnet = node.AddComponent<MagnetCheck>();
  magnet.SetMagnetType(MagnetType::Normal);
  magnet.Collider().center = glm::vec3(0.0f, 1.0f, 0.0f);
  node.SetActive(false);
  return node;
}
