/*
 * Sends SOAP and plain-HTTP calls over libcurl and turns each failure into a typed error.
 * TransportOptions::fromSettings fills the limits from named settings, keeping the defaults for
 * anything absent or unreadable. CurlTransport::exchange, shared by post and get, builds one easy
 * handle per call, streams the answer into memory up to the size limit, and reports status and
 * content type. Client::call picks the wire format from the interface style, with a form query for
 * HttpGet/HttpPost and an envelope otherwise, then hands the answer to the matching reader.
 */
#include "Transport.h"

#include "Envelope.h"
#include "Errors.h"

#include <QUrl>
#include <QUrlQuery>

#include <curl/curl.h>

#include <memory>

namespace korva::soap {

namespace {

struct FechaCurl
{
    // Deleter for the easy handle, so every throw inside exchange still releases it.
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct FechaLista
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};

// Shared between exchange and the write callback; tooBig lets exchange tell a size abort apart
// from a network failure.
struct Receiving
{
    QByteArray *body;
    qint64 limit;
    bool tooBig = false;
};

size_t receive(char *data, size_t size, size_t count, void *arg)
{
    auto *r = static_cast<Receiving *>(arg);
    const size_t n = size * count;
    // A limit of zero or less means no cap. With the default 32 MiB (33,554,432 bytes), a body of
    // 33,554,000 bytes plus a 1,000-byte chunk exceeds it. Returning 0 instead of n makes libcurl
    // abort the transfer.
    if (r->limit > 0 && r->body->size() + qint64(n) > r->limit) {
        r->tooBig = true;
        return 0;
    }
    r->body->append(data, qsizetype(n));
    return n;
}

void check(CURLcode code)
{
    if (code != CURLE_OK)
        throw TransportError(QString::fromUtf8(curl_easy_strerror(code)), false);
}

// A null text means the setting is absent. Unparsable or negative text also keeps the fallback, so
// "2.5" gives 2.5 while "-1" or "abc" leave the default.
double seconds(const QString &text, double fallback)
{
    if (text.isNull())
        return fallback;
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    return ok && v >= 0 ? v : fallback;
}

} // namespace

TransportOptions TransportOptions::fromSettings(const std::function<QString(const QString &)> &value)
{
    TransportOptions o;
    o.connectTimeout = seconds(value(QStringLiteral("KORVA_SOAP_CONNECT_TIMEOUT")), o.connectTimeout);
    o.timeout = seconds(value(QStringLiteral("KORVA_SOAP_TIMEOUT")), o.timeout);
    const QString max = value(QStringLiteral("KORVA_SOAP_MAX_ANSWER"));
    bool ok = false;
    // "0", a negative value or non-numeric text keeps the 32 MiB default.
    const qint64 bytes = max.trimmed().toLongLong(&ok);
    if (ok && bytes > 0)
        o.maxAnswerBytes = bytes;
    // Assigned as is. A null or empty value leaves the system certificate store in use.
    o.caFile = value(QStringLiteral("KORVA_SOAP_CA_FILE"));
    return o;
}

CurlTransport::CurlTransport(TransportOptions options) : m_options(std::move(options)) {}

HttpAnswer CurlTransport::post(const QString &url, const QList<QByteArray> &headers, const QByteArray &body)
{
    return exchange(url, headers, &body);
}

HttpAnswer CurlTransport::get(const QString &url)
{
    return exchange(url, {}, nullptr);
}

HttpAnswer CurlTransport::exchange(const QString &url, const QList<QByteArray> &headers,
                                   const QByteArray *body)
{
    std::unique_ptr<CURL, FechaCurl> curl(curl_easy_init());
    if (!curl)
        throw TransportError(QStringLiteral("could not start the HTTP client"), false);
    CURL *h = curl.get();
    HttpAnswer answer;
    Receiving receiving{&answer.body, m_options.maxAnswerBytes};
    std::unique_ptr<curl_slist, FechaLista> list;
    for (const QByteArray &line : headers) {
        // curl_slist_append returns the list head, or null with the old list untouched. The old
        // owner is released before reset so the nodes still linked from `more` are not freed.
        curl_slist *more = curl_slist_append(list.get(), line.constData());
        if (!more)
            throw std::bad_alloc();
        (void)list.release();
        list.reset(more);
    }
    // Kept as locals because libcurl reads these buffers while the options are applied.
    const QByteArray address = url.toUtf8();
    check(curl_easy_setopt(h, CURLOPT_URL, address.constData()));
    check(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https"));
    // Keeps libcurl's timeouts from relying on signals, which matters when calls run on several
    // threads.
    check(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
    check(curl_easy_setopt(h, CURLOPT_SSL_VERIFYPEER, 1L));
    check(curl_easy_setopt(h, CURLOPT_SSL_VERIFYHOST, 2L));
    // Seconds become milliseconds: 2.5 gives 2500. A timeout of 0 leaves the whole exchange
    // unlimited.
    check(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, long(m_options.connectTimeout * 1000)));
    check(curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, long(m_options.timeout * 1000)));
    const QByteArray caFile = m_options.caFile.toLocal8Bit();
    if (!caFile.isEmpty())
        check(curl_easy_setopt(h, CURLOPT_CAINFO, caFile.constData()));
    check(curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, receive));
    check(curl_easy_setopt(h, CURLOPT_WRITEDATA, &receiving));
    if (list)
        check(curl_easy_setopt(h, CURLOPT_HTTPHEADER, list.get()));
    if (body) {
        check(curl_easy_setopt(h, CURLOPT_POST, 1L));
        // Points into the caller's body, which stays alive until perform returns. The explicit
        // size also sends any zero bytes in it.
        check(curl_easy_setopt(h, CURLOPT_POSTFIELDS, body->constData()));
        check(curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body->size())));
    }
    const CURLcode done = curl_easy_perform(h);
    // Checked before `done`, because the size abort also makes perform fail, and the caller should
    // get ProtocolError rather than a generic transport error.
    if (receiving.tooBig)
        throw ProtocolError(QStringLiteral("the answer is larger than %1 bytes").arg(m_options.maxAnswerBytes));
    if (done != CURLE_OK)
        // libcurl's own text: it names the host and the failure, never the message.
        throw TransportError(QString::fromUtf8(curl_easy_strerror(done)),
                             done == CURLE_OPERATION_TIMEDOUT);
    long status = 0;
    // The return of getinfo is not checked, so status stays 0 if no response code was recorded.
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
    answer.status = int(status);
    char *type = nullptr;
    curl_easy_getinfo(h, CURLINFO_CONTENT_TYPE, &type);
    if (type)
        answer.contentType = type;
    return answer;
}

