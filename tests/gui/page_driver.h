/*
 * Helpers that let a GUI test press a button in a modal dialog, read the dialog's lines and look
 * up child widgets by name.
 */
#pragma once

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kelvane::test {

// Answers the next modal dialog by pressing its button named `buttonName`,
// and hands the dialog's texts to `seen` first.
inline void answerNextDialog(const QString& buttonName, std::function<void(QDialog*)> seen = {}) {
    // Call this before opening the dialog, since `exec()` blocks the caller. The timer goes on
    // firing in the dialog's own event loop, and polls until one appears.
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, buttonName, seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Stopped before `seen` and the click, so that neither can be run twice.
        timer->stop();
        timer->deleteLater();
        if (seen) seen(dialog);
        if (auto* button = dialog->findChild<QPushButton*>(buttonName)) button->click();
    });
    timer->start();
}

inline QStringList dialogLines(QDialog* dialog) {
    QStringList lines;
    for (QLabel* label : dialog->findChildren<QLabel*>(QStringLiteral("dialogLine"))) lines << label->text();
    return lines;
}

template <typename T = QWidget>
T* child(QWidget* root, const QString& name) {
    return root->findChild<T*>(name);
}

}  // namespace kelvane::test
