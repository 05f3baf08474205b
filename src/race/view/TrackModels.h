#pragma once

// Registers the builders of every road model and scenery the level tables name, so that the
// track manager can load "Road/" + name and "Environment/" + name.
void RegisterTrackModels();
// Whether the models are made with their meshes (the default). A race that is never shown
// needs the models' nodes and the scenery's sky, not the road's ribbon, the land and the
// scenery's shapes, which are most of the work of building its scene.
void SetTrackModelsMeshed(bool meshed);
