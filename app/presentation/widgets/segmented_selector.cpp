/*
 * Lays out a row of custom-painted buttons that look like one outlined pill. The selected value
 * lives in the selector, and each button compares its own value with it when it measures or paints
 * itself. A click emits chosen and leaves the selection alone; the highlight moves when the owner
 * answers with setCurrent.
 */
#include "presentation/widgets/segmented_selector.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "presentation/style/app_style.h"
#include "presentation/widgets/material_icon.h"

namespace kelvane {
namespace {
constexpr int kHeight = 40;
}

// One segment of the row. It keeps no selected flag of its own, so changing the selector's value
// is enough to move the selection, provided the buttons are then measured and repainted.
class SegmentedSelector::SegmentButton : public QAbstractButton {
public:
    SegmentButton(SegmentedSelector* owner, Segment segment)
        : QAbstractButton(owner), _owner(owner), _segment(std::move(segment)) {
        setObjectName(owner->objectName() + QLatin1Char('.') + _segment.value);
        setText(_segment.label);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the button when the pointer enters or leaves, which the underMouse()
        // tint in paintEvent relies on.
        setAttribute(Qt::WA_Hover);
        setFixedHeight(kHeight);
        connect(this, &QAbstractButton::clicked, owner, [this] { emit _owner->chosen(_segment.value); });
    }

    const Segment& segment() const { return _segment; }
    void setSegment(Segment segment) {
        _segment = std::move(segment);
        setText(_segment.label);
        updateGeometry();
    }
    bool selected() const { return _owner->current() == _segment.value; }

    // Must use the same font, symbol and gaps as paintEvent, or the text would not fit. A 50 px
    // label needs 16 + 26 + 50 + 16 = 108 with a symbol and 82 without. The symbol depends on the
    // selection, so the width can too.
    QSize sizeHint() const override {
        const QString glyph = MaterialIcon::text(selected() ? QStringLiteral("check") : _segment.icon);
        const int textWidth = QFontMetrics(AppStyle::uiFont(14, QFont::Medium)).horizontalAdvance(text());
        return {16 + (glyph.isEmpty() ? 0 : 18 + 8) + textWidth + 16, kHeight};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = selected();
        const auto& buttons = _owner->_buttons;
        const bool first = !buttons.isEmpty() && buttons.first() == this;
        const bool last = !buttons.isEmpty() && buttons.last() == this;
        // Rounded only on the outer ends of the row; each segment draws its
        // share of the outline over its fill, so a selected end keeps it.
        const double r = height() / 2.0;
        QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Inner sides are pushed out by the radius so that their curves fall beyond the clip. At
        // height 40 the radius is 20, and a middle segment 100 wide gets a shape from -19.5 to
        // 119.5, of which just the straight top and bottom edges show.
        shape.adjust(first ? 0 : -r, 0, last ? 0 : r, 0);
        QPainterPath path;
        path.addRoundedRect(shape, r, r);
        p.setClipRect(rect());
        if (on || underMouse()) {
            p.fillPath(path, on ? AppStyle::color(QStringLiteral("secondaryContainer"))
                                : AppStyle::color(QStringLiteral("onSurface"), 0.08));
        }
        p.strokePath(path, QPen(AppStyle::color(QStringLiteral("outline")), 1));
        p.setClipping(false);
        const QColor ink = AppStyle::color(on ? QStringLiteral("onSecondaryContainer") : QStringLiteral("onSurface"));
        const QString symbol = on ? QStringLiteral("check") : _segment.icon;
        const bool hasSymbol = !MaterialIcon::text(symbol).isEmpty();
        const QFont font = AppStyle::uiFont(14, QFont::Medium);
        const int textWidth = QFontMetrics(font).horizontalAdvance(text());
        const int contentWidth = (hasSymbol ? 18 + 8 : 0) + textWidth;
        // The layout may make the button wider than its hint, so symbol and text are centred
        // together as one block.
        int x = (width() - contentWidth) / 2;
        if (hasSymbol) {
            MaterialIcon::paint(p, QRect(x, 0, 18, height()), symbol, ink, 18);
            x += 18 + 8;
        }
        p.setPen(ink);
        p.setFont(font);
        p.drawText(QRect(x, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        // The clip has cut off the inner sides of the outline, so each segment but the first draws
        // the divider on its left. That gives one line per boundary instead of two.
        if (!first) {
            p.setPen(QPen(AppStyle::color(QStringLiteral("outline")), 1));
            p.drawLine(QPointF(0.5, 0), QPointF(0.5, height()));
        }
    }

private:
    SegmentedSelector* _owner;
    Segment _segment;
};

SegmentedSelector::SegmentedSelector(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    setFixedHeight(kHeight);
}

// With an equal count the buttons are updated in place, which keeps their focus and hover state.
// Any other count deletes them all and builds new ones in the order of the list.
void SegmentedSelector::setSegments(const QList<Segment>& segments) {
    if (segments.size() == _buttons.size()) {
        for (int i = 0; i < segments.size(); ++i) _buttons[i]->setSegment(segments[i]);
        return;
    }
    qDeleteAll(_buttons);
    _buttons.clear();
    for (const Segment& segment : segments) {
        auto* button = new SegmentButton(this, segment);
        layout()->addWidget(button);
        _buttons.append(button);
    }
}

// A value that matches no segment leaves none highlighted.
void SegmentedSelector::setCurrent(const QString& value) {
    if (value == _current) return;
    _current = value;
    for (SegmentButton* button : _buttons) {
        // A segment without a symbol gains the tick when selected, so the layout has to ask for
        // the widths again before the repaint.
        button->updateGeometry();
        button->update();
    }
}

}  // namespace kelvane
