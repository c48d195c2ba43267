// The PIX client against a PIX API server we did not write the protocol of
// (fake_psp.py: Python's http.server with TLS and a client certificate signed by
// a CA the test makes with openssl): the title's operations and their edge
// cases, the connector (401 and re-authentication, problem bodies, redirects,
// a server that stops answering), certificate requests, and a log at the most
// verbose level that holds none of the secrets.

#include "PixCDLoc.h"
#include "PixCDPSPItau.h"
#include "BRCode.h"
#include "gbCobranca.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimeZone>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

// Integration tests that run the PIX title operations and the connector against fake_psp.py, a
// separate Python process, and then inspect what reached it. ServidorPsp starts that process,
// reads its three ports from the first line it prints, and reads back the requests it recorded as
// JSON lines. Tests steer the server by writing a control file, and they clear both files between
// cases. PixPsp sets environment variables that point the client at the server, its CA and a
// per-test log, and it fills a title; Conector builds a connector and component pair directly.
// PrintTo lets gtest print QString values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace korva::pix;

const QString kClientId = QStringLiteral("korva-client-7f3a");
// The secret holds '&' and '=', which change when percent-encoded for a form body, so the log test
// can look for both the raw and the encoded form.
const QString kSegredo = QStringLiteral("Segredo&Cliente=9d8c7b6a5f");
const QString kSenhaPfx = QStringLiteral("SenhaDoPfx-31415");

// fake_psp.py on free loopback ports, for the whole binary.
class ServidorPsp
{
public:
    // Starts the script with the temporary folder and the credentials, then waits for the first
    // full line of output. A line of six words starting with PORT gives the main, other and dead
    // ports from its second, fourth and sixth words. Any other line leaves all three at 0, which
    // the fixture's setup then reports as a failed start.
    ServidorPsp()
    {
        // Only stdout is captured for the port line; the script's stderr goes straight to the
        // test's own stderr.
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QStringLiteral("/usr/bin/python3"),
                         {QStringLiteral(KORVA_FAKE_PSP_SCRIPT), m_pasta.path(),
                          QStringLiteral("--client-id"), kClientId, QStringLiteral("--client-secret"),
                          kSegredo, QStringLiteral("--pfx-password"), kSenhaPfx});
        QByteArray saida;
        // Stops once a newline has arrived, or when a read waits 60 seconds with nothing; output
        // after the first line is not read here.
        while (!saida.contains('\n') && m_processo.waitForReadyRead(60000))
            saida += m_processo.readAll();
        const QList<QByteArray> partes = saida.trimmed().split(' ');
        if (partes.size() == 6 && partes[0] == "PORT") {
            porta = partes[1].toInt();
            outra = partes[3].toInt();
            morta = partes[5].toInt();
        }
    }
    // Asks the process to end, kills it if it has not ended within 10 seconds, and waits again.
    // The destructor body runs before members are destroyed, so the process is gone before the
    // temporary folder is removed.
    ~ServidorPsp()
    {
        m_processo.terminate();
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    // Path of a file in the server's folder, which holds ca.pem, client.pem, client.key,
    // client.pfx and the request and control files used here.
    QString arquivo(const QString &nome) const { return m_pasta.filePath(nome); }

    // Requests received since the last reset, in order.
    QList<QJsonObject> pedidos() const
    {
        // Each non-empty line of requests.jsonl is one request object. A missing file, as right
        // after reiniciar, gives an empty list. The tests read the fields method, path, query,
        // headers, body, client_cert and origin from these objects.
        QList<QJsonObject> r;
        QFile f(arquivo(QStringLiteral("requests.jsonl")));
        if (f.open(QIODevice::ReadOnly))
            for (const QByteArray &linha : f.readAll().split('\n'))
                if (!linha.trimmed().isEmpty())
                    r << QJsonDocument::fromJson(linha).object();
        return r;
    }
    // Narrows the list by exact HTTP method and by a substring of the path. Appending a txid or
    // location id to the fragment therefore picks out one resource.
    QList<QJsonObject> pedidos(const QString &metodo, const QString &trechoDoCaminho) const
    {
        QList<QJsonObject> r;
        for (const QJsonObject &p : pedidos())
            if (p.value(QStringLiteral("method")).toString() == metodo
                && p.value(QStringLiteral("path")).toString().contains(trechoDoCaminho))
                r << p;
        return r;
    }
    // Rewrites the whole control file, so each call sets the complete behaviour and an empty
    // object turns every earlier switch off. The keys used by these tests are pay, no_copy_paste,
    // cobv_patch, revoke_upto and expires_in.
    void controlar(const QJsonObject &controle) const
    {
        QFile f(arquivo(QStringLiteral("control.json")));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QJsonDocument(controle).toJson());
    }
    // Removing both files makes request counts start from zero, and no control from an earlier
    // case carries into the next.
    void reiniciar() const
    {
        QFile::remove(arquivo(QStringLiteral("requests.jsonl")));
        QFile::remove(arquivo(QStringLiteral("control.json")));
    }

    // The main HTTPS port, a second port whose requests the server tags with origin "other", and
    // the port whose server stops answering. All three stay 0 until the script reports them.
    int porta = 0;
    int outra = 0;
    int morta = 0;

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
};

// The recorded body is a string. It is parsed as JSON here, and an empty or non-JSON body gives an
// empty object.
QJsonObject corpo(const QJsonObject &pedido)
{
    return QJsonDocument::fromJson(pedido.value(QStringLiteral("body")).toString().toUtf8()).object();
}

