#pragma once

// The quotation desk without its window: what one quotation's award state
// is, which actions that state allows, and the desk's writes, each one
// transaction (a savepoint of the caller's when one is open) through the
// stored routine that checks, under the quotation's lock, the state the
// screen read. Every operation answers success or a typed refusal with the
// routine's sentence; the window asks the buyer and shows the sentence.
//
// Where the window asks before it acts, it first calls the check routine
// that raises the same first refusal as the write (verifica*): the rule
// itself lives only in the routine.

#include "Apuracao.h"
#include "Recusa.h"

#include "db/decimal.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>
#include <optional>
#include <vector>

namespace db {
class Database;
class Query;
}

namespace korva::desk {

// Collecting proposals (no winner, no order), awarded (winners, no order),
// ordered (the process has purchase orders).
enum class EstadoPremiacao { Coletando, Premiada, Pedida };

// Which of the detail window's actions the award state allows.
struct Acoes
{
    bool enviarConvite = false;        // b_EnviarConvite
    bool adicionarFornecedor = false;  // btnAdicionaFornecedor
    bool adicionarSolicitacao = false; // b_AdicionaSolicitacao, b_ExcluiSolicitacao
    bool vencedor = false;             // b_vencedor: determine, or clear, the winners
    bool fecharCompra = false;         // b_FecharCotacao: close, or reopen, the purchase
    bool reabrir = false;              // b_FecharCotacao reads "Reabrir Compra"
    bool redespacho = false;           // DBCkB_Redespacho
    bool mudarVencedor = false;        // a participant's btnVencedor
    bool adicionarRemoverVencedor = false; // a participant's btnAlteraVencedor
    bool encerrarProposta = false;     // a participant's btnEncerrarCotacao
    bool botoesParticipante = false;   // a participant's PanelFornecedorBotoes
};

// `todasEncerradas`: every participant with a row closed its proposal;
// `podeDesfazer`: no order of the process keeps the closing from being undone.
Acoes acoesPermitidas(EstadoPremiacao estado, bool todasEncerradas, bool podeDesfazer);

// A stored offer of an item, as grava_item answers it.
struct OfertaGravada
{
    QVariant idCotacaoCompraFornecedor;
    QVariantMap valores;    // column (lower case) → value
    db::Decimal totalItens; // the participant's items total after the save
};

class MesaCotacao
{
public:
    // Writes one audit entry (text, action, form) in the caller's transaction.
    using Auditoria = std::function<void(const QString &, const QString &, const QString &)>;

    MesaCotacao(db::Database &d, QVariant idCotacaoCompra, QVariant anoProcesso, QVariant numeroProcesso,
                Auditoria auditoria = {});

    db::Database &database() const { return m_db; }

    // ---- reads
    EstadoPremiacao estadoPremiacao() const;
    // The winners fingerprint the screen hands back to the writes.
    QString versaoApuracao() const;
    bool podeDesfazerFechamento() const;
    // The process's purchase orders as "year/number".
    QStringList ordensCompra() const;

    // ---- checks before the buyer is asked
    // The determination of winners (verifica_apuracao).
    Resultado verificaApuracao(const QVariant &dataBase, const QVariant &converter) const;
    // Winners as the screen read them, no order yet (verifica_apuracao_lida):
    // before they are cleared, changed or the purchase closed.
    Resultado verificaApuracaoLida(const QString &versaoLida) const;
    // A participant as the item's only winner, before the justification is
    // asked (verifica_mudanca_vencedor).
    Resultado verificaMudancaVencedor(const QVariant &idCotacaoCompraFornecedor, const QVariant &codigoMaterial,
                                      const QString &versaoLida) const;
    // Closing (`fechar`) or reopening a participant's proposal
    // (verifica_encerramento).
    Resultado verificaEncerramentoProposta(const QVariant &idCotacaoCompraFornecedor, bool fechar) const;
    // Closing the purchase (verifica_fechamento).
    Resultado verificaFechamento(const QString &versaoLida) const;
    // Reopening: the orders are still there (verifica_ordens).
    Resultado verificaOrdens() const;

    // ---- writes
    Resultado apurarVencedor(const QVariant &dataBase, const QVariant &converter);
    Resultado cancelarApuracao(const QString &versaoLida);
    Resultado mudarVencedor(const award::MudancaVencedor &m);
    Resultado gravaVencedores(const award::AlteracaoVencedores &a);
    Resultado fecharCompra(const QString &versaoLida);
    // Deletes the process's orders (the routine refuses orders already past
    // their release) and writes the audit entry naming them, together.
    Resultado desfazerFechamento(const QString &processoCompra = {});
    Resultado liberarOrdens();
    // Saves the changed offers of one item (`ofertas`: grava_item's JSON
    // array); `gravadas` receives the offers as stored.
    Resultado gravaItem(const QVariant &codigoMaterial, const QString &ofertas,
                        std::vector<OfertaGravada> *gravadas = nullptr);
    // Writes the changes of a participant's row (`linha`, its dataset with
    // cached updates): the routine first checks, under the quotation's lock,
    // that the proposal may still change (`soPrazos`: only its delivery and
    // payment terms changed, which a buyer allowed to prolong them may do
    // once the quotation is awarded); orders already generated take changed
    // terms (`prazos`) in the same transaction. The dataset keeps its changes
    // for the caller to commit or to correct. `encerramento`: the save closes
    // (true) or reopens (false) the proposal, checked again on its locked row.
    Resultado gravaParticipante(db::Query &linha, bool soPrazos, bool prazos,
                                std::optional<bool> encerramento = std::nullopt);
    // A supplier joins the quotation (with an item row for the material, when
    // given); `ordem` receives its position, nothing when it was there already.
    Resultado incluirParticipante(const QVariant &codigoFornecedor, const QVariant &codigoMaterial,
                                  std::optional<int> *ordem = nullptr);
    // A participant leaves: its row and offers go and the positions after it
    // close the gap, together.
    Resultado removerParticipante(const QVariant &idCotacaoCompraFornecedor);
    // Binds a request (with its batch, when `lote`) to the process and makes
    // its items; `materiais` receives the materials it brought.
    Resultado incluirSolicitacao(const QVariant &anoSolicitacao, const QVariant &numeroSolicitacao, bool lote,
                                 std::vector<QVariant> *materiais = nullptr);
    // Unbinds the process's requests of a material (one request, when given).
    Resultado excluirSolicitacao(const QVariant &codigoMaterial, const QVariant &anoSolicitacao,
                                 const QVariant &numeroSolicitacao);

    // Runs `escrita` in one transaction; a refusal of the desk's routines is
    // answered, any other failure goes on.
    Resultado escreve(const std::function<void()> &escrita) const;
    // A write that is one statement: with no transaction open it is its own
    // (one round trip, no BEGIN or COMMIT); inside the caller's it goes
    // through a savepoint as any other write.
    Resultado escreveUmComando(const std::function<void()> &comando) const;

private:
    Resultado verifica(const QString &sql, const std::vector<std::pair<QString, QVariant>> &params) const;

    db::Database &m_db;
    QVariant m_idCotacaoCompra, m_anoProcesso, m_numeroProcesso;
    Auditoria m_auditoria;
};

} // namespace korva::desk
