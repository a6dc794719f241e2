#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "core/layout/squarified_layout.h"

namespace kelvane {
namespace {

using Layout = SquarifiedLayout;

double aspect(const LayoutRect& r) { return std::max(r.width() / r.height(), r.height() / r.width()); }

TEST(SquarifiedLayout, TenSizesInAWideAreaFormSquarishColumns) {
    const std::vector<std::int64_t> sizes{500, 300, 200, 100, 80, 50, 30, 20, 10, 5};
    const auto tiles = Layout::squarify(sizes, {0, 0, 800, 400});
    ASSERT_EQ(tiles.size(), sizes.size());

    // The 500 tile alone makes the first column.
    EXPECT_EQ(tiles[0].index, 0u);
    EXPECT_NEAR(tiles[0].rect.left, 0, 1e-9);
    EXPECT_NEAR(tiles[0].rect.width(), 308.9, 0.05);
    EXPECT_NEAR(tiles[0].rect.height(), 400, 1e-9);
    // 300 and 200 share the next column, one above the other.
    EXPECT_NEAR(tiles[1].rect.left, tiles[0].rect.right, 1e-9);
    EXPECT_NEAR(tiles[1].rect.width(), 308.9, 0.05);
    EXPECT_NEAR(tiles[2].rect.width(), 308.9, 0.05);
    EXPECT_NEAR(tiles[1].rect.height(), 240, 1e-9);
    EXPECT_NEAR(tiles[2].rect.height(), 160, 1e-9);
    EXPECT_NEAR(tiles[2].rect.top, tiles[1].rect.bottom, 1e-9);

    double area = 0;
    for (const auto& t : tiles) {
        EXPECT_LT(aspect(t.rect), 2.0) << "size " << sizes[t.index];
        EXPECT_NEAR(t.rect.width() * t.rect.height(), sizes[t.index] * 320000.0 / 1295, 1e-6);
        area += t.rect.width() * t.rect.height();
    }
    EXPECT_NEAR(area, 320000, 1e-6);
}

TEST(SquarifiedLayout, SingleChildFillsTheArea) {
    const std::vector<std::int64_t> one{42};
    const auto tiles = Layout::squarify(one, {10, 20, 310, 120});
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].rect, (LayoutRect{10, 20, 310, 120}));
}

TEST(SquarifiedLayout, NothingToPlace) {
    const std::vector<std::int64_t> none;
    const std::vector<std::int64_t> zeros{0, 0};
    const std::vector<std::int64_t> some{5, 3};
    EXPECT_TRUE(Layout::squarify(none, {0, 0, 100, 100}).empty());
    EXPECT_TRUE(Layout::squarify(zeros, {0, 0, 100, 100}).empty());
    EXPECT_TRUE(Layout::squarify(some, {0, 0, 0, 100}).empty());
    EXPECT_TRUE(Layout::squarify(some, {0, 0, 100, -1}).empty());
}

TEST(SquarifiedLayout, AnEqualRatioStillGrowsTheRow) {
    // Alone, either half of a 2 x 2 square is 1 x 2; together as one row both
    // are 2 x 1: the same worst ratio, so the row takes both.
    const std::vector<std::int64_t> sizes{1, 1};
    const auto tiles = Layout::squarify(sizes, {0, 0, 2, 2});
    ASSERT_EQ(tiles.size(), 2u);
    EXPECT_EQ(tiles[0].rect, (LayoutRect{0, 0, 2, 1}));
    EXPECT_EQ(tiles[1].rect, (LayoutRect{0, 1, 2, 2}));
}

TEST(SquarifiedLayout, AreaHalfAPixelThinDropsTheSmallestTiles) {
    // After the big tile only 0.0001 px of width remains: the rest get no tile.
    const std::vector<std::int64_t> sizes{1'000'000, 1, 1};
    const auto tiles = Layout::squarify(sizes, {0, 0, 100, 100});
    ASSERT_EQ(tiles.size(), 1u);
    EXPECT_EQ(tiles[0].index, 0u);

    // A tall area lays rows as strips along the top.
    const std::vector<std::int64_t> pair{3, 1};
    const auto strips = Layout::squarify(pair, {0, 0, 100, 400});
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_EQ(strips[0].rect, (LayoutRect{0, 0, 100, 300}));
    EXPECT_EQ(strips[1].rect, (LayoutRect{0, 300, 100, 400}));
}

TEST(SquarifiedLayout, TilesNeverOverlapAndStayInsideForRandomSizes) {
    std::mt19937_64 random(20240305);
    for (int round = 0; round < 300; ++round) {
        const int count = std::uniform_int_distribution<int>(1, 200)(random);
        std::vector<std::int64_t> sizes(count);
        // Spread over many orders of magnitude, as real folders are.
        for (auto& s : sizes) {
            s = static_cast<std::int64_t>(std::pow(10.0, std::uniform_real_distribution<double>(0, 12)(random)));
        }
        std::sort(sizes.rbegin(), sizes.rend());
        const LayoutRect area{std::uniform_real_distribution<double>(-50, 50)(random),
                              std::uniform_real_distribution<double>(-50, 50)(random), 0, 0};
        const LayoutRect rect{area.left, area.top, area.left + std::uniform_real_distribution<double>(1, 2000)(random),
                              area.top + std::uniform_real_distribution<double>(1, 2000)(random)};
        const auto tiles = Layout::squarify(sizes, rect);
        ASSERT_FALSE(tiles.empty());
        constexpr double eps = 1e-6;
        std::vector<bool> seen(sizes.size());
        for (std::size_t i = 0; i < tiles.size(); ++i) {
            const LayoutRect& a = tiles[i].rect;
            ASSERT_FALSE(seen[tiles[i].index]) << "round " << round;
            seen[tiles[i].index] = true;
            ASSERT_GE(a.width(), 0);
            ASSERT_GE(a.height(), 0);
            ASSERT_GE(a.left, rect.left - eps) << "round " << round;
            ASSERT_GE(a.top, rect.top - eps) << "round " << round;
            ASSERT_LE(a.right, rect.right + eps) << "round " << round;
            ASSERT_LE(a.bottom, rect.bottom + eps) << "round " << round;
            for (std::size_t j = i + 1; j < tiles.size(); ++j) {
                const LayoutRect& b = tiles[j].rect;
                const double w = std::min(a.right, b.right) - std::max(a.left, b.left);
                const double h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
                ASSERT_FALSE(w > eps && h > eps) << "round " << round << " tiles " << i << "," << j;
            }
        }
        // Tiles come in the order of the sizes; only a tail may be dropped.
        for (std::size_t i = 0; i < tiles.size(); ++i) ASSERT_EQ(tiles[i].index, i);
    }
}

}  // namespace
}  // namespace kelvane
