#pragma once

// Model id arithmetic: a model id is the character type × 100 + its level (0: not owned).
class IDTool {
 public:
  static int GetModelType(int modelId) { return modelId / 100; }
  static int GetModelLevel(int modelId) { return modelId % 100; }

  static int GetHPStep(float hp) { return static_cast<int>(hp / 100.0f); }
  static int GetAttackStep(float attack) { return static_cast<int>(attack / 100.0f); }
  static int GetProtectStep(float protect) { return static_cast<int>(protect / 40.0f); }
};
