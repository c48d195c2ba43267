#pragma once

// Statements of the notification window: its senders and recipients, the
// ready-made texts, and the queue it writes for the mail sender.

#include <QString>

namespace korva::notify::sql {

// The addresses of an entity (by its code) but those of one type, for the
// address button; %1 the entity's code, %2 the type left out, both quoted.
inline const QString emailsDaEntidadeSql = QStringLiteral(
    "SELECT em.email \"Email\",\n"
    "       CASE COALESCE(em.tipo_mail, 'PE')\n"
    "            WHEN 'FI' THEN 'Financeiro' WHEN 'FA' THEN 'Faturamento'\n"
    "            WHEN 'CO' THEN 'Comercial' WHEN 'EX' THEN 'Exportação'\n"
    "            WHEN 'PE' THEN 'Pessoal' WHEN 'CP' THEN 'Compras'\n"
    "            ELSE 'Transferencia de Arquivos' END \"Tipo de Email\"\n"
    "  FROM korva_ven.entidade_email em\n"
    "  JOIN korva_ven.entidade e ON e.id_entidade = em.id_entidade\n"
    " WHERE e.codigo_entidade = %1\n"
    "   AND COALESCE(em.tipo_mail, 'PE') <> %2");

// The senders offered: the process's default sender first, then the
// addresses of the user's own entity.
inline const QString remetentesSql = QStringLiteral(
    "select r.remetente_default\n"
    "  from (select p.remetente_default, 1 as ordem, 0 as sequencia\n"
    "          from korva.processo_notificacao p\n"
    "         where p.id_processo_notificacao = :id_processo\n"
    "           and p.remetente_default is not null\n"
    "        union all\n"
    "        select em.email, 2, em.id_entidade_email\n"
    "          from korva_rh.funcionario f\n"
    "          join korva_ven.entidade_email em on em.id_entidade = f.id_entidade\n"
    "         where upper(trim(f.username)) = upper(trim(:usuario))) r\n"
    " order by r.ordem, r.sequencia");

// The recipients' set: the columns of the grid, opened empty.
inline const QString destinatariosSql = QStringLiteral(
    "select 1 as selecionado, e.id_entidade, e.codigo_entidade as codigo_cliente,\n"
    "       e.nome as razao_social, cast(null as varchar(4000)) as email\n"
    "  from korva_ven.entidade e\n"
    " where 1 = 2");

// An entity with its addresses (one row each, or one without address).
inline const QString emailsDaEntidadeIdSql = QStringLiteral(
    "select e.id_entidade, e.codigo_entidade, e.nome, em.email,\n"
    "       coalesce(em.tipo_mail, 'PE') as tipo_mail\n"
    "  from korva_ven.entidade e\n"
    "  left join korva_ven.entidade_email em on em.id_entidade = e.id_entidade\n"
    " where e.id_entidade = :id_entidade\n"
    " order by em.id_entidade_email");

// The ready-made texts of a notification process; %1 the process, quoted.
inline const QString autoTextosSql = QStringLiteral(
    "SELECT a.id_auto_texto \"Código\", a.assunto \"Assunto\",\n"
    "       a.mensagem \"Mensagem\"\n"
    "  FROM korva.auto_texto a\n"
    " WHERE a.id_processo_notificacao = %1");

// An address typed for a recipient kept among the entity's addresses of
// that type, once.
inline const QString registraEmailSql = QStringLiteral(
    "insert into korva_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)\n"
    "select nextval('korva_ven.sq_entidade_email'), $1::numeric, $2::varchar, lower($3::varchar)\n"
    " where not exists (select 1 from korva_ven.entidade_email em\n"
    "                    where em.id_entidade = $1::numeric\n"
    "                      and coalesce(em.tipo_mail, 'PE') = $2::varchar\n"
    "                      and lower(em.email) = lower($3::varchar))\n"
    "on conflict do nothing");

// A notification queued for the mail sender.
inline const QString insereNotificacaoSql = QStringLiteral(
    "insert into korva.notificacao (id_notificacao, id_processo_notificacao,\n"
    "       data_criacao, usuario_criacao, tipo, remetente, destinatario, assunto,\n"
    "       mensagem, enviado, tabela, chave, codigo_empresa)\n"
    "values ($1, $2, korva.sysdate(), trim(current_user), 'E', $3, $4, $5, $6, 0,\n"
    "        $7, $8, $9)");

// One attachment of a queued notification.
inline const QString insereAnexoSql = QStringLiteral(
    "insert into korva.notificacao_anexo (id_notificacao_anexo,\n"
    "       id_notificacao, anexo, nome_arquivo)\n"
    "values (nextval('korva.sq_notificacao_anexo'), $1, $2, $3)");

// The condition that keeps a ready-made text to its process; %1 the process.
inline const QString autoTextoDoProcesso = QStringLiteral("id_processo_notificacao = %1");

} // namespace korva::notify::sql
