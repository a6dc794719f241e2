#pragma once

#include <QTimer>
#include <QWidget>

namespace kelvane {

// An indeterminate circular progress indicator: an arc that turns while the
// widget is shown and stops with it, so hidden pages cost no repaints. Drawn
// in the palette's highlight (the style's primary), at one size everywhere;
// pages make it through workingLine (widgets/page_parts.h).
class BusyIndicator : public QWidget {
    Q_OBJECT

public:
    static constexpr int kDiameter = 20;
    explicit BusyIndicator(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QTimer _timer;
    int _angle = 0;
};

}  // namespace kelvane
