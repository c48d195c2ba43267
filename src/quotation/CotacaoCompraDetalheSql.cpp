#include "CotacaoCompraDetalheSql.h"

namespace korva::quotation {

const std::vector<ColunaPosicao> &colunasPosicao()
{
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
        {"encerrada", "O.encerrada", "NULL"},
        {"prazo_entrega", "O.prazo_entrega", "0"},
        {"marca", "O.marca", "NULL"},
        {"codigo_moeda", "O.codigo_moeda", "NULL"},
        {"vencedor", "O.vencedor", "0"},
    };
    return colunas;
}

QString itensCotacaoSql(int participantes)
{
    QString posicoes;
    for (int n = 1; n <= participantes; ++n) {
        for (const ColunaPosicao &c : colunasPosicao()) {
            // Only the participant at position n has values in its columns.
            posicoes += QStringLiteral("       ,COALESCE(MAX(CASE WHEN O.ordem = %1 THEN %2 END), %3) AS %4_%1\n")
                            .arg(n)
                            .arg(QLatin1String(c.origem), QLatin1String(c.padrao), QLatin1String(c.nome));
        }
    }
    QString vencedor = QStringLiteral("       ,0 AS vencedor\n");
    if (participantes > 0) {
        // The highest position that wins the item; 0 when none does.
        vencedor = QStringLiteral("       ,COALESCE(MAX(CASE WHEN O.vencedor = 1 THEN O.ordem END), 0) AS vencedor\n");
    }
    return QStringLiteral(
               "WITH pedidos AS (\n"
               "  SELECT S.codigo_material, sum(S.quantidade) AS quantidade,\n"
               "         max(S.codigo_unidade_medida) AS unidade, max(S.marca) AS marca\n"
               "    FROM korva_mat.solicitacao_compra S\n"
               "   WHERE S.ano_processo = :ano_processo\n"
               "     AND S.numero_processo = :numero_processo\n"
               "   GROUP BY S.codigo_material),\n"
               "ofertas AS (\n"
               "  SELECT CM.*, CF.ordem, CF.encerrada, CF.codigo_moeda\n"
               "    FROM korva_mat.cotacao_compra_material CM\n"
               "    JOIN korva_mat.cotacao_compra_fornecedor CF\n"
               "      ON CF.id_cotacao_compra_fornecedor = CM.id_cotacao_compra_fornecedor\n"
               "    JOIN korva_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra\n"
               "   WHERE C.ano_processo = :ano_processo\n"
               "     AND C.numero_processo = :numero_processo)\n"
               "SELECT /*PRG# 7131*/ M.codigo_material,\n"
               "       substr(M.nome, 1, 250) AS nome_material,\n"
               "       COALESCE(P.quantidade, MAX(O.quantidade), 0) AS quantidade_solicitacao,\n"
               "       COALESCE(MAX(O.codigo_unidade_medida), P.unidade, M.codigo_unidade_medida)\n"
               "         AS codigo_unidade_medida,\n"
               "       P.marca AS marca_solicitacao\n"
               "%1%2"
               "  FROM (SELECT codigo_material FROM pedidos\n"
               "        UNION SELECT codigo_material FROM ofertas) K\n"
               "  JOIN korva_mat.material M ON M.codigo_material = K.codigo_material\n"
               "  LEFT JOIN pedidos P ON P.codigo_material = K.codigo_material\n"
               "  LEFT JOIN ofertas O ON O.codigo_material = K.codigo_material\n"
               " GROUP BY M.codigo_material, M.nome, M.codigo_unidade_medida, P.quantidade, P.unidade,\n"
               "          P.marca\n"
               " ORDER BY nome_material, M.codigo_material")
        .arg(vencedor, posicoes);
}

} // namespace korva::quotation
