#pragma once
#include "platform/Component.h"

// A screen's four operations, in this order: build once, open, close, answer the back key.
class UIBase : public orvik::Component {
 public:
  virtual void Init() = 0;
  virtual void Show() = 0;
  virtual void Hide() = 0;
  virtual void Back() = 0;
};
