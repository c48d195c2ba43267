#pragma once

// The statements of the order-sending window and of the purchase order it
// prints. Parameters are bound; the orders a report covers come through the
// helper table korva.clausula_in, each as "year/number" text so that orders
// of different years never mix.

#include <QString>

namespace korva::envio::sql {

// The approved orders of a purchase process, one row per order, with the
// supplier, how it wants to receive it (the participant's send format of the
// quotation, else the supplier's own preference) and whether to send it now
// (orders already sent start unticked). Kept in memory, never written back.
inline const QString fornecedores = QStringLiteral(
    "SELECT /*PRG#7131*/ F.codigo_fornecedor,\n"
    "       coalesce(nullif(btrim(F.nome_fantasia), ''), F.razao_social) AS razao_social_fornecedor,\n"
    "       F.e_mail AS e_mail_fornecedor, F.nome_vendedor, F.id_entidade,\n"
    "       CASE CF.formato_envio WHEN 'I' THEN 'Impresso' WHEN 'E' THEN 'E-Mail' WHEN 'W' THEN 'Web'\n"
    "            ELSE CASE F.forma_envio_cotacao WHEN 'F' THEN 'Impresso' ELSE 'E-Mail' END\n"
    "       END::varchar(20) AS forma_envio,\n"
    "       CASE WHEN O.enviada = 1 THEN 0 ELSE 1 END AS enviar_ordem,\n"
    "       O.enviada,\n"
    "       O.ano_ordem_compra, O.numero_ordem_compra,\n"
    "       O.ano_ordem_compra || '/' || O.numero_ordem_compra AS ordem_compra_fornecedor\n"
    "  FROM korva_mat.ordem_compra O\n"
    "  JOIN korva_mat.fornecedor F ON F.codigo_fornecedor = O.codigo_fornecedor\n"
    "  LEFT JOIN korva_mat.cotacao_compra C\n"
    "    ON C.ano_processo = O.ano_processo AND C.numero_processo = O.numero_processo\n"
    "  LEFT JOIN korva_mat.cotacao_compra_fornecedor CF\n"
    "    ON CF.id_cotacao_compra = C.id_cotacao_compra AND CF.codigo_fornecedor = O.codigo_fornecedor\n"
    " WHERE O.ano_processo = :ano_processo\n"
    "   AND O.numero_processo = :numero_processo\n"
    "   and O.aprovado           = 'S'\n"
    " ORDER BY O.ano_ordem_compra, O.numero_ordem_compra");

// The company of the process and the process as the buyer reads it.
inline const QString empresaProcesso = QStringLiteral(
    "SELECT /*PRG#7131*/ P.codigo_empresa, P.ano_processo || '/' || P.numero_processo AS processo_compra\n"
    "  FROM korva_mat.processo_compra P\n"
    " WHERE P.ano_processo = :ano_processo AND P.numero_processo = :numero_processo");

// The company and the buyer as the e-mail's placeholders name them. The
// buyer is the logged-on user's employee; without one those stay blank.
inline const QString dadosEmpresa = QStringLiteral(
    "SELECT /*PRG#7131*/ EN.nome AS nome_comprador,\n"
    "       coalesce(EN.e_mail, EMP.e_mail_comprador) AS e_mail_comprador,\n"
    "       EMP.razao_social AS razao_social_empresa,\n"
    "       concat(EMP.endereco, CASE WHEN EMP.numero IS NOT NULL THEN ', ' END, EMP.numero)\n"
    "         AS endereco_empresa,\n"
    "       EMP.fone AS fone_empresa,\n"
    "       PM.link_cotacao_web\n"
    "  FROM korva_fis.empresa EMP\n"
    "  LEFT JOIN korva_rh.funcionario FU ON upper(btrim(FU.username)) = upper(btrim(current_user))\n"
    "  LEFT JOIN korva_ven.entidade EN ON EN.id_entidade = FU.id_entidade\n"
    "  LEFT JOIN korva_mat.parametro_materiais PM ON PM.codigo_empresa = EMP.codigo_empresa\n"
    " WHERE EMP.codigo_empresa = :codigo_empresa");

// What one supplier's purchase-order e-mail needs: the order's key, the
// automatic text chosen for orders in the company's purchase parameters,
// the default sender of notification process 2, the supplier's entity and
// the company. No row when the automatic text or the process is missing.
inline const QString dadosEmail = QStringLiteral(
    "SELECT /*PRG#7131*/ (O.ANO_ORDEM_COMPRA::text || O.NUMERO_ORDEM_COMPRA::text)::numeric AS ID_ORDEM_COMPRA,\n"
    "       PM.ID_AUTO_TEXTO_ORDEM_COMPRA, AT.ASSUNTO, AT.MENSAGEM,\n"
    "       PN.REMETENTE_DEFAULT, F.ID_ENTIDADE,\n"
    "       F.RAZAO_SOCIAL, korva.formata_cnpj(F.CGC) AS CLIENTE_CNPJ,\n"
    "       PN.ID_PROCESSO_NOTIFICACAO,\n"
    "       EMP.CODIGO_EMPRESA, korva.formata_cnpj(EMP.CGC) AS CNPJ_EMPRESA,\n"
    "       EMP.RAZAO_SOCIAL AS NOME_EMPRESA, EMP.ENDERECO AS ENDERECO_EMPRESA,\n"
    "       EMP.CEP AS CEP_EMPRESA, CI.UF AS ESTADO_EMPRESA, CI.NOME AS CIDADE_EMPRESA,\n"
    "       PM.TAMANHO_MAXIMO_ANEXO\n"
    "  FROM korva_mat.ordem_compra O\n"
    "  JOIN korva_mat.fornecedor F ON F.codigo_fornecedor = O.codigo_fornecedor\n"
    "  JOIN korva_fis.empresa EMP ON EMP.codigo_empresa = O.codigo_empresa\n"
    "  LEFT JOIN korva_fin.cidade CI ON CI.codigo_cidade = EMP.codigo_cidade\n"
    "  JOIN korva_mat.parametro_materiais PM ON PM.codigo_empresa = O.codigo_empresa\n"
    "  JOIN korva.auto_texto AT ON AT.id_auto_texto = PM.id_auto_texto_ordem_compra\n"
    "  JOIN korva.processo_notificacao PN ON PN.id_processo_notificacao = 2\n"
    " WHERE O.codigo_empresa = :codigo_empresa\n"
    "   AND F.id_entidade = :id_entidade\n"
    "   AND O.ano_processo = :ano_processo AND O.numero_processo = :numero_processo\n"
    "   AND O.ano_ordem_compra = :ano_ordem_compra AND O.numero_ordem_compra = :numero_ordem_compra\n"
    "   and O.aprovado           = 'S'");

// Why a supplier's e-mail data has no row: the company's automatic text for
// orders and whether notification process 2 exists.
inline const QString motivoSemDadosEmail = QStringLiteral(
    "SELECT /*PRG#7131*/\n"
    "       (SELECT PM.id_auto_texto_ordem_compra FROM korva_mat.parametro_materiais PM\n"
    "         WHERE PM.codigo_empresa = :codigo_empresa) AS id_auto_texto_ordem_compra,\n"
    "       EXISTS (SELECT 1 FROM korva.processo_notificacao PN\n"
    "                WHERE PN.id_processo_notificacao = 2) AS tem_processo");

// The supplier entity's purchasing addresses ('CP'), joined by ";".
inline const QString emailsCompras = QStringLiteral(
    "SELECT /*PRG#7131*/ string_agg(btrim(EM.email), ';' ORDER BY EM.id_entidade_email)\n"
    "  FROM korva_ven.entidade_email EM\n"
    " WHERE EM.id_entidade = :id_entidade\n"
    "   AND EM.tipo_mail = 'CP'\n"
    "   AND btrim(EM.email) <> ''");

// The attachments marked to go to the suppliers of every request bound to
// the process (whatever year the request was made in), without their
// contents: each file is read when it is attached.
inline const QString anexos = QStringLiteral(
    "SELECT /*PRG#7131*/ a.id_solicitacao_compra_anexos, a.ano_solicitacao, a.numero_solicitacao,\n"
    "       a.nome_arquivo, a.observacao, a.enviar_fornecedor, a.usuario, a.data,\n"
    "       coalesce(octet_length(a.anexo), 0)::bigint AS tamanho\n"
    "  FROM korva_mat.solicitacao_compra_anexos a\n"
    "  JOIN korva_mat.solicitacao_compra s\n"
    "    ON s.ano_solicitacao = a.ano_solicitacao AND s.numero_solicitacao = a.numero_solicitacao\n"
    " WHERE s.ano_processo = :ano_processo\n"
    "   AND s.numero_processo = :numero_processo\n"
    "   AND a.enviar_fornecedor  = 1\n"
    " ORDER BY a.ano_solicitacao, a.numero_solicitacao, a.id_solicitacao_compra_anexos");

inline const QString conteudoAnexo = QStringLiteral(
    "SELECT /*PRG#7131*/ a.anexo FROM korva_mat.solicitacao_compra_anexos a\n"
    " WHERE a.id_solicitacao_compra_anexos = :id_solicitacao_compra_anexos");

// The purchase order report: one row per approved line of the orders under
// the helper key (:numero 0: all of them; else the one order :ano/:numero),
// ordered by order and material, with everything the order's heading and
// foot print repeated on each of its lines. What is worked out per order
// (totals, instalments, approvers, conditions) is worked out once per order.
inline const QString relatorio = QStringLiteral(
    "WITH ordem AS (\n"
    "  SELECT O.ano_ordem_compra, O.numero_ordem_compra,\n"
    "         T.subtotal, T.frete AS valor_frete, T.icms AS total_icms, T.ipi AS valor_ipi,\n"
    "         T.st AS total_st, T.descontos AS valor_descontos, T.acrescimos AS valor_acrescimos,\n"
    "         T.total AS total_ordem,\n"
    "         korva_mat.f_condicao_pagamento(O.ano_ordem_compra, O.numero_ordem_compra) AS condicao_ordem,\n"
    "         korva_mat.aprovadores_ordem_compra(O.ano_ordem_compra, O.numero_ordem_compra) AS aprovadores,\n"
    "         korva_mat.condicoes_compra_ordem(O.ano_ordem_compra, O.numero_ordem_compra) AS condicoes_compra\n"
    "    FROM korva_mat.ordem_compra O\n"
    "   CROSS JOIN LATERAL pkg_cotacao_compra.totais_ordem_compra(O.ano_ordem_compra,\n"
    "                                                              O.numero_ordem_compra) T\n"
    "   WHERE (O.ano_ordem_compra, O.numero_ordem_compra) IN\n"
    "         (SELECT split_part(c.caracter, '/', 1)::numeric, split_part(c.caracter, '/', 2)::numeric\n"
    "            FROM korva.clausula_in c WHERE c.chave = :chave AND c.caracter ~ '^[0-9]+/[0-9]+$')\n"
    "     AND (:numero = 0 OR (O.ano_ordem_compra = :ano AND O.numero_ordem_compra = :numero)))\n"
    "SELECT /*PRG#7131*/ O.ano_ordem_compra, O.numero_ordem_compra,\n"
    "       O.ano_ordem_compra || '/' || O.numero_ordem_compra AS ordem_compra,\n"
    "       O.data_emissao, IX.descricao AS moeda,\n"
    "       CASE IX.descricao WHEN 'DOLAR' THEN 'Total USD:' WHEN 'GUARANI' THEN 'Total GS:'\n"
    "            ELSE 'Total:' END AS rotulo_total,\n"
    "       CASE O.tipo_frete WHEN 'C' THEN 'CIF' WHEN 'F' THEN 'FOB' ELSE 'A Retirar' END AS tipo_frete,\n"
    "       (O.previsao_entrega - CASE WHEN PM.metodo_calc_prazo_entrega_oc = 'A' AND O.aprovado = 'S'\n"
    "                                  THEN coalesce(O.data_aprovado::date, O.data_emissao)\n"
    "                                  WHEN PM.metodo_calc_prazo_entrega_oc = 'V' THEN current_date\n"
    "                                  ELSE O.data_emissao END)\n"
    "         || ' Dia(s) (' || to_char(O.previsao_entrega, 'DD/MM/YYYY') || ')' AS prazo_entrega,\n"
    "       left(coalesce(OD.condicao_ordem, CP.descricao), 400) AS condicao_pagamento,\n"
    "       O.ano_processo || '/' || O.numero_processo AS processo_compra,\n"
    "       O.observacao,\n"
    "       coalesce(PM.imprime_prazo_pgto_oc, 'X') AS imprime_prazo_pgto_oc,\n"
    "       EMP.razao_social AS razao_social_empresa,\n"
    "       nullif(concat_ws(' - ', nullif(concat_ws(', ', EMP.endereco, EMP.numero), ''), EMP.bairro), '')\n"
    "         AS endereco_empresa,\n"
    "       nullif(concat_ws('   ', EMP.cep, nullif(concat_ws(' - ', CE.nome, CE.uf), '')), '')\n"
    "         AS municipio_empresa,\n"
    "       nullif(concat_ws('  /  ', EMP.fone, EMP.fax), '') AS fone_fax_empresa,\n"
    "       nullif(concat_ws('   /   ', korva.aplica_mascara(EMP.cgc, coalesce(K.mascara_cnpj,\n"
    "                                                                   '99.999.999/9999-99')),\n"
    "                        korva.so_numero(EMP.inscricao_estadual)), '') AS cnpj_ie_empresa,\n"
    "       EMP.razao_social AS faturar_para,\n"
    "       F.codigo_fornecedor || ' - ' || F.razao_social AS fornecedor,\n"
    "       nullif(concat_ws(' - ', nullif(concat_ws(', ', F.endereco, F.numero), ''), F.bairro), '')\n"
    "         AS endereco_fornecedor,\n"
    "       CASE WHEN F.tipo_pessoa = 'F' THEN korva.formata_cpf(F.cgc)\n"
    "            ELSE korva.aplica_mascara(F.cgc, coalesce(K.mascara_cnpj, '99.999.999/9999-99'))\n"
    "       END AS cnpj_fornecedor,\n"
    "       korva.aplica_mascara(F.inscricao_estadual, '999.999.999.999') AS ie_fornecedor,\n"
    "       nullif(concat_ws(' - ', CF.nome, CF.uf), '') AS cidade_fornecedor,\n"
    "       F.cep AS cep_fornecedor, F.nome_vendedor, F.fone AS fone_fornecedor,\n"
    "       F.fax AS fax_fornecedor, F.e_mail AS e_mail_fornecedor,\n"
    "       LE.descricao_local AS local_entrega,\n"
    "       nullif(concat_ws(', ', LE.endereco, LE.numero), '') AS endereco_entrega,\n"
    "       LE.bairro AS bairro_entrega, CL.uf AS estado_entrega, CL.nome AS municipio_entrega,\n"
    "       LE.cep AS cep_entrega,\n"
    "       PG.parcelas_data, PG.parcelas_dias, PG.parcelas_valor,\n"
    "       I.id_item_compra, I.codigo_material,\n"
    "       substr(coalesce(korva_mat.nome_material(I.codigo_material, O.codigo_fornecedor), M.nome), 1, 250)\n"
    "         AS nome_material,\n"
    "       I.marca, I.quantidade, I.codigo_unidade_medida AS unidade, I.valor_unitario,\n"
    "       I.percentual_ipi, I.valor_icms_st, I.percentual_icms,\n"
    "       round(I.valor_total, 2)\n"
    "         + round(I.quantidade * I.valor_unitario * I.percentual_icms / 100, 2)\n"
    "         + round(I.quantidade * I.valor_unitario * I.percentual_ipi / 100, 2)\n"
    "         + coalesce(I.valor_icms_st, 0) AS valor_linha,\n"
    "       korva_mat.solicitacoes_item_compra(I.id_item_compra) AS solicitacoes,\n"
    "       OD.subtotal, OD.valor_frete, OD.total_icms, OD.valor_ipi, OD.total_st, OD.valor_descontos,\n"
    "       OD.valor_acrescimos, OD.total_ordem, OD.aprovadores,\n"
    "       coalesce(FC.nome, O.usuario_criacao) AS comprador,\n"
    "       OD.condicoes_compra\n"
    "  FROM ordem OD\n"
    "  JOIN korva_mat.ordem_compra O\n"
    "    ON O.ano_ordem_compra = OD.ano_ordem_compra AND O.numero_ordem_compra = OD.numero_ordem_compra\n"
    "  JOIN korva_mat.item_compra I\n"
    "    ON I.ano_ordem_compra = O.ano_ordem_compra AND I.numero_ordem_compra = O.numero_ordem_compra\n"
    "  JOIN korva_mat.material M ON M.codigo_material = I.codigo_material\n"
    "  JOIN korva_mat.fornecedor F ON F.codigo_fornecedor = O.codigo_fornecedor\n"
    "  JOIN korva_fis.empresa EMP ON EMP.codigo_empresa = O.codigo_empresa\n"
    "  LEFT JOIN korva.config_korva K ON true\n"
    "  LEFT JOIN korva_fin.indice IX ON IX.codigo_indice = O.codigo_indice\n"
    "  LEFT JOIN korva_fin.cidade CE ON CE.codigo_cidade = EMP.codigo_cidade\n"
    "  LEFT JOIN korva_fin.cidade CF ON CF.codigo_cidade = F.codigo_cidade\n"
    "  LEFT JOIN korva_mat.parametro_materiais PM ON PM.codigo_empresa = O.codigo_empresa\n"
    "  LEFT JOIN korva_mat.local_entrega LE ON LE.sequencial_local_entrega = O.sequencial_local_entrega\n"
    "  LEFT JOIN korva_fin.cidade CL ON CL.codigo_cidade = LE.codigo_cidade\n"
    "  LEFT JOIN korva_mat.cotacao_compra CC\n"
    "    ON CC.ano_processo = O.ano_processo AND CC.numero_processo = O.numero_processo\n"
    "  LEFT JOIN korva_mat.cotacao_compra_fornecedor CCF\n"
    "    ON CCF.id_cotacao_compra = CC.id_cotacao_compra AND CCF.codigo_fornecedor = O.codigo_fornecedor\n"
    "  LEFT JOIN korva_mat.condicao_pagamento_compra CP\n"
    "    ON CP.id_condicao_pagamento_compra = CCF.id_condicao_pagamento_compra\n"
    "  LEFT JOIN LATERAL (SELECT f.nome FROM korva_rh.funcionario f\n"
    "                      WHERE upper(btrim(f.username)) = upper(btrim(O.usuario_criacao))\n"
    "                      LIMIT 1) FC ON true\n"
    "  LEFT JOIN LATERAL (\n"
    "         SELECT string_agg(to_char(pg.data_vencimento, 'DD/MM/YYYY'), E'\\n'\n"
    "                           ORDER BY fp.dias, pg.data_vencimento) AS parcelas_data,\n"
    "                string_agg(coalesce(fp.dias, 0)::text, E'\\n'\n"
    "                           ORDER BY fp.dias, pg.data_vencimento) AS parcelas_dias,\n"
    "                string_agg(korva.formata_valor(pg.valor_parcela), E'\\n'\n"
    "                           ORDER BY fp.dias, pg.data_vencimento) AS parcelas_valor\n"
    "           FROM korva_mat.pagamento_compra pg\n"
    "           LEFT JOIN korva_mat.forma_pagamento fp ON fp.codigo_forma_pagamento = pg.codigo_forma_pagamento\n"
    "          WHERE pg.ano_processo = O.ano_processo AND pg.numero_processo = O.numero_processo\n"
    "            AND pg.codigo_fornecedor = O.codigo_fornecedor) PG ON true\n"
    " WHERE I.aprovado                 = 1\n"
    " ORDER BY O.ano_ordem_compra, O.numero_ordem_compra, I.codigo_material, I.id_item_compra");

} // namespace korva::envio::sql
