#pragma once

#include <QWidget>

#include <memory>
#include <vector>

#include "core/layout/squarified_layout.h"
#include "domain/entities/disk_node.h"

namespace kelvane {

class ThemeProvider;

// The children of one disk-map folder as a squarified treemap, painted in
// one widget: thousands of tiles stay cheap, and the layout is recomputed
// from the widget's size on every paint. Holds no tree state: the node comes
// from the page, clicks and hovering go back out as signals. The node is held
// with a share in its tree, so a rescan never frees what the view draws.
// From the keyboard the arrows move between tiles, Enter drills into the
// focused one, Backspace goes up and the menu key (or Shift+F10) asks for the
// focused tile's menu; a screen reader hears the focused tile's name, size
// and share. A right click goes up, so the mouse asks for a tile's menu with
// Shift held.
class TreemapView : public QWidget {
    Q_OBJECT

public:
    TreemapView(ThemeProvider& theme, QWidget* parent = nullptr);

    // The page hands in the holder's current node. Another node drops the
    // hovered tile (reported as none) and the pressed one.
    void setNode(std::shared_ptr<const DiskNode> node);
    const DiskNode* node() const { return _node.get(); }

    // These two and the signals lend children of node(), alive while it is
    // shown: a receiver copies what it keeps.
    // The node under `point`, or none (gaps, the empty texts).
    const DiskNode* tileAt(QPointF point) const;
    // Where each child went at the current size, in placement order.
    std::vector<std::pair<const DiskNode*, QRectF>> tiles() const;
    // The tile the keyboard is on, or none.
    const DiskNode* focusedTile() const;
    // What a screen reader says of `tile`: its name, size and share of the folder.
    QString describe(const DiskNode& tile) const;

    QSize sizeHint() const override { return {640, 420}; }

signals:
    // A primary click on a tile.
    void tileTapped(const kelvane::DiskNode* node);
    // The right button alone went down anywhere over the view.
    void secondaryPressed();
    // The tile under the pointer changed; none once the pointer leaves.
    void hoverChanged(const kelvane::DiskNode* node);
    // The menu of `tile`, to be shown at `globalPos`.
    void tileMenuRequested(const kelvane::DiskNode* tile, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    std::vector<const DiskNode*> _shownChildren() const;
    void _paintTile(QPainter& painter, const DiskNode& child, const QRectF& rect, bool dark) const;
    void _focusTile(int index);
    void _announce();

    ThemeProvider& _theme;
    std::shared_ptr<const DiskNode> _node;
    // Children of _node, dropped with it.
    const DiskNode* _hovered = nullptr;
    const DiskNode* _pressed = nullptr;
    int _focused = 0;  // placement index of the keyboard's tile
};

}  // namespace kelvane
