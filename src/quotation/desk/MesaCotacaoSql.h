#pragma once

// The statements of the desk engine: the award state it reads, the check
// routines the window calls before it asks the buyer, and the routines that
// write. Every write goes through a routine that locks the quotation.

#include <QString>

namespace korva::desk::sql {

inline const QString existeOrdemCompra = QStringLiteral(
    "SELECT /*PRG# 7131*/ O.ano_ordem_compra || '/' || O.numero_ordem_compra AS ordem_compra\n"
    "  FROM korva_mat.ordem_compra O\n"
    " WHERE O.ano_processo = :ano_processo\n"
    "   AND O.numero_processo = :numero_processo\n"
    " ORDER BY O.numero_ordem_compra");

inline const QString temVencedor = QStringLiteral(
    "SELECT pkg_cotacao_compra.tem_vencedor(:id_cotacao_compra) AS tem_vencedor");

inline const QString versaoApuracao = QStringLiteral(
    "SELECT pkg_cotacao_compra.versao_apuracao(:id_cotacao_compra) AS versao_apuracao");

// 1 while no order of the process was approved, sent, received or written
// off: the closing can still be undone.
inline const QString podeDesfazer = QStringLiteral(
    "SELECT CASE WHEN EXISTS (\n"
    "         SELECT 1 FROM korva_mat.ordem_compra o\n"
    "          WHERE o.ano_processo = :ano_processo AND o.numero_processo = :numero_processo\n"
    "            AND pkg_cotacao_compra.impedimento_desfazer(o.ano_ordem_compra, o.numero_ordem_compra) IS NOT NULL)\n"
    "       THEN 0 ELSE 1 END AS pode_desfazer");

// ---- checks

inline const QString verificaApuracao = QStringLiteral(
    "SELECT pkg_cotacao_compra.verifica_apuracao(:id_cotacao_compra, CAST(:data_base AS date), :converter)");

inline const QString verificaApuracaoLida = QStringLiteral(
    "SELECT pkg_cotacao_compra.verifica_apuracao_lida(:id_cotacao_compra, CAST(:versao_lida AS text))");

inline const QString verificaMudancaVencedor = QStringLiteral(
    "SELECT 1 FROM pkg_cotacao_compra_material.verifica_mudanca_vencedor(:id_cotacao_compra,"
    " :id_cotacao_compra_fornecedor, :codigo_material, CAST(:versao_lida AS text))");

inline const QString verificaFechamento = QStringLiteral(
    "SELECT pkg_cotacao_compra.verifica_fechamento(:ano_processo, :numero_processo, CAST(:versao_lida AS text))");

inline const QString verificaOrdens = QStringLiteral(
    "SELECT pkg_cotacao_compra.verifica_ordens(:ano_processo, :numero_processo)");

// ---- writes

inline const QString apurarVencedor = QStringLiteral(
    "SELECT pkg_cotacao_compra.apurar_vencedor(:id_cotacao_compra, CAST(:data_base AS date), :converter)");

inline const QString cancelarApuracaoVencedor = QStringLiteral(
    "SELECT pkg_cotacao_compra.cancelar_apuracao_vencedor(:id_cotacao_compra, CAST(:versao_lida AS text))");

inline const QString bloquearApuracao = QStringLiteral(
    "SELECT pkg_cotacao_compra.bloquear_apuracao(:id_cotacao_compra, CAST(:versao_lida AS text))");

inline const QString mudarVencedor = QStringLiteral(
    "SELECT pkg_cotacao_compra_material.mudar_vencedor(:id_cotacao_compra, :id_cotacao_compra_fornecedor,"
    " :codigo_material, :justificativa, CAST(:versao_lida AS text))");

inline const QString adicionarVencedor = QStringLiteral(
    "SELECT pkg_cotacao_compra_material.adicionar_vencedor(:id_cotacao_compra, :codigo_material,"
    " :justificativa, CAST(:versao_lida AS text))");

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

// The value lists adicionar_vencedor reads (key 0: the winners, 1: the
// material, 2: the participants no longer winners), for this transaction only.
inline const QString limpaListas = QStringLiteral("DELETE FROM korva.clausula_in WHERE chave IN (0, 1, 2)");
inline const QString insereLista = QStringLiteral(
    "INSERT INTO korva.clausula_in (chave, numero) VALUES (:chave, :numero)");

inline const QString gerarOrdemCompra = QStringLiteral(
    "SELECT pkg_cotacao_compra.gerar_ordem_compra(:ano_processo, :numero_processo, CAST(:versao_lida AS text))");
inline const QString liberarOrdemCompra = QStringLiteral(
    "SELECT pkg_cotacao_compra.liberar_ordem_compra(:ano_processo, :numero_processo)");
inline const QString excluirOrdemCompra = QStringLiteral(
    "SELECT pkg_cotacao_compra.excluir_ordem_compra(:ano_processo, :numero_processo)");

// Saves the changed offers of one item (grava_item): one row per offer as
// stored, with its participant's item total.
inline const QString gravaItem = QStringLiteral(
    "SELECT /*PRG#7131*/ * FROM pkg_cotacao_compra_material.grava_item(:id_cotacao_compra, :codigo_material,"
    " CAST(:ofertas AS jsonb))");

inline const QString insereFornecedor = QStringLiteral(
    "SELECT id_cotacao_compra_fornecedor, ordem, incluido\n"
    "  FROM pkg_cotacao_compra_fornecedor.insere_fornecedor(:id_cotacao_compra, :codigo_fornecedor,\n"
    "                                                     :codigo_material)");

// Removing a participant first locks its quotation, as the renumbering of the
// positions that follows does: two buyers removing participants of one
// quotation take turns instead of waiting on each other's rows.
inline const QString excluiFornecedor = QStringLiteral(
    "WITH trava AS (SELECT 1 FROM korva_mat.cotacao_compra C\n"
    "                WHERE C.id_cotacao_compra = :id_cotacao_compra FOR UPDATE)\n"
    "DELETE FROM korva_mat.cotacao_compra_fornecedor\n"
    " WHERE id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor\n"
    "   AND id_cotacao_compra = :id_cotacao_compra\n"
    "   AND EXISTS (SELECT 1 FROM trava)");

inline const QString reorganizaOrdem = QStringLiteral(
    "SELECT pkg_cotacao_compra_fornecedor.reorganiza_ordem(:id_cotacao_compra)");

// Binds a request (with its batch) and makes its items; answers the materials.
inline const QString incluirSolicitacao = QStringLiteral(
    "SELECT /*PRG# 7129*/ m AS codigo_material\n"
    "  FROM pkg_cotacao_compra_material.incluir_solicitacao(:id_cotacao_compra, :ano_solicitacao,\n"
    "                                                       :numero_solicitacao, CAST(:lote AS boolean)) m");

inline const QString excluirSolicitacao = QStringLiteral(
    "SELECT /*PRG#7131*/ m AS codigo_material\n"
    "  FROM pkg_cotacao_compra_material.excluir_solicitacao(:id_cotacao_compra, :codigo_material,\n"
    "                                                       :ano_solicitacao, :numero_solicitacao) m");

} // namespace korva::desk::sql
