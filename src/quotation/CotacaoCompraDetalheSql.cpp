/*
 * Builds the PostgreSQL text of the quotation item dataset, turning each participant's offer for
 * an item into columns that carry the participant's position as a suffix. itensCotacaoSql chains
 * CTEs: cotacao and pedidos always; with positions it adds ofertasSql, a posicoes CTE with one
 * array per colunasPosicao() entry, and ultimaCompraSql, then closes with a SELECT whose optional
 * pieces are filled through placeholders. The column table drives both the arrays and the output
 * columns, so one new entry yields a_<nome> and <nome>_1 to <nome>_p. The text keeps its named
 * parameters for the caller to bind.
 */
#include "CotacaoCompraDetalheSql.h"

namespace korva::quotation {

// The table is a function-local static, built once on first call, and the returned reference stays
// valid for the rest of the program; entry order sets the order of the output columns, all
// positions of one name before the next name.
const std::vector<ColunaPosicao> &colunasPosicao()
{
    // Each origem is pasted into the SQL as is and read against the ofertas row O; padrao replaces
    // it when no offer exists at that position. The unidade_compra array is also read by the final
    // SELECT's unit rule.
    static const std::vector<ColunaPosicao> colunas = {
        {"unidade_compra", "O.codigo_unidade_medida", "NULL"},
        {"quantidade", "O.quantidade", "0"},
        {"quantidade_compra", "O.quantidade_compra", "0"},
        {"valor_unitario", "O.valor_unitario", "0"},
        {"tipo_imposto", "CASE WHEN O.tipo_imposto = 'P' THEN '%' ELSE '$' END", "NULL"},
        {"valor_imposto", "O.valor_imposto", "0"},
        {"percentual_icms", "O.percentual_icms", "0"},
        {"valor_acrescimo", "O.valor_acrescimo", "0"},
        {"valor_desconto", "O.valor_desconto", "0"},
        {"valor_icms_st", "O.valor_icms_st", "0"},
        {"valor_total", "O.valor_total", "0"},
        // Null when the participant's currency has no rate on the date.
        {"valor_total_convertido", "O.convertido", "0"},
        {"encerrada", "O.encerrada_participante", "NULL"},
        {"prazo_entrega", "O.prazo_entrega", "0"},
        {"marca", "O.marca", "NULL"},
        {"codigo_moeda", "O.codigo_moeda", "NULL"},
        {"vencedor", "O.vencedor", "0"},
        // What the screen needs to recompute the row as the buyer types: the
        // currency's rate (1 while every participant quotes in one currency)
        // and whether the price comes from a supplier contract in force.
        {"valor_indice", "O.indice", "NULL"},
        {"contrato", "O.contrato", "0"},
    };
    return colunas;
}

namespace {

// The participants, their offers and what the offers are compared by.
const char *const ofertasSql =
    "participantes AS MATERIALIZED (\n"
    "  SELECT CF.id_cotacao_compra_fornecedor, CF.ordem, CF.encerrada, CF.codigo_moeda, CF.codigo_fornecedor,\n"
    "         CASE WHEN :converter = 'N' THEN 1::numeric\n"
    "              ELSE korva_fin.valor_indice_ou_nulo(CF.codigo_moeda, CAST(:data_base AS date)) END AS indice\n"
    "    FROM korva_mat.cotacao_compra_fornecedor CF\n"
    "    JOIN cotacao K ON K.id_cotacao_compra = CF.id_cotacao_compra\n"
    "   WHERE CF.ordem BETWEEN 1 AND %1),\n"
    // Supplier and material of every quotation item that came from a
    // contract of the company still in force: its price is the contract's.
    "contratos AS (\n"
    "  SELECT DISTINCT F.codigo_fornecedor, M.codigo_material\n"
    "    FROM korva_mat.contrato_fornecedor CT\n"
    "    JOIN korva_mat.contrato_fornecedor_item CI ON CI.id_contrato_fornecedor = CT.id_contrato_fornecedor\n"
    "    JOIN korva_mat.cotacao_compra_material M ON M.id_contrato_fornecedor_item = CI.id_contrato_fornecedor_item\n"
    "    JOIN korva_mat.cotacao_compra_fornecedor F\n"
    "      ON F.id_cotacao_compra_fornecedor = M.id_cotacao_compra_fornecedor\n"
    "   WHERE CT.codigo_empresa = (SELECT codigo_empresa FROM cotacao)\n"
    "     AND CT.data_validade >= current_date),\n"
    "ofertas AS (\n"
    "  SELECT CM.id_cotacao_compra_material, CM.codigo_material, CM.codigo_unidade_medida, CM.quantidade,\n"
    "         CM.quantidade_compra, CM.valor_unitario, CM.tipo_imposto, CM.valor_imposto, CM.percentual_icms,\n"
    "         CM.valor_acrescimo, CM.valor_desconto, CM.valor_icms_st, CM.valor_total, CM.prazo_entrega,\n"
    "         CM.marca, CM.vencedor,\n"
    "         P.ordem, P.encerrada AS encerrada_participante, P.codigo_moeda, P.codigo_fornecedor, P.indice,\n"
    "         pkg_cotacao_compra_material.total_convertido(CM.valor_total, P.indice, :converter <> 'N')"
    " AS convertido,\n"
    "         CASE WHEN T.codigo_material IS NULL THEN 0 ELSE 1 END AS contrato\n"
    "    FROM participantes P\n"
    "    JOIN korva_mat.cotacao_compra_material CM\n"
    "      ON CM.id_cotacao_compra_fornecedor = P.id_cotacao_compra_fornecedor\n"
    "    LEFT JOIN contratos T\n"
    "      ON T.codigo_fornecedor = P.codigo_fornecedor AND T.codigo_material = CM.codigo_material),\n"
    "itens AS (SELECT codigo_material FROM pedidos UNION SELECT codigo_material FROM ofertas),\n";

// The last goods receipt of each item, when its supplier offers the item here.
const char *const ultimaCompraSql =
    "ultima AS (\n"
    "  SELECT DISTINCT ON (IE.codigo_material) IE.codigo_material, NE.codigo_fornecedor, NE.data_entrada,\n"
    "         IE.valor_total / CASE WHEN IE.quantidade = 0 THEN 1 ELSE IE.quantidade END AS valor\n"
    "    FROM korva_mat.item_entrada IE\n"
    "    JOIN korva_mat.nota_entrada NE ON NE.sequencial_nota_entrada = IE.sequencial_nota_entrada\n"
    "   WHERE IE.codigo_material IN (SELECT codigo_material FROM itens)\n"
    "   ORDER BY IE.codigo_material, NE.data_entrada DESC, NE.sequencial_nota_entrada DESC)\n";

} // namespace

QString itensCotacaoSql(int participantes)
{
    // A negative count is clamped to zero, so generate_series and the column loops never get a
    // bound below one; zero takes the branch without any offer CTEs.
    const int p = std::max(participantes, 0);
    // The final SELECT cross joins cotacao, so a process number with no quotation row yields no
    // rows at all. In pedidos, unidade is the first non-null unit in request order, and
    // quantidade_base sums every request converted into the request unit, so requests in different
    // units still add up.
    QString sql = QStringLiteral(
        "WITH cotacao AS (\n"
        // Which item rows win, read in the same snapshot as the rows: the
        // award actions hand it back, and are refused once it changed.
        "  SELECT C.id_cotacao_compra, PC.codigo_empresa,\n"
        "         pkg_cotacao_compra.versao_apuracao(C.id_cotacao_compra) AS versao_apuracao\n"
        "    FROM korva_mat.cotacao_compra C\n"
        "    JOIN korva_mat.processo_compra PC\n"
        "      ON PC.ano_processo = C.ano_processo AND PC.numero_processo = C.numero_processo\n"
        "   WHERE C.ano_processo = :ano_processo AND C.numero_processo = :numero_processo),\n"
        // What the requests ask of each item: their quantities as requested and
        // counted in the material's request unit, the brand, the first unit.
        "pedidos AS (\n"
        "  SELECT S.codigo_material, sum(S.quantidade) AS quantidade, max(S.marca) AS marca,\n"
        "         sum(S.quantidade * korva_mat.f_fator_conversao_compra(S.codigo_material, S.codigo_unidade_medida))\n"
        "           AS quantidade_base,\n"
        "         (array_agg(S.codigo_unidade_medida ORDER BY S.ano_solicitacao, S.numero_solicitacao)\n"
        "            FILTER (WHERE S.codigo_unidade_medida IS NOT NULL))[1] AS unidade\n"
        "    FROM korva_mat.solicitacao_compra S\n"
        "   WHERE S.ano_processo = :ano_processo AND S.numero_processo = :numero_processo\n"
        "   GROUP BY S.codigo_material),\n");
    // posicoes collects the array_agg lines of the posicoes CTE; colunas collects the final
    // SELECT's per-position columns, each line starting with a comma because it follows
    // K.versao_apuracao. Both stay empty without positions.
    QString posicoes, colunas;
    if (p > 0) {
        // Fills ofertasSql's only placeholder, so participants are limited to ordem 1 through p.
        sql += QString::fromLatin1(ofertasSql).arg(p);
        for (const ColunaPosicao &c : colunasPosicao()) {
            const QString nome = QLatin1String(c.nome);
            // The multi-argument arg substitutes in one pass, so the '%' inside the tipo_imposto
            // expression is not read as a placeholder. Example with p = 3 where only position 2
            // quotes valor_unitario 10: the item's three grouped rows give a_valor_unitario =
            // {0,10,0}, ORDER BY G.n keeping element index equal to position.
            posicoes += QStringLiteral("         array_agg(CASE WHEN O.id_cotacao_compra_material IS NULL THEN %1"
                                       " ELSE %2 END ORDER BY G.n) AS a_%3,\n")
                            .arg(QLatin1String(c.padrao), QLatin1String(c.origem), nome);
            // PostgreSQL arrays start at 1, as generate_series does, so element n is position n:
            // X.a_valor_unitario[2] AS valor_unitario_2.
            for (int n = 1; n <= p; ++n)
                colunas += QStringLiteral("      ,X.a_%1[%2] AS %1_%2\n").arg(nome).arg(n);
        }
        // How far each converted total lies above the ideal value, in percent.
        for (int n = 1; n <= p; ++n)
            colunas += QStringLiteral("      ,CASE WHEN COALESCE(X.a_valor_total_convertido[%1], 0) = 0"
                                      " OR X.menor_valor <= 0 THEN NULL\n"
                                      "            WHEN X.a_valor_total_convertido[%1] = X.menor_valor THEN 0\n"
                                      "            ELSE (X.a_valor_total_convertido[%1] - X.menor_valor) * 100"
                                      " / X.menor_valor END AS percentual_menor_valor_%1\n")
                           .arg(n);
        // Crossing every item with positions 1 to p before the left join gives each item exactly p
        // rows per group even when nobody quotes it, which keeps the arrays aligned. vencedor is
        // the highest position marked winner, or 0. menor_valor is the lowest converted total
        // above zero; a null total (no rate) fails the filter, and with no such total it is 0,
        // which makes every percentual_menor_valor_n null. Example: totals 100 and 120 give
        // menor_valor 100 and percentages 0 and 20.
        sql += QStringLiteral("posicoes AS (\n"
                              "  SELECT I.codigo_material,\n"
                              "%1"
                              "         COALESCE(max(G.n) FILTER (WHERE O.vencedor = 1), 0) AS vencedor,\n"
                              "         COALESCE(min(O.convertido) FILTER (WHERE O.convertido > 0), 0)"
                              " AS menor_valor\n"
                              "    FROM itens I\n"
                              "   CROSS JOIN generate_series(1, %2) G(n)\n"
                              "    LEFT JOIN ofertas O ON O.codigo_material = I.codigo_material AND O.ordem = G.n\n"
                              "   GROUP BY I.codigo_material),\n")
                   .arg(posicoes, QString::number(p));
        // The last receipt per material uses the newest entry date, ties broken by the newest
        // note; its unit value divides by 1 when the quantity is zero. The final SELECT shows it
        // only when that receipt's supplier also offers the item here.
        sql += QLatin1String(ultimaCompraSql);
    } else {
        // Without participants the items are only the requested ones, and ofertas, posicoes and
        // ultima do not exist, so every p > 0 branch below puts constants in their place.
        sql += QStringLiteral("itens AS (SELECT codigo_material FROM pedidos)\n");
    }

    // The dataset keeps the same column names either way: %2 yields typed NULLs for the last
    // purchase, %3 and %4 yield zeros. %1 lets the largest offered quantity stand in when nothing
    // was requested. %7 puts the first non-null participant unit, in position order, ahead of the
    // request's unit. The inner join on material drops items with no material row;
    // total_menor_valor sums menor_valor over every returned row, and itens_brc_rastreado counts
    // rows whose material has a BRC type.
    sql += QStringLiteral(
        "SELECT /*PRG# 7131*/ M.codigo_material,\n"
        "       substr(M.nome, 1, 250) AS nome_material,\n"
        "       COALESCE(PE.quantidade, %1 0) AS quantidade_solicitacao,\n"
        "       COALESCE(round(PE.quantidade_base / korva_mat.f_fator_conversao_compra(M.codigo_material,"
        " UN.unidade), 4), 0) AS qtde_convertida_solicitacao,\n"
        "       PE.marca AS marca_solicitacao,\n"
        "       UN.unidade AS codigo_unidade_medida,\n"
        "       M.id_tipo_material_brc,\n"
        "       B.descricao AS desc_tipo_material_brc,\n"
        "       %2,\n"
        "       %3 AS vencedor,\n"
        "       %4 AS menor_valor,\n"
        "       sum(%4) OVER () AS total_menor_valor,\n"
        "       count(M.id_tipo_material_brc) OVER () AS itens_brc_rastreado,\n"
        "       K.versao_apuracao\n"
        "%5"
        "  FROM itens I\n"
        " CROSS JOIN cotacao K\n"
        "  JOIN korva_mat.material M ON M.codigo_material = I.codigo_material\n"
        "  LEFT JOIN pedidos PE ON PE.codigo_material = I.codigo_material\n"
        "  LEFT JOIN korva_mat.brc_tipo_material B ON B.id_tipo_material_brc = M.id_tipo_material_brc\n"
        "%6"
        // The item's purchase unit, by the rule of retorna_unidade_cotacao:
        // the first participant's, the first request's, the material's
        // default purchase unit, its stock unit.
        "  LEFT JOIN korva_mat.conversao_unidade CU\n"
        "    ON CU.codigo_material = M.codigo_material AND CU.unidade_default = 1\n"
        " CROSS JOIN LATERAL (SELECT COALESCE(%7PE.unidade, CU.unidade_medida_conversao,"
        " M.codigo_unidade_medida)::varchar AS unidade) UN\n"
        " ORDER BY nome_material, M.codigo_material")
               .arg(p > 0 ? QStringLiteral("(SELECT max(q) FROM unnest(X.a_quantidade) q),") : QString(),
                    p > 0 ? QStringLiteral("FU.razao_social AS fornecedor_ultima_compra,\n"
                                           "       U.valor AS valor_ultima_compra,\n"
                                           "       U.data_entrada AS data_ultima_compra")
                          : QStringLiteral("NULL::varchar AS fornecedor_ultima_compra,\n"
                                           "       NULL::numeric AS valor_ultima_compra,\n"
                                           "       NULL::date AS data_ultima_compra"),
                    p > 0 ? QStringLiteral("X.vencedor") : QStringLiteral("0"),
                    p > 0 ? QStringLiteral("X.menor_valor") : QStringLiteral("0::numeric"), colunas,
                    p > 0 ? QStringLiteral("  LEFT JOIN posicoes X ON X.codigo_material = I.codigo_material\n"
                                           "  LEFT JOIN ultima U ON U.codigo_material = I.codigo_material\n"
                                           "       AND EXISTS (SELECT 1 FROM ofertas O\n"
                                           "                    WHERE O.codigo_material = U.codigo_material\n"
                                           "                      AND O.codigo_fornecedor = U.codigo_fornecedor)\n"
                                           "  LEFT JOIN korva_mat.fornecedor FU ON FU.codigo_fornecedor = U.codigo_fornecedor\n")
                          : QString(),
                    p > 0 ? QStringLiteral("(array_remove(X.a_unidade_compra, NULL))[1], ") : QString());
    // The caller binds :ano_processo and :numero_processo, and with positions also :data_base and
    // :converter, since ofertasSql reads them.
    return sql;
}

} // namespace korva::quotation
