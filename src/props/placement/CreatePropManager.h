#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/NodeHandle.h"
#include "platform/Singleton.h"
#include "data/tables/ItemContentStru.h"

class CarMove;
class RoadPath;

namespace orvik {
class Node;
class Pool;
}  // namespace orvik

// Keeps a moving window of item groups along the track ahead of the player. Groups from the
// level's list are laid end to end until they reach kLayAhead past the player; their items
// are taken from "ItemPool" once the player is within kCreateAhead of them and go back once
// the player is kRecycleBehind past them (a traffic car by its own length, since it drives).
// The special group (id insertId) can be dropped just ahead of the player on demand.
//
// The window moves every kStepInterval fixed steps, and creates at most kItemsPerStep items
// each time, so a dense stretch of road never stalls one step.
class CreatePropManager : public orvik::Component, public orvik::SceneInstance<CreatePropManager> {
 public:
  enum class State { Run = 0, TestList = 1, TestLevel = 2, TestWujing = 3 };

  static constexpr float kLayAhead = 1000.0f;
  static constexpr float kCreateAhead = 900.0f;
  static constexpr float kRecycleBehind = 200.0f;
  static constexpr float kInsertAhead = 100.0f;
  // A second special group is laid only this far past the previous one.
  static constexpr float kInsertSpacing = 200.0f;
  static constexpr int kStepInterval = 6;
  static constexpr int kItemsPerStep = 11;
  // Groups still holding items stay; at least this many are kept.
  static constexpr std::size_t kKeptGroups = 3;

  static CreatePropManager* Instance() { return SceneInstance<CreatePropManager>::Instance(); }

  State runState = State::Run;
  int curLevel = 1;
  bool isWuJingModel = false;
  std::vector<std::string> itemGroupIDList;
  int idListIndex = 0;
  int insertId = 5000;
  // An item of a laid group: the authored record it comes from, which keeps its names (they
  // are never copied), and where it lies on this race's road.
  struct LaidItem {
    const ItemContentStru* authored = nullptr;
    float pathZ = 0.0f;
    orvik::NodeHandle parent;
    orvik::NodeHandle selfTrans;
    bool isCar = false;
  };
  std::vector<LaidItem> itemContentList;
  int itemContentListIndex = 0;
  std::vector<LaidItem> usingItemContentList;
  std::vector<orvik::NodeHandle> groupList;
  orvik::Pool* itemPool = nullptr;
  orvik::NodeHandle playerTrans;
  int updateCheckCount = 0;
  float propGroupTotalLen = 0.0f;
  CarMove* playerCarMove = nullptr;
  float preInsertGroupLen = 0.0f;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;
  int FixedPhase() const override;
  void FixedUpdate() override;

  void UpdateCheckItem();
  void InsertGruop();
  void CreateGroup();
  void AddToItemContentListByID(int id);
  void CreateItem();
  void RecycleItem();
  void RecycleGroup();

  // Every created item back to the pool and every group gone (the end of a race).
  void RecycleAll();

  // How many of each pooled item the window can hold at once over the whole race, worked out
  // from the race's group list (see ReserveItems), by template name.
  std::map<std::string, int, std::less<>> ItemsAtOnce();
  // Builds, while the race loads, every item, group node and list entry the window can need at
  // once, so that laying and recycling in the fixed step never build and never allocate.
  void ReserveItems();
  // The most items of these prefabs the race lays within any `stretch` of road; with `rows`,
  // items laid side by side across the road count once (a car takes one of a row of boxes).
  int MostLaidWithin(const std::vector<std::string>& prefabs, float stretch, bool rows = false);

 private:
  const std::vector<ItemContentStru>& GroupItems(int id);
  float GroupLen(int id);
  void ChooseGroupList();
  int NextGroupId();
  orvik::Node& NewGroupNode(int id);
  void ReturnToPool(orvik::Node& item, bool isCar);
  float PlayerLen() const;
  // The race's groups in the order they are laid (the first once, the rest repeating), as
  // (group id, start along the road), far enough to hold every window of `span` once.
  std::vector<std::pair<int, float>> LaidGroups(float span);
  // The most groups and items the window holds at once.
  struct WindowSize {
    std::size_t groups = 0;
    std::size_t items = 0;
    std::size_t groupItems = 0;  // the most items of one group
  };
  WindowSize LaidAtOnce();

  // Each group read once per race; the laid items point into it, so its lists never change
  // once read.
  std::map<int, std::vector<ItemContentStru>> groupCache;
  std::vector<int> groupIds;
  // Group nodes of dropped groups, taken again for the next groups.
  std::vector<orvik::NodeHandle> spareGroups;
  const RoadPath* path = nullptr;
  bool reportedNoGroups = false;
};
