/*
 * Manages a PostgreSQL database of each test process's own through libpq. adminExec opens a fresh
 * connection from KORVA_TEST_CONNINFO for every statement. The singleton's constructor uses it to
 * drop any leftover of the same name and clone the template, and its destructor force-drops the
 * database at program exit. conninfo and connect derive a connection string, or a connection, for
 * that database from the server string, optionally changing the role.
 */
#include "testdb.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

namespace korva::test {

QString serverConninfo()
{
    const char *ci = std::getenv("KORVA_TEST_CONNINFO");
    if (!ci || !*ci)
        throw std::runtime_error("KORVA_TEST_CONNINFO is not set: run the tests through `./korva test`");
    return QString::fromUtf8(ci);
}

void adminExec(const QString &sql)
{
    PGconn *c = PQconnectdb(serverConninfo().toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::string why = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("cannot reach the test server: " + why);
    }
    PGresult *r = PQexec(c, sql.toUtf8().constData());
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    std::string why = ok ? "" : PQresultErrorMessage(r);
    PQclear(r);
    PQfinish(c);
    if (!ok)
        throw std::runtime_error(sql.toStdString() + ": " + why);
}

TestDatabase::TestDatabase()
{
    const char *tpl = std::getenv("KORVA_TEST_TEMPLATE");
    const QString exe = QFileInfo(QCoreApplication::applicationFilePath()).baseName();
    QString base = exe.isEmpty() ? QStringLiteral("test") : exe;
    base.replace(QLatin1Char('-'), QLatin1Char('_'));
    // For example, executable "test-texts" with pid 1234 gives "t_test_texts_1234". Dashes become
    // underscores because the name goes unquoted into the SQL, and left(40) keeps it well inside
    // PostgreSQL's identifier length.
    m_name = QStringLiteral("t_%1_%2").arg(base.left(40)).arg(getpid());
    // A database left by an earlier process with the same pid would make CREATE fail.
    adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_name));
    adminExec(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2")
                  .arg(m_name, tpl && *tpl ? QString::fromUtf8(tpl) : QStringLiteral("template0")));
}

TestDatabase::~TestDatabase()
{
    try {
        // FORCE ends sessions still connected. Errors are swallowed because this runs during
        // static destruction, where a throw would terminate the program.
        adminExec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    } catch (...) {
    }
}

TestDatabase &TestDatabase::instance()
{
    // A function-local static is built on the first call and destroyed when the program exits,
    // which gives the create-on-first-use, drop-at-end lifetime.
    static TestDatabase db;
    return db;
}

QString TestDatabase::conninfo(const QString &user) const
{
    QString ci = serverConninfo();
    // The server connection names the maintenance database; ours replaces it.
    ci.replace(QRegularExpression(QStringLiteral("dbname=\\S+")), QString());
    // For example, "host=h dbname=postgres user=admin" becomes "host=h  user=admin dbname=t_x_1";
    // libpq ignores the extra space.
    ci += QStringLiteral(" dbname=%1").arg(m_name);
    if (!user.isEmpty())
        ci.replace(QRegularExpression(QStringLiteral("user=\\S+")), QStringLiteral("user=%1").arg(user));
    return ci;
}

PGconn *TestDatabase::connect(const QString &user) const
{
    PGconn *c = PQconnectdb(conninfo(user).toUtf8().constData());
    if (PQstatus(c) != CONNECTION_OK) {
        std::string why = PQerrorMessage(c);
        PQfinish(c);
        throw std::runtime_error("cannot connect to the test database: " + why);
    }
    return c;
}

} // namespace korva::test
