#pragma once

// The purchase request record: the list query that every request window
// edits (the list shows it, the detail window edits its current row), how it
// is written back, and the rules a request must pass before it is posted.
// The rules run in the query's before-post handler, so they hold whichever
// window saves the row.

#include "db/database.h"
#include "db/query.h"
#include "db/updatesql.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>

class QWidget;

namespace korva::solicitacao {

// The installation's settings that shape requests (korva.config_korva).
struct Configuracao
{
    int dataSolicitacaoCompra = 1;  // 0: the request date cannot be edited
    int utilizaReplicacaoDados = 0; // 1: the company is chosen on new requests only
    bool planoContasUnificado = false;
    bool utilizaLeadTime = false;
    bool utilizaBaixa = false;      // requests can be written off
    int utilizaGrupoContas = 0;     // 1: stock account per group and company

    static Configuracao le();
};

enum TipoSolicitacao { Estoque = 1, AplicacaoDireta = 2 };

// Whether the request's classification (cost object and account) is entered:
// always without the unified chart, for direct application only with it.
inline bool ClassificacaoVisivel(bool planoContasUnificado, qlonglong tipo)
{
    return !planoContasUnificado || tipo == AplicacaoDireta;
}

// Whether the material's latest blocking entry blocks it.
bool Material_Bloqueado(const QVariant &codigoMaterial);

// Refuses (error box, silent abort) a warehouse that is not an active
// warehouse of the company holding the material (material 0: any), or where
// the material's stock row is deactivated. Null codes count as 0.
void ValidaAlmoxarifado(const QVariant &codigoAlmoxarifado, const QVariant &codigoEmpresa,
                        const QVariant &codigoMaterial, QWidget *parent = nullptr);

// The accounting account behind an account code for a company.
struct ContaContabil
{
    bool encontrada = false;
    QVariant codigoContaContabil;
    int possuiCentroCusto = 0;
    int possuiObjetoCusto = 0;       // how many cost objects it allows
    QVariant codigoObjetoCusto;      // the only one it allows
    QString descricaoObjetoCusto;

    static ContaContabil le(const QVariant &codigoEmpenho, const QVariant &codigoEmpresa);
};

// How the cost-object field follows the account (verifica_conta_contabil).
struct EstadoObjetoCusto
{
    bool editavel = false;
    QString descricao;      // shown beside the field
    bool trocaDescricao = false;
};

// The accounts a material admits for a company (the allowed-account list);
// with `comFiltro` the statement keeps only :CODIGO_EMPENHO.
QString contasPermitidasSql(bool comFiltro);
struct ContaPermitida
{
    QString descricao;
    QString codigo;
    QString mensagem; // '1' an account of the group, '0' an open account
};
std::vector<ContaPermitida> ContasPermitidas(const QVariant &codigoEmpresa, const QVariant &familia,
                                             const QVariant &grupo, const QVariant &material,
                                             const QVariant &somenteConta = {});

// The nine figures of a material for a request, as shown ("###,##0.00").
struct Indicadores
{
    static constexpr int Quantidade = 9;
    // In the order of the panels: current, minimum and maximum stock, this
    // month's and last month's consumption, quarterly average, pending
    // requests, pending orders, last purchase price.
    std::array<QString, Quantidade> textos;
    std::array<QVariant, Quantidade> valores;
    bool temSolicitacoesPendentes() const;
    static const std::array<const char *, Quantidade> &colunas();

    // Of the request row of `q` (material, warehouse, company, date, year, number).
    static Indicadores le(const db::Query &q);
};

// The request list and its save rules.
class SolicitacaoCompra
{
public:
    SolicitacaoCompra();
    ~SolicitacaoCompra();
    SolicitacaoCompra(const SolicitacaoCompra &) = delete;
    SolicitacaoCompra &operator=(const SolicitacaoCompra &) = delete;

    db::Query Q_Solicitacao_Compra{QStringLiteral("Data_Base")};
    db::UpdateSql Upd_Solicitacao_Compra;

    // Window that owns the boxes the rules show.
    QWidget *janela = nullptr;
    // The detail window follows the cost-object field when the account is checked.
    std::function<void(const EstadoObjetoCusto &)> aoVerificarConta;

    // Settings read when the list opens and before every save.
    Configuracao config;

    // Switches between the list with and without write-off.
    void usaBaixa(bool baixa);

    // The save rules, in their order; each refusal shows its message and
    // stops the post with a silent abort, leaving the row in edit.
    void RegrasGravacao(db::Query &q);

    // The rules of the material itself, checked when the material is typed
    // and again by every save, in this order: it is not blocked, its
    // identification allows buying it, its group is active. The first that
    // fails shows its message (error box) and stops with a silent abort. A
    // material that does not exist passes: the caller refuses it in its own
    // words.
    static void verificaMaterial(const QVariant &codigoMaterial, QWidget *parent = nullptr);

    // Reads the request's approval again from the table into the row being changed.
    void atualizaAprovacaoSolicitacaoCompra();

    // Adapts the row's cost object to the accounting account of `codigoEmpenho`.
    ContaContabil verifica_conta_contabil(const QVariant &codigoEmpenho);

    // The message shown when the request changed under a stale screen.
    static QString mensagemTelaDesatualizada();

private:
    bool gravaLinha(db::Query &q, db::UpdateKind kind);
    QWidget *pai() const { return janela; }
};

// A code typed in a numeric field: whole digits only (blank is no code).
bool CodigoValido(const QString &texto);

} // namespace korva::solicitacao
