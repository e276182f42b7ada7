#include "LookAlike.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <iomanip>
#include <limits>
#include <map>
#include <numeric>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "Text.h"

namespace {

// The summed difference of two rows of figures.
template <std::size_t N>
int SumsDistance(const std::array<int, N>& a, const std::array<int, N>& b) {
    int d = 0;
    for (std::size_t i = 0; i < N; ++i) {
        d += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
    }
    return d;
}

// The distance of two pictures' row sums, or where that is within limit, of
// their column sums: no more than the distance of the pictures.
template <typename Picture>
int SumsBound(const Picture& a, const Picture& b, int limit) {
    const int rows = SumsDistance(a.rows, b.rows);
    return rows > limit ? rows : SumsDistance(a.columns, b.columns);
}

// A picture blurred by one pixel on a canvas a pixel wider on every side,
// rounded up to whole 16-byte blocks with blank bytes, which lets the
// compiler compare it a block at a time.
constexpr int BlurSize = CellSize + 2;
using Blurred = std::array<std::uint8_t, (BlurSize * BlurSize + 15) / 16 * 16>;

Blurred Blur(const Cell& c) {
    constexpr std::array<int, 3> w{1, 2, 1};
    Blurred b{};
    for (int y = 0; y < CellSize; ++y) {
        for (int x = 0; x < CellSize; ++x) {
            if (!Ink(c, x, y)) {
                continue;
            }
            for (int dy = 0; dy < 3; ++dy) {
                for (int dx = 0; dx < 3; ++dx) {
                    auto& v = b[static_cast<std::size_t>((y + dy) * BlurSize + x + dx)];
                    v = static_cast<std::uint8_t>(v + w[static_cast<std::size_t>(dx)] *
                                                          w[static_cast<std::size_t>(dy)]);
                }
            }
        }
    }
    return b;
}

int L1(const Blurred& a, const Blurred& b) {
    int d = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        d += a[i] > b[i] ? a[i] - b[i] : b[i] - a[i];
    }
    return d;
}

// A blurred picture with the sums of its rows and columns: the distance of
// two pictures is at least that of their sums, which rules most pairs out
// at a tenth of the cost.
struct BlurredPicture {
    Blurred pixels{};
    std::array<int, BlurSize> rows{};
    std::array<int, BlurSize> columns{};
};

BlurredPicture Summed(const Cell& c) {
    BlurredPicture b{Blur(c), {}, {}};
    for (int y = 0; y < BlurSize; ++y) {
        for (int x = 0; x < BlurSize; ++x) {
            const int v = b.pixels[static_cast<std::size_t>(y * BlurSize + x)];
            b.rows[static_cast<std::size_t>(y)] += v;
            b.columns[static_cast<std::size_t>(x)] += v;
        }
    }
    return b;
}

// Their distance, or some figure above limit when it is above limit.
int BlurredDistanceWithin(const BlurredPicture& a, const BlurredPicture& b, int limit) {
    if (const int bound = SumsBound(a, b, limit); bound > limit) {
        return bound;
    }
    // Row by row, stopping once past the limit.
    int d = 0;
    for (std::size_t y = 0; y < BlurSize && d <= limit; ++y) {
        for (std::size_t x = y * BlurSize; x < (y + 1) * BlurSize; ++x) {
            const int pa = a.pixels[x];
            const int pb = b.pixels[x];
            d += pa > pb ? pa - pb : pb - pa;
        }
    }
    return d;
}

// A picture as four 64-bit words, with the ink of its rows and columns: the
// pixel distance of two pictures is at least that of their row and column
// counts.
struct PackedPicture {
    std::array<std::uint64_t, 4> words{};
    std::array<int, CellSize> rows{};
    std::array<int, CellSize> columns{};
};

PackedPicture Packed(const Cell& c) {
    PackedPicture p;
    for (int y = 0; y < CellSize; ++y) {
        p.words[static_cast<std::size_t>(y / 4)] |= std::uint64_t{c[y]} << (16 * (y % 4));
        p.rows[static_cast<std::size_t>(y)] = std::popcount(c[y]);
        for (int x = 0; x < CellSize; ++x) {
            p.columns[static_cast<std::size_t>(x)] += Ink(c, x, y) ? 1 : 0;
        }
    }
    return p;
}