// Header names are compared without regard to case. An absent header gives an empty string, which
// several tests rely on to show that a credential was not sent.
QString cabecalho(const QJsonObject &pedido, const QString &nome)
{
    const QJsonObject h = pedido.value(QStringLiteral("headers")).toObject();
    for (auto it = h.begin(); it != h.end(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
            return it.value().toString();
    return {};
}

class PixPsp : public ::testing::Test
{
protected:
    // gtest runs this once for each suite using the fixture, Conector included, so each suite
    // starts and deletes its own server. SetUp checks the port again, so every test stops early if
    // the start failed.
    static void SetUpTestSuite()
    {
        servidor = new ServidorPsp();
        ASSERT_GT(servidor->porta, 0) << "fake_psp.py did not start";
    }
    static void TearDownTestSuite()
    {
        delete servidor;
        servidor = nullptr;
    }

    // Each test starts with an empty request log, no controls and the main port, and gets its own
    // temporary folder for the log. KORVA_SETTINGS names a file that this code never creates.
    // KORVA_PIX_CA_FILE is pointed at the CA held in the server's folder. Level 4 is the verbose
    // level that the log test depends on.
    void SetUp() override
    {
        ASSERT_TRUE(servidor && servidor->porta > 0);
        ASSERT_TRUE(m_pasta.isValid());
        servidor->reiniciar();
        usarHost(servidor->porta);
        qputenv("KORVA_SETTINGS", m_pasta.filePath(QStringLiteral("sem-configuracao.conf")).toUtf8());
        qputenv("KORVA_PIX_CA_FILE", servidor->arquivo(QStringLiteral("ca.pem")).toUtf8());
        qputenv("KORVA_PIX_LOG", log().toUtf8());
        qputenv("KORVA_PIX_LOG_LEVEL", "4");
    }

    // Points the API, token and portal hosts at one loopback port. The timeout test moves them to
    // the dead port. They are process environment variables, so the next SetUp sets them back to
    // the main port.
    static void usarHost(int porta)
    {
        const QByteArray host = "127.0.0.1:" + QByteArray::number(porta);
        qputenv("KORVA_PIX_ITAU_API_HOST", host);
        qputenv("KORVA_PIX_ITAU_TOKEN_HOST", host);
        qputenv("KORVA_PIX_ITAU_PORTAL_HOST", host);
    }

    QString log() const { return m_pasta.filePath(QStringLiteral("pix.log")); }
    // Gives an empty string while the log file does not exist, as happens after a case deletes it.
    QString textoDoLog() const
    {
        QFile f(log());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }

    // Fills a title that qualifies for PIX calls: Gerar 1 and bank 341, since the other-banks test
    // shows that changing either one stops every call. It also sets the credentials the server was
    // started with, the client certificate and key from the server's folder, an amount of 1234.5,
    // a 3600-second expiry and a due date with 30 days' grace.
    static void preencher(TgbTitulo &t, int ambiente = 1)
    {
        TEmissaoQrCode &e = t.EmissaoQrCode();
        e.Gerar = 1;
        e.ChavePIX = QStringLiteral("compras@empresa.com.br");
        e.RecebedorNome = QStringLiteral("Empresa Exemplo Comercio de Materiais Ltda");
        // In a locally built dynamic code this city shows as "Florianopolis d": cut to 15
        // characters, with the accent dropped.
        e.RecebedorCidade = QStringLiteral("Florianópolis do Sul");
        e.RecebedorUF = QStringLiteral("SC");
        e.RecebedorCEP = QStringLiteral("88010-000");
        e.Ambiente = ambiente;
        e.TimeOut = 5000;
        e.CodigoBanco = 341;
        e.ClientID = kClientId;
        e.ClientSecret = kSegredo;
        e.ArqChavePrivada = servidor->arquivo(QStringLiteral("client.key"));
        e.ArqCertificado = servidor->arquivo(QStringLiteral("client.pem"));
        e.CompradorNome = QStringLiteral("Fornecedor Exemplo");
        e.CompradorDocumento = QStringLiteral("529.982.247-25");
        e.ValorOriginal = 1234.5;
        e.TempoExpiracao = 3600;
        e.Vencimento = QDate(2027, 1, 15);
        e.DiasPagarAposVenc = 30;
    }

    // Shared by all tests of a suite; only the suite hooks set it and clear it.
    static inline ServidorPsp *servidor = nullptr;
    QTemporaryDir m_pasta;
};

// A title without a stored TXID produces one token request and one PUT to a new txid, and both
// carry the client certificate. The amount 1234.5 must reach the API as the string "1234.50". The
// result carries the copy-and-paste code returned by the server, which contains "PSP DE TESTE",
// and the title's own TXID field is left empty afterwards.
TEST_F(PixPsp, ImmediateChargeGoesWithCertificateTokenAndTheApisAmounts)
{
    TgbTitulo t;
    preencher(t);
    const TQrCodePIX &qr = t.GerarCobrancaImediataPix();

    const QList<QJsonObject> tokens = servidor->pedidos(QStringLiteral("POST"), QStringLiteral("/as/token.oauth2"));
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_TRUE(tokens[0].value(QStringLiteral("client_cert")).toBool());
    EXPECT_EQ(cabecalho(tokens[0], QStringLiteral("Content-Type")),
              QStringLiteral("application/x-www-form-urlencoded"));

    const QList<QJsonObject> puts = servidor->pedidos(QStringLiteral("PUT"), QStringLiteral("/pix_recebimentos/v2/cob/"));
    ASSERT_EQ(puts.size(), 1);
    const QJsonObject &put = puts[0];
    EXPECT_TRUE(put.value(QStringLiteral("client_cert")).toBool());
    EXPECT_TRUE(cabecalho(put, QStringLiteral("Authorization")).startsWith(QStringLiteral("Bearer tok-")));
    EXPECT_FALSE(cabecalho(put, QStringLiteral("x-correlationID")).isEmpty());
    EXPECT_EQ(cabecalho(put, QStringLiteral("Accept-Encoding")), QStringLiteral("gzip, compress, deflate"));
    const QJsonObject c = corpo(put);
    EXPECT_EQ(c[QStringLiteral("valor")][QStringLiteral("original")].toString(), QStringLiteral("1234.50"));
    EXPECT_EQ(c[QStringLiteral("calendario")][QStringLiteral("expiracao")].toInt(), 3600);
    EXPECT_EQ(c[QStringLiteral("chave")].toString(), QStringLiteral("compras@empresa.com.br"));

    // The bank's copy-and-paste code, trimmed; the ids of the new charge.
    const QString txid = put.value(QStringLiteral("path")).toString().section(u'/', -1);
    EXPECT_EQ(qr.IdTX, txid);
    EXPECT_EQ(txid.size(), 32);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(txid).hasMatch());
    EXPECT_EQ(VerificarBRCode(qr.QrCode), QString()) << qr.QrCode.toStdString();
    EXPECT_TRUE(qr.QrCode.contains(QStringLiteral("PSP DE TESTE"))) << "the bank's own code";
    EXPECT_GT(qr.idLocation.toLongLong(), 0);
    EXPECT_TRUE(qr.Location.startsWith(QStringLiteral("pix.example.com/qr/v2/")));
    EXPECT_TRUE(t.EmissaoQrCode().TXID.isEmpty());
}

// Each case uses a fresh title and an empty request log. The document is reduced to its digits: 11
// digits go as cpf and 14 as cnpj, and a 10-digit document still goes as cpf. A blank name drops
// the payer even when the document is valid. A name with a document made only of punctuation is
// refused with an exception before any request is sent.
TEST_F(PixPsp, PayerDocumentAndName)
{
    struct Caso
    {
        const char *nome;
        const char *documento;
        const char *campo; // cpf, cnpj, "" = no payer
        const char *valor;
        const char *erro;
    };
    const Caso casos[] = {
        {"Fornecedor Exemplo", "529.982.247-25", "cpf", "52998224725", nullptr},
        {"Fornecedor Exemplo", "11.222.333/0001-81", "cnpj", "11222333000181", nullptr},
        {"Fornecedor Exemplo", "5299822472", "cpf", "5299822472", nullptr}, // fewer than 12: CPF
        {"   ", "529.982.247-25", "", nullptr, nullptr},
        {" Fornecedor ", " -./ ", nullptr, nullptr,
         "Caso o Nome do Devedor seja Informado, é necessário informar CPF ou CNPJ"},
    };
    for (const Caso &k : casos) {
        servidor->reiniciar();
        TgbTitulo t;
        preencher(t);
        t.EmissaoQrCode().CompradorNome = QString::fromUtf8(k.nome);
        t.EmissaoQrCode().CompradorDocumento = QString::fromUtf8(k.documento);
        if (k.erro) {
            try {
                t.GerarCobrancaImediataPix();
                ADD_FAILURE() << "no error for " << k.documento;
            } catch (const EACBrPixException &e) {
                EXPECT_EQ(e.mensagem(), QString::fromUtf8(k.erro));
            }
            EXPECT_TRUE(servidor->pedidos().isEmpty()) << "no call before the payer is right";
            continue;
        }
        t.GerarCobrancaImediataPix();
        const QList<QJsonObject> puts = servidor->pedidos(QStringLiteral("PUT"), QStringLiteral("/cob/"));
        ASSERT_EQ(puts.size(), 1) << k.documento;
        const QJsonObject c = corpo(puts[0]);
        if (!*k.campo) {
            EXPECT_FALSE(c.contains(QStringLiteral("devedor")));
            continue;
        }
        const QJsonObject devedor = c[QStringLiteral("devedor")].toObject();
        EXPECT_EQ(devedor[QString::fromLatin1(k.campo)].toString(), QString::fromLatin1(k.valor));
        EXPECT_EQ(devedor[QStringLiteral("nome")].toString(), QString::fromUtf8(k.nome).trimmed());
        // Exactly two keys, the one document field and the trimmed name, so no empty cpf or cnpj
        // is sent beside the other.
        EXPECT_EQ(devedor.size(), 2);
    }
}

// Banks 1, 237 and 0 with Gerar 1, and bank 341 with Gerar 0 or 2, make all three operations
// return a fully empty result without any request. This holds even though the title holds a TXID.
TEST_F(PixPsp, OtherBanksAndTitlesWithoutPixMakeNoCallAndGiveEmptyData)
{
    struct Caso
    {
        double banco;
        int gerar;
    };
    const Caso casos[] = {{1, 1}, {237, 1}, {0, 1}, {341, 0}, {341, 2}};
    for (const Caso &k : casos) {
        servidor->reiniciar();
        TgbTitulo t;
        preencher(t);
        t.EmissaoQrCode().CodigoBanco = k.banco;
        t.EmissaoQrCode().Gerar = k.gerar;
        t.EmissaoQrCode().TXID = QStringLiteral("3f1c0b7e5a2d4e6f8a9b0c1d2e3f4a5b");
        using Op = TQrCodePIX &(TgbTitulo::*)();
        for (Op op : {&TgbTitulo::GerarCobrancaImediataPix, &TgbTitulo::GerarCobrancaPix,
                      &TgbTitulo::GerarLocationPix}) {
            const TQrCodePIX &qr = (t.*op)();
            EXPECT_TRUE(qr.QrCode.isEmpty() && qr.IdTX.isEmpty() && qr.Location.isEmpty()
                        && qr.idLocation.isEmpty())
                << "bank " << k.banco << " gerar " << k.gerar;
        }
        EXPECT_TRUE(servidor->pedidos().isEmpty()) << "bank " << k.banco << " gerar " << k.gerar;
    }
}

// With TXID, idLocation and Location stored from a first charge, the next call reads that charge
// with a GET at revisao=0 instead of creating one. It then builds its own dynamic code from the
// stored location rather than the server's code. Once the server is told the charge is paid, the
// next call creates a new charge under a new txid.
TEST_F(PixPsp, AnActiveImmediateChargeIsRebuiltFromItsLocationAndAPaidOneReplaced)
{
    TgbTitulo t;
    preencher(t);
    const TQrCodePIX primeiro = t.GerarCobrancaImediataPix();
    TEmissaoQrCode &e = t.EmissaoQrCode();
    e.TXID = primeiro.IdTX;
    e.idLocation = primeiro.idLocation;
    e.Location = primeiro.Location;
    servidor->reiniciar();

    const TQrCodePIX &qr = t.GerarCobrancaImediataPix();
    EXPECT_TRUE(servidor->pedidos(QStringLiteral("PUT"), QStringLiteral("/cob/")).isEmpty());
    const QList<QJsonObject> gets = servidor->pedidos(QStringLiteral("GET"), QStringLiteral("/cob/") + primeiro.IdTX);
    ASSERT_EQ(gets.size(), 1);
    EXPECT_EQ(gets[0].value(QStringLiteral("query")).toString(), QStringLiteral("revisao=0"));
    EXPECT_EQ(qr.IdTX, primeiro.IdTX);
    EXPECT_EQ(qr.Location, primeiro.Location);
    EXPECT_EQ(qr.idLocation, primeiro.idLocation);
    // Our own dynamic code for the stored location, with the transaction id.
    EXPECT_EQ(VerificarBRCode(qr.QrCode), QString());
    EXPECT_TRUE(qr.QrCode.contains(primeiro.Location));
    EXPECT_TRUE(qr.QrCode.contains(QStringLiteral("0532") + primeiro.IdTX));
    // The name cut to 25 characters ends in a blank, which the code leaves out.
    EXPECT_TRUE(qr.QrCode.contains(QStringLiteral("5924Empresa Exemplo Comercio6015Florianopolis d")))
        << qr.QrCode.toStdString();

    // Paid: the next one is a new charge.
    servidor->reiniciar();
    // pay marks the given txid as paid with this amount; the query test reads it back as 1234.5
    // with status CONCLUIDA.
    servidor->controlar({{QStringLiteral("pay"), QJsonObject{{primeiro.IdTX, QStringLiteral("1234.50")}}}});
    const TQrCodePIX &novo = t.GerarCobrancaImediataPix();
    EXPECT_EQ(servidor->pedidos(QStringLiteral("PUT"), QStringLiteral("/cob/")).size(), 1);
    EXPECT_NE(novo.IdTX, primeiro.IdTX);
}

TEST_F(PixPsp, WithoutTheBanksCodeTheDynamicCodeIsBuiltForTheLocation)
{
    // With no_copy_paste the server returns the charge without its own code, so the client has to
    // build a valid dynamic code around the location itself.
    servidor->controlar({{QStringLiteral("no_copy_paste"), true}});
    TgbTitulo t;
    preencher(t);
    const TQrCodePIX &qr = t.GerarCobrancaImediataPix();
    EXPECT_EQ(VerificarBRCode(qr.QrCode), QString());
    EXPECT_TRUE(qr.QrCode.contains(qr.Location));
    EXPECT_FALSE(qr.QrCode.contains(QStringLiteral("PSP DE TESTE")));
}

// Creating a location sends exactly {"tipoCob" : "cob"}, spacing included, because the raw body
// string is compared. A title that already holds idLocation and Location then gets its code built
// locally with no request, using the TXID the title holds.
TEST_F(PixPsp, LocationIsCreatedWithTheExactEmptyBodyThenRebuiltWithoutACall)
{
    TgbTitulo t;
    preencher(t);
    const TQrCodePIX criado = t.GerarLocationPix();
    const QList<QJsonObject> posts = servidor->pedidos(QStringLiteral("POST"), QStringLiteral("/pix_recebimentos/v2/loc"));
    ASSERT_EQ(posts.size(), 1);
    EXPECT_EQ(posts[0].value(QStringLiteral("body")).toString(), QStringLiteral("{\"tipoCob\" : \"cob\"}"));
    EXPECT_EQ(cabecalho(posts[0], QStringLiteral("Content-Type")), QStringLiteral("application/json"));
    EXPECT_GT(criado.idLocation.toLongLong(), 0);
    EXPECT_EQ(VerificarBRCode(criado.QrCode), QString());
    EXPECT_TRUE(criado.QrCode.contains(criado.Location));

    servidor->reiniciar();
    t.EmissaoQrCode().idLocation = criado.idLocation;
    t.EmissaoQrCode().Location = criado.Location;
    t.EmissaoQrCode().TXID = QStringLiteral("abc123");
    const TQrCodePIX &montado = t.GerarLocationPix();
    EXPECT_TRUE(servidor->pedidos().isEmpty());
    EXPECT_EQ(montado.idLocation, criado.idLocation);
    EXPECT_EQ(montado.IdTX, QStringLiteral("abc123"));
    // The expected text ends in the TXID set just above, so the title's own TXID goes into the
    // code rather than a new one.
    EXPECT_TRUE(montado.QrCode.contains(QStringLiteral("6108880100006210") + QStringLiteral("0506abc123")))
        << montado.QrCode.toStdString();
}

// A successful query fills the result from the stored idLocation and clears the title's TXID. In
// each failing case below, the result and the TXID stay as they were. 9404 and 9500 get error
// answers whose text ends up in the log, while "abc" and "0" are turned down without any request.
TEST_F(PixPsp, LocationQueryFillsTheTitleOrLeavesItAsItWas)
{
    TgbTitulo t;
    preencher(t);
    const TQrCodePIX criado = t.GerarLocationPix();
    TEmissaoQrCode &e = t.EmissaoQrCode();

    e.idLocation = criado.idLocation;
    e.TXID = QStringLiteral("antes");
    const TQrCodePIX &lido = t.ConsultarLocation();
    EXPECT_EQ(lido.idLocation, criado.idLocation);
    EXPECT_EQ(lido.Location, criado.Location);
    EXPECT_TRUE(e.TXID.isEmpty());
    EXPECT_EQ(servidor->pedidos(QStringLiteral("GET"), QStringLiteral("/loc/") + criado.idLocation).size(), 1);

    struct Caso
    {
        const char *id;
        bool rede; // a call is made
        const char *noLog;
    };
    const Caso casos[] = {
        {"9404", true, "LocNaoEncontrado"},
        {"9500", true, "erro interno"},
        {"abc", false, nullptr},
        {"0", false, nullptr},
    };
    for (const Caso &k : casos) {
        servidor->reiniciar();
        // Deleting the log for each case means the search below only sees lines from this case.
        QFile::remove(log());
        e.idLocation = QString::fromLatin1(k.id);
        e.TXID = QStringLiteral("txid-guardado");
        // Taken by value, so it keeps the state from before the query even if the title's result
        // is then rewritten.
        const TQrCodePIX antes = t.QRCodePix();
        const TQrCodePIX &depois = t.ConsultarLocation();
        EXPECT_EQ(depois.QrCode, antes.QrCode) << k.id;
        EXPECT_EQ(depois.idLocation, antes.idLocation) << k.id;
        EXPECT_EQ(depois.Location, antes.Location) << k.id;
        EXPECT_EQ(depois.IdTX, antes.IdTX) << k.id;
        EXPECT_EQ(e.TXID, QStringLiteral("txid-guardado")) << k.id;
        EXPECT_EQ(!servidor->pedidos(QStringLiteral("GET"), QStringLiteral("/loc/")).isEmpty(), k.rede) << k.id;
        if (k.noLog) {
            const QString texto = textoDoLog();
            // Finds the query's error line, then checks that the server's text appears somewhere
            // after that point.
            const qsizetype linha = texto.indexOf(QStringLiteral("- ConsultarLocation: "));
            EXPECT_GE(linha, 0) << k.id;
            EXPECT_TRUE(texto.mid(linha).contains(QString::fromLatin1(k.noLog))) << k.id;
        }
    }

    // Gerar other than 1: nothing at all, nothing cleared.
    servidor->reiniciar();
    // Gerar 0 skips the query even with a valid idLocation, so the code stays the same and no
    // request reaches the server.
    e.Gerar = 0;
    e.idLocation = criado.idLocation;
    const TQrCodePIX antes = t.QRCodePix();
    EXPECT_EQ(t.ConsultarLocation().QrCode, antes.QrCode);
    EXPECT_TRUE(servidor->pedidos().isEmpty());
}

// After the server marks the new charge paid, the query by location returns the concluded payment
// with its amount, end-to-end id and time, along with the full charge and the raw JSON. It also
// copies the txid into the title. An unknown location gives an empty result with status stcNENHUM
// and leaves the title's TXID unchanged.
TEST_F(PixPsp, ImmediateChargeQueryGivesThePayment)
{
    TgbTitulo t;
    preencher(t);
    const TQrCodePIX criado = t.GerarCobrancaImediataPix();
    servidor->controlar({{QStringLiteral("pay"), QJsonObject{{criado.IdTX, QStringLiteral("1234.50")}}}});
    t.EmissaoQrCode().idLocation = criado.idLocation;

    const std::unique_ptr<TConsultaImediata> r = t.ConsultarCobrancaImediataTXId();
    // ConsultaJson holds the txid of the charge found; it is empty when none is found, as the
    // second half shows.
    EXPECT_EQ(r->ConsultaJson, criado.IdTX);
    EXPECT_EQ(r->QrCodePIX->IdTX, criado.IdTX);
    EXPECT_EQ(t.EmissaoQrCode().TXID, criado.IdTX);
    EXPECT_EQ(r->DadosPagamento->Status, TACBrPIXStatusCobranca::stcCONCLUIDA);
    EXPECT_DOUBLE_EQ(r->DadosPagamento->Valor, 1234.5);
    EXPECT_EQ(r->DadosPagamento->endToEndId, QStringLiteral("E00000000202612171000abcdef123456"));
    // Compared in UTC, so the check holds whatever offset the server's timestamp carries.
    EXPECT_EQ(r->DadosPagamento->DataHora.toUTC(), QDateTime(QDate(2026, 12, 17), QTime(10, 5, 30), QTimeZone::utc()));
    EXPECT_EQ(r->CobCompleta->txId, criado.IdTX);
    EXPECT_TRUE(r->RetornoJson.contains(QStringLiteral("CONCLUIDA")));

    // A location the bank does not know: the title stays as it was.
    TgbTitulo outro;
    preencher(outro);
    outro.EmissaoQrCode().idLocation = QStringLiteral("9404");
    outro.EmissaoQrCode().TXID = QStringLiteral("guardado");
    const std::unique_ptr<TConsultaImediata> vazio = outro.ConsultarCobrancaImediataTXId();
    EXPECT_TRUE(vazio->ConsultaJson.isEmpty());
    EXPECT_EQ(outro.EmissaoQrCode().TXID, QStringLiteral("guardado"));
    EXPECT_EQ(vazio->DadosPagamento->Status, TACBrPIXStatusCobranca::stcNENHUM);
}

// Each discount mode is sent along with the same fine and interest. Modes 1 and 2 go as a
// descontoDataFixa list with one entry on the due date, mode 3 as a bare valorPerc, and 0 sends no
// discount fields. Percentages go as strings with two decimals, so 2 becomes "2.00" and 10 becomes
// "10.00".
TEST_F(PixPsp, DueDateChargeBodyWithFineInterestAndDiscount)
{
    struct Caso
    {
        int desconto;
        bool dataFixa;
    };
    for (const Caso k : {Caso{1, true}, Caso{2, true}, Caso{3, false}, Caso{0, false}}) {
        servidor->reiniciar();
        TgbTitulo t;
        preencher(t);
        TEmissaoQrCode &e = t.EmissaoQrCode();
        e.MultaModaliade = 2;
        e.MultaValorPerc = 2;
        e.JurosModaliade = 3;
        e.JurosValorPerc = 1.005; // to the nearest 1/10000, written with two decimals
        e.DescontoModaliade = k.desconto;
        e.DescontoValorPerc = 10;
        const TQrCodePIX &qr = t.GerarCobrancaPix();
        const QList<QJsonObject> puts = servidor->pedidos(QStringLiteral("PUT"), QStringLiteral("/cobv/"));
        ASSERT_EQ(puts.size(), 1);
        const QJsonObject c = corpo(puts[0]);
        EXPECT_EQ(c[QStringLiteral("calendario")][QStringLiteral("dataDeVencimento")].toString(), QStringLiteral("2027-01-15"));
        EXPECT_EQ(c[QStringLiteral("calendario")][QStringLiteral("validadeAposVencimento")].toInt(), 30);
        const QJsonObject v = c[QStringLiteral("valor")].toObject();
        EXPECT_EQ(v[QStringLiteral("multa")][QStringLiteral("valorPerc")].toString(), QStringLiteral("2.00"));
        EXPECT_EQ(v[QStringLiteral("juros")][QStringLiteral("modalidade")].toInt(), 3);
        // The double nearest to 1.005 lies just below it, so it takes the four-decimal step,
        // 1.0050, to reach 1.01.
        EXPECT_EQ(v[QStringLiteral("juros")][QStringLiteral("valorPerc")].toString(), QStringLiteral("1.01"));
        const QJsonObject d = v[QStringLiteral("desconto")].toObject();
        // A const QJsonObject gives an undefined value for a missing key, and its toObject is
        // empty, so this also passes when no desconto key is sent at all.
        if (k.desconto == 0) {
            EXPECT_TRUE(d.isEmpty());
        } else if (k.dataFixa) {
            const QJsonArray datas = d[QStringLiteral("descontoDataFixa")].toArray();
            ASSERT_EQ(datas.size(), 1);
            EXPECT_EQ(datas[0][QStringLiteral("data")].toString(), QStringLiteral("2027-01-15"));
            EXPECT_EQ(datas[0][QStringLiteral("valorPerc")].toString(), QStringLiteral("10.00"));
        } else {
            EXPECT_EQ(d[QStringLiteral("valorPerc")].toString(), QStringLiteral("10.00"));
        }
        EXPECT_EQ(qr.IdTX, puts[0].value(QStringLiteral("path")).toString().section(u'/', -1));
    }
}

// When the title holds the TXID of an earlier due-date charge, the client reads that charge first.
// It then asks by PATCH for status REMOVIDA_PELO_USUARIO_RECEBEDOR, and only after that creates a
// new charge. If the PATCH answer is lost, the charge still counts as removed. If the removal is
// refused, the call throws, creates nothing and leaves the title on the old TXID. If the server
// does not know the id, the client goes straight to creating a new charge.
TEST_F(PixPsp, APreviousDueDateChargeIsReadFirstAndNeverLeftActiveBesideANewOne)
{
    struct Caso
    {
        const char *nome;
        const char *patch;  // cobv_patch
        bool anteriorExiste;
        bool criaNova;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"removed", "", true, true, "removida"},
        {"answer lost", "lose", true, true, "removida"},
        {"removal refused", "fail", true, false, "continua ativa"},
        {"unknown to the bank", "", false, true, "não existe no banco"},
    };
    for (const Caso &k : casos) {
        servidor->reiniciar();
        TgbTitulo t;
        preencher(t);
        // A fixed id that is never created on the server, used for the case where the earlier
        // charge does not exist.
        QString anterior = QStringLiteral("00000000000000000000000000000404");
        if (k.anteriorExiste)
            anterior = t.GerarCobrancaPix().IdTX;
        servidor->reiniciar();
        if (*k.patch)
            servidor->controlar({{QStringLiteral("cobv_patch"), QString::fromLatin1(k.patch)}});
        t.EmissaoQrCode().TXID = anterior;
        bool recusou = false;
        try {
            t.GerarCobrancaPix();
        } catch (const EACBrPixException &e) {
            recusou = true;
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("nenhuma nova cobrança foi criada"))) << k.nome;
        }
        EXPECT_EQ(!recusou, k.criaNova) << k.nome;
        EXPECT_TRUE(t.MensagemPix().contains(QString::fromUtf8(k.mensagem)))
            << k.nome << ": " << t.MensagemPix().toStdString();
        EXPECT_EQ(servidor->pedidos(QStringLiteral("PUT"), QStringLiteral("/cobv/")).size(), k.criaNova ? 1 : 0) << k.nome;
        // The GET count is only checked as at least one, not exactly one.
        EXPECT_EQ(servidor->pedidos(QStringLiteral("GET"), QStringLiteral("/cobv/") + anterior).size() >= 1, true) << k.nome;
        const QList<QJsonObject> patches = servidor->pedidos(QStringLiteral("PATCH"), QStringLiteral("/cobv/") + anterior);
        if (k.anteriorExiste) {
            ASSERT_EQ(patches.size(), 1) << k.nome;
            EXPECT_EQ(corpo(patches[0]), QJsonObject({{QStringLiteral("status"), QStringLiteral("REMOVIDA_PELO_USUARIO_RECEBEDOR")}}));
        }
        if (recusou) {
            EXPECT_EQ(t.EmissaoQrCode().TXID, anterior) << "the title still points at the active charge";
        }
    }
}

