/*
 * Lays out a root folder field with a browse button and a list of depths, and hands their values
 * out through rootText and depth. Nothing is scanned here: Enter in the field only emits
 * startRequested, and the receiver reads the values. Labels stay empty until setTexts is called,
 * while the folder icon is set at construction and again when the theme's colours change.
 */
#include "presentation/widgets/disk_control_bar.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

#include "presentation/providers/theme_provider.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/text_keys.h"

namespace kelvane {

DiskControlBar::DiskControlBar(ThemeProvider& theme, QWidget* parent) : QWidget(parent), _theme(theme) {
    setObjectName(QStringLiteral("diskControlBar"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(24, 8, 24, 8);
    row->setSpacing(8);

    _rootLabel = new QLabel(this);
    _rootLabel->setObjectName(QStringLiteral("disk.rootLabel"));
    row->addWidget(_rootLabel);
    _root = new QLineEdit(this);
    _root->setObjectName(QStringLiteral("disk.rootField"));
    setPlaceholderKey(_root, "disk.rootPlaceholder");
    _root->setClearButtonEnabled(true);
    _rootLabel->setBuddy(_root);
    connect(_root, &QLineEdit::returnPressed, this, &DiskControlBar::startRequested);
    row->addWidget(_root, 1);
    // The first function supplies the field's text without outer spaces, the second writes a
    // chosen folder back. setText does not emit returnPressed, so choosing a folder starts
    // nothing.
    _browse = browseButton([this] { return _root->text().trimmed(); },
                           [this](const QString& folder) { _root->setText(folder); }, this);
    row->addWidget(_browse);

    _depthLabel = new QLabel(this);
    _depthLabel->setObjectName(QStringLiteral("disk.depthLabel"));
    row->addSpacing(8);
    row->addWidget(_depthLabel);
    _depth = new QComboBox(this);
    _depth->setObjectName(QStringLiteral("disk.depth"));
    for (int choice : {3, 4, 6, 8}) _depth->addItem(QString::number(choice), choice);
    // An index, not a depth: position 2 of {3, 4, 6, 8} is 6. Changing the choices means checking
    // this index and the fallback in depth().
    _depth->setCurrentIndex(2);
    _depthLabel->setBuddy(_depth);
    row->addWidget(_depth);

    connect(&_theme, &ThemeProvider::colorsChanged, this, &DiskControlBar::_applyIcons);
    _applyIcons();
}

// The text comes back as typed, outer spaces included.
QString DiskControlBar::rootText() const { return _root->text(); }

int DiskControlBar::depth() const {
    bool ok = false;
    const int value = _depth->currentData().toInt(&ok);
    // With no entry selected currentData is an invalid QVariant, toInt reports failure, and the
    // starting depth of 6 is used.
    return ok ? value : 6;
}

void DiskControlBar::setTexts(const QString& rootLabel, const QString& depthLabel) {
    _rootLabel->setText(rootLabel);
    // The colon is for the eye only; the accessible names below go without it.
    _depthLabel->setText(depthLabel + QStringLiteral(":"));
    _root->setAccessibleName(rootLabel);
    _depth->setAccessibleName(depthLabel);
    retranslateKeys(this);
}

void DiskControlBar::setInputEnabled(bool enabled) {
    // The browse button is switched along with the field because it writes into it.
    _root->setEnabled(enabled);
    _browse->setEnabled(enabled);
    _depth->setEnabled(enabled);
}

void DiskControlBar::rememberIn(FieldMemory& memory) { remember(_root, memory); }

void DiskControlBar::_applyIcons() {
    MaterialIcon::setLeadingIcon(_root, "folder", _theme.color("onSurfaceVariant"), QStringLiteral("folderIcon"));
}

}  // namespace kelvane
