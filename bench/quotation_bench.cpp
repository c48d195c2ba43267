/*
 * Drives the quotation window headlessly for benchmarks. It prepares the platform, makes sure the
 * bench database holds the test processes, and times opening a process's quotation from the list
 * window. SessaoCotacao installs a dialog provider that answers boxes without showing them, opens
 * the module's database and shows the list. abre then clicks Altera and polls with zero-delay
 * timers until the detail window is filled. Rastro sends libpq's trace of a connection into memory
 * and parses it once when it stops.
 */
#include "quotation_bench.h"

#include "benchsupport.h"

#include "quotation/U_CotacaoCompra.h"
#include "quotation/U_CotacaoCompraDetalhe.h"
#include "quotation/U_Loading.h"

#include "framework/Dialogs.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/error.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTimer>

#include <cstdlib>
#include <cstring>
#include <exception>

namespace korva::bench {

namespace {

// Boxes are answered without showing: a benchmark has nobody to click them.
class CaixasCalcadas : public korva::DialogProvider
{
public:
    korva::DialogResult message(QWidget *, const korva::BoxRequest &box) override
    {
        // Every confirmation is answered No and every other box Ok, so no question ever proceeds
        // on a yes.
        std::fprintf(stderr, "box: %s\n", qPrintable(box.text));
        return box.kind == korva::BoxKind::Confirmation ? korva::DialogResult::No
                                                        : korva::DialogResult::Ok;
    }
    std::optional<QString> input(QWidget *, const korva::BoxRequest &) override
    {
        return std::nullopt;
    }
};

// Namespace-scope object: its address is handed to setDialogProvider, so it lives for the whole
// process.
CaixasCalcadas caixas;

} // namespace

void preparaJanelas()
{
    // The platform is set only when unset or empty, and TZ only when unset; both must be in place
    // before the application object is built.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!std::getenv("TZ"))
        setenv("TZ", ":/etc/localtime", 1);
}

QString cotacoesConninfo()
{
    const QString conninfo = benchConninfo(QStringLiteral("korva_bench_cotacao"), true);
    PGconn *admin = connectOrDie(conninfo);
    PGresult *r =
        PQexec(admin, "select count(*) from korva_mat.processo_compra"
                      " where ano_processo = 2026 and numero_processo between 870001 and 870003");
    // The data counts as loaded only when exactly the three processes 870001 to 870003 of 2026
    // exist. A failed query also leads to a reload, and PQexec then runs the file's statements in
    // one call.
    const bool carregado =
        PQresultStatus(r) == PGRES_TUPLES_OK && std::atoi(PQgetvalue(r, 0, 0)) == 3;
    PQclear(r);
    if (!carregado) {
        QFile arquivo(QStringLiteral(KORVA_BENCH_DIR "/quotation_open_data.sql"));
        if (!arquivo.open(QIODevice::ReadOnly)) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(arquivo.fileName()));
            std::exit(2);
        }
        execOrDie(admin, arquivo.readAll().constData());
    }
    PQfinish(admin);
    return conninfo;
}

Rastro::Rastro(PGconn *conexao) : m_conexao(conexao)
{
    // open_memstream updates m_texto and m_tamanho as libpq writes; the buffer is complete only
    // once the stream is closed in para.
    m_arquivo = open_memstream(&m_texto, &m_tamanho);
    PQtrace(m_conexao, m_arquivo);
    // Without timestamps each line begins with its direction, which para relies on when it tests
    // for "F\t".
    PQsetTraceFlags(m_conexao, PQTRACE_SUPPRESS_TIMESTAMPS);
}

Rastro::~Rastro()
{
    // para closes the stream before the buffer is freed, so the free sees the final buffer.
    para();
    std::free(m_texto);
}

