#pragma once

#include <QWidget>

#include <vector>

#include "core/layout/squarified_layout.h"
#include "domain/entities/disk_node.h"

namespace kelvane {

class ThemeProvider;

// The children of one disk-map folder as a squarified treemap, painted in
// one widget: thousands of tiles stay cheap, and the layout is recomputed
// from the widget's size on every paint. Holds no tree state: the node comes
// from the page, clicks and hovering go back out as signals.
class TreemapView : public QWidget {
    Q_OBJECT

public:
    TreemapView(ThemeProvider& theme, QWidget* parent = nullptr);

    // Must stay alive while shown; the page hands in the holder's current node.
    void setNode(const DiskNode* node);
    const DiskNode* node() const { return _node; }

    // The node under `point`, or none (gaps, the empty texts).
    const DiskNode* tileAt(QPointF point) const;
    // Where each child went at the current size, in placement order.
    std::vector<std::pair<const DiskNode*, QRectF>> tiles() const;

    QSize sizeHint() const override { return {640, 420}; }

signals:
    // A primary click on a tile.
    void tileTapped(const kelvane::DiskNode* node);
    // The right button alone went down anywhere over the view.
    void secondaryPressed();
    // The tile under the pointer changed; none once the pointer leaves.
    void hoverChanged(const kelvane::DiskNode* node);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    std::vector<const DiskNode*> _shownChildren() const;
    void _paintTile(QPainter& painter, const DiskNode& child, const QRectF& rect, bool dark) const;

    ThemeProvider& _theme;
    const DiskNode* _node = nullptr;
    // Compared, never read: it may belong to a tree already replaced.
    const DiskNode* _hovered = nullptr;
    const DiskNode* _pressed = nullptr;
};

}  // namespace kelvane