// The connector alone, as one component keeps it across calls.
class Conector : public PixPsp
{
protected:
    // Links a fresh connector and component to each other through SetPSP, in production mode, with
    // the client certificate and key, the same credentials as the title tests and the per-test log
    // at level 4.
    void SetUp() override
    {
        PixPsp::SetUp();
        psp = std::make_unique<TPixCDPSPItau>();
        loc = std::make_unique<TPixCDLoc>();
        loc->SetPSP(psp.get());
        loc->Ambiente = TACBrPixCDAmbiente::ambProducao;
        loc->TimeOut = 5000;
        loc->ArqLOG = log();
        loc->NivelLog = 4;
        loc->Recebedor.SetNome(QStringLiteral("Empresa Exemplo"));
        loc->Recebedor.SetCidade(QStringLiteral("Curitiba"));
        psp->ClientID = kClientId;
        psp->ClientSecret = kSegredo;
        psp->SetArqCertificado(servidor->arquivo(QStringLiteral("client.pem")));
        psp->SetArqChavePrivada(servidor->arquivo(QStringLiteral("client.key")));
    }
    // Counts token requests since the last reset; this is how the tests tell a reused token from a
    // new authentication.
    int tokensPedidos() const
    {
        return int(servidor->pedidos(QStringLiteral("POST"), QStringLiteral("/as/token.oauth2")).size());
    }
    // loc is destroyed before psp; the component test shows that destroying the component clears
    // the connector's link to it.
    std::unique_ptr<TPixCDPSPItau> psp;
    std::unique_ptr<TPixCDLoc> loc;
};

