/*
 * Serves HTTP or HTTPS on a port the system picks, for tests of the link feature. certificadoLocal
 * builds one RSA key and certificate with OpenSSL, turns both into Qt objects through PEM text,
 * and adds the certificate to Qt's default SSL configuration, so clients in this process that use
 * the default accept the server. ServicoLink takes each connection, buffers its bytes until the
 * header ends, logs the request in pedidos, and then answers. The answer is a redirect while
 * redirecionaVezes lasts, then the body if the Authorization line matches credenciais(), and
 * otherwise 401. Tests set the public fields before the client sends its request.
 */
#pragma once

// A web link service on 127.0.0.1 for the tests: https with a certificate
// made for the test (trusted by this process only), or plain http. It records
// every request, checks the credentials, and answers a body or a redirect.

#include <QByteArray>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace linktest {

// The certificate and its private key, as Qt objects, for the server to present.
struct Certificado
{
    QSslCertificate certificado;
    QSslKey chave;
};

// A self-signed certificate for 127.0.0.1, made once per test binary and
// added to the certificates this process trusts.
inline const Certificado &certificadoLocal()
{
    // A function-local static is set up once, on the first call, so the key is made and the
    // default configuration is changed only once per process.
    static const Certificado c = [] {
        EVP_PKEY *pkey = EVP_RSA_gen(2048);
        X509 *x = X509_new();
        // Version value 2 is X.509 v3, which the extensions added below need.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        // Valid from an hour back to a day ahead, so small clock differences do not reject it.
        X509_gmtime_adj(X509_getm_notBefore(x), -3600);
        X509_gmtime_adj(X509_getm_notAfter(x), 86400);
        X509_set_pubkey(x, pkey);
        X509_NAME *name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
        // Issuer and subject are the same name: the certificate signs itself.
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx_nodb(&ctx);
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        for (const auto &[nid, valor] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                         std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION *ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, valor);
            X509_add_ext(x, ext, -1);
            // X509_add_ext keeps its own copy, so this one is freed on each pass.
            X509_EXTENSION_free(ext);
        }
        X509_sign(x, pkey, EVP_sha256());
        // Writes an object as PEM into a memory BIO and copies the bytes out; the QByteArray is
        // built before BIO_free because data points into the BIO's memory.
        auto pem = [](auto escreve) {
            BIO *bio = BIO_new(BIO_s_mem());
            escreve(bio);
            char *data = nullptr;
            const long n = BIO_get_mem_data(bio, &data);
            QByteArray out(data, int(n));
            BIO_free(bio);
            return out;
        };
        Certificado r;
        r.certificado = QSslCertificate(pem([&](BIO *b) { PEM_write_bio_X509(b, x); }));
        r.chave = QSslKey(pem([&](BIO *b) {
                              // The private key goes out unencrypted, so QSslKey reads it with no
                              // passphrase.
                              PEM_write_bio_PrivateKey(b, pkey, nullptr, nullptr, 0, nullptr,
                                                       nullptr);
                          }),
                          QSsl::Rsa);
        X509_free(x);
        EVP_PKEY_free(pkey);
        // Added to the process-wide default, so any socket made later from the default
        // configuration trusts this certificate.
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.addCaCertificate(r.certificado);
        QSslConfiguration::setDefaultConfiguration(conf);
        return r;
    }();
    return c;
}

class ServicoLink : public QObject
{
public:
    QByteArray usuario = "korva_link", senha = "s3nh@";
    QByteArray corpo = "\"abc\"";
    QByteArray redireciona; // Location to answer with instead of the body
    // Counts down once per redirect answered; at 0, later requests get the normal answer.
    int redirecionaVezes = 1000; // how many requests get the redirect
    // The request is still logged in pedidos.
    bool mudo = false;      // reads the request and never answers
    QList<QByteArray> pedidos;

    explicit ServicoLink(bool https = true)
    {
        if (https) {
            const Certificado &c = certificadoLocal();
            auto *tls = new QSslServer(this);
            // Starts from the default, which certificadoLocal has just extended.
            QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
            conf.setLocalCertificate(c.certificado);
            conf.setPrivateKey(c.chave);
            tls->setSslConfiguration(conf);
            server.reset(tls);
        } else {
            server = std::make_unique<QTcpServer>();
        }
        // Port 0 lets the system choose a free port; porta() reports it.
        server->listen(QHostAddress::LocalHost, 0);
        // Takes every queued connection at each signal, not just one.
        connect(server.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = server->nextPendingConnection())
                atende(s);
        });
    }
    quint16 porta() const { return server->serverPort(); }
    QString endereco(const QString &caminho = QStringLiteral("/link/")) const
    {
        return QStringLiteral("%1://127.0.0.1:%2%3")
            .arg(qobject_cast<QSslServer *>(server.get()) ? "https" : "http")
            .arg(porta())
            .arg(caminho);
    }
    // Base64 of "usuario:senha" behind the Basic scheme, matched as a substring of the raw
    // request.
    QByteArray credenciais() const { return "Authorization: Basic " + (usuario + ':' + senha).toBase64(); }

private:
    void atende(QTcpSocket *s)
    {
        // Shared so the buffer outlives this call and holds partial reads between readyRead
        // signals.
        auto buffer = std::make_shared<QByteArray>();
        auto le = [this, s, buffer] {
            *buffer += s->readAll();
            // Only the end of the headers is waited for; a request body is not read.
            if (!buffer->contains("\r\n\r\n"))
                return;
            pedidos << *buffer;
            const QByteArray pedido = *buffer;
            // Cleared so a later request on the same socket starts empty.
            buffer->clear();
            if (mudo)
                return;
            QByteArray resposta;
            // Post-decrement: with 1, the first request is redirected and the counter drops to 0.
            // Because of the short-circuit, the counter does not change while redireciona is
            // empty.
            if (!redireciona.isEmpty() && redirecionaVezes-- > 0)
                resposta = "HTTP/1.1 302 Found\r\nLocation: " + redireciona +
                           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            else if (pedido.contains(credenciais()))
                resposta = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                           QByteArray::number(corpo.size()) + "\r\nConnection: close\r\n\r\n" + corpo;
            else
                resposta = "HTTP/1.1 401 Unauthorized\r\nWWW-Authenticate: Basic realm=\"link\"\r\n"
                           "Content-Length: 0\r\nConnection: close\r\n\r\n";
            s->write(resposta);
            // Every answer says Connection: close, and the socket closes after writing.
            s->disconnectFromHost();
        };
        connect(s, &QTcpSocket::readyRead, s, le);
        // Bytes that came in before the connect would raise no new readyRead, so they are read
        // now.
        if (s->bytesAvailable() > 0)
            le();
    }

    std::unique_ptr<QTcpServer> server;
};

} // namespace linktest
