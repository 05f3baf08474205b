/*
 * Draws the interface and routes pointer input, both over the same tree walk. Collect visits this
 * world's canvases in sorting order and fills entries, with order holding sortable keys into it;
 * Draw runs through the keys upwards and HitTest downwards, so what is drawn last is hit first.
 * Both refill the shared lists, so neither can rely on the other's results. Update replays the
 * pointer steps through a press state kept as node handles, which leads from a press to either a
 * click or a scroll drag.
 */
#include "platform/UI.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Resources.h"
#include "platform/SpriteRegistry.h"
#include "platform/UIBoxCollider.h"
#include "platform/UICanvas.h"
#include "platform/UIClip.h"
#include "platform/UIInputCamera.h"
#include "platform/UIPointerTarget.h"
#include "platform/UIScrollArea.h"
#include "platform/UIWidget.h"
#include "platform/World.h"

namespace orvik {
namespace {

UI* current = nullptr;
std::uint64_t lastSerial = 0;

// All four corners go through the matrix, since rotation can make any of them the extreme: a
// square from -1 to 1 turned by 45 degrees spans about -1.41 to 1.41. Depth is dropped.
InterfaceRect Bounds(const glm::mat4& matrix, glm::vec2 min, glm::vec2 max) {
  InterfaceRect rect{glm::vec2(1.0e9f), glm::vec2(-1.0e9f)};
  for (glm::vec2 corner : {min, max, glm::vec2(min.x, max.y), glm::vec2(max.x, min.y)}) {
    const glm::vec4 p = matrix * glm::vec4(corner, 0.0f, 1.0f);
    rect.min = glm::min(rect.min, glm::vec2(p));
    rect.max = glm::max(rect.max, glm::vec2(p));
  }
  return rect;
}

// Rectangles that do not meet give a min beyond the max (0..2 and 5..8 give 5..2), and further
// intersections keep it that way.
InterfaceRect Intersect(const InterfaceRect& a, const InterfaceRect& b) {
  return {glm::max(a.min, b.min), glm::min(a.max, b.max)};
}

// A collider without a positive width and height borrows the rectangle of its widget. On false,
// min and max stay unset.
bool LocalColliderRect(const UIBoxCollider& collider, glm::vec2& min, glm::vec2& max) {
  if (collider.size.x > 0.0f && collider.size.y > 0.0f) {
    min = collider.center - collider.size * 0.5f;
    max = collider.center + collider.size * 0.5f;
    return true;
  }
  if (const UIWidget* widget = collider.GetComponent<UIWidget>()) {
    min = widget->LocalMin();
    max = widget->LocalMax();
    return true;
  }
  return false;
}

std::unique_ptr<Font> LoadInterfaceFont(Pixels pixels) {
  return Font::Load(Resources::Root() / "Fonts/DejaVuSans-Bold.ttf", UI::kFontPixelHeight, pixels);
}

}  // namespace

UI* UI::Current() { return current; }
void UI::SetCurrent(UI* ui) { current = ui; }

UI::UI(World& world, Renderer& renderer, Input& input)
    : serial(++lastSerial),
      world(world),
      renderer(renderer),
      input(input),
      atlas(renderer.TexturePixels()),
      font(LoadInterfaceFont(renderer.TexturePixels())) {
  SpriteRegistry::FillAtlas(atlas);
  if (!current) current = this;
  RefreshSpace();
}

UI::~UI() {
  if (atlasTexture != kNoTexture) renderer.DestroyTexture(atlasTexture);
  if (fontTexture != kNoTexture) renderer.DestroyTexture(fontTexture);
  if (current == this) current = nullptr;
}

void UI::RefreshSpace() {
  space = InterfaceSpace::ForScreen(renderer.ScreenSize());
  input.SetScreenSize(renderer.ScreenSize());
}

std::uint32_t UI::EventMask() const {
  for (const UIInputCamera* camera : UIInputCamera::Active())
    if (&camera->GetWorld() == &world) return camera->eventMask;
  return UIInputCamera::kEverything;
}

bool UI::ColliderBounds(const UIBoxCollider& collider, InterfaceRect& bounds) {
  glm::vec2 min, max;
  if (!LocalColliderRect(collider, min, max)) return false;
  bounds = Bounds(collider.GetNode().WorldMatrix(), min, max);
  return true;
}

const std::vector<UI::Part>& UI::PartsOf(const Node& node) {
  const NodeHandle handle = node.Handle();
  // Growing can move the cached entries, so a returned reference holds only until the next call
  // that grows the list.
  if (handle.index >= nodeParts.size()) nodeParts.resize(handle.index + 1);
  NodeParts& cached = nodeParts[handle.index];
  // The generation tells a reused slot from its former node, the version a changed component list
  // from the cached one.
  if (cached.generation == handle.generation && cached.version == node.ComponentsVersion())
    return cached.parts;
  cached.generation = handle.generation;
  cached.version = node.ComponentsVersion();
  cached.parts.clear();
  node.ForEachComponent([&](Component& component) {
    if (dynamic_cast<UICanvas*>(&component)) cached.parts.push_back({&component, Part::Kind::Canvas});
    else if (dynamic_cast<UIClip*>(&component)) cached.parts.push_back({&component, Part::Kind::Clip});
    else if (dynamic_cast<UIBoxCollider*>(&component)) cached.parts.push_back({&component, Part::Kind::Collider});
    else if (dynamic_cast<UIWidget*>(&component)) cached.parts.push_back({&component, Part::Kind::Widget});
  });
  return cached.parts;
}

void UI::Collect(bool forHits) {
  entries.clear();
  order.clear();
  canvases.clear();
  for (UICanvas* canvas : UICanvas::Active())
    if (&canvas->GetWorld() == &world) canvases.push_back(canvas);
  // Stable and in place: canvases are few.
  for (std::size_t i = 1; i < canvases.size(); ++i)
    for (std::size_t j = i; j > 0 && canvases[j]->sortingOrder < canvases[j - 1]->sortingOrder; --j)
      std::swap(canvases[j], canvases[j - 1]);
  // The walk only reads placements, so each world matrix is worked out once.
  const World::StillPlacements still(world);
  for (const UICanvas* canvas : canvases) {
    canvasOrder = canvas->sortingOrder;
    Node& node = canvas->GetNode();
    float alpha = canvas->alpha;
    // Visit stops at nested canvases, so each one gathers the alpha of the canvases above it here:
    // 0.5 under 0.8 shows at 0.4. Clips above it are not gathered.
    for (Node* up = node.Parent(); up; up = up->Parent())
      for (const Part& part : PartsOf(*up))  // its first canvas, enabled or not
        if (part.kind == Part::Kind::Canvas) {
          alpha *= static_cast<const UICanvas*>(part.component)->alpha;
          break;
        }
    // Only this canvas's own stretch is sorted, so depth never lifts a part over a canvas that
    // sorts later.
    const auto first = static_cast<std::ptrdiff_t>(order.size());
    Visit(node, InterfaceRect::Everything(), alpha, true, forHits);
    // Within a canvas lower depths first, equal depths in the order the walk met them.
    if (!std::is_sorted(order.begin() + first, order.end())) std::sort(order.begin() + first, order.end());
  }
}

// The parts are gone through twice for drawing: the clip must be complete before an entry is
// added, whatever order the components are in, and so must a collider's depth. The clip is a copy,
// so it narrows this node and its children but not its siblings.
void UI::Visit(Node& node, InterfaceRect clip, float alpha, bool root, bool forHits) {
  if (!node.ActiveSelf()) return;
  const glm::mat4 matrix = node.WorldMatrix();
  // Read before the children are visited: their lookups may move the cache.
  const std::vector<Part>& parts = PartsOf(node);
  UIBoxCollider* collider = nullptr;
  int depth = 0;
  for (const Part& part : parts) {
    if (!part.component->IsActiveAndEnabled()) continue;
    switch (part.kind) {
      case Part::Kind::Canvas:
        if (!root) return;  // it draws on its own
        break;
      case Part::Kind::Clip: {
        const auto* region = static_cast<const UIClip*>(part.component);
        clip = Intersect(clip, Bounds(matrix, region->LocalMin(), region->LocalMax()));
        break;
      }
      case Part::Kind::Collider: collider = static_cast<UIBoxCollider*>(part.component); break;
      case Part::Kind::Widget:
        depth = std::max(depth, static_cast<const UIWidget*>(part.component)->depth);
        break;
    }
  }
  if (forHits) {
    if (collider) Add({nullptr, collider, matrix, clip, alpha, canvasOrder}, depth);
  } else {
    for (const Part& part : parts)
      if (part.kind == Part::Kind::Widget && part.component->IsActiveAndEnabled()) {
        auto* widget = static_cast<UIWidget*>(part.component);
        Add({widget, nullptr, matrix, clip, alpha, canvasOrder}, widget->depth);
      }
  }
  for (int i = 0; i < node.ChildCount(); ++i)
    if (Node* child = node.Child(i)) Visit(*child, clip, alpha, false, forHits);
}

void UI::Add(const Entry& entry, int depth) {
  // The depth in the high word, flipped into unsigned order; the entry's index in the low.
  const std::uint32_t rank = static_cast<std::uint32_t>(depth) ^ 0x80000000u;
  // Depths -1, 0 and 1 rank as 0x7FFFFFFF, 0x80000000 and 0x80000001, so plain integer sorting
  // orders them and the index settles ties.
  order.push_back(static_cast<std::uint64_t>(rank) << 32 | entries.size());
  entries.push_back(entry);
}

void UI::Draw(DrawList& list) {
  RefreshSpace();
  UploadTextures();
  Collect(false);
  for (const std::uint64_t key : order) {
    const Entry& entry = entries[static_cast<std::uint32_t>(key)];
    UIDrawContext context{*this, list, entry.matrix, entry.clip, entry.alpha, entry.sortOrder};
    entry.widget->Draw(context);
  }
  // Labels may have baked new glyphs while they built.
  UploadTextures();
}

// Versions are compared so that unchanged pixels are not sent again; the textures themselves are
// first made here, not in the constructor.
void UI::UploadTextures() {
  if (uploadedAtlasVersion != atlas.Version()) {
    if (atlasTexture == kNoTexture) atlasTexture = renderer.CreateTexture(atlas.Texture());
    else renderer.UpdateTexture(atlasTexture, atlas.Texture());
    uploadedAtlasVersion = atlas.Version();
  }
  if (font && uploadedFontVersion != font->AtlasVersion()) {
    if (fontTexture == kNoTexture) fontTexture = renderer.CreateTexture(font->Atlas());
    else renderer.UpdateTexture(fontTexture, font->Atlas());
    uploadedFontVersion = font->AtlasVersion();
  }
}

UIBoxCollider* UI::HitTest(glm::vec2 point) {
  const std::uint32_t mask = EventMask();
  Collect(true);
  for (auto key = order.rbegin(); key != order.rend(); ++key) {
    const Entry* entry = &entries[static_cast<std::uint32_t>(*key)];
    const Node& node = entry->collider->GetNode();
    // Layers outside 0..31 have no bit in the mask, and shifting by them would be undefined. Layer
    // 5 tests the value 32.
    if (node.layer < 0 || node.layer > 31 || !(mask & (1u << node.layer))) continue;
    glm::vec2 min, max;
    if (!LocalColliderRect(*entry->collider, min, max)) continue;
    // Clipped as in drawing, so a part scrolled out of its region cannot be hit there.
    if (Intersect(Bounds(entry->matrix, min, max), entry->clip).Contains(point))
      return entry->collider;
  }
  return nullptr;
}

Node* UI::PressedNode() const { return world.Get(pressed); }

// The size is read again on each round, so components a handler appends are reached in the same
// pass.
template <typename Call>
void UI::ForTargets(Node& node, Call call) {
  // By index: a handler may add components to its own node.
  for (std::size_t i = 0; i < node.Components().size(); ++i)
    if (auto* target = dynamic_cast<UIPointerTarget*>(node.Components()[i].get());
        target && target->IsActiveAndEnabled())
      call(*target);
}

void UI::Update() {
  RefreshSpace();
  // Steps are replayed one by one, so a press and release within one frame can still make a click.
  for (const PointerStep& step : input.PointerSteps()) {
    const glm::vec2 point = space.ScreenToInterface(step.position);
    switch (step.type) {
      case InputEventType::PointerDown: PointerDown(point); break;
      case InputEventType::PointerUp: PointerUp(point); break;
      default: PointerMove(point); break;
    }
  }
}

void UI::PointerDown(glm::vec2 point) {
  UIBoxCollider* hit = HitTest(point);
  // A press on nothing stores an empty handle, so the moves and release that follow reach no
  // target.
  pressed = hit ? hit->GetNode().Handle() : NodeHandle{};
  dragScroll = {};
  pressCancelled = false;
  pressPoint = lastPoint = point;
  if (Node* node = PressedNode())
    ForTargets(*node, [&](UIPointerTarget& target) { target.OnPointerPress(point); });
}

void UI::PointerMove(glm::vec2 point) {
  const glm::vec2 delta = point - lastPoint;
  lastPoint = point;
  // Once a scroll area has the drag, the pressed node hears no more moves.
  if (Node* scrollNode = world.Get(dragScroll)) {
    if (auto* scroll = scrollNode->GetComponent<UIScrollArea>()) scroll->Drag(delta);
    return;
  }
  Node* node = PressedNode();
  if (!node || pressCancelled) return;
  bool taken = false;
  ForTargets(*node, [&](UIPointerTarget& target) { taken |= target.OnPointerDrag(point, delta); });
  // Measured from the press point, not the last step, so a slow drag gets there too.
  if (taken || glm::length(point - pressPoint) < kDragThreshold) return;
  // A press that wanders inside a scroll area was meant to scroll it, not to press a button.
  UIScrollArea* scroll = node->GetComponentInParent<UIScrollArea>();
  if (!scroll || !scroll->IsActiveAndEnabled()) return;
  pressCancelled = true;
  // The release comes before the drag begins, so the button lets go without a click; PointerUp
  // then sees the cancelled press and stops.
  ForTargets(*node, [&](UIPointerTarget& target) { target.OnPointerRelease(false); });
  dragScroll = scroll->GetNode().Handle();
  scroll->BeginDrag();
  // The whole way since the press, so the content catches up: after steps of 6 and 7 in one
  // direction it is handed 13.
  scroll->Drag(point - pressPoint);
}

void UI::PointerUp(glm::vec2 point) {
  // The final position counts as a move first and may itself turn the press into a scroll.
  PointerMove(point);
  if (Node* scrollNode = world.Get(dragScroll))
    if (auto* scroll = scrollNode->GetComponent<UIScrollArea>()) scroll->EndDrag();
  Node* node = PressedNode();
  const bool cancelled = pressCancelled;
  // Cleared before the handlers run, so they find no press in progress.
  pressed = {};
  dragScroll = {};
  if (!node || cancelled) return;
  InterfaceRect bounds;
  const UIBoxCollider* collider = node->GetComponent<UIBoxCollider>();
  const bool inside = collider && collider->IsActiveAndEnabled() &&
                      ColliderBounds(*collider, bounds) && bounds.Contains(point);
  ForTargets(*node, [&](UIPointerTarget& target) { target.OnPointerRelease(inside); });
  // The targets have all heard the release before the first click.
  if (inside) ForTargets(*node, [&](UIPointerTarget& target) { target.OnPointerClick(); });
}

}  // namespace orvik
