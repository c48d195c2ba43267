/*
 * Database side of the mailer's queue, where each method runs its statements on the shared
 * connection. reserva creates a fresh token, asks the notificacao_reservar routine to claim rows
 * under it, then reads back the unsent rows carrying that token together with their company's
 * server and port. The same token goes with every later mark (transmitindo, enviada, falhou), so
 * marks refer to the latest claim. Calling reserva again replaces the token for all marks that
 * follow.
 */
#include "Fila.h"

#include "db/query.h"

#include <QUuid>

#include <libpq-fe.h>

namespace korva::mailer {

std::vector<Notificacao> Fila::reserva(int quantidade, int prazoReserva, int maxTentativas)
{
    // Each round gets a new token, so the select below reads only rows claimed under this call's
    // token.
    m_reserva = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_db.exec(QStringLiteral("select korva.notificacao_reservar($1, $2, $3, $4, $5)"),
              {m_reserva, m_quem, quantidade, prazoReserva, maxTentativas});
    db::Query q(&m_db);
    // The left join keeps rows whose company has no entry in the empresa table.
    q.setSql(QStringLiteral("select n.id_notificacao, n.remetente, n.destinatario, n.assunto, n.mensagem,\n"
                            "       n.envio_tentativas, e.smtp, e.porta\n"
                            "  from korva.notificacao n\n"
                            "  left join korva_fis.empresa e on e.codigo_empresa = n.codigo_empresa\n"
                            " where n.envio_reserva = :reserva\n"
                            "   and n.enviado = 0\n"
                            " order by n.id_notificacao"));
    q.setParam(QStringLiteral("reserva"), m_reserva);
    q.open();
    std::vector<Notificacao> linhas;
    for (q.first(); !q.eof(); q.next()) {
        Notificacao n;
        n.id = q.field(QStringLiteral("id_notificacao")).asInteger();
        n.remetente = q.field(QStringLiteral("remetente")).asString();
        n.destinatario = q.field(QStringLiteral("destinatario")).asString();
        n.assunto = q.field(QStringLiteral("assunto")).asString();
        n.mensagem = q.field(QStringLiteral("mensagem")).asString();
        // Trimmed so that a server name made only of spaces counts as no server in processaFila.
        n.smtp = q.field(QStringLiteral("smtp")).asString().trimmed();
        n.porta = int(q.field(QStringLiteral("porta")).asInteger());
        n.tentativas = int(q.field(QStringLiteral("envio_tentativas")).asInteger());
        linhas.push_back(n);
    }
    return linhas;
}

std::vector<Anexo> Fila::anexos(qlonglong id)
{
    db::Query q(&m_db);
    q.setSql(QStringLiteral("select nome_arquivo, anexo from korva.notificacao_anexo\n"
                            " where id_notificacao = :id order by id_notificacao_anexo"));
    q.setParam(QStringLiteral("id"), id);
    q.open();
    // Attachments come back in their stored order, which is also the order of the parts in the
    // message.
    std::vector<Anexo> lista;
    for (q.first(); !q.eof(); q.next())
        lista.push_back({q.field(QStringLiteral("nome_arquivo")).asString(),
                         q.field(QStringLiteral("anexo")).asBlob()});
    return lista;
}

bool Fila::marca(const QString &sql, const std::vector<QVariant> &valores)
{
    db::ResultPtr r = m_db.exec(sql, valores);
    // True only when the routine returned exactly one row whose value is the text "t", libpq's
    // text form of boolean true. Anything else counts as false, including a null, which PQgetvalue
    // gives as an empty string.
    return PQntuples(r.get()) == 1 && QByteArray(PQgetvalue(r.get(), 0, 0)) == "t";
}

bool Fila::transmitindo(qlonglong id)
{
    return marca(QStringLiteral("select korva.notificacao_transmitindo($1, $2)"), {id, m_reserva});
}

bool Fila::enviada(qlonglong id)
{
    return marca(QStringLiteral("select korva.notificacao_enviada($1, $2)"), {id, m_reserva});
}

bool Fila::falhou(qlonglong id, const QString &erro, int espera, bool definitiva, bool emDuvida)
{
    return marca(QStringLiteral("select korva.notificacao_falhou($1, $2, $3, $4, $5, $6)"),
                 {id, m_reserva, erro, espera, definitiva, emDuvida});
}

} // namespace korva::mailer
