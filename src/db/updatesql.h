#pragma once

#include "query.h"

#include <QString>
#include <QStringList>

namespace db {

// The statements that write one cached row back: ":name" takes the row's new
// value of that field, ":OLD_name" the value the row had when it was read.
//
// A modify statement of the usual shape, UPDATE ... SET col = :name, ...
// WHERE ..., is narrowed for each row: only the columns whose field the user
// changed are written, and each is checked against the value read
// ("col IS NOT DISTINCT FROM :OLD_name"), so a column another user changed
// meanwhile stops the save instead of being overwritten, and columns the user
// did not touch keep whatever another user saved. A row with no changed
// column writes nothing. Other assignments (expressions, functions) are kept
// as written; a statement of another shape runs as written.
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

    // The modify statement as it runs for the row the query is applying; an
    // empty text when the row has nothing to write.
    QString modifySqlFor(const Query &query) const;

    // Fields that identify a row: those the delete statement (else the modify
    // statement) reads as ":OLD_name".
    QStringList keyFields(const Query &query) const;
};

// Whether two values of a field are the same (null equals null only).
bool sameFieldValue(const QVariant &a, const QVariant &b);

} // namespace db
