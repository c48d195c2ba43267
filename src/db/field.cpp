/*
 * Converts values between the forms a dataset field can hold and the PostgreSQL column types they
 * map to. fieldTypeOfOid picks a FieldType from a column's type oid. convertValue turns what a
 * user or program supplied into the variant type stored for that FieldType, and throws an
 * invalidValue Error when it can't. Field is a handle holding its Query, name, type and index, and
 * its reads and writes go through that Query. Its as... accessors reuse convertValue, so text is
 * checked the same way on reading as on writing.
 */
#include "field.h"

#include "error.h"
#include "format.h"
#include "query.h"

#include <charconv>

namespace db {

namespace {

// PostgreSQL type oids the module meets.
enum : unsigned {
    BoolOid = 16, ByteaOid = 17, CharOid = 18, NameOid = 19, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23,
    TextOid = 25, OidOid = 26, Float4Oid = 700, Float8Oid = 701, BpcharOid = 1042, VarcharOid = 1043,
    DateOid = 1082, TimestampOid = 1114, TimestamptzOid = 1184, NumericOid = 1700
};

[[noreturn]] void invalid(const QVariant &v, const QString &fieldName)
{
    // The message quotes the rejected value as text and names the field, and every refusal raised
    // through here carries the invalidValue SQLSTATE.
    throw Error(QStringLiteral("'%1' não é um valor válido para o campo %2.").arg(v.toString(), fieldName),
                sqlstate::invalidValue);
}

// The integer of an exact decimal; refused when it does not fit, and when it
// has decimals and `whole` asks for none (a number the user typed).
qlonglong integerOf(const Decimal &d, const QVariant &v, const QString &fieldName, bool whole)
{
    // Normalizing lets "12,00" pass as whole because it drops to scale 0, while "12,5" is refused;
    // without whole the fraction is cut toward zero by toLongLong.
    if (whole && d.normalized().scale() != 0)
        invalid(v, fieldName);
    try {
        return d.toLongLong();
    } catch (const std::overflow_error &) {
        invalid(v, fieldName);
    }
}

} // namespace

FieldType fieldTypeOfOid(unsigned oid)
{
    switch (oid) {
    case BoolOid: return FieldType::Boolean;
    case Int8Oid: case Int2Oid: case Int4Oid: case OidOid: return FieldType::Integer;
    case NumericOid: return FieldType::Numeric;
    case Float4Oid: case Float8Oid: return FieldType::Float;
    case DateOid: return FieldType::Date;
    case TimestampOid: case TimestamptzOid: return FieldType::DateTime;
    case ByteaOid: return FieldType::Blob;
    case TextOid: case VarcharOid: case BpcharOid: case CharOid: case NameOid: return FieldType::Text;
    // Any oid not listed above is read as text.
    default: return FieldType::Text;
    }
}

QVariant convertValue(const QVariant &v, FieldType type, const QString &fieldName)
{
    // Null and invalid inputs become a null variant for every field type, before any conversion is
    // tried.
    if (!v.isValid() || v.isNull())
        return QVariant();
    const bool isDecimal = v.metaType() == QMetaType::fromType<Decimal>();
    const bool isText = v.typeId() == QMetaType::QString;
    switch (type) {
    case FieldType::Unknown:
        return v;
    case FieldType::Text: {
        if (isDecimal)
            return plainNumber(v.value<Decimal>());
        if (v.typeId() == QMetaType::QDate)
            return formatDate(v.toDate());
        const QString text = v.toString();
        // The database keeps a text only up to its first NUL: refused here,
        // where the user still sees what he typed.
        if (text.contains(QChar(0)))
            throw Error(QStringLiteral("O texto informado para o campo %1 contém um caractere nulo (código 0), "
                                       "que não pode ser gravado. Retire-o e tente novamente.")
                            .arg(fieldName),
                        sqlstate::invalidValue);
        return text;
    }
    case FieldType::Integer: {
        if (isDecimal)
            return QVariant::fromValue<qlonglong>(integerOf(v.value<Decimal>(), v, fieldName, false));
        if (isText) {
            // Blank text clears the field instead of failing the parse.
            if (v.toString().trimmed().isEmpty())
                return QVariant();
            auto d = parseUserNumber(v.toString());
            if (!d)
                invalid(v, fieldName);
            return QVariant::fromValue<qlonglong>(integerOf(*d, v, fieldName, true));
        }
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok)
            invalid(v, fieldName);
        return QVariant::fromValue<qlonglong>(n);
    }
    case FieldType::Numeric: {
        if (isDecimal)
            return v;
        if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
            // Fifteen significant digits round away binary noise, so a double holding 0.1 becomes
            // the decimal 0.1. A double whose 'g' form uses an exponent, such as 1e+20, fails
            // Decimal::parse and is refused.
            auto d = Decimal::parse(QString::number(v.toDouble(), 'g', 15));
            if (!d)
                invalid(v, fieldName);
            return QVariant::fromValue(*d);
        }
        if (isText) {
            if (v.toString().trimmed().isEmpty())
                return QVariant();
            auto d = parseUserNumber(v.toString());
            if (!d)
                invalid(v, fieldName);
            return QVariant::fromValue(*d);
        }
        bool ok = false;
        const qlonglong n = v.toLongLong(&ok);
        if (!ok)
            invalid(v, fieldName);
        return QVariant::fromValue(Decimal(n));
    }
    case FieldType::Float: {
        if (isDecimal)
            return v.value<Decimal>().toDouble();
        if (isText) {
            auto d = parseUserNumber(v.toString());
            if (!d)
                invalid(v, fieldName);
            return d->toDouble();
        }
        bool ok = false;
        const double x = v.toDouble(&ok);
        if (!ok)
            invalid(v, fieldName);
        return x;
    }
    case FieldType::Boolean:
        if (isText) {
            const QString t = v.toString().trimmed().toLower();
            // Text is trimmed and lowercased first, so " TRUE " and "S" are accepted; anything
            // outside the two sets is refused.
            if (t == u"1" || t == u"t" || t == u"true" || t == u"s")
                return true;
            if (t == u"0" || t == u"f" || t == u"false" || t == u"n")
                return false;
            invalid(v, fieldName);
        }
        // Non-text values use QVariant's own boolean conversion.
        return v.toBool();
    case FieldType::Date:
        // A timestamp stored into a date field keeps only its date part.
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        if (isText) {
            if (v.toString().trimmed().isEmpty())
                return QVariant();
            // The user's date form is tried first and ISO yyyy-MM-dd second.
            QDate d = parseUserDate(v.toString());
            if (!d.isValid())
                d = QDate::fromString(v.toString().trimmed(), Qt::ISODate);
            if (!d.isValid())
                invalid(v, fieldName);
            return d;
        }
        if (v.typeId() != QMetaType::QDate)
            invalid(v, fieldName);
        return v;
    case FieldType::DateTime:
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        if (isText) {
            const QString t = v.toString().trimmed();
            if (t.isEmpty())
                return QVariant();
            // Forms are tried from most to least precise: with seconds, without seconds, a date
            // alone at midnight, and finally ISO 8601.
            QDateTime dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
            if (!dt.isValid())
                dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy HH:mm"));
            if (!dt.isValid()) {
                const QDate d = parseUserDate(t);
                if (d.isValid())
                    dt = QDateTime(d, QTime(0, 0));
            }
            if (!dt.isValid())
                dt = QDateTime::fromString(t, Qt::ISODate);
            if (!dt.isValid())
                invalid(v, fieldName);
            return dt;
        }
        if (v.typeId() != QMetaType::QDateTime)
            invalid(v, fieldName);
        return v;
    case FieldType::Blob:
        // Text bound for a blob is stored as its UTF-8 bytes.
        if (v.typeId() == QMetaType::QString)
            return v.toString().toUtf8();
        return v.toByteArray();
    }
    return v;
}