int PixelDistanceWithin(const PackedPicture& a, const PackedPicture& b, int limit) {
    if (const int bound = SumsBound(a, b, limit); bound > limit) {
        return bound;
    }
    int d = 0;
    for (std::size_t i = 0; i < a.words.size(); ++i) {
        d += std::popcount(a.words[i] ^ b.words[i]);
    }
    return d;
}

// The nearest other of every item by distance(i, j, limit) (which may give
// any figure above limit for one above it), where distance is at least scale
// times the difference of their ink: the search runs outward from each item
// in order of ink and stops once that bound passes the best.
template <typename Distance>
std::vector<Nearest> NearestOf(std::span<const Cell> pictures, int scale, Distance distance) {
    const std::size_t n = pictures.size();
    std::vector<int> ink(n);
    for (std::size_t i = 0; i < n; ++i) {
        ink[i] = InkCount(pictures[i]);
    }
    std::vector<std::size_t> order(n);
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return ink[a] < ink[b]; });
    std::vector<Nearest> nearest(n);
    for (std::size_t at = 0; at < n; ++at) {
        const std::size_t i = order[at];
        Nearest best{i, std::numeric_limits<int>::max()};
        const auto consider = [&](std::size_t j) {
            const int d = distance(i, j, best.distance);
            if (d < best.distance || (d == best.distance && j < best.other)) {
                best = {j, d};
            }
        };
        std::size_t down = at;
        std::size_t up = at + 1;
        bool more = true;
        while (more) {
            more = false;
            if (down > 0 && scale * (ink[i] - ink[order[down - 1]]) <= best.distance) {
                consider(order[--down]);
                more = true;
            }
            if (up < n && scale * (ink[order[up]] - ink[i]) <= best.distance) {
                consider(order[up++]);
                more = true;
            }
        }
        nearest[i] = best.distance == std::numeric_limits<int>::max() ? Nearest{i, 0} : best;
    }
    return nearest;
}

constexpr std::u32string_view Initials = U"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
constexpr std::u32string_view Vowels = U"ㅏㅐㅑㅒㅓㅔㅕㅖㅗㅘㅙㅚㅛㅜㅝㅞㅟㅠㅡㅢㅣ";
// The finals, with 0 (no final) as ∅.
constexpr std::u32string_view Finals = U"∅ㄱㄲㄳㄴㄵㄶㄷㄹㄺㄻㄼㄽㄾㄿㅀㅁㅂㅄㅅㅆㅇㅈㅊㅋㅌㅍㅎ";

std::array<int, 3> PartsOf(char32_t c) {
    const int s = static_cast<int>(c - U'가');
    return {s / 588, s % 588 / 28, s % 28};
}

// The pair of jamo two syllables differ in, when they differ in one alone.
std::optional<std::pair<char32_t, char32_t>> OneJamoApart(char32_t a, char32_t b) {
    const auto pa = PartsOf(a);
    const auto pb = PartsOf(b);
    constexpr std::array<std::u32string_view, 3> names{Initials, Vowels, Finals};
    std::optional<std::pair<char32_t, char32_t>> pair;
    for (std::size_t part = 0; part < 3; ++part) {
        if (pa[part] == pb[part]) {
            continue;
        }
        if (pair) {
            return std::nullopt;
        }
        const char32_t ja = names[part][static_cast<std::size_t>(pa[part])];
        const char32_t jb = names[part][static_cast<std::size_t>(pb[part])];
        pair = std::minmax(ja, jb);
    }
    return pair;
}

std::string Utf8(char32_t c) {
    return ToUtf8(std::u32string(1, c));
}

} // namespace

std::vector<Nearest> NearestByPixels(std::span<const Cell> pictures) {
    std::vector<PackedPicture> packed;
    packed.reserve(pictures.size());
    for (const Cell& c : pictures) {
        packed.push_back(Packed(c));
    }
    return NearestOf(pictures, 1, [&](std::size_t i, std::size_t j, int limit) {
        return PixelDistanceWithin(packed[i], packed[j], limit);
    });
}

std::vector<Nearest> NearestBlurred(std::span<const Cell> pictures) {
    std::vector<BlurredPicture> blurred;
    blurred.reserve(pictures.size());
    for (const Cell& c : pictures) {
        blurred.push_back(Summed(c));
    }
    // The blur spreads each pixel of ink over 16.
    return NearestOf(pictures, 16, [&](std::size_t i, std::size_t j, int limit) {
        return BlurredDistanceWithin(blurred[i], blurred[j], limit);
    });
}

