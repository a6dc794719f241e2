#pragma once

#include <QWidget>

#include "core/i18n/app_localizations.h"

class QLabel;
class QListView;
class QMessageBox;
class QModelIndex;
class QPushButton;
class QStackedWidget;

namespace kelvane {

class BusyIndicator;
class InstalledProgramsModel;
class InstalledProgramsProvider;
class LocaleProvider;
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
    InstalledProgramsScreen(InstalledProgramsProvider& provider, LocaleProvider& locale, ThemeProvider& theme,
                            QWidget* parent = nullptr);

    QListView* list() const { return _list; }
    InstalledProgramDelegate* delegate() const { return _delegate; }

signals:
    void snackBarRequested(const QString& text, int durationMs);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void _sync();
    void _retranslate();
    void _applyColors();
    void _showMenu(const QModelIndex& index, const QPoint& globalPos);
    void _confirmUninstall(const InstalledProgram& program);
    void _copy(const QString& text);
    QString _t(const char* key, const AppLocalizations::Params& params = {}) const;

    InstalledProgramsProvider& _provider;
    LocaleProvider& _locale;
    ThemeProvider& _theme;
    AppLocalizations _texts;
    bool _firstLoadRequested = false;

    QLabel* _title;
    QPushButton* _refresh;
    ProgramsHeader* _header;
    QStackedWidget* _body;
    BusyIndicator* _busy;
    QLabel* _message;
    QListView* _list;
    InstalledProgramsModel* _model;
    InstalledProgramDelegate* _delegate;
};

}  // namespace kelvane