Field::Field(Query *query, QString name, FieldType type, int index, bool calculated)
    : m_query(query), m_name(std::move(name)), m_type(type), m_index(index), m_calculated(calculated)
{}

// Field holds no value of its own; the Query answers from its current row.
QVariant Field::value() const { return m_query->fieldValue(*this); }

QVariant Field::oldValue() const { return m_query->fieldOldValue(*this); }

bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    switch (m_type) {
    case FieldType::Numeric: return plainNumber(v.value<Decimal>());
    // A double is printed through Decimal so it comes out as plain digits without an exponent; if
    // its 15-digit form doesn't parse, zero is shown.
    case FieldType::Float: return plainNumber(Decimal::parse(QString::number(v.toDouble(), 'g', 15)).value_or(0));
    case FieldType::Date: return formatDate(v.toDate());
    case FieldType::DateTime: return formatDateTime(v.toDateTime());
    case FieldType::Boolean: return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: return v.toString();
    }
}

bool isNull(const QVariant &value) { return !value.isValid() || value.isNull(); }

qlonglong integerOf(const QVariant &value)
{
    // These helpers are lenient: null reads as 0, and text that isn't a number yields 0 from
    // QString::toLongLong instead of throwing.
    if (isNull(value))
        return 0;
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toLongLong();
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().toLongLong();
    return value.toLongLong();
}

