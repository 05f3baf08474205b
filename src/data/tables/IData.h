#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "data/ConvertTool.h"
#include "shared/EnumNames.h"

// One comma-separated configuration table, the base of every table class.
//
// The text is cut into rows at every carriage return and each row into cells at every comma;
// there is no quoting. Row 0 names the columns. In every later row, cell 0 trimmed of white
// space is the row's id (the line feed of a CR+LF pair starts the next row and goes with the
// trim), and each further cell is stored untrimmed under "<column>_<id>". A row whose cell 0
// is empty or a lone line feed is no data row. A text with no carriage return at all is cut
// at its line feeds instead, so a table saved with plain line feeds still loads.
//
// Data errors never stop the game: a repeated key, a short or long row, a missing or
// oversized table, a cell that does not convert or a missing key each log a line naming the
// table, the row and the column, and the read gives the type's default value.
class IData {
 public:
  IData() = default;
  // Loads the table's resource at once.
  explicit IData(std::string_view fileName) { InitData(fileName); }
  virtual ~IData() = default;
  IData(const IData&) = delete;
  IData& operator=(const IData&) = delete;

  // Loads the text resource `fileName` ("Data/RewardData", no extension).
  void InitData(std::string_view fileName);
  // Fills the table from a text already in hand; `fileName` names it in log lines. A text
  // past kMaxTableBytes is refused with a log line and leaves the table empty.
  void LoadText(std::string_view text, std::string_view fileName);

  // The largest table is a few kilobytes; anything near this size is not a table of the game.
  static constexpr std::size_t kMaxTableBytes = 4 * 1024 * 1024;

  int GetDataRow() const { return DataRow; }
  // Does nothing: calling it through a table's Instance makes the table load now.
  void JustInit() {}

  // The cell of column `name` in row `id`. A missing key logs the table, the id and the
  // column and gives the empty text.
  virtual const std::string& GetProperty(std::string_view name, int id);
  virtual const std::string& GetProperty(std::string_view name, std::string_view id);

  // Typed reads of a cell. Each goes through GetProperty(name, id) and converts on every
  // call; a cell that does not convert logs a data error and gives the default.
  int ReadInt(std::string_view name, int id);
  float ReadFloat(std::string_view name, int id);
  // "True" or "False" in any case, white space allowed.
  bool ReadBool(std::string_view name, int id);
  // A list separated by `split`; the empty cell is the empty list.
  std::vector<int> ReadIntArray(std::string_view name, int id, char split = '|');
  std::vector<std::string> ReadStringArray(std::string_view name, int id, char split = '|');
  // The member named by the cell (exactly, case-sensitive); the default value otherwise.
  template <typename E>
  E ReadEnum(std::string_view name, int id) {
    const std::string& cell = GetProperty(name, id);
    if (IsMissing(cell)) return E{};
    if (std::optional<E> value = ParseEnum<E>(cell)) return *value;
    ReportBadCell(name, id, cell, "a member name");
    return E{};
  }

  // Row ids in file order and column names in header order (column 0 included), for content
  // checks and tools.
  const std::vector<std::string>& GetIds() const { return ids; }
  const std::vector<std::string>& GetColumnNames() const { return columnNames; }
  bool HasKey(std::string_view name, std::string_view id) const;

  // Logs a cell that holds something other than `expected`, naming the table, row and column.
  void ReportBadCell(std::string_view name, int id, std::string_view cell,
                     std::string_view expected) const;
  // True for the text a missing key gives (so a typed read does not report it twice).
  static bool IsMissing(const std::string& cell);

  std::unordered_map<std::string, std::string> DataTable;
  std::string FileName;
  std::int32_t DataRow = 0;

 protected:
  // Reloads from the same resource; tables that offer RefreshData make it public.
  void RefreshData() { InitData(std::string(FileName)); }

 private:
  template <typename T>
  T ReadValue(std::string_view name, int id, std::string_view expected);
  template <typename T>
  std::vector<T> ReadArray(std::string_view name, int id, char split, std::string_view expected);
  const std::string* Find(std::string_view name, std::string_view id) const;

  std::vector<std::string> ids;
  std::vector<std::string> columnNames;
  mutable std::string keyScratch;
};
