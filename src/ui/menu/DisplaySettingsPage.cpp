/*
 * Lets the player step through the window's options, with `chosen` holding what the page shows.
 * OnEnable loads the stored settings and lays the window's present state over them, so the two can
 * differ for a run. Each step changes `chosen`, applies the change, then calls Keep, which copies
 * just the stepped fields into freshly loaded settings, saves those and repaints. Saving `chosen`
 * whole would also store what the command line set for this run.
 */
#include "ui/menu/DisplaySettingsPage.h"

#include <algorithm>
#include <string>

#include "platform/Backend.h"
#include "platform/Node.h"
#include "platform/UIFactory.h"
#include "platform/UIText.h"
#include "ui/menu/MenuDialog.h"

using namespace orvik;

namespace {

std::string SizeText(glm::ivec2 size) { return std::to_string(size.x) + " x " + std::to_string(size.y); }
// A cap of zero or less reads as no cap.
std::string CapText(int cap) { return cap > 0 ? std::to_string(cap) + " a second" : "None"; }

}  // namespace

DisplaySettingsPage& DisplaySettingsPage::Build(Node& page) {
  auto& self = page.AddComponent<DisplaySettingsPage>();
  constexpr float kLeft = -340.0f;
  self.window = OptionRow::Build(page, "Window", "Window", {kLeft, 105}, [&self](int by) { self.StepWindow(by); });
  self.resolution =
      OptionRow::Build(page, "Resolution", "Window size", {kLeft, 50}, [&self](int by) { self.StepResolution(by); });
  self.vsync = OptionRow::Build(page, "Vsync", "Vsync", {kLeft, -5}, [&self](int by) { self.StepVsync(by); });
  self.frameCap =
      OptionRow::Build(page, "FrameCap", "Frame cap", {kLeft, -60}, [&self](int by) { self.StepFrameCap(by); });
  self.interfaceScale = OptionRow::Build(page, "InterfaceScale", "Interface scale", {kLeft, -115},
                                         [&self](int by) { self.StepInterfaceScale(by); });
  UIFactory::Label(page, "DisplayNote", {0, -185}, {800, 60},
                   "Changes apply at once and are kept. --fullscreen, --windowed and --size\n"
                   "on the command line choose for one run only; F11 switches fullscreen.",
                   19.0f, MenuColors::kMutedInk);
  return self;
}

void DisplaySettingsPage::OnEnable() {
  chosen = DisplaySettings::Load();
  if (const Backend* backend = Backend::Current()) {
    // What the window is now, which the command line may have chosen for this run.
    chosen.fullscreen = backend->IsFullscreen();
    // In fullscreen the window's size isn't taken over, so the stored size stays on show as the
    // one for windowed mode.
    if (!chosen.fullscreen) {
      const glm::ivec2 size = backend->WindowSize();
      if (DisplaySettings::SizeFits(size.x, size.y)) chosen.width = size.x, chosen.height = size.y;
    }
    chosen.vsync = backend->Vsync();
    // A running cap that isn't among those offered is ignored, and the stored one stays.
    if (DisplaySettings::OfferedFrameCap(backend->FrameCap())) chosen.frameCap = backend->FrameCap();
  }
  Refresh();
}

std::vector<glm::ivec2> DisplaySettingsPage::Sizes() const {
  std::vector<glm::ivec2> sizes;
  if (const Backend* backend = Backend::Current()) sizes = backend->DisplayModes();
  std::erase_if(sizes, [](glm::ivec2 size) { return !DisplaySettings::SizeFits(size.x, size.y); });
  const glm::ivec2 own{chosen.width, chosen.height};
  // The page's own size is added even if the display doesn't list it, so the result is never empty
  // and StepResolution can count on finding it.
  if (std::find(sizes.begin(), sizes.end(), own) == sizes.end()) sizes.push_back(own);
  // Sorted by area: 1920 x 1080 comes before 1280 x 720. The stable sort keeps sizes of equal area
  // in the order they came.
  std::stable_sort(sizes.begin(), sizes.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.x * a.y > b.x * b.y; });
  return sizes;
}

