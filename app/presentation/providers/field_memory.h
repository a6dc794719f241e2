#pragma once

#include <QHash>
#include <QString>

namespace kelvane {

// What a page's fields held, kept by its holder: only the selected page
// exists, so a page made again (after another page or a language change,
// which the settings page makes) shows the fields as the user left them.
class FieldMemory {
public:
    QString value(const QString& field) const { return _values.value(field); }
    void set(const QString& field, const QString& text) { _values.insert(field, text); }

private:
    QHash<QString, QString> _values;
};

}  // namespace kelvane
