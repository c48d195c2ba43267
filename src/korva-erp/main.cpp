// korva-erp: a small host for the purchasing module. It connects to the ERP
// database as an ERP user, prepares that session as the ERP does (company,
// program, language settings), leaves the connection parameters for the module
// in korva.korva_session, loads the module at run time and calls its exports.

#include "db/sessionlimits.h"
#include "host/exports.h"
#include "session/settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <libpq-fe.h>

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <exception>

namespace {

// The purchasing program's code in the ERP's rights tables.
constexpr const char *purchasingProgram = "7131";

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "korva-erp: %s\n", message.toLocal8Bit().constData());
    std::exit(1);
}

void exec(PGconn *conn, const char *sql, const std::vector<QByteArray> &values = {})
{
    std::vector<const char *> data;
    for (const QByteArray &v : values)
        data.push_back(v.constData());
    PGresult *r = PQexecParams(conn, sql, int(data.size()), nullptr, data.data(), nullptr, nullptr, 0);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    const QString why = QString::fromUtf8(PQresultErrorMessage(r)).trimmed();
    PQclear(r);
    if (!ok)
        fail(why);
}

// Runs one export of the module. What the module raises there reaches the
// host (the exports do not catch); the user gets a message, not an abort.
template <typename F> bool callExport(const char *name, F call)
{
    QString why;
    try {
        call();
        return true;
    } catch (const std::exception &e) {
        why = QString::fromUtf8(e.what());
    } catch (...) {
        why = QStringLiteral("erro desconhecido");
    }
    const QString text = QStringLiteral("O módulo de compras falhou em %1:\n%2")
                             .arg(QString::fromLatin1(name), why);
    std::fprintf(stderr, "korva-erp: %s\n", text.toLocal8Bit().constData());
    if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen"))
        QMessageBox::critical(nullptr, QStringLiteral("korva-erp"), text);
    return false;
}

// Whether a connection string names a password (a string libpq cannot read
// is refused by the connection itself, with libpq's reason).
bool hasPassword(const QString &conninfo)
{
    if (conninfo.isEmpty())
        return false;
    PQconninfoOption *options = PQconninfoParse(conninfo.toUtf8().constData(), nullptr);
    bool found = false;
    for (PQconninfoOption *o = options; o && o->keyword; ++o)
        if (qstrcmp(o->keyword, "password") == 0 && o->val && *o->val)
            found = true;
    PQconninfoFree(options);
    return found;
}

