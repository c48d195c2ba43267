#pragma once

// What the quotation window's benchmarks share: the load of big quotations,
// the module's session as a buyer on the bench database, the list window
// that opens a process's quotation, and a count of what the connection sends.

#include <QString>

#include <libpq-fe.h>

#include <cstdio>
#include <functional>

class TF_CotacaoCompra;
class TF_CotacaoCompraDetalhe;

namespace db {
class Database;
}

namespace korva::bench {

// What the windows need before the application object exists: Qt's
// offscreen platform unless another is asked for, the local time zone.
void preparaJanelas();

// The bench database with the quotations of quotation_open_data.sql.
QString cotacoesConninfo();

// Counts the messages a connection sends while it lives: statements (each
// Parse of the extended protocol, each simple Query) and round trips (each
// Sync or simple Query: one answer awaited). With KORVA_BENCH_RASTRO set,
// each statement's start is printed on stderr, to compare two lists.
class Rastro
{
public:
    explicit Rastro(PGconn *conexao);
    ~Rastro();
    Rastro(const Rastro &) = delete;
    Rastro &operator=(const Rastro &) = delete;
    // Stops counting; the counts stay as they are then.
    void para();
    int comandos();
    int idasEVoltas();

private:
    PGconn *m_conexao;
    FILE *m_arquivo = nullptr;
    char *m_texto = nullptr;
    size_t m_tamanho = 0;
    int m_comandos = 0;
    int m_idas = 0;
    bool m_parado = false;
};

// The module as the host leaves it for a buyer: "Data_Base" connected as
// ana_souza with company 1 and the purchasing program, boxes answered
// without showing (a box printed on stderr), and the list of processes.
class SessaoCotacao
{
public:
    explicit SessaoCotacao(const QString &conninfo);
    ~SessaoCotacao();
    db::Database &banco() { return *m_banco; }
    // Opens the quotation of process 2026/numero as the list's Altera does,
    // runs `uso` once the window is up and filled, and closes it. Answers
    // the milliseconds from the click to the window filled; `rastro`, when
    // given, stops counting then.
    double abre(qlonglong numero, const std::function<void(TF_CotacaoCompraDetalhe &)> &uso = {},
                Rastro *rastro = nullptr);

private:
    db::Database *m_banco;
    TF_CotacaoCompra *m_lista = nullptr;
};

} // namespace korva::bench
