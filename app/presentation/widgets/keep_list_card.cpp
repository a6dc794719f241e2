/*
 * Lists what is kept, the user's own entries first and the policy's after them, and passes
 * additions and removals on to the provider. The card holds no list of its own: it reads the
 * provider again in _rebuild(), which runs at construction, on the provider's changed signal and
 * on a language change. Texts are set there and nowhere else, so a new label belongs there too.
 */
#include "presentation/widgets/keep_list_card.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "presentation/providers/keep_list_provider.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/widgets/list_row.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/policy_frame.h"

namespace kelvane {

// The provider is held by reference and must outlive the card.
KeepListCard::KeepListCard(KeepListProvider& provider, QWidget* parent) : QWidget(parent), _provider(provider) {
    setObjectName(QStringLiteral("keepListCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(4);
    _header = new ListRow(this);
    _header->setLeadingIcon(QStringLiteral("folder"));
    column->addWidget(_header);

    _policyText = new QLabel(this);
    _policyText->setObjectName(QStringLiteral("keepPolicyText"));
    _policyText->setWordWrap(true);
    _policyText->setProperty("tone", QStringLiteral("error"));
    _policyText->setContentsMargins(16, 0, 16, 0);
    column->addWidget(_policyText);

    // The entries have a container and layout of their own, so _rebuild() can empty that layout
    // without touching the header, the policy text or the input line.
    _rows = new QWidget(this);
    _rowsLayout = new QVBoxLayout(_rows);
    _rowsLayout->setContentsMargins(16, 0, 16, 0);
    _rowsLayout->setSpacing(2);
    column->addWidget(_rows);

    auto* inputRow = new QHBoxLayout;
    inputRow->setContentsMargins(16, 4, 16, 0);
    _input = new QLineEdit(this);
    _input->setObjectName(QStringLiteral("keepInput"));
    _addButton = new QPushButton(this);
    _addButton->setObjectName(QStringLiteral("keepAddButton"));
    _addButton->setProperty("tonal", true);
    inputRow->addWidget(_input, 1);
    inputRow->addWidget(_addButton);
    column->addLayout(inputRow);

    connect(_addButton, &QPushButton::clicked, this, &KeepListCard::_add);
    // Enter in the field does the same as the button.
    connect(_input, &QLineEdit::returnPressed, this, &KeepListCard::_add);
    connect(&_provider, &KeepListProvider::changed, this, &KeepListCard::_rebuild);
    // The widgets have no texts or rows until this first call.
    _rebuild();
}

void KeepListCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _rebuild();
    QWidget::changeEvent(event);
}

// The text goes to the provider as typed, and the field is emptied whatever add() makes of it. No
// row is made here: rows come from _rebuild() alone.
void KeepListCard::_add() {
    _provider.add(_input->text());
    _input->clear();
}

void KeepListCard::_rebuild() {
    _header->setTitle(appText("keep.title"));
    _header->setSubtitle(appText("keep.subtitle"));
    _input->setPlaceholderText(appText("keep.placeholder"));
    // A placeholder is gone once something is typed: the field keeps a name.
    _input->setAccessibleName(appText("keep.inputName"));
    _addButton->setText(appText("keep.add"));
    const QString hold = policyHoldText(_provider.policy());
    _policyText->setText(hold);
    // An empty text means that the policy holds nothing back; the label is then hidden so that it
    // leaves no gap above the rows.
    _policyText->setVisible(!hold.isEmpty());

    while (QLayoutItem* item = _rowsLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // `index` is the entry's place in the provider's entries(), the number remove() is called
    // with. A negative one marks an entry of the policy, which gets a label in place of the remove
    // button.
    const auto addRow = [this](const QString& text, int index) {
        auto* row = new QWidget(_rows);
        row->setObjectName(QStringLiteral("keepEntry"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(text, row);
        label->setObjectName(QStringLiteral("keepEntryText"));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        line->addWidget(label, 1);
        if (index < 0) {
            auto* managed = new QLabel(appText("keep.fromPolicy"), row);
            managed->setObjectName(QStringLiteral("keepManaged"));
            managed->setProperty("tone", QStringLiteral("outline"));
            line->addWidget(managed);
        } else {
            auto* remove = new QToolButton(row);
            remove->setObjectName(QStringLiteral("keepRemove"));
            // The symbol is a character of the icon font, so font and text belong together: in the
            // ordinary font the character would not show as the symbol. The tooltip puts the
            // action into words.
            remove->setFont(MaterialIcon::font(18));
            remove->setText(MaterialIcon::text("delete"));
            remove->setToolTip(appText("keep.remove"));
            remove->setCursor(Qt::PointingHandCursor);
            connect(remove, &QToolButton::clicked, this, [this, index] { _provider.remove(index); });
            line->addWidget(remove);
        }
        _rowsLayout->addWidget(row);
    };
    // With three entries of the user's, these rows get 0, 1 and 2; each policy row after them gets
    // -1.
    for (int i = 0; i < _provider.entries().size(); ++i) addRow(_provider.entries()[i], i);
    const MachinePolicy& policy = _provider.policy();
    // Both lists of the policy look alike here. An entry that stands in more than one list gets a
    // row for each.
    for (const auto* list : {&policy.keep, &policy.protectedFolders}) {
        for (const std::string& entry : *list) addRow(QString::fromStdString(entry), -1);
    }
    // The layout was emptied above, so its count is now the number of entries shown. The hint is a
    // row like the others and goes with them at the next rebuild.
    if (_rowsLayout->count() == 0) {
        auto* empty = new QLabel(appText("keep.empty"), _rows);
        empty->setObjectName(QStringLiteral("keepEmpty"));
        empty->setProperty("tone", QStringLiteral("outline"));
        _rowsLayout->addWidget(empty);
    }
}

}  // namespace kelvane
