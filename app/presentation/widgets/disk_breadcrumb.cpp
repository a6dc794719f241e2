/*
 * Shows a path of folder names with two buttons before it and a size after it. setTrail stores the
 * names and the size, and _showTrail rebuilds the labels from that stored copy. A theme change
 * goes through _applyIcons, which recolours the buttons and then rebuilds the same trail. Clicks
 * change nothing here: they are passed on as signals, and the path moves only when setTrail is
 * called again.
 */
#include "presentation/widgets/disk_breadcrumb.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>

#include "core/utils/file_size_formatter.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/widgets/material_icon.h"

namespace kelvane {
DiskBreadcrumb::DiskBreadcrumb(ThemeProvider& theme, QWidget* parent) : QWidget(parent), _theme(theme) {
    setObjectName(QStringLiteral("diskBreadcrumb"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 12, 4);
    row->setSpacing(4);

    _up = new QToolButton(this);
    _up->setObjectName(QStringLiteral("disk.zoomOut"));
    _reset = new QToolButton(this);
    _reset->setObjectName(QStringLiteral("disk.zoomReset"));
    for (QToolButton* button : {_up, _reset}) {
        button->setAutoRaise(true);
        button->setIconSize(QSize(20, 20));
        row->addWidget(button);
    }
    connect(_up, &QToolButton::clicked, this, &DiskBreadcrumb::upClicked);
    connect(_reset, &QToolButton::clicked, this, &DiskBreadcrumb::resetClicked);

    _trail = new QWidget;
    _trail->setObjectName(QStringLiteral("diskBreadcrumbTrail"));
    _trailLayout = new QHBoxLayout(_trail);
    _trailLayout->setContentsMargins(4, 0, 4, 0);
    _trailLayout->setSpacing(2);
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("diskBreadcrumbScroll"));
    // The scroll area takes ownership of _trail, which is why it was made without a parent. Being
    // resizable, the trail fills the area when it is short and scrolls once its labels need more
    // width.
    _scroll->setWidget(_trail);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    // The trail is read, not operated: the keyboard goes past it.
    _scroll->setFocusPolicy(Qt::NoFocus);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    _scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setFixedHeight(36);
    // The trail grows at its end; keep the folder shown in view.
    connect(_scroll->horizontalScrollBar(), &QScrollBar::rangeChanged, this,
            [this](int, int max) { _scroll->horizontalScrollBar()->setValue(max); });
    row->addWidget(_scroll, 1);

    _size = new QLabel(this);
    _size->setObjectName(QStringLiteral("diskBreadcrumbSize"));
    QFont bold = _size->font();
    bold.setWeight(QFont::DemiBold);
    _size->setFont(bold);
    row->addWidget(_size);

    connect(&_theme, &ThemeProvider::colorsChanged, this, &DiskBreadcrumb::_applyIcons);
    // Has to come after all widgets are made: through _showTrail it uses _up, _reset, _size and
    // _trailLayout.
    _applyIcons();
}

void DiskBreadcrumb::setTooltips(const QString& up, const QString& reset) {
    _up->setToolTip(up);
    // The buttons show only an icon, so the tooltip's words also serve as the name a screen reader
    // speaks.
    _up->setAccessibleName(up);
    _reset->setToolTip(reset);
    _reset->setAccessibleName(reset);
}

void DiskBreadcrumb::setTrail(const QStringList& names, qint64 shownSize) {
    _names = names;
    _shownSize = shownSize;
    _showTrail();
}

void DiskBreadcrumb::_showTrail() {
    // A root alone has nothing above it: one name disables both buttons, two or more enable them.
    const bool canGoUp = _names.size() >= 2;
    _up->setEnabled(canGoUp);
    _reset->setEnabled(canGoUp);
    _size->setText(_names.isEmpty() ? QString() : QString::fromStdString(FileSizeFormatter::format(_shownSize)));
    // takeAt returns null once the layout is empty, which ends the loop. The closing stretch is an
    // item without a widget, and deleting its null pointer does nothing. The labels can be deleted
    // at once even during a click, as the clicked buttons lie outside the trail.
    while (QLayoutItem* item = _trailLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (qsizetype i = 0; i < _names.size(); ++i) {
        if (i > 0) {
            auto* chevron = new QLabel(_trail);
            chevron->setPixmap(MaterialIcon::pixmap("chevron_right", _theme.color("outline"), 16));
            _trailLayout->addWidget(chevron);
        }
        auto* name = new QLabel(_names[i], _trail);
        name->setObjectName(QStringLiteral("diskBreadcrumbName"));
        QFont font = name->font();
        // Only the last name, the folder shown, is bold: with three names that is i = 2, where 2 +
        // 1 == 3.
        font.setWeight(i + 1 == _names.size() ? QFont::Bold : QFont::Normal);
        name->setFont(font);
        _trailLayout->addWidget(name);
    }
    // Takes up the spare width, so a short trail stays packed to the left.
    _trailLayout->addStretch(1);
}

void DiskBreadcrumb::_applyIcons() {
    const QColor icon = _theme.color("onSurfaceVariant");
    _up->setIcon(MaterialIcon::icon("arrow_upward", icon));
    _reset->setIcon(MaterialIcon::icon("home", icon));
    // The chevrons are pixmaps with their colour painted in, so new colours need the labels made
    // again.
    _showTrail();
}

}  // namespace kelvane
