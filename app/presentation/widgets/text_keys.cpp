/*
 * Keeps a table key on the widget itself as a dynamic property and writes the looked-up text
 * straight away. retranslateKeys walks the widget tree and applies the stored keys again, so no
 * separate list of widgets has to be maintained.
 */
#include "presentation/widgets/text_keys.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVariant>
#include <QWidget>

#include "presentation/providers/localization_scope.h"

namespace kelvane {
namespace {

// Each kind of text has its own property, so one widget can carry several keys, such as a
// placeholder and a name.
constexpr const char* kText = "kelvaneTextKey";
constexpr const char* kPlaceholder = "kelvanePlaceholderKey";
constexpr const char* kName = "kelvaneNameKey";
constexpr const char* kToolTip = "kelvaneToolTipKey";

// A property that was never set converts to an empty string, which apply() reads as "no key".
QString keyOf(const QWidget* widget, const char* property) { return widget->property(property).toString(); }

void apply(QWidget* widget) {
    if (const QString key = keyOf(widget, kText); !key.isEmpty()) {
        // The casts pick the setter; on a widget that is neither label nor button the key is
        // stored but shows nothing.
        if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(appText(key));
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(appText(key));
    }
    if (const QString key = keyOf(widget, kPlaceholder); !key.isEmpty()) {
        if (auto* line = qobject_cast<QLineEdit*>(widget)) line->setPlaceholderText(appText(key));
        if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) text->setPlaceholderText(appText(key));
    }
    if (const QString key = keyOf(widget, kName); !key.isEmpty()) widget->setAccessibleName(appText(key));
    if (const QString key = keyOf(widget, kToolTip); !key.isEmpty()) {
        widget->setToolTip(appText(key));
        // An explicit name key wins over the tooltip, in whichever order the two were set.
        if (keyOf(widget, kName).isEmpty()) widget->setAccessibleName(appText(key));
    }
}

void setKey(QWidget* widget, const char* property, const char* key) {
    widget->setProperty(property, QString::fromLatin1(key));
    apply(widget);
}

}  // namespace

void setTextKey(QWidget* widget, const char* key) { setKey(widget, kText, key); }
void setPlaceholderKey(QWidget* widget, const char* key) { setKey(widget, kPlaceholder, key); }
void setNameKey(QWidget* widget, const char* key) { setKey(widget, kName, key); }
void setToolTipKey(QWidget* widget, const char* key) { setKey(widget, kToolTip, key); }

void retranslateKeys(QWidget* root) {
    // findChildren returns descendants at every depth but not the root itself.
    apply(root);
    for (QWidget* widget : root->findChildren<QWidget*>()) apply(widget);
}

}  // namespace kelvane
