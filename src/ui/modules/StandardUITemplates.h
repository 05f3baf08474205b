#pragma once

namespace orvik {
class Pool;
}

// The templates the module managers build themselves from: the backdrop
// "TranslucentUIMask", the message box "DialogBox" and the menu background "MainBg". A
// template a screen registered first is kept. Also the screens both scenes have: the counter
// bar, the stamina offers and the character screens (CharacterModules).
void RegisterStandardUITemplates(orvik::Pool& pool);
