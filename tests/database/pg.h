#pragma once

// Plain libpq for the database tests: owned connections and results, and the
// few ways the tests run a statement (must succeed, one value, one column,
// the SQLSTATE of a refusal).

#include <gtest/gtest.h>

#include <libpq-fe.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace korva::pgtest {

struct ConnCloser {
    void operator()(PGconn *c) const { PQfinish(c); }
};
struct ResultCloser {
    void operator()(PGresult *r) const { PQclear(r); }
};
using Conn = std::unique_ptr<PGconn, ConnCloser>;
using Result = std::unique_ptr<PGresult, ResultCloser>;

inline std::string env(const char *name)
{
    const char *v = std::getenv(name);
    return v ? std::string(v) : std::string();
}

// The server connection string with its database (and, when given, its user)
// replaced: a later keyword overrides an earlier one.
inline std::string conninfoFor(const std::string &dbname, const std::string &user = {})
{
    std::string ci = env("KORVA_TEST_CONNINFO");
    ci += " dbname=" + dbname;
    if (!user.empty())
        ci += " user=" + user;
    return ci;
}

inline Conn connect(const std::string &conninfo)
{
    Conn c(PQconnectdb(conninfo.c_str()));
    if (PQstatus(c.get()) != CONNECTION_OK)
        throw std::runtime_error("cannot connect: " + std::string(PQerrorMessage(c.get())));
    return c;
}

inline Result exec(PGconn *c, const std::string &sql) { return Result(PQexec(c, sql.c_str())); }

inline bool ok(const Result &r)
{
    const auto s = PQresultStatus(r.get());
    return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
}

inline std::string errorField(const Result &r, int field)
{
    const char *s = PQresultErrorField(r.get(), field);
    return s ? s : "";
}

inline std::string sqlstate(const Result &r) { return errorField(r, PG_DIAG_SQLSTATE); }

// Runs a statement that must succeed; the failure names the statement and the
// server's message.
inline Result must(PGconn *c, const std::string &sql)
{
    Result r = exec(c, sql);
    if (!ok(r))
        ADD_FAILURE() << sql << "\n" << PQresultErrorMessage(r.get());
    return r;
}

// A connection prepared as the host prepares a buyer's session: company 1,
// the purchasing program.
inline Conn buyerSession(const std::string &conninfo)
{
    Conn c = connect(conninfo);
    must(c.get(), "SELECT korva.set_nls_parameters()");
    must(c.get(), "SELECT pkg_korva.set_empresa(1)");
    must(c.get(), "SELECT pkg_korva.set_programa(7131)");
    return c;
}

inline std::string scalar(PGconn *c, const std::string &sql)
{
    Result r = must(c, sql);
    if (!ok(r) || PQntuples(r.get()) < 1)
        return "<no row>";
    return PQgetisnull(r.get(), 0, 0) ? "<null>" : PQgetvalue(r.get(), 0, 0);
}

inline std::vector<std::string> column(PGconn *c, const std::string &sql)
{
    std::vector<std::string> out;
    Result r = must(c, sql);
    for (int i = 0; ok(r) && i < PQntuples(r.get()); ++i)
        out.emplace_back(PQgetisnull(r.get(), i, 0) ? "<null>" : PQgetvalue(r.get(), i, 0));
    return out;
}

inline std::string literal(PGconn *c, const std::string &text)
{
    char *q = PQescapeLiteral(c, text.c_str(), text.size());
    std::string s(q);
    PQfreemem(q);
    return s;
}

// Rows affected by a statement that must succeed.
inline int affected(PGconn *c, const std::string &sql)
{
    Result r = must(c, sql);
    return ok(r) ? std::atoi(PQcmdTuples(r.get())) : -1;
}

// Runs a program (no shell) with extra environment entries "NAME=value";
// answers its exit status and leaves what it printed (both streams) in *output.
inline int run(const std::vector<std::string> &argv, const std::vector<std::string> &extraEnv,
               std::string *output)
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        dup2(fds[1], STDERR_FILENO);
        close(fds[0]);
        close(fds[1]);
        for (const std::string &e : extraEnv)
            putenv(const_cast<char *>(e.c_str()));
        std::vector<char *> args;
        for (const std::string &a : argv)
            args.push_back(const_cast<char *>(a.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    close(fds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0)
        output->append(buffer, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Brings a database to the current schema with the project's own loader, as
// `korva` does; `databaseDir` names another folder of schema files.
inline int loadSchema(const std::string &dbname, std::string *output, const std::string &databaseDir = {})
{
    std::vector<std::string> extra{"KORVA_CONNINFO=" + conninfoFor(dbname)};
    if (!databaseDir.empty())
        extra.push_back("KORVA_DATABASE_DIR=" + databaseDir);
    return run({env("KORVA_SOURCE_DIR") + "/database/load"}, extra, output);
}

} // namespace korva::pgtest
