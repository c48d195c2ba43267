#pragma once

// The statements of the closing window: one purchase order with its amounts,
// its approved lines and its supplier's instalments; the standard due date
// of an instalment; the release and the undoing of the closing.

#include <QString>

namespace korva::award::sql {

// One order as the closing window shows it. The amounts count the approved
// lines; the total is the one the instalments must add up to.
inline const QString ordemCompra = QStringLiteral(
    "SELECT /*PRG# 7131*/ oc.ano_ordem_compra ||'/'|| oc.numero_ordem_compra OC,\n"
    "       oc.ano_ordem_compra, oc.numero_ordem_compra, oc.codigo_empresa, oc.codigo_fornecedor,\n"
    "       oc.ano_processo || ' / ' || oc.numero_processo AS processo,\n"
    "       oc.codigo_fornecedor || ' - ' || COALESCE(f.nome_fantasia, f.razao_social) AS fornecedor,\n"
    "       i.descricao AS moeda,\n"
    "       CASE oc.tipo_frete WHEN 'C' THEN 'CIF' WHEN 'F' THEN 'FOB' ELSE 'A Retirar' END AS frete,\n"
    "       oc.data_emissao,\n"
    "       oc.prazo_entrega ||' Dia(s)' previsao,\n"
    "       CASE COALESCE(pm.metodo_calc_prazo_entrega_oc, 'E')\n"
    "         WHEN 'E' THEN to_char(oc.previsao_entrega, 'DD/MM/YYYY')\n"
    "         WHEN 'A' THEN oc.prazo_entrega || ' dias a contar da Data Aprovação da O.C.'\n"
    "         WHEN 'V' THEN oc.prazo_entrega || ' dias a contar da Data Envio da O.C.'\n"
    "         ELSE oc.prazo_entrega || 'dias' END AS previsao_entrega,\n"
    "       oc.observacao,\n"
    "       (SELECT left(cp.descricao, 100)\n"
    "          FROM korva_mat.cotacao_compra c\n"
    "          JOIN korva_mat.cotacao_compra_fornecedor cf ON cf.id_cotacao_compra = c.id_cotacao_compra\n"
    "          JOIN korva_mat.condicao_pagamento_compra cp\n"
    "            ON cp.id_condicao_pagamento_compra = cf.id_condicao_pagamento_compra\n"
    "         WHERE c.ano_processo = oc.ano_processo AND c.numero_processo = oc.numero_processo\n"
    "           AND cf.codigo_fornecedor = oc.codigo_fornecedor\n"
    "         LIMIT 1) AS condicao_pagamento,\n"
    "       COALESCE(l.subtotal, 0) AS subtotal,\n"
    "       COALESCE(l.total_icms, 0) AS total_icms,\n"
    "       COALESCE(l.total_st, 0) AS total_st,\n"
    "       oc.ipi AS valor_ipi,\n"
    "       oc.frete AS valor_frete,\n"
    "       oc.valor_descontos AS valor_desconto,\n"
    "       oc.valor_acrescimos AS valor_acrescimo,\n"
    "       pkg_cotacao_compra.total_ordem_compra(oc.ano_ordem_compra, oc.numero_ordem_compra) AS total_ordem\n"
    "  FROM korva_mat.ordem_compra oc\n"
    "  JOIN korva_mat.fornecedor f ON f.codigo_fornecedor = oc.codigo_fornecedor\n"
    "  LEFT JOIN korva_fin.indice i ON i.codigo_indice = oc.codigo_indice\n"
    "  LEFT JOIN korva_mat.parametro_materiais pm ON pm.codigo_empresa = oc.codigo_empresa\n"
    "  LEFT JOIN LATERAL (\n"
    "         SELECT sum(round(it.valor_total, 2)) AS subtotal,\n"
    "                sum(round(it.quantidade * it.valor_unitario * it.percentual_icms / 100, 2)) AS total_icms,\n"
    "                sum(COALESCE(it.valor_icms_st, 0)) AS total_st\n"
    "           FROM korva_mat.item_compra it\n"
    "          WHERE it.ano_ordem_compra = oc.ano_ordem_compra\n"
    "            AND it.numero_ordem_compra = oc.numero_ordem_compra\n"
    "            AND it.aprovado = 1) l ON true\n"
    " WHERE oc.ano_ordem_compra = :ano_ordem_compra\n"
    "   AND oc.numero_ordem_compra = :numero_ordem_compra");

// The order's approved lines, each with its taxes added.
inline const QString materiais = QStringLiteral(
    "SELECT /*PRG# 7131*/ I.codigo_material,\n"
    "       left(COALESCE(korva_mat.nome_material(I.codigo_material, O.codigo_fornecedor), M.nome), 100)\n"
    "         AS nome_material,\n"
    "       I.marca, I.quantidade, I.codigo_unidade_medida, I.valor_unitario,\n"
    "       I.percentual_icms, I.percentual_ipi, COALESCE(I.valor_icms_st, 0) AS valor_icms_st,\n"
    "       I.valor_total\n"
    "       + round(I.quantidade * I.valor_unitario * I.percentual_ipi / 100, 2)\n"
    "       + round(I.quantidade * I.valor_unitario * I.percentual_icms / 100, 2)\n"
    "       + COALESCE(I.valor_icms_st, 0) AS valor\n"
    "  FROM korva_mat.item_compra I\n"
    "  JOIN korva_mat.ordem_compra O\n"
    "    ON O.ano_ordem_compra = I.ano_ordem_compra AND O.numero_ordem_compra = I.numero_ordem_compra\n"
    "  JOIN korva_mat.material M ON M.codigo_material = I.codigo_material\n"
    " WHERE I.ano_ordem_compra = :ano_ordem_compra\n"
    "   AND I.numero_ordem_compra = :numero_ordem_compra\n"
    "   AND I.aprovado                 = 1\n"
    " ORDER BY I.codigo_material");

// The instalments of the order's supplier in the process, by due date, with
// the days of each payment form and their average over the order.
inline const QString condicaoPagamento = QStringLiteral(
    "SELECT /*PRG# 7131*/ P.ano_processo, P.numero_processo, P.codigo_fornecedor, P.codigo_forma_pagamento,\n"
    "       FP.descricao AS descricao_forma_pagamento,\n"
    "       P.data_vencimento, P.valor_parcela, P.forma_pagamento, P.dados_pagamento,\n"
    "       (SELECT max(CP.descricao)\n"
    "          FROM korva_mat.cotacao_compra C\n"
    "          JOIN korva_mat.cotacao_compra_fornecedor CF ON CF.id_cotacao_compra = C.id_cotacao_compra\n"
    "          JOIN korva_mat.condicao_pagamento_compra CP\n"
    "            ON CP.id_condicao_pagamento_compra = CF.id_condicao_pagamento_compra\n"
    "         WHERE C.ano_processo = P.ano_processo AND C.numero_processo = P.numero_processo\n"
    "           AND CF.codigo_fornecedor = P.codigo_fornecedor) AS descricao_pagamento,\n"
    "       COALESCE(FP.dias, 0) AS dias,\n"
    "       avg(COALESCE(FP.dias, 0)) OVER () AS media\n"
    "  FROM korva_mat.pagamento_compra P\n"
    "  JOIN korva_mat.ordem_compra O\n"
    "    ON O.ano_processo = P.ano_processo AND O.numero_processo = P.numero_processo\n"
    "   AND O.codigo_fornecedor = P.codigo_fornecedor\n"
    "  LEFT JOIN korva_mat.forma_pagamento FP ON FP.codigo_forma_pagamento = P.codigo_forma_pagamento\n"
    " WHERE O.ano_ordem_compra = :ano_ordem_compra\n"
    "   AND O.numero_ordem_compra = :numero_ordem_compra\n"
    " ORDER BY P.data_vencimento, P.codigo_forma_pagamento");

// Writes an instalment back, keyed by what it was read as.
inline const QString condicaoPagamentoModify = QStringLiteral(
    "update korva_mat.pagamento_compra set\n"
    "  DATA_VENCIMENTO = :DATA_VENCIMENTO,\n"
    "  VALOR_PARCELA = :VALOR_PARCELA,\n"
    "  FORMA_PAGAMENTO = :FORMA_PAGAMENTO,\n"
    "  DADOS_PAGAMENTO = :DADOS_PAGAMENTO\n"
    "where ANO_PROCESSO = :OLD_ANO_PROCESSO\n"
    "  and NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO\n"
    "  and CODIGO_FORMA_PAGAMENTO = :OLD_CODIGO_FORMA_PAGAMENTO\n"
    "  and CODIGO_FORNECEDOR = :OLD_CODIGO_FORNECEDOR");

// The due date an instalment gets when the order is generated: the issue
// date, the payment form's days and the days until the expected delivery,
// moved to the company's next working day.
inline const QString vencimentoPadrao = QStringLiteral(
    "SELECT  pkg_financeiro.vencimento_prorrogado( oc.codigo_empresa ,  oc.data_emissao"
    " + CAST(:dias_pagto AS integer) + COALESCE(oc.previsao_entrega - oc.data_emissao, 0) ) data_vencimento\n"
    "  FROM korva_mat.ordem_compra oc\n"
    " WHERE oc.ano_ordem_compra = :ano_ordem_compra\n"
    "   AND oc.numero_ordem_compra = :numero_ordem_compra");

inline const QString vencimentoProrrogado = QStringLiteral(
    "SELECT  pkg_financeiro.vencimento_prorrogado( :codigo_empresa ,  CAST(:data_vencimento AS date) )"
    " data_vencimento");

// Locks the process's quotation while it has orders (else refuses: another
// buyer undid the closing).
inline const QString bloquearOrdens = QStringLiteral(
    "SELECT pkg_cotacao_compra.bloquear_ordens(:ano_processo, :numero_processo)");

// Read after the lock, in a statement of its own, so it sees what the buyer
// who held the lock committed.
inline const QString situacaoProcesso = QStringLiteral(
    "SELECT pc.situacao FROM korva_mat.processo_compra pc\n"
    " WHERE pc.ano_processo = :ano_processo AND pc.numero_processo = :numero_processo");

// 1 while the process is "Pendente" in the quotation list.
inline const QString processoPendente = QStringLiteral(
    "SELECT CASE WHEN pkg_cotacao_compra.regra_situacao_compra(s.situacao_recebimento, s.previsao_pendente,\n"
    "                                                          s.situacao_sem_entrega) = 1 THEN 1 ELSE 0 END\n"
    "  FROM korva_mat.processo_compra_resumo s\n"
    " WHERE s.ano_processo = :ano_processo AND s.numero_processo = :numero_processo");

// The orders of the process as the tabs name them.
inline const QString ordensProcesso = QStringLiteral(
    "SELECT /*PRG# 7131*/ O.ano_ordem_compra || '/' || O.numero_ordem_compra AS ordem_compra\n"
    "  FROM korva_mat.ordem_compra O\n"
    " WHERE O.ano_processo = :ano_processo\n"
    "   AND O.numero_processo = :numero_processo\n"
    " ORDER BY O.numero_ordem_compra");


// The supplier's payment preferences an instalment may take, by the words typed.
inline const QString pesquisaDadosPagamento = QStringLiteral(
    "SELECT * FROM (\n"
    "SELECT D.forma_pagamento AS \"Forma Pagamento\", D.codigo_banco AS \"Banco\", D.agencia AS \"Agência\",\n"
    "       D.digito_agencia AS \"Dígito Agência\", D.conta AS \"Conta\", D.digito_conta AS \"Dígito Conta\",\n"
    "       D.tipo_chave AS \"Tipo Chave Pix\", D.chave_pix AS \"Chave Pix\", D.favorecido AS \"Favorecido\",\n"
    "       D.cpf_cnpj AS \"CPF/CNPJ\", D.tipo_pessoa AS \"Tipo Pessoa\", D.tipo AS \"Tipo\", D.forma AS \"Forma\",\n"
    "       D.dados_pagamentos AS \"Pagamento\", D.sequencial AS \"Seq.\"\n"
    "  FROM korva_fin.v_dados_forma_pagamento D\n"
    " WHERE D.codigo_fornecedor = :codigo_fornecedor) X\n"
    " WHERE upper(COALESCE(X.\"Forma Pagamento\", '') || ' ' || COALESCE(X.\"Pagamento\", '')) LIKE :WordSearch\n"
    " ORDER BY X.\"Seq.\"");

} // namespace korva::award::sql
