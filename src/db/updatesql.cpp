#include "updatesql.h"

#include "error.h"
#include "sqltext.h"

#include <QRegularExpression>

#include <optional>

namespace db {

namespace {

bool isNameStart(QChar c) { return c.isLetter() || c == u'_'; }
bool isNameChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

// Where the parts of an UPDATE statement lie, found at the top level only
// (not inside literals, comments or parentheses).
struct ModifyShape
{
    qsizetype setEnd = -1;       // just past SET
    qsizetype listEnd = -1;      // where FROM or WHERE begins
    qsizetype whereStart = -1;   // just past WHERE
    qsizetype whereEnd = -1;     // RETURNING, the closing semicolon or the end
    std::vector<std::pair<qsizetype, qsizetype>> items; // the assignments
};

std::optional<ModifyShape> shapeOf(const QString &sql)
{
    ModifyShape shape;
    const qsizetype n = sql.size();
    bool seenUpdate = false;
    int depth = 0;
    qsizetype itemStart = -1;
    qsizetype i = 0;
    while (i < n) {
        if (const qsizetype skipped = skipLiteralOrComment(sql, i); skipped != i) {
            i = skipped;
            continue;
        }
        const QChar c = sql[i];
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (depth == 0 && c == u',' && itemStart >= 0 && shape.listEnd < 0) {
            shape.items.push_back({itemStart, i});
            itemStart = i + 1;
        } else if (depth == 0 && c == u';') {
            // Only blanks may follow: a second statement is not ours to rewrite.
            if (!sql.mid(i + 1).trimmed().isEmpty())
                return std::nullopt;
            if (shape.whereStart >= 0 && shape.whereEnd < 0)
                shape.whereEnd = i;
            break;
        } else if (isNameStart(c) && (i == 0 || (!isNameChar(sql[i - 1]) && sql[i - 1] != u':'))) {
            qsizetype j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            auto is = [&word](const char *k) { return word.compare(QLatin1String(k), Qt::CaseInsensitive) == 0; };
            if (depth == 0) {
                if (!seenUpdate) {
                    if (!is("UPDATE"))
                        return std::nullopt;
                    seenUpdate = true;
                } else if (shape.setEnd < 0 && is("SET")) {
                    shape.setEnd = j;
                    itemStart = j;
                } else if (shape.setEnd >= 0 && shape.listEnd < 0 && (is("FROM") || is("WHERE"))) {
                    shape.listEnd = i;
                    shape.items.push_back({itemStart, i});
                    if (is("WHERE"))
                        shape.whereStart = j;
                } else if (shape.listEnd >= 0 && shape.whereStart < 0 && is("WHERE")) {
                    shape.whereStart = j;
                } else if (shape.whereStart >= 0 && shape.whereEnd < 0 && is("RETURNING")) {
                    shape.whereEnd = i;
                }
            }
            i = j;
            continue;
        }
        ++i;
    }
    if (shape.whereStart < 0 || depth != 0)
        return std::nullopt;
    if (shape.whereEnd < 0)
        shape.whereEnd = n;
    return shape;
}

// The text without its comments; literals stay as they are.
QString withoutComments(const QString &sql)
{
    QString out;
    qsizetype i = 0;
    while (i < sql.size()) {
        const qsizetype skipped = skipLiteralOrComment(sql, i);
        if (skipped == i) {
            out += sql[i++];
            continue;
        }
        const bool comment = sql[i] == u'-' || sql[i] == u'/';
        out += comment ? QStringLiteral(" ") : sql.mid(i, skipped - i);
        i = skipped;
    }
    return out;
}

// Whether an assignment that is not a plain "col = :name" must be written:
// it reads no field of the row, or at least one field the user changed.
bool expressionReadsChange(const Query &query, const QString &item)
{
    bool readsField = false;
    for (const QString &name : parseParameters(item).names) {
        const bool old = name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive);
        const Field *f = query.findField(old ? name.mid(4) : name);
        if (!f)
            continue;
        readsField = true;
        if (!old && !sameFieldValue(f->value(), f->oldValue()))
            return true;
    }
    return !readsField;
}

} // namespace

bool sameFieldValue(const QVariant &a, const QVariant &b)
{
    const bool nullA = !a.isValid() || a.isNull();
    const bool nullB = !b.isValid() || b.isNull();
    if (nullA || nullB)
        return nullA && nullB;
    const QMetaType dec = QMetaType::fromType<Decimal>();
    if (a.metaType() == dec && b.metaType() == dec)
        return a.value<Decimal>() == b.value<Decimal>();
    return a == b;
}

