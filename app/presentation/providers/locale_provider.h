#pragma once

#include <QObject>
#include <QString>
#include <functional>

namespace kelvane {

class SettingsStore;

// The interface language: the stored choice "system", "zh" or "en" (under
// "locale" in the settings file) and the language actually used.
class LocaleProvider : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString code READ code NOTIFY changed)
    Q_PROPERTY(QString effective READ effective NOTIFY changed)
    Q_PROPERTY(QString materialLocale READ materialLocale NOTIFY changed)

public:
    // Returns the operating system's interface language, e.g. "en-US" or "zh_CN.UTF-8".
    using SystemLocale = std::function<QString()>;

    LocaleProvider(SettingsStore& settings, SystemLocale systemLocale, QObject* parent = nullptr);

    QString code() const { return _code; }
    // Always "zh" or "en": the stored choice, or for "system" the system's
    // language as chosenLanguage() reads it.
    QString effective() const;
    // The locale handed to Qt: empty (the system's) for "system", "en_US"
    // for English and "zh_CN" otherwise.
    QString materialLocale() const;

    Q_INVOKABLE void load();
    // Does nothing for the current code; unknown codes are ignored.
    Q_INVOKABLE void setLocale(const QString& code);

signals:
    void changed();

private:
    SettingsStore& _settings;
    SystemLocale _systemLocale;
    QString _code = QStringLiteral("system");
};

}  // namespace kelvane
