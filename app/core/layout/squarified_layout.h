#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kelvane {

// A rectangle in floating-point logical pixels. Tiles keep fractional edges:
// rounding each one would let rows drift apart or overlap.
struct LayoutRect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool operator==(const LayoutRect&) const = default;
};

// One laid-out tile: which of the sizes handed in (its position in that
// list) and where it goes.
struct PlacedTile {
    std::size_t index = 0;
    LayoutRect rect;
};

// The squarified treemap: each size gets a rectangle of proportional area,
// laid in rows along the shorter side of what remains, each row grown while
// its worst aspect ratio does not get worse. Sizes are expected largest
// first; the layout keeps their order.
class SquarifiedLayout {
public:
    struct Item {
        std::size_t index;
        std::int64_t size;
    };

    // Tiles in placement order. Once the remaining area is no more than half
    // a pixel thin the last, smallest sizes get no tile at all.
    static std::vector<PlacedTile> squarify(std::span<const std::int64_t> sizes, LayoutRect rect);

    static void _squarifyRecursive(std::span<const Item> items, std::int64_t total, LayoutRect rect,
                                   std::vector<PlacedTile>& out);
    static double _worstAspectRatio(std::span<const Item> row, std::int64_t rowSum, std::int64_t total, LayoutRect rect,
                                    double shortSide);
    // Places `row` and returns the rectangle left over.
    static LayoutRect _layoutRow(std::span<const Item> row, std::int64_t rowSum, std::int64_t total, LayoutRect rect,
                                 std::vector<PlacedTile>& out);
};

}  // namespace kelvane
