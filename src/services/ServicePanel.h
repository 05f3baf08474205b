#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/NodeHandle.h"

namespace orvik {
class Node;
class UIButton;
class World;
}  // namespace orvik

// A panel of the services that sits above every module of the interface (the consent screen,
// the rating panel): while it shows, the pointer, the keyboard focus and the back key are its
// own, and a shade behind it keeps taps off the screen underneath. Closing it gives the
// pointer mask and the focus back to the layer that had them.
class ServicePanel : public orvik::Component {
 public:
  // The render layer the panels' buttons are on: no module uses it.
  static constexpr int kLayer = 18;
  // Above the menu's dialogs, below the short messages that say what a stand-in did.
  static constexpr int kSortingOrder = 85;

  bool IsOpen() const;
  void OnDestroy() override;
  // A screen that comes up under the panel while it shows (the menu's arrival dialogs) takes
  // the input layer; the panel takes it back and hands it to that screen when it closes.
  void Update() override;

 protected:
  // The controller's node, which stays active, and under it the panel ("Panel": its canvas
  // and the shade), hidden until Open. Give the panel to AttachPanel once its content is built.
  static orvik::Node& BuildRoot(orvik::World& world, std::string_view name);
  static orvik::Node& PanelOf(orvik::Node& root);
  // Every button in the panel takes keys, the pad and the pointer.
  void AttachPanel(orvik::Node& panel);
  void Open();
  void Close();
  void TakeInput();
  // The back key while the panel shows; the panel decides what it means.
  virtual void Back() = 0;

 private:
  std::uint32_t maskBefore = 0;
  std::uint32_t cameraMaskBefore = 0;
  bool open = false;
  orvik::NodeHandle panel;
};

// Puts a node and everything under it on the panels' layer.
void PutOnServiceLayer(orvik::Node& node);
