/*
 * Builds a scrolling column of cards whose controls hand each choice straight to the theme, locale
 * or schedule holder, and copies the holders' state back onto the widgets when they report a
 * change. The constructor makes the widgets mostly without text and calls _retranslate last; that
 * method fills in the wording and ends by running the three _show methods. A choice therefore
 * travels from control to holder and returns through the holder's changed signal, so the page
 * keeps no copy of the settings. The remaining cards report facts read from AppPaths and the
 * build, such as portable mode, the data folder and the version.
 */
#include "presentation/screens/settings_screen.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "data/paths/app_paths.h"
#include "data/paths/windows_paths.h"
#include "presentation/providers/locale_provider.h"
#include "presentation/providers/localization_scope.h"
#include "presentation/providers/schedule_provider.h"
#include "presentation/providers/theme_provider.h"
#include "presentation/style/app_style.h"
#include "presentation/widgets/page_parts.h"
#include "presentation/widgets/icon_label.h"
#include "presentation/widgets/keep_list_card.h"
#include "presentation/widgets/list_row.h"
#include "presentation/widgets/material_icon.h"
#include "presentation/widgets/section_card.h"
#include "presentation/widgets/segmented_selector.h"
#include "presentation/widgets/text_keys.h"
#include "presentation/widgets/toggle_switch.h"

namespace kelvane {
namespace {

// The position here is also the row in the interval box: row 1 stands for "weekly". The
// intervalKeys array in _retranslate has to list its texts in the same order, or the box would
// show one interval and set another.
const QStringList kIntervals = {QStringLiteral("daily"), QStringLiteral("weekly"), QStringLiteral("monthly")};

// A mode other than "dark" or "light", an empty one included, reads as the system theme.
QString themeLabel(const QString& mode) {
    return appText(mode == QLatin1String("dark")    ? "settings.themeDark"
                   : mode == QLatin1String("light") ? "settings.themeLight"
                                                    : "settings.themeSystem");
}

// A code other than "zh" or "en" takes the system wording that the theme row uses too, while the
// first language segment has a text of its own.
QString languageLabel(const QString& code) {
    return appText(code == QLatin1String("zh")   ? "settings.languageZh"
                   : code == QLatin1String("en") ? "settings.languageEn"
                                                 : "settings.themeSystem");
}

// The first string of each entry is the mode name as the holder knows it: _showTheme passes mode()
// to setCurrent, so the two must be spelled alike. The texts are looked up at call time, which is
// why _retranslate asks for a new list.
QList<SegmentedSelector::Segment> themeSegments() {
    return {
        {QStringLiteral("system"), QStringLiteral("brightness_auto"), appText("settings.themeSystem")},
        {QStringLiteral("light"), QStringLiteral("light_mode"), appText("settings.themeLight")},
        {QStringLiteral("dark"), QStringLiteral("dark_mode"), appText("settings.themeDark")},
    };
}

// Works like themeSegments, with language codes for names. Only the automatic choice has a symbol;
// the other two leave the icon name empty.
QList<SegmentedSelector::Segment> languageSegments() {
    return {
        {QStringLiteral("system"), QStringLiteral("brightness_auto"), appText("settings.languageAuto")},
        {QStringLiteral("zh"), QString(), appText("settings.languageZh")},
        {QStringLiteral("en"), QString(), appText("settings.languageEn")},
    };
}

// Asks AppPaths anew at each call, so the subtitle, the portable text and the copied text come
// from one source.
QString dataDirectory() { return QString::fromStdString(AppPaths::dataDir()); }

// The licence files are installed beside the program.
QString licenceLink(const char* file, const char* key) {
    // The path starts from the program's own folder, not the working directory, which depends on
    // how the program was started.
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(file));
    // Both values go into one arg call, which replaces them in a single pass: a folder name that
    // happens to contain "%2" is not taken for the second placeholder. The label is escaped
    // because it lands inside rich text.
    return QStringLiteral("<a href=\"%1\">%2</a>")
        .arg(QUrl::fromLocalFile(path).toString(), appText(key).toHtmlEscaped());
}

// Off portable mode the data stays where the build keeps it: the design's
// words where that is %APPDATA%\Kelvane, the folder itself elsewhere (the
// Linux build keeps it under the home folder).
QString portableOffText() {
    // An empty value means there is no such folder to compare with, so the test for it comes
    // before the join and leads to the text that names the folder.
    const std::string appData = WindowsPaths::appData();
    if (!appData.empty() && AppPaths::dataDir() == WindowsPaths::join({appData, "Kelvane"}))
        return appText("settings.portableOff");
    return appText("settings.portableOffAt", {{QStringLiteral("dir"), dataDirectory()}});
}

}  // namespace

