/*
 * Performs one HTTPS request per call on a fresh libcurl easy handle, after curl_global_init has
 * run once through iniciaCurl. EnviarHttp turns RequisicaoHttp into options: https only, peer and
 * host verification, no redirects, proxy, a client certificate from a PFX or from PEM parts, and
 * headers. It then performs the request and fills RespostaHttp through two callbacks: recebeCorpo
 * appends body bytes, and recebeCabecalho collects header lines and the status reason. A transport
 * failure sets Erro and leaves Enviado false; any HTTP status, 4xx and 5xx included, counts as
 * sent.
 */
#include "HttpPix.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace korva::pix {

namespace {

struct FechaCurl
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct FechaLista
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
using ListaCurl = std::unique_ptr<curl_slist, FechaLista>;

void acrescenta(ListaCurl &lista, const QByteArray &linha)
{
    // curl_slist_append returns the list's head. release() keeps reset() from freeing the old
    // head, which now belongs to the list nova heads. On failure the old list stays owned.
    curl_slist *nova = curl_slist_append(lista.get(), linha.constData());
    if (!nova)
        throw std::bad_alloc();
    (void)lista.release();
    lista.reset(nova);
}

size_t recebeCorpo(char *dados, size_t tamanho, size_t quantos, void *arg)
{
    // Returning the full size tells libcurl that every byte was taken; any other value would abort
    // the transfer.
    static_cast<QByteArray *>(arg)->append(dados, qsizetype(tamanho * quantos));
    return tamanho * quantos;
}

size_t recebeCabecalho(char *dados, size_t tamanho, size_t quantos, void *arg)
{
    auto *r = static_cast<RespostaHttp *>(arg);
    // Lines arrive with their CRLF, which the trim removes. The blank line ending the headers
    // becomes empty and is skipped.
    const QByteArray linha = QByteArray(dados, qsizetype(tamanho * quantos)).trimmed();
    if (linha.startsWith("HTTP/")) {
        // A new status line (after a 100 Continue): the headers start again.
        r->Cabecalhos.clear();
        const QList<QByteArray> partes = linha.split(' ');
        // The reason is everything after the second space: "HTTP/1.1 404 Not Found" gives "Not
        // Found", while "HTTP/2 200" has only two parts and gives an empty reason.
        r->Texto = partes.size() > 2 ? linha.mid(partes[0].size() + partes[1].size() + 2) : QByteArray();
    } else if (!linha.isEmpty()) {
        r->Cabecalhos << linha;
    }
    return tamanho * quantos;
}

struct curl_blob blob(const QByteArray &dados)
{
    struct curl_blob b;
    b.data = const_cast<char *>(dados.constData());
    b.len = size_t(dados.size());
    // CURL_BLOB_COPY makes libcurl copy the bytes during setopt, so both the blob and its
    // QByteArray may end before the request is performed.
    b.flags = CURL_BLOB_COPY;
    return b;
}

void iniciaCurl()
{
    static std::once_flag uma;
    // call_once runs the global init a single time, even when several threads make their first
    // request together.
    std::call_once(uma, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

} // namespace

QByteArray RespostaHttp::Cabecalho(const QByteArray &nome) const
{
    for (const QByteArray &linha : Cabecalhos) {
        // A colon at position 0 leaves no name, so that line is skipped; the first matching header
        // wins.
        const qsizetype dois = linha.indexOf(':');
        if (dois > 0 && linha.left(dois).trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return linha.mid(dois + 1).trimmed();
    }
    return {};
}

RespostaHttp EnviarHttp(const RequisicaoHttp &q)
{
    iniciaCurl();
    RespostaHttp r;
    std::unique_ptr<CURL, FechaCurl> curl(curl_easy_init());
    if (!curl) {
        r.Erro = QStringLiteral("libcurl não iniciou");
        return r;
    }
    CURL *c = curl.get();
    const QByteArray url = q.URL.toUtf8();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
    // Redirects are left to the caller, which sees the 3xx status and the Location header.
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    // Lets libcurl undo gzip and deflate; the header itself is the caller's.
    curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "");
    const QByteArray ca = q.ArqCA.toLocal8Bit();
    // An empty ArqCA leaves libcurl's default trust store in place.
    if (!ca.isEmpty())
        curl_easy_setopt(c, CURLOPT_CAINFO, ca.constData());
    if (q.TimeOutMs > 0) {
        // The same limit applies to the connection and to the whole transfer.
        curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, long(q.TimeOutMs));
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, long(q.TimeOutMs));
    }