// One token serves two calls. Once the server refuses that token, the 401 is reported in Problema
// and the session is cleared. After the controls are cleared, the next call fetches a second token
// and succeeds.
TEST_F(Conector, A401ClearsTheSessionAndTheNextCallAuthenticatesAgain)
{
    ASSERT_TRUE(psp->epLoc().CriarLocation());
    const QString id = QString::number(psp->epLoc().LocationCompleta.id);
    ASSERT_TRUE(psp->epLoc().ConsultarLocation(id));
    EXPECT_EQ(tokensPedidos(), 1) << "one token for both calls";

    // With revoke_upto set, the server answers the current token with 401.
    servidor->controlar({{QStringLiteral("revoke_upto"), 1000}});
    EXPECT_FALSE(psp->epLoc().ConsultarLocation(id));
    EXPECT_EQ(psp->epLoc().Problema.status, 401);
    EXPECT_EQ(psp->epLoc().Problema.title, QStringLiteral("NaoAutorizado"));
    EXPECT_FALSE(psp->Autenticado());

    servidor->controlar({});
    ASSERT_TRUE(psp->epLoc().ConsultarLocation(id));
    EXPECT_EQ(tokensPedidos(), 2);
    EXPECT_EQ(QString::number(psp->epLoc().LocationCompleta.id), id);
}

