/*
 * Cuts a table's text into cells and answers typed reads from them. InitData fetches the resource
 * and hands it to LoadText, which fills one map keyed by column and row id. Every read then goes
 * through GetProperty, which finds the cell or logs the miss and returns one shared empty string.
 * The typed reads test for that string first, so a missing key is logged once, and convert the
 * cell on each call without caching the result.
 */
#include "data/tables/IData.h"

#include <charconv>

#include "platform/Log.h"
#include "platform/Resources.h"

using namespace orvik;

namespace {

// The text a missing key gives; typed reads recognise it by address.
const std::string& MissingCell() {
  // A single static object gives the missing text one fixed address, so a cell that is present but
  // empty can still be told apart from it.
  static const std::string missing;
  return missing;
}

// Calls `piece` for each part of `text` between separators, the last part included.
template <typename Piece>
void Split(std::string_view text, char separator, Piece piece) {
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find(separator, start);
    // At the last part end is npos, and substr cuts the oversized length to what is left. An empty
    // text still yields one empty piece, so cells[0] exists in every row.
    piece(text.substr(start, end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

// A row as a log line can show it: line breaks visible, long rows cut.
std::string Shortened(std::string_view row) {
  constexpr std::size_t kShown = 160;
  std::string shown;
  for (char c : row.substr(0, kShown)) {
    if (c == '\n')
      shown += "\\n";
    else if (c == '\r')
      shown += "\\r";
    else
      shown += c;
  }
  if (row.size() > kShown) shown += "...";
  return shown;
}

// The result points into the caller's buffer and must not outlive it. Sixteen characters hold any
// 32-bit id, whose longest form has 11.
std::string_view IdText(int id, char (&buffer)[16]) {
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, id);
  return error == std::errc() ? std::string_view(buffer, end - buffer) : std::string_view();
}

}  // namespace

void IData::InitData(std::string_view fileName) {
  std::optional<std::string> text = Resources::LoadText(fileName);
  if (!text) {
    // Loading an empty text drops the rows of an earlier load and records the name, which the
    // reads' log lines and RefreshData use.
    LoadText({}, fileName);
    Log::Error("Table ", fileName, " is missing from the resources; its reads give defaults");
    return;
  }
  LoadText(*text, fileName);
}

void IData::LoadText(std::string_view text, std::string_view fileName) {
  FileName = fileName;
  // References that GetProperty gave out into this table end here, so callers must not keep them
  // across a reload.
  DataTable.clear();
  DataRow = 0;
  ids.clear();
  columnNames.clear();
  if (text.size() > kMaxTableBytes) {
    Log::Error("Table ", FileName, " is refused: it holds ", text.size(), " bytes, and a table may hold ",
               kMaxTableBytes, "; its reads give defaults");
    return;
  }

  // One carriage return anywhere decides for the whole text. In such a text a bare line feed does
  // not end a row: "a,1\nb,2" becomes the three cells "a", "1\nb" and "2".
  const char rowBreak = text.find('\r') != std::string_view::npos ? '\r' : '\n';
  // A column named twice would give every row a repeated key; the later one is ignored.
  std::vector<bool> ignoredColumn;
  std::vector<std::string_view> cells;
  bool header = true;
  Split(text, rowBreak, [&](std::string_view row) {
    cells.clear();
    Split(row, ',', [&](std::string_view cell) { cells.push_back(cell); });
    if (header) {
      header = false;
      for (std::string_view cell : cells) {
        bool repeated = false;
        // Starts at 1 because column 0 holds the id and never becomes part of a key.
        for (std::size_t j = 1; j < columnNames.size(); ++j) repeated |= columnNames[j] == cell;
        if (repeated && !columnNames.empty())
          Log::Error(FileName, ": column \"", cell, "\" appears twice in the header; the later one is ignored");
        ignoredColumn.push_back(repeated && !columnNames.empty());
        // An ignored column still takes its place, so index j means the same column in
        // columnNames, ignoredColumn and a row's cells.
        columnNames.emplace_back(cell);
      }
      return;
    }
    // A text ending in CR+LF leaves a lone "\n" as its last piece, and one ending in a bare
    // separator leaves an empty piece.
    if (cells[0].empty() || cells[0] == "\n") return;
    // The id stays text: a row marked "03" is not found by a read for the integer 3, which looks
    // for "3".
    std::string id(ConvertTool::Trim(cells[0]));
    // Counts rows, not distinct ids: a repeated id adds to DataRow and to ids again.
    ++DataRow;
    if (cells.size() < columnNames.size())
      Log::Error(FileName, ": row ", id, " has ", cells.size(), " cells for ", columnNames.size(),
                 " columns; column \"", columnNames[cells.size()], "\" and later are missing");
    // Usually a line break that is not a carriage return, which joins two rows into one.
    if (cells.size() > columnNames.size())
      Log::Error(FileName, ": row ", id, " has ", cells.size(), " cells for ", columnNames.size(),
                 " columns; the cells past the header are ignored. The row: \"", Shortened(row), "\"");
    std::size_t count = std::min(cells.size(), columnNames.size());
    for (std::size_t j = 1; j < count; ++j) {
      if (ignoredColumn[j]) continue;
      std::string key = columnNames[j];
      key += '_';
      key += id;
      // emplace never overwrites, so the first row wins; a repeated row can still fill columns the
      // first one was too short to have.
      if (!DataTable.emplace(std::move(key), std::string(cells[j])).second)
        Log::Error(FileName, ": row ", id, " appears twice; column \"", columnNames[j],
                   "\" keeps the first row's cell");
    }
    ids.push_back(std::move(id));
  });
}

const std::string* IData::Find(std::string_view name, std::string_view id) const {
  // The shared buffer spares an allocation on most lookups, but it makes this const method write
  // to the object: two threads must not read one table at the same time.
  keyScratch.assign(name);
  keyScratch += '_';
  keyScratch += id;
  auto found = DataTable.find(keyScratch);
  return found == DataTable.end() ? nullptr : &found->second;
}

bool IData::HasKey(std::string_view name, std::string_view id) const {
  return Find(name, id) != nullptr;
}

const std::string& IData::GetProperty(std::string_view name, int id) {
  char buffer[16];
  return GetProperty(name, IdText(id, buffer));
}

const std::string& IData::GetProperty(std::string_view name, std::string_view id) {
  if (const std::string* cell = Find(name, id)) return *cell;
  Log::Warning("<color=yellow>This File : ", FileName, " key : ", id, " and ", name,
               " is missing! Please Check Data File.</color>");
  return MissingCell();
}

// Pass the very reference GetProperty returned; a copy of the missing text has another address and
// counts as present.
bool IData::IsMissing(const std::string& cell) { return &cell == &MissingCell(); }

void IData::ReportBadCell(std::string_view name, int id, std::string_view cell,
                          std::string_view expected) const {
  Log::Error(FileName, ": row ", id, ", column \"", name, "\": \"", cell, "\" is not ", expected);
}

// Defined in this source file, so a read of a further type needs its own member here, like
// ReadInt.
template <typename T>
T IData::ReadValue(std::string_view name, int id, std::string_view expected) {
  const std::string& cell = GetProperty(name, id);
  if (IsMissing(cell)) return T{};
  if (std::optional<T> value = ConvertTool::Parse<T>(cell)) return std::move(*value);
  ReportBadCell(name, id, cell, expected);
  return T{};
}

int IData::ReadInt(std::string_view name, int id) { return ReadValue<int>(name, id, "an integer"); }

float IData::ReadFloat(std::string_view name, int id) {
  return ReadValue<float>(name, id, "a number");
}

bool IData::ReadBool(std::string_view name, int id) {
  const std::string& cell = GetProperty(name, id);
  if (IsMissing(cell)) return false;
  std::string_view text = ConvertTool::Trim(cell);
  auto equals = [text](std::string_view word) {
    if (text.size() != word.size()) return false;
    // Setting bit 0x20 turns an ASCII capital into its small letter: 'T' (0x54) becomes 't'
    // (0x74).
    for (std::size_t i = 0; i < text.size(); ++i)
      if ((text[i] | 0x20) != (word[i] | 0x20)) return false;
    return true;
  };
  if (equals("true")) return true;
  if (!equals("false")) ReportBadCell(name, id, cell, "True or False");
  return false;
}

// An empty result may come from an empty cell, a missing key or a failed conversion; the log tells
// the last two apart.
template <typename T>
std::vector<T> IData::ReadArray(std::string_view name, int id, char split,
                                std::string_view expected) {
  const std::string& cell = GetProperty(name, id);
  if (IsMissing(cell)) return {};
  if (std::optional<std::vector<T>> values = ConvertTool::StringToAnyTypeArray<T>(cell, split))
    return std::move(*values);
  ReportBadCell(name, id, cell, expected);
  return {};
}

std::vector<int> IData::ReadIntArray(std::string_view name, int id, char split) {
  return ReadArray<int>(name, id, split, "a list of integers");
}

std::vector<std::string> IData::ReadStringArray(std::string_view name, int id, char split) {
  return ReadArray<std::string>(name, id, split, "a list of texts");
}
