#pragma once

// The statements of adding purchase requests to a quotation and of taking
// them out again: the pending requests by family and group or by batch, the
// BRC and approval-rule checks, the contract suppliers, and the routines that
// move requests under the quotation's lock.

#include <QString>

namespace korva::quotation::solicitacao {

// The companies the user may see, and "all" (0).
inline const QString empresasSql = QStringLiteral(
    "SELECT /*PRG# 7129*/ e.codigo_empresa,\n"
    "       '(' || lpad(e.codigo_empresa::text, 2, '0') || ') ' || e.razao_social AS razao_social\n"
    "  FROM korva.empresas_permitidas e\n"
    " ORDER BY 2");

// A pending request: approved, to be bought by quotation, not written off,
// in no purchase process, of a company the user may see; of the chosen
// company (0 = any) and of the ticked types. Shared by both lists.
#define KORVA_SOLICITACAO_PENDENTE                                                                 \
    "   AND SOL.ANO_PROCESSO       IS NULL\n"                                                      \
    "   AND SOL.NUMERO_PROCESSO    IS NULL\n"                                                      \
    "   AND SOL.FORMA              = 1\n"                                                          \
    "   AND SOL.APROVADO           = 'S'\n"                                                        \
    "   AND SOL.DATA_BAIXA IS NULL AND SOL.USUARIO_BAIXA IS NULL\n"                                \
    "   AND SOL.CODIGO_EMPRESA IN (SELECT EP.CODIGO_EMPRESA FROM KORVA.EMPRESAS_PERMITIDAS EP)\n"   \
    "   AND (CAST(:CODIGO_EMPRESA AS numeric) = 0 OR SOL.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric))\n" \
    "   AND ((SOL.TIPO = 1 AND :ESTOQUE = 'S') OR (SOL.TIPO = 2 AND :APLICACAO_DIRETA = 'S'))\n"

// Master list. Tab 0: the families and groups of pending single requests;
// tab 1: the closed batches with pending requests. :PARES, when not empty,
// keeps only these "family-group" pairs (what the request filter left).
inline const QString familiaGrupoSql = QStringLiteral(
    "SELECT /*PRG# 7129*/ X.*\n"
    "  FROM (SELECT DISTINCT M.CODIGO_FAMILIA, FA.NOME AS NOME_FAMILIA, M.CODIGO_GRUPO, G.NOME AS NOME_GRUPO,\n"
    "               NULL::numeric AS CODIGO_EMPRESA, NULL::numeric AS ID_SOLICITACAO_LOTE,\n"
    "               NULL::numeric AS ANO, NULL::date AS DATA_SOLICITACAO, NULL::varchar AS DESCRICAO\n"
    "          FROM KORVA_MAT.SOLICITACAO_COMPRA SOL\n"
    "          JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = SOL.CODIGO_MATERIAL\n"
    "          JOIN KORVA_MAT.FAMILIA FA ON FA.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
    "          JOIN KORVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
    "         WHERE CAST(:ABA AS integer) = 0\n"
    "           AND SOL.ID_SOLICITACAO_LOTE IS NULL\n"
    KORVA_SOLICITACAO_PENDENTE
    "           AND (COALESCE(:PARES, '') = ''\n"
    "                OR M.CODIGO_FAMILIA || '-' || M.CODIGO_GRUPO = ANY (string_to_array(:PARES, ',')))\n"
    "        UNION ALL\n"
    "        SELECT 0, NULL, 0, NULL, L.CODIGO_EMPRESA, L.ID_SOLICITACAO_LOTE,\n"
    "               EXTRACT(YEAR FROM L.DATA_SOLICITACAO)::numeric, L.DATA_SOLICITACAO, L.DESCRICAO\n"
    "          FROM KORVA_MAT.SOLICITACAO_LOTE L\n"
    "         WHERE CAST(:ABA AS integer) = 1\n"
    "           AND L.DATA_FECHAMENTO IS NOT NULL AND L.USUARIO_FECHAMENTO IS NOT NULL\n"
    "           AND EXISTS (SELECT 1 FROM KORVA_MAT.V_SOLICITACAO_COMPRA_USUARIO SOL\n"
    "                        WHERE SOL.ID_SOLICITACAO_LOTE = L.ID_SOLICITACAO_LOTE\n"
    KORVA_SOLICITACAO_PENDENTE
    "                      )) X\n"
    " ORDER BY X.NOME_FAMILIA, X.NOME_GRUPO, X.ID_SOLICITACAO_LOTE");

// The pending requests of the master row: family and group (0 = any) and
// batch (none = single requests), with or without a contract in force.
inline const QString solicitacaoPendenteSql = QStringLiteral(
    "SELECT /*PRG# 7129*/ SOL.CODIGO_EMPRESA, SOL.ANO_SOLICITACAO, SOL.NUMERO_SOLICITACAO,\n"
    "       SOL.ANO_SOLICITACAO || '/' || SOL.NUMERO_SOLICITACAO AS SOLICITACAO,\n"
    "       CASE WHEN SOL.ID_SOLICITACAO_LOTE IS NOT NULL THEN 'L'\n"
    "            WHEN SOL.ORIGEM = 'P' THEN 'P' ELSE 'C' END AS ORIGEM,\n"
    "       SOL.ID_SOLICITACAO_LOTE, SOL.DATA, SOL.CODIGO_MATERIAL, M.NOME AS NOME_MATERIAL,\n"
    "       SOL.CODIGO_UNIDADE_MEDIDA, SOL.QUANTIDADE, SOL.TIPO, SOL.PRIORIDADE, SOL.MARCA,\n"
    "       SOL.CODIGO_FUNCIONARIO, FU.NOME AS NOME_FUNCIONARIO, left(SOL.USO_INTERNO, 150) AS USO_INTERNO,\n"
    "       M.CODIGO_FAMILIA, M.CODIGO_GRUPO, COALESCE(M.ID_TIPO_MATERIAL_BRC, 0) AS ID_TIPO_MATERIAL_BRC,\n"
    "       SOL.CODIGO_OBJETO_CUSTO_ORCAMENTO,\n"
    "       CASE WHEN CT.CODIGO_MATERIAL IS NULL THEN 0 ELSE 1 END AS CONTRATO\n"
    "  FROM KORVA_MAT.SOLICITACAO_COMPRA SOL\n"
    "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = SOL.CODIGO_MATERIAL\n"
    "  LEFT JOIN KORVA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = SOL.CODIGO_FUNCIONARIO\n"
    "  LEFT JOIN LATERAL (SELECT CI.CODIGO_MATERIAL\n"
    "                       FROM KORVA_MAT.CONTRATO_FORNECEDOR C\n"
    "                       JOIN KORVA_MAT.CONTRATO_FORNECEDOR_ITEM CI\n"
    "                         ON CI.ID_CONTRATO_FORNECEDOR = C.ID_CONTRATO_FORNECEDOR\n"
    "                      WHERE CI.CODIGO_MATERIAL = SOL.CODIGO_MATERIAL\n"
    "                        AND C.CODIGO_EMPRESA = SOL.CODIGO_EMPRESA\n"
    "                        AND C.SITUACAO = 'A' AND C.DATA_BAIXA IS NULL\n"
    "                        AND C.DATA_VALIDADE >= CURRENT_DATE\n"
    "                      LIMIT 1) CT ON true\n"
    " WHERE (CAST(:CODIGO_FAMILIA AS numeric) = 0 OR M.CODIGO_FAMILIA = CAST(:CODIGO_FAMILIA AS numeric))\n"
    "   AND (CAST(:CODIGO_GRUPO AS numeric) = 0 OR M.CODIGO_GRUPO = CAST(:CODIGO_GRUPO AS numeric))\n"
    "   AND ((CAST(:CHAVE AS numeric) IS NULL AND SOL.ID_SOLICITACAO_LOTE IS NULL)\n"
    "        OR SOL.ID_SOLICITACAO_LOTE = CAST(:CHAVE AS numeric))\n"
    KORVA_SOLICITACAO_PENDENTE
    "   AND ((CT.CODIGO_MATERIAL IS NULL AND :SEM_CONTRATO = 'S')\n"
    "        OR (CT.CODIGO_MATERIAL IS NOT NULL AND :COM_CONTRATO = 'S'))\n"
    " ORDER BY SOL.ANO_SOLICITACAO, SOL.NUMERO_SOLICITACAO");

#undef KORVA_SOLICITACAO_PENDENTE

inline const QString ativarAlcadasSql = QStringLiteral(
    "select coalesce(ativar_alcadas_compras,0) ativar_alcadas_compra "
    "from korva_mat.parametro_materiais where codigo_empresa = :codigo_empresa");

// The first request already in the process, with its family, group and cost object.
inline const QString primeiraSolicitacaoSql = QStringLiteral(
    "SELECT /*PRG# 7129*/ S.TIPO, COALESCE(S.CODIGO_OBJETO_CUSTO_ORCAMENTO, 0) AS CODIGO_OBJETO_CUSTO,\n"
    "       M.CODIGO_FAMILIA, M.CODIGO_GRUPO\n"
    "  FROM KORVA_MAT.SOLICITACAO_COMPRA S\n"
    "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = S.CODIGO_MATERIAL\n"
    " WHERE S.ANO_PROCESSO = :ano_processo AND S.NUMERO_PROCESSO = :numero_processo\n"
    " ORDER BY S.ANO_SOLICITACAO, S.NUMERO_SOLICITACAO\n"
    " LIMIT 1");

inline const QString familiaGrupoNomesSql = QStringLiteral(
    "SELECT FA.NOME AS NOME_FAMILIA, G.NOME AS NOME_GRUPO\n"
    "  FROM KORVA_MAT.FAMILIA FA\n"
    "  LEFT JOIN KORVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = FA.CODIGO_FAMILIA AND G.CODIGO_GRUPO = :codigo_grupo\n"
    " WHERE FA.CODIGO_FAMILIA = :codigo_familia");

inline const QString objetoCustoNomeSql = QStringLiteral(
    "SELECT DESCRICAO FROM KORVA_GER.OBJETO_CUSTO WHERE CODIGO_OBJETO_CUSTO = :codigo_objeto_custo");

// Whether the company has a rule for stock requests of a family and group.
inline const QString regraGrupoSql = QStringLiteral(
    "SELECT 1 FROM KORVA_GER.ALCADA_WF W\n"
    "  JOIN KORVA_GER.ALCADA_WF_GRUPO a ON a.ID_ALCADA_WF = W.ID_ALCADA_WF\n"
    " WHERE W.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND a.CODIGO_FAMILIA = :codigo_familia AND a.CODIGO_GRUPO = :codigo_grupo\n"
    " LIMIT 1");

// Levels of this family and group's flat rules that the first request's
// family and group do not have.
inline const QString divergenciaGrupoSql = QStringLiteral(
    "SELECT a.NIVEL_1, a.NIVEL_2, a.NIVEL_3, a.NIVEL_4\n"
    "  FROM KORVA_GER.ALCADA_WF W JOIN KORVA_GER.ALCADA_WF_GRUPO a ON a.ID_ALCADA_WF = W.ID_ALCADA_WF\n"
    " WHERE W.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND a.CODIGO_FAMILIA = :codigo_familia AND a.CODIGO_GRUPO = :codigo_grupo\n"
    "   and a.alcada_valor = 0 \n"
    "EXCEPT\n"
    "SELECT a.NIVEL_1, a.NIVEL_2, a.NIVEL_3, a.NIVEL_4\n"
    "  FROM KORVA_GER.ALCADA_WF W JOIN KORVA_GER.ALCADA_WF_GRUPO a ON a.ID_ALCADA_WF = W.ID_ALCADA_WF\n"
    " WHERE W.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND a.CODIGO_FAMILIA = :familia_primeira AND a.CODIGO_GRUPO = :grupo_primeira\n"
    "   and a.alcada_valor = 0 ");

// The same for the value bands of by-value rules.
inline const QString divergenciaGrupoValorSql = QStringLiteral(
    "SELECT V.ALCADA_VALOR, V.NIVEL_1, V.NIVEL_2, V.NIVEL_3, V.NIVEL_4\n"
    "  FROM KORVA_GER.ALCADA_WF W JOIN KORVA_GER.ALCADA_WF_GRUPO a ON a.ID_ALCADA_WF = W.ID_ALCADA_WF\n"
    "  JOIN KORVA_GER.ALCADA_WF_GRUPO_VALOR V ON V.ID_ALCADA_WF_GRUPO = a.ID_ALCADA_WF_GRUPO\n"
    " WHERE W.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND a.CODIGO_FAMILIA = :codigo_familia AND a.CODIGO_GRUPO = :codigo_grupo\n"
    "   and a.alcada_valor = 1 \n"
    "EXCEPT\n"
    "SELECT V.ALCADA_VALOR, V.NIVEL_1, V.NIVEL_2, V.NIVEL_3, V.NIVEL_4\n"
    "  FROM KORVA_GER.ALCADA_WF W JOIN KORVA_GER.ALCADA_WF_GRUPO a ON a.ID_ALCADA_WF = W.ID_ALCADA_WF\n"
    "  JOIN KORVA_GER.ALCADA_WF_GRUPO_VALOR V ON V.ID_ALCADA_WF_GRUPO = a.ID_ALCADA_WF_GRUPO\n"
    " WHERE W.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND a.CODIGO_FAMILIA = :familia_primeira AND a.CODIGO_GRUPO = :grupo_primeira\n"
    "   and a.alcada_valor = 1 ");

inline const QString regraCustoSql = QStringLiteral(
    "SELECT 1 FROM KORVA_GER.ALCADA_WF W\n"
    "  JOIN KORVA_GER.ALCADA_WF_CUSTO a ON a.ID_ALCADA_WF = W.ID_ALCADA_WF\n"
    " WHERE W.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND a.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo\n"
    " LIMIT 1");

inline const QString divergenciaCustoSql = QStringLiteral(
    "SELECT a.NIVEL_1, a.NIVEL_2, a.NIVEL_3, a.NIVEL_4\n"
    "  FROM KORVA_GER.ALCADA_WF W JOIN KORVA_GER.ALCADA_WF_CUSTO a ON a.ID_ALCADA_WF = W.ID_ALCADA_WF\n"
    " WHERE W.CODIGO_EMPRESA = :codigo_empresa AND a.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo\n"
    "   and a.alcada_valor = 0 \n"
    "EXCEPT\n"
    "SELECT a.NIVEL_1, a.NIVEL_2, a.NIVEL_3, a.NIVEL_4\n"
    "  FROM KORVA_GER.ALCADA_WF W JOIN KORVA_GER.ALCADA_WF_CUSTO a ON a.ID_ALCADA_WF = W.ID_ALCADA_WF\n"
    " WHERE W.CODIGO_EMPRESA = :codigo_empresa AND a.CODIGO_OBJETO_CUSTO = :custo_primeira\n"
    "   and a.alcada_valor = 0 ");

inline const QString divergenciaCustoValorSql = QStringLiteral(
    "SELECT V.ALCADA_VALOR, V.NIVEL_1, V.NIVEL_2, V.NIVEL_3, V.NIVEL_4\n"
    "  FROM KORVA_GER.ALCADA_WF W JOIN KORVA_GER.ALCADA_WF_CUSTO a ON a.ID_ALCADA_WF = W.ID_ALCADA_WF\n"
    "  JOIN KORVA_GER.ALCADA_WF_CUSTO_VALOR V ON V.ID_ALCADA_WF_CUSTO = a.ID_ALCADA_WF_CUSTO\n"
    " WHERE W.CODIGO_EMPRESA = :codigo_empresa AND a.CODIGO_OBJETO_CUSTO = :codigo_objeto_custo\n"
    "   and a.alcada_valor = 1 \n"
    "EXCEPT\n"
    "SELECT V.ALCADA_VALOR, V.NIVEL_1, V.NIVEL_2, V.NIVEL_3, V.NIVEL_4\n"
    "  FROM KORVA_GER.ALCADA_WF W JOIN KORVA_GER.ALCADA_WF_CUSTO a ON a.ID_ALCADA_WF = W.ID_ALCADA_WF\n"
    "  JOIN KORVA_GER.ALCADA_WF_CUSTO_VALOR V ON V.ID_ALCADA_WF_CUSTO = a.ID_ALCADA_WF_CUSTO\n"
    " WHERE W.CODIGO_EMPRESA = :codigo_empresa AND a.CODIGO_OBJETO_CUSTO = :custo_primeira\n"
    "   and a.alcada_valor = 1 ");

// A participant's BRC homologation and whether it covers a material type
// (id_homolog_fornec_material null: it does not).
inline const QString tipoMaterialHomologBrcSql = QStringLiteral(
    "SELECT /*PRG# 7129*/ F.CODIGO_FORNECEDOR, COALESCE(F.NOME_FANTASIA, F.RAZAO_SOCIAL) AS NOME_FORNECEDOR,\n"
    "       HM.ID_HOMOLOG_FORNEC_MATERIAL\n"
    "  FROM KORVA_MAT.BRC_HOMOLOG_FORNECEDOR H\n"
    "  JOIN KORVA_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = H.CODIGO_FORNECEDOR\n"
    "  LEFT JOIN KORVA_MAT.BRC_HOMOLOG_FORNEC_MATERIAL HM\n"
    "    ON HM.ID_HOMOLOG_FORNECEDOR = H.ID_HOMOLOG_FORNECEDOR AND HM.ID_TIPO_MATERIAL_BRC = :id_tipo_material_brc\n"
    " WHERE H.ID_HOMOLOG_FORNECEDOR = :id_homolog_fornecedor");

inline const QString tipoMaterialBrcSql = QStringLiteral(
    "SELECT DESCRICAO FROM KORVA_MAT.BRC_TIPO_MATERIAL WHERE ID_TIPO_MATERIAL_BRC = :id_tipo_material_brc");

// Suppliers with a contract in force for the material that do not take part yet.
inline const QString fornecedoresContratoSql = QStringLiteral(
    "SELECT DISTINCT C.CODIGO_FORNECEDOR\n"
    "  FROM KORVA_MAT.CONTRATO_FORNECEDOR C\n"
    "  JOIN KORVA_MAT.CONTRATO_FORNECEDOR_ITEM CI ON CI.ID_CONTRATO_FORNECEDOR = C.ID_CONTRATO_FORNECEDOR\n"
    " WHERE CI.CODIGO_MATERIAL = :codigo_material\n"
    "   AND C.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND C.SITUACAO = 'A' AND C.DATA_BAIXA IS NULL AND C.DATA_VALIDADE >= CURRENT_DATE\n"
    "   AND NOT EXISTS (SELECT 1 FROM KORVA_MAT.COTACAO_COMPRA_FORNECEDOR CF\n"
    "                    WHERE CF.ID_COTACAO_COMPRA = :id_cotacao_compra\n"
    "                      AND CF.CODIGO_FORNECEDOR = C.CODIGO_FORNECEDOR)\n"
    " ORDER BY 1");

// Places left for contract suppliers: 5 less the highest position among the
// participants whose rows of the material come from a contract in force.
inline const QString vagasContratoSql = QStringLiteral(
    "SELECT 5 - COALESCE(max(CF.ORDEM), 0) AS VAGAS\n"
    "  FROM KORVA_MAT.COTACAO_COMPRA_FORNECEDOR CF\n"
    "  JOIN KORVA_MAT.COTACAO_COMPRA_MATERIAL CM ON CM.ID_COTACAO_COMPRA_FORNECEDOR = CF.ID_COTACAO_COMPRA_FORNECEDOR\n"
    "  JOIN KORVA_MAT.CONTRATO_FORNECEDOR_ITEM CI ON CI.ID_CONTRATO_FORNECEDOR_ITEM = CM.ID_CONTRATO_FORNECEDOR_ITEM\n"
    "  JOIN KORVA_MAT.CONTRATO_FORNECEDOR C ON C.ID_CONTRATO_FORNECEDOR = CI.ID_CONTRATO_FORNECEDOR\n"
    " WHERE CF.ID_COTACAO_COMPRA = :id_cotacao_compra\n"
    "   AND CM.CODIGO_MATERIAL = :codigo_material\n"
    "   AND C.CODIGO_EMPRESA = :codigo_empresa\n"
    "   AND C.SITUACAO = 'A' AND C.DATA_BAIXA IS NULL AND C.DATA_VALIDADE >= CURRENT_DATE");

// ---- taking requests out (the quotation window) ----

// Batch requests of the material in the process.
inline const QString solicitacaoAgrupadaSql = QStringLiteral(
    "SELECT /*PRG#7131*/ 1 FROM KORVA_MAT.SOLICITACAO_COMPRA S\n"
    " WHERE S.ANO_PROCESSO = :ano_processo AND S.NUMERO_PROCESSO = :numero_processo\n"
    "   AND S.CODIGO_MATERIAL = :codigo_material AND S.ID_SOLICITACAO_LOTE IS NOT NULL\n"
    " LIMIT 1");

// The material's requests in the process by batch (single requests together).
inline const QString verificaSolicitacaoSql = QStringLiteral(
    "SELECT /*PRG#7131*/ S.ID_SOLICITACAO_LOTE, count(*) AS contador\n"
    "  FROM KORVA_MAT.SOLICITACAO_COMPRA S\n"
    " WHERE S.ANO_PROCESSO = :ano_processo AND S.NUMERO_PROCESSO = :numero_processo\n"
    "   AND S.CODIGO_MATERIAL = :codigo_material\n"
    " GROUP BY S.ID_SOLICITACAO_LOTE");

// The search the buyer picks one of them in; the request number (unique
// across years) is the value taken.
inline QString pesquisaSolicitacoesSql(qlonglong ano, qlonglong numero, qlonglong material)
{
    return QStringLiteral(
               "SELECT CASE WHEN S.ID_SOLICITACAO_LOTE IS NOT NULL THEN 'Lote'\n"
               "            WHEN S.ORIGEM = 'P' THEN 'Padrão' ELSE 'Console' END AS \"Origem\",\n"
               "       S.ID_SOLICITACAO_LOTE AS \"Chave\",\n"
               "       lpad(S.ANO_SOLICITACAO::text, 4, '0') || '/' || S.NUMERO_SOLICITACAO AS \"Número\",\n"
               "       S.DATA::date AS \"Data\", S.QUANTIDADE AS \"Quantidade\",\n"
               "       S.CODIGO_FUNCIONARIO AS \"Código\", FU.NOME AS \"Solicitante\",\n"
               "       S.NUMERO_SOLICITACAO AS \"Nº Solicitação\"\n"
               "  FROM KORVA_MAT.SOLICITACAO_COMPRA S\n"
               "  LEFT JOIN KORVA_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = S.CODIGO_FUNCIONARIO\n"
               " WHERE S.ANO_PROCESSO = %1 AND S.NUMERO_PROCESSO = %2 AND S.CODIGO_MATERIAL = %3")
        .arg(ano)
        .arg(numero)
        .arg(material);
}

inline const QString anoSolicitacaoSql = QStringLiteral(
    "SELECT ANO_SOLICITACAO FROM KORVA_MAT.SOLICITACAO_COMPRA WHERE NUMERO_SOLICITACAO = :numero_solicitacao");

} // namespace korva::quotation::solicitacao
