#pragma once

class QWidget;

namespace kelvane {

// A page's fixed texts named by their table key: each is written at once
// and again by retranslateKeys() after a language change, so a page lists
// its words once and re-reads them all in one call.

// The text of a label or button.
void setTextKey(QWidget* widget, const char* key);
// The hint of an empty line or text field.
void setPlaceholderKey(QWidget* widget, const char* key);
// The name a screen reader reads for a control (a field after its caption).
void setNameKey(QWidget* widget, const char* key);
// The tooltip and, for a button that shows only a symbol, its name too.
void setToolTipKey(QWidget* widget, const char* key);

// Writes every text named by key in `root` and below it in the current language.
void retranslateKeys(QWidget* root);

}  // namespace kelvane
