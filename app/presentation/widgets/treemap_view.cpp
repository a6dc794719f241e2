/*
 * Draws the children of one DiskNode as tiles sized by bytes and reports pointer and keyboard
 * actions on them as signals. Painting, hit tests and arrow keys all take their rectangles from
 * tiles(), which lays the map out afresh from the current node and widget size, so there is no
 * cached layout to invalidate. The hovered and pressed tiles are raw pointers into the tree that
 * _node keeps alive, and the keyboard's tile is an index into tiles(); setNode resets all three.
 */
#include "presentation/widgets/treemap_view.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include "core/layout/treemap_tile_color.h"
#include "core/utils/file_size_formatter.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/style/app_style.h"
#include "presentation/widgets/material_icon.h"

namespace kelvane {
namespace {

// Taken off every side of a tile, so two neighbours are drawn 2 apart.
constexpr double kMargin = 1;
constexpr double kRadius = 3;
constexpr double kHoverBorder = 2.0;
constexpr double kBorder = 0.5;
constexpr double kMinTextWidth = 36;
constexpr double kMinTextHeight = 22;
constexpr double kTwoLineHeight = 40;
constexpr int kIconSize = 12;
constexpr double kIconGap = 4;
constexpr double kPadding = 3;

}  // namespace

// The theme is held by reference and must outlive the view.
TreemapView::TreemapView(ThemeProvider& theme, QWidget* parent) : QWidget(parent), _theme(theme) {
    setObjectName(QStringLiteral("treemapView"));
    // Without tracking, moves arrive only while a button is held and hovering would go unnoticed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(120, 80);
    setAccessibleName(appText("disk.map"));
    connect(&_theme, &ThemeProvider::colorsChanged, this, qOverload<>(&QWidget::update));
}

void TreemapView::setNode(std::shared_ptr<const DiskNode> node) {
    // Setting the same node again keeps the hover and the keyboard position.
    if (node == _node) return;
    _node = std::move(node);
    // Replacing _node may have freed the old tree, so pointers into it are dropped here without
    // being followed.
    _pressed = nullptr;
    _focused = 0;
    if (_hovered) {
        _hovered = nullptr;
        emit hoverChanged(nullptr);
    }
    // Needs the new node and the reset index, as it describes the tile they lead to.
    _announce();
    update();
}

const DiskNode* TreemapView::focusedTile() const {
    const auto placed = tiles();
    // Null when the map has no tiles or the index lies beyond them.
    return _focused >= 0 && _focused < int(placed.size()) ? placed[std::size_t(_focused)].first : nullptr;
}

QString TreemapView::describe(const DiskNode& tile) const {
    // Share of the shown node, not of the disk: 25 of 200 bytes gives 12.5%.
    const double share = _node && _node->size > 0 ? double(tile.size) / double(_node->size) * 100 : 0;
    return appText("disk.tile", {{QStringLiteral("name"), QString::fromStdString(tile.name)},
                                 {QStringLiteral("size"), QString::fromStdString(FileSizeFormatter::format(tile.size))},
                                 {QStringLiteral("share"), QString::number(share, 'f', 1) + u'%'}});
}

void TreemapView::_focusTile(int index) {
    _focused = index;
    _announce();
    update();
    // The status line follows the keyboard as it follows the pointer.
    emit hoverChanged(focusedTile());
}

void TreemapView::_announce() {
    const DiskNode* tile = focusedTile();
    setAccessibleDescription(tile ? describe(*tile) : QString());
    // The description is stored in any case, but a screen reader is told only while this widget
    // has the focus.
    if (hasFocus() && QAccessible::isActive()) {
        QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
        QAccessibleEvent focus(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&focus);
    }
}

void TreemapView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Tells the screen reader what _announce held back while the focus was elsewhere; the repaint
    // adds the outline.
    _announce();
    update();
}

void TreemapView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) {
        setAccessibleName(appText("disk.map"));
        _announce();
    }
    QWidget::changeEvent(event);
}

