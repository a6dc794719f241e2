/*
 * Paints a rounded card behind a vertical stack of rows. The layout has no side margins, so rows
 * span the full width and bring their own horizontal padding if they need it.
 */
#include "presentation/widgets/section_card.h"

#include <QPainter>

#include "core/theme/app_theme.h"
#include "presentation/style/app_style.h"

namespace kelvane {

SectionCard::SectionCard(const QString& objectName, QWidget* parent) : QWidget(parent) {
    setObjectName(objectName);
    _rows = new QVBoxLayout(this);
    _rows->setContentsMargins(0, 8, 0, 8);
    _rows->setSpacing(0);
}

void SectionCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(AppStyle::color(QStringLiteral("outlineVariant"), AppTheme::kCardBorderOpacity), 1));
    p.setBrush(AppStyle::color(QStringLiteral("surfaceContainerLow")));
    const double radius = AppTheme::kCardRadius;
    // Half a pixel of inset puts the 1 px pen on pixel centres and keeps it inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

}  // namespace kelvane
