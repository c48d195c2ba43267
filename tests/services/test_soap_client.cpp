// The generated clients against a python3-spyne server on the loopback
// address: typed answers of the three styles (document/literal with nested
// contracts, arrays and optional members; RPC; the plain HTTP POST binding),
// faults as typed errors, and answers that are wrong on purpose.

#include "soap_peers.h"

#include "U_AverbacaoSeguroATM.h"
#include "WSCargas.h"
#include "WSIntegracaoRavex.h"
#include "soap/Errors.h"
#include "soap/Transport.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <gtest/gtest.h>

#include <functional>

namespace korva::test {

SoapServer::SoapServer()
{
    // Server errors go straight to the test's own error output, so only standard output is read
    // here and the port line cannot be mixed with error text.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(KORVA_SOAP_SERVER_SCRIPT)});
    QByteArray out;
    // The port line may arrive in pieces, so output accumulates until it holds a newline. The loop
    // also ends when nothing arrives for 20 seconds or the process exits, because then
    // waitForReadyRead returns false.
    while (!out.contains('\n') && m_process.waitForReadyRead(20000))
        out += m_process.readAll();
    // For example, "PORT 41234\n" gives mid(5) "41234\n", which trims to 41234. Any other first
    // line leaves port at 0. EXPECT_GT only records a failure and does not abort, so the tests
    // that follow fail when they connect.
    if (out.startsWith("PORT "))
        port = out.mid(5).trimmed().toInt();
    EXPECT_GT(port, 0) << "the test SOAP server did not start: " << out.toStdString();
}

SoapServer::~SoapServer()
{
    // If the server does not end within 5 seconds it is killed. The second wait lets the killed
    // process be reaped before m_process is destroyed.
    m_process.closeWriteChannel(); // the server ends when its input does
    if (!m_process.waitForFinished(5000)) {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
}

QString runZeep(const QStringList &args, int timeoutMs)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(KORVA_ZEEP_PEER_SCRIPT)} + args);
    // On timeout the process is killed and waited for, so it is gone before p goes out of scope.
    // Its partial output is discarded in favour of a fixed failure text.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return QStringLiteral("FAILED: zeep did not finish");
    }
    if (p.exitCode() != 0)
        return QStringLiteral("FAILED: ") + QString::fromUtf8(p.readAllStandardError());
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace korva::test

namespace {

using namespace korva;
using namespace korva::services;

// One server process serves the whole suite: it is created once before the first test and deleted
// after the last. Each test builds its own transport and client against it, so no connection state
// carries over between tests.
class SoapClientTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { server = new test::SoapServer(); }
    static void TearDownTestSuite()
    {
        delete server;
        server = nullptr;
    }
    // Timeouts are in seconds, as the timeout test shows: a 1.5 timeout is expected to end after
    // at least 1400 ms.
    static soap::TransportOptions quick()
    {
        soap::TransportOptions o;
        o.connectTimeout = 2;
        o.timeout = 10;
        return o;
    }
    static test::SoapServer *server;
};
test::SoapServer *SoapClientTest::server = nullptr;