const QString &UpdateSql::sql(UpdateKind kind) const
{
    switch (kind) {
    case UpdateKind::Modify: return modifySql;
    case UpdateKind::Insert: return insertSql;
    case UpdateKind::Delete: break;
    }
    return deleteSql;
}

QString UpdateSql::modifySqlFor(const Query &query) const
{
    const std::optional<ModifyShape> shape = shapeOf(modifySql);
    if (!shape)
        return modifySql;
    static const QRegularExpression simple(QStringLiteral(
        "^\\s*([A-Za-z_][A-Za-z0-9_$]*|\"(?:[^\"]|\"\")+\")\\s*=\\s*:([A-Za-z_][A-Za-z0-9_]*)\\s*$"));
    QStringList kept, checks;
    int simpleItems = 0;
    for (const auto &[from, to] : shape->items) {
        const QString item = withoutComments(modifySql.mid(from, to - from)).trimmed();
        const QRegularExpressionMatch m = simple.match(item);
        const QString param = m.hasMatch() ? m.captured(2) : QString();
        const Field *f = param.isEmpty() || param.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)
                             ? nullptr
                             : query.findField(param);
        if (!f) {
            // An expression is written as it stands when it reads a field the
            // user changed, or reads no field at all (a time stamp, say); one
            // that reads only unchanged fields is left out like them.
            if (expressionReadsChange(query, item))
                kept << item;
            continue;
        }
        ++simpleItems;
        if (sameFieldValue(f->value(), f->oldValue()))
            continue; // not changed by the user: left to whatever the row holds
        kept << item;
        checks << QStringLiteral("%1 IS NOT DISTINCT FROM :OLD_%2").arg(m.captured(1), param);
    }
    if (kept.isEmpty())
        return {};
    if (simpleItems == 0)
        return modifySql;
    // A condition may end in a line comment: the closing parenthesis goes on a line of its own.
    QString where = modifySql.mid(shape->whereStart, shape->whereEnd - shape->whereStart);
    if (!checks.isEmpty())
        where = QStringLiteral(" (") + where + QStringLiteral("\n) AND ") + checks.join(QStringLiteral(" AND "));
    return modifySql.left(shape->setEnd) + u'\n' + kept.join(QStringLiteral(",\n")) + u'\n'
           + modifySql.mid(shape->listEnd, shape->whereStart - shape->listEnd) + where + u'\n'
           + modifySql.mid(shape->whereEnd);
}

QStringList UpdateSql::keyFields(const Query &query) const
{
    QStringList keys;
    for (const QString *text : {&deleteSql, &modifySql}) {
        for (const QString &name : parseParameters(*text).names) {
            if (!name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
                continue;
            const Field *f = query.findField(name.mid(4));
            if (f && !keys.contains(f->name(), Qt::CaseInsensitive))
                keys << f->name();
        }
        if (!keys.isEmpty())
            break;
    }
    return keys;
}

void UpdateSql::apply(Query &query, UpdateKind kind) const
{
    const QString text = kind == UpdateKind::Modify ? modifySqlFor(query) : sql(kind);
    if (kind == UpdateKind::Modify && text.isEmpty() && !modifySql.trimmed().isEmpty())
        return; // nothing the user changed is written by this statement
    if (text.trimmed().isEmpty())
        throw Error(QStringLiteral("Não há comando de gravação definido para esta operação."),
                    sqlstate::invalidState);
    const ParsedSql parsed = parseParameters(text);
    std::vector<QVariant> values;
    values.reserve(size_t(parsed.names.size()));
    for (const QString &name : parsed.names) {
        if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive))
            values.push_back(query.field(name.mid(4)).oldValue());
        else
            values.push_back(query.field(name).value());
    }
    if (!query.database())
        throw Error(QStringLiteral("Consulta sem conexão."), sqlstate::notConnected);
    ResultPtr r = query.database()->exec(parsed.text, values);
    const char *affected = PQcmdTuples(r.get());
    if (!affected || QByteArray(affected).toLongLong() != 1)
        throw Error(QStringLiteral("O registro foi alterado ou excluído por outro usuário. "
                                   "Atualize a tela e tente novamente."),
                    sqlstate::updateFailed, text);
}

} // namespace db
