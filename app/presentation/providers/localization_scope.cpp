#include "presentation/providers/localization_scope.h"

namespace kelvane {
namespace {
const LocalizationScope* currentScope = nullptr;
}

LocalizationScope::LocalizationScope(const QString& languageCode, QObject* parent)
    : QObject(parent), _localizations(languageCode.toStdString()) {}

LocalizationScope::~LocalizationScope() {
    if (currentScope == this) currentScope = nullptr;
}

QString LocalizationScope::languageCode() const { return QString::fromStdString(_localizations.languageCode()); }

QString LocalizationScope::t(const QString& key, const QVariantMap& params) const {
    AppLocalizations::Params converted;
    for (auto it = params.begin(); it != params.end(); ++it) {
        converted.emplace_back(it.key().toStdString(), it.value().toString().toStdString());
    }
    return QString::fromStdString(_localizations.t(key.toStdString(), converted));
}

const LocalizationScope* LocalizationScope::current() { return currentScope; }

void LocalizationScope::setCurrent(const LocalizationScope* scope) { currentScope = scope; }

QString appText(const Message& message) {
    const LocalizationScope* scope = LocalizationScope::current();
    return QString::fromStdString(scope ? scope->localizations().t(message) : message.key);
}

QString appText(const QString& key, const QVariantMap& params) {
    const LocalizationScope* scope = LocalizationScope::current();
    return scope ? scope->t(key, params) : key;
}

}  // namespace kelvane
