#pragma once

#include <QString>
#include <QStringList>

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

// ---- the list window: companies, parameters, the new process and its quotation

inline const QString empresasPermitidasSql = QStringLiteral(
    "select e.codigo_empresa,\n"
    "       '(' || lpad(e.codigo_empresa::text, 2, '0') || ') ' || e.razao_social as razao_social,\n"
    "       e.smtp, e.porta, e.e_mail_comprador\n"
    "  from korva_fis.empresa e\n"
    " where e.codigo_empresa in (select p.codigo_empresa from korva.empresas_permitidas p)\n"
    " order by 2");

inline const QString parametrosMateriaisSql = QStringLiteral(
    "SELECT PERMITE_VARIOS_VENCEDORES, ID_PARAMETRO_MATERIAIS, UTILIZA_PROCESSO_WEB,\n"
    "       URL_PROCESSO_WEB, URL_CRIPTOGRAFIA_COTACAO, UTILIZA_NORMATIVA_BRC,\n"
    "       ATIVAR_ALCADAS_COMPRAS\n"
    "  FROM KORVA_MAT.PARAMETRO_MATERIAIS\n"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

// The default delivery place of a company: of the places that belong to it
// (or to no company in particular), the one marked default, else the first.
inline const QString localEntregaPadraoSql = QStringLiteral(
    "SELECT SEQUENCIAL_LOCAL_ENTREGA, DESCRICAO_LOCAL FROM KORVA_MAT.Local_Entrega\n"
    "WHERE  (CODIGO_EMPRESA = :CODIGO_EMPRESA OR CODIGO_EMPRESA IS NULL)\n"
    "ORDER BY LOCAL_DEFAULT DESC, CODIGO_EMPRESA NULLS LAST, SEQUENCIAL_LOCAL_ENTREGA\n"
    "LIMIT 1");

// The quotation of a new process; nothing when the process already has one.
inline const QString insereCotacaoSql = QStringLiteral(
    "insert into korva_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)\n"
    "select nextval('korva_mat.sq_cotacao_compra'), $1, $2\n"
    " where not exists (select 1 from korva_mat.cotacao_compra c\n"
    "                    where c.ano_processo = $1 and c.numero_processo = $2)");

inline const QString idCotacaoSql = QStringLiteral(
    "select id_cotacao_compra from korva_mat.cotacao_compra\n"
    " where ano_processo = :ano_processo and numero_processo = :numero_processo");

// What goes with a process when it is deleted; item rows, the quotation's
// change history and the rest are left to the database's constraints (the
// history, which no buyer deletes, goes with its quotation).
inline const QStringList excluiCotacaoSql = {
    QStringLiteral("delete from korva_mat.cotacao_compra_fornecedor where id_cotacao_compra in"
                   " (select id_cotacao_compra from korva_mat.cotacao_compra"
                   "   where ano_processo = $1 and numero_processo = $2)"),
    QStringLiteral("delete from korva_mat.cotacao_compra where ano_processo = $1 and numero_processo = $2"),
};

// The list row written back: a changed process.
inline const QString processoModificaSql = QStringLiteral(
    "UPDATE KORVA_MAT.PROCESSO_COMPRA SET\n"
    "  DESCRICAO = :DESCRICAO,\n"
    "  SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,\n"
    "  POS_FOR1 = :POS_FOR1, POS_FOR2 = :POS_FOR2, POS_FOR3 = :POS_FOR3,\n"
    "  POS_FOR4 = :POS_FOR4, POS_FOR5 = :POS_FOR5,\n"
    "  REDESPACHO = :REDESPACHO\n"
    "WHERE ANO_PROCESSO = :OLD_ANO_PROCESSO AND NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO");

// A new process. The creating user is stored by name: that is what the list
// joins with.
inline const QString processoInsereSql = QStringLiteral(
    "INSERT INTO KORVA_MAT.PROCESSO_COMPRA\n"
    "  (ANO_PROCESSO, NUMERO_PROCESSO, DATA_ABERTURA, DATA_ENCERRAMENTO, DESCRICAO, SITUACAO,\n"
    "   CODIGO_USUARIO, CODIGO_EMPRESA, SEQUENCIAL_LOCAL_ENTREGA,\n"
    "   POS_FOR1, POS_FOR2, POS_FOR3, POS_FOR4, POS_FOR5)\n"
    "VALUES\n"
    "  (:ANO_PROCESSO, :NUMERO_PROCESSO, :DATA_ABERTURA, :DATA_ENCERRAMENTO, :DESCRICAO, :SITUACAO,\n"
    "   current_user, :CODIGO_EMPRESA, :SEQUENCIAL_LOCAL_ENTREGA,\n"
    "   :POS_FOR1, :POS_FOR2, :POS_FOR3, :POS_FOR4, :POS_FOR5)");

// A deleted process.
inline const QString processoExcluiSql = QStringLiteral(
    "DELETE FROM KORVA_MAT.PROCESSO_COMPRA\n"
    "WHERE ANO_PROCESSO = :OLD_ANO_PROCESSO AND NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO");

} // namespace korva::quotation
