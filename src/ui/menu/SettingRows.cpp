/*
 * Builds a one-line setting with two keys and gives the arithmetic for stepping round a list of
 * values. The row does not keep the setting's value: a key only calls `step` with -1 or 1, and the
 * caller sets the new text through Show.
 */
#include "ui/menu/SettingRows.h"

#include <string>

#include "platform/Node.h"
#include "platform/UIButton.h"
#include "platform/UIFactory.h"
#include "platform/UIText.h"
#include "ui/menu/MenuDialog.h"
#include "ui/sound/AudioManger.h"

using namespace orvik;

OptionRow OptionRow::Build(Node& page, std::string_view name, std::string_view caption, glm::vec2 left,
                           std::function<void(int)> step, float captionWidth) {
  const std::string prefix(name);
  OptionRow row;
  UIFactory::Label(page, prefix + "Text", {left.x + captionWidth / 2, left.y}, {captionWidth, 40}, caption, 24.0f,
                   MenuColors::kInk, UIText::Align::Left);
  // Positions are centres, hence the half widths: a row at x = -400 with the default caption has
  // its keys at -98 and 136 and its value at 19.
  const float keys = left.x + captionWidth + 22.0f;
  row.previous = &UIFactory::Button(page, prefix + "PrevButton", {keys, left.y}, {44, 44}, "<", MenuColors::kBlue, 28.0f);
  row.value = &UIFactory::Label(page, prefix + "Value", {keys + 22.0f + kValueWidth / 2, left.y}, {kValueWidth, 40}, "",
                                23.0f, MenuColors::kInk);
  row.next = &UIFactory::Button(page, prefix + "NextButton", {keys + 44.0f + kValueWidth, left.y}, {44, 44}, ">",
                                MenuColors::kBlue, 28.0f);
  row.previous->onClick.push_back([step] {
    AudioManger::Instance().PlaySound(SoundName::ButtonClick);
    step(-1);
  });
  row.next->onClick.push_back([step] {
    AudioManger::Instance().PlaySound(SoundName::ButtonClick);
    step(1);
  });
  return row;
}

void OptionRow::Show(std::string_view text) const {
  if (value) value->SetText(std::string(text));
}

int StepRound(int index, int by, int count) {
  if (count <= 0) return 0;
  // Adding `count` lifts a negative remainder: of five values, 0 stepped by -1 gives 4, and 4
  // stepped by 1 gives 0.
  return ((index + by) % count + count) % count;
}
