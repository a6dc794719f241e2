/*
 * Fills a rectangle with tiles by peeling rows off it until sizes or space run out. squarify
 * checks the input, pairs the sizes with their positions and adds them up. The loop in
 * _squarifyRecursive then grows a row as long as _worstAspectRatio does not rise, has _layoutRow
 * place it, and goes on with what is left. The rectangle and the total shrink together, so the
 * remaining total stands for the remaining area. Nothing is kept between calls; tiles gather in
 * the vector passed along.
 */
#include "core/layout/squarified_layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kelvane {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

}  // namespace

std::vector<PlacedTile> SquarifiedLayout::squarify(std::span<const std::int64_t> sizes, LayoutRect rect) {
    std::vector<PlacedTile> out;
    if (sizes.empty() || rect.width() <= 0 || rect.height() <= 0) return out;
    std::int64_t total = 0;
    std::vector<Item> items;
    items.reserve(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        total += sizes[i];
        items.push_back({i, sizes[i]});
    }
    if (total <= 0) return out;
    out.reserve(items.size());
    _squarifyRecursive(items, total, rect, out);
    return out;
}

void SquarifiedLayout::_squarifyRecursive(std::span<const Item> items, std::int64_t total, LayoutRect rect,
                                          std::vector<PlacedTile>& out) {
    // A loop in place of the tail call: a thousand tiny tiles must not cost a
    // thousand stack frames.
    while (!items.empty() && total > 0) {
        const double w = rect.width();
        const double h = rect.height();
        // The sizes still waiting get no tile here, so the result can be shorter than the input.
        if (w <= 0.5 || h <= 0.5) return;
        const double shortSide = std::min(w, h);

        std::size_t rowLength = 0;
        std::int64_t rowSum = 0;
        double best = kInfinity;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::int64_t candidateSum = rowSum + items[i].size;
            // Sizes 6, 6, 4 and 8 more in a 6x4 rectangle: a row of one scores 2.67, of two 1.5,
            // of three 4, so the row closes at two and becomes a column 3 wide with two tiles 2
            // high.
            const double ratio = _worstAspectRatio(items.first(i + 1), candidateSum, total, rect, shortSide);
            // Equal is accepted: a longer row of the same shape leaves fewer rows.
            if (std::isnan(ratio) || ratio > best) break;
            rowLength = i + 1;
            rowSum = candidateSum;
            best = ratio;
        }
        // At least one item must leave on every pass, or the loop would never end.
        if (rowLength == 0) {
            rowLength = 1;
            rowSum = items[0].size;
        }

        // The row's share is measured against a total that still includes it, so the total is
        // reduced only after placing.
        rect = _layoutRow(items.first(rowLength), rowSum, total, rect, out);
        items = items.subspan(rowLength);
        total -= rowSum;
    }
}

double SquarifiedLayout::_worstAspectRatio(std::span<const Item> row, std::int64_t rowSum, std::int64_t total,
                                           LayoutRect rect, double shortSide) {
    if (rowSum <= 0) return kInfinity;
    const double area = rect.width() * rect.height();
    if (area <= 0) return kInfinity;
    const double thickness = static_cast<double>(rowSum) * area / static_cast<double>(total) / shortSide;
    double worst = 0;
    for (const Item& item : row) {
        const double nodeArea = static_cast<double>(item.size) * area / static_cast<double>(total);
        // A zero size would divide by zero below. Skipping it leaves the ratio unchanged, so zeros
        // after a positive size join its row as tiles of no length.
        if (nodeArea <= 0 || thickness <= 0) continue;
        const double length = nodeArea / thickness;
        worst = std::max(worst, std::max(thickness / length, length / thickness));
    }
    return worst;
}

LayoutRect SquarifiedLayout::_layoutRow(std::span<const Item> row, std::int64_t rowSum, std::int64_t total,
                                        LayoutRect rect, std::vector<PlacedTile>& out) {
    const double w = rect.width();
    const double h = rect.height();
    // A row that sums to zero takes no space and gets no tiles, though the caller still drops its
    // items.
    if (w * h <= 0 || rowSum < 1) return rect;
    const double sum = static_cast<double>(rowSum);
    // The row runs along the shorter side: a column at the left of a wide rectangle, a strip
    // across the top of a tall one.
    if (w >= h) {
        const double columnWidth = sum / static_cast<double>(total) * w;
        double y = rect.top;
        for (const Item& item : row) {
            const double height = static_cast<double>(item.size) / sum * h;
            out.push_back({item.index, {rect.left, y, rect.left + columnWidth, y + height}});
            y += height;
        }
        return {rect.left + columnWidth, rect.top, rect.right, rect.bottom};
    }
    const double stripHeight = sum / static_cast<double>(total) * h;
    double x = rect.left;
    for (const Item& item : row) {
        const double width = static_cast<double>(item.size) / sum * w;
        out.push_back({item.index, {x, rect.top, x + width, rect.top + stripHeight}});
        x += width;
    }
    return {rect.left, rect.top + stripHeight, rect.right, rect.bottom};
}

}  // namespace kelvane
