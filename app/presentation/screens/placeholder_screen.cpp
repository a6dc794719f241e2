/*
 * Shows an icon above two labels, the page's heading and a shared "empty" text, and looks both
 * texts up again when the language changes.
 */
#include "presentation/screens/placeholder_screen.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/icon_label.h"

namespace kelvane {

PlaceholderScreen::PlaceholderScreen(const QString& labelKey, const QString& icon, QWidget* parent)
    : QWidget(parent), _labelKey(labelKey) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(12);
    // This stretch and the one after the labels share the spare height, which keeps the group
    // vertically centred.
    column->addStretch();
    column->addWidget(new IconLabel(icon, 64, QStringLiteral("outlineVariant"), this), 0, Qt::AlignHCenter);
    _label = new QLabel(this);
    _label->setProperty("textStyle", QStringLiteral("headline"));
    _label->setProperty("tone", QStringLiteral("variant"));
    _label->setStyleSheet(QStringLiteral("font-weight: 400;"));
    _empty = new QLabel(this);
    _empty->setProperty("tone", QStringLiteral("outline"));
    column->addWidget(_label, 0, Qt::AlignHCenter);
    column->addWidget(_empty, 0, Qt::AlignHCenter);
    column->addStretch();
    _retranslate();
}

void PlaceholderScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QWidget::changeEvent(event);
}

// Works from the stored key rather than a finished text, so it can run again after each language
// change.
void PlaceholderScreen::_retranslate() {
    _label->setText(appText(_labelKey));
    _empty->setText(appText("common.empty"));
}

}  // namespace kelvane