void Rastro::para()
{
    // Idempotent; comandos and idasEVoltas call it, so reading a count ends the trace.
    if (m_parado)
        return;
    m_parado = true;
    PQuntrace(m_conexao);
    // The stream is closed only after PQuntrace, so libpq no longer writes to it.
    std::fclose(m_arquivo);
    // One message a line: direction, length, type, contents.
    for (char *linha = m_texto; linha && *linha;) {
        // Each newline is replaced by a terminator, splitting the buffer in place into lines.
        char *fim = std::strchr(linha, '\n');
        if (fim)
            *fim = '\0';
        if (std::strncmp(linha, "F\t", 2) == 0) {
            // Skips the length field: "F\t14\tParse\t..." leaves tipo at "Parse\t...".
            const char *tipo = std::strchr(linha + 2, '\t');
            if (tipo) {
                ++tipo;
                const bool parse = std::strncmp(tipo, "Parse\t", 6) == 0;
                const bool query = std::strncmp(tipo, "Query\t", 6) == 0;
                const bool sync = std::strncmp(tipo, "Sync", 4) == 0;
                m_comandos += parse || query;
                if ((parse || query) && std::getenv("KORVA_BENCH_RASTRO"))
                    std::fprintf(stderr, "%.150s\n", tipo);
                // An extended-protocol statement, Parse then Sync, counts as 1 command and 1 round
                // trip; a simple Query counts as 1 of each.
                m_idas += query || sync;
            }
        }
        linha = fim ? fim + 1 : nullptr;
    }
}

int Rastro::comandos()
{
    para();
    return m_comandos;
}

int Rastro::idasEVoltas()
{
    para();
    return m_idas;
}

SessaoCotacao::SessaoCotacao(const QString &conninfo)
{
    // Both the provider and the handler are replaced for the whole process, not only for this
    // session.
    korva::setDialogProvider(&caixas);
    korva::setExceptionHandler([](const std::exception_ptr &e) {
        try {
            std::rethrow_exception(e);
        } catch (const db::Error &erro) {
            std::fprintf(stderr, "error: %s\n", qPrintable(erro.message()));
        } catch (const std::exception &erro) {
            std::fprintf(stderr, "error: %s\n", erro.what());
        }
    });
    m_banco = new db::Database(QStringLiteral("Data_Base"));
    m_banco->setParams(
        {QStringLiteral("CONNINFO=") + conninfo + QStringLiteral(" user=ana_souza")});
    // The session functions run in order after open, on the same connection.
    m_banco->open();
    m_banco->exec(QStringLiteral("select korva.set_nls_parameters()"));
    m_banco->exec(QStringLiteral("select pkg_korva.set_empresa(1)"));
    m_banco->exec(QStringLiteral("select pkg_korva.set_programa(7131)"));
    m_lista = new TF_CotacaoCompra;
    m_lista->show();
}

SessaoCotacao::~SessaoCotacao()
{
    // The list is deleted before the database it was shown with.
    delete m_lista;
    delete m_banco;
}

double SessaoCotacao::abre(qlonglong numero,
                           const std::function<void(TF_CotacaoCompraDetalhe &)> &uso,
                           Rastro *rastro)
{
    // Moves the list's main table to the process; if it is not listed, the benchmark ends.
    if (!m_lista->Q_Maintable.locate({QStringLiteral("numero_processo")}, {numero})) {
        std::fprintf(stderr, "process 2026/%lld is not listed\n", numero);
        std::exit(2);
    }
    TF_CotacaoCompraDetalhe &janela = *m_lista->F_CotacaoCompraDetalhe;
    // Started before the click, so the time includes all of the window's loading.
    Stopwatch relogio;
    double ms = -1;
    // The window loads as it shows, under its cover, which lets timers run:
    // it is filled once it is the modal window without the cover.
    std::function<void()> confere = [&] {
        // Re-queues itself until the detail window is the active modal one and no TF_Loading child
        // is left.
        if (QApplication::activeModalWidget() != &janela || janela.findChild<TF_Loading *>()) {
            QTimer::singleShot(0, confere);
            return;
        }
        ms = relogio.ms();
        if (rastro)
            rastro->para();
        if (uso)
            uso(janela);
        // After B_Sair, the window is also hidden if it is still visible, so the modal window
        // closes and the click can return.
        janela.B_Sair->click();
        if (janela.isVisible())
            janela.hide();
    };
    // Queued before the click, so it runs inside the event processing that the click enters.
    QTimer::singleShot(0, confere);
    m_lista->B_Altera->click();
    // A value still at -1 means confere never reached the measurement before the click returned.
    if (ms < 0) {
        std::fprintf(stderr, "the quotation of 2026/%lld did not open\n", numero);
        std::exit(2);
    }
    return ms;
}

} // namespace korva::bench