TEST_F(SoapClientTest, DocumentLiteralAnswerIsReadIntoTypedContracts)
{
    soap::CurlTransport transport(quick());
    WSCargas::ICargas cargas(transport, server->url(QStringLiteral("cargas")));

    // The expectations below encode the server script's answer to these arguments: three items
    // starting at carga 4, and a total of 1000.
    const auto page = cargas.BuscarCargasPendentesIntegracao(4, 3, QStringLiteral("TO"), QStringLiteral("FIL"));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->Status());
    EXPECT_EQ(page->Mensagem(), QStringLiteral("ok"));
    ASSERT_NE(page->Objeto(), nullptr);
    EXPECT_EQ(page->Objeto()->NumeroTotalDeRegistro(), 1000);
    const auto &itens = page->Objeto()->Itens();
    ASSERT_EQ(itens.size(), 3);
    // Carga 4 and 6 carry their order and client; 5 leaves them out.
    for (qsizetype i = 0; i < itens.size(); ++i) {
        SCOPED_TRACE(i);
        // Item i has carga 4+i. For i=0, carga 4 is even, so the order is specified as 40 and the
        // client reads "TO/FIL", the last two arguments joined by '/'. For i=1, carga 5 is odd, so
        // the flag is false and the absent members read as 0 and an empty string.
        const int carga = 4 + int(i);
        EXPECT_EQ(itens.at(i)->protocoloIntegracaoCarga(), carga);
        EXPECT_EQ(itens.at(i)->protocoloIntegracaoPedido_Specified(), carga % 2 == 0);
        EXPECT_EQ(itens.at(i)->protocoloIntegracaoPedido(), carga % 2 == 0 ? carga * 10 : 0);
        EXPECT_EQ(itens.at(i)->ParametroIdentificacaoCliente(), carga % 2 == 0 ? QStringLiteral("TO/FIL") : QString());
        EXPECT_NE(itens.at(i)->Remetente(), nullptr);
        // An element the answer leaves out reads as a null pointer, while Remetente is present on
        // every item.
        EXPECT_EQ(itens.at(i)->Destinatario(), nullptr);
    }

    // The server sums the list: 11 + 22 + 33 = 66.
    const auto sum = cargas.AgruparCargas({11, 22, 33});
    EXPECT_EQ(sum->Objeto(), 66);

    // The decimal travels as text, so the trailing zero of 1234.50 survives the round trip. The
    // enumeration goes by its member name, and the server echoes both back in Mensagem.
    const auto averbada = cargas.AverbarCarga(5, 1, QStringLiteral("BK-1"), 2, QStringLiteral("OS"),
                                              WSCargas::FormaAverbacaoCTE::Provisoria,
                                              soap::Decimal(QStringLiteral("1234.50")));
    EXPECT_TRUE(averbada->Objeto());
    EXPECT_EQ(averbada->Mensagem(), QStringLiteral("Provisoria 1234.50"));
}

TEST_F(SoapClientTest, ServerFaultBecomesTypedError)
{
    soap::CurlTransport transport(quick());
    WSCargas::ICargas cargas(transport, server->url(QStringLiteral("cargas")));
    try {
        cargas.AverbarCarga(77, 0, QStringLiteral("falha"), 0, QString(), WSCargas::FormaAverbacaoCTE::Definitiva,
                            soap::Decimal(QStringLiteral("1")));
        FAIL() << "no fault";
    } catch (const soap::Fault &f) {
        // Only the suffix is compared because the fault code may carry a namespace prefix. An
        // exception of another type escapes the catch and fails the test as uncaught.
        EXPECT_TRUE(f.faultCode.endsWith(QStringLiteral("Server.Averbacao"))) << f.faultCode.toStdString();
        EXPECT_EQ(f.faultString, QStringLiteral("Carga sem apólice"));
        EXPECT_TRUE(f.detail.contains(QStringLiteral("77"))) << f.detail.toStdString();
        EXPECT_EQ(f.httpStatus, 500);
    }
}

TEST_F(SoapClientTest, RpcCallAnswersText)
{
    soap::CurlTransport transport(quick());
    U_AverbacaoSeguroATM::ATMWebSvrPortType atm(transport, server->url(QStringLiteral("atm")));
    // "<CTe/>" has 6 characters; the server reports that count, the code and the user.
    EXPECT_EQ(atm.averbaCTe(QStringLiteral("ana"), QStringLiteral("s"), QStringLiteral("ATM9"), QStringLiteral("<CTe/>")),
              QStringLiteral("averbado ATM9 (6 caracteres) para ana"));
}

TEST_F(SoapClientTest, PlainHttpPostBindingReadsTheBareAnswer)
{
    soap::CurlTransport transport(quick());
    WSIntegracaoRavex::SiviraFullWebServiceHttpPost sivira(transport, server->url(QStringLiteral("sivira")));
    // The ampersand checks that form values are encoded on the way out and decoded in the answer.
    // Identificador is not sent back, so its flag stays false.
    const auto ok = sivira.Autenticar(QStringLiteral("ana & cia"), QStringLiteral("segredo"));
    EXPECT_EQ(ok->Id(), 7);
    EXPECT_EQ(ok->Mensagem(), QStringLiteral("bem-vindo, ana & cia"));
    EXPECT_FALSE(ok->Identificador_Specified());

    const auto status = sivira.RetornarStatusVeiculo(QStringLiteral("ana"), QStringLiteral("x"), QStringLiteral("ABC1D23"));
    EXPECT_EQ(status->Placa(), QStringLiteral("ABC1D23"));
    EXPECT_EQ(status->CodigoStatus(), 3);

    // The answer to a wrong password lacks Id, which the contract requires.
    try {
        sivira.Autenticar(QStringLiteral("ana"), QStringLiteral("errada"));
        FAIL() << "an answer without its required Id was taken";
    } catch (const soap::ProtocolError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("missing required element Id"))) << e.what();
    }
}

