#include "WebLink.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

namespace korva::quotation {

QByteArray buscaCorpoLinkWeb(const PedidoLinkWeb &pedido)
{
    if (!pedido.url.isValid() || pedido.url.scheme().isEmpty())
        throw FalhaServicoWeb("endereço do serviço de link inválido");

    QNetworkAccessManager manager;
    QNetworkRequest request(pedido.url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/html"));
    request.setRawHeader("Accept", "text/html, */*");
    // Sent with the first request, as the service expects, instead of waiting
    // for a challenge.
    const QByteArray credenciais = (pedido.usuario + u':' + pedido.senha).toUtf8().toBase64();
    request.setRawHeader("Authorization", "Basic " + credenciais);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(pedido.timeoutMs);

    QNetworkReply *reply = manager.get(request);
    QEventLoop loop;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    QObject::connect(&limite, &QTimer::timeout, &loop, &QEventLoop::quit);
    limite.start(pedido.timeoutMs);
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    const bool terminou = reply->isFinished();
    if (!terminou)
        reply->abort();
    const QNetworkReply::NetworkError erro = reply->error();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray corpo = terminou ? reply->readAll() : QByteArray();
    delete reply;

    if (!terminou)
        throw FalhaServicoWeb("o serviço de link não respondeu a tempo");
    if (erro != QNetworkReply::NoError)
        throw FalhaServicoWeb("falha de comunicação com o serviço de link (" + std::to_string(int(erro)) + ")");
    if (status < 200 || status > 299)
        throw FalhaServicoWeb("o serviço de link respondeu " + std::to_string(status));
    return corpo;
}

QString tokenDoCorpo(const QByteArray &corpo)
{
    const QString texto = QString::fromUtf8(corpo);
    if (texto.size() < 3)
        throw FalhaServicoWeb("resposta do serviço de link sem token");
    return texto.mid(1, texto.size() - 2);
}

} // namespace korva::quotation
