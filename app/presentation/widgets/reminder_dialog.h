#pragma once

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace kelvane {

// The cleanup reminder, drawn over the window on a dimmed scrim: "Scan now"
// answers yes; "Later", Escape or a press outside the panel answer no.
// Exactly one of scanNow() or later() follows each open(). While it is open
// it is modal: Tab goes round its two buttons, and the keyboard focus comes
// back to it from wherever else it lands, until it is answered.
class ReminderDialog : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool opened READ isOpen)

public:
    explicit ReminderDialog(QWidget* parent);

    void open(int days);
    bool isOpen() const { return isVisible(); }
    // Re-reads the texts after a language change.
    void retranslate();

signals:
    void scanNow();
    void later();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void _answer(bool yes);

    QWidget* _panel;
    QLabel* _title;
    QLabel* _body;
    QPushButton* _later;
    QPushButton* _scanNow;
    int _days = 0;
};

}  // namespace kelvane
