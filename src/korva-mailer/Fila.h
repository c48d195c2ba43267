#pragma once

// The notification queue as the mail sender sees it: claims, the rows and
// attachments it claimed, and the marks it leaves on them (the database
// routines of korva.notificacao_*). Each call is a short transaction of its
// own on the sender's connection.

#include "Smtp.h"

#include "db/database.h"

#include <QString>

#include <vector>

namespace korva::mailer {

struct Notificacao
{
    qlonglong id = 0;
    QString remetente;
    QString destinatario; // as stored: addresses separated by ";"
    QString assunto;
    QString mensagem;
    QString smtp;  // the company's server, when it has one
    int porta = 0; // the company's port, 0 when none
    int tentativas = 0; // claims made, this one included
};

class Fila
{
public:
    Fila(db::Database &database, QString identificacao) : m_db(database), m_quem(std::move(identificacao)) {}

    // Claims up to `quantidade` rows under a new token and answers them.
    std::vector<Notificacao> reserva(int quantidade, int prazoReserva, int maxTentativas);
    std::vector<Anexo> anexos(qlonglong id);

    bool transmitindo(qlonglong id);
    bool enviada(qlonglong id);
    bool falhou(qlonglong id, const QString &erro, int espera, bool definitiva, bool emDuvida);

    const QString &token() const { return m_reserva; }

private:
    bool marca(const QString &sql, const std::vector<QVariant> &valores);

    db::Database &m_db;
    QString m_quem;
    QString m_reserva;
};

} // namespace korva::mailer
