#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QListView;
class QMessageBox;
class QModelIndex;
class QPushButton;
class QStackedWidget;

namespace kelvane {

class InstalledProgramsModel;
class InstalledProgramsProvider;
class InstalledProgramDelegate;
class ProgramsHeader;
class ThemeProvider;
struct InstalledProgram;

// The installed programs page: search, sort and count over a list of
// program cards, each of which can copy its registry key or uninstall
// command and start its uninstaller after a confirmation. Loads the list by
// itself the first time it is shown; afterwards only the refresh button does.
class InstalledProgramsScreen : public QWidget {
    Q_OBJECT

public:
    InstalledProgramsScreen(InstalledProgramsProvider& provider, ThemeProvider& theme, QWidget* parent = nullptr);

    QListView* list() const { return _list; }
    InstalledProgramDelegate* delegate() const { return _delegate; }

signals:
    void snackBarRequested(const QString& text, int durationMs);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void _sync();
    void _retranslate();
    void _applyColors();
    void _showMenu(const QModelIndex& index, const QPoint& globalPos);
    void _confirmUninstall(const InstalledProgram& program);
    void _copy(const QString& text);
    void _retranslateUninstallDialog();

    InstalledProgramsProvider& _provider;
    ThemeProvider& _theme;
    bool _firstLoadRequested = false;

    QLabel* _title;
    QPushButton* _refresh;
    ProgramsHeader* _header;
    QStackedWidget* _body;
    QLabel* _loadingText;
    QLabel* _message;
    QListView* _list;
    InstalledProgramsModel* _model;
    InstalledProgramDelegate* _delegate;
    QPointer<QMessageBox> _uninstallDialog;
    QString _uninstallName;
    QString _uninstallCommand;
};

}  // namespace kelvane