template <typename Copy>
void DisplaySettingsPage::Keep(Copy copy) {
  // Loaded anew for each change, so fields that `copy` leaves alone keep their stored values.
  DisplaySettings stored = DisplaySettings::Load();
  copy(stored);
  stored.Save();
  Refresh();
}

void DisplaySettingsPage::Refresh() {
  // The interface scale row is the last one Build makes, so once its value is set the other rows
  // are ready too.
  if (!interfaceScale.value) return;  // still being built
  window.Show(chosen.fullscreen ? "Fullscreen" : "Windowed");
  resolution.Show(SizeText({chosen.width, chosen.height}));
  vsync.Show(chosen.vsync ? "On" : "Off");
  frameCap.Show(CapText(chosen.frameCap));
  interfaceScale.Show(std::to_string(chosen.interfaceScale) + "%");
}

// There are only two states, so either direction switches to the other; the same goes for vsync.
void DisplaySettingsPage::StepWindow(int) {
  chosen.fullscreen = !chosen.fullscreen;
  // Without a backend the choice is still stored and shown.
  if (Backend* backend = Backend::Current()) backend->SetFullscreen(chosen.fullscreen);
  Keep([this](DisplaySettings& stored) { stored.fullscreen = chosen.fullscreen; });
}

void DisplaySettingsPage::StepResolution(int by) {
  const std::vector<glm::ivec2> sizes = Sizes();
  const auto at = std::find(sizes.begin(), sizes.end(), glm::ivec2(chosen.width, chosen.height));
  // The search can't fail, since Sizes includes the current size, so the offset is a valid index.
  const glm::ivec2 size = sizes[static_cast<std::size_t>(
      StepRound(static_cast<int>(at - sizes.begin()), by, static_cast<int>(sizes.size())))];
  chosen.width = size.x;
  chosen.height = size.y;
  if (Backend* backend = Backend::Current()) backend->SetWindowSize(size);
  Keep([size](DisplaySettings& stored) {
    stored.width = size.x;
    stored.height = size.y;
  });
}

void DisplaySettingsPage::StepVsync(int) {
  chosen.vsync = !chosen.vsync;
  if (Backend* backend = Backend::Current()) backend->SetVsync(chosen.vsync);
  Keep([this](DisplaySettings& stored) { stored.vsync = chosen.vsync; });
}

void DisplaySettingsPage::StepFrameCap(int by) {
  const auto& caps = DisplaySettings::kFrameCaps;
  const auto at = std::find(caps.begin(), caps.end(), chosen.frameCap);
  // A cap missing from the list counts as the first entry, and the step goes on from there.
  chosen.frameCap = caps[static_cast<std::size_t>(
      StepRound(at == caps.end() ? 0 : static_cast<int>(at - caps.begin()), by, static_cast<int>(caps.size())))];
  if (Backend* backend = Backend::Current()) backend->SetFrameCap(chosen.frameCap);
  Keep([this](DisplaySettings& stored) { stored.frameCap = chosen.frameCap; });
}

void DisplaySettingsPage::StepInterfaceScale(int by) {
  // The extra one counts both ends: a range of 100 in steps of 25 has 5 positions.
  constexpr int kSteps =
      (DisplaySettings::kMaxInterfaceScale - DisplaySettings::kMinInterfaceScale) / DisplaySettings::kInterfaceScaleStep + 1;
  // Whole division drops a value between steps to the one below: 30 above the minimum with a step
  // of 25 counts as position 1.
  const int step = (chosen.interfaceScale - DisplaySettings::kMinInterfaceScale) / DisplaySettings::kInterfaceScaleStep;
  chosen.interfaceScale =
      DisplaySettings::kMinInterfaceScale + StepRound(step, by, kSteps) * DisplaySettings::kInterfaceScaleStep;
  chosen.ApplyInterfaceScale();
  Keep([this](DisplaySettings& stored) { stored.interfaceScale = chosen.interfaceScale; });
}
