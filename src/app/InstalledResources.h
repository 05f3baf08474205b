#pragma once

// An installed game keeps its resources in share/orvik-kart beside its bin/ folder (the path
// from the one to the other is fixed when the build is configured), so a tree installed
// under any prefix, or moved whole, finds them. A game run from its build tree finds none
// there and keeps the folders the build names.
void UseResourcesBesideTheGame();
