#include "presentation/providers/localization_scope.h"

#include "core/utils/grouped_number.h"
#include "domain/entities/clean_failure_text.h"

namespace kelvane {
namespace {

const LocalizationScope* currentScope = nullptr;

// A whole number is a count and is written as the console writes one
// (1,234); "1" stays "1", so the English form for one is still picked.
std::string paramText(const QVariant& value) {
    switch (value.typeId()) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::LongLong:
        case QMetaType::ULongLong: return groupedNumber(value.toLongLong());
        default: return value.toString().toStdString();
    }
}

QString translate(const AppLocalizations& texts, const QString& key, const QVariantMap& params) {
    AppLocalizations::Params converted;
    for (auto it = params.begin(); it != params.end(); ++it)
        converted.emplace_back(it.key().toStdString(), paramText(it.value()));
    return QString::fromStdString(texts.t(key.toStdString(), converted));
}

}  // namespace

LocalizationScope::LocalizationScope(const QString& languageCode, QObject* parent)
    : QObject(parent), _localizations(languageCode.toStdString()) {}

LocalizationScope::~LocalizationScope() {
    // A scope that has already been replaced must not clear its successor, so only the current one
    // resets the pointer, which would otherwise dangle.
    if (currentScope == this) currentScope = nullptr;
}

QString LocalizationScope::languageCode() const { return QString::fromStdString(_localizations.languageCode()); }

QString LocalizationScope::t(const QString& key, const QVariantMap& params) const {
    return translate(_localizations, key, params);
}

const LocalizationScope* LocalizationScope::current() { return currentScope; }

void LocalizationScope::setCurrent(const LocalizationScope* scope) { currentScope = scope; }

// Before the root puts a scope in place (and in tests that build one page
// alone) the window speaks its default language.
const AppLocalizations& currentTexts() {
    static const AppLocalizations fallback("zh");
    const LocalizationScope* scope = LocalizationScope::current();
    return scope ? scope->localizations() : fallback;
}

QString appText(const Message& message) { return QString::fromStdString(currentTexts().t(message)); }

QString appText(const CleanFailure& failure) {
    return QString::fromStdString(cleanFailureText(failure, currentTexts()));
}

QString appText(const QString& key, const QVariantMap& params) { return translate(currentTexts(), key, params); }

}  // namespace kelvane
