// Any text as a table: the loader and every typed read of every cell must hold up, and the
// cell parsers of item groups and road points too.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/ConvertTool.h"
#include "data/tables/IData.h"
#include "data/tables/ItemGroupData.h"
#include "platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  orvik::Log::SetEnabled(false);
  IData table;
  table.LoadText(std::string_view(reinterpret_cast<const char*>(data), size), "Data/Fuzz");
  for (const std::string& idText : table.GetIds()) {
    const int id = ConvertTool::Parse<int>(idText).value_or(0);
    for (const std::string& column : table.GetColumnNames()) {
      const std::string& cell = table.GetProperty(column, idText);
      table.ReadInt(column, id);
      table.ReadFloat(column, id);
      table.ReadBool(column, id);
      table.ReadIntArray(column, id);
      table.ReadStringArray(column, id);
      ConvertTool::StringToVector3Array(cell, '^', '*');
      ConvertTool::ToDictionary(cell, ';', '{', '}');
      ItemGroupData::ParseContent(cell, "fuzz");
    }
  }
  return 0;
}
