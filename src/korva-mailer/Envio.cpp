/*
 * Turns each claimed queue row into a message, delivers it and records the outcome back on the
 * queue. processaFila claims a batch through Fila::reserva and builds each message with
 * montaMensagem, which checks the sender, the recipients and the header text before anything is
 * sent. It then picks the row's server or the configured one and calls envia, passing
 * Fila::transmitindo as the hook that runs right before the body goes out. Each Resultado leads to
 * one mark: enviada, falhou with a growing wait, falhou flagged in doubt, or no mark at all when
 * the claim was lost. The returned Balanco counts rows per outcome, and abandoned rows are not
 * counted.
 */
#include "Envio.h"

#include <QSysInfo>

namespace korva::mailer {

namespace {

// True when the text holds a CR or an LF, either of which would let the value end its header line
// and start another.
bool temQuebra(const QString &t) { return t.contains(u'\r') || t.contains(u'\n'); }

// An address as the envelope takes it: one "@", nothing that would close or
// break the command it goes into.
bool enderecoAceitavel(const QString &e)
{
    // Exactly one "@" and not at either end: "a@b" passes, while "@b", "a@" and "a@b@c" fail.
    if (e.isEmpty() || e.count(u'@') != 1 || e.startsWith(u'@') || e.endsWith(u'@'))
        return false;
    // Rejects spaces, control characters, DEL and the characters that delimit or separate
    // addresses in the envelope and headers: angle brackets, comma and double quote.
    for (const QChar ch : e)
        if (ch.unicode() <= 0x20 || ch == u'<' || ch == u'>' || ch == u',' || ch == u'"' || ch.unicode() == 0x7f)
            return false;
    return true;
}

} // namespace

Montagem montaMensagem(const Notificacao &n, std::vector<Anexo> anexos)
{
    Montagem r;
    Mensagem &m = r.mensagem;
    m.remetente = n.remetente.trimmed();
    m.assunto = n.assunto;
    m.corpo = n.mensagem;
    m.anexos = std::move(anexos);
    // The row id and the host name make the Message-ID, for example notificacao.42@HOST. All
    // message fields are filled before the checks, so a rejected Montagem still carries them.
    m.idMensagem = QStringLiteral("notificacao.%1@%2").arg(n.id).arg(QSysInfo::machineHostName());
    // Checked on the raw fields before any trimming, so a line break anywhere, even at the very
    // end, rejects the row.
    if (temQuebra(n.assunto) || temQuebra(n.remetente) || temQuebra(n.destinatario)) {
        r.defeito = QStringLiteral("Quebra de linha no assunto, no remetente ou nos destinatários.");
        return r;
    }
    if (!enderecoAceitavel(m.remetente)) {
        r.defeito = QStringLiteral("Remetente inválido: \"%1\".").arg(m.remetente);
        return r;
    }
    // Recipients are split on ";" and each one is trimmed, so " a@x ; b@y;" yields a@x and b@y.
    // One invalid address rejects the whole row instead of sending to the rest.
    for (const QString &parte : n.destinatario.split(u';')) {
        const QString endereco = parte.trimmed();
        if (endereco.isEmpty())
            continue; // a list that ends in ";"
        if (!enderecoAceitavel(endereco)) {
            r.defeito = QStringLiteral("Destinatário inválido: \"%1\".").arg(endereco);
            return r;
        }
        m.destinatarios << endereco;
    }
    // Covers a destinatario that is empty or holds only separators and spaces.
    if (m.destinatarios.isEmpty())
        r.defeito = QStringLiteral("Nenhum destinatário.");
    return r;
}

Balanco processaFila(const Configuracao &c, Fila &fila, QTextStream &log)
{
    Balanco balanco;
    const std::vector<Notificacao> linhas = fila.reserva(c.lote, c.prazoReserva, c.maxTentativas);
    for (const Notificacao &n : linhas) {
        const Montagem montagem = montaMensagem(n, fila.anexos(n.id));
        // A defect means the row can never go, so it is marked definitive with no wait.
        if (!montagem.defeito.isEmpty()) {
            fila.falhou(n.id, montagem.defeito, 0, true, false);
            log << QStringLiteral("notificação %1 não pode ser enviada: %2\n").arg(n.id).arg(montagem.defeito);
            ++balanco.falhas;
            continue;
        }
        Servidor servidor;
        servidor.host = n.smtp.isEmpty() ? c.host : n.smtp;
        // The port comes from the company when it is positive, otherwise from the configured port,
        // otherwise from the settings' default.
        servidor.porta = n.porta > 0 ? n.porta : c.porta.value_or(c.portaPadrao());
        if (servidor.host.isEmpty()) {
            const QString erro = QStringLiteral("Servidor SMTP não configurado (KORVA_SMTP_HOST ou o smtp da empresa).");
            fila.falhou(n.id, erro, c.esperaReenvio, false, false);
            log << QStringLiteral("notificação %1 não enviada: %2\n").arg(n.id).arg(erro);
            ++balanco.falhas;
            continue;
        }
        // The hook marks the row as transmitting just before the body goes out. If it answers
        // false or throws, envia stops and returns Abortada.
        const Resultado r = envia(c, servidor, montagem.mensagem, [&] { return fila.transmitindo(n.id); });
        switch (r.situacao) {
        case Resultado::Entregue:
            // Should this mark be lost, the row stays in doubt: never sent again.
            fila.enviada(n.id);
            log << QStringLiteral("notificação %1 enviada a %2 destinatário(s)\n")
                       .arg(n.id)
                       .arg(montagem.mensagem.destinatarios.size());
            ++balanco.enviadas;
            break;
        case Resultado::Recusada: {
            // Tried again later, waiting longer after each attempt.
            fila.falhou(n.id, r.erro, c.esperaReenvio * std::max(n.tentativas, 1), false, false);
            log << QStringLiteral("notificação %1 não enviada: %2\n").arg(n.id).arg(r.erro);
            ++balanco.falhas;
            break;
        }
        // Marked with the in-doubt flag and no wait. The stored error asks for a check before any
        // resend.
        case Resultado::EmDuvida:
            fila.falhou(n.id, QStringLiteral("Envio interrompido depois de a mensagem sair; ela pode ter "
                                             "chegado. Verifique antes de reenviar. %1")
                                  .arg(r.erro),
                        0, false, true);
            log << QStringLiteral("notificação %1 em dúvida: %2\n").arg(n.id).arg(r.erro);
            ++balanco.emDuvida;
            break;
        // No mark is written here, so the row keeps whatever state its claim left it in.
        case Resultado::Abortada:
            // The claim went to another sender, or the database is out of reach.
            log << QStringLiteral("notificação %1 deixada: %2\n").arg(n.id).arg(r.erro);
            break;
        }
        // Flushed after each row so every outcome reaches the log even if the process stops
        // partway through a batch.
        log.flush();
    }
    return balanco;
}

} // namespace korva::mailer
