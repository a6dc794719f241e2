#pragma once

#include <QString>
#include <QWidget>

namespace kelvane {

// One symbol of the bundled Material Icons font, drawn in a colour role of
// the scheme in effect, so it follows a theme change by itself.
class IconLabel : public QWidget {
    Q_OBJECT

public:
    explicit IconLabel(const QString& name, int size = 24,
                       const QString& colorRole = QStringLiteral("onSurfaceVariant"), QWidget* parent = nullptr);

    QString name() const { return _name; }
    void setName(const QString& name);
    void setColorRole(const QString& role);

    QSize sizeHint() const override { return {_size, _size}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString _name;
    int _size;
    QString _colorRole;
};

}  // namespace kelvane
