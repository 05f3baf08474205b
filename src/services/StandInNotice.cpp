#include "services/StandInNotice.h"

#include <string>

#include "platform/Browser.h"
#include "platform/Web.h"
#include "ui/modules/DialogBox.h"

using namespace orvik;

void StandInNotice::Show(std::string_view text) {
  if (DialogBox* box = DialogBox::Instance()) box->ShowDialog(text, kSeconds);
}

void StandInNotice::ShowOpened(std::string_view link) {
  if (!Browser::Current().IsStandIn()) return;
  Show("This desktop build opens nothing. It would open:\n" + Web::AddressForLog(link));
}
