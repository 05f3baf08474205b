#pragma once

// Registers the builders of every road model and scenery the level tables name, so that the
// track manager can load "Road/" + name and "Environment/" + name.
void RegisterTrackModels();
