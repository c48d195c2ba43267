#pragma once

// The web link service: given a participant's key at the end of its address,
// it answers the token of that participant's page, enclosed in one character
// on each side. The service needs HTTP basic authentication.
//
// The credentials are the installation's: they travel only over https, only
// to the service's own origin (scheme, host and port of its address), and
// never along a redirect to another origin, which is followed without them.

#include <QByteArray>
#include <QList>
#include <QSslCertificate>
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
    // The host the credentials belong to (setting KORVA_WEBLINK_HOST); when
    // set, an address on any other host is refused before anything is sent.
    QString hostPermitido;
    int timeoutMs = 30000;
    int maxRedirecionamentos = 5;
};

// Whether a request to `destino` may carry the credentials of a service at
// `servico`: https, and the same scheme, host and port.
bool levaCredenciais(const QUrl &servico, const QUrl &destino);

// Sends the GET (following redirects by hand) and waits for it on a local
// event loop; answers the body of a successful (2xx) answer. Throws
// FalhaServicoWeb. No failure text carries the credentials.
QByteArray buscaCorpoLinkWeb(const PedidoLinkWeb &pedido);

// The token inside the body: the body less its first and last character.
// Throws FalhaServicoWeb when nothing is left.
QString tokenDoCorpo(const QByteArray &corpo);

} // namespace korva::quotation