Decimal decimalOf(const QVariant &value)
{
    if (isNull(value))
        return Decimal();
    if (value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>();
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Bool:
        return Decimal(value.toLongLong());
    default:
        // Text that doesn't parse yields zero, not an error.
        return Decimal::parse(value.toString().trimmed()).value_or(Decimal());
    }
}

qlonglong Field::asInteger() const
{
    const QVariant v = value();
    // Text goes through convertValue, so unparseable or fractional text throws instead of reading
    // as 0 the way integerOf would.
    if (v.typeId() == QMetaType::QString)
        return convertValue(v, FieldType::Integer, m_name).toLongLong();
    return integerOf(v);
}

Decimal Field::asDecimal() const
{
    const QVariant v = value();
    if (v.isNull())
        return Decimal();
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>();
    // Other types go through convertValue, which parses text with parseUserNumber and throws on
    // bad input, and takes doubles at 15 significant digits.
    return convertValue(v, FieldType::Numeric, m_name).value<Decimal>();
}

double Field::asFloat() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return v.value<Decimal>().toDouble();
    return convertValue(v, FieldType::Float, m_name).toDouble();
}

bool Field::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    // A Decimal reads as true whenever it is nonzero.
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return !v.value<Decimal>().isZero();
    return convertValue(v, FieldType::Boolean, m_name).toBool();
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    return convertValue(v, FieldType::Date, m_name).toDate();
}

QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    return convertValue(v, FieldType::DateTime, m_name).toDateTime();
}

QByteArray Field::asBlob() const { return value().toByteArray(); }

void Field::setValue(const QVariant &v) { m_query->setFieldValue(*this, v); }

void Field::setValueFromProgram(const QVariant &v) { m_query->setFieldValue(*this, v, true); }

void Field::setAsString(const QString &text)
{
    // Empty text clears any non-text field to null, while a text field keeps the empty string.
    setValue(text.isEmpty() && m_type != FieldType::Text ? QVariant() : QVariant(text));
}

QString Field::displayText(const QVariant &v, FieldType type, const QString &format)
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (type) {
    case FieldType::Numeric:
        // A numeric value not held as a Decimal falls through to the plain toString below.
        if (v.metaType() == QMetaType::fromType<Decimal>())
            return formatNumber(v.value<Decimal>(), format);
        break;
    case FieldType::Integer:
        // Without a format an integer prints its bare digits; with one it is formatted as a
        // whole-number Decimal.
        return format.isEmpty() ? v.toString() : formatNumber(Decimal(v.toLongLong()), format);
    case FieldType::Float:
        return formatNumber(v.toDouble(), format);
    case FieldType::Date:
        return formatDate(v.toDate(), format);
    case FieldType::DateTime:
        return formatDateTime(v.toDateTime(), format);
    case FieldType::Boolean:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case FieldType::Blob:
        return QStringLiteral("(BLOB)");
    default:
        break;
    }
    return v.toString();
}

QString Field::displayText() const { return displayText(value(), m_type, displayFormat); }

// Asks the Query about this field's column index rather than comparing value with oldValue.
bool Field::isModified() const { return m_query->blobModified(m_index); }

} // namespace db
