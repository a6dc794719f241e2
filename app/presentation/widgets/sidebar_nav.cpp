/*
 * Lays out the program mark and a column of self-painted buttons in a bar of fixed width. The
 * buttons keep no selected state: each compares its index with the owner's while painting. A click
 * only emits chosen(); the highlight moves when setSelectedIndex stores a new index and repaints
 * the buttons.
 */
#include "presentation/widgets/sidebar_nav.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "presentation/style/app_style.h"
#include "presentation/widgets/icon_label.h"
#include "presentation/widgets/material_icon.h"

namespace kelvane {

class SidebarNav::EntryButton : public QAbstractButton {
public:
    EntryButton(SidebarNav* owner, int index, Entry entry)
        : QAbstractButton(owner), _owner(owner), _index(index), _entry(std::move(entry)) {
        setObjectName(QStringLiteral("nav.%1").arg(index));
        // Painting reads text(), not _entry.label, so setLabels can replace the label later
        // without touching the entry.
        setText(_entry.label);
        setFixedHeight(52);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the button when the pointer enters or leaves, which the underMouse()
        // test in paintEvent depends on.
        setAttribute(Qt::WA_Hover);
        connect(this, &QAbstractButton::clicked, owner, [this] { emit _owner->chosen(_index); });
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool selected = _owner->selectedIndex() == _index;
        if (selected || underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(selected ? AppStyle::color(QStringLiteral("secondaryContainer"))
                                : AppStyle::color(QStringLiteral("onSurface"), 0.08));
            p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        }
        const QColor ink =
            AppStyle::color(selected ? QStringLiteral("onSecondaryContainer") : QStringLiteral("onSurfaceVariant"));
        MaterialIcon::paint(p, QRect(16, 0, 24, height()), selected ? _entry.selectedIcon : _entry.icon, ink, 24);
        p.setPen(ink);
        p.setFont(AppStyle::uiFont(14, selected ? QFont::DemiBold : QFont::Medium));
        // The label starts at 52: 16 of inset, 24 of symbol and 12 of gap. It stops 8 short of the
        // right edge, so a button 200 wide leaves it 140.
        p.drawText(QRect(16 + 24 + 12, 0, width() - 52 - 8, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
    }

private:
    SidebarNav* _owner;
    int _index;
    Entry _entry;
};

SidebarNav::SidebarNav(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sidebarNav"));
    setFixedWidth(224);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(4);

    auto* mark = new QWidget(this);
    mark->setObjectName(QStringLiteral("programMark"));
    auto* markRow = new QHBoxLayout(mark);
    markRow->setContentsMargins(4, 8, 0, 20);
    markRow->setSpacing(12);
    auto* square = new IconLabel(QStringLiteral("cleaning_services"), 24, QStringLiteral("onPrimary"), mark);
    square->setFixedSize(40, 40);
    square->setObjectName(QStringLiteral("programMarkSymbol"));
    auto* name = new QLabel(QStringLiteral("Kelvane"), mark);
    name->setFont(AppStyle::uiFont(20, QFont::DemiBold));
    markRow->addWidget(square);
    markRow->addWidget(name);
    markRow->addStretch();
    column->addWidget(mark);
    // This stretch must stay the last item: it holds the entries at the top, and setEntries
    // inserts in front of it.
    column->addStretch();
}

void SidebarNav::setEntries(const QList<Entry>& entries) {
    // Deleted buttons leave the layout by themselves, so only the mark and the stretch remain. The
    // buttons die at once, so this must not run inside a slot called directly by chosen().
    qDeleteAll(_buttons);
    _buttons.clear();
    auto* column = static_cast<QVBoxLayout*>(layout());
    for (int i = 0; i < entries.size(); ++i) {
        auto* button = new EntryButton(this, i, entries[i]);
        // With the mark and the stretch in place count() is 2, so the first button goes in at 1
        // and the next at 2.
        column->insertWidget(column->count() - 1, button);
        _buttons.append(button);
    }
}

void SidebarNav::setLabels(const QStringList& labels) {
    // Stops at the shorter of the two lists; surplus buttons keep their old text.
    for (int i = 0; i < _buttons.size() && i < labels.size(); ++i) _buttons[i]->setText(labels[i]);
    update();
}

void SidebarNav::setSelectedIndex(int index) {
    _selected = index;
    // The index is not checked against the list: one that matches no button leaves none
    // highlighted.
    for (QAbstractButton* button : _buttons) button->update();
}

void SidebarNav::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), AppStyle::color(QStringLiteral("surfaceContainerLow")));
    // The program mark: a rounded square in the primary colour behind its symbol.
    if (QWidget* symbol = findChild<QWidget*>(QStringLiteral("programMarkSymbol"))) {
        // The symbol is nested inside the mark widget, so its corner has to be mapped into this
        // widget's coordinates.
        const QRect square(symbol->mapTo(this, QPoint(0, 0)), symbol->size());
        p.setPen(Qt::NoPen);
        p.setBrush(AppStyle::color(QStringLiteral("primary")));
        p.drawRoundedRect(QRectF(square), 10, 10);
    }
}

}  // namespace kelvane
