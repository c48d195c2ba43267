/*
 * Formats Decimal and double values through display formats of the "#,##0.00" family and reads
 * numbers and dates as a user types them. formatNumber picks one of up to three ';' sections,
 * parseSection turns that section into literal prefix and suffix plus digit counts, and render
 * rounds the value and lays out its digits, grouping them through groupDigits. parseUserNumber
 * checks the characters, decides whether dots group thousands or mark decimals, and rebuilds a
 * plain "123.45" text for Decimal::parse. The date functions turn the module's letters into Qt's
 * before calling toString.
 */
#include "format.h"

#include <cmath>

namespace db {

namespace {

// The layout one format section asks for; counts come from the first run of numeric characters
// only.
struct Section
{
    QString prefix;
    QString suffix;
    int minInt = 0;      // '0's before the decimal point
    int minDec = 0;      // '0's after the point
    int maxDec = 0;      // '0's and '#'s after the point
    bool thousands = false;
    bool hasDigits = false;
};

// One pass over the section: literals go to the prefix until the number starts and to the suffix
// after it ends, so digits after the number are plain text. "#,##0.00" gives thousands, minInt 1,
// minDec 2, maxDec 2.
Section parseSection(const QString &f)
{
    Section s;
    bool inNumber = false, afterNumber = false, afterPoint = false;
    QString *literal = &s.prefix;
    for (qsizetype i = 0; i < f.size(); ++i) {
        const QChar c = f[i];
        if (c == u'"' || c == u'\'') {
            // An unclosed quote takes the rest of the section as literal.
            qsizetype end = f.indexOf(c, i + 1);
            if (end < 0)
                end = f.size();
            *literal += f.mid(i + 1, end - i - 1);
            i = end;
            continue;
        }
        const bool numeric = c == u'0' || c == u'#' || c == u'.' || c == u',';
        if (numeric && !afterNumber) {
            inNumber = true;
            s.hasDigits = s.hasDigits || c == u'0' || c == u'#';
            if (c == u',')
                s.thousands = true;
            else if (c == u'.')
                afterPoint = true;
            else if (afterPoint) {
                ++s.maxDec;
                // A '0' after '#'s makes every decimal before it required: "0.#0" gives minDec 2.
                if (c == u'0')
                    s.minDec = s.maxDec;
            } else if (c == u'0') {
                ++s.minInt;
            }
            continue;
        }
        if (inNumber) {
            afterNumber = true;
            literal = &s.suffix;
        }
        // A comma outside the number is still copied as text, yet it also turns grouping on.
        if (numeric && c == u',')
            s.thousands = true;
        *literal += c;
    }
    return s;
}

// A separator goes before each digit whose remaining count is a multiple of three: "1234567" (n 7)
// gets one before i 1 and i 4, giving "1.234.567".
QString groupDigits(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += thousandsSeparator;
        out += digits[i];
    }
    return out;
}

QString render(const Decimal &absValue, const Section &s)
{
    // A section with no '0' or '#' shows only its literals, whatever the value.
    if (!s.hasDigits)
        return s.prefix + s.suffix;
    Decimal r = absValue.rounded(s.maxDec);
    std::string text = r.toStdString();
    std::string intPart = text, decPart;
    if (auto p = text.find('.'); p != std::string::npos) {
        intPart = text.substr(0, p);
        decPart = text.substr(p + 1);
    }
    // Trailing decimal zeros are removed down to minDec; none are added here.
    while (int(decPart.size()) > s.minDec && !decPart.empty() && decPart.back() == '0')
        decPart.pop_back();
    // Leading zeros only as many as the format asks for.
    while (intPart.size() > 1 && intPart.front() == '0')
        intPart.erase(0, 1);
    // With no required integer digit, 0.5 under "#.##" shows ",5".
    if (intPart == "0" && s.minInt == 0)
        intPart.clear();
    while (int(intPart.size()) < s.minInt)
        intPart.insert(0, 1, '0');
    QString digits = QString::fromStdString(intPart);
    if (s.thousands)
        digits = groupDigits(digits);
    QString out = s.prefix + digits;
    if (!decPart.empty())
        out += decimalSeparator + QString::fromStdString(decPart);
    // Zero under "#" would leave nothing, so a single '0' is shown.
    if (digits.isEmpty() && decPart.empty())
        out += u'0';
    return out + s.suffix;
}

} // namespace

QString formatNumber(const Decimal &value, const QString &format)
{
    if (format.isEmpty())
        return plainNumber(value);
    const QStringList parts = format.split(u';');
    const Section positive = parseSection(parts[0]);
    // The zero section is chosen on the unrounded value and only when a third section exists and
    // is not empty.
    if (value.isZero() && parts.size() > 2 && !parts[2].isEmpty())
        return render(value, parseSection(parts[2]));
    if (value.isNegative()) {
        // The negative section gets the absolute value; its own literals must carry any sign.
        if (parts.size() > 1 && !parts[1].isEmpty())
            return render(-value, parseSection(parts[1]));
        // A value that rounds to zero shows no minus sign.
        if (value.rounded(positive.maxDec).isZero())
            return render(-value, positive);
        return u'-' + render(-value, positive);
    }
    return render(value, positive);
}

