#pragma once

namespace orvik {

class SpriteAtlas;

// The interface's pictures, drawn in code so that nobody has to draw image files: white
// shapes that widgets tint (panels, buttons, pills, circles, arrows, marks), the currency and
// stamina icons, stars, prop and skill badges, the backdrop picture and the focus frame, the
// reward and event icons, the characters' heads and portraits, the levels' landscapes and
// the start countdown. Adds them to the atlas and packs it.
void AddGeneratedSprites(SpriteAtlas& atlas);

}  // namespace orvik