TEST_F(Conector, ATokenHandedInIsUsedAndAnExpiredOneRenewed)
{
    QDateTime depois;
    // The hook supplies the token and its validity, so the connector makes no token request of its
    // own and sends this token as the bearer. The server does not accept it, which is why the call
    // below returns false.
    psp->OnAntesAutenticar = [](QString &token, QDateTime &validade) {
        token = QStringLiteral("token-manual-4242");
        validade = QDateTime::currentDateTime().addSecs(600);
    };
    psp->OnDepoisAutenticar = [&](const QString &, const QDateTime &validade) { depois = validade; };
    EXPECT_FALSE(psp->epLoc().ConsultarLocation(QStringLiteral("101")));
    EXPECT_EQ(tokensPedidos(), 0);
    const QList<QJsonObject> gets = servidor->pedidos(QStringLiteral("GET"), QStringLiteral("/loc/101"));
    ASSERT_EQ(gets.size(), 1);
    EXPECT_EQ(cabecalho(gets[0], QStringLiteral("Authorization")), QStringLiteral("Bearer token-manual-4242"));
    EXPECT_TRUE(textoDoLog().contains(QStringLiteral("Efetuada autenticação manual")));
    EXPECT_FALSE(depois.isValid()) << "no authentication of its own";

    // The bank refused it (401): the next call authenticates, and a token of one
    // second is renewed when it has run out.
    psp->OnAntesAutenticar = nullptr;
    // The server now grants tokens with a one-second lifetime.
    servidor->controlar({{QStringLiteral("expires_in"), 1}});
    ASSERT_TRUE(psp->epLoc().CriarLocation());
    EXPECT_EQ(tokensPedidos(), 1);
    EXPECT_TRUE(depois.isValid());
    // Sleeps past the one-second lifetime, so the next call has to notice that the token has
    // expired and fetch another.
    QThread::msleep(1200);
    ASSERT_TRUE(psp->epLoc().CriarLocation());
    EXPECT_EQ(tokensPedidos(), 2);
}

