#pragma once

#include <QString>

#include <libpq-fe.h>

namespace korva::test {

// Superuser connection to the test server (KORVA_TEST_CONNINFO, set by `korva test`).
QString serverConninfo();

// A database of this test binary's own, cloned from the template that holds the
// schema and the demo data (KORVA_TEST_TEMPLATE). Created on first use and
// dropped when the binary ends.
class TestDatabase
{
public:
    static TestDatabase &instance();
    const QString &name() const { return m_name; }
    // Connection string for this database; `user` picks an ERP role (empty: superuser).
    QString conninfo(const QString &user = {}) const;
    // A new connection that the caller closes with PQfinish; fails the test when it cannot connect.
    PGconn *connect(const QString &user = {}) const;
    ~TestDatabase();

private:
    TestDatabase();
    QString m_name;
};

// Runs one statement on a connection of its own to the server's maintenance database.
void adminExec(const QString &sql);

} // namespace korva::test
