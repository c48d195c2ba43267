#pragma once

#include <QString>

namespace korva::quotation {

// The list of purchase processes of one company opened within a period, one
// row per process, restricted to the purchase states listed under helper
// key 99. The state and the counts come from the facts the database keeps
// per process and per quotation; "contrato" is 1 when every item row comes
// from a valid contract (so a quotation without items counts as one).
inline const QString listaProcessosSql = QStringLiteral(
    "select /*PRG# 7131*/ tmp.*,\n"
    "       case when tmp.qtde_itens_cotacao - tmp.tem_contrato > 0 then 0 else 1 end as contrato\n"
    "  from (select p.*,\n"
    "               p.ano_processo || '-' || p.numero_processo as documento,\n"
    "               to_char(p.data_abertura, 'MM') as mes_abertura,\n"
    "               to_char(p.data_abertura, 'YYYY') as ano_abertura,\n"
    "               c.id_cotacao_compra,\n"
    "               p.ano_processo || '/' || p.numero_processo as processo_compra,\n"
    "               l.descricao_local,\n"
    "               u.username as nome_usuario,\n"
    "               substr(s.ordens, 1, 100) as ordem_compra,\n"
    "               pkg_cotacao_compra.regra_situacao_compra(s, p.situacao) as codigo_situacao_compra,\n"
    "               pkg_cotacao_compra.descricao_situacao_compra(\n"
    "                 pkg_cotacao_compra.regra_situacao_compra(s, p.situacao)) as situacao_compra,\n"
    "               coalesce(r.qtde_historico, 0) as existe_historico,\n"
    "               coalesce(r.qtde_encerradas, 0) as qtde_encerrada,\n"
    "               coalesce(r.qtde_participantes, 0) as qtde_total,\n"
    "               coalesce(r.qtde_encerradas, 0) || '/' || coalesce(r.qtde_participantes, 0)\n"
    "                 as qtde_grid,\n"
    "               case when coalesce(r.qtde_encerradas, 0) = 0 then 'vermelho'\n"
    "                    when r.qtde_encerradas = r.qtde_participantes then 'verde'\n"
    "                    else 'amarelo' end as situacao_cor_grid,\n"
    "               coalesce(r.qtde_itens, 0) as qtde_itens_cotacao,\n"
    "               case when coalesce(r.qtde_itens_contrato, 0) = 0 then 0\n"
    "                    else (select count(*)\n"
    "                            from korva_mat.cotacao_compra_fornecedor cf\n"
    "                            join korva_mat.cotacao_compra_material cm\n"
    "                              on cm.id_cotacao_compra_fornecedor = cf.id_cotacao_compra_fornecedor\n"
    "                            join korva_mat.contrato_fornecedor_item ci\n"
    "                              on ci.id_contrato_fornecedor_item = cm.id_contrato_fornecedor_item\n"
    "                            join korva_mat.contrato_fornecedor ct\n"
    "                              on ct.id_contrato_fornecedor = ci.id_contrato_fornecedor\n"
    "                           where cf.id_cotacao_compra = c.id_cotacao_compra\n"
    "                             and ct.data_validade >= current_date\n"
    "                             and ct.situacao = 'A'\n"
    "                             and ct.data_baixa is null\n"
    "                             and ct.codigo_empresa = p.codigo_empresa) end as tem_contrato\n"
    "          from korva_mat.processo_compra p\n"
    "          join all_users u on u.username = p.codigo_usuario\n"
    "          join korva_mat.local_entrega l\n"
    "            on l.sequencial_local_entrega = p.sequencial_local_entrega\n"
    "          join korva_mat.cotacao_compra c\n"
    "            on c.ano_processo = p.ano_processo and c.numero_processo = p.numero_processo\n"
    "          left join korva_mat.processo_compra_situacao s\n"
    "            on s.ano_processo = p.ano_processo and s.numero_processo = p.numero_processo\n"
    "          left join korva_mat.cotacao_compra_resumo r on r.id_cotacao_compra = c.id_cotacao_compra\n"
    "         where p.codigo_empresa = :codigo_empresa\n"
    "           and p.data_abertura between :data_inicial and :data_final) tmp\n"
    " /* Clausula WHERE */\n"
    " where tmp.codigo_situacao_compra in (select numero from korva.clausula_in where chave = 99)\n"
    " /* Clausula ORDER BY */\n"
    " order by tmp.id_cotacao_compra desc");

} // namespace korva::quotation