QString formatNumber(double value, const QString &format)
{
    if (!std::isfinite(value))
        return QString::number(value);
    // The double passes through text with 12 decimals; infinities, NaN and text Decimal cannot
    // take fall back to Qt's own number text.
    auto d = Decimal::parse(QString::number(value, 'f', 12));
    return d ? formatNumber(*d, format) : QString::number(value);
}

QString plainNumber(const Decimal &value)
{
    QString text = value.normalized().toString();
    text.replace(u'.', decimalSeparator);
    return text;
}

std::optional<Decimal> parseUserNumber(const QString &text)
{
    QString t = text.trimmed();
    QString sign;
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        sign = t.left(1);
        t.remove(0, 1);
    }
    for (QChar c : t) {
        if (!c.isDigit() && c != u'.' && c != u',')
            return std::nullopt;
        // QChar::isDigit accepts digits of other scripts, so anything above '9' is refused here.
        if (c.unicode() > '9') // digits of other scripts
            return std::nullopt;
    }
    // Dots group thousands in threes ("1.234.567"), never after a leading zero.
    auto grouped = [](const QString &digits) {
        const QStringList groups = digits.split(u'.');
        // "0.500" is not a grouping because of its leading zero, so it falls through to a decimal
        // point and reads as 0.5.
        if (groups.size() < 2 || groups[0].isEmpty() || groups[0].size() > 3 || groups[0].startsWith(u'0'))
            return false;
        for (qsizetype i = 1; i < groups.size(); ++i)
            if (groups[i].size() != 3)
                return false;
        return true;
    };
    QString whole = t, fraction;
    bool hasFraction = false;
    if (const qsizetype comma = t.indexOf(u','); comma >= 0) {
        // A decimal comma after the thousands, as Portuguese writes it; a dot
        // after the comma ("1,234.56") or a second comma is a foreign form.
        whole = t.left(comma);
        fraction = t.mid(comma + 1);
        hasFraction = true;
        // "1,234.56" and "1,2,3" end here as none.
        if (fraction.contains(u',') || fraction.contains(u'.'))
            return std::nullopt;
        if (whole.contains(u'.')) {
            if (!grouped(whole))
                return std::nullopt;
            whole.remove(u'.');
        }
    } else if (t.contains(u'.')) {
        if (grouped(t)) {
            // "12.5" fails grouped() (last group not three digits) and takes the branch below;
            // "1.23.4" fails it with two dots and gives none.
            whole.remove(u'.'); // "1.500" is fifteen hundred
        } else if (t.count(u'.') == 1) {
            // Not a grouping: the one dot can only be a decimal point ("12.5").
            const qsizetype dot = t.indexOf(u'.');
            whole = t.left(dot);
            fraction = t.mid(dot + 1);
            hasFraction = true;
        } else {
            return std::nullopt;
        }
    }
    // Empty text, a lone sign or a lone separator reads as none; ",5" reads as 0.5.
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Decimals beyond what a number keeps would be dropped without a word.
    while (fraction.endsWith(u'0'))
        fraction.chop(1);
    if (fraction.size() > Decimal::maxScale)
        return std::nullopt;
    QString plain = sign + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (hasFraction && !fraction.isEmpty())
        plain += u'.' + fraction;
    return Decimal::parse(plain); // none when the digits do not fit
}

namespace {
// "nn" is parked under a placeholder so the month step leaves it alone: "dd/mm/yyyy hh:nn:ss"
// becomes "dd/MM/yyyy HH:mm:ss"; "hh" becomes Qt's 24-hour "HH".
QString toQtDateFormat(QString f)
{
    // dd/mm/yyyy hh:nn:ss: "mm" after "hh" means minutes; "nn" always means minutes.
    f.replace(QLatin1String("nn"), QLatin1String("MM_MIN"));
    f.replace(QLatin1String("mm"), QLatin1String("MM"));
    f.replace(QLatin1String("MM_MIN"), QLatin1String("mm"));
    f.replace(QLatin1String("hh:MM"), QLatin1String("hh:mm"));
    f.replace(QLatin1String("HH:MM"), QLatin1String("HH:mm"));
    f.replace(QLatin1String("hh"), QLatin1String("HH"));
    return f;
}
} // namespace

QString formatDate(const QDate &date, const QString &format)
{
    // An invalid date gives an empty text, not Qt's text for it.
    if (!date.isValid())
        return {};
    return date.toString(format.isEmpty() ? dateFormat : toQtDateFormat(format));
}

QString formatDateTime(const QDateTime &dateTime, const QString &format)
{
    if (!dateTime.isValid())
        return {};
    if (format.isEmpty()) {
        // Midnight shows as a date alone, as the module always did.
        if (dateTime.time() == QTime(0, 0))
            return dateTime.date().toString(dateFormat);
        return dateTime.toString(dateTimeFormat);
    }
    return dateTime.toString(toQtDateFormat(format));
}

QDate parseUserDate(const QString &text)
{
    const QString t = text.trimmed();
    // The two-digit form is tried first, then single-digit day and month; anything else stays an
    // invalid date.
    QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        d = QDate::fromString(t, QStringLiteral("d/M/yyyy"));
    return d;
}

} // namespace db