// The three holders are kept as references and must outlive the page; keepList is only passed on
// to its card. Every widget member has to exist before the closing _retranslate, which uses them
// without null checks.
SettingsScreen::SettingsScreen(ThemeProvider& theme, LocaleProvider& locale, ScheduleProvider& schedule,
                               KeepListProvider& keepList, QWidget* parent)
    : QWidget(parent), _theme(theme), _locale(locale), _schedule(schedule) {
    setObjectName(QStringLiteral("page.settings"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _heading = pageTitle(this);
    auto* titleRow = new QHBoxLayout;
    titleRow->setContentsMargins(kPageMarginX, kPageMarginTop, kPageMarginX, 8);
    titleRow->addWidget(_heading);
    outer->addLayout(titleRow);

    auto* scroll = new QScrollArea(this);
    // The content widget follows the width of the view. With the horizontal bar switched off,
    // anything wider than the view could not be scrolled to.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setNameKey(scroll, "nav.settings");
    auto* content = new QWidget(scroll);
    auto* cards = new QVBoxLayout(content);
    cards->setContentsMargins(24, 8, 24, 24);
    cards->setSpacing(16);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // Cards are appended as they are made, so the order of these calls is the order on the page.
    auto card = [&](const char* name) {
        auto* c = new SectionCard(QString::fromLatin1(name), content);
        cards->addWidget(c);
        return c;
    };
    auto row = [](SectionCard* c) {
        auto* r = new ListRow(c);
        c->addRow(r);
        return r;
    };

    SectionCard* themeCard = card("card.theme");
    _themeRow = row(themeCard);
    _themeSelector = new SegmentedSelector(QStringLiteral("themeSelector"), _themeRow);
    // Segments made here, in page order, so Tab meets them in reading order.
    _themeSelector->setSegments(themeSegments());
    _themeRow->addTrailing(_themeSelector);
    connect(_themeSelector, &SegmentedSelector::chosen, &_theme, &ThemeProvider::setMode);

    SectionCard* language = card("card.language");
    _languageRow = row(language);
    _languageSelector = new SegmentedSelector(QStringLiteral("languageSelector"), _languageRow);
    _languageSelector->setSegments(languageSegments());
    _languageRow->addTrailing(_languageSelector);
    connect(_languageSelector, &SegmentedSelector::chosen, &_locale, &LocaleProvider::setLocale);

    SectionCard* reminder = card("card.reminder");
    _reminderRow = row(reminder);
    _reminderSwitch = new ToggleSwitch(_reminderRow);
    _reminderSwitch->setObjectName(QStringLiteral("reminderSwitch"));
    _reminderRow->addTrailing(_reminderSwitch);
    connect(_reminderSwitch, &ToggleSwitch::clicked, &_schedule, &ScheduleProvider::setEnabled);
    _intervalRow = row(reminder);
    _intervalRow->setObjectName(QStringLiteral("intervalRow"));
    _intervalBox = new QComboBox(_intervalRow);
    _intervalBox->setObjectName(QStringLiteral("intervalBox"));
    _intervalBox->setFixedWidth(160);
    // The rows are added blank so that _retranslate can set each text by index, at the first fill
    // and at each later language change, without rebuilding the box.
    for (int i = 0; i < kIntervals.size(); ++i) _intervalBox->addItem(QString());
    _intervalRow->addTrailing(_intervalBox);
    // QComboBox sends activated only when the user picks a row, so the setCurrentIndex call in
    // _showSchedule does not write the interval back to the holder. An index outside the list
    // would give an empty string from value().
    connect(_intervalBox, &QComboBox::activated, this,
            [this](int index) { _schedule.setInterval(kIntervals.value(index)); });

    card("card.keepList")->addRow(new KeepListCard(keepList, content));

    SectionCard* portable = card("card.portable");
    _portableRow = row(portable);
    _portableIcon = new IconLabel(QString(), 24, QString(), _portableRow);
    _portableRow->addTrailing(_portableIcon);

    SectionCard* dataDir = card("card.dataDir");
    _dataDirRow = row(dataDir);
    _dataDirRow->setSubtitleSelectable(true);
    _copyButton = new QToolButton(_dataDirRow);
    _copyButton->setObjectName(QStringLiteral("copyDataDir"));
    _copyButton->setFont(MaterialIcon::font(20));
    _copyButton->setText(MaterialIcon::text("content_copy"));
    _copyButton->setProperty("tone", QStringLiteral("variant"));
    _copyButton->setCursor(Qt::PointingHandCursor);
    _dataDirRow->addTrailing(_copyButton);
    connect(_copyButton, &QToolButton::clicked, this, [this] {
        QApplication::clipboard()->setText(dataDirectory());
        emit snackBarRequested(appText("common.copied"), 1000);
    });

    _cliRow = row(card("card.cli"));
    _cliRow->setLeadingIcon(QStringLiteral("terminal"));
    _aboutRow = row(card("card.about"));
    // This label has no member: _retranslate finds it by the object name set below and uses the
    // result unchecked, so the name has to change in both places together.
    auto* licences = new QLabel(_aboutRow);
    licences->setObjectName(QStringLiteral("licenceLinks"));
    licences->setTextFormat(Qt::RichText);
    licences->setOpenExternalLinks(true);
    _aboutRow->addTrailing(licences);
    // The stretch takes up spare height, which keeps the cards together at the top of a tall
    // window.
    cards->addStretch();

    connect(&_theme, &ThemeProvider::changed, this, &SettingsScreen::_showTheme);
    connect(&_locale, &LocaleProvider::changed, this, &SettingsScreen::_showLanguage);
    connect(&_schedule, &ScheduleProvider::changed, this, &SettingsScreen::_showSchedule);
    _retranslate();
}

// The texts are renewed before the event goes on to QWidget, which receives every event, handled
// here or not.
void SettingsScreen::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) _retranslate();
    QWidget::changeEvent(event);
}

