/*
 * Gives each window test its environment. SetUp opens the connection "Data_Base" on the test
 * database as user(), puts scripted dialogs that fail on unexpected boxes in scope, and installs
 * an exception handler that collects messages into errors. TearDown undoes these in reverse order,
 * checks that every scripted answer was asked for, and closes the connection last.
 */
#include "windowtest.h"

#include "testdb.h"

#include "db/error.h"

namespace korva::test {

void exec(PGconn *c, const char *sql)
{
    PGresult *r = PQexec(c, sql);
    const auto st = PQresultStatus(r);
    if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK)
        ADD_FAILURE() << PQerrorMessage(c) << " in " << sql;
    PQclear(r);
}

void WindowTest::SetUp()
{
    database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    database->setParams({QStringLiteral("CONNINFO=") + TestDatabase::instance().conninfo(user())});
    database->open();
    dialogs.onUnexpected = [](const QString &why) { ADD_FAILURE() << why.toStdString(); };
    scope.emplace(&dialogs);
    // A db::Error contributes its message(); any other std::exception its what(). Anything else is
    // not collected.
    previousHandler = korva::setExceptionHandler([this](const std::exception_ptr &e) {
        try {
            std::rethrow_exception(e);
        } catch (const db::Error &err) {
            errors << err.message();
        } catch (const std::exception &err) {
            errors << QString::fromUtf8(err.what());
        }
    });
}

void WindowTest::TearDown()
{
    korva::setExceptionHandler(previousHandler);
    scope.reset();
    EXPECT_TRUE(dialogs.allAnswered()) << dialogs.pending() << " scripted answer(s) left unasked";
    database.reset();
}

long long WindowTest::count(const QString &sql, const std::vector<QVariant> &values)
{
    db::ResultPtr r = database->exec(sql, values);
    // A result with no rows counts as zero; otherwise the text of the first cell is parsed.
    return PQntuples(r.get()) > 0 ? QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong() : 0;
}

} // namespace korva::test
