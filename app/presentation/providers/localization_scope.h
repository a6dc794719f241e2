#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include "core/i18n/app_localizations.h"

namespace kelvane {

// The text table in one language, offered to every page as
// `AppLocalizations`. Immutable: a language change puts a new scope in place,
// which re-evaluates every binding that reads from it.
class LocalizationScope : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString languageCode READ languageCode CONSTANT)

public:
    explicit LocalizationScope(const QString& languageCode, QObject* parent = nullptr);

    QString languageCode() const;
    // `params`: placeholder name -> replacement (numbers are written in decimal).
    Q_INVOKABLE QString t(const QString& key, const QVariantMap& params = {}) const;

private:
    AppLocalizations _localizations;
};

}  // namespace kelvane
