/*
 * Builds the row above the programs list and passes what the user enters to the provider, which
 * holds the query and the sort order. Typing and picking a sort flow out through signals, while
 * syncSort brings the combo box back in line with the provider. The search hint and the accessible
 * names stay unset until retranslate is called.
 */
#include "presentation/widgets/programs_header.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "presentation/providers/installed_programs_provider.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/widgets/material_icon.h"

namespace kelvane {

ProgramsHeader::ProgramsHeader(InstalledProgramsProvider& provider, ThemeProvider& theme, QWidget* parent)
    : QWidget(parent), _provider(provider), _theme(theme) {
    setObjectName(QStringLiteral("programsHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 8, 24, 8);
    row->setSpacing(12);

    _search = new QLineEdit(this);
    _search->setObjectName(QStringLiteral("programs.search"));
    _search->setClearButtonEnabled(true);
    // A new page shows the query that still filters the list, so an empty
    // field never hides a filter.
    _search->setText(_provider.query());
    // Connected after the stored query is written, so restoring it does not send it back to the
    // provider.
    connect(_search, &QLineEdit::textChanged, &_provider, &InstalledProgramsProvider::setQuery);
    row->addWidget(_search, 1);

    using Sort = InstalledProgramsProvider::Sort;
    _sort = new QComboBox(this);
    _sort->setObjectName(QStringLiteral("programs.sort"));
    // Each item carries its enum value as data, so code finds a sort by value and does not depend
    // on the position or the translated label.
    for (Sort sort : {Sort::name, Sort::sizeDesc, Sort::installDateDesc, Sort::publisher}) {
        _sort->addItem(appText(InstalledProgramsProvider::sortLabelKey(sort)), static_cast<int>(sort));
    }
    // activated fires only when the user picks an item, so setCurrentIndex in syncSort does not
    // call setSort again.
    connect(_sort, &QComboBox::activated, this,
            [this](int index) { _provider.setSort(static_cast<Sort>(_sort->itemData(index).toInt())); });
    row->addWidget(_sort);

    _count = new QLabel(this);
    _count->setObjectName(QStringLiteral("programs.count"));
    row->addWidget(_count);

    connect(&_theme, &ThemeProvider::colorsChanged, this, &ProgramsHeader::_applyIcons);
    // colorsChanged reports later changes only, so the first icon is set here.
    _applyIcons();
    syncSort();
}

void ProgramsHeader::retranslate() {
    _search->setPlaceholderText(appText("programs.search"));
    _search->setAccessibleName(appText("programs.search"));
    _sort->setAccessibleName(appText("page.sort"));
    // Changing the labels in place keeps the item data and the current choice, which clearing and
    // refilling would lose.
    for (int i = 0; i < _sort->count(); ++i) {
        const auto sort = static_cast<InstalledProgramsProvider::Sort>(_sort->itemData(i).toInt());
        _sort->setItemText(i, appText(InstalledProgramsProvider::sortLabelKey(sort)));
    }
}

void ProgramsHeader::setCountText(const QString& text) { _count->setText(text); }

void ProgramsHeader::syncSort() { _sort->setCurrentIndex(_sort->findData(static_cast<int>(_provider.sort()))); }

void ProgramsHeader::_applyIcons() {
    MaterialIcon::setLeadingIcon(_search, "search", _theme.color("onSurfaceVariant"), QStringLiteral("searchIcon"));
}

}  // namespace kelvane