    const QByteArray proxy = q.Proxy.Host.toUtf8();
    const QByteArray proxyUser = q.Proxy.User.toUtf8();
    const QByteArray proxyPass = q.Proxy.Pass.toUtf8();
    if (!proxy.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_PROXY, proxy.constData());
        if (q.Proxy.Port > 0)
            curl_easy_setopt(c, CURLOPT_PROXYPORT, long(q.Proxy.Port));
        if (!proxyUser.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_PROXYUSERNAME, proxyUser.constData());
            curl_easy_setopt(c, CURLOPT_PROXYPASSWORD, proxyPass.constData());
        }
    }

    const CredenciaisTls &t = q.Tls;
    const QByteArray arqCert = t.ArqCertificado.toLocal8Bit();
    const QByteArray arqChave = t.ArqChavePrivada.toLocal8Bit();
    const QByteArray arqPfx = t.ArqPFX.toLocal8Bit();
    // When PFX data or a PFX file is given, it is used instead of the separate certificate and
    // key, and content takes precedence over the file.
    if (!t.PFX.isEmpty() || !arqPfx.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
        if (!t.PFX.isEmpty()) {
            struct curl_blob b = blob(t.PFX);
            curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &b);
        } else {
            curl_easy_setopt(c, CURLOPT_SSLCERT, arqPfx.constData());
        }
        if (!t.SenhaPFX.isEmpty())
            curl_easy_setopt(c, CURLOPT_KEYPASSWD, t.SenhaPFX.constData());
    } else {
        // For the certificate and for the key separately, content wins over the file; with
        // neither, no client certificate is sent.
        if (!t.Certificado.isEmpty()) {
            struct curl_blob b = blob(t.Certificado);
            curl_easy_setopt(c, CURLOPT_SSLCERT_BLOB, &b);
        } else if (!arqCert.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_SSLCERT, arqCert.constData());
        }
        if (!t.ChavePrivada.isEmpty()) {
            struct curl_blob b = blob(t.ChavePrivada);
            curl_easy_setopt(c, CURLOPT_SSLKEY_BLOB, &b);
        } else if (!arqChave.isEmpty()) {
            curl_easy_setopt(c, CURLOPT_SSLKEY, arqChave.constData());
        }
    }

    ListaCurl cabecalhos;
    for (const QByteArray &h : q.Cabecalhos)
        acrescenta(cabecalhos, h);
    // libcurl adds "Expect: 100-continue" to large bodies; the API needs none.
    acrescenta(cabecalhos, "Expect:");
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, cabecalhos.get());

    // The method is upper-cased, so "post" works.
    const QByteArray metodo = q.Metodo.toUpper();
    if (metodo == "GET") {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else {
        // Every method except GET sends the body, DELETE included. The size is set before
        // COPYPOSTFIELDS so libcurl copies exactly that many bytes, null bytes included.
        curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(q.Corpo.size()));
        curl_easy_setopt(c, CURLOPT_COPYPOSTFIELDS, q.Corpo.constData());
        // CUSTOMREQUEST changes only the verb, keeping the POST body set above.
        if (metodo != "POST")
            curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, metodo.constData());
    }

    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, recebeCorpo);
    // The callbacks write into r while curl_easy_perform runs, so r must stay at this address
    // until it returns.
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &r.Corpo);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, recebeCabecalho);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &r);

    char erro[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, erro);
    const CURLcode codigo = curl_easy_perform(c);
    if (codigo != CURLE_OK) {
        // The error buffer holds libcurl's detailed message; when it is empty, the generic text
        // for the code is used.
        r.Erro = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(codigo));
        return r;
    }
    long status = 0;
    // Reached for any completed exchange, so a code of 404 or 500 still returns with Enviado true.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    r.Codigo = int(status);
    r.Enviado = true;
    return r;
}

} // namespace korva::pix
