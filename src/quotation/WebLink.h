#pragma once

// The web link service: given a participant's key at the end of its address,
// it answers the token of that participant's page, enclosed in one character
// on each side. The service needs HTTP basic authentication.

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <stdexcept>

namespace korva::quotation {

// Any failure of the service: unreachable, refused, slow, or a useless answer.
class FalhaServicoWeb : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct PedidoLinkWeb
{
    QUrl url;
    QString usuario;
    QString senha;
    int timeoutMs = 30000;
};

// Sends the GET and waits for it on a local event loop; answers the body of a
// successful (2xx) answer. Throws FalhaServicoWeb. The credentials travel only
// in the request header; no failure text carries them.
QByteArray buscaCorpoLinkWeb(const PedidoLinkWeb &pedido);

// The token inside the body: the body less its first and last character.
// Throws FalhaServicoWeb when nothing is left.
QString tokenDoCorpo(const QByteArray &corpo);

} // namespace korva::quotation
