#pragma once

#include <QColor>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace kelvane {

// An indeterminate circular progress indicator: an arc that turns while the
// widget is shown and stops with it, so hidden pages cost no repaints. Drawn
// in the palette's highlight (the style's primary) unless given a colour.
class BusyIndicator : public QWidget {
    Q_OBJECT

public:
    explicit BusyIndicator(int diameter = 40, QWidget* parent = nullptr);
    void setColor(const QColor& color);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer _timer;
    int _angle = 0;
    std::optional<QColor> _color;
};

}  // namespace kelvane
