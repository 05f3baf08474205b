/*
 * Writes a success line with the node's name to the log.
 */
#include "props/SkillItem.h"

#include "platform/Log.h"
#include "platform/Node.h"

using namespace orvik;

void SkillItem::UpgradeOnClick() { Log::Info("升级成功   ", GetNode().Name()); }
