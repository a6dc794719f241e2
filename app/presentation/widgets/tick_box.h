#pragma once

#include <QCheckBox>

namespace kelvane {

// A tick box drawn as the painted rows draw theirs (paintTick), so a page of
// widgets and a page of painted rows tick alike, in either theme.
class TickBox : public QCheckBox {
    Q_OBJECT

public:
    explicit TickBox(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace kelvane
