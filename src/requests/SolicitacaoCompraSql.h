/*
 * Holds, as Qt string constants, the SQL that the purchase request screens run: the two status
 * lists, the insert, the guarded update and delete, and the lookups and searches of materials,
 * warehouses, accounts, cost objects, employees and service orders. Values arrive as named
 * parameters, most of them cast to numeric inside the SQL. The search texts carry %1 and %2 slots
 * that callers fill with QString::arg before running them. Three macros build shared conditions by
 * joining string literals at compile time, and they are undefined after use. Where lista tells
 * waiting rows from approved ones by DATA_APROVACAO, listaComBaixa keeps every status except the
 * written-off one to rows whose DATA_BAIXA is null.
 */
#pragma once

// Statements of the purchase request record: the list, its write-back, the
// checks of its rules and the figures of a material.

#include <QString>

namespace korva::solicitacao::sql {

// The request list by status. Each status box binds 'S' (ticked) or 'N'; a
// row is listed when it meets one ticked status. Company 0 lists every
// company the user may see (the view shows no other).
inline const QString lista = QStringLiteral(
    "SELECT /*PRG# 2073*/ S.*\n"
    "  FROM KORVA_MAT.V_SOLICITACAO_COMPRA_ABERTO S\n"
    " WHERE S.CODIGO_EMPRESA = CASE WHEN CAST(:CODIGO_EMPRESA AS numeric) = 0 THEN S.CODIGO_EMPRESA\n"
    "                               ELSE CAST(:CODIGO_EMPRESA AS numeric) END\n"
    "   AND (   (:AGUARDANDO = 'S' AND S.APROVADO = 'P' AND S.DATA_APROVACAO IS NULL)\n"
    "        OR (:APROVADA = 'S' AND S.APROVADO = 'S' AND COALESCE(S.NUMERO_PROCESSO, 0) = 0\n"
    "            AND S.DATA_APROVACAO IS NOT NULL)\n"
    "        OR (:NAO_APROVADA = 'S' AND S.APROVADO = 'N' AND S.DATA_BAIXA IS NULL)\n"
    "        OR (:EM_COMPRA = 'S' AND COALESCE(S.NUMERO_PROCESSO, 0) <> 0 AND S.ORDEM_COMPRA = 0)\n"
    "        OR (:COMPRADA = 'S' AND S.ORDEM_COMPRA > 0))\n"
    "/*FILTRO*/\n");

// The same list when requests can be written off: only the written-off
// status lists written-off requests.
inline const QString listaComBaixa = QStringLiteral(
    "SELECT /*PRG# 2073*/ S.*\n"
    "  FROM KORVA_MAT.V_SOLICITACAO_COMPRA_ABERTO S\n"
    " WHERE S.CODIGO_EMPRESA = CASE WHEN CAST(:CODIGO_EMPRESA AS numeric) = 0 THEN S.CODIGO_EMPRESA\n"
    "                               ELSE CAST(:CODIGO_EMPRESA AS numeric) END\n"
    "   AND (   (:AGUARDANDO = 'S' AND S.APROVADO = 'P' AND S.DATA_BAIXA IS NULL)\n"
    "        OR (:APROVADA = 'S' AND S.APROVADO = 'S' AND COALESCE(S.NUMERO_PROCESSO, 0) = 0\n"
    "            AND S.DATA_BAIXA IS NULL)\n"
    "        OR (:NAO_APROVADA = 'S' AND S.APROVADO = 'N' AND S.DATA_BAIXA IS NULL)\n"
    "        OR (:EM_COMPRA = 'S' AND COALESCE(S.NUMERO_PROCESSO, 0) <> 0 AND S.ORDEM_COMPRA = 0\n"
    "            AND S.DATA_BAIXA IS NULL)\n"
    "        OR (:COMPRADA = 'S' AND S.ORDEM_COMPRA > 0 AND S.DATA_BAIXA IS NULL)\n"
    "        OR (:BAIXADA = 'S' AND S.DATA_BAIXA IS NOT NULL))\n"
    "/*FILTRO*/\n");

// Adds one request row, with the year and number taken as given, so the caller must set them
// first; nothing here draws a value from the database. The single parameter
// :CODIGO_OBJETO_CUSTO_ORCAMENTO fills both CODIGO_OBJETO_CUSTO and CODIGO_OBJETO_CUSTO_ORCAMENTO,
// and altera does the same, so after any write from these statements the two columns hold one
// value. DATA_APROVACAO is written from its parameter like any other column.
inline const QString insere = QStringLiteral(
    "INSERT INTO KORVA_MAT.SOLICITACAO_COMPRA\n"
    "  (ANO_SOLICITACAO, NUMERO_SOLICITACAO, CODIGO_OBJETO_CUSTO, CODIGO_MATERIAL, ANO_PROCESSO,\n"
    "   NUMERO_PROCESSO, DATA, QUANTIDADE, PREVISAO_ENTREGA, APROVADO, AUTORIZANTE, MARCA,\n"
    "   CODIGO_USUARIO, TIPO, FORMA, CODIGO_OBJETO_CUSTO_ORCAMENTO, CODIGO_EMPENHO, OBSERVACAO,\n"
    "   CODIGO_FUNCIONARIO, USO_INTERNO, CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA, DATA_APROVACAO,\n"
    "   PRIORIDADE, CODIGO_ALMOXARIFADO, SEQUENCIAL_ORDEM_SERVICO)\n"
    "VALUES\n"
    "  (:ANO_SOLICITACAO, :NUMERO_SOLICITACAO, :CODIGO_OBJETO_CUSTO_ORCAMENTO, :CODIGO_MATERIAL,\n"
    "   :ANO_PROCESSO, :NUMERO_PROCESSO, :DATA, :QUANTIDADE, :PREVISAO_ENTREGA, :APROVADO,\n"
    "   :AUTORIZANTE, :MARCA, :CODIGO_USUARIO, :TIPO, :FORMA, :CODIGO_OBJETO_CUSTO_ORCAMENTO,\n"
    "   :CODIGO_EMPENHO, :OBSERVACAO, :CODIGO_FUNCIONARIO, :USO_INTERNO, :CODIGO_UNIDADE_MEDIDA,\n"
    "   :CODIGO_EMPRESA, :DATA_APROVACAO, :PRIORIDADE, :CODIGO_ALMOXARIFADO,\n"
    "   :SEQUENCIAL_ORDEM_SERVICO)");

// A change is written only while the request is as the screen read it: not
// approved, refused, bound to a process or written off in the meantime.
inline const QString altera = QStringLiteral(
    "UPDATE KORVA_MAT.SOLICITACAO_COMPRA SET\n"
    "  ANO_SOLICITACAO = :ANO_SOLICITACAO, NUMERO_SOLICITACAO = :NUMERO_SOLICITACAO,\n"
    "  CODIGO_OBJETO_CUSTO = :CODIGO_OBJETO_CUSTO_ORCAMENTO, CODIGO_MATERIAL = :CODIGO_MATERIAL,\n"
    "  DATA = :DATA, QUANTIDADE = :QUANTIDADE, PREVISAO_ENTREGA = :PREVISAO_ENTREGA,\n"
    "  APROVADO = :APROVADO, MARCA = :MARCA, CODIGO_USUARIO = :CODIGO_USUARIO, TIPO = :TIPO,\n"
    "  FORMA = :FORMA, CODIGO_OBJETO_CUSTO_ORCAMENTO = :CODIGO_OBJETO_CUSTO_ORCAMENTO,\n"
    "  CODIGO_EMPENHO = :CODIGO_EMPENHO, OBSERVACAO = :OBSERVACAO,\n"
    "  CODIGO_FUNCIONARIO = :CODIGO_FUNCIONARIO, USO_INTERNO = :USO_INTERNO,\n"
    "  CODIGO_UNIDADE_MEDIDA = :CODIGO_UNIDADE_MEDIDA, CODIGO_EMPRESA = :CODIGO_EMPRESA,\n"
    "  PRIORIDADE = :PRIORIDADE, CODIGO_ALMOXARIFADO = :CODIGO_ALMOXARIFADO,\n"
    "  SEQUENCIAL_ORDEM_SERVICO = :SEQUENCIAL_ORDEM_SERVICO\n"
    "WHERE ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO AND NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO\n"
    "  AND APROVADO IS NOT DISTINCT FROM :OLD_APROVADO\n"
    "  AND DATA_APROVACAO IS NOT DISTINCT FROM CAST(:OLD_DATA_APROVACAO AS date)\n"
    "  AND NUMERO_PROCESSO IS NOT DISTINCT FROM CAST(:OLD_NUMERO_PROCESSO AS numeric)\n"
    "  AND DATA_BAIXA IS NOT DISTINCT FROM CAST(:OLD_DATA_BAIXA AS timestamp)");

// Deletes a request by its old key only while its approval flag and process number are still what
// the screen read. IS NOT DISTINCT FROM lets a null match a null, so a request never bound to a
// process matches a null :OLD_NUMERO_PROCESSO. Unlike altera, it does not compare the approval or
// write-off dates. A request changed in between matches no row, and nothing is deleted. The
// attachments live in another table, which excluiAnexos clears.
inline const QString exclui = QStringLiteral(
    "DELETE FROM KORVA_MAT.SOLICITACAO_COMPRA\n"
    "WHERE ANO_SOLICITACAO = :OLD_ANO_SOLICITACAO AND NUMERO_SOLICITACAO = :OLD_NUMERO_SOLICITACAO\n"
    "  AND APROVADO IS NOT DISTINCT FROM :OLD_APROVADO\n"
    "  AND NUMERO_PROCESSO IS NOT DISTINCT FROM CAST(:OLD_NUMERO_PROCESSO AS numeric)");

// Removes every attachment row of one request. It takes positional parameters, $1 for the year and
// $2 for the number, so they are bound by order rather than by name, unlike the other statements
// here. A request with no attachments deletes nothing.
inline const QString excluiAnexos = QStringLiteral(
    "DELETE FROM korva_mat.solicitacao_compra_anexos "
    "WHERE ano_solicitacao = $1 AND numero_solicitacao = $2");

// Returns the type of a material's most recent block-history entry: the latest date wins, and on
// equal dates the higher id wins. LIMIT 1 gives one row, or none for a material with no history.
// pesquisaMaterial reads the same entry in the same order. It hides a material whose latest type
// is 'B' and counts no history as 'L', so an unblocked material passes.
inline const QString bloqueio = QStringLiteral(
    "select /*PRG# 2073*/ tipo from korva_mat.historico_bloqueio_material\n"
    " where codigo_material = :codigo_material\n"
    " order by data desc, id_historico_bloqueio_material desc\n"
    " limit 1");

// Active warehouses of the company holding the material (0: any material).
inline const QString almoxarifadoMaterial = QStringLiteral(
    "SELECT E.ATIVO\n"
    "  FROM KORVA_MAT.V_ALMOXARIFADO A\n"
    "  JOIN KORVA_MAT.ESTOQUE E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO\n"
    " WHERE A.CODIGO_ALMOXARIFADO = CAST(:CODIGO_ALMOXARIFADO AS numeric)\n"
    "   AND A.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric)\n"
    "   AND (CAST(:CODIGO_MATERIAL AS numeric) = 0\n"
    "        OR E.CODIGO_MATERIAL = CAST(:CODIGO_MATERIAL AS numeric))\n"
    " ORDER BY E.ATIVO DESC");

// Accounting accounts that belong to a company: its own and those of the
// companies it is a branch of.
#define KORVA_CONTA_DA_EMPRESA(alias, empresa)                                                     \
    "(" alias ".CODIGO_EMPRESA = CAST(" empresa " AS numeric) OR " alias ".CODIGO_EMPRESA IN "   \
    "(SELECT F.CODIGO_EMPRESA FROM KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = CAST("     \
    empresa " AS numeric)))"

// The material with the settings of its group, family and identification.
inline const QString material = QStringLiteral(
    "SELECT M.CODIGO_MATERIAL, M.NOME, M.CODIGO_FAMILIA, FA.NOME AS FAMILIA, M.CODIGO_GRUPO,\n"
    "       G.NOME AS GRUPO, G.ATIVO AS GRUPO_ATIVO, M.CODIGO_ALMOXARIFADO,\n"
    "       COALESCE(M.APLICACAO_DIRETA, 0) AS APLICACAO_DIRETA, M.TIPO_MATERIAL, M.DATA_VISTO,\n"
    "       COALESCE(M.LEAD_TIME, 0) AS LEAD_TIME, COALESCE(I.COMPRA, 0) AS COMPRA,\n"
    "       COALESCE(I.CONFIRMA, 0) AS CONFIRMA, U.DESCRICAO AS UNIDADE_MEDIDA\n"
    "  FROM KORVA_MAT.MATERIAL M\n"
    "  JOIN KORVA_MAT.FAMILIA FA ON FA.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
    "  JOIN KORVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
    "  LEFT JOIN KORVA_MAT.IDENTIFICACAO I ON I.CODIGO_IDENTIFICACAO = M.CODIGO_IDENTIFICACAO\n"
    "  LEFT JOIN KORVA_MAT.CONVERSAO_UNIDADE C ON C.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
    "                                         AND C.UNIDADE_DEFAULT = 1\n"
    "  LEFT JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO\n"
    " WHERE M.CODIGO_MATERIAL = CAST(:CODIGO_MATERIAL AS numeric)");

// Stocked in the warehouse, in an active group the database user may request.
inline const QString materialNoAlmoxarifado = QStringLiteral(
    "SELECT 1\n"
    "  FROM KORVA_MAT.ESTOQUE E\n"
    "  JOIN KORVA_MAT.V_ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = E.CODIGO_ALMOXARIFADO\n"
    "  JOIN KORVA_MAT.MATERIAL M ON M.CODIGO_MATERIAL = E.CODIGO_MATERIAL\n"
    "  JOIN KORVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
    "  JOIN KORVA_MAT.GRUPO_USUARIO GU ON GU.CODIGO_FAMILIA = G.CODIGO_FAMILIA\n"
    "                                 AND GU.CODIGO_GRUPO = G.CODIGO_GRUPO\n"
    " WHERE E.CODIGO_MATERIAL = CAST(:CODIGO_MATERIAL AS numeric)\n"
    "   AND E.CODIGO_ALMOXARIFADO = CAST(:CODIGO_ALMOXARIFADO AS numeric)\n"
    "   AND G.ATIVO = 1\n"
    "   AND GU.USUARIO = TRIM(current_user) AND GU.SOLICITA_COMPRA = 1\n"
    "   AND (CAST(:TIPO AS numeric) <> 1 OR COALESCE(M.APLICACAO_DIRETA, 0) = 0)");

// The account of a stock request: the group's accounting account, or its
// stock account for the company.
inline const QString contaGrupo = QStringLiteral(
    "SELECT CC.CONTA\n"
    "  FROM KORVA_MAT.MATERIAL M\n"
    "  JOIN KORVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
    "  JOIN KORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = G.CONTA_CONTABIL\n"
    " WHERE M.CODIGO_MATERIAL = CAST(:CODIGO_MATERIAL AS numeric)");

// The stock account of the material's group, taken from the group's per-company settings.
// KORVA_CONTA_DA_EMPRESA("GC", ":CODIGO_EMPRESA") joins literals into (GC.CODIGO_EMPRESA =
// CAST(:CODIGO_EMPRESA AS numeric) OR GC.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM
// KORVA_FIS.FILIAL F WHERE F.CODIGO_EMPRESA_FILIAL = CAST(:CODIGO_EMPRESA AS numeric))). That
// condition admits the company's own row and its parents' rows, so several rows can come back. The
// ORDER BY sorts the own row as 0 and a parent's as 1, so the first row prefers company 2's own
// setting when asked for company 2.
inline const QString contaEstoqueGrupo = QStringLiteral(
    "SELECT CC.CONTA\n"
    "  FROM KORVA_MAT.MATERIAL M\n"
    "  JOIN KORVA_MAT.GRUPO_CONTA_CONTABIL GC ON GC.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
    "                                        AND GC.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
    "  JOIN KORVA_FIS.CONTA_CONTABIL CC ON CC.CODIGO_CONTA_CONTABIL = GC.CONTA_ESTOQUE\n"
    " WHERE M.CODIGO_MATERIAL = CAST(:CODIGO_MATERIAL AS numeric)\n"
    "   AND " KORVA_CONTA_DA_EMPRESA("GC", ":CODIGO_EMPRESA") "\n"
    " ORDER BY CASE WHEN GC.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric) THEN 0 ELSE 1 END");

// The cost object registered for a warehouse, read through the V_ALMOXARIFADO view. An unknown
// warehouse, or one the view leaves out, gives no row.
inline const QString objetoCustoAlmoxarifado = QStringLiteral(
    "SELECT CODIGO_OBJETO_CUSTO FROM KORVA_MAT.V_ALMOXARIFADO\n"
    " WHERE CODIGO_ALMOXARIFADO = CAST(:CODIGO_ALMOXARIFADO AS numeric)");

// The default unit of a material: the conversion marked UNIDADE_DEFAULT = 1 and its description.
// Because this is an inner join, a material without such a conversion gives no row here. The
// material and materialDoCampo statements still return that material, with a null unit.
inline const QString unidadeDefault = QStringLiteral(
    "SELECT C.UNIDADE_MEDIDA_CONVERSAO, U.DESCRICAO\n"
    "  FROM KORVA_MAT.CONVERSAO_UNIDADE C\n"
    "  JOIN KORVA_MAT.UNIDADE_MEDIDA U ON U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO\n"
    " WHERE C.CODIGO_MATERIAL = CAST(:CODIGO_MATERIAL AS numeric) AND C.UNIDADE_DEFAULT = 1");

// Reads the approval flag of one request straight from the table, not from the screen's row, so it
// reflects what is stored now. A year and number with no request give no row.
inline const QString aprovacao = QStringLiteral(
    "SELECT APROVADO FROM KORVA_MAT.SOLICITACAO_COMPRA\n"
    " WHERE ANO_SOLICITACAO = CAST(:ANO_SOLICITACAO AS numeric)\n"
    "   AND NUMERO_SOLICITACAO = CAST(:NUMERO_SOLICITACAO AS numeric)");

// Pending requests and purchase orders of a material, as the figures count them.
inline const QString pendenciasMaterial = QStringLiteral(
    "SELECT pkg_solicitacao_compra.quantidade_solicitacao(CAST(:CODIGO_MATERIAL AS numeric),\n"
    "         CAST(:CODIGO_ALMOXARIFADO AS numeric), CAST(:CODIGO_EMPRESA AS numeric),\n"
    "         COALESCE(CAST(:DATA AS timestamp), korva.sysdate()), CAST(:ANO_SOLICITACAO AS numeric),\n"
    "         CAST(:NUMERO_SOLICITACAO AS numeric)),\n"
    "       pkg_ordem_compra.quantidade_pendente(CAST(:CODIGO_MATERIAL AS numeric),\n"
    "         CAST(:CODIGO_EMPRESA AS numeric))");

// The employee record of a login. UPPER on both sides makes the match ignore case, so 'Ana' and
// 'ANA' find the same employee. Alongside the employee code it returns the default cost object,
// the flag that allows changing a request's account, and the name.
inline const QString funcionarioUsuario = QStringLiteral(
    "SELECT F.CODIGO_FUNCIONARIO, F.CODIGO_OBJETO_CUSTO, F.ALTERAR_EMPENHO_SOLICIT_COMPRA, F.NOME\n"
    "  FROM KORVA_RH.FUNCIONARIO F\n"
    " WHERE UPPER(F.USERNAME) = UPPER(:USERNAME)");

// Gives one row when the cost object is the login's own default, or is linked to that employee in
// OBJETO_CUSTO_FUNCIONARIO, and none otherwise. The login is matched ignoring case, as in
// funcionarioUsuario. A login with no employee record gives no row for any cost object.
inline const QString objetoCustoPermitido = QStringLiteral(
    "SELECT 1\n"
    "  FROM KORVA_RH.FUNCIONARIO F\n"
    " WHERE UPPER(F.USERNAME) = UPPER(:USERNAME)\n"
    "   AND (F.CODIGO_OBJETO_CUSTO = CAST(:CODIGO_OBJETO_CUSTO AS numeric)\n"
    "        OR EXISTS (SELECT 1 FROM KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OF\n"
    "                    WHERE OF.CODIGO_FUNCIONARIO = F.CODIGO_FUNCIONARIO\n"
    "                      AND OF.CODIGO_OBJETO_CUSTO = CAST(:CODIGO_OBJETO_CUSTO AS numeric)))");

// The leaf accounting account of the company whose number is the account
// code, with its cost-object settings (Q_ContaContabil).
inline const QString contaContabil = QStringLiteral(
    "SELECT CC.CODIGO_CONTA_CONTABIL, CC.POSSUI_CENTRO_CUSTO,\n"
    "       (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
    "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL) AS POSSUI_OBJETO_CUSTO,\n"
    "       (SELECT MIN(X.CODIGO_OBJETO_CUSTO) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
    "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL\n"
    "        HAVING COUNT(*) = 1) AS CODIGO_OBJETO_CUSTO,\n"
    "       (SELECT O.DESCRICAO FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
    "          JOIN KORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO\n"
    "         WHERE X.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL\n"
    "           AND 1 = (SELECT COUNT(*) FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO Y\n"
    "                     WHERE Y.CODIGO_CONTA_CONTABIL = CC.CODIGO_CONTA_CONTABIL)) AS DESCRICAO\n"
    "  FROM KORVA_FIS.CONTA_CONTABIL CC\n"
    " WHERE CC.CONTA = :CODIGO_EMPENHO\n"
    "   AND " KORVA_CONTA_DA_EMPRESA("CC", ":CODIGO_EMPRESA") "\n"
    "   AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0\n"
    " ORDER BY CASE WHEN CC.CODIGO_EMPRESA = CAST(:CODIGO_EMPRESA AS numeric) THEN 0 ELSE 1 END");

// Gives a row only when the pair is listed in CONTA_CONTABIL_OBJETO_CUSTO and the cost object is
// active. A linked cost object with ATIVO = 0 gives no row, and neither does an active one that is
// not linked. contaContabil counts the same links and fills CODIGO_OBJETO_CUSTO and DESCRICAO only
// for exactly one link. With three links, HAVING COUNT(*) = 1 yields no row, so both columns are
// null while POSSUI_OBJETO_CUSTO is 3.
inline const QString objetoCustoDaConta = QStringLiteral(
    "SELECT 1\n"
    "  FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
    "  JOIN KORVA_GER.OBJETO_CUSTO O ON O.CODIGO_OBJETO_CUSTO = X.CODIGO_OBJETO_CUSTO\n"
    " WHERE X.CODIGO_CONTA_CONTABIL = CAST(:CODIGO_CONTA_CONTABIL AS numeric)\n"
    "   AND X.CODIGO_OBJETO_CUSTO = CAST(:CODIGO_OBJETO_CUSTO AS numeric)\n"
    "   AND O.ATIVO = 1");

// An account of the financial module that is a leaf account of the company.
inline const QString contaFinanceira = QStringLiteral(
    "SELECT 1\n"
    "  FROM KORVA_GER.EMPENHO E\n"
    " WHERE E.CODIGO_EMPENHO = :CODIGO_EMPENHO AND E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
    "   AND EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL CC\n"
    "                WHERE CC.CONTA = E.CODIGO_EMPENHO\n"
    "                  AND " KORVA_CONTA_DA_EMPRESA("CC", ":CODIGO_EMPRESA") "\n"
    "                  AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)");

// The accounts a material admits (Q_Verifica_conta_contabil): the group's own
// ones, flagged '1', or, when the group names none of the company's leaf
// accounts, every active financial leaf account of the company, flagged '0'.
#define KORVA_FOLHA_DA_EMPRESA(alias)                                                              \
    "EXISTS (SELECT 1 FROM KORVA_FIS.CONTA_CONTABIL CC WHERE CC.CONTA = " alias                   \
    ".CODIGO_EMPENHO AND " KORVA_CONTA_DA_EMPRESA("CC", ":CODIGO_EMPRESA")                        \
    " AND PKG_CONTA_CONTABIL.POSSUI_FILHOS(CC.CODIGO_CONTA_CONTABIL) = 0)"
// A parenthesized list of the accounts a group names for consumption, for use after IN. It holds
// every account in GRUPO_OBJETO_EMPENHO for :CODIGO_FAMILIA and :CODIGO_GRUPO. It adds the group's
// own CODIGO_EMPENHO only while PERMITE_TODAS_CONTAS_CONSUMO is 0 or null, and UNION drops
// duplicates. Example: a group listing A and B whose own account is A gives A and B.
// KORVA_FOLHA_DA_EMPRESA, above, wraps an alias's CODIGO_EMPENHO in an EXISTS that keeps only leaf
// accounts of the company or of its parents.
#define KORVA_CONTAS_DO_GRUPO                                                                      \
    "(SELECT GOE.CODIGO_EMPENHO FROM KORVA_MAT.GRUPO_OBJETO_EMPENHO GOE\n"                         \
    "          WHERE GOE.CODIGO_FAMILIA = CAST(:CODIGO_FAMILIA AS numeric)\n"                      \
    "            AND GOE.CODIGO_GRUPO = CAST(:CODIGO_GRUPO AS numeric)\n"                          \
    "         UNION\n"                                                                             \
    "         SELECT G.CODIGO_EMPENHO FROM KORVA_MAT.GRUPO G\n"                                    \
    "          WHERE G.CODIGO_FAMILIA = CAST(:CODIGO_FAMILIA AS numeric)\n"                        \
    "            AND G.CODIGO_GRUPO = CAST(:CODIGO_GRUPO AS numeric)\n"                            \
    "            AND COALESCE(G.PERMITE_TODAS_CONTAS_CONSUMO, 0) = 0)"

// The allowed-account list, ending at the CONTAS alias so a WHERE or ORDER BY can follow. The
// first branch flags '1' the group's accounts, plus every active account when the material's group
// allows all consumption accounts. The second flags '0' every active financial account, but only
// when none of the group's accounts is a leaf of the company. Both branches keep only the
// company's leaf accounts. The output columns use accented, quoted aliases, which the filter and
// order pieces below must spell alike.
inline const QString contasPermitidasInicio = QStringLiteral(
    "SELECT * FROM (\n"
    "  SELECT E.DESCRICAO AS \"DESCRIÇÃO\", E.CODIGO_EMPENHO AS \"CÓDIGO\", '1' AS MENSAGEM\n"
    "    FROM KORVA_GER.EMPENHO E\n"
    "   WHERE (E.CODIGO_EMPENHO IN " KORVA_CONTAS_DO_GRUPO "\n"
    "          OR (E.ATIVO = 1 AND EXISTS (\n"
    "                SELECT 1 FROM KORVA_MAT.MATERIAL M\n"
    "                  JOIN KORVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
    "                                        AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
    "                 WHERE M.CODIGO_MATERIAL = CAST(:CODIGO_MATERIAL AS numeric)\n"
    "                   AND G.PERMITE_TODAS_CONTAS_CONSUMO = 1)))\n"
    "     AND " KORVA_FOLHA_DA_EMPRESA("E") "\n"
    "  UNION\n"
    "  SELECT E.DESCRICAO, E.CODIGO_EMPENHO, '0'\n"
    "    FROM KORVA_GER.EMPENHO E\n"
    "   WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
    "     AND " KORVA_FOLHA_DA_EMPRESA("E") "\n"
    "     AND NOT EXISTS (SELECT 1 FROM KORVA_GER.EMPENHO E2\n"
    "                      WHERE E2.CODIGO_EMPENHO IN " KORVA_CONTAS_DO_GRUPO "\n"
    "                        AND " KORVA_FOLHA_DA_EMPRESA("E2") ")\n"
    ") CONTAS\n");
// Narrows the allowed list to one typed code through the quoted "CÓDIGO" alias, so it works only
// after contasPermitidasInicio's CONTAS alias. It also needs :CODIGO_EMPENHO bound, on top of the
// list's own parameters. No row then means the code is not allowed for the material.
inline const QString contasPermitidasFiltro = QStringLiteral("WHERE \"CÓDIGO\" = :CODIGO_EMPENHO\n");
// Sorts '1' rows before '0' rows, then by description. The first row is therefore flagged '1'
// whenever any '1' row exists, and DBEdit14Exit reads that first row to tell whether the group
// offers accounts of its own.
inline const QString contasPermitidasOrdem = QStringLiteral("ORDER BY MENSAGEM DESC, \"DESCRIÇÃO\"");

#undef KORVA_CONTAS_DO_GRUPO
#undef KORVA_FOLHA_DA_EMPRESA
#undef KORVA_CONTA_DA_EMPRESA

// The nine figures of a material for a request (warehouse 0: the stock row
// of the material's standard warehouse).
inline const QString indicadores = QStringLiteral(
    "SELECT korva_mat.estoque_atual_almoxarifado(M.CODIGO_MATERIAL,\n"
    "         COALESCE(NULLIF(CAST(:codigo_almoxarifado AS numeric), 0), E.CODIGO_ALMOXARIFADO,\n"
    "                  M.CODIGO_ALMOXARIFADO), korva.sysdate()) AS estoque_atual,\n"
    "       COALESCE(E.ESTOQUE_MINIMO, M.ESTOQUE_MINIMO, 0) AS estoque_minimo,\n"
    "       COALESCE(E.ESTOQUE_MAXIMO, M.ESTOQUE_MAXIMO, 0) AS estoque_maximo,\n"
    "       korva_mat.saidas(M.CODIGO_MATERIAL, date_trunc('month', korva.sysdate()), korva.sysdate(),\n"
    "         CAST(:codigo_empresa AS numeric)) AS consumo_mes_atual,\n"
    "       korva_mat.saidas(M.CODIGO_MATERIAL, date_trunc('month', korva.sysdate()) - interval '1 month',\n"
    "         date_trunc('month', korva.sysdate()) - interval '1 day',\n"
    "         CAST(:codigo_empresa AS numeric)) AS consumo_mes_anterior,\n"
    "       COALESCE(pkg_solicitacao_compra.consumo_medio_trimestre(M.CODIGO_MATERIAL,\n"
    "         CAST(:data_solicitacao AS timestamp), CAST(:codigo_empresa AS numeric)), 0)\n"
    "         AS consumo_medio_trimestral,\n"
    "       COALESCE(pkg_solicitacao_compra.quantidade_solicitacao(M.CODIGO_MATERIAL,\n"
    "         COALESCE(NULLIF(CAST(:codigo_almoxarifado AS numeric), 0), E.CODIGO_ALMOXARIFADO,\n"
    "                  M.CODIGO_ALMOXARIFADO),\n"
    "         CAST(:codigo_empresa AS numeric), CAST(:data_solicitacao AS timestamp),\n"
    "         CAST(:ano_solicitacao AS numeric), CAST(:numero_solicitacao AS numeric)), 0)\n"
    "         AS qtde_solicitacao_pendente,\n"
    "       COALESCE(pkg_ordem_compra.quantidade_pendente(M.CODIGO_MATERIAL,\n"
    "         CAST(:codigo_empresa AS numeric)), 0) AS oc_pendente,\n"
    "       COALESCE(pkg_solicitacao_compra.valor_ultima_compra(M.CODIGO_MATERIAL,\n"
    "         CAST(:data_solicitacao AS timestamp), CAST(:codigo_empresa AS numeric)), 0)\n"
    "         AS preco_ultima_compra\n"
    "  FROM KORVA_MAT.MATERIAL M\n"
    "  LEFT JOIN KORVA_MAT.ALMOXARIFADO A ON A.CODIGO_ALMOXARIFADO = M.CODIGO_ALMOXARIFADO\n"
    "  JOIN KORVA_MAT.ESTOQUE E ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND E.ATIVO = 1\n"
    "   AND E.CODIGO_ALMOXARIFADO = COALESCE(NULLIF(CAST(:codigo_almoxarifado AS numeric), 0),\n"
    "                                        M.CODIGO_ALMOXARIFADO)\n"
    " WHERE M.CODIGO_MATERIAL = CAST(:codigo_material AS numeric)");

// ---- the request detail window: its field checks and searches

// Materials the user may request: stocked, in an active group the database
// user may request; a stock request only stock materials, a typed warehouse
// only its stock rows.
inline const QString materialSolicitavel = QStringLiteral(
    "SELECT DISTINCT M.CODIGO_MATERIAL, M.NOME\n"
    "  FROM KORVA_MAT.MATERIAL M\n"
    "  JOIN KORVA_MAT.ESTOQUE E ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
    "  JOIN KORVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
    "  JOIN KORVA_MAT.GRUPO_USUARIO GU ON GU.CODIGO_FAMILIA = G.CODIGO_FAMILIA\n"
    "                                 AND GU.CODIGO_GRUPO = G.CODIGO_GRUPO\n"
    " WHERE G.ATIVO = 1 AND GU.USUARIO = TRIM(current_user) AND GU.SOLICITA_COMPRA = 1\n"
    "   AND M.CODIGO_MATERIAL = CAST(:CODIGO_MATERIAL AS numeric)\n"
    "   AND (CAST(:TIPO AS numeric) <> 1 OR COALESCE(M.APLICACAO_DIRETA, 0) = 0)\n"
    "   AND (CAST(:CODIGO_ALMOXARIFADO AS numeric) = 0\n"
    "        OR E.CODIGO_ALMOXARIFADO = CAST(:CODIGO_ALMOXARIFADO AS numeric))\n"
    " ORDER BY M.NOME");

inline const QString validacaoGrupo = QStringLiteral(
    "SELECT 1\n"
    "  FROM KORVA_MAT.MATERIAL M\n"
    "  JOIN KORVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
    "  JOIN KORVA_MAT.GRUPO_USUARIO GU ON GU.CODIGO_FAMILIA = G.CODIGO_FAMILIA\n"
    "                                 AND GU.CODIGO_GRUPO = G.CODIGO_GRUPO\n"
    " WHERE M.CODIGO_MATERIAL = CAST(:CODIGO_MATERIAL AS numeric)\n"
    "   AND GU.USUARIO = TRIM(current_user) AND GU.SOLICITA_COMPRA = 1 AND G.ATIVO = 1");

// Searches.
inline const QString pesquisaMaterial = QStringLiteral(
    "SELECT DISTINCT M.CODIGO_MATERIAL AS \"Código\", M.NOME AS \"Descrição\"\n"
    "  FROM KORVA_MAT.MATERIAL M\n"
    "  JOIN KORVA_MAT.ESTOQUE E ON E.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
    "  JOIN KORVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
    "  JOIN KORVA_MAT.GRUPO_USUARIO GU ON GU.CODIGO_FAMILIA = G.CODIGO_FAMILIA\n"
    "                                 AND GU.CODIGO_GRUPO = G.CODIGO_GRUPO\n"
    " WHERE G.ATIVO = 1 AND GU.USUARIO = TRIM(current_user) AND GU.SOLICITA_COMPRA = 1\n"
    "   AND COALESCE((SELECT H.TIPO FROM KORVA_MAT.HISTORICO_BLOQUEIO_MATERIAL H\n"
    "                  WHERE H.CODIGO_MATERIAL = M.CODIGO_MATERIAL\n"
    "                  ORDER BY H.DATA DESC, H.ID_HISTORICO_BLOQUEIO_MATERIAL DESC LIMIT 1), 'L') <> 'B'\n"
    "   %1\n"
    " ORDER BY 2");

inline const QString pesquisaAlmoxarifado = QStringLiteral(
    "SELECT DISTINCT A.NOME AS \"Nome\", A.CODIGO_ALMOXARIFADO AS \"Almoxarifado\"\n"
    "  FROM KORVA_MAT.V_ALMOXARIFADO A\n"
    "  JOIN KORVA_MAT.ESTOQUE E ON E.CODIGO_ALMOXARIFADO = A.CODIGO_ALMOXARIFADO AND E.ATIVO = 1\n"
    " WHERE A.CODIGO_EMPRESA = %1\n"
    "   %2\n"
    " ORDER BY 1");

inline const QString pesquisaObjetoCusto = QStringLiteral(
    "SELECT DISTINCT O.DESCRICAO AS \"Descrição\", O.CODIGO_OBJETO_CUSTO AS \"Objeto de Custo\"\n"
    "  FROM KORVA_GER.OBJETO_CUSTO O\n"
    " WHERE O.ATIVO = 1\n"
    "   AND (O.CODIGO_OBJETO_CUSTO IN (SELECT OF.CODIGO_OBJETO_CUSTO\n"
    "                                    FROM KORVA_GER.OBJETO_CUSTO_FUNCIONARIO OF\n"
    "                                    JOIN KORVA_RH.FUNCIONARIO F\n"
    "                                      ON F.CODIGO_FUNCIONARIO = OF.CODIGO_FUNCIONARIO\n"
    "                                   WHERE F.USERNAME = :USUARIO)\n"
    "        OR O.CODIGO_OBJETO_CUSTO IN (SELECT F.CODIGO_OBJETO_CUSTO FROM KORVA_RH.FUNCIONARIO F\n"
    "                                      WHERE F.USERNAME = :USUARIO))\n"
    "   AND UPPER(O.DESCRICAO) LIKE :WordSearch\n"
    "   %1\n"
    " ORDER BY 1");

inline const QString pesquisaEmpenho = QStringLiteral(
    "SELECT E.DESCRICAO AS \"Descrição\", E.CODIGO_EMPENHO AS \"Código\"\n"
    "  FROM KORVA_GER.EMPENHO E\n"
    " WHERE E.ATIVO = 1 AND E.TIPO_EMPENHO_FINANCEIRO = 1\n"
    "   AND UPPER(E.DESCRICAO) LIKE :WordSearch\n"
    " ORDER BY 1");

inline const QString pesquisaFuncionario = QStringLiteral(
    "SELECT F.NOME AS \"Nome\", F.CODIGO_FUNCIONARIO AS \"Código\"\n"
    "  FROM KORVA_RH.FUNCIONARIO F\n"
    " WHERE UPPER(F.NOME) LIKE :WordSearch\n"
    " ORDER BY 1");

inline const QString pesquisaEmpresa = QStringLiteral(
    "SELECT E.CODIGO_EMPRESA AS \"Código Empresa\", E.RAZAO_SOCIAL AS \"Razão Social\"\n"
    "  FROM KORVA_FIS.EMPRESA E\n"
    " WHERE korva.permissao_empresa(E.CODIGO_EMPRESA) = 1");

inline const QString pesquisaOrdemServico = QStringLiteral(
    "SELECT OS.SEQUENCIAL_ORDEM_SERVICO AS \"Código\", OS.DATA_ABERTURA AS \"Data Abertura\",\n"
    "       OS.DESCRICAO_ORDEM_SERVICO AS \"Descrição\"\n"
    "  FROM KORVA_MAN.ORDEM_SERVICO OS\n"
    " WHERE OS.DATA_PRE_ENCERRAMENTO IS NULL AND OS.DATA_ENCERRAMENTO IS NULL\n"
    " ORDER BY OS.DATA_ABERTURA DESC");

// Whether the user may change a request's account.
inline const QString permissaoEmpenho = QStringLiteral(
    "SELECT f.alterar_empenho_solicit_compra FROM korva_rh.funcionario f\n"
    " WHERE UPPER(f.Username) = UPPER(:username)");

// Whether a material is for direct application, and its kind.
inline const QString tipoAplicacaoMaterial = QStringLiteral(
    "SELECT COALESCE(aplicacao_direta, 0), tipo_material\n"
    "  FROM korva_mat.material WHERE codigo_material = CAST(:m AS numeric)");

// The material typed in the field: its standard warehouse, kind, names,
// identification, lead time and default unit.
inline const QString materialDoCampo = QStringLiteral(
    "SELECT M.CODIGO_ALMOXARIFADO, COALESCE(M.APLICACAO_DIRETA, 0) AS APLICACAO_DIRETA,\n"
    "       M.NOME, M.CODIGO_FAMILIA, FA.NOME AS FAMILIA, M.CODIGO_GRUPO, G.NOME AS GRUPO,\n"
    "       G.ATIVO, COALESCE(I.COMPRA, 0) AS COMPRA, COALESCE(M.LEAD_TIME, 0) AS LEAD_TIME,\n"
    "       (SELECT U.DESCRICAO FROM KORVA_MAT.CONVERSAO_UNIDADE C\n"
    "          JOIN KORVA_MAT.UNIDADE_MEDIDA U\n"
    "            ON U.CODIGO_UNIDADE_MEDIDA = C.UNIDADE_MEDIDA_CONVERSAO\n"
    "         WHERE C.CODIGO_MATERIAL = M.CODIGO_MATERIAL AND C.UNIDADE_DEFAULT = 1) AS UNIDADE\n"
    "  FROM KORVA_MAT.MATERIAL M\n"
    "  JOIN KORVA_MAT.FAMILIA FA ON FA.CODIGO_FAMILIA = M.CODIGO_FAMILIA\n"
    "  JOIN KORVA_MAT.GRUPO G ON G.CODIGO_FAMILIA = M.CODIGO_FAMILIA AND G.CODIGO_GRUPO = M.CODIGO_GRUPO\n"
    "  LEFT JOIN KORVA_MAT.IDENTIFICACAO I ON I.CODIGO_IDENTIFICACAO = M.CODIGO_IDENTIFICACAO\n"
    " WHERE M.CODIGO_MATERIAL = CAST(:CODIGO_MATERIAL AS numeric)");

// How many accounts the material's group lists for consumption.
inline const QString contasDoGrupo = QStringLiteral(
    "SELECT COUNT(*) FROM KORVA_MAT.GRUPO_OBJETO_EMPENHO\n"
    " WHERE CODIGO_FAMILIA = CAST(:F AS numeric) AND CODIGO_GRUPO = CAST(:G AS numeric)");

// A cost object: its description and whether it is active.
inline const QString objetoCusto = QStringLiteral(
    "SELECT descricao, ativo FROM korva_ger.objeto_custo\n"
    " WHERE codigo_objeto_custo = CAST(:c AS numeric)");

// An account: its description and whether it is active.
inline const QString empenho = QStringLiteral(
    "SELECT descricao, ativo FROM korva_ger.empenho WHERE codigo_empenho = :c");

// The family, group and name of a material.
inline const QString familiaGrupoNomeMaterial = QStringLiteral(
    "SELECT codigo_familia, codigo_grupo, nome FROM korva_mat.material\n"
    " WHERE codigo_material = CAST(:m AS numeric)");

// The cost object the material's group gives an account.
inline const QString objetoCustoContaGrupo = QStringLiteral(
    "SELECT codigo_objeto_custo FROM korva_mat.grupo_objeto_empenho\n"
    " WHERE codigo_familia = CAST(:f AS numeric)\n"
    "   AND codigo_grupo = CAST(:g AS numeric) AND codigo_empenho = :c");

// An open service order's description.
inline const QString ordemServicoAberta = QStringLiteral(
    "SELECT os.descricao_ordem_servico FROM korva_man.ordem_servico os\n"
    " WHERE os.sequencial_ordem_servico = CAST(:s AS numeric)\n"
    "   AND os.data_pre_encerramento IS NULL\n"
    "   AND os.data_encerramento IS NULL");

// The family and group of a material.
inline const QString familiaGrupoMaterial = QStringLiteral(
    "SELECT codigo_familia, codigo_grupo FROM korva_mat.material\n"
    " WHERE codigo_material = CAST(:m AS numeric)");

// The allowed-account list searched by a word of the description.
inline const QString pesquisaContaPermitida =
    QStringLiteral("SELECT * FROM (\n%1\n) PERMITIDAS WHERE UPPER(\"DESCRIÇÃO\") LIKE :WordSearch");

// The cost-object search kept to the accounting account's cost objects.
inline const QString objetoCustoDaContaFiltro = QStringLiteral(
    "AND O.CODIGO_OBJETO_CUSTO IN (SELECT X.CODIGO_OBJETO_CUSTO\n"
    "  FROM KORVA_FIS.CONTA_CONTABIL_OBJETO_CUSTO X\n"
    " WHERE X.CODIGO_CONTA_CONTABIL = %1)");

// Conditions the material and warehouse searches add: stock materials only,
// the typed warehouse, the request's material.
inline const QString pesquisaMaterialDeEstoque = QStringLiteral("AND COALESCE(M.APLICACAO_DIRETA, 0) = 0 ");
// Appended to pesquisaMaterial's %1 to keep only the typed warehouse's stock rows; its own %1
// takes the warehouse number as text. Example: warehouse 3 gives AND E.CODIGO_ALMOXARIFADO = 3
// followed by a space, so pesquisaMaterialDeEstoque, which also ends in a space, can come before
// or after it.
inline const QString pesquisaMaterialNoAlmoxarifado = QStringLiteral("AND E.CODIGO_ALMOXARIFADO = %1 ");
// Goes into pesquisaAlmoxarifado's %2, so only warehouses with a stock row of the material are
// listed. Example: material 500 gives AND E.CODIGO_MATERIAL = 500. It has no trailing space, so it
// has to be the last condition joined.
inline const QString pesquisaAlmoxarifadoDoMaterial = QStringLiteral("AND E.CODIGO_MATERIAL = %1");

} // namespace korva::solicitacao::sql
