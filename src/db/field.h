#pragma once

#include "decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

namespace db {

class Query;

enum class FieldType { Unknown, Boolean, Integer, Numeric, Float, Text, Date, DateTime, Blob };

FieldType fieldTypeOfOid(unsigned oid);
// A value converted to the representation of a field type: qlonglong, Decimal,
// double, bool, QString, QDate, QDateTime or QByteArray; a null QVariant for null.
// Throws db::Error (invalidValue) when the value does not convert.
QVariant convertValue(const QVariant &value, FieldType type, const QString &fieldName);
// The small readings of a stored value every window needs, in one place.
// No value at all, or SQL null.
bool isNull(const QVariant &value);
// A value read from a row as a whole number (a code, a flag): no value, null
// or a text that is no number is 0, a numeric loses its fraction.
qlonglong integerOf(const QVariant &value);
// A value read from a row as an exact decimal: no value, null or a text that
// is no number is 0; text may use a decimal point or comma.
Decimal decimalOf(const QVariant &value);

// One column of a query, read at the query's current row (or the row the query
// is computing calculated fields for). Settings made here survive close and open.
class Field
{
public:
    const QString &name() const { return m_name; }
    FieldType type() const { return m_type; }
    int index() const { return m_index; }
    bool isCalculated() const { return m_calculated; }
    Query &query() const { return *m_query; }

    QVariant value() const;
    QVariant oldValue() const;
    bool isNull() const;

    QString asString() const; // edit text: no thousands separators, decimal comma
    qlonglong asInteger() const;
    Decimal asDecimal() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    QByteArray asBlob() const;

    // Writes the current row's value; the query must be in edit or insert state
    // (calculated fields: inside the calculation handler).
    void setValue(const QVariant &value);
    // Writes a value the program knows (what the database stored, a state
    // worked out elsewhere), into a read-only field too: readOnly keeps the
    // user's typing out, not the program's.
    void setValueFromProgram(const QVariant &value);
    void setAsString(const QString &text); // user text: "1.234,56", "31/12/2026"
    void clear() { setValue(QVariant()); }

    // Text as shown in a grid: display format for numbers and dates.
    QString displayText() const;
    static QString displayText(const QVariant &value, FieldType type, const QString &format);

    // A blob written since the row was read (a picture, a file).
    bool isModified() const;

    QString displayFormat;
    QString displayLabel;
    int displayWidth = 0;
    bool visible = true;
    bool readOnly = false;
    bool required = false;
    std::function<void(Field &)> onChange;

private:
    friend class Query;
    Field(Query *query, QString name, FieldType type, int index, bool calculated);

    Query *m_query;
    QString m_name;
    FieldType m_type;
    int m_index;       // position among the query's fields
    int m_column = -1; // column of the server's result; -1 for calculated fields
    bool m_calculated;
};

} // namespace db