void TreemapView::keyPressEvent(QKeyEvent* event) {
    const auto placed = tiles();
    // Computed from the same layout as `placed`, so a non-null tile means that _focused is a valid
    // index into it.
    const DiskNode* current = focusedTile();
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (current) emit tileTapped(current);
            return;
        case Qt::Key_Backspace: emit secondaryPressed(); return;
        case Qt::Key_F10:
        case Qt::Key_Menu:
            // Plain F10 is not a menu key and goes on to the base class.
            if (event->key() == Qt::Key_F10 && !(event->modifiers() & Qt::ShiftModifier)) {
                QWidget::keyPressEvent(event);
            } else if (current) {
                emit tileMenuRequested(current, mapToGlobal(placed[std::size_t(_focused)].second.center().toPoint()));
            }
            return;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down: break;
        default: QWidget::keyPressEvent(event); return;
    }
    if (!current) return;
    // The nearest tile whose centre lies that way, the distance across the
    // direction counting double so a row or column is followed first.
    const QPointF from = placed[std::size_t(_focused)].second.center();
    int best = -1;
    double bestScore = 0;
    for (int i = 0; i < int(placed.size()); ++i) {
        if (i == _focused) continue;
        const QPointF d = placed[std::size_t(i)].second.center() - from;
        double along = 0;
        double across = 0;
        switch (event->key()) {
            case Qt::Key_Left: along = -d.x(), across = d.y(); break;
            case Qt::Key_Right: along = d.x(), across = d.y(); break;
            case Qt::Key_Up: along = -d.y(), across = d.x(); break;
            default: along = d.y(), across = d.x(); break;
        }
        // Skips tiles behind or level with the current one; the half pixel absorbs rounding in the
        // layout.
        if (along <= 0.5) continue;
        // A tile 100 ahead and 0 aside scores 100 and beats one 40 ahead and 50 aside, which
        // scores 140. On a tie the earlier tile stays.
        const double score = along + 2 * std::abs(across);
        if (best < 0 || score < bestScore) best = i, bestScore = score;
    }
    // With no tile in that direction the focus stays where it is.
    if (best >= 0) _focusTile(best);
}

// The pointers lead into _node's own children and hold only while that node is kept. Children of
// size zero are left out, as they would have no area.
std::vector<const DiskNode*> TreemapView::_shownChildren() const {
    std::vector<const DiskNode*> shown;
    if (!_node || !_node->children || _node->size <= 0) return shown;
    for (const DiskNode& child : *_node->children) {
        if (child.size > 0) shown.push_back(&child);
    }
    return shown;
}

std::vector<std::pair<const DiskNode*, QRectF>> TreemapView::tiles() const {
    const auto children = _shownChildren();
    std::vector<std::int64_t> sizes;
    sizes.reserve(children.size());
    for (const DiskNode* child : children) sizes.push_back(child->size);
    std::vector<std::pair<const DiskNode*, QRectF>> placed;
    for (const PlacedTile& tile : SquarifiedLayout::squarify(sizes, {0, 0, double(width()), double(height())})) {
        // The index in each placed tile leads back to its child, so the layout need not keep the
        // input order. The order of this result is the one _focused counts in.
        placed.emplace_back(children[tile.index],
                            QRectF(QPointF(tile.rect.left, tile.rect.top), QPointF(tile.rect.right, tile.rect.bottom)));
    }
    return placed;
}

const DiskNode* TreemapView::tileAt(QPointF point) const {
    // Tests the full rectangles, without the margin that _paintTile takes off, so the thin gap
    // drawn around a tile still belongs to it.
    for (const auto& [node, rect] : tiles()) {
        if (rect.contains(point)) return node;
    }
    return nullptr;
}

void TreemapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = _theme.dark();
    const auto placed = tiles();
    if (placed.empty()) {
        // Without a node the view stays blank; a node without tiles gets a message that depends on
        // whether it is a leaf.
        if (!_node) return;
        painter.setPen(_theme.color("outline"));
        painter.drawText(rect(), Qt::AlignCenter, appText(_node->isLeaf() ? "disk.noChildren" : "disk.emptyFolder"));
        return;
    }
    for (const auto& [node, tileRect] : placed) _paintTile(painter, *node, tileRect, dark);
    // Drawn after all tiles so that no neighbour paints over it. The pen is 3 wide, hence the
    // inset of 1.5.
    if (hasFocus() && _focused < int(placed.size())) {
        painter.setPen(QPen(_theme.color("primary"), 3));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(placed[std::size_t(_focused)].second.adjusted(1.5, 1.5, -1.5, -1.5), kRadius, kRadius);
    }
}

