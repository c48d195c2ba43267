/*
 * Fetches a participant's link token from the web link service over HTTP with basic
 * authentication. buscaCorpoLinkWeb checks the service address, then loops over hops. Each hop
 * goes through envia, which blocks on a local event loop until the reply finishes or a timer
 * fires, and levaCredenciais decides per hop whether the Authorization header goes along. A
 * redirect answer replaces the URL and repeats; any other answer yields either its 2xx body or a
 * FalhaServicoWeb. tokenDoCorpo then strips the body's enclosing characters.
 */
#include "WebLink.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <memory>

namespace korva::quotation {

namespace {

int portaDe(const QUrl &u)
{
    return u.port(u.scheme() == QLatin1String("https") ? 443 : 80);
}

struct Resposta
{
    QNetworkReply::NetworkError erro = QNetworkReply::NoError;
    int status = 0;
    QUrl destino; // Location of a redirect, resolved
    QByteArray corpo;
};

Resposta envia(QNetworkAccessManager &manager, const QUrl &url, const QByteArray &autorizacao,
               int timeoutMs)
{
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    request.setRawHeader("Accept", "text/html, */*");
    if (!autorizacao.isEmpty())
        request.setRawHeader("Authorization", autorizacao);
    // Redirects are followed here, one by one, so each hop is judged on its own.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(timeoutMs);

    // The reply is deleted when this function returns, on every path including the throw.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limite, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The transfer timeout stops a stalled transfer, while this timer bounds the whole wait; the
    // loop quits on whichever comes first, and the isFinished check below tells them apart.
    limite.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!reply->isFinished()) {
        reply->abort();
        throw FalhaServicoWeb("o serviço de link não respondeu a tempo");
    }
    Resposta r;
    r.erro = reply->error();
    // Zero when no HTTP status arrived.
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QVariant location = reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
    // Resolved against the URL just requested, so a relative Location becomes absolute.
    if (location.isValid())
        r.destino = url.resolved(location.toUrl());
    r.corpo = reply->readAll();
    return r;
}

} // namespace

bool levaCredenciais(const QUrl &servico, const QUrl &destino)
{
    return destino.scheme() == QLatin1String("https") && servico.scheme() == destino.scheme() &&
           servico.host().compare(destino.host(), Qt::CaseInsensitive) == 0 &&
           portaDe(servico) == portaDe(destino);
}

QByteArray buscaCorpoLinkWeb(const PedidoLinkWeb &pedido)
{
    const QUrl servico = pedido.url;
    if (!servico.isValid() || servico.host().isEmpty())
        throw FalhaServicoWeb("endereço do serviço de link inválido");
    // The credentials would travel in the clear over anything but https.
    if (servico.scheme() != QLatin1String("https"))
        throw FalhaServicoWeb("o serviço de link precisa de um endereço https");
    if (!pedido.hostPermitido.isEmpty() &&
        servico.host().compare(pedido.hostPermitido.trimmed(), Qt::CaseInsensitive) != 0)
        throw FalhaServicoWeb("o endereço do serviço de link não é o do host configurado");

    const QByteArray autorizacao =
        "Basic " + (pedido.usuario + u':' + pedido.senha).toUtf8().toBase64();
    QNetworkAccessManager manager;
    QUrl url = servico;
    // Credentials are judged against the original service address at each hop, so a redirect back
    // to the service's origin carries them again. With maxRedirecionamentos 5, five redirects are
    // followed, and a sixth redirect answer throws because salto is 5 by then.
    for (int salto = 0;; ++salto) {
        const Resposta r =
            envia(manager, url, levaCredenciais(servico, url) ? autorizacao : QByteArray(),
                  pedido.timeoutMs);
        if (r.status >= 300 && r.status <= 399 && r.destino.isValid()) {
            if (salto >= pedido.maxRedirecionamentos)
                throw FalhaServicoWeb("o serviço de link redirecionou vezes demais");
            // Never from https down to plain http.
            if (r.destino.scheme() != QLatin1String("https"))
                throw FalhaServicoWeb("o serviço de link redirecionou para um endereço sem https");
            url = r.destino;
            continue;
        }
        // A network error is reported by its code unless the status is 2xx; a non-2xx answer
        // without a network error falls through to the status check below.
        if (r.erro != QNetworkReply::NoError && (r.status < 200 || r.status > 299))
            throw FalhaServicoWeb("falha de comunicação com o serviço de link (" +
                                  std::to_string(int(r.erro)) + ")");
        if (r.status < 200 || r.status > 299)
            throw FalhaServicoWeb("o serviço de link respondeu " + std::to_string(r.status));
        return r.corpo;
    }
}

QString tokenDoCorpo(const QByteArray &corpo)
{
    const QString texto = QString::fromUtf8(corpo);
    if (texto.size() < 3)
        throw FalhaServicoWeb("resposta do serviço de link sem token");
    // A body "xabcx" gives "abc"; bodies shorter than three characters were refused above.
    return texto.mid(1, texto.size() - 2);
}

} // namespace korva::quotation