TEST_F(Conector, ProblemBodiesAndPlainErrors)
{
    // A JSON problem body fills status, title and detail exactly as the server sent them.
    EXPECT_FALSE(psp->epLoc().ConsultarLocation(QStringLiteral("9404")));
    EXPECT_EQ(psp->epLoc().Problema.status, 404);
    EXPECT_EQ(psp->epLoc().Problema.title, QStringLiteral("LocNaoEncontrado"));
    EXPECT_EQ(psp->epLoc().Problema.detail, QStringLiteral("location 9404 não existe"));

    // No problem body: the HTTP status, its text and the raw body.
    EXPECT_FALSE(psp->epLoc().ConsultarLocation(QStringLiteral("9500")));
    EXPECT_EQ(psp->epLoc().Problema.status, 500);
    // With a plain body, the title is the HTTP reason phrase and the detail is the raw body text.
    EXPECT_EQ(psp->epLoc().Problema.title, QStringLiteral("Internal Server Error"));
    EXPECT_EQ(psp->epLoc().Problema.detail, QStringLiteral("erro interno"));

    // For an id made only of blanks, just the false result is checked.
    EXPECT_FALSE(psp->epLoc().ConsultarLocation(QStringLiteral("  ")));
}

TEST_F(Conector, RedirectsKeepCredentialsHomeAndNeverLeaveHttps)
{
    // To another origin: followed, without the token or the client certificate.
    ASSERT_TRUE(psp->epLoc().ConsultarLocation(QStringLiteral("9301")));
    EXPECT_EQ(psp->epLoc().LocationCompleta.id, 9301);
    QList<QJsonObject> fora;
    for (const QJsonObject &p : servidor->pedidos())
        if (p.value(QStringLiteral("origin")).toString() == QStringLiteral("other"))
            fora << p;
    ASSERT_EQ(fora.size(), 1);
    EXPECT_TRUE(cabecalho(fora[0], QStringLiteral("Authorization")).isEmpty());
    EXPECT_TRUE(cabecalho(fora[0], QStringLiteral("x-sandbox-token")).isEmpty());
    EXPECT_FALSE(fora[0].value(QStringLiteral("client_cert")).toBool());

    // Relative, same origin: followed with the credentials.
    servidor->reiniciar();
    // 9303 answers with a relative redirect to 9304, so the location returned has id 9304.
    ASSERT_TRUE(psp->epLoc().ConsultarLocation(QStringLiteral("9303")));
    EXPECT_EQ(psp->epLoc().LocationCompleta.id, 9304);
    const QList<QJsonObject> seguido = servidor->pedidos(QStringLiteral("GET"), QStringLiteral("/loc/9304"));
    ASSERT_EQ(seguido.size(), 1);
    EXPECT_TRUE(seguido[0].value(QStringLiteral("client_cert")).toBool());
    EXPECT_FALSE(cabecalho(seguido[0], QStringLiteral("Authorization")).isEmpty());

    // From https to http: refused.
    try {
        // Unlike the other failures, a redirect from https to http throws instead of returning
        // false.
        psp->epLoc().ConsultarLocation(QStringLiteral("9302"));
        ADD_FAILURE() << "a redirect to http was followed";
    } catch (const EACBrPixHttpException &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Redirecionamento recusado")));
    }
}