int BlurredDistance(const Cell& a, const Cell& b) {
    return L1(Blur(a), Blur(b));
}

std::size_t CountCloser(std::span<const Nearest> font, std::span<const Nearest> source) {
    std::size_t closer = 0;
    for (std::size_t k = 0; k < font.size() && k < source.size(); ++k) {
        closer += font[k].distance < source[k].distance ? 1 : 0;
    }
    return closer;
}

ReachCounts CountWithin(std::span<const Nearest> nearest) {
    ReachCounts counts{};
    for (const Nearest& n : nearest) {
        for (std::size_t r = 0; r < LookAlikeReach.size(); ++r) {
            counts[r] += n.distance <= LookAlikeReach[r] ? 1 : 0;
        }
    }
    return counts;
}

LookAlikeFigures MeasureLookAlikes(std::span<const char32_t> syllables, std::span<const Cell> font,
                                   std::span<const Cell> source, std::size_t worstPairs) {
    LookAlikeFigures f;
    f.count = syllables.size();
    const auto fontPixels = NearestByPixels(font);
    const auto sourcePixels = NearestByPixels(source);
    const auto fontBlurred = NearestBlurred(font);
    const auto sourceBlurred = NearestBlurred(source);
    f.closerPixels = CountCloser(fontPixels, sourcePixels);
    f.closerBlurred = CountCloser(fontBlurred, sourceBlurred);
    f.within = CountWithin(fontBlurred);
    f.sourceWithin = CountWithin(sourceBlurred);
    std::map<std::pair<char32_t, char32_t>, int> byJamo;
    for (std::size_t k = 0; k < f.count; ++k) {
        if (fontBlurred[k].distance < sourceBlurred[k].distance) {
            if (const auto pair = OneJamoApart(syllables[k], syllables[fontBlurred[k].other])) {
                ++byJamo[*pair];
            }
        }
    }
    // Each pair once, by the earlier syllable of it.
    std::vector<LookAlikePair> pairs;
    for (std::size_t k = 0; k < f.count; ++k) {
        const std::size_t o = fontBlurred[k].other;
        if (o == k || (fontBlurred[o].other == k && o < k)) {
            continue;
        }
        pairs.push_back({syllables[k], syllables[o], fontBlurred[k].distance,
                         BlurredDistance(source[k], source[o])});
    }
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) {
        return std::tie(a.distance, b.sourceDistance) < std::tie(b.distance, a.sourceDistance);
    });
    pairs.resize(std::min(pairs.size(), worstPairs));
    f.worst = std::move(pairs);
    for (const auto& [pair, n] : byJamo) {
        f.jamoPairs.push_back({pair.first, pair.second, n});
    }
    std::stable_sort(f.jamoPairs.begin(), f.jamoPairs.end(),
                     [](const auto& a, const auto& b) { return a.count > b.count; });
    return f;
}

void PrintLookAlikes(const LookAlikeFigures& f, std::ostream& out) {
    out << std::fixed << std::setprecision(1) << "  look-alikes: of " << f.count
        << " syllables, nearer their nearest neighbour than in the source " << 100 * f.PixelShare()
        << " % by pixels, " << 100 * f.BlurredShare() << " % blurred\n  within 1 2 3 4 pixels "
        << "of a neighbour, blurred:";
    for (const std::size_t n : f.within) {
        out << ' ' << n;
    }
    out << ", source";
    for (const std::size_t n : f.sourceWithin) {
        out << ' ' << n;
    }
    out << (f.ExcessLookAlikes() == 0 ? " (no more than the source)\n"
                                      : " (more than the source)\n")
        << "  nearest pairs (blurred, the source's):";
    for (const auto& p : f.worst) {
        out << ' ' << Utf8(p.syllable) << '/' << Utf8(p.other) << ' ' << p.distance << " ("
            << p.sourceDistance << ')';
    }
    out << "\n  one jamo apart, by jamo pair:";
    std::size_t shown = 0;
    for (const auto& j : f.jamoPairs) {
        if (++shown > 20) {
            break;
        }
        out << ' ' << Utf8(j.a) << '/' << Utf8(j.b) << ' ' << j.count;
    }
    out << '\n';
}
