#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/NodeHandle.h"

namespace orvik {
class Node;
}

// Makes fresh copies of "ItemPool"'s templates by name, for layouts made by hand. It sits on
// the pool's holder node, "ItemPool".
class ItemPrefabsCollection : public orvik::Component {
 public:
  // A copy the pool does not keep; null when no template has the name.
  orvik::Node* getItemTransformByName(const std::string& name);
};

// A layout tool for traffic: on request it fills its node with a random arrangement of
// traffic cars on a grid of five lanes by colCount rows, at most carCount cars and at most
// three in a row, each free cell taken with odds 0.3 in lane-then-row order. Designers print
// layouts with orvik-traffic-layout; no race uses it.
class GroupCar : public orvik::Component {
 public:
  static constexpr int kLanesPerRow = 5;
  static constexpr int kMostPerRow = 3;
  static constexpr float kTakeAbove = 0.7f;

  int carCount = 2;
  bool isExecute = false;
  int colCount = 3;
  float lenZ = 10.0f;
  float lenX = 7.0f;
  std::vector<std::string> carPrefabName = {"NormalCar1",    "NormalCar2",    "NormalCar3",
                                            "NormalCar4",    "NormalCar5",    "NormalNPCCar1",
                                            "NormalNPCCar2", "NormalNPCCar3", "NormalNPCCar4"};
  std::vector<orvik::NodeHandle> itemList;
  // The template source of the last layout.
  ItemPrefabsCollection* prefabsCollection = nullptr;

  void Update() override;
  void CreateRandItem();
  orvik::Node* GetRandItem();
  void PutItemInGroup();
  void PutItemOutGroup();
};