int languageNumber(const QString &text)
{
    const QString t = text.trimmed().toLower();
    if (t == u"es" || t == u"2" || t == u"spanish")
        return 2;
    if (t == u"en" || t == u"3" || t == u"english")
        return 3;
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    // Without TZ the C library re-reads /etc/localtime at every local-time
    // conversion; reading many dates makes that visible.
    if (!std::getenv("TZ"))
        setenv("TZ", ":/etc/localtime", 1);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korva-erp"));

    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Host of the purchasing module (Compra de Suprimentos)."));
    cli.addHelpOption();
    QCommandLineOption conninfoOpt(QStringLiteral("conninfo"),
                                   QStringLiteral("libpq connection string of the ERP database, without "
                                                  "a password (default: setting KORVA_CONNINFO)."),
                                   QStringLiteral("conninfo"));
    QCommandLineOption userOpt(QStringLiteral("user"), QStringLiteral("ERP user (a database role)."),
                               QStringLiteral("user"), QStringLiteral("ana_souza"));
    QCommandLineOption languageOpt(QStringLiteral("language"),
                                   QStringLiteral("Interface language: pt, es or en."),
                                   QStringLiteral("language"), QStringLiteral("pt"));
    QCommandLineOption companyOpt(QStringLiteral("company"), QStringLiteral("Default company code."),
                                  QStringLiteral("code"), QStringLiteral("1"));
    QCommandLineOption nonModalOpt(QStringLiteral("non-modal"),
                                   QStringLiteral("Open the window non-modally (no clock check)."));
    QCommandLineOption shotOpt(QStringLiteral("screenshot"),
                               QStringLiteral("Save a picture of the window to FILE and quit."),
                               QStringLiteral("file"));
    QCommandLineOption libraryOpt(QStringLiteral("library"), QStringLiteral("Path of the module library."),
                                  QStringLiteral("path"));
    QCommandLineOption requestsOpt(QStringLiteral("requests"),
                                   QStringLiteral("Open the purchase requests (Solicitação de Compra) "
                                                  "instead of Compra de Suprimentos."));
    cli.addOptions({conninfoOpt, userOpt, languageOpt, companyOpt, nonModalOpt, shotOpt, libraryOpt,
                    requestsOpt});
    cli.process(app);

    QString conninfo = cli.value(conninfoOpt);
    if (hasPassword(conninfo))
        fail(QStringLiteral("--conninfo carries a password, which every user of this machine reads in the "
                            "list of processes: put the connection string in KORVA_CONNINFO, in the "
                            "environment or in the settings file (see README)"));
    if (conninfo.isEmpty())
        conninfo = korva::Settings::secret(QStringLiteral("KORVA_CONNINFO"));
    if (conninfo.isEmpty())
        fail(QStringLiteral("no database: pass --conninfo or set KORVA_CONNINFO (see README)"));
    const QString user = cli.value(userOpt);
    conninfo += QStringLiteral(" user='%1'").arg(QString(user).replace(u'\'', QLatin1String("\\'")));
    // A link that stops answering is dropped instead of freezing the window;
    // keywords the installation wrote itself come later and win.
    conninfo = db::SessionLimits::fromSettings(&korva::Settings::value).connectionKeywords() + u' ' + conninfo;

    PGconn *conn = PQconnectdb(conninfo.toUtf8().constData());
    if (PQstatus(conn) != CONNECTION_OK)
        fail(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    PQsetClientEncoding(conn, "UTF8");

    // The ERP's own session preparation.
    const QByteArray company = cli.value(companyOpt).toUtf8();
    exec(conn, "select korva.set_nls_parameters()");
    exec(conn, "select pkg_korva.set_empresa($1)", {company});
    exec(conn, "select pkg_korva.set_programa($1)", {purchasingProgram});

    // The parameters handed over to the module.
    const int language = languageNumber(cli.value(languageOpt));
    const std::vector<std::pair<QByteArray, QByteArray>> rows = {
        {"*BDE*USER NAME", user.toUtf8()},
        {"*BDE*LANGUAGE", QByteArray::number(language)},
        {"*BDE*DEFAULT COMPANY", company},
        {"*BDE*SQLPASSTHRU MODE", "SHARED AUTOCOMMIT"},
    };
    int order = 0;
    for (const auto &[name, value] : rows)
        exec(conn, "insert into korva.korva_session (name, c_value, n_value) values ($1, $2, $3)",
             {name, value, QByteArray::number(++order)});

    QString libraryPath = cli.value(libraryOpt);
    if (libraryPath.isEmpty())
        libraryPath = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("libkorva_compras.so"));
    void *library = dlopen(QFile::encodeName(libraryPath).constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        fail(QString::fromLocal8Bit(dlerror()));
    auto dbSync = reinterpret_cast<DBSyncFn>(dlsym(library, "DBSync"));
    auto open = reinterpret_cast<Ex_F_CotacaoCompraFn>(dlsym(library, "Ex_F_CotacaoCompra"));
    auto libExit = reinterpret_cast<LibExitFn>(dlsym(library, "LibExit"));
    auto openRequests = reinterpret_cast<Ex_F_SolicitacaoCompraFn>(dlsym(library, "Ex_F_SolicitacaoCompra"));
    const bool requests = cli.isSet(requestsOpt);
    if (requests)
        open = openRequests;
    const char *exportName = requests ? "Ex_F_SolicitacaoCompra" : "Ex_F_CotacaoCompra";
    if (!dbSync || !open || !libExit)
        fail(QStringLiteral("%1 lacks the module's exports").arg(libraryPath));

    if (!callExport("DBSync", [&] { dbSync(0, conn, 0); })) {
        callExport("LibExit", libExit);
        PQfinish(conn);
        return 1;
    }
    int status = 0;
    if (cli.isSet(shotOpt)) {
        // Headless: open non-modally, let it draw, keep a picture, close.
        QWidget *window = nullptr;
        const QString windowName = requests ? QStringLiteral("F_Solicitacao_Compra2_Novo")
                                            : QStringLiteral("F_CotacaoCompra");
        if (callExport(exportName, [&] { open(0, 0); }))
            for (QWidget *w : QApplication::topLevelWidgets())
                if (w->isVisible() && w->objectName() == windowName)
                    window = w;
        if (!window) {
            std::fprintf(stderr, "korva-erp: the window did not open\n");
            status = 1;
        } else {
            QTimer::singleShot(300, &app, [&] {
                const QString file = QFileInfo(cli.value(shotOpt)).absoluteFilePath();
                if (window->grab().save(file)) {
                    std::printf("%s\n", file.toLocal8Bit().constData());
                } else {
                    std::fprintf(stderr, "korva-erp: cannot write %s\n", file.toLocal8Bit().constData());
                    status = 1;
                }
                window->close();
                app.quit();
            });
            app.exec();
        }
    } else if (cli.isSet(nonModalOpt)) {
        if (callExport(exportName, [&] { open(0, 0); })) {
            QApplication::setQuitOnLastWindowClosed(true);
            app.exec();
        } else {
            status = 1;
        }
    } else if (!callExport(exportName, [&] { open(0, 1); })) {
        status = 1;
    }
    if (!callExport("LibExit", libExit))
        status = 1;
    PQfinish(conn);
    // The library stays loaded until the process ends: Qt may still hold
    // pointers into it (translations, metatypes) during its own shutdown.
    return status;
}
