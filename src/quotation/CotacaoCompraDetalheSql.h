#pragma once

// The statements of the quotation detail window: the facts of the quotation
// the window reads when it loads, and the item dataset shared by every grid.
// A participant's row and its writes are the desk engine's
// (quotation/desk/MesaCotacaoSql.h).

#include <QString>
#include <QStringList>

namespace korva::quotation {





// 'N' when every participant quotes in one currency, 'S' otherwise.
inline const QString verificaConversaoSql = QStringLiteral(
    "SELECT /*PRG# 7131*/ CASE count(DISTINCT CF.codigo_moeda) WHEN 1 THEN 'N' ELSE 'S' END AS converter\n"
    "  FROM korva_mat.cotacao_compra_fornecedor CF\n"
    " WHERE CF.id_cotacao_compra = :id_cotacao_compra");

inline const QString parametrosSql = QStringLiteral(
    "SELECT /*PRG# 7131*/ P.PERMITE_VARIOS_VENCEDORES, P.ID_PARAMETRO_MATERIAIS,\n"
    "       P.UTILIZA_PROCESSO_WEB, P.URL_PROCESSO_WEB, P.URL_CRIPTOGRAFIA_COTACAO,\n"
    "       P.TIPO_TOLERANCIA_PRAZO_PAGTO, P.VALOR_TOLERANCIA_PRAZO_PAGTO,\n"
    "       COALESCE(P.ATIVA_VALIDACAO_PAGAMENTO_OC, 0) AS ATIVA_VALIDACAO_PAGAMENTO_OC,\n"
    "       P.METODO_CALC_PRAZO_ENTREGA_OC, P.UTILIZA_NORMATIVA_BRC, P.ATIVAR_ALCADAS_COMPRAS,\n"
    "       P.LINK_COTACAO_WEB, P.ID_AUTO_TEXTO_COTACAO, P.ID_AUTO_TEXTO_ORDEM_COMPRA,\n"
    "       P.ID_AUTO_TEXTO_PROCESSO_WEB, P.ASSUNTO_MAIL_ORDEM_COMPRA, P.MENSAGEM_MAIL_ORDEM_COMPRA,\n"
    "       CASE COALESCE(P.METODO_CALC_PRAZO_ENTREGA_OC, 'E')\n"
    "         WHEN 'E' THEN 'dias a contar da Data Emissão da O.C.'\n"
    "         WHEN 'A' THEN 'dias a contar da Data Aprovação da O.C.'\n"
    "         WHEN 'V' THEN 'dias a contar da Data Envio da O.C.'\n"
    "         ELSE 'dias' END AS DESCRICAO_PRAZO_ENTREGA\n"
    "  FROM KORVA_MAT.PARAMETRO_MATERIAIS P\n"
    " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA");

inline const QString totalFornecedoresSql = QStringLiteral(
    "SELECT /*PRG# 7131*/ count(1) total_fornecedor\n"
    "  FROM korva_mat.cotacao_compra_fornecedor CF\n"
    "  JOIN korva_mat.cotacao_compra C ON C.id_cotacao_compra = CF.id_cotacao_compra\n"
    " WHERE C.ano_processo = :ano_processo\n"
    "   AND C.numero_processo = :numero_processo");

// The company and the buyer as invitations name them; no row for a user who
// is no employee. The message templates may be missing.
inline const QString dadosEmpresaSql = QStringLiteral(
    "SELECT /*PRG# 7131*/ EN.nome AS nome_comprador,\n"
    "       EN.e_mail AS e_mail_comprador,\n"
    "       EMP.razao_social AS razao_social_empresa,\n"
    "       concat(EMP.endereco, CASE WHEN EMP.numero IS NOT NULL THEN ', ' END, EMP.numero)\n"
    "         AS endereco_empresa,\n"
    "       EMP.fone AS fone_empresa,\n"
    "       PM.link_cotacao_web,\n"
    "       PM.id_auto_texto_cotacao,\n"
    "       AC.assunto AS assunto_at_cotacao,\n"
    "       AC.mensagem AS mensagem_at_cotacao,\n"
    "       AW.assunto AS assunto_at_processo_web,\n"
    "       AW.mensagem AS mensagem_at_processo_web\n"
    "  FROM korva_fis.empresa EMP\n"
    "  JOIN korva_rh.funcionario FU ON upper(FU.username) = upper(current_user)\n"
    "  JOIN korva_ven.entidade EN ON EN.id_entidade = FU.id_entidade\n"
    "  LEFT JOIN korva_mat.parametro_materiais PM ON PM.codigo_empresa = EMP.codigo_empresa\n"
    "  LEFT JOIN korva.auto_texto AC ON AC.id_auto_texto = PM.id_auto_texto_cotacao\n"
    "  LEFT JOIN korva.auto_texto AW ON AW.id_auto_texto = PM.id_auto_texto_processo_web\n"
    " WHERE EMP.codigo_empresa = :codigo_empresa");

// Whether the user may prolong delivery and payment terms of a closed proposal.
inline const QString permiteAlterarSql = QStringLiteral(
    "SELECT permite_prorrogar_entr_venc FROM korva_rh.funcionario\n"
    " WHERE upper(username) = upper(:usuario)");

// The search of delivery places (header and participants).
inline const QString pesquisaLocalEntregaSql = QStringLiteral(
    "SELECT /*PRG#7131*/ SEQUENCIAL_LOCAL_ENTREGA \"Código\", DESCRICAO_LOCAL \"Descrição\""
    " FROM KORVA_MAT.LOCAL_ENTREGA");

// The search of currencies (participants).
inline const QString pesquisaMoedaSql = QStringLiteral(
    "SELECT  /*PRG#7131*/ codigo_indice \"Código\", descricao \"Descrição\" FROM KORVA_FIN.INDICE");

inline const QString moedaSql = QStringLiteral(
    "select /*PRG#7131*/ descricao, cifra from korva_fin.indice where codigo_indice = :codigo_moeda");

// Sum of a participant's stored item totals.
inline const QString totalItensSql = QStringLiteral(
    "SELECT /*PRG#7131*/ sum(cm.valor_total) total_itens\n"
    "  FROM korva_mat.cotacao_compra_material cm\n"
    " WHERE cm.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor");

// The columns the item dataset carries for each participant position, as
// the participant grids show them (the position's number follows the name).
struct ColunaPosicao
{
    const char *nome;   // "valor_unitario" → valor_unitario_3
    const char *origem; // expression over the participant's offer O (ofertas)
    const char *padrao; // value when the participant has no row for the item
};
const std::vector<ColunaPosicao> &colunasPosicao();

// The item dataset of a process with `participantes` positions: one row per
// item of the process's requests and of its participants' item rows, with
// the requested quantity, the quotation's unit, the BRC type, the last
// purchase, the winning position, the ideal value (the lowest converted
// total above zero) and their sum, the quotation's winners fingerprint
// (versao_apuracao), and per position n the columns of
// colunasPosicao() with suffix n plus percentual_menor_valor_n. Parameters
// :ano_processo and :numero_processo; with participants also :data_base (the
// date of the rates) and :converter ('N': one currency, totals as they are).
//
// Every participant's offers come from one statement: the offers of an item
// are gathered into one array per column, ordered by position, and position
// n reads element n of each.
QString itensCotacaoSql(int participantes);



// The rate of a currency on a date; raises the message that names the
// currency and the date when there is none.
inline const QString valorIndiceSql = QStringLiteral(
    "SELECT /*PRG# 7131*/ korva_fin.valor_indice(:codigo_moeda, CAST(:data_base AS date)) AS valor_indice");

// A unit into which the material converts.
inline const QString conversaoUnidadeSql = QStringLiteral(
    "SELECT V_CONVERSAO_UNIDADE.* \n"
    "  FROM KORVA_MAT.V_CONVERSAO_UNIDADE\n"
    "WHERE CODIGO_MATERIAL = :CODIGO_MATERIAL\n"
    "  AND UNIDADE_MEDIDA_CONVERSAO = :UNIDADE_MEDIDA_CONVERSAO");

// A quantity in a purchase unit, counted in the material's request unit.
inline const QString quantidadeConvertidaSql = QStringLiteral(
    "SELECT round(CAST(:quantidade AS numeric) * korva_mat.f_fator_conversao_compra(:codigo_material,"
    " :unidade), 2) AS quantidade");

// Who asked for an item first in the process.
inline const QString solicitanteSql = QStringLiteral(
    "SELECT (F.codigo_funcionario ||' - '|| F.nome) Solicitante\n"
    "  FROM korva_mat.solicitacao_compra S\n"
    "  JOIN korva_rh.funcionario F ON F.codigo_funcionario = S.codigo_funcionario\n"
    " WHERE S.ano_processo = :ano_processo\n"
    "   AND S.numero_processo = :numero_processo\n"
    "   AND S.codigo_material = :codigo_material\n"
    " ORDER BY S.ano_solicitacao, S.numero_solicitacao\n"
    " LIMIT 1");

// A supplier's latest BRC homologation, when it is in force (else 0; -1 for no supplier).
inline const QString homologacaoBrcSql = QStringLiteral(
    "SELECT pkg_cotacao_compra.homologacao_brc_vigente(:codigo_fornecedor) AS id_homolog_fornecedor");

} // namespace korva::quotation
