#pragma once
// How near each syllable comes to another, independent of any sample text:
// for every syllable, the nearest other syllable of the face by the pixel
// distance of their 16 x 16 pictures, and by the distance of the pictures
// after a one-pixel blur (how eyes and OCR see a small glyph), beside the
// same figure for the source face as a screen draws it at 16 pixels. A font
// whose syllable comes nearer its neighbour than the source's does makes the
// two easier to mistake.
#include <algorithm>
#include <array>
#include <cstddef>
#include <iosfwd>
#include <span>
#include <vector>

#include "Cell.h"

// Each picture's nearest other picture (its index) and their distance; the
// lowest index of equals. A single picture has none (other == its own index).
struct Nearest {
    std::size_t other = 0;
    int distance = 0;
};

// By the count of pixels in which the pictures differ.
std::vector<Nearest> NearestByPixels(std::span<const Cell> pictures);

// By the summed difference of the pictures blurred by one pixel (each pixel
// spread 1 2 1 across and down, 16 to a pixel of ink).
std::vector<Nearest> NearestBlurred(std::span<const Cell> pictures);
int BlurredDistance(const Cell& a, const Cell& b);

// How many items come nearer their nearest neighbour in font than in source.
std::size_t CountCloser(std::span<const Nearest> font, std::span<const Nearest> source);

struct LookAlikePair {
    char32_t syllable = 0;
    char32_t other = 0;
    int distance = 0;       // blurred, in the font
    int sourceDistance = 0; // blurred, between the source's pictures of the two
};

// The syllables coming nearer a neighbour than in the source whose nearest
// neighbour differs in one jamo, counted by that pair of jamo.
struct JamoPairCount {
    char32_t a = 0; // compatibility jamo, a before b in code order
    char32_t b = 0;
    int count = 0;
};

// A syllable whose nearest neighbour, blurred, is within the ink of one to
// four pixels: less than the shortest stroke that tells two jamo apart at 16
// pixels (ㅔ's tick from ㅖ's two). The source at 16 pixels has such pairs
// too; a face should have no more of them, at any of these distances.
inline constexpr std::array<int, 4> LookAlikeReach{16, 32, 48, 64};
using ReachCounts = std::array<std::size_t, LookAlikeReach.size()>;

// How many of nearest come within each reach.
ReachCounts CountWithin(std::span<const Nearest> nearest);

struct LookAlikeFigures {
    std::size_t count = 0;                // syllables measured
    ReachCounts within{};                 // with a neighbour within each reach, in the font
    ReachCounts sourceWithin{};           // the same in the source
    std::size_t closerPixels = 0;         // whose nearest neighbour is closer than in the source
    std::size_t closerBlurred = 0;        // the same, blurred
    std::vector<LookAlikePair> worst;     // the nearest pairs, blurred, nearest first
    std::vector<JamoPairCount> jamoPairs; // most first
    double BlurredShare() const {
        return count == 0 ? 0.0 : static_cast<double>(closerBlurred) / static_cast<double>(count);
    }
    // The syllables within a reach of a neighbour that the font has beyond
    // the source's, at the reach where it has most beyond it (0: none).
    std::size_t ExcessLookAlikes() const {
        std::size_t excess = 0;
        for (std::size_t r = 0; r < within.size(); ++r) {
            excess =
                std::max(excess, within[r] > sourceWithin[r] ? within[r] - sourceWithin[r] : 0);
        }
        return excess;
    }
    double PixelShare() const {
        return count == 0 ? 0.0 : static_cast<double>(closerPixels) / static_cast<double>(count);
    }
};

// syllables[k] drawn as font[k] and, by the source, as source[k]; neighbours
// are sought among these syllables alone, in both.
LookAlikeFigures MeasureLookAlikes(std::span<const char32_t> syllables, std::span<const Cell> font,
                                   std::span<const Cell> source, std::size_t worstPairs = 20);

void PrintLookAlikes(const LookAlikeFigures& figures, std::ostream& out);
