#pragma once

#include "query.h"

#include <QString>

namespace db {

// The statements that write one cached row back: ":name" takes the row's new
// value of that field, ":OLD_name" the value the row had when it was read.
class UpdateSql
{
public:
    QString modifySql;
    QString insertSql;
    QString deleteSql;

    const QString &sql(UpdateKind kind) const;
    // Runs the statement of `kind` for the row the query is applying.
    // Each statement must touch exactly one row; otherwise the row changed
    // under us (another user) and the save stops.
    void apply(Query &query, UpdateKind kind) const;
};

} // namespace db
