#pragma once

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace kelvane {

class DiskBreadcrumb;
class DiskControlBar;
class DiskTreemapProvider;
class ElidedLabel;
class ThemeProvider;
class TreemapView;
struct DiskNode;

// The disk map page: root and depth, start or cancel, then the way down and
// the treemap of the folder shown, with a status line for the tile under the
// pointer. Everything but the typed root, the depth and the hovered tile
// lives in the state holder and survives leaving the page.
class DiskAnalysisScreen : public QWidget {
    Q_OBJECT

public:
    DiskAnalysisScreen(DiskTreemapProvider& provider, ThemeProvider& theme, QWidget* parent = nullptr);

signals:
    void snackBarRequested(const QString& text, int durationMs);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Hovered {
        QString path;
        qint64 size = 0;
    };

    void _start();
    void _onHover(const DiskNode* node);
    void _sync();
    void _retranslate();
    void _applyColors();
    void _syncStatusLine();

    DiskTreemapProvider& _provider;
    ThemeProvider& _theme;
    // A copy: the hovered tile may belong to a tree a new scan has replaced.
    std::optional<Hovered> _hovered;

    QLabel* _title;
    QPushButton* _action;
    DiskControlBar* _controls;
    QStackedWidget* _body;
    QLabel* _idleIcon;
    QLabel* _idleHint;
    QLabel* _scanningTitle;
    QLabel* _scanningPath;
    QLabel* _scanningCounts;
    QWidget* _scannedPage;
    DiskBreadcrumb* _breadcrumb;
    TreemapView* _treemap;
    QLabel* _errorIcon;
    QLabel* _errorText;
    ElidedLabel* _statusLine;
};

}  // namespace kelvane
