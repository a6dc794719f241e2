/*
 * Shows a caption and a row of checkable buttons, each tied to a byte size. A click emits chosen()
 * with that size, while setCurrent only changes which chip is checked and emits nothing, since the
 * signal hangs on clicked.
 */
#include "presentation/widgets/size_chips.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "presentation/providers/localization_scope.h"

namespace kelvane {

SizeChips::SizeChips(const std::vector<std::pair<QString, std::int64_t>>& choices, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sizeChips"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _caption = new QLabel(appText("page.minSize"), this);
    layout->addWidget(_caption);
    _group = new QButtonGroup(this);
    for (const auto& [text, bytes] : choices) {
        auto* chip = new QPushButton(text, this);
        chip->setObjectName(QStringLiteral("sizeChip"));
        chip->setCheckable(true);
        chip->setProperty("kind", QStringLiteral("chip"));
        _group->addButton(chip);
        layout->addWidget(chip);
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const std::int64_t value = bytes;
        connect(chip, &QPushButton::clicked, this, [this, value] { emit chosen(value); });
        _chips.emplace_back(chip, bytes);
    }
}

void SizeChips::changeEvent(QEvent* event) {
    // Only the caption is looked up again; the chips keep the texts given to the constructor.
    if (event->type() == QEvent::LanguageChange) _caption->setText(appText("page.minSize"));
    QWidget::changeEvent(event);
}

void SizeChips::setCurrent(std::int64_t bytes) {
    // An exclusive group keeps its checked button; a size no chip offers must
    // show none chosen, not the last one clicked.
    _group->setExclusive(false);
    // With chips for 50 and 100, a value of 70 unchecks both.
    for (auto& [chip, value] : _chips) chip->setChecked(value == bytes);
    _group->setExclusive(true);
}

}  // namespace kelvane
