#pragma once

#include <QAbstractButton>

namespace kelvane {

// The Material 3 switch: an outlined track with a small handle when off, a
// filled track with a large handle when on. Checkable; `toggled` reports it.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT

public:
    explicit ToggleSwitch(QWidget* parent = nullptr);
    QSize sizeHint() const override { return {52, 32}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace kelvane