void TreemapView::_paintTile(QPainter& painter, const DiskNode& child, const QRectF& rect, bool dark) const {
    // Compared by address, which works because both pointers refer to the same child list.
    const bool hovered = &child == _hovered;
    const double border = hovered ? kHoverBorder : kBorder;
    const QRectF frame = rect.adjusted(kMargin, kMargin, -kMargin, -kMargin);
    // A tile no more than 2 wide or high has nothing left after the margins.
    if (frame.width() <= 0 || frame.height() <= 0) return;

    const QString name = child.summarized ? appText("diskmap.others", {{QStringLiteral("n"), qint64(child.summarized)}})
                                          : QString::fromStdString(child.name);
    // Chosen by the stored name, not the translated one, so a summarized tile keeps its colour
    // when the language changes.
    const auto fill = TreemapTileColor::colorFor(child.name, dark ? Brightness::dark : Brightness::light);
    QPainterPath shape;
    // The pen straddles the path: inset by half its width so the border stays
    // inside the frame.
    shape.addRoundedRect(frame.adjusted(border / 2, border / 2, -border / 2, -border / 2), kRadius, kRadius);
    painter.fillPath(shape, QColor::fromRgba(fill));
    painter.setPen(
        QPen(hovered ? _theme.color("primary") : AppStyle::withOpacity(_theme.color("outline"), 0.4), border));
    painter.drawPath(shape);

    const QRectF inner = frame.adjusted(border, border, -border, -border);
    // Small tiles get only their fill and border. One of 40 by 24 shrinks to 38 by 22 by the
    // margin and to 37 by 21 by the border, too low for text.
    if (inner.width() < kMinTextWidth || inner.height() < kMinTextHeight) return;

    const QColor text = dark ? QColor(Qt::white) : QColor(0, 0, 0, int(0.87 * 255));
    // Paired with restore() at the end; otherwise this tile's clip would also cut off the tiles
    // painted after it.
    painter.save();
    painter.setClipRect(inner);
    const QRectF content = inner.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    MaterialIcon::paint(painter, QRectF(content.left(), content.top() + 1, kIconSize, kIconSize),
                        child.isDirectory ? "folder" : "insert_drive_file", text, kIconSize);

    QFont nameFont = font();
    nameFont.setPixelSize(11);
    nameFont.setWeight(QFont::DemiBold);
    painter.setFont(nameFont);
    painter.setPen(text);
    const double nameLeft = content.left() + kIconSize + kIconGap;
    // Never negative, even if the symbol takes up the whole width.
    const double nameWidth = std::max(0.0, content.right() - nameLeft);
    const QFontMetricsF nameMetrics(nameFont);
    painter.drawText(QRectF(nameLeft, content.top(), nameWidth, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     nameMetrics.elidedText(name, Qt::ElideRight, nameWidth));

    // The size and share need a second line, so lower tiles show the name alone.
    if (inner.height() >= kTwoLineHeight) {
        QFont detailFont = font();
        detailFont.setPixelSize(10);
        painter.setFont(detailFont);
        painter.setPen(AppStyle::withOpacity(text, 0.85));
        const double share = _node->size > 0 ? double(child.size) / double(_node->size) * 100 : 0;
        const QString detail = QString::fromStdString(FileSizeFormatter::format(child.size)) + QStringLiteral("  ·  ") +
                               QString::number(share, 'f', 1) + QStringLiteral("%");
        const QFontMetricsF detailMetrics(detailFont);
        painter.drawText(
            QRectF(content.left(), content.top() + nameMetrics.height() + 2, content.width(), detailMetrics.height()),
            Qt::AlignLeft | Qt::AlignVCenter, detailMetrics.elidedText(detail, Qt::ElideRight, content.width()));
    }
    painter.restore();
}

void TreemapView::mouseMoveEvent(QMouseEvent* event) {
    const DiskNode* under = tileAt(event->position());
    setCursor(under ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Crossing a gap between tiles keeps the last tile: only another tile or
    // leaving the view changes what is reported.
    if (under && under != _hovered) {
        // Remembering the tile means that further moves inside it neither repaint nor emit.
        _hovered = under;
        update();
        emit hoverChanged(under);
    }
}

void TreemapView::leaveEvent(QEvent*) {
    unsetCursor();
    if (!_hovered) return;
    _hovered = nullptr;
    update();
    emit hoverChanged(nullptr);
}

void TreemapView::mousePressEvent(QMouseEvent* event) {
    // True only if the right button is the sole one down. A right press while the left is held
    // goes to the last line instead, which cancels the pending tap.
    if (event->buttons() == Qt::RightButton) {
        _pressed = nullptr;
        // A plain right click emits secondaryPressed, like Backspace; with Shift it asks for the
        // tile's menu, like Shift+F10.
        if (!(event->modifiers() & Qt::ShiftModifier)) {
            emit secondaryPressed();
        } else if (const DiskNode* tile = tileAt(event->position())) {
            emit tileMenuRequested(tile, event->globalPosition().toPoint());
        }
        return;
    }
    _pressed = event->button() == Qt::LeftButton ? tileAt(event->position()) : nullptr;
}

void TreemapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !_pressed) return;
    const DiskNode* pressed = _pressed;
    // Cleared before the signal, so a listener that calls setNode finds no press pending.
    _pressed = nullptr;
    // A tap counts only if the button is released over the tile it went down on, so dragging away
    // cancels it.
    if (tileAt(event->position()) == pressed) emit tileTapped(pressed);
}

}  // namespace kelvane
