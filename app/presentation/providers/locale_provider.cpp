/*
 * Holds the chosen language code and derives from it the language to show and the locale for Qt;
 * load takes over the stored choice, while setLocale changes it, signals and then stores it.
 */
#include "presentation/providers/locale_provider.h"

#include "core/i18n/language_choice.h"
#include "data/services/settings_store.h"

namespace kelvane {
namespace {

const std::string kKey = "locale";

// The match is exact and case-sensitive: "EN" and "zh_CN" are both refused.
bool isCode(const QString& code) {
    return code == QLatin1String("system") || code == QLatin1String("zh") || code == QLatin1String("en");
}

}  // namespace

LocaleProvider::LocaleProvider(SettingsStore& settings, SystemLocale systemLocale, QObject* parent)
    : QObject(parent), _settings(settings), _systemLocale(std::move(systemLocale)) {}

QString LocaleProvider::effective() const {
    const std::string system = _systemLocale ? _systemLocale().toStdString() : std::string();
    return QString::fromStdString(chosenLanguage(_code.toStdString(), system));
}

QString LocaleProvider::materialLocale() const {
    if (_code == QLatin1String("system")) return {};
    return _code == QLatin1String("en") ? QStringLiteral("en_US") : QStringLiteral("zh_CN");
}

void LocaleProvider::load() {
    auto stored = _settings.getString(kKey);
    if (!stored) return;
    const QString code = QString::fromStdString(*stored);
    // An unknown stored value is passed over and the present code stays, which is "system" at the
    // start.
    if (!isCode(code)) return;
    _code = code;
    emit changed();
}

void LocaleProvider::setLocale(const QString& code) {
    if (code == _code || !isCode(code)) return;
    _code = code;
    emit changed();
    _settings.setString(kKey, code.toStdString());
}

}  // namespace kelvane
