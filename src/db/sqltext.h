#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// The result of scanning SQL text for ":name" parameters.
struct ParsedSql
{
    QString text;          // the statement with each parameter replaced by $n
    QStringList names;     // distinct parameter names in order of first use ($1 is names[0])
};

// Finds ":name" parameters, skipping string literals ('..', E'..', $tag$..$tag$),
// quoted identifiers, -- and /* */ comments (nested), "::" casts and ":=".
// A name used twice is one parameter. Names compare without regard to case.
ParsedSql parseParameters(const QString &sql);

// Index just past the string literal, quoted identifier, comment or
// dollar-quoted text that starts at `i`; `i` itself when none starts there.
qsizetype skipLiteralOrComment(const QString &sql, qsizetype i);

// SQL literal of a value for the rare places where text must be built:
// 'it''s', numbers checked as numbers, dates as DATE 'yyyy-mm-dd', NULL.
// A text holding a NUL character is refused (db::Error, invalidValue): the
// server stores no such character, and the C interface would cut the text there.
QString quoteLiteral(const QVariant &value);
QString quoteText(const QString &text);
void refuseNul(const QString &text, const QString &statement = {});

// A LIKE pattern that finds `text` as the user typed it: its %, _ and \ are
// letters, not wildcards. Answers the quoted pattern ("'%abc%'",
// "E'50\\%%'"), for a LIKE without an ESCAPE clause.
enum class LikeMatch { StartsWith, EndsWith, Contains };
QString likePattern(const QString &text, LikeMatch match);
// The text with its %, _ and \ escaped by a backslash, the escape character
// of LIKE when none is named: for a pattern bound as a parameter.
QString likeEscaped(const QString &text);

// True for a plain identifier, optionally schema-qualified: "korva_mat.sq_cotacao".
bool isIdentifier(const QString &name, bool allowQualified = true);
// Throws db::Error (invalidIdentifier) unless `name` is an identifier; returns it trimmed.
QString checkedIdentifier(const QString &name, bool allowQualified = true);

} // namespace db
