/*
 * Lists failed items as text, folded behind a button when there are more than kShownUnfolded.
 * setFailures, a click on the button and a language change all alter or keep the state and then
 * call _refresh, which derives visibility and wording from _failures and _unfolded alone.
 */
#include "presentation/widgets/failure_list.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/providers/localization_scope.h"

namespace kelvane {

FailureList::FailureList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("failureList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 4, 0, 0);
    _toggle = new QPushButton(this);
    _toggle->setObjectName(QStringLiteral("failureToggle"));
    _toggle->setProperty("kind", QStringLiteral("text"));
    _toggle->setCursor(Qt::PointingHandCursor);
    connect(_toggle, &QPushButton::clicked, this, [this] {
        _unfolded = !_unfolded;
        _refresh();
    });
    _lines = new QLabel(this);
    _lines->setObjectName(QStringLiteral("failureLines"));
    _lines->setWordWrap(true);
    // Paths and reasons are shown letter for letter; automatic detection could take a "<" or "&"
    // in them for markup.
    _lines->setTextFormat(Qt::PlainText);
    // Paths are long and the reason is what the user copies into a search.
    _lines->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    layout->addWidget(_toggle, 0, Qt::AlignLeft);
    layout->addWidget(_lines);
    // Stays hidden until setFailures brings at least one failure.
    hide();
}

void FailureList::setFailures(std::vector<CleanFailure> failures) {
    _failures = std::move(failures);
    // A new list starts folded, even if the user had opened the one before. A language change
    // leaves the fold as it is.
    _unfolded = false;
    _refresh();
}

void FailureList::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _refresh();
    QWidget::changeEvent(event);
}

void FailureList::_refresh() {
    setVisible(!_failures.empty());
    // Three failures show at once without a button; a fourth brings the button and hides the lines
    // until it is clicked.
    const bool folds = _failures.size() > kShownUnfolded;
    _toggle->setVisible(folds);
    _toggle->setText(folds && _unfolded
                         ? appText("look.hideFailures")
                         : appText("look.showFailures", {{QStringLiteral("n"), qint64(_failures.size())}}));
    _lines->setVisible(!folds || _unfolded);
    // The text is rebuilt even while folded, so unfolding only has to show it.
    QStringList lines;
    for (const CleanFailure& failure : _failures)
        lines << appText("look.failureLine", {{QStringLiteral("path"), QString::fromStdString(failure.path)},
                                              {QStringLiteral("reason"), appText(failure)}});
    _lines->setText(lines.join(u'\n'));
    _lines->setAccessibleName(appText("look.failuresName"));
}

}  // namespace kelvane
