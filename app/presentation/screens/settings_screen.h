#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QToolButton;

namespace kelvane {

class IconLabel;
class KeepListProvider;
class ListRow;
class LocaleProvider;
class ScheduleProvider;
class SegmentedSelector;
class ThemeProvider;
class ToggleSwitch;

// Theme, language and reminder choices, the keep-list, and what the program
// can tell about itself, on eight cards. Every change goes straight to its state holder;
// the page only shows what the holders say.
class SettingsScreen : public QWidget {
    Q_OBJECT

public:
    SettingsScreen(ThemeProvider& theme, LocaleProvider& locale, ScheduleProvider& schedule, KeepListProvider& keepList,
                   QWidget* parent = nullptr);

signals:
    void snackBarRequested(const QString& text, int durationMs);

protected:
    void changeEvent(QEvent* event) override;

private:
    void _retranslate();
    void _showTheme();
    void _showLanguage();
    void _showSchedule();

    ThemeProvider& _theme;
    LocaleProvider& _locale;
    ScheduleProvider& _schedule;
    QLabel* _heading;
    ListRow* _themeRow;
    SegmentedSelector* _themeSelector;
    ListRow* _languageRow;
    SegmentedSelector* _languageSelector;
    ListRow* _reminderRow;
    ToggleSwitch* _reminderSwitch;
    ListRow* _intervalRow;
    QComboBox* _intervalBox;
    ListRow* _portableRow;
    IconLabel* _portableIcon;
    ListRow* _dataDirRow;
    QToolButton* _copyButton;
    ListRow* _cliRow;
    ListRow* _aboutRow;
};

}  // namespace kelvane
