#include "data/tables/SelfLocalGameLevelData.h"

#include <string>

#include "data/FileTool.h"

void SelfLocalGameLevelData::CheckAndInitData() {
  if (!FileTool::IsFileExists(kFileName))
    FileTool::createORwriteFile(kFileName, std::string(kHeader) + "\r\n");
  LoadText(FileTool::ReadFile(kFileName, false), kFileName);
}

bool SelfLocalGameLevelData::IsIDExist(int id) {
  // Asked of rows that may well be absent, so a miss is an answer, not a data error.
  return HasKey("Content", std::to_string(id)) && !GetContent(id).empty();
}