Client::Client(const InterfaceInfo &iface, Transport &transport, QString endpoint)
    : m_iface(iface), m_transport(transport), m_endpoint(std::move(endpoint))
{}

void Client::call(const OperationInfo &op, const Remotable &request, Remotable &response)
{
    HttpAnswer answer;
    // HttpGet and HttpPost send form fields and read a bare answer; every other style goes through
    // a SOAP envelope.
    const bool bare = m_iface.style == Style::HttpGet || m_iface.style == Style::HttpPost;
    if (bare) {
        QUrlQuery query;
        for (const auto &[name, value] : formFields(op, request))
            query.addQueryItem(QString::fromUtf8(QUrl::toPercentEncoding(name)),
                               QString::fromUtf8(QUrl::toPercentEncoding(value)));
        QString url = m_endpoint;
        if (!url.endsWith(u'/'))
            url += u'/';
        url += QString::fromUtf8(op.name);
        const QByteArray form = query.query(QUrl::FullyEncoded).toUtf8();
        if (m_iface.style == Style::HttpGet)
            answer = m_transport.get(form.isEmpty() ? url : url + u'?' + QString::fromUtf8(form));
        else
            answer = m_transport.post(url, {"Content-Type: application/x-www-form-urlencoded"}, form);
    } else {
        const QByteArray envelope = writeEnvelope(m_iface, op, MessagePart::Request, request);
        QList<QByteArray> headers{"Content-Type: text/xml; charset=utf-8"};
        const QString action = m_iface.soapActionFor(op);
        // A null action sends no header. A non-null empty one still sends `SOAPAction: ""`.
        if (!action.isNull())
            headers << "SOAPAction: \"" + action.toUtf8() + '"';
        answer = m_transport.post(m_endpoint, headers, envelope);
    }
    if (answer.status < 200 || answer.status >= 300) {
        // For SOAP styles, throwIfFault first gets the chance to raise a fault carried in the
        // error body; HttpError is the remaining case.
        if (!bare)
            throwIfFault(answer.body, answer.status);
        throw HttpError(answer.status, QStringLiteral("the server answered HTTP %1").arg(answer.status));
    }
    if (bare)
        readBareAnswer(m_iface, op, answer.body, response);
    else
        readEnvelope(m_iface, op, MessagePart::Response, answer.body, response, answer.status);
}

} // namespace korva::soap
