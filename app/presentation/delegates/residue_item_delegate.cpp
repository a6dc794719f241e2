/*
 * Paints and handles a row that grows when it is unfolded to show its evidence. The fold state
 * lives in the model under ExpandedRole: a click writes it there, and sizing, painting and the
 * next click read it back to count the evidence lines. Ticks live in the provider instead, which
 * painting and clicks both ask by item id. One layout function serves painting, clicks and the
 * tooltip, while the size hint repeats its sums. The menu runs modally, so its handler works on
 * its own copy of the item.
 */
#include "presentation/delegates/residue_item_delegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolTip>

#include "core/utils/file_size_formatter.h"
#include "presentation/models/residue_list_model.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/show_in_folder.h"

namespace kelvane {

namespace {

constexpr int kPad = 12;
constexpr int kGap = 8;

QString q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

// The colours are looked up on each call, so a chip follows the widget's current scheme. A value
// outside the three enumerators passes the switch and gives an empty chip.
ConfidenceChip ConfidenceChip::of(ResidueConfidence confidence, const QWidget* widget) {
    switch (confidence) {
        case ResidueConfidence::high:
            return {appText(labelKey(confidence)), schemeColor(widget, "primaryContainer"),
                    schemeColor(widget, "onPrimaryContainer")};
        case ResidueConfidence::medium:
            return {appText(labelKey(confidence)), schemeColor(widget, "tertiaryContainer"),
                    schemeColor(widget, "onTertiaryContainer")};
        case ResidueConfidence::low:
            return {appText(labelKey(confidence)), schemeColor(widget, "surfaceContainerHighest"),
                    schemeColor(widget, "onSurfaceVariant")};
    }
    return {};
}

ResidueItemDelegate::ResidueItemDelegate(ResidueProvider& provider, QObject* parent)
    : QStyledItemDelegate(parent), _provider(provider) {}

// Everything hangs from the row's top edge, so unfolding adds space below without moving the parts
// above. evidenceLines must be 0 for a folded row.
ResidueItemDelegate::Geometry ResidueItemDelegate::geometry(const QRect& rect, const QFontMetrics& metrics,
                                                            int evidenceLines) {
    Geometry g;
    const int line = metrics.height();
    g.card = rect.adjusted(0, 4, 0, -4);
    const QRect inner = g.card.adjusted(kPad, kPad, -kPad, -kPad);
    g.check = QRect(inner.left(), inner.top() + line / 2, 20, 20);
    g.menu = QRect(inner.right() - 28, inner.top() + line / 2 - 4, 28, 28);
    // Wide enough for the longer English confidence labels.
    g.size = QRect(g.menu.left() - kGap - 136, inner.top(), 136, line);
    // This is the chip's right edge and smallest width; paint() extends it to the left for a
    // longer label.
    g.chip = QRect(g.size.right() - 60, inner.top() + line + 4, 60, line + 2);
    const int textLeft = g.check.right() + kGap * 2;
    const int textRight = g.size.left() - kGap;
    g.title = QRect(textLeft, inner.top(), textRight - textLeft, line);
    g.path = QRect(textLeft, inner.top() + line + 4, textRight - textLeft, line);
    // bottom() is the last pixel row inside, so adding 6 leaves 5 blank. With 16-pixel lines and
    // the row at y 0, the path covers 36 to 51 and the reason starts at 57.
    g.reason = QRect(textLeft, g.path.bottom() + 6, inner.right() - textLeft, line);
    // One line more than the evidence count, for the heading; without evidence the block has no
    // height.
    g.evidence = QRect(textLeft, g.reason.bottom() + 6, inner.right() - textLeft,
                       evidenceLines > 0 ? (evidenceLines + 1) * line : 0);
    return g;
}

// Has to cover what geometry() lays out: 8 of margin, 24 of padding, three lines and 10 for the
// gaps. With 16-pixel lines a folded row is 90 high. Unfolding two evidence lines adds 3 * 16 + 6
// = 54, which makes 144.
QSize ResidueItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ResidueListModel*>(index.model());
    const bool expanded = index.data(ResidueListModel::ExpandedRole).toBool();
    // Under another model type, such as a proxy, the cast gives null: the row keeps its folded
    // height here and paint() leaves it blank.
    const int evidence = expanded && model ? int(model->item(index.row()).evidence.size()) : 0;
    const int line = option.fontMetrics.height();
    // No width of its own: the list gives each row its viewport's width (the
    // option's is the whole view's, scroll bar included).
    return {0, 8 + 2 * kPad + 3 * line + 10 + (evidence > 0 ? (evidence + 1) * line + 6 : 0)};
}

void ResidueItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ResidueListModel*>(index.model());
    if (!model) return;
    const ResidueItem& item = model->item(index.row());
    const QWidget* view = option.widget;
    const bool expanded = index.data(ResidueListModel::ExpandedRole).toBool();
    const Geometry g = geometry(option.rect, option.fontMetrics, expanded ? int(item.evidence.size()) : 0);

    painter->save();
    paintTileCard(painter, g.card, view, option.state & QStyle::State_HasFocus);
    paintTick(painter, g.check, _provider.isSelected(item.id), view);

