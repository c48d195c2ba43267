#pragma once

// The award of a quotation as the buyer changes it: the texts that record a
// change (the audit entries and the winner lists they name), the check of a
// justification, and the writes, each one short transaction that first locks
// the quotation and checks, under that lock, that the winners are still the
// ones the screen showed. The screen asks the buyer everything first; nothing
// here waits for a window.

#include "db/decimal.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace db {
class Database;
}

namespace korva::award {

// ---- statements

namespace sql {

// The participants of one item of the quotation who offered a quantity, by
// position, as the winners dialog lists them.
inline const QString participantesItem = QStringLiteral(
    "SELECT /*PRG# 7131*/ CF.ordem, CF.id_cotacao_compra_fornecedor, F.codigo_fornecedor,\n"
    "       COALESCE(F.Nome_Fantasia, F.razao_social) AS nome_fornecedor,\n"
    "       CM.quantidade, CM.codigo_unidade_medida AS unidade_compra, CM.vencedor\n"
    "  FROM korva_mat.cotacao_compra_fornecedor CF\n"
    "  JOIN korva_mat.cotacao_compra_material CM\n"
    "    ON CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor\n"
    "  JOIN korva_mat.fornecedor F ON F.codigo_fornecedor = CF.codigo_fornecedor\n"
    " WHERE CF.id_cotacao_compra = :id_cotacao_compra\n"
    "   AND CM.codigo_material = :codigo_material\n"
    "   AND CM.Quantidade > 0\n"
    " ORDER BY CF.ordem");

// Writes a quantity of the winners dialog only over the quantity the dialog
// read: no row written means another user changed it meanwhile.
inline const QString alteraQuantidade = QStringLiteral(
    "UPDATE /*PRG# 7131*/ korva_mat.cotacao_compra_material\n"
    "   SET quantidade            = :quantidade \n"
    " WHERE id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor\n"
    "   AND codigo_material = :codigo_material\n"
    "   AND quantidade = :quantidade_lida");

// The reason for buying more than requested, on the item's winning rows
// (helper-table key 0: participants, key 1: the material).
inline const QString justificativaQuantidade = QStringLiteral(
    "UPDATE  /*PRG# 8007*/ korva_mat.cotacao_compra_material \n"
    "   SET justificativa_quantidade     = :justificativa, \n"
    "       data_justificativa_qtd       = current_date,  \n"
    "       usuario_justificativa_qtd    = btrim(current_user)       \n"
    " WHERE id_cotacao_compra_fornecedor IN (SELECT numero FROM korva.clausula_in WHERE chave = 0)\n"
    "   AND codigo_material IN (SELECT numero FROM korva.clausula_in WHERE chave = 1)");

inline const QString versaoApuracao = QStringLiteral(
    "SELECT pkg_cotacao_compra.versao_apuracao(:id_cotacao_compra) AS versao_apuracao");

inline const QString bloquearApuracao = QStringLiteral(
    "SELECT pkg_cotacao_compra.bloquear_apuracao(:id_cotacao_compra, :versao_lida)");

inline const QString apurarVencedor = QStringLiteral(
    "SELECT pkg_cotacao_compra.apurar_vencedor(:id_cotacao_compra, CAST(:data_base AS date), :converter)");

inline const QString cancelarApuracaoVencedor = QStringLiteral(
    "SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(:id_cotacao_compra, :versao_lida)");

inline const QString mudarVencedor = QStringLiteral(
    "SELECT pkg_cotacao_compra_material.mudar_vencedor(:id_cotacao_compra, :id_cotacao_compra_fornecedor,"
    " :codigo_material, :justificativa, :versao_lida)");

inline const QString adicionarVencedor = QStringLiteral(
    "SELECT pkg_cotacao_compra_material.adicionar_vencedor(:id_cotacao_compra, :codigo_material,"
    " :justificativa, :versao_lida)");

// The first item (by name) whose rows all total zero.
inline const QString itemSemValor = QStringLiteral(
    "SELECT /*PRG# 7131*/ max(MA.nome) AS nome\n"
    "  FROM korva_mat.cotacao_compra_fornecedor F\n"
    "  JOIN korva_mat.cotacao_compra_material m ON m.id_cotacao_compra_fornecedor = F.id_cotacao_compra_fornecedor\n"
    "  JOIN korva_mat.material MA ON MA.codigo_material = m.codigo_material\n"
    " WHERE F.id_cotacao_compra = :id_cotacao_compra\n"
    " GROUP BY m.codigo_material\n"
    "having sum(m.valor_total)            = 0 \n"
    " ORDER BY 1\n"
    " LIMIT 1");

// The company's minimum of participants for the quotation's highest proposal
// total, with the participants that have a total; no row when no range holds it.
inline const QString minimoParticipantes = QStringLiteral(
    "SELECT /*PRG# 7131*/ P.quantidade_participante,\n"
    "       (SELECT count(CF.valor_total) FROM korva_mat.cotacao_compra_fornecedor CF\n"
    "         WHERE CF.id_cotacao_compra = :id_cotacao_compra) AS participantes\n"
    "  FROM korva_mat.parametro_cotacao_participante P\n"
    " WHERE P.id_parametro_materiais = :id_parametro_materiais\n"
    "   AND (SELECT max(COALESCE(CF.valor_total, 0)) FROM korva_mat.cotacao_compra_fornecedor CF\n"
    "         WHERE CF.id_cotacao_compra = :id_cotacao_compra)\n"
    "       BETWEEN P.valor_inicial AND P.valor_final\n"
    " ORDER BY P.valor_inicial\n"
    " LIMIT 1");

// The first item of the process (requested or offered, by name) that has no
// winner: under the BRC rule, no homologated supplier could win it.
inline const QString itemSemVencedor = QStringLiteral(
    "WITH itens AS (\n"
    "  SELECT S.codigo_material FROM korva_mat.cotacao_compra C\n"
    "    JOIN korva_mat.solicitacao_compra S\n"
    "      ON S.ano_processo = C.ano_processo AND S.numero_processo = C.numero_processo\n"
    "   WHERE C.id_cotacao_compra = :id_cotacao_compra\n"
    "  UNION\n"
    "  SELECT CM.codigo_material FROM korva_mat.cotacao_compra_fornecedor CF\n"
    "    JOIN korva_mat.cotacao_compra_material CM\n"
    "      ON CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor\n"
    "   WHERE CF.id_cotacao_compra = :id_cotacao_compra)\n"
    "SELECT /*PRG# 7131*/ M.codigo_material, M.nome\n"
    "  FROM itens I\n"
    "  JOIN korva_mat.material M ON M.codigo_material = I.codigo_material\n"
    " WHERE NOT EXISTS (SELECT 1 FROM korva_mat.cotacao_compra_fornecedor CF\n"
    "                     JOIN korva_mat.cotacao_compra_material CM\n"
    "                       ON CM.id_cotacao_compra_fornecedor = CF.id_cotacao_compra_fornecedor\n"
    "                    WHERE CF.id_cotacao_compra = :id_cotacao_compra\n"
    "                      AND CM.codigo_material = I.codigo_material AND CM.vencedor = 1)\n"
    " ORDER BY substr(M.nome, 1, 250), M.codigo_material\n"
    " LIMIT 1");

} // namespace sql

// ---- texts

inline constexpr int justificativaMinima = 15;

// A supplier or material code as the audit entries write it ("1001"); empty for none.
QString textoCodigo(const QVariant &codigo);

enum class FalhaJustificativa { Nenhuma, Vazia, Curta };
// Leading and trailing blanks do not count.
FalhaJustificativa verificaJustificativa(const QString &texto, int minimo = justificativaMinima);

// The previous winners of an item: for every participant position, its
// supplier code when it was a winner, else nothing, separated by ", ".
QString listaVencedoresAnteriores(const std::vector<QString> &codigoPorPosicao);
// The winners the buyer marked: each code followed by ", ".
QString listaVencedoresAtuais(const std::vector<QString> &codigos);

QString auditoriaMudancaVencedor(const QString &processoCompra, const QString &codigoMaterial,
                                 const QString &vencedorAnterior, const QString &vencedorAtual);
QString auditoriaAdicionarRemover(const QString &processoCompra, const QString &codigoMaterial,
                                  const QString &anteriores, const QString &atuais);

inline const QString formMudancaVencedor = QStringLiteral("F_CotacaoCompraDetalheJustificativa");
inline const QString formAdicionarRemover = QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa");

// ---- writes

// Runs `f` in a transaction of its own, or in the caller's when one is open
// (the caller commits it then); undone whole on any failure.
void emTransacao(db::Database &d, const std::function<void()> &f);

// Runs `escrita`; a quotation no longer in the state the screen showed
// (another user's determination, cancellation, change or closing) is told
// with the database's sentence and stops the action silently.
void recusaTelaDesatualizada(const std::function<void()> &escrita, QWidget *parent = nullptr);

// The quotation's winners fingerprint now.
QString versaoApuracao(db::Database &d, const QVariant &idCotacaoCompra);

// One participant's row of the item in the winners dialog.
struct LinhaVencedor
{
    QVariant idCotacaoCompraFornecedor;
    QString codigoFornecedor;
    db::Decimal quantidadeLida; // as the dialog read it
    db::Decimal quantidade;     // as the buyer left it
    QString unidade;
    bool vencedor = false;
};

// What the winners dialog and its justification decided for one item.
struct AlteracaoVencedores
{
    QVariant idCotacaoCompra;
    QVariant codigoMaterial;
    QString versaoLida;     // the winners as the screen read them
    QString processoCompra; // "year/number"
    std::vector<LinhaVencedor> linhas;
    QString justificativaVencedor;
    std::optional<QString> justificativaQuantidade; // above the requested quantity
    QString anteriores, atuais;                     // winner lists for the audit entry
};

// In one transaction: locks the award as the screen read it, writes the
// changed quantities over the ones read, sets the winners, stores the
// quantity reason on them and writes the audit entry. Refused whole.
void gravaVencedores(db::Database &d, const AlteracaoVencedores &a);

// What the change-winner justification decided.
struct MudancaVencedor
{
    QVariant idCotacaoCompra;
    QVariant idCotacaoCompraFornecedor;
    QVariant codigoMaterial;
    QString justificativa; // as typed
    QString versaoLida;
    QString processoCompra;
    QString vencedorAnterior, vencedorAtual; // supplier codes for the audit entry
};

// In one transaction: the new winner of the item and its audit entry.
void gravaMudancaVencedor(db::Database &d, const MudancaVencedor &m);

} // namespace korva::award
