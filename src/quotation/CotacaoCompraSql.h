#pragma once

#include <QString>

namespace korva::quotation {

// The list of purchase processes of one company opened within a period, one
// row per process, restricted to the purchase states listed under helper
// key 99. The quotation, the counts and the facts of the state come from the
// row the database keeps per process (it names the quotation once it
// exists); "contrato" is 1 when every item row comes from a valid contract
// (so a quotation without items counts as one). The server cannot tell how
// many rows a set of states keeps, so "offset 0" keeps the state filter
// above the joins, where the company and the period already chose the rows
// (and each computed column is worked out once).
inline const QString listaProcessosSql = QStringLiteral(
    "select /*PRG# 7131*/ tmp.*,\n"
    "       case when tmp.qtde_itens_cotacao - tmp.tem_contrato > 0 then 0 else 1 end as contrato\n"
    "  from (select p.*,\n"
    "               p.ano_processo || '-' || p.numero_processo as documento,\n"
    "               to_char(p.data_abertura, 'MM') as mes_abertura,\n"
    "               to_char(p.data_abertura, 'YYYY') as ano_abertura,\n"
    "               s.id_cotacao_compra,\n"
    "               p.ano_processo || '/' || p.numero_processo as processo_compra,\n"
    "               l.descricao_local,\n"
    "               u.username as nome_usuario,\n"
    "               substr(s.ordens, 1, 100) as ordem_compra,\n"
    "               pkg_cotacao_compra.regra_situacao_compra(s.situacao_recebimento, s.previsao_pendente,\n"
    "                                                        s.situacao_sem_entrega) as codigo_situacao_compra,\n"
    "               pkg_cotacao_compra.descricao_situacao_compra(\n"
    "                 pkg_cotacao_compra.regra_situacao_compra(s.situacao_recebimento, s.previsao_pendente,\n"
    "                                                          s.situacao_sem_entrega)) as situacao_compra,\n"
    "               s.qtde_historico as existe_historico,\n"
    "               s.qtde_encerradas as qtde_encerrada,\n"
    "               s.qtde_participantes as qtde_total,\n"
    "               s.qtde_encerradas || '/' || s.qtde_participantes as qtde_grid,\n"
    "               case when s.qtde_encerradas = 0 then 'vermelho'\n"
    "                    when s.qtde_encerradas = s.qtde_participantes then 'verde'\n"
    "                    else 'amarelo' end as situacao_cor_grid,\n"
    "               s.qtde_itens as qtde_itens_cotacao,\n"
    "               case when s.qtde_itens_contrato = 0 then 0\n"
    "                    else pkg_cotacao_compra.qtde_itens_contrato_valido(s.id_cotacao_compra,\n"
    "                                                                       p.codigo_empresa)\n"
    "               end as tem_contrato\n"
    "          from korva_mat.processo_compra p\n"
    "          join all_users u on u.username = p.codigo_usuario\n"
    "          join korva_mat.local_entrega l\n"
    "            on l.sequencial_local_entrega = p.sequencial_local_entrega\n"
    "          join korva_mat.processo_compra_resumo s\n"
    "            on s.ano_processo = p.ano_processo and s.numero_processo = p.numero_processo\n"
    "         where p.codigo_empresa = :codigo_empresa\n"
    "           and p.data_abertura between :data_inicial and :data_final\n"
    "           and s.id_cotacao_compra is not null\n"
    "        offset 0) tmp\n"
    " /* Clausula WHERE */\n"
    " where tmp.codigo_situacao_compra in (select numero from korva.clausula_in where chave = 99)\n"
    " /* Clausula ORDER BY */\n"
    " order by tmp.id_cotacao_compra desc");

} // namespace korva::quotation
