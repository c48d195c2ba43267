// A database loaded by an earlier version of the project (whose loader only
// applied the SQL files of database/, in name order) reaches the current
// schema through the loader of today: the same tables, columns, keys,
// indexes, views, routines, triggers, policies and rights as a database
// loaded today from nothing. Each migration runs once and is recorded.
#include "pg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace korva::pgtest;

namespace {

namespace fs = std::filesystem;

// Earlier versions of database/: the first schema, the facts of the
// quotation list in two tables, then in one with row triggers of other
// names, and the last load before versioned migrations.
const char *const earlierVersions[] = {"ce46b76", "343feb7", "9897698", "bc92807"};

const char *const erpSchemas = "(n.nspname ~ '^(korva|pkg_)' OR n.nspname = 'public')";

// Rights as sorted text: the order grants were given in does not matter.
std::string acl(const std::string &column)
{
    return "coalesce((SELECT string_agg(x::text, ',' ORDER BY x::text) FROM unnest(" + column + ") x), '-')";
}

// Everything the schema is made of, one sorted line per object (column order
// and the rows of the tables aside).
std::vector<std::string> describe(PGconn *c)
{
    const std::string schemas = erpSchemas;
    return column(c,
        "SELECT x.d FROM ("
        " SELECT 'schema ' || n.nspname || ' owner ' || pg_get_userbyid(n.nspowner) || ' acl ' || " + acl("n.nspacl") +
        "   FROM pg_namespace n WHERE " + schemas +
        " UNION ALL"
        " SELECT 'relation ' || c.oid::regclass::text || ' kind ' || c.relkind::text"
        "        || ' owner ' || pg_get_userbyid(c.relowner) || ' acl ' || " + acl("c.relacl") +
        "        || ' rls ' || c.relrowsecurity || ' options ' || coalesce(c.reloptions::text, '-')"
        "   FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        "  WHERE " + schemas + " AND c.relkind IN ('r', 'v', 'm', 'S', 'p', 'i')"
        " UNION ALL"
        " SELECT 'column ' || a.attrelid::regclass::text || '.' || a.attname || ' '"
        "        || format_type(a.atttypid, a.atttypmod) || CASE WHEN a.attnotnull THEN ' not null' ELSE '' END"
        "        || coalesce(' default ' || pg_get_expr(d.adbin, d.adrelid), '')"
        "   FROM pg_attribute a JOIN pg_class c ON c.oid = a.attrelid"
        "   JOIN pg_namespace n ON n.oid = c.relnamespace"
        "   LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum"
        "  WHERE " + schemas + " AND c.relkind IN ('r', 'v', 'm', 'p') AND a.attnum > 0 AND NOT a.attisdropped"
        " UNION ALL"
        " SELECT 'constraint ' || x.conrelid::regclass::text || ' ' || x.conname || ' ' || pg_get_constraintdef(x.oid)"
        "   FROM pg_constraint x JOIN pg_namespace n ON n.oid = x.connamespace WHERE " + schemas +
        " UNION ALL"
        " SELECT 'index ' || pg_get_indexdef(i.indexrelid)"
        "   FROM pg_index i JOIN pg_class c ON c.oid = i.indexrelid"
        "   JOIN pg_namespace n ON n.oid = c.relnamespace WHERE " + schemas +
        " UNION ALL"
        " SELECT 'view ' || c.oid::regclass::text || ' ' || pg_get_viewdef(c.oid)"
        "   FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace"
        "  WHERE " + schemas + " AND c.relkind IN ('v', 'm')"
        " UNION ALL"
        " SELECT 'routine ' || p.oid::regprocedure::text || ' owner ' || pg_get_userbyid(p.proowner)"
        "        || ' acl ' || " + acl("p.proacl") + " || ' ' || pg_get_functiondef(p.oid)"
        "   FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace WHERE " + schemas +
        " UNION ALL"
        " SELECT 'trigger ' || pg_get_triggerdef(t.oid) || ' enabled ' || t.tgenabled::text"
        "   FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid"
        "   JOIN pg_namespace n ON n.oid = c.relnamespace WHERE " + schemas + " AND NOT t.tgisinternal"
        " UNION ALL"
        " SELECT 'policy ' || p.schemaname || '.' || p.tablename || ' ' || p.policyname || ' ' || p.permissive"
        "        || ' ' || p.roles::text || ' ' || p.cmd || ' ' || coalesce(p.qual, '-')"
        "        || ' ' || coalesce(p.with_check, '-')"
        "   FROM pg_policies p"
        " UNION ALL"
        " SELECT 'default rights ' || pg_get_userbyid(a.defaclrole) || ' '"
        "        || coalesce(a.defaclnamespace::regnamespace::text, '-') || ' ' || a.defaclobjtype::text"
        "        || ' ' || " + acl("a.defaclacl") +
        "   FROM pg_default_acl a"
        " UNION ALL"
        " SELECT 'sequence ' || s.seqrelid::regclass::text || ' ' || format_type(s.seqtypid, NULL)"
        "        || ' ' || s.seqincrement || ' ' || s.seqmin || ' ' || s.seqmax || ' ' || s.seqcycle"
        "   FROM pg_sequence s"
        ") x(d) ORDER BY x.d");
}

std::vector<std::string> migrationFiles()
{
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(fs::path(env("KORVA_SOURCE_DIR")) / "database" / "migrations"))
        if (e.path().extension() == ".sql")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string readFile(const fs::path &p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string uniqueName(const std::string &prefix)
{
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count() % 1000000;
    return prefix + "_" + std::to_string(getpid()) + "_" + std::to_string(stamp);
}

class Migrations : public ::testing::Test
{
protected:
    static inline std::string freshDb;
    static inline std::string setupError;
    static inline std::vector<std::string> freshSchema;
    static inline std::vector<std::string> createdDbs;

    static std::string createDatabase(const std::string &prefix)
    {
        const std::string name = uniqueName(prefix);
        Conn admin = connect(conninfoFor("postgres"));
        must(admin.get(), "CREATE DATABASE " + name);
        createdDbs.push_back(name);
        return name;
    }

    static void SetUpTestSuite()
    {
        if (env("KORVA_TEST_CONNINFO").empty() || env("KORVA_SOURCE_DIR").empty()) {
            setupError = "KORVA_TEST_CONNINFO and KORVA_SOURCE_DIR must be set (run through ./korva test)";
            return;
        }
        freshDb = createDatabase("t_mig_fresh");
        std::string output;
        if (loadSchema(freshDb, &output) != 0) {
            setupError = "fresh load: " + output;
            return;
        }
        Conn c = connect(conninfoFor(freshDb));
        freshSchema = describe(c.get());
    }

    static void TearDownTestSuite()
    {
        try {
            Conn admin = connect(conninfoFor("postgres"));
            for (const std::string &db : createdDbs)
                exec(admin.get(), "DROP DATABASE IF EXISTS " + db + " WITH (FORCE)");
        } catch (...) {
        }
    }

    void SetUp() override { ASSERT_TRUE(setupError.empty()) << setupError; }
};

TEST_F(Migrations, AFirstLoadRecordsEveryMigrationAsPartOfIt)
{
    Conn c = connect(conninfoFor(freshDb));
    std::vector<std::string> expected;
    for (const std::string &name : migrationFiles())
        expected.push_back(name + " B");
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(column(c.get(), "SELECT nome || ' ' || modo FROM korva.migracao ORDER BY nome"), expected);
    // The record is the loader's: no application user reads or writes it.
    must(c.get(), "SET ROLE ana_souza");
    EXPECT_EQ(sqlstate(exec(c.get(), "SELECT count(*) FROM korva.migracao")), "42501");
}

TEST_F(Migrations, EveryEarlierVersionReachesTheCurrentSchema)
{
    ASSERT_FALSE(freshSchema.empty());
    for (const char *version : earlierVersions) {
        SCOPED_TRACE(std::string("database/ of ") + version);
        char folder[] = "/tmp/korva_schema_XXXXXX";
        ASSERT_NE(mkdtemp(folder), nullptr);
        std::string output;
        ASSERT_EQ(run({"sh", "-c", "git -C \"$1\" archive \"$2\" database | tar -x -C \"$3\"", "sh",
                       env("KORVA_SOURCE_DIR"), version, folder},
                      {}, &output),
                  0)
            << output;

        // The earlier loader: every file of database/, in name order.
        const std::string db = createDatabase("t_mig_old");
        {
            std::vector<fs::path> files;
            for (const auto &e : fs::directory_iterator(fs::path(folder) / "database"))
                if (e.path().extension() == ".sql")
                    files.push_back(e.path());
            std::sort(files.begin(), files.end());
            ASSERT_FALSE(files.empty());
            Conn c = connect(conninfoFor(db));
            for (const auto &f : files)
                must(c.get(), readFile(f));
        }
        fs::remove_all(folder);

        output.clear();
        ASSERT_EQ(loadSchema(db, &output), 0) << output;
        Conn c = connect(conninfoFor(db));
        const std::vector<std::string> migrated = describe(c.get());
        std::vector<std::string> missing, extra;
        std::set_difference(freshSchema.begin(), freshSchema.end(), migrated.begin(), migrated.end(),
                            std::back_inserter(missing));
        std::set_difference(migrated.begin(), migrated.end(), freshSchema.begin(), freshSchema.end(),
                            std::back_inserter(extra));
        EXPECT_EQ(missing, std::vector<std::string>{}) << "in a fresh load only";
        EXPECT_EQ(extra, std::vector<std::string>{}) << "in the migrated database only";

        std::vector<std::string> expected;
        for (const std::string &name : migrationFiles())
            expected.push_back(name + " M");
        EXPECT_EQ(column(c.get(), "SELECT nome || ' ' || modo FROM korva.migracao ORDER BY nome"), expected);

        // Loading again runs no migration a second time.
        output.clear();
        ASSERT_EQ(loadSchema(db, &output), 0) << output;
        EXPECT_EQ(output.find("migration"), std::string::npos) << output;
        EXPECT_EQ(column(c.get(), "SELECT nome || ' ' || modo FROM korva.migracao ORDER BY nome"), expected);
    }
}

// A migration that fails leaves nothing of itself behind and is not recorded:
// the next load tries it again.
TEST_F(Migrations, AFailedMigrationIsUndoneAndTriedAgain)
{
    char folder[] = "/tmp/korva_schema_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const fs::path dir(folder);
    const fs::path source = fs::path(env("KORVA_SOURCE_DIR")) / "database";
    fs::create_directories(dir / "migrations");
    for (const auto &e : fs::directory_iterator(source))
        if (e.path().extension() == ".sql")
            fs::copy_file(e.path(), dir / e.path().filename());
    for (const auto &e : fs::directory_iterator(source / "migrations"))
        fs::copy_file(e.path(), dir / "migrations" / e.path().filename());

    const std::string db = createDatabase("t_mig_fail");
    std::string output;
    ASSERT_EQ(loadSchema(db, &output, dir.string()), 0) << output;

    // A later version brings a migration whose second step fails.
    std::ofstream(dir / "migrations" / "9999_try_out.sql")
        << "SET ROLE korva;\n"
           "ALTER TABLE korva_mat.familia ADD COLUMN prova varchar(10);\n"
           "SELECT 1 / 0;\n";
    output.clear();
    EXPECT_NE(loadSchema(db, &output, dir.string()), 0) << output;
    Conn c = connect(conninfoFor(db));
    EXPECT_EQ(scalar(c.get(), "SELECT count(*) FROM information_schema.columns"
                              " WHERE table_name = 'familia' AND column_name = 'prova'"),
              "0");
    EXPECT_EQ(scalar(c.get(), "SELECT count(*) FROM korva.migracao WHERE nome = '9999_try_out'"), "0");

    // Mended, it runs on the next load, once.
    std::ofstream(dir / "migrations" / "9999_try_out.sql")
        << "SET ROLE korva;\n"
           "ALTER TABLE korva_mat.familia ADD COLUMN prova varchar(10);\n";
    output.clear();
    EXPECT_EQ(loadSchema(db, &output, dir.string()), 0) << output;
    output.clear();
    EXPECT_EQ(loadSchema(db, &output, dir.string()), 0) << output;
    EXPECT_EQ(scalar(c.get(), "SELECT count(*) FROM information_schema.columns"
                              " WHERE table_name = 'familia' AND column_name = 'prova'"),
              "1");
    EXPECT_EQ(scalar(c.get(), "SELECT modo FROM korva.migracao WHERE nome = '9999_try_out'"), "M");
    fs::remove_all(dir);
}

// What every local user reads of the processes now: their command lines.
std::vector<std::string> commandLines()
{
    std::vector<std::string> lines;
    std::error_code gone; // a process may end while it is being read
    for (fs::directory_iterator it("/proc", gone), end; !gone && it != end; it.increment(gone)) {
        const fs::directory_entry &e = *it;
        const std::string pid = e.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Plain reads: a process that ends meanwhile makes the read fail, not throw.
        std::string line;
        const int fd = ::open((e.path() / "cmdline").c_str(), O_RDONLY);
        if (fd < 0)
            continue;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
            line.append(buffer, size_t(n));
        ::close(fd);
        std::replace(line.begin(), line.end(), '\0', ' ');
        if (!line.empty())
            lines.push_back(line);
    }
    return lines;
}

// A load with a password in its connection string: sampled all along, no
// command line (the loader's, psql's) ever shows the password, and the load
// still reaches the database.
TEST_F(Migrations, APasswordNeverShowsOnACommandLineDuringALoad)
{
    const std::string db = createDatabase("t_mig_secret");
    const std::string secret = "Segredo-" + std::to_string(getpid()) + "-x";
    std::atomic<bool> done{false};
    int rc = -1;
    std::string output;
    std::jthread load([&] {
        rc = run({env("KORVA_SOURCE_DIR") + "/database/load"},
                 {"KORVA_CONNINFO=" + conninfoFor(db) + " password='" + secret + "'"}, &output);
        done = true;
    });
    int samples = 0, psqlSeen = 0;
    std::vector<std::string> leaks;
    while (!done) {
        for (const std::string &line : commandLines()) {
            if (line.find(secret) != std::string::npos)
                leaks.push_back(line);
            if (line.rfind("psql ", 0) == 0 || line.find("/psql ") != std::string::npos)
                ++psqlSeen;
        }
        ++samples;
    }
    load.join();
    EXPECT_EQ(rc, 0) << output;
    EXPECT_GT(psqlSeen, 0) << "the sampling saw none of the loader's psql runs in " << samples << " samples";
    EXPECT_EQ(leaks, std::vector<std::string>{});
    Conn c = connect(conninfoFor(db));
    EXPECT_EQ(scalar(c.get(), "SELECT count(*) > 0 FROM korva.migracao"), "t");
}

// A password given on the loader's own command line is refused before any
// work, with the place where it belongs.
TEST_F(Migrations, APasswordOnTheLoadersCommandLineIsRefused)
{
    std::string output;
    EXPECT_NE(run({env("KORVA_SOURCE_DIR") + "/database/load", conninfoFor(freshDb) + " password=x"}, {}, &output),
              0);
    EXPECT_NE(output.find("KORVA_CONNINFO"), std::string::npos) << output;
}

// The connection string without its password, and the password, from both
// forms libpq takes.
TEST(SplitPassword, SplitsKeywordsAndUris)
{
    struct Case
    {
        std::string conninfo, rest, password;
        bool ok = true;
    };
    const Case cases[] = {
        {"host=h port=5432 password=abc dbname=d", "host='h' port='5432' dbname='d'", "abc"},
        {"password = 'a b\\'c\\\\' user=u", "user='u'", "a b'c\\"},
        {"host=/tmp/x user=postgres", "host='/tmp/x' user='postgres'", ""},
        {"user=u password=", "user='u'", ""},
        {"postgresql://u:p%40ss@db.example:5432/erp?sslmode=require", "postgresql://u@db.example:5432/erp?sslmode=require",
         "p@ss"},
        {"postgresql://u@db.example/erp?password=zz&connect_timeout=3", "postgresql://u@db.example/erp?connect_timeout=3",
         "zz"},
        {"host='open", "", "", false},
        {"host", "", "", false},
    };
    for (const Case &c : cases) {
        std::string output;
        const int rc = run({env("KORVA_SOURCE_DIR") + "/database/split-password", "K"}, {"K=" + c.conninfo}, &output);
        if (!c.ok) {
            EXPECT_NE(rc, 0) << c.conninfo;
            continue;
        }
        ASSERT_EQ(rc, 0) << c.conninfo << ": " << output;
        const size_t nul = output.find('\0');
        ASSERT_NE(nul, std::string::npos) << c.conninfo;
        EXPECT_EQ(output.substr(0, nul), c.rest) << c.conninfo;
        EXPECT_EQ(output.substr(nul + 1), c.password + std::string(1, '\0')) << c.conninfo;
    }
}

} // namespace
