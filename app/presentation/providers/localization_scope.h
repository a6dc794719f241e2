#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include "core/i18n/app_localizations.h"
#include "domain/entities/clean_report.h"

namespace kelvane {

// The text table in one language. Immutable: a language change puts a new
// scope in place as the current one and sends QEvent::LanguageChange to the
// window, on which widgets re-read their texts through appText().
class LocalizationScope : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString languageCode READ languageCode CONSTANT)

public:
    explicit LocalizationScope(const QString& languageCode, QObject* parent = nullptr);
    ~LocalizationScope() override;

    QString languageCode() const;
    // `params`: placeholder name -> replacement; a whole number is a count,
    // written in groups of three ("100,000"), so pages hand counts in as numbers.
    Q_INVOKABLE QString t(const QString& key, const QVariantMap& params = {}) const;

    // The scope in effect for the window; null before the first and after the last.
    static const LocalizationScope* current();
    const AppLocalizations& localizations() const { return _localizations; }
    static void setCurrent(const LocalizationScope* scope);

private:
    AppLocalizations _localizations;
};

// The text of `key` in the current language (Chinese when there is no
// current scope); an unknown key comes back as it is, so a missing text
// shows up instead of blank space, and a text that is not a key (an
// exception's message) passes through unchanged. Counts go in as numbers,
// as for LocalizationScope::t.
QString appText(const QString& key, const QVariantMap& params = {});
inline QString appText(const char* key, const QVariantMap& params = {}) {
    return appText(QString::fromLatin1(key), params);
}
// What a scan or a policy said, in the current language.
QString appText(const Message& message);
// Why a clean left an item in place, in the current language.
QString appText(const CleanFailure& failure);

}  // namespace kelvane
