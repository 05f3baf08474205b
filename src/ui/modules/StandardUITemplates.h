#pragma once

namespace orvik {
class Pool;
}

// The templates the module managers build themselves from: the backdrop
// "TranslucentUIMask", the message box "DialogBox" and the menu background "MainBg". A
// template a screen registered first is kept.
void RegisterStandardUITemplates(orvik::Pool& pool);
