#include "presentation/providers/localization_scope.h"

namespace kelvane {

LocalizationScope::LocalizationScope(const QString& languageCode, QObject* parent)
    : QObject(parent), _localizations(languageCode.toStdString()) {}

QString LocalizationScope::languageCode() const {
    return QString::fromStdString(_localizations.languageCode());
}

QString LocalizationScope::t(const QString& key, const QVariantMap& params) const {
    AppLocalizations::Params converted;
    for (auto it = params.begin(); it != params.end(); ++it) {
        converted.emplace_back(it.key().toStdString(), it.value().toString().toStdString());
    }
    return QString::fromStdString(_localizations.t(key.toStdString(), converted));
}

}  // namespace kelvane
