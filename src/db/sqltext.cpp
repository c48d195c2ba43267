/*
 * Scans and builds PostgreSQL statement text. skipLiteralOrComment finds where a literal, quoted
 * identifier, comment or dollar-quoted body ends. parseParameters walks the text with it, copying
 * those spans unchanged and rewriting each ":name" outside them into a positional "$n". The
 * quoting helpers turn values into SQL literals: quoteText runs refuseNul before any quoting, and
 * likePattern is likeEscaped wrapped in wildcards and passed to quoteText. isIdentifier and
 * checkedIdentifier check names against fixed ASCII patterns.
 */
#include "sqltext.h"

#include "decimal.h"
#include "error.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace db {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// Position just past a dollar-quote opening tag at i ("$$" or "$tag$"), or -1.
qsizetype dollarTagEnd(const QString &s, qsizetype i)
{
    // `i` points at a '$'. "$$" ends at i+2, and "$fn$" at i=0 ends at 4. A tag that starts with a
    // digit answers -1, so a positional "$1" is not taken for a quote.
    qsizetype j = i + 1;
    if (j < s.size() && s[j] == u'$')
        return j + 1;
    if (j >= s.size() || !isNameStart(s[j]))
        return -1;
    while (j < s.size() && isNameChar(s[j]))
        ++j;
    return (j < s.size() && s[j] == u'$') ? j + 1 : -1;
}

} // namespace

qsizetype skipLiteralOrComment(const QString &s, qsizetype i)
{
    const qsizetype n = s.size();
    if (i >= n)
        return i;
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {
        // A doubled quote stands for itself; E'..' also allows backslash escapes.
        const bool escapes = c == u'\'' && i > 0 && (s[i - 1] == u'E' || s[i - 1] == u'e')
                             && (i < 2 || !isNameChar(s[i - 2]));
        qsizetype j = i + 1;
        while (j < n) {
            // Jumping two characters keeps E'it\'s' open past the escaped quote.
            if (escapes && s[j] == u'\\') {
                j += 2;
            } else if (s[j] == c && j + 1 < n && s[j + 1] == c) {
                j += 2;
            } else if (s[j] == c) {
                break;
            } else {
                ++j;
            }
        }
        // An unterminated literal runs to the end of the text. The min keeps a backslash jump past
        // the last character from answering more than n.
        return std::min(j + 1, n);
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {
        // The comment ends at its newline, which is left for the caller to copy.
        const qsizetype j = s.indexOf(u'\n', i);
        return j < 0 ? n : j;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        int depth = 0;
        qsizetype j = i;
        while (j < n) {
            if (s[j] == u'/' && j + 1 < n && s[j + 1] == u'*') {
                ++depth;
                j += 2;
            } else if (s[j] == u'*' && j + 1 < n && s[j + 1] == u'/') {
                j += 2;
                if (--depth == 0)
                    break;
            } else {
                ++j;
            }
        }
        return std::min(j, n);
    }
    // A '$' right after a name character, as in "a$b", is part of the name and opens nothing.
    if (c == u'$' && (i == 0 || !isNameChar(s[i - 1]))) {
        const qsizetype tagEnd = dollarTagEnd(s, i);
        if (tagEnd < 0)
            return i;
        const QString tag = s.mid(i, tagEnd - i);
        // A missing closing tag swallows the rest of the text.
        const qsizetype close = s.indexOf(tag, tagEnd);
        return close < 0 ? n : close + tag.size();
    }
    return i;
}

ParsedSql parseParameters(const QString &s)
{
    ParsedSql out;
    out.text.reserve(s.size());
    const qsizetype n = s.size();
    qsizetype i = 0;
    auto copyUntil = [&](qsizetype end) {
        out.text += QStringView(s).mid(i, end - i);
        i = end;
    };
    while (i < n) {
        const QChar c = s[i];
        // Skipped spans are copied verbatim, so ":x" inside a literal or comment is never a
        // parameter.
        if (const qsizetype skipped = skipLiteralOrComment(s, i); skipped != i) {
            copyUntil(skipped);
        } else if (c == u'$') {
            copyUntil(i + 1); // a dollar that opens no quote
        } else if (c == u':') {
            // "::" and ":=" are copied whole, so in "a::int" the "int" never becomes a parameter.
            if (i + 1 < n && (s[i + 1] == u':' || s[i + 1] == u'=')) {
                copyUntil(i + 2); // a cast or an assignment
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && isNameChar(s[j]))
                ++j;
            // Digits count as name characters, so "f(:1, :2)" becomes "f($1, $2)" with names "1"
            // and "2". A colon followed by no name character is copied as is.
            if (j == i + 1) {
                copyUntil(i + 1);
                continue;
            }
            const QString name = s.mid(i + 1, j - i - 1);
            qsizetype index = -1;
            // A linear, case-insensitive search: ":Id ... :ID" both become $1, and names keeps the
            // first spelling, "Id".
            for (qsizetype k = 0; k < out.names.size(); ++k) {
                if (out.names[k].compare(name, Qt::CaseInsensitive) == 0) {
                    index = k;
                    break;
                }
            }
            if (index < 0) {
                out.names.append(name);
                index = out.names.size() - 1;
            }
            out.text += u'$' + QString::number(index + 1);
            i = j;
        } else {
            // Copies a run of plain text up to the next character that could start something
            // special. A lone '-' or '/' lands here too, and at least one character is always
            // consumed, so the loop always advances.
            qsizetype j = i + 1;
            while (j < n) {
                const QChar d = s[j];
                if (d == u'\'' || d == u'"' || d == u'-' || d == u'/' || d == u'$' || d == u':')
                    break;
                ++j;
            }
            copyUntil(j);
        }
    }
    return out;
}

QString quoteText(const QString &text)
{
    refuseNul(text);
    QString escaped = text;
    // Quotes are doubled first. When a backslash is present the literal switches to the E'' form,
    // where backslashes must be doubled: a\b becomes E'a\\b'.
    escaped.replace(u'\'', QLatin1String("''"));
    if (escaped.contains(u'\\'))
        return QLatin1String("E'") + escaped.replace(u'\\', QLatin1String("\\\\")) + u'\'';
    return u'\'' + escaped + u'\'';
}

void refuseNul(const QString &text, const QString &statement)
{
    if (text.contains(QChar(0)))
        throw Error(QStringLiteral("O texto informado contém um caractere nulo (código 0), que o "
                                   "banco de dados não aceita: \"%1\". Retire-o e tente novamente.")
                        .arg(QString(text).replace(QChar(0), QStringLiteral("\\0"))),
                    sqlstate::invalidValue, statement);
}

QString likeEscaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'%' || c == u'_' || c == u'\\')
            out += u'\\';
        out += c;
    }
    return out;
}

