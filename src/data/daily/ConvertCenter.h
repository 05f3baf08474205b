#pragma once

// The conversion centre's rule: one unit of an offer's target item for its material count of
// the material. An offer whose material count is below 1 is a broken row and is never
// convertible: it would give items for nothing.
namespace ConvertCenter {

// Units of the material held and wanted for offer `id` (the row of the table).
struct Progress {
  int fruitCount = 0;
  int totalCount = 0;
  bool convertFlag = false;
  // fruitCount ÷ totalCount, 0 for a broken row.
  float ratio = 0.0f;
};

Progress ProgressOf(int id);
// Converts once when the player holds enough; false, changing nothing, otherwise.
bool Convert(int id);
// Offers that can be converted now (the main screen's badge).
int ConvertibleCount();

}  // namespace ConvertCenter

int ConvertCenterBadgeCount();