    const QColor text = schemeColor(view, "onSurface");
    const QColor muted = schemeColor(view, "onSurfaceVariant");
    const QFont bold = useTitleText(painter, option.font, view);
    painter->drawText(g.title, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetrics(bold).elidedText(q(item.name), Qt::ElideRight, g.title.width()));
    painter->drawText(g.size, Qt::AlignRight | Qt::AlignVCenter, q(FileSizeFormatter::format(item.size)));
    painter->setFont(option.font);
    painter->setPen(muted);
    painter->drawText(g.path, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(q(item.path), Qt::ElideRight, g.path.width()));
    QColor reason = text;
    reason.setAlphaF(0.8);
    painter->setPen(reason);
    painter->drawText(g.reason, Qt::AlignLeft | Qt::AlignVCenter,
                      option.fontMetrics.elidedText(appText(item.reason), Qt::ElideRight, g.reason.width()));

    const ConfidenceChip chip = ConfidenceChip::of(item.confidence, view);
    painter->setPen(Qt::NoPen);
    painter->setBrush(chip.background);
    // The chip takes its label's width, right-aligned under the size.
    QRect chipRect = g.chip;
    // Only the left edge moves, and the + 1 is there because right() lies inside the rectangle. A
    // label 80 wide gives 80 + 16 = 96; one of 40 would give 56, so the minimum of 60 holds.
    chipRect.setLeft(chipRect.right() + 1 -
                     std::max(g.chip.width(), option.fontMetrics.horizontalAdvance(chip.text) + 16));
    painter->drawRoundedRect(chipRect, 8, 8);
    painter->setPen(chip.foreground);
    painter->drawText(chipRect, Qt::AlignCenter, chip.text);

    MaterialIcon::paint(*painter, g.menu, "more_vert", muted, 20);

    if (expanded && !item.evidence.empty()) {
        painter->setFont(bold);
        painter->setPen(text);
        const int line = option.fontMetrics.height();
        painter->drawText(QRect(g.evidence.left(), g.evidence.top(), g.evidence.width(), line),
                          Qt::AlignLeft | Qt::AlignVCenter, appText("residue.evidence"));
        painter->setFont(option.font);
        painter->setPen(muted);
        for (std::size_t i = 0; i < item.evidence.size(); ++i) {
            const QRect row(g.evidence.left(), g.evidence.top() + line * int(i + 1), g.evidence.width(), line);
            painter->drawText(row, Qt::AlignLeft | Qt::AlignVCenter,
                              option.fontMetrics.elidedText(QStringLiteral("· ") + appText(item.evidence[i]),
                                                            Qt::ElideRight, row.width()));
        }
    }
    painter->restore();
}

bool ResidueItemDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) {
    auto* residues = qobject_cast<ResidueListModel*>(model);
    if (!residues) return false;
    if (event->type() == QEvent::ToolTip) return false;
    if (event->type() != QEvent::MouseButtonRelease) return event->type() == QEvent::MouseButtonPress;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    // Held as an object of its own, because the provider and menu calls below may change the list
    // it came from.
    const ResidueItem item = residues->item(index.row());
    const bool expanded = index.data(ResidueListModel::ExpandedRole).toBool();
    const Geometry g = geometry(option.rect, option.fontMetrics, expanded ? int(item.evidence.size()) : 0);
    const QPoint at = mouse->position().toPoint();
    // The tick box answers 6 pixels beyond each edge, 32 by 32 in all. The text starts 16 from its
    // right edge, so the larger area does not reach it.
    if (g.check.adjusted(-6, -6, 6, 6).contains(at)) {
        _provider.toggleItem(item.id, !_provider.isSelected(item.id));
    } else if (g.menu.contains(at)) {
        QWidget* view = const_cast<QWidget*>(option.widget);
        execMenu(index, view, view ? view->mapToGlobal(g.menu.bottomLeft()) : QCursor::pos());
    } else {
        // Clicks on the rest of the row fold or unfold it. The delegate keeps no copy of the
        // state, so the new height follows once the view asks sizeHint() again.
        model->setData(index, !expanded, ResidueListModel::ExpandedRole);
    }
    return true;
}

bool ResidueItemDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) {
    // The menu button is placed from the row's top and right edges alone, so an evidence count of
    // 0 finds it in an unfolded row too.
    if (event->type() == QEvent::ToolTip && geometry(option.rect, option.fontMetrics, 0).menu.contains(event->pos())) {
        QToolTip::showText(event->globalPos(), appText("page.more"), view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

// exec() blocks in an event loop of its own, during which the list may change and the index go
// stale. The item is therefore copied first, and only the copy is used afterwards.
void ResidueItemDelegate::execMenu(const QModelIndex& index, QWidget* view, const QPoint& globalPos) {
    const auto* residues = qobject_cast<const ResidueListModel*>(index.model());
    if (!residues) return;
    const ResidueItem item = residues->item(index.row());
    QMenu menu(view);
    menu.setObjectName(QStringLiteral("residueTileMenu"));
    QAction* copy = menu.addAction(appText("page.copyPath"));
    // Turns null if the view is destroyed while the menu is open, and then no message is emitted.
    // With a null view it is null from the start, so copying the path still works but stays
    // silent.
    QPointer<QWidget> alive(view);
    // A registry key has no folder to show.
    if (item.kind != ResidueKind::registryKey)
        addShowInFolder(&menu, item.path, this, [this, alive](const QString& text) {
            if (alive) emit snackBarRequested(text, 4000);
        });
    QAction* remove = menu.addAction(appText("residue.removeFromList"));
    QAction* chosen = menu.exec(globalPos);
    // Closing the menu without a choice gives a null action, which matches neither branch; nor
    // does an entry added by addShowInFolder().
    if (chosen == copy) {
        QGuiApplication::clipboard()->setText(q(item.path));
        if (alive) emit snackBarRequested(appText("page.pathCopied"), 1000);
    } else if (chosen == remove) {
        _provider.removeItem(item.id);
    }
}

}  // namespace kelvane
