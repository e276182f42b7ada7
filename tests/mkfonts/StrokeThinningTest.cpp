// Thinning a grey glyph's strokes: two-pixel strokes lose their lighter side,
// and no stroke ever breaks, shortens or loses its hole.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "StrokeThinning.h"

namespace {

// A grey picture from rows of digits: '0' blank, '1'-'9' the grey level in
// ninths of 255 (rounded down).
struct Grey {
    int width = 0;
    int rows = 0;
    std::vector<unsigned char> levels;
};

Grey Picture(const std::vector<std::string>& rows) {
    Grey g{static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), {}};
    for (const auto& row : rows) {
        for (const char c : row) {
            g.levels.push_back(static_cast<unsigned char>((c - '0') * 255 / 9));
        }
    }
    return g;
}

std::vector<std::string> Thinned(const Grey& g, int threshold, int keepFrom) {
    const auto ink = ThinStrokes(g.width, g.rows, g.levels, threshold, keepFrom);
    std::vector<std::string> out;
    for (int y = 0; y < g.rows; ++y) {
        std::string row;
        for (int x = 0; x < g.width; ++x) {
            row += ink[static_cast<std::size_t>(y * g.width + x)] ? '#' : '.';
        }
        out.push_back(row);
    }
    return out;
}

TEST(StrokeThinning, AStemTwoPixelsWideKeepsItsDarkerSideWhole) {
    // The stem's right side is the lighter one along its length, though its
    // ends are lighter still on the left.
    const auto g = Picture({"000000", "002300", "007400", "007400", "007400", "002300", "000000"});
    const auto out = Thinned(g, 50, 200);
    for (std::size_t y = 1; y <= 5; ++y) {
        EXPECT_EQ(out[y][2], '#') << "row " << y;
    }
    // The lighter side goes, but for at most one pixel at an end.
    int right = 0;
    for (std::size_t y = 1; y <= 5; ++y) {
        right += out[y][3] == '#' ? 1 : 0;
    }
    EXPECT_LE(right, 1);
    EXPECT_EQ(out[3], "..#...");
}

TEST(StrokeThinning, ABarTwoRowsHighKeepsOneStraightRow) {
    const auto g = Picture({"0000000", "0454540", "0545450", "0000000"});
    const auto out = Thinned(g, 30, 200);
    // One whole row of five, with no step where the darker row changes: the
    // other keeps at most a pixel at an end.
    const auto count = [](const std::string& row) {
        return std::count(row.begin(), row.end(), '#');
    };
    const bool top = out[1] == ".#####." && count(out[2]) <= 1;
    const bool bottom = out[2] == ".#####." && count(out[1]) <= 1;
    EXPECT_TRUE(top || bottom) << out[1] << '\n' << out[2];
}

TEST(StrokeThinning, OnePixelStrokesAndDarkPixelsStay) {
    // A light one-pixel stroke is never broken, however light; pixels of
    // keepFrom or more never go.
    const auto line = Picture({"00000", "02220", "00000"});
    EXPECT_EQ(Thinned(line, 50, 200), (std::vector<std::string>{".....", ".###.", "....."}));
    const auto dark = Picture({"0000", "0990", "0990", "0000"});
    EXPECT_EQ(Thinned(dark, 50, 200), (std::vector<std::string>{"....", ".##.", ".##.", "...."}));
}

TEST(StrokeThinning, ARingTwoPixelsThickStaysClosed) {
    const auto g = Picture(
        {"00000000", "03555530", "05533550", "05300350", "05533550", "03555530", "00000000"});
    const auto out = Thinned(g, 50, 200);
    EXPECT_EQ(out[3].substr(3, 2), "..");
    int ink = 0;
    for (const auto& row : out) {
        ink += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    }
    EXPECT_LT(ink, 24); // thinner than the cut
    // Closed: the hole's pixels cannot reach the border through blank side
    // neighbours.
    std::vector<std::string> fill = out;
    std::vector<std::pair<int, int>> todo{{3, 3}};
    bool escaped = false;
    while (!todo.empty()) {
        const auto [x, y] = todo.back();
        todo.pop_back();
        if (x < 0 || y < 0 || y >= static_cast<int>(fill.size()) ||
            x >= static_cast<int>(fill[0].size())) {
            escaped = true;
            continue;
        }
        auto& c = fill[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
        if (c != '.') {
            continue;
        }
        c = 'o';
        todo.insert(todo.end(), {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}});
    }
    EXPECT_FALSE(escaped);
}

} // namespace
