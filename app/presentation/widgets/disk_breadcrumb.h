#pragma once

#include <QWidget>

#include <vector>

#include "domain/entities/disk_node.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QToolButton;

namespace kelvane {

class ThemeProvider;

// The way down the disk map: up and reset buttons, the folder names root
// first (scrolled so the folder shown stays in view) and its size.
class DiskBreadcrumb : public QWidget {
    Q_OBJECT

public:
    DiskBreadcrumb(ThemeProvider& theme, QWidget* parent = nullptr);

    void setTrail(const std::vector<const DiskNode*>& trail);
    void setTooltips(const QString& up, const QString& reset);
    QStringList names() const;

signals:
    void upClicked();
    void resetClicked();

private:
    void _applyIcons();

    ThemeProvider& _theme;
    QToolButton* _up;
    QToolButton* _reset;
    QScrollArea* _scroll;
    QWidget* _trail;
    QHBoxLayout* _trailLayout;
    QLabel* _size;
    std::vector<const DiskNode*> _nodes;
};

}  // namespace kelvane
