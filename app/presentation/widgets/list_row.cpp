/*
 * Arranges a row as one horizontal box: optional icon, a stretching column of title over subtitle,
 * then trailing widgets in the order they were added. The constructor builds the text column with
 * the subtitle hidden, and the setters fill it in later.
 */
#include "presentation/widgets/list_row.h"

#include <QVBoxLayout>

#include "presentation/style/app_style.h"
#include "presentation/widgets/icon_label.h"

namespace kelvane {

ListRow::ListRow(QWidget* parent) : QWidget(parent) {
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(16, 8, 16, 8);
    _row->setSpacing(16);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("title"));
    _title->setProperty("textStyle", QStringLiteral("title"));
    _subtitle = new QLabel(this);
    _subtitle->setObjectName(QStringLiteral("subtitle"));
    _subtitle->setProperty("textStyle", QStringLiteral("body"));
    _subtitle->setWordWrap(true);
    _subtitle->hide();
    texts->addWidget(_title);
    texts->addWidget(_subtitle);
    _row->addLayout(texts, 1);
    setMinimumHeight(56);
}

void ListRow::setLeadingIcon(const QString& name) {
    if (!_leading) {
        // Built on first use and inserted at index 0, so it lands left of the texts even if
        // trailing widgets came first. Later calls reuse it.
        _leading = new IconLabel(name, 24, QStringLiteral("onSurfaceVariant"), this);
        _row->insertWidget(0, _leading, 0, Qt::AlignVCenter);
    }
    _leading->setName(name);
}

void ListRow::setSubtitle(const QString& text) {
    _subtitle->setText(text);
    // An empty text hides the label, so it takes no height under the title.
    _subtitle->setVisible(!text.isEmpty());
}

void ListRow::setSubtitleSelectable(bool monospace) {
    _subtitle->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    _subtitle->setCursor(Qt::IBeamCursor);
    if (monospace) {
        // The style sheet sets the size of "body" labels, not the family.
        _subtitle->setFont(AppStyle::monospaceFont(14));
    }
}

void ListRow::addTrailing(QWidget* widget) { _row->addWidget(widget, 0, Qt::AlignVCenter); }

}  // namespace kelvane
