#pragma once

#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;

namespace kelvane {

class ThemeProvider;

// The way down the disk map: up and reset buttons, the folder names root
// first (scrolled so the folder shown stays in view) and its size. Keeps its
// own copy of both, as a redraw may come after the tree is gone.
class DiskBreadcrumb : public QWidget {
    Q_OBJECT

public:
    DiskBreadcrumb(ThemeProvider& theme, QWidget* parent = nullptr);

    // The size is the last folder's; none shows for an empty trail.
    void setTrail(const QStringList& names, qint64 shownSize);
    void setTooltips(const QString& up, const QString& reset);
    const QStringList& names() const { return _names; }

signals:
    void upClicked();
    void resetClicked();

private:
    void _applyIcons();
    void _showTrail();

    ThemeProvider& _theme;
    QToolButton* _up;
    QToolButton* _reset;
    QScrollArea* _scroll;
    QWidget* _trail;
    QHBoxLayout* _trailLayout;
    QLabel* _size;
    QStringList _names;
    qint64 _shownSize = 0;
};

}  // namespace kelvane
