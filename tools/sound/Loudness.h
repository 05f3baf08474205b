#pragma once
#include <filesystem>
#include <optional>
#include <vector>

// How loud a clip sounds, so that every clip can be made as loud as the others: the
// K-weighted loudness (the ear's weighting of the published broadcast loudness measure) of the
// loudest 400 ms of the clip, in LUFS. A clip shorter than 400 ms counts its silence after it,
// as the ear does: a click sounds quieter than a held tone of the same strength.
namespace Loudness {

// Every clip, the music loops included, is made this loud; the mixer sets the balance of the
// categories, so the files leave it room.
constexpr float kTarget = -20.0f;
// How far from the target a shipped clip may be.
constexpr float kTolerance = 0.5f;
// What Of says for a clip with no sound in it.
constexpr float kSilence = -200.0f;
// No clip's loudest sample reaches this (-1 dBFS): a clip whose loudness asks for more has its
// peaks rounded off rather than clipped.
constexpr float kPeakCeiling = 0.89f;

// LUFS of mono samples at `rate`; kSilence for none.
float Of(const std::vector<float>& samples, int rate);
float Peak(const std::vector<float>& samples);

// The samples of a 16-bit mono PCM WAV file, full scale = 1; nothing when it is none.
std::optional<std::vector<float>> ReadWav(const std::filesystem::path& file, int& rate);

}  // namespace Loudness
