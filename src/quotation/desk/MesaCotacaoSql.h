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

// ---- a participant's column

// One participant of the process at position :ordem, with what its slot shows
// beside the row's own columns.
inline const QString participante = QStringLiteral(
    "SELECT /*PRG# 7131*/ CF.*,\n"
    "       I.descricao AS descricao_moeda,\n"
    "       I.cifra AS cifra_moeda,\n"
    "       CP.descricao AS descricao_condicao_pagamento,\n"
    "       COALESCE(F.nome_fantasia, F.razao_social) AS razao_social_fornecedor,\n"
    "       F.e_mail AS e_mail_fornecedor,\n"
    "       CASE WHEN CF.tipo_desconto = 'P' THEN '%' ELSE '$' END AS descricao_tipo_desconto,\n"
    "       CASE WHEN CF.tipo_acrescimo = 'P' THEN '%' ELSE '$' END AS descricao_tipo_acrescimo,\n"
    "       (SELECT count(1) FROM korva_fin.credito_pagar CR\n"
    "         WHERE CR.codigo_fornecedor = CF.codigo_fornecedor\n"
    "           AND CR.data_identificacao IS NULL) AS tem_credito,\n"
    "       concat(F.nome_vendedor, CASE WHEN F.nome_vendedor IS NOT NULL THEN ' - ' END, F.fone)\n"
    "         AS vendedor,\n"
    "       F.nome_vendedor,\n"
    "       COALESCE(CF.formato_envio, 'W') AS tipo_envio_proposta,\n"
    "       L.descricao_local,\n"
    "       0 AS ordem_compra,\n"
    "       F.id_entidade,\n"
    "       pkg_cotacao_compra.homologacao_brc_vigente(CF.codigo_fornecedor) AS homologacao_brc\n"
    "  FROM korva_mat.cotacao_compra_fornecedor CF\n"
    "  JOIN korva_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra\n"
    "  JOIN korva_mat.fornecedor F ON F.codigo_fornecedor = CF.codigo_fornecedor\n"
    "  LEFT JOIN korva_fin.indice I ON I.codigo_indice = CF.codigo_moeda\n"
    "  LEFT JOIN korva_mat.condicao_pagamento_compra CP\n"
    "    ON CP.id_condicao_pagamento_compra = CF.id_condicao_pagamento_compra\n"
    "  LEFT JOIN korva_mat.local_entrega L ON L.sequencial_local_entrega = CF.sequencial_local_entrega\n"
    " WHERE C.ano_processo = :ano_processo\n"
    "   AND C.numero_processo = :numero_processo\n"
    "   AND CF.ordem = :ordem");
// The proposal terms the buyer edits; columns that may not be empty in the
// table take their neutral value when a field was cleared (typed, so that the
// value is read as a number whatever its text).
inline const QString participanteModify = QStringLiteral(
    "UPDATE KORVA_MAT.COTACAO_COMPRA_FORNECEDOR SET\n"
    "  CODIGO_MOEDA = COALESCE(:CODIGO_MOEDA, 1::numeric),\n"
    "  TIPO_FRETE = COALESCE(:TIPO_FRETE, 'C'),\n"
    "  VALOR_FRETE = COALESCE(:VALOR_FRETE, 0::numeric),\n"
    "  DESCONTO = COALESCE(:DESCONTO, 0::numeric),\n"
    "  ACRESCIMO = COALESCE(:ACRESCIMO, 0::numeric),\n"
    "  TIPO_ACRESCIMO = COALESCE(:TIPO_ACRESCIMO, 'P'),\n"
    "  PRAZO_ENTREGA = :PRAZO_ENTREGA,\n"
    // The server works the total out again from the terms and the stored
    // items (korva_mat.tg_total_proposta): the value sent only asks for it,
    // and is never compared with what the screen read, which another
    // buyer's item save may have moved.
    "  VALOR_TOTAL = CAST(:VALOR_TOTAL AS numeric),\n"
    "  ENCERRADA = COALESCE(:ENCERRADA, 0::numeric),\n"
    "  TIPO_DESCONTO = COALESCE(:TIPO_DESCONTO, 'P'),\n"
    "  DATA_VALIDADE = :DATA_VALIDADE,\n"
    "  OBSERVACAO = :OBSERVACAO,\n"
    "  ENVIOU_PROPOSTA = COALESCE(:ENVIOU_PROPOSTA, 0::numeric),\n"
    "  SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,\n"
    "  ID_CONDICAO_PAGAMENTO_COMPRA = :ID_CONDICAO_PAGAMENTO_COMPRA,\n"
    "  NOME_ANEXO = :NOME_ANEXO,\n"
    "  FORMATO_ENVIO = :FORMATO_ENVIO,\n"
    "  OBSERVACAO_FORNECEDOR = :OBSERVACAO_FORNECEDOR\n"
    "WHERE ID_COTACAO_COMPRA_FORNECEDOR = :OLD_ID_COTACAO_COMPRA_FORNECEDOR");
// The payment terms offered to a supplier: its own and those of nobody.
inline const QString prazosPagamento = QStringLiteral(
    "SELECT /*PRG#7131*/ P.id_condicao_pagamento_compra, P.descricao, P.desconto\n"
    "  FROM korva_mat.condicao_pagamento_compra P\n"
    " WHERE (P.codigo_fornecedor IS NULL OR\n"
    "       (P.codigo_fornecedor = :codigo_fornecedor))\n"
    " ORDER BY P.descricao");

// ---- checks

inline const QString verificaApuracao = QStringLiteral(
    "SELECT pkg_cotacao_compra.verifica_apuracao(:id_cotacao_compra, CAST(:data_base AS date), :converter)");

inline const QString verificaApuracaoLida = QStringLiteral(
    "SELECT pkg_cotacao_compra.verifica_apuracao_lida(:id_cotacao_compra, CAST(:versao_lida AS text))");

inline const QString verificaMudancaVencedor = QStringLiteral(
    "SELECT 1 FROM pkg_cotacao_compra_material.verifica_mudanca_vencedor(:id_cotacao_compra,"
    " :id_cotacao_compra_fornecedor, :codigo_material, CAST(:versao_lida AS text))");

inline const QString verificaEncerramento = QStringLiteral(
    "SELECT pkg_cotacao_compra_fornecedor.verifica_encerramento(:id_cotacao_compra_fornecedor,"
    " CAST(:fechar AS boolean))");

// Two buyers closing or reopening one proposal take turns on its row.
inline const QString travaParticipante = QStringLiteral(
    "SELECT 1 FROM korva_mat.cotacao_compra_fornecedor\n"
    " WHERE id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor FOR UPDATE");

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

// Before a participant's terms are written: whether it may be, and whether
// the process has purchase orders (the new terms then go to them too).
inline const QString verificaGravacaoParticipante = QStringLiteral(
    "SELECT pkg_cotacao_compra_fornecedor.verifica_gravacao_participante(:id_cotacao_compra,"
    " CAST(:so_prazos AS boolean)) AS tem_ordem");

inline const QString alterarOrdemCompra = QStringLiteral(
    "SELECT /*PRG#7131*/ pkg_cotacao_compra.alterar_ordem_compra(:ano_processo, :numero_processo)");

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
