/*
 * Builds a modal question from a text function and reports the answer as a bool. The constructor
 * lays out empty labels and buttons; _retranslate fills them, once at the end of construction and
 * again on a language change. The buttons close the dialog through accept and reject, which ask
 * turns into true or false.
 */
#include "presentation/widgets/confirm_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "presentation/providers/localization_scope.h"
#include "presentation/style/app_style.h"

namespace kelvane {

ConfirmDialog::ConfirmDialog(TextsFn texts, QWidget* parent) : QDialog(parent), _texts(std::move(texts)) {
    setObjectName(QStringLiteral("confirmDialog"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    _heading = new QLabel(this);
    _heading->setObjectName(QStringLiteral("dialogTitle"));
    QFont font = _heading->font();
    AppStyle::scaleFont(font, font, 1.3);
    _heading->setFont(font);
    layout->addWidget(_heading);
    // This call only settles how many labels there are and which are muted; their words come from
    // _retranslate. The loop's range reference keeps the temporary Texts alive until the loop
    // ends.
    for (const auto& [text, muted] : _texts().lines) {
        auto* label = new QLabel(this);
        label->setWordWrap(true);
        if (muted) label->setProperty("tone", QStringLiteral("variant"));
        label->setObjectName(QStringLiteral("dialogLine"));
        layout->addWidget(label);
        _lines.push_back(label);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    _cancel = new QPushButton(this);
    _cancel->setObjectName(QStringLiteral("cancelButton"));
    _cancel->setProperty("kind", QStringLiteral("text"));
    _confirm = new QPushButton(this);
    _confirm->setObjectName(QStringLiteral("confirmButton"));
    _confirm->setProperty("kind", QStringLiteral("filled"));
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_confirm, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(_cancel);
    buttons->addWidget(_confirm);
    layout->addLayout(buttons);
    _retranslate();
}

bool ConfirmDialog::ask(QWidget* parent, TextsFn texts) {
    ConfirmDialog dialog(std::move(texts), parent);
    // exec blocks until the dialog closes. Escape and the window's close button count as reject,
    // so they give false too. Whatever `texts` captured by reference must live until then.
    return dialog.exec() == QDialog::Accepted;
}

void ConfirmDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QDialog::changeEvent(event);
}

void ConfirmDialog::_retranslate() {
    const Texts texts = _texts();
    setWindowTitle(texts.title);
    _heading->setText(texts.title);
    // The labels were counted at construction, so a surplus line is dropped and a missing one
    // leaves its label's old text.
    for (std::size_t i = 0; i < _lines.size() && i < texts.lines.size(); ++i) _lines[i]->setText(texts.lines[i].first);
    _cancel->setText(appText("common.cancel"));
    _confirm->setText(texts.confirm.isEmpty() ? appText("page.startClean") : texts.confirm);
}

}  // namespace kelvane