// Can run any number of times, since it sets texts on existing widgets and creates none.
void SettingsScreen::_retranslate() {
    retranslateKeys(this);
    _heading->setText(appText("nav.settings"));
    _themeRow->setTitle(appText("settings.theme"));
    // Replaces the whole segment list; the current choice is set again by _showTheme at the end,
    // after the new segments are in place.
    _themeSelector->setSegments(themeSegments());
    _languageRow->setTitle(appText("settings.language"));
    _languageSelector->setSegments(languageSegments());
    _reminderRow->setTitle(appText("schedule.enabled"));
    _intervalRow->setTitle(appText("schedule.interval"));
    const char* intervalKeys[] = {"schedule.intervalDaily", "schedule.intervalWeekly", "schedule.intervalMonthly"};
    for (int i = 0; i < kIntervals.size(); ++i) _intervalBox->setItemText(i, appText(intervalKeys[i]));
    // Decides both the subtitle and the tick: portable mode shows the tick, and otherwise the
    // subtitle says where the data is kept.
    const bool portable = AppPaths::isPortable();
    _portableRow->setTitle(appText("settings.portable"));
    _portableRow->setSubtitle(portable ? appText("settings.portableOn") : portableOffText());
    // A status, not a control: an empty radio circle would look like one to click.
    _portableIcon->setName(QStringLiteral("check_circle"));
    _portableIcon->setColorRole(QStringLiteral("primary"));
    _portableIcon->setVisible(portable);
    _dataDirRow->setTitle(appText("settings.dataDir"));
    _dataDirRow->setSubtitle(dataDirectory());
    _copyButton->setToolTip(appText("common.copy"));
    _copyButton->setAccessibleName(appText("common.copy"));
    _themeSelector->setAccessibleName(appText("settings.theme"));
    _languageSelector->setAccessibleName(appText("settings.language"));
    _reminderSwitch->setAccessibleName(appText("schedule.enabled"));
    _intervalBox->setAccessibleName(appText("schedule.interval"));
    _cliRow->setTitle(appText("settings.cli"));
    _cliRow->setSubtitle(appText("settings.cliHint"));
    _aboutRow->setTitle(appText("settings.about"));
    // KELVANE_VERSION has to be defined by the build as a string literal, because QStringLiteral
    // accepts nothing else.
    _aboutRow->setSubtitle(
        appText("settings.aboutText", {{QStringLiteral("version"), QStringLiteral(KELVANE_VERSION)}}));
    _aboutRow->findChild<QLabel*>(QStringLiteral("licenceLinks"))
        ->setText(licenceLink("LICENSE.txt", "about.licence") + QStringLiteral("<br>") +
                  licenceLink("THIRD-PARTY-NOTICES.txt", "about.notices"));
    // These subtitles mix translated words with holder state, so they are rewritten on a language
    // change as well as on a holder's signal.
    _showTheme();
    _showLanguage();
    _showSchedule();
}

void SettingsScreen::_showTheme() {
    _themeRow->setSubtitle(themeLabel(_theme.mode()));
    _themeSelector->setCurrent(_theme.mode());
}

void SettingsScreen::_showLanguage() {
    _languageRow->setSubtitle(languageLabel(_locale.code()));
    _languageSelector->setCurrent(_locale.code());
}

// An empty last-run date shows the "never" text instead. The interval row is visible only while
// the reminder is on.
void SettingsScreen::_showSchedule() {
    const ScheduleProvider& schedule = _schedule;
    const QString date = schedule.lastRunDate();
    _reminderRow->setSubtitle(appText("schedule.lastRun") + QStringLiteral(": ") +
                              (date.isEmpty() ? appText("schedule.never") : date));
    _reminderSwitch->setChecked(schedule.enabled());
    _intervalRow->setVisible(schedule.enabled());
    // With "monthly" the index is 2. An interval that is not in the list gives -1, which leaves
    // the box with no current row.
    _intervalBox->setCurrentIndex(kIntervals.indexOf(schedule.interval()));
}

}  // namespace kelvane