// path is appended to "bad/" on the server. maxAnswer is the transport's answer limit for the case
// and defaults to 32 MiB.
struct BadCase
{
    const char *path;
    std::function<void(const soap::Error &)> check; // null: the call must succeed
    qint64 maxAnswer = 32 * 1024 * 1024;
};

// Builds a check that the error's dynamic type is E and that its message contains the given text.
template<class E>
std::function<void(const soap::Error &)> is(const char *containing = "")
{
    return [containing](const soap::Error &e) {
        EXPECT_NE(dynamic_cast<const E *>(&e), nullptr) << typeid(e).name() << ": " << e.what();
        EXPECT_TRUE(e.message().contains(QString::fromUtf8(containing))) << e.what();
    };
}

// The "big" path answers with a 10 MiB Mensagem (10 * 1024 * 1024 characters). Under the default
// 32 MiB limit it is taken with Objeto 5; under a 1 MiB limit it ends in a "larger than"
// ProtocolError.
TEST_F(SoapClientTest, BadAnswersEndInTypedErrors)
{
    const BadCase cases[] = {
        {"malformed", is<soap::ProtocolError>("malformed XML")},
        {"namespace", is<soap::ProtocolError>("http://outro.example/")},
        {"fault500", [](const soap::Error &e) {
             const auto *f = dynamic_cast<const soap::Fault *>(&e);
             ASSERT_NE(f, nullptr) << e.what();
             EXPECT_EQ(f->httpStatus, 500);
             EXPECT_EQ(f->faultString, QStringLiteral("Protocolo inválido"));
         }},
        {"plain500", [](const soap::Error &e) {
             const auto *h = dynamic_cast<const soap::HttpError *>(&e);
             ASSERT_NE(h, nullptr) << e.what();
             EXPECT_EQ(h->status, 500);
         }},
        {"big", nullptr},
        {"big", is<soap::ProtocolError>("larger than"), 1024 * 1024},
    };
    for (const BadCase &c : cases) {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.maxAnswer));
        soap::TransportOptions o = quick();
        o.maxAnswerBytes = c.maxAnswer;
        // A fresh transport is built per case because each case sets its own answer limit.
        soap::CurlTransport transport(o);
        WSCargas::ICargas cargas(transport, server->url(QStringLiteral("bad/") + QString::fromUtf8(c.path)));
        try {
            const auto r = cargas.AgruparCargas({1});
            // An ASSERT here returns from the whole test, so the remaining cases are skipped. An
            // ASSERT inside a check lambda returns only from that lambda.
            ASSERT_FALSE(c.check) << "the answer was taken";
            EXPECT_EQ(r->Objeto(), 5);
            EXPECT_EQ(r->Mensagem().size(), 10 * 1024 * 1024);
        } catch (const soap::Error &e) {
            // A case with no check expects success, so an error stops the test here.
            ASSERT_TRUE(c.check) << e.what();
            c.check(e);
        }
    }
}

TEST_F(SoapClientTest, ServerThatStopsAnsweringEndsInTimeout)
{
    soap::TransportOptions o = quick();
    o.timeout = 1.5;
    soap::CurlTransport transport(o);
    WSCargas::ICargas cargas(transport, server->url(QStringLiteral("bad/stall")));
    QElapsedTimer clock;
    clock.start();
    try {
        cargas.AgruparCargas({1});
        FAIL() << "no timeout";
    } catch (const soap::TransportError &e) {
        EXPECT_TRUE(e.timedOut) << e.what();
    }
    // The lower bound sits a little under the 1.5 second timeout to allow for timer granularity.
    // The upper bound shows the call did not wait for the connect timeout plus a retry.
    EXPECT_GE(clock.elapsed(), 1400);
    EXPECT_LT(clock.elapsed(), 6000);

    // Nobody listening: refused at once, not a timeout.
    QTcpServer probe;
    // The probe takes a free port from the system and closes it again, so a connection to that
    // port is refused. The same transport is reused for this second client.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const quint16 closedPort = probe.serverPort();
    probe.close();
    WSCargas::ICargas nobody(transport, QStringLiteral("http://127.0.0.1:%1/").arg(closedPort));
    try {
        nobody.AgruparCargas({1});
        FAIL() << "a closed port answered";
    } catch (const soap::TransportError &e) {
        EXPECT_FALSE(e.timedOut) << e.what();
    }
}

} // namespace