TEST_F(Conector, SandboxSendsItsTokenHeaderAndNoCertificate)
{
    // In test mode the connector gets its token from /api/jwt and calls the sandbox path, without
    // a client certificate in either request. SandboxStatusCode is passed as the status_code query
    // parameter.
    loc->Ambiente = TACBrPixCDAmbiente::ambTeste;
    psp->SandboxStatusCode = 201;
    ASSERT_TRUE(psp->epLoc().CriarLocation());
    const QList<QJsonObject> jwt = servidor->pedidos(QStringLiteral("POST"), QStringLiteral("/api/jwt"));
    ASSERT_EQ(jwt.size(), 1);
    EXPECT_FALSE(jwt[0].value(QStringLiteral("client_cert")).toBool());
    const QList<QJsonObject> posts = servidor->pedidos(QStringLiteral("POST"), QStringLiteral("/sandboxapi/pix_recebimentos_ext_v2/v2/loc"));
    ASSERT_EQ(posts.size(), 1);
    EXPECT_FALSE(posts[0].value(QStringLiteral("client_cert")).toBool());
    EXPECT_EQ(cabecalho(posts[0], QStringLiteral("x-sandbox-token")),
              cabecalho(posts[0], QStringLiteral("Authorization")).mid(7));
    EXPECT_EQ(posts[0].value(QStringLiteral("query")).toString(), QStringLiteral("status_code=201"));
}

TEST_F(Conector, AServerThatStopsAnsweringEndsInTheTimeOut)
{
    // The server on this port stops answering, so the call can only end through TimeOut, 1500 ms
    // here, as HTTP error 0.
    usarHost(servidor->morta);
    TPixCDPSPItau mudo;
    loc->SetPSP(&mudo);
    mudo.ClientID = kClientId;
    mudo.ClientSecret = kSegredo;
    loc->TimeOut = 1500;
    try {
        mudo.epLoc().CriarLocation();
        ADD_FAILURE() << "no error from a server that never answers";
    } catch (const EACBrPixHttpException &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro HTTP: 0, Metodo: POST, URL: https://127.0.0.1:")))
            << e.mensagem().toStdString();
    }
    // Linking the component back to psp clears mudo's link to it, as the next check shows.
    loc->SetPSP(psp.get());
    EXPECT_EQ(mudo.ACBrPixCD(), nullptr);

    // The title's query keeps the title as it was.
    TgbTitulo t;
    preencher(t);
    // The title's own call uses the same short timeout; the hosts still point at the dead port.
    t.EmissaoQrCode().TimeOut = 1500;
    t.EmissaoQrCode().idLocation = QStringLiteral("101");
    t.EmissaoQrCode().TXID = QStringLiteral("guardado");
    // The failure is logged rather than thrown, and the title keeps its TXID and an empty code.
    t.ConsultarLocation();
    EXPECT_EQ(t.EmissaoQrCode().TXID, QStringLiteral("guardado"));
    EXPECT_TRUE(t.QRCodePix().QrCode.isEmpty());
    EXPECT_TRUE(textoDoLog().contains(QStringLiteral("ConsultarLocation: Erro HTTP: 0")));
}

// Runs a connector through a PFX login, a created location, a 401, a certificate request and a
// failed login with a wrong secret, all at log level 4, and then checks that no secret appears in
// the log. The log must hold markers from these steps, so an empty log cannot pass the check. The
// log file must also not be readable by group or others.
TEST_F(Conector, NoSecretReachesTheLogAtItsMostVerboseLevel)
{
    // PFX with its password this time, and a key given as content.
    QFile pfx(servidor->arquivo(QStringLiteral("client.pfx")));
    ASSERT_TRUE(pfx.open(QIODevice::ReadOnly));
    psp->SetPFX(pfx.readAll());
    psp->SetSenhaPFX(kSenhaPfx.toUtf8());
    QFile chave(servidor->arquivo(QStringLiteral("client.key")));
    ASSERT_TRUE(chave.open(QIODevice::ReadOnly));
    const QByteArray chavePem = chave.readAll();
    loc->Recebedor.SetUF(QStringLiteral("PR"));
    loc->DadosAutomacao.NomeAplicacao = QStringLiteral("korva");

    ASSERT_TRUE(psp->epLoc().CriarLocation(QStringLiteral("txid-do-log")));
    EXPECT_TRUE(servidor->pedidos(QStringLiteral("POST"), QStringLiteral("/loc")).first()
                    .value(QStringLiteral("client_cert")).toBool())
        << "the PFX was presented";
    servidor->controlar({{QStringLiteral("revoke_upto"), 1000}});
    EXPECT_FALSE(psp->epLoc().ConsultarLocation(QStringLiteral("101")));
    servidor->controlar({});
    psp->SetChavePrivada(chavePem);
    EXPECT_FALSE(psp->SolicitarCertificado(QStringLiteral("token-temporario-2718")).isEmpty());
    // A failing authentication, whose error text must not carry the secret either.
    psp->ClientSecret = kSegredo + QStringLiteral("-errado");
    // A new connector has no session yet, so it has to authenticate with the wrong secret; it
    // reuses psp's PFX and password.
    TPixCDPSPItau outro;
    outro.ClientID = kClientId;
    outro.ClientSecret = psp->ClientSecret;
    outro.SetPFX(psp->Credenciais().PFX);
    outro.SetSenhaPFX(kSenhaPfx.toUtf8());
    loc->SetPSP(&outro);
    try {
        outro.epLoc().CriarLocation();
        ADD_FAILURE() << "a wrong secret authenticated";
    } catch (const EACBrPixHttpException &e) {
        EXPECT_FALSE(e.mensagem().contains(kSegredo));
    }
    loc->SetPSP(psp.get());

    // The list covers the client secret raw and percent-encoded, the PFX password, the temporary
    // token and, added below, every bearer token the server saw.
    QStringList segredos = {kSegredo, QString::fromLatin1(QUrl::toPercentEncoding(kSegredo)),
                            kSenhaPfx, QStringLiteral("token-temporario-2718")};
    for (const QJsonObject &p : servidor->pedidos()) {
        const QString auth = cabecalho(p, QStringLiteral("Authorization"));
        if (auth.startsWith(QStringLiteral("Bearer ")))
            segredos << auth.mid(7);
    }
    // PEM key lines longer than 20 characters that are not the dashed BEGIN or END lines are the
    // base64 body, and none of them may appear in the log.
    for (const QByteArray &linha : chavePem.split('\n'))
        if (linha.size() > 20 && !linha.startsWith("-----"))
            segredos << QString::fromLatin1(linha);
    const QString texto = textoDoLog();
    ASSERT_TRUE(texto.contains(QStringLiteral("CriarLocation( txid-do-log )")));
    ASSERT_TRUE(texto.contains(QStringLiteral("Req.Headers")));
    ASSERT_TRUE(texto.contains(QStringLiteral("  ResultCode: 401")));
    for (const QString &s : segredos)
        EXPECT_FALSE(texto.contains(s)) << "in the log: " << s.toStdString();
    // The token form is logged with the client secret replaced by ***.
    EXPECT_TRUE(texto.contains(QStringLiteral("client_secret=***"))) << "the form is logged, masked";
    QFile copia(log());
    copia.copy(QStringLiteral("/tmp/pix-log-amostra.txt"));
    EXPECT_EQ(QFileInfo(log()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
              QFileDevice::Permissions());
}

// GerarCertificadoCSR checks its properties in turn, and each lambda supplies the one that failed
// on the previous call, so the next call fails on the next property. With everything set, openssl
// verifies the signing request and prints a subject in RFC 2253 form, built from the application
// name, the receiver's city, UF and name, and the ClientID. The request is signed with SHA-512
// RSA. SolicitarCertificado then sends it as text/plain, with the temporary token and no client
// certificate.
TEST_F(Conector, CertificateSigningRequestVerifiesAndCarriesTheSubject)
{
    loc->Recebedor.SetUF(QStringLiteral("PR"));
    loc->DadosAutomacao.NomeAplicacao = QStringLiteral("Korva Compras");
    // Missing properties, in the order they are checked.
    struct Falta
    {
        std::function<void()> tirar;
        const char *mensagem;
    };
    TPixCDPSPItau vazio;
    TPixCDLoc semNada;
    semNada.SetPSP(&vazio);
    // The first entry sets nothing, so the very first call reports that ClientID is not set.
    const Falta faltas[] = {
        {[] {}, "Propriedade ClientID não atribuida"},
        {[&] { vazio.ClientID = kClientId; }, "Propriedade ACBrPixCD.Recebedor.Nome não atribuida"},
        {[&] { semNada.Recebedor.SetNome(QStringLiteral("X")); }, "Propriedade ACBrPixCD.Recebedor.Cidade não atribuida"},
        {[&] { semNada.Recebedor.SetCidade(QStringLiteral("Y")); }, "Propriedade ACBrPixCD.Recebedor.UF não atribuida"},
        {[&] { semNada.Recebedor.SetUF(QStringLiteral("SP")); }, "Propriedade ACBrPixCD.DadosAutomacao.NomeAplicacao não atribuida"},
    };
    for (const Falta &f : faltas) {
        f.tirar();
        try {
            vazio.GerarCertificadoCSR();
            ADD_FAILURE() << f.mensagem;
        } catch (const EACBrPixException &e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(f.mensagem));
        }
    }

    const QByteArray csr = psp->GerarCertificadoCSR();
    const QString arquivo = m_pasta.filePath(QStringLiteral("pedido.csr"));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(csr);
    f.close();
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-verify"), QStringLiteral("-noout"),
                                              QStringLiteral("-subject"), QStringLiteral("-nameopt"),
                                              QStringLiteral("RFC2253"), QStringLiteral("-in"), arquivo});
    ASSERT_TRUE(openssl.waitForFinished(30000));
    EXPECT_EQ(openssl.exitCode(), 0) << openssl.readAllStandardError().toStdString();
    // Stdout and stderr are searched together for the subject line.
    const QString saida = QString::fromUtf8(openssl.readAllStandardOutput() + openssl.readAllStandardError());
    EXPECT_TRUE(saida.contains(QStringLiteral("subject=OU=Korva Compras,L=Curitiba,ST=PR,C=BR,O=Empresa Exemplo,CN=")
                               + kClientId))
        << saida.toStdString();
    // The second run prints the request as text, where the signature algorithm is named.
    openssl.start(QStringLiteral("openssl"), {QStringLiteral("req"), QStringLiteral("-noout"), QStringLiteral("-text"),
                                              QStringLiteral("-in"), arquivo});
    ASSERT_TRUE(openssl.waitForFinished(30000));
    EXPECT_TRUE(openssl.readAllStandardOutput().contains("sha512WithRSAEncryption"));

    // The bank signs it: the request goes without the client certificate.
    const QByteArray certificado = psp->SolicitarCertificado(QStringLiteral("temporario"));
    EXPECT_TRUE(certificado.startsWith("-----BEGIN CERTIFICATE-----"));
    const QList<QJsonObject> pedidos = servidor->pedidos(QStringLiteral("POST"), QStringLiteral("/seguranca/v1/certificado/solicitacao"));
    ASSERT_EQ(pedidos.size(), 1);
    EXPECT_FALSE(pedidos[0].value(QStringLiteral("client_cert")).toBool());
    EXPECT_EQ(cabecalho(pedidos[0], QStringLiteral("Authorization")), QStringLiteral("Bearer temporario"));
    EXPECT_EQ(cabecalho(pedidos[0], QStringLiteral("Content-Type")), QStringLiteral("text/plain"));
}

