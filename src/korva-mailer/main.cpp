// korva-mailer: delivers the e-mails the purchasing module queued in
// korva.notificacao. `korva-mailer --once` runs one round and ends; without
// it the sender keeps running, a round every KORVA_MAILER_PAUSE seconds,
// until it is told to stop (SIGTERM, SIGINT). Settings: see Configuracao.h.

#include "Configuracao.h"
#include "Envio.h"
#include "Fila.h"

#include "db/database.h"
#include "db/error.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QTextStream>

#include <curl/curl.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

// Set by the signal handler and read by the loop and by aguarda. Being atomic, the handler's write
// is seen by the main code.
std::atomic<bool> parar{false};

extern "C" void pedeParada(int) { parar = true; }

// Sleeps in 200 ms steps and checks parar between them, so a stop request ends the pause within
// about 200 ms; a 30-second pause is 150 steps.
void aguarda(int segundos)
{
    for (int i = 0; i < segundos * 5 && !parar; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
}

const char *const ajuda =
    "Uso: korva-mailer [--once]\n"
    "Entrega os e-mails da fila korva.notificacao pelo servidor SMTP.\n"
    "  --once   processa a fila uma vez e termina; sem ela, repete a cada KORVA_MAILER_PAUSE segundos.\n"
    "Configurações (ambiente ou arquivo de configurações legível só pelo dono):\n"
    "  KORVA_MAILER_CONNINFO, KORVA_SMTP_HOST, KORVA_SMTP_PORT, KORVA_SMTP_SECURITY (starttls|tls|none),\n"
    "  KORVA_SMTP_USER, KORVA_SMTP_PASSWORD, KORVA_SMTP_FROM, KORVA_SMTP_CA_FILE, KORVA_SMTP_HELO,\n"
    "  KORVA_SMTP_TIMEOUT, KORVA_MAILER_PAUSE, KORVA_MAILER_BATCH, KORVA_MAILER_MAX_ATTEMPTS,\n"
    "  KORVA_MAILER_RETRY_DELAY, KORVA_MAILER_LEASE.\n";

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream log(stderr);
    bool umaVez = false;
    // Only --once, --help and -h are accepted. Any other argument prints the help and exits with
    // 2.
    for (const QString &arg : app.arguments().mid(1)) {
        if (arg == QLatin1String("--once")) {
            umaVez = true;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::fputs(ajuda, stdout);
            return 0;
        } else {
            log << "korva-mailer: opção desconhecida: " << arg << "\n" << ajuda;
            return 2;
        }
    }

    korva::mailer::Configuracao config;
    try {
        config = korva::mailer::carregaConfiguracao();
    } catch (const std::exception &e) {
        log << "korva-mailer: " << QString::fromUtf8(e.what()) << "\n";
        return 2;
    }

    std::signal(SIGTERM, pedeParada);
    std::signal(SIGINT, pedeParada);
    // libcurl's global setup runs before any handle is made, and curl_global_cleanup at the end
    // matches it.
    if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        log << "korva-mailer: o cliente SMTP não iniciou.\n";
        return 1;
    }

    // Host name and process id identify this sender on its claims, for example HOST:1234.
    const QString quem = QStringLiteral("%1:%2").arg(QSysInfo::machineHostName()).arg(getpid());
    int saida = 0;
    db::Database database(QStringLiteral("korva_mailer"));
    database.setParams({QStringLiteral("CONNINFO=") + config.conninfo});
    while (!parar) {
        try {
            // Reconnects when the connection is not open or libpq reports it broken. A failing
            // open throws db::Error, which is handled below.
            if (!database.isConnected() || PQstatus(database.handle()) != CONNECTION_OK) {
                database.close();
                database.open();
            }
            korva::mailer::Fila fila(database, quem);
            // Rounds follow each other while full batches keep coming.
            korva::mailer::Balanco b;
            // A round that fills its whole batch may have left more due rows, so another round
            // starts at once. A short round ends the burst, as does a stop request.
            do {
                b = korva::mailer::processaFila(config, fila, log);
            } while (!parar && b.enviadas + b.falhas + b.emDuvida >= config.lote);
            saida = 0;
        } catch (const db::Error &e) {
            log << "korva-mailer: banco de dados: " << korva::mailer::semCredenciais(e.message(), config) << "\n";
            log.flush();
            database.close();
            saida = 1;
        } catch (const std::exception &e) {
            log << "korva-mailer: " << korva::mailer::semCredenciais(QString::fromUtf8(e.what()), config) << "\n";
            log.flush();
            saida = 1;
        }
        // With --once the run ends after one pass, whether it succeeded or failed.
        if (umaVez)
            break;
        aguarda(config.pausa);
    }
    curl_global_cleanup();
    return saida;
}
