/*
 * The SQL text behind the purchase payment-terms screens: one select per grid, and insert, update
 * and delete statements that the update objects run with a row's new values and its OLD_ values.
 * Terms live in condicao_pagamento_compra, with a supplier code that may be null; instalments live
 * in condicao_pagamento_compra_item, each with its own key and the key of its term. The other
 * statements serve the detail window's checks and lookups, and the two search panels. The explicit
 * casts give each parameter a type even when its value is null.
 */
#pragma once

// Statements of the purchase payment terms and their instalments.

#include <QString>

namespace korva::financeiro {

// The terms of one group: the global terms (group 0) or those of one
// supplier, with the supplier's name. The outer select leaves room for the
// filter's WHERE block.
inline const QString condicoesSql = QStringLiteral(
    "SELECT /*PRG #7408*/ V.*\n"
    "  FROM (SELECT C.*, F.razao_social razao_social_fornecedor\n"
    "          FROM korva_mat.condicao_pagamento_compra C\n"
    "          LEFT JOIN korva_mat.fornecedor F ON F.codigo_fornecedor = C.codigo_fornecedor\n"
    "         WHERE COALESCE(C.codigo_fornecedor, 0) = CAST(:codigo_grupo AS numeric)) V");

// A change is written only over the row as the screen read it: a term
// another buyer changed meanwhile is refused instead of overwritten.
inline const QString condicaoInsertSql = QStringLiteral(
    "INSERT INTO korva_mat.condicao_pagamento_compra\n"
    "       (ID_CONDICAO_PAGAMENTO_COMPRA, DESCRICAO, DESCONTO, CODIGO_FORNECEDOR)\n"
    "VALUES (:ID_CONDICAO_PAGAMENTO_COMPRA, :DESCRICAO, COALESCE(CAST(:DESCONTO AS numeric), 0),\n"
    "        :CODIGO_FORNECEDOR)");
// Each old column is compared with IS NOT DISTINCT FROM, so a null read from the screen matches a
// null still stored, where "=" would never match. If any column differs, no row is updated. The
// SET also writes the key, so a changed code moves the row to the new value.
inline const QString condicaoModifySql = QStringLiteral(
    "UPDATE korva_mat.condicao_pagamento_compra\n"
    "   SET ID_CONDICAO_PAGAMENTO_COMPRA = :ID_CONDICAO_PAGAMENTO_COMPRA,\n"
    "       DESCRICAO = :DESCRICAO,\n"
    "       DESCONTO = COALESCE(CAST(:DESCONTO AS numeric), 0),\n"
    "       CODIGO_FORNECEDOR = :CODIGO_FORNECEDOR\n"
    " WHERE ID_CONDICAO_PAGAMENTO_COMPRA = :OLD_ID_CONDICAO_PAGAMENTO_COMPRA\n"
    "   AND DESCRICAO IS NOT DISTINCT FROM CAST(:OLD_DESCRICAO AS varchar)\n"
    "   AND DESCONTO IS NOT DISTINCT FROM CAST(:OLD_DESCONTO AS numeric)\n"
    "   AND CODIGO_FORNECEDOR IS NOT DISTINCT FROM CAST(:OLD_CODIGO_FORNECEDOR AS numeric)");
// Only the key is compared here, unlike the update, so a term changed by someone else since it was
// read is still deleted.
inline const QString condicaoDeleteSql = QStringLiteral(
    "DELETE FROM korva_mat.condicao_pagamento_compra\n"
    " WHERE ID_CONDICAO_PAGAMENTO_COMPRA = :OLD_ID_CONDICAO_PAGAMENTO_COMPRA");

// "Globais" and the suppliers that own at least one term.
inline const QString gruposSql = QStringLiteral(
    "SELECT G.* FROM (\n"
    "  SELECT 0::numeric codigo_grupo, CAST(:globais AS varchar) descricao_grupo, 0 ordem\n"
    "    FROM dual\n"
    "  UNION ALL\n"
    "  SELECT DISTINCT C.codigo_fornecedor codigo_grupo, F.razao_social descricao_grupo, 1 ordem\n"
    "    FROM korva_mat.condicao_pagamento_compra C\n"
    "    JOIN korva_mat.fornecedor F ON F.codigo_fornecedor = C.codigo_fornecedor) G\n"
    " ORDER BY G.ordem, G.descricao_grupo");

// The instalments of a term, with their payment method.
inline const QString parcelasSql = QStringLiteral(
    "SELECT I.ID_CONDICAO_PAGAMENTO_COMPRA_I,\n"
    "       I.id_condicao_pagamento_compra,\n"
    "       I.codigo_forma_pagamento,\n"
    "       I.data,\n"
    "       I.percentual_pagamento,\n"
    "       COALESCE(I.gerar_adiantamento, 0) gerar_adiantamento,\n"
    "       F.descricao descricao_forma_pagamento,\n"
    "       F.tipo,\n"
    "       F.data exige_data\n"
    "  FROM korva_mat.forma_pagamento F\n"
    "  JOIN korva_mat.condicao_pagamento_compra_item I\n"
    "    ON I.codigo_forma_pagamento = F.codigo_forma_pagamento\n"
    " WHERE I.id_condicao_pagamento_compra = CAST(:id_condicao_pagamento_compra AS numeric)\n"
    " ORDER BY I.ID_CONDICAO_PAGAMENTO_COMPRA_I");

// A null percentage or advance flag is stored as 0. The date is inserted as bound, without a cast.
inline const QString parcelaInsertSql = QStringLiteral(
    "INSERT INTO korva_mat.condicao_pagamento_compra_item\n"
    "       (ID_CONDICAO_PAGAMENTO_COMPRA_I, ID_CONDICAO_PAGAMENTO_COMPRA, CODIGO_FORMA_PAGAMENTO,\n"
    "        DATA, PERCENTUAL_PAGAMENTO, GERAR_ADIANTAMENTO)\n"
    "VALUES (:ID_CONDICAO_PAGAMENTO_COMPRA_I, :ID_CONDICAO_PAGAMENTO_COMPRA, :CODIGO_FORMA_PAGAMENTO,\n"
    "        :DATA, COALESCE(CAST(:PERCENTUAL_PAGAMENTO AS numeric), 0),\n"
    "        COALESCE(CAST(:GERAR_ADIANTAMENTO AS numeric), 0))");
// The instalment's own key is matched but never set. The advance flag is compared with nulls
// counted as 0 on both sides. This mirrors the COALESCE in parcelasSql, which shows a stored null
// as 0, so a row read that way still matches.
inline const QString parcelaModifySql = QStringLiteral(
    "UPDATE korva_mat.condicao_pagamento_compra_item\n"
    "   SET ID_CONDICAO_PAGAMENTO_COMPRA = :ID_CONDICAO_PAGAMENTO_COMPRA,\n"
    "       CODIGO_FORMA_PAGAMENTO = :CODIGO_FORMA_PAGAMENTO,\n"
    "       DATA = :DATA,\n"
    "       PERCENTUAL_PAGAMENTO = COALESCE(CAST(:PERCENTUAL_PAGAMENTO AS numeric), 0),\n"
    "       GERAR_ADIANTAMENTO = COALESCE(CAST(:GERAR_ADIANTAMENTO AS numeric), 0)\n"
    " WHERE ID_CONDICAO_PAGAMENTO_COMPRA_I = :OLD_ID_CONDICAO_PAGAMENTO_COMPRA_I\n"
    "   AND CODIGO_FORMA_PAGAMENTO IS NOT DISTINCT FROM CAST(:OLD_CODIGO_FORMA_PAGAMENTO AS numeric)\n"
    "   AND DATA IS NOT DISTINCT FROM CAST(:OLD_DATA AS date)\n"
    "   AND PERCENTUAL_PAGAMENTO IS NOT DISTINCT FROM CAST(:OLD_PERCENTUAL_PAGAMENTO AS numeric)\n"
    "   AND COALESCE(GERAR_ADIANTAMENTO, 0) = COALESCE(CAST(:OLD_GERAR_ADIANTAMENTO AS numeric), 0)");
// As with the terms, a delete matches the instalment by key alone.
inline const QString parcelaDeleteSql = QStringLiteral(
    "DELETE FROM korva_mat.condicao_pagamento_compra_item\n"
    " WHERE ID_CONDICAO_PAGAMENTO_COMPRA_I = :OLD_ID_CONDICAO_PAGAMENTO_COMPRA_I");

// Sum of the instalments of a term, but one (the window passes 0: all of them).
inline const QString percentualSql = QStringLiteral(
    "select sum(percentual_pagamento) percentual from korva_mat.condicao_pagamento_compra_item c\n"
    " where c.id_condicao_pagamento_compra = CAST(:id_condicao_pagamento_compra AS numeric)\n"
    "   and c.id_condicao_pagamento_compra_i  <> CAST(:id_condicao_pagamento_compra_i AS numeric)");

// Returns one method by code. aplicaFormaPagamento copies its description, type and date flag into
// the instalment row. An empty result means the code is unknown.
inline const QString formaPagamentoSql = QStringLiteral(
    "select f.descricao, f.data, f.tipo from korva_mat.forma_pagamento f\n"
    " where f.codigo_forma_pagamento = CAST(:codigo AS numeric)");

// Searches.
inline const QString pesquisaFornecedorSql = QStringLiteral(
    "select f.codigo_fornecedor \"Código\", f.razao_social \"Razão Social\"\n"
    "  from korva_mat.fornecedor f\n"
    "  join korva_ven.v_entidade e on e.id_entidade = f.id_entidade\n"
    " where f.situacao = 'A'");
// Unlike the supplier search, which lists only suppliers with situacao 'A' and a matching entity,
// every payment method is listed. The quoted aliases are the headings the search panel shows.
inline const QString pesquisaFormaPagamentoSql = QStringLiteral(
    "select codigo_forma_pagamento \"Código\", descricao \"Descrição\"\n"
    "  from korva_mat.forma_pagamento");

} // namespace korva::financeiro
