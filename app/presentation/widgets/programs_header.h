#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace kelvane {

class InstalledProgramsProvider;
class ThemeProvider;

// Search, sort and count above the programs list. Every edit of the search
// text goes to the holder whole; a new page starts with the holder's query.
class ProgramsHeader : public QWidget {
    Q_OBJECT

public:
    ProgramsHeader(InstalledProgramsProvider& provider, ThemeProvider& theme, QWidget* parent = nullptr);

    // Writes the search hint, the sort labels and the names a screen reader
    // reads in the current language.
    void retranslate();
    void setCountText(const QString& text);
    void syncSort();

private:
    void _applyIcons();

    InstalledProgramsProvider& _provider;
    ThemeProvider& _theme;
    QLineEdit* _search;
    QComboBox* _sort;
    QLabel* _count;
};

}  // namespace kelvane
