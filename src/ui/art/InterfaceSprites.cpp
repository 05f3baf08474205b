/*
 * Adds the interface's sprite sheet to the platform's registry.
 */
#include "ui/art/InterfaceSprites.h"

#include "platform/SpriteRegistry.h"

void InterfaceSprites::Register() { orvik::SpriteRegistry::AddSheet(kSheet); }
