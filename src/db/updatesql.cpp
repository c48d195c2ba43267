#include "updatesql.h"

#include "error.h"
#include "sqltext.h"

namespace db {

const QString &UpdateSql::sql(UpdateKind kind) const
{
    switch (kind) {
    case UpdateKind::Modify: return modifySql;
    case UpdateKind::Insert: return insertSql;
    case UpdateKind::Delete: break;
    }
    return deleteSql;
}

void UpdateSql::apply(Query &query, UpdateKind kind) const
{
    const QString &text = sql(kind);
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
