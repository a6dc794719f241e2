/*
 * Asks its question in a child widget that covers the parent, not in a window of its own. open
 * stores the day count, writes the texts, covers the parent and takes the focus. The buttons,
 * Escape and a press beside the panel all end in _answer, which hides the widget and emits one
 * signal. An event filter on the parent and on both buttons follows resizes and keeps Tab inside,
 * and a focusChanged handler fetches back focus that lands elsewhere.
 */
#include "presentation/widgets/reminder_dialog.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "presentation/providers/localization_scope.h"
#include "presentation/style/app_style.h"

namespace kelvane {

namespace {

// A plain QWidget subclass draws no background of its own, so the panel paints its rounded one.
// The colour is looked up at each paint and not stored.
class Panel : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(AppStyle::color(QStringLiteral("surfaceContainerHigh")));
        p.drawRoundedRect(QRectF(rect()), 28, 28);
    }
};

}  // namespace

ReminderDialog::ReminderDialog(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("reminderDialog"));
    setFocusPolicy(Qt::StrongFocus);
    _panel = new Panel(this);
    _panel->setFixedWidth(420);
    auto* column = new QVBoxLayout(_panel);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    _title = new QLabel(_panel);
    _title->setFont(AppStyle::uiFont(24));
    _body = new QLabel(_panel);
    _body->setObjectName(QStringLiteral("reminderBody"));
    _body->setProperty("textStyle", QStringLiteral("body"));
    _body->setWordWrap(true);
    _later = new QPushButton(_panel);
    _later->setObjectName(QStringLiteral("reminder.later"));
    _later->setProperty("kind", QStringLiteral("text"));
    _scanNow = new QPushButton(_panel);
    _scanNow->setObjectName(QStringLiteral("reminder.scanNow"));
    _scanNow->setProperty("kind", QStringLiteral("filled"));
    _scanNow->setDefault(true);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch();
    buttons->addWidget(_later);
    buttons->addWidget(_scanNow);
    column->addWidget(_title);
    column->addWidget(_body);
    column->addLayout(buttons);
    connect(_later, &QPushButton::clicked, this, [this] { _answer(false); });
    connect(_scanNow, &QPushButton::clicked, this, [this] { _answer(true); });
    // parent must not be null: its size and its resize events drive the geometry.
    parent->installEventFilter(this);
    _later->installEventFilter(this);
    _scanNow->installEventFilter(this);
    // now is null when no widget of the application has the focus, as after a switch to another
    // program; the focus is then left alone.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (isVisible() && now && !isAncestorOf(now)) _scanNow->setFocus(Qt::OtherFocusReason);
    });
    retranslate();
    // A child that was never hidden explicitly would appear together with its parent.
    hide();
}

void ReminderDialog::open(int days) {
    // Kept so that a language change can write the body again with the same count.
    _days = days;
    retranslate();
    setGeometry(parentWidget()->rect());
    show();
    // Siblings created or raised since the last opening would otherwise cover the scrim.
    raise();
    _scanNow->setFocus();
}

void ReminderDialog::retranslate() {
    _title->setText(appText("schedule.reminderTitle"));
    // The count goes in as "n" too, which picks the English form for one day.
    _body->setText(appText("schedule.reminderBody", {{QStringLiteral("days"), _days}, {QStringLiteral("n"), _days}}));
    _later->setText(appText("schedule.later"));
    _scanNow->setText(appText("schedule.scanNow"));
    setAccessibleName(_title->text());
    setAccessibleDescription(_body->text());
    // The height depends on the texts just set, so the panel is resized before it is centred. With
    // a width of 1000 and the fixed panel width of 420, the left edge lands at 290.
    _panel->adjustSize();
    _panel->move((width() - _panel->width()) / 2, (height() - _panel->height()) / 2);
}

void ReminderDialog::_answer(bool yes) {
    // A second answer to the same opening finds the widget hidden and emits nothing. Hiding comes
    // before the signal, so a slot already sees isOpen() as false and may call open again.
    if (!isVisible()) return;
    hide();
    if (yes) {
        emit scanNow();
    } else {
        emit later();
    }
}

void ReminderDialog::paintEvent(QPaintEvent*) {
    // Material 3 dims with black at 32 % in both themes.
    QPainter(this).fillRect(rect(), QColor(0, 0, 0, 82));
}

// Presses on the panel's background and labels also arrive here, so the position decides; both it
// and the panel's geometry are in this widget's coordinates.
void ReminderDialog::mousePressEvent(QMouseEvent* event) {
    if (!_panel->geometry().contains(event->position().toPoint())) _answer(false);
}

void ReminderDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        _answer(false);
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ReminderDialog::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == _later || watched == _scanNow) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // With two buttons, Tab and Backtab both lead to the other one. Returning true keeps Qt
        // from moving the focus along the window's own tab order.
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            (watched == _later ? _scanNow : _later)->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (key == Qt::Key_Escape) {
            _answer(false);
            return true;
        }
    }
    // This runs while the reminder is hidden too, so its geometry keeps up with the window between
    // openings.
    if (watched == parent() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        _panel->move((width() - _panel->width()) / 2, (height() - _panel->height()) / 2);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace kelvane