QString likePattern(const QString &text, LikeMatch match)
{
    // The backslash is the escape character of LIKE when none is named, so
    // the statement keeps one shape whatever the text holds.
    return quoteText((match == LikeMatch::StartsWith ? QString() : QStringLiteral("%")) + likeEscaped(text)
                     + (match == LikeMatch::EndsWith ? QString() : QStringLiteral("%")));
}

QString quoteLiteral(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Booleans are written as 1 and 0.
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return value.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        // Seventeen significant digits are enough for a double to read back as the same value.
        return QString::number(value.toDouble(), 'g', 17);
    case QMetaType::QDate:
        return QStringLiteral("DATE '%1'").arg(value.toDate().toString(Qt::ISODate));
    case QMetaType::QDateTime:
        // Written without fractional seconds or a time zone, so milliseconds are dropped.
        return QStringLiteral("TIMESTAMP '%1'")
            .arg(value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    default:
        break;
    }
    // Only a value whose metatype is exactly Decimal is written unquoted through its own text.
    if (value.canConvert<Decimal>() && value.metaType() == QMetaType::fromType<Decimal>())
        return value.value<Decimal>().toString();
    // Anything else becomes a text literal, so a NUL in it throws.
    return quoteText(value.toString());
}

bool isIdentifier(const QString &name, bool allowQualified)
{
    // Each part starts with an ASCII letter or underscore and is at most 63 characters long. The
    // qualified form allows up to three dotted parts, and non-ASCII letters never match.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}$"));
    static const QRegularExpression qualified(
        QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]{0,62}(\\.[A-Za-z_][A-Za-z0-9_$]{0,62}){0,2}$"));
    return (allowQualified ? qualified : plain).match(name).hasMatch();
}

QString checkedIdentifier(const QString &name, bool allowQualified)
{
    // Blanks around the name are dropped before the check, so " a.b " is accepted and answered as
    // "a.b".
    const QString trimmed = name.trimmed();
    if (!isIdentifier(trimmed, allowQualified))
        throw Error(QStringLiteral("Nome inválido: \"%1\"").arg(trimmed), sqlstate::invalidIdentifier);
    return trimmed;
}

} // namespace db