// The receiver setters trim and cut: the name to 25 characters, "Companhia Brasileira de S", the
// city to 15, "Sao Jose dos Ca", and the CEP to its digits. MCC 0 and any value from 100 to 9999
// are accepted, while 1, 99 and 10000 throw. The connector and component link to each other, and
// the link is cleared when the component is destroyed. A component without a connector defaults to
// timeout 90000, log level 1 and test mode.
TEST(PixComponente, ReceiverValuesAndLinks)
{
    TACBrPixRecebedor r;
    r.SetNome(QStringLiteral("  Companhia Brasileira de Suprimentos Industriais  "));
    r.SetCidade(QStringLiteral("  Sao Jose dos Campos "));
    r.SetCEP(QStringLiteral("12.245-000"));
    EXPECT_EQ(r.Nome(), QStringLiteral("Companhia Brasileira de S"));
    EXPECT_EQ(r.Cidade(), QStringLiteral("Sao Jose dos Ca"));
    EXPECT_EQ(r.CEP(), QStringLiteral("12245000"));
    for (int mcc : {0, 100, 9999}) {
        r.SetCodCategoriaComerciante(mcc);
        EXPECT_EQ(r.CodCategoriaComerciante(), mcc);
    }
    for (int mcc : {1, 99, 10000}) {
        try {
            r.SetCodCategoriaComerciante(mcc);
            ADD_FAILURE() << mcc;
        } catch (const EACBrPixException &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("MCC fora da Faixa, 0100-9999"));
        }
    }
    EXPECT_THROW(r.SetUF(QStringLiteral("XX")), EACBrPixException);

    auto psp = std::make_unique<TPixCDPSPItau>();
    try {
        // Without a linked component, preparing HTTP throws instead of proceeding.
        psp->PrepararHTTP();
        ADD_FAILURE() << "a connector without a component prepared";
    } catch (const EACBrPixException &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Componente ACBrPSP não atribuido"));
    }
    {
        TPixCDLoc c;
        c.SetPSP(psp.get());
        EXPECT_EQ(psp->ACBrPixCD(), &c);
        try {
            psp->SetChavePIX(QStringLiteral("123"));
            ADD_FAILURE();
        } catch (const EACBrPixException &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Chave Inválida: 123"));
        }
        // A plus sign followed by digits is accepted and typed as tchCelular.
        psp->SetChavePIX(QStringLiteral("+5548999887766"));
        EXPECT_EQ(psp->TipoChave(), TACBrPIXTipoChave::tchCelular);
        EXPECT_EQ(psp->ScopesToString(psp->Scopes), QStringLiteral("cob.write cob.read pix.write pix.read"));
        try {
            // Both missing receiver fields are reported together in one message, one per line.
            c.GerarQRCodeDinamico(QStringLiteral("pix.example.com/x"));
            ADD_FAILURE() << "a code without receiver";
        } catch (const EACBrPixException &e) {
            EXPECT_EQ(e.mensagem(),
                      QStringLiteral("Nome do Recebedor não informado\nCidade do Recebedor não informada"));
        }
    }
    // c's destructor has run by now, at the end of the inner block.
    EXPECT_EQ(psp->ACBrPixCD(), nullptr) << "cleared when the component went";
    TPixCDLoc semConector;
    EXPECT_EQ(semConector.TimeOut, 90000);
    EXPECT_EQ(semConector.NivelLog, 1);
    EXPECT_EQ(semConector.Ambiente, TACBrPixCDAmbiente::ambTeste);
}

} // namespace
