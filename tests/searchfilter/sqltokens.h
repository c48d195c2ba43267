/*
 * Splits PostgreSQL text into tokens so a test can see where a typed value ended up in generated
 * SQL. tokenize scans the text once, left to right, and the other helpers build on its output:
 * shape keeps the statement's structure with literals and numbers masked, literals returns only
 * the decoded string values, and holdsValue matches one such value against what was typed, either
 * raw or in the LIKE-escaped form from db::likeEscaped.
 */
#pragma once

// A small tokenizer of PostgreSQL text for tests: it tells string literals,
// quoted identifiers, words, numbers, comments and punctuation apart, so a test
// can check that a typed value stayed inside one literal.

#include "db/sqltext.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace sqltest {

enum class Kind { Literal, Identifier, Word, Number, Comment, Punct };

struct Token
{
    Kind kind;
    QString text; // a literal's decoded value; otherwise the token as written
};

// Whitespace only separates tokens. Every other branch consumes one whole token and leaves i past
// it, so the loop always advances.
inline std::vector<Token> tokenize(const QString &sql)
{
    std::vector<Token> out;
    qsizetype i = 0;
    const qsizetype n = sql.size();
    while (i < n) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'\'' ||
                   ((c == u'E' || c == u'e') && i + 1 < n && sql.at(i + 1) == u'\'')) {
            // An E before the quote opens an escape string, where a backslash takes the next
            // character as it is: E'a\'b' gives a'b, and E'\n' gives n. A doubled quote gives one
            // quote in both forms.
            const bool escaped = c != u'\'';
            i += escaped ? 2 : 1;
            QString v;
            bool closed = false;
            while (i < n) {
                const QChar d = sql.at(i);
                if (escaped && d == u'\\' && i + 1 < n) {
                    v += sql.at(i + 1);
                    i += 2;
                } else if (d == u'\'') {
                    if (i + 1 < n && sql.at(i + 1) == u'\'') {
                        v += u'\'';
                        i += 2;
                    } else {
                        ++i;
                        closed = true;
                        break;
                    }
                } else {
                    v += d;
                    ++i;
                }
            }
            // A literal with no closing quote becomes a Punct token reading <unclosed>, so
            // literals and holdsValue never see it.
            out.push_back(
                {closed ? Kind::Literal : Kind::Punct, closed ? v : QStringLiteral("<unclosed>")});
        } else if (c == u'"') {
            QString v;
            ++i;
            while (i < n) {
                if (sql.at(i) == u'"') {
                    if (i + 1 < n && sql.at(i + 1) == u'"') {
                        v += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                v += sql.at(i++);
            }
            out.push_back({Kind::Identifier, v});
        } else if (c == u'-' && i + 1 < n && sql.at(i + 1) == u'-') {
            const qsizetype e = sql.indexOf(u'\n', i);
            out.push_back({Kind::Comment, sql.mid(i, e < 0 ? -1 : e - i)});
            i = e < 0 ? n : e;
        } else if (c == u'/' && i + 1 < n && sql.at(i + 1) == u'*') {
            const qsizetype e = sql.indexOf(QStringLiteral("*/"), i + 2);
            out.push_back({Kind::Comment, sql.mid(i, e < 0 ? -1 : e + 2 - i)});
            i = e < 0 ? n : e + 2;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == u'_'))
                ++j;
            // Upper-casing makes keywords compare the same whatever case they were typed in.
            out.push_back({Kind::Word, sql.mid(i, j - i).toUpper()});
            i = j;
        } else if (c.isDigit()) {
            qsizetype j = i;
            // Digits and dots in any mix make one number, so 1.2.3 is one token; a sign is a
            // separate Punct.
            while (j < n && (sql.at(j).isDigit() || sql.at(j) == u'.'))
                ++j;
            out.push_back({Kind::Number, sql.mid(i, j - i)});
            i = j;
        } else {
            // Two-character operators stay one token.
            static const QStringList two = {QStringLiteral("<="), QStringLiteral(">="),
                                            QStringLiteral("<>"), QStringLiteral("::")};
            if (i + 1 < n && two.contains(sql.mid(i, 2))) {
                out.push_back({Kind::Punct, sql.mid(i, 2)});
                i += 2;
            } else {
                out.push_back({Kind::Punct, QString(c)});
                ++i;
            }
        }
    }
    return out;
}

// The statement's shape: every literal and number stands as one placeholder.
inline QStringList shape(const QString &sql)
{
    // Identifiers are quoted again to keep them apart from words, and comments keep their text
    // after <comment>.
    QStringList s;
    for (const Token &t : tokenize(sql)) {
        switch (t.kind) {
        case Kind::Literal:
            s << QStringLiteral("<lit>");
            break;
        case Kind::Number:
            s << QStringLiteral("<num>");
            break;
        case Kind::Identifier:
            s << QLatin1Char('"') + t.text + QLatin1Char('"');
            break;
        case Kind::Comment:
            s << QStringLiteral("<comment>") + t.text;
            break;
        default:
            s << t.text;
        }
    }
    return s;
}

// The decoded values of the closed string literals, in the order they appear.
inline QStringList literals(const QString &sql)
{
    QStringList s;
    for (const Token &t : tokenize(sql))
        if (t.kind == Kind::Literal)
            s << t.text;
    return s;
}

// Whether a literal holds the value typed, as it is or, in a LIKE pattern,
// with its %, _ and \ escaped.
inline bool holdsValue(const QString &literal, const QString &value,
                       Qt::CaseSensitivity cs = Qt::CaseSensitive)
{
    // contains matches anywhere in the literal, so a value wrapped in a pattern such as %value%
    // still counts.
    return literal.contains(value, cs) || literal.contains(db::likeEscaped(value), cs);
}

} // namespace sqltest
