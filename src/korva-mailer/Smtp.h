#pragma once

// One e-mail handed to an SMTP server through libcurl: a MIME message (UTF-8
// subject as encoded words, UTF-8 text body, each attachment with its file
// name) over STARTTLS or TLS, with authentication where configured.

#include "Configuracao.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace korva::mailer {

struct Anexo
{
    QString nome;
    QByteArray conteudo;
};

struct Mensagem
{
    QString remetente;          // From, and the envelope sender unless the settings give one
    QStringList destinatarios;  // To, and the envelope recipients
    QString assunto;
    QString corpo;
    std::vector<Anexo> anexos;
    QString idMensagem;         // Message-ID, without the angle brackets
};

struct Servidor
{
    QString host;
    int porta = 0;
};

struct Resultado
{
    enum Situacao {
        Entregue, // the server accepted the message
        Recusada, // it did not get the message, or refused it: it may be tried again
        EmDuvida, // the message went out and no answer came back: it may have arrived
        Abortada  // the sender stopped before the message went out (its claim was lost)
    };
    Situacao situacao = Recusada;
    QString erro;
};

// Subject text as RFC 2047 encoded words (UTF-8, base64) folded over lines;
// plain ASCII text goes as it is.
QByteArray cabecalhoCodificado(const QString &texto);
// The file name of an attachment as it goes into its header: the last path
// part, without control characters.
QString nomeSeguro(const QString &nome);

// Sends one message. `antesDoCorpo` runs once, right before the first byte of
// the message goes to the server (after the server accepted sender and
// recipients); answering false stops the delivery before anything went out.
Resultado envia(const Configuracao &c, const Servidor &s, const Mensagem &m,
                const std::function<bool()> &antesDoCorpo);

} // namespace korva::mailer
