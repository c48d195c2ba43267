// korva-mailer against a real SMTP server on the loopback address: what the
// server receives (envelope, subject, body, attachment bytes), what the queue
// records (sent, refused with its error, in doubt), and that no row is ever
// delivered twice, with two senders at once or a sender killed half-way.

#include "korva-mailer/Configuracao.h"
#include "notify/Notificacoes.h"
#include "notify/U_Notify.h"

#include "db/database.h"
#include "db/query.h"

#include "testdb.h"
#include "windowtest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using namespace korva::notify;

const QString kLoginDoEnvio = QStringLiteral("korva_mailer_teste");

// The mail server of smtp_server.py, started on a free port and stopped with the object.
class ServidorSmtp
{
public:
    explicit ServidorSmtp(const QStringList &opcoes = {})
    {
        EXPECT_TRUE(m_pasta.isValid());
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start(QStringLiteral("/usr/bin/python3"),
                         QStringList{QStringLiteral(KORVA_SMTP_SERVER_SCRIPT), m_pasta.path()} + opcoes);
        QByteArray saida;
        while (!saida.contains('\n') && m_processo.waitForReadyRead(20000))
            saida += m_processo.readAll();
        if (saida.startsWith("PORT "))
            porta = saida.mid(5).trimmed().toInt();
        EXPECT_GT(porta, 0) << "the test mail server did not start: " << saida.toStdString();
    }
    ~ServidorSmtp()
    {
        m_processo.terminate();
        if (!m_processo.waitForFinished(10000))
            m_processo.kill();
        m_processo.waitForFinished(5000);
    }
    QString pasta() const { return m_pasta.path(); }

    // The messages received so far, in order of arrival.
    QList<QJsonObject> mensagens() const
    {
        QList<QJsonObject> r;
        const QDir dir(m_pasta.path());
        for (const QString &nome : dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            QFile f(dir.filePath(nome));
            if (f.open(QIODevice::ReadOnly))
                r << QJsonDocument::fromJson(f.readAll()).object();
        }
        return r;
    }

    int porta = 0;

private:
    QTemporaryDir m_pasta;
    QProcess m_processo;
};

QStringList textos(const QJsonValue &v)
{
    QStringList r;
    for (const QJsonValue &x : v.toArray())
        r << x.toString();
    return r;
}

class EnvioTest : public korva::test::WindowTest
{
protected:
    QString user() const override { return QStringLiteral("ana_souza"); }

    static void SetUpTestSuite()
    {
        PGconn *c = korva::test::TestDatabase::instance().connect();
        korva::test::exec(c, "DO $$ BEGIN"
                             " IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'korva_mailer_teste') THEN"
                             "   CREATE ROLE korva_mailer_teste LOGIN;"
                             " END IF; END $$");
        korva::test::exec(c, "GRANT korva_mailer TO korva_mailer_teste");
        PQfinish(c);
    }

    void SetUp() override
    {
        admin = std::make_unique<db::Database>(QStringLiteral("ml_admin"));
        admin->setParams({QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        admin->open();
        admin->execScript(QStringLiteral("delete from korva.notificacao;"));
        WindowTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
    }

    void TearDown() override
    {
        WindowTest::TearDown();
        admin.reset();
    }

    // The company's mail server is the test server.
    void servidorDaEmpresa(const ServidorSmtp &s, int empresa = 1)
    {
        admin->exec(QStringLiteral("update korva_fis.empresa set smtp = '127.0.0.1', porta = $1"
                                   " where codigo_empresa = $2"),
                    {s.porta, empresa});
    }

    qlonglong enfileira(const QString &destinatario, const QString &assunto, int empresa = 1,
                        const QString &mensagem = QStringLiteral("Mensagem"))
    {
        db::ResultPtr r = admin->exec(
            QStringLiteral("insert into korva.notificacao (id_processo_notificacao, remetente, destinatario,"
                           " assunto, mensagem, enviado, tabela, chave, codigo_empresa)"
                           " values (2, 'compras@korvaalimentos.com.br', $1, $2, $3, 0,"
                           " 'KORVA_MAT.PROCESSO_COMPRA', 1, $4) returning id_notificacao"),
            {destinatario, assunto, mensagem, empresa});
        return QByteArray(PQgetvalue(r.get(), 0, 0)).toLongLong();
    }

    struct Situacao
    {
        int enviado = -1;
        int tentativas = -1;
        QString erro;
        bool transmitindo = false;
        bool dataEnvio = false;
    };
    Situacao situacao(qlonglong id)
    {
        db::Query q(admin.get());
        q.setSql(QStringLiteral("select enviado, envio_tentativas, envio_erro,"
                                " envio_transmitindo_em is not null transmitindo, data_envio is not null enviada_em"
                                " from korva.notificacao where id_notificacao = :id"));
        q.setParam(QStringLiteral("id"), id);
        q.open();
        if (q.isEmpty())
            return {};
        return {int(q.field(0).asInteger()), int(q.field(1).asInteger()), q.field(2).asString(),
                q.field(3).asBoolean(), q.field(4).asBoolean()};
    }

    QProcessEnvironment ambiente(const QStringList &extra = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const QString &k : env.keys())
            if (k.startsWith(QLatin1String("KORVA_SMTP_")) || k.startsWith(QLatin1String("KORVA_MAILER_")))
                env.remove(k);
        env.insert(QStringLiteral("KORVA_SETTINGS"), pasta.filePath(QStringLiteral("nenhum.conf")));
        env.insert(QStringLiteral("KORVA_MAILER_CONNINFO"),
                   korva::test::TestDatabase::instance().conninfo(kLoginDoEnvio));
        env.insert(QStringLiteral("KORVA_SMTP_SECURITY"), QStringLiteral("none"));
        env.insert(QStringLiteral("KORVA_MAILER_RETRY_DELAY"), QStringLiteral("0"));
        env.insert(QStringLiteral("KORVA_SMTP_TIMEOUT"), QStringLiteral("20"));
        for (const QString &par : extra) {
            const qsizetype eq = par.indexOf(u'=');
            env.insert(par.left(eq), par.mid(eq + 1));
        }
        return env;
    }

    std::unique_ptr<QProcess> iniciaEnvio(const QStringList &extra = {}, bool umaVez = true)
    {
        auto p = std::make_unique<QProcess>();
        p->setProcessEnvironment(ambiente(extra));
        p->start(QStringLiteral(KORVA_MAILER_PATH), umaVez ? QStringList{QStringLiteral("--once")} : QStringList());
        EXPECT_TRUE(p->waitForStarted(10000));
        return p;
    }

    struct Saida
    {
        int codigo;
        QString log;
    };
    Saida termina(QProcess &p)
    {
        EXPECT_TRUE(p.waitForFinished(60000));
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
    }

    // One round of the sender, to its end.
    Saida envia(const QStringList &extra = {})
    {
        auto p = iniciaEnvio(extra);
        return termina(*p);
    }

    std::unique_ptr<db::Database> admin;
    QTemporaryDir pasta;
};

TEST_F(EnvioTest, DeliversTheQueuedMailWithItsRecipientsSubjectBodyAndAttachments)
{
    ServidorSmtp servidor;
    servidorDaEmpresa(servidor);

    // Queued the way the purchase-order sender does it.
    TF_Notify janela;
    auto entidade = std::make_shared<TEntidade>(1001);
    entidade->adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"), QStringLiteral("2026/000123"));
    entidade->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
    TNotificacoes n;
    n.chave = 2026000123;
    n.tabela = QStringLiteral("KORVA_MAT.ORDEM_COMPRA");
    n.remetente = QStringLiteral("compras@korvaalimentos.com.br");
    n.destinatario = QStringLiteral("compras@moinhoparana.com.br;vendas@moinhoparana.com.br");
    // Long enough to be folded over several encoded words.
    n.assunto = QStringLiteral("Ordem de compra <NUMERO_ORDEM_COMPRA> – emissão, condições e prazos de "
                               "entrega da KORVA ALIMENTOS S.A. para a sua análise e confirmação");
    n.mensagem = QStringLiteral("Prezado(a),\n\nSegue a ordem de compra <numero_ordem_compra>.\n"
                                "Arquivos: <LISTA_ANEXO>\nAção: confirmar até sexta-feira. Linha com = e ç.");
    n.codigoEmpresa = 1;
    n.idProcesso = 2;
    n.Entidade = entidade;
    QByteArray pdf("%PDF-1.4\n");
    for (int i = 0; i < 70000; ++i)
        pdf.append(char(i % 256));
    const QByteArray planilha("c\xc3\xb3" "digo;pre\xc3\xa7o\r\n1;2,50\r\n");
    for (const auto &[nome, conteudo] : {std::pair{QStringLiteral("ORDEM_COMPRA.PDF"), pdf},
                                        std::pair{QStringLiteral("Especificação técnica.csv"), planilha}}) {
        TAnexo a;
        a.nomeArquivo = nome;
        a.caminhoArquivo = pasta.filePath(nome);
        QFile f(a.caminhoArquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        n.ListaAnexos.push_back(a);
    }
    ASSERT_TRUE(janela.notificar({n}));

    const Saida s = envia();
    EXPECT_EQ(s.codigo, 0) << s.log.toStdString();
    const auto recebidas = servidor.mensagens();
    ASSERT_EQ(recebidas.size(), 1) << s.log.toStdString();
    const QJsonObject m = recebidas.first();
    EXPECT_EQ(m[QStringLiteral("mail_from")].toString(), QStringLiteral("compras@korvaalimentos.com.br"));
    EXPECT_EQ(textos(m[QStringLiteral("rcpt_tos")]),
              QStringList({QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("vendas@moinhoparana.com.br")}));
    EXPECT_EQ(m[QStringLiteral("from")].toString(), QStringLiteral("compras@korvaalimentos.com.br"));
    EXPECT_EQ(m[QStringLiteral("subject")].toString(),
              QStringLiteral("Ordem de compra 2026/000123 – emissão, condições e prazos de "
                             "entrega da KORVA ALIMENTOS S.A. para a sua análise e confirmação"));
    EXPECT_EQ(m[QStringLiteral("body")].toString(),
              QStringLiteral("Prezado(a),\n\nSegue a ordem de compra 2026/000123.\n"
                             "Arquivos: ORDEM_COMPRA.PDF; Especificação técnica.csv\n"
                             "Ação: confirmar até sexta-feira. Linha com = e ç.\n"));
    const QJsonArray anexos = m[QStringLiteral("attachments")].toArray();
    ASSERT_EQ(anexos.size(), 2);
    EXPECT_EQ(anexos[0][QStringLiteral("filename")].toString(), QStringLiteral("ORDEM_COMPRA.PDF"));
    EXPECT_EQ(anexos[0][QStringLiteral("content_type")].toString(), QStringLiteral("application/pdf"));
    EXPECT_EQ(QByteArray::fromBase64(anexos[0][QStringLiteral("data")].toString().toLatin1()), pdf);
    EXPECT_EQ(anexos[1][QStringLiteral("filename")].toString(), QStringLiteral("Especificação técnica.csv"));
    EXPECT_EQ(QByteArray::fromBase64(anexos[1][QStringLiteral("data")].toString().toLatin1()), planilha);

    const qlonglong id = count(QStringLiteral("select id_notificacao from korva.notificacao"));
    const Situacao depois = situacao(id);
    EXPECT_EQ(depois.enviado, 1);
    EXPECT_TRUE(depois.dataEnvio);
    EXPECT_TRUE(depois.erro.isEmpty());

    // Nothing is due any more: a second round sends nothing.
    envia();
    EXPECT_EQ(servidor.mensagens().size(), 1);
}

TEST_F(EnvioTest, ARefusedRecipientLeavesTheRowQueuedWithItsErrorAndItIsTriedUpToTheLimit)
{
    ServidorSmtp recusa({QStringLiteral("--refuse"), QStringLiteral("vendas@moinhoparana.com.br")});
    servidorDaEmpresa(recusa);
    const qlonglong ok = enfileira(QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("Aceita"));
    const qlonglong recusada = enfileira(QStringLiteral("compras@moinhoparana.com.br;vendas@moinhoparana.com.br;"),
                                         QStringLiteral("Recusada"));
    const QStringList limite = {QStringLiteral("KORVA_MAILER_MAX_ATTEMPTS=2"), QStringLiteral("KORVA_MAILER_BATCH=1")};

    envia(limite);
    EXPECT_EQ(situacao(ok).enviado, 1);
    Situacao s = situacao(recusada);
    EXPECT_EQ(s.enviado, 0);
    EXPECT_FALSE(s.transmitindo);
    EXPECT_TRUE(s.erro.contains(QStringLiteral("550"))) << s.erro.toStdString();
    const auto recebidas = recusa.mensagens();
    ASSERT_EQ(recebidas.size(), 1);
    EXPECT_EQ(recebidas[0][QStringLiteral("subject")].toString(), QStringLiteral("Aceita"));
    EXPECT_EQ(s.tentativas, 2) << "with a full batch the round went on and tried again at once";

    // Out of attempts: left alone, with its error, until a person queues it again.
    envia(limite);
    EXPECT_EQ(situacao(recusada).tentativas, 2);
    EXPECT_EQ(recusa.mensagens().size(), 1);

    ServidorSmtp aceita;
    servidorDaEmpresa(aceita);
    envia(limite);
    EXPECT_EQ(aceita.mensagens().size(), 0);
    admin->exec(QStringLiteral("select korva.notificacao_reenviar($1)"), {recusada});
    envia(limite);
    ASSERT_EQ(aceita.mensagens().size(), 1);
    EXPECT_EQ(textos(aceita.mensagens()[0][QStringLiteral("rcpt_tos")]),
              QStringList({QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("vendas@moinhoparana.com.br")}));
    s = situacao(recusada);
    EXPECT_EQ(s.enviado, 1);
    EXPECT_TRUE(s.erro.isEmpty());
}

TEST_F(EnvioTest, TwoSendersAtOnceDeliverEachRowOnce)
{
    // The server holds each answer a little so the two senders overlap.
    ServidorSmtp servidor({QStringLiteral("--hold"), QStringLiteral("0.05")});
    servidorDaEmpresa(servidor);
    constexpr int total = 40;
    for (int i = 1; i <= total; ++i)
        enfileira(QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("Mensagem %1").arg(i));
    const QStringList lote = {QStringLiteral("KORVA_MAILER_BATCH=3")};
    auto a = iniciaEnvio(lote);
    auto b = iniciaEnvio(lote);
    const Saida sa = termina(*a), sb = termina(*b);
    EXPECT_EQ(sa.codigo, 0) << sa.log.toStdString();
    EXPECT_EQ(sb.codigo, 0) << sb.log.toStdString();

    QMap<QString, int> vezes;
    for (const QJsonObject &m : servidor.mensagens())
        ++vezes[m[QStringLiteral("subject")].toString()];
    EXPECT_EQ(vezes.size(), total);
    for (auto it = vezes.cbegin(); it != vezes.cend(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva.notificacao where enviado = 1")), total);
    // Both took part: each log names the rows it sent.
    EXPECT_TRUE(sa.log.contains(QStringLiteral("enviada"))) << sa.log.toStdString();
    EXPECT_TRUE(sb.log.contains(QStringLiteral("enviada"))) << sb.log.toStdString();
}

TEST_F(EnvioTest, ASenderKilledAfterTheServerGotTheMessageDoesNotLeadToASecondCopy)
{
    // The server keeps the message and holds its answer: the sender dies before
    // it could record the delivery.
    ServidorSmtp lento({QStringLiteral("--hold"), QStringLiteral("5")});
    servidorDaEmpresa(lento);
    const qlonglong id = enfileira(QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("Uma vez só"));
    auto p = iniciaEnvio({QStringLiteral("KORVA_MAILER_LEASE=1")});
    for (int i = 0; i < 200 && lento.mensagens().isEmpty(); ++i)
        QThread::msleep(50);
    ASSERT_EQ(lento.mensagens().size(), 1);
    p->kill();
    p->waitForFinished(10000);
    Situacao s = situacao(id);
    EXPECT_EQ(s.enviado, 0);
    EXPECT_TRUE(s.transmitindo) << "the row is in doubt";

    // Long after its claim lapsed, no sender sends it again by itself.
    ServidorSmtp rapido;
    servidorDaEmpresa(rapido);
    QThread::msleep(2100);
    envia({QStringLiteral("KORVA_MAILER_LEASE=1")});
    EXPECT_TRUE(rapido.mensagens().isEmpty());
    EXPECT_EQ(situacao(id).enviado, 0);

    // A sender that died before the message went out leaves a claim that
    // lapses: the row is taken again and delivered.
    const qlonglong antes = enfileira(QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("Retomada"));
    admin->exec(QStringLiteral("update korva.notificacao set envio_reserva = 'morto',"
                               " envio_reservado_em = localtimestamp(0) - interval '1 hour',"
                               " envio_tentativas = 1 where id_notificacao = $1"),
                {antes});
    envia({QStringLiteral("KORVA_MAILER_LEASE=60")});
    ASSERT_EQ(rapido.mensagens().size(), 1);
    EXPECT_EQ(rapido.mensagens()[0][QStringLiteral("subject")].toString(), QStringLiteral("Retomada"));
    EXPECT_EQ(situacao(antes).enviado, 1);
    EXPECT_EQ(situacao(antes).tentativas, 2);
}

TEST_F(EnvioTest, StartTlsAndLoginKeepTheCredentialsOutOfErrorsAndLogs)
{
    ServidorSmtp seguro({QStringLiteral("--tls"), pasta.path(), QStringLiteral("--user"),
                         QStringLiteral("envio.korva"), QStringLiteral("--password"),
                         QStringLiteral("S3nh@-Secreta")});
    servidorDaEmpresa(seguro);
    const qlonglong id = enfileira(QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("Protegida"));
    const QStringList base = {QStringLiteral("KORVA_SMTP_SECURITY=starttls"),
                              QStringLiteral("KORVA_SMTP_CA_FILE=") + pasta.filePath(QStringLiteral("cert.pem")),
                              QStringLiteral("KORVA_SMTP_USER=envio.korva")};

    // Credentials over a connection without TLS are refused before anything is claimed.
    Saida s = envia({QStringLiteral("KORVA_SMTP_SECURITY=none"), QStringLiteral("KORVA_SMTP_USER=envio.korva"),
                     QStringLiteral("KORVA_SMTP_PASSWORD=S3nh@-Secreta")});
    EXPECT_EQ(s.codigo, 2);
    EXPECT_TRUE(s.log.contains(QStringLiteral("TLS"))) << s.log.toStdString();
    EXPECT_EQ(situacao(id).tentativas, 0);

    const QString errada = QStringLiteral("Errada-9f3k");
    s = envia(base + QStringList{QStringLiteral("KORVA_SMTP_PASSWORD=") + errada});
    Situacao r = situacao(id);
    EXPECT_EQ(r.enviado, 0);
    EXPECT_FALSE(r.erro.isEmpty());
    EXPECT_FALSE(r.erro.contains(errada)) << r.erro.toStdString();
    EXPECT_FALSE(r.erro.contains(QStringLiteral("envio.korva"))) << r.erro.toStdString();
    EXPECT_FALSE(s.log.contains(errada)) << s.log.toStdString();
    EXPECT_TRUE(seguro.mensagens().isEmpty());

    s = envia(base + QStringList{QStringLiteral("KORVA_SMTP_PASSWORD=S3nh@-Secreta")});
    EXPECT_EQ(situacao(id).enviado, 1) << s.log.toStdString();
    ASSERT_EQ(seguro.mensagens().size(), 1);
    EXPECT_TRUE(seguro.mensagens()[0][QStringLiteral("tls")].toBool());
    EXPECT_EQ(seguro.mensagens()[0][QStringLiteral("login")].toString(), QStringLiteral("envio.korva"));
    EXPECT_FALSE(s.log.contains(QStringLiteral("S3nh@-Secreta")));

    // Without a certificate the server's one is not trusted: nothing goes out.
    const qlonglong outra = enfileira(QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("Sem CA"));
    envia({QStringLiteral("KORVA_SMTP_SECURITY=starttls"), QStringLiteral("KORVA_SMTP_USER=envio.korva"),
           QStringLiteral("KORVA_SMTP_PASSWORD=S3nh@-Secreta")});
    EXPECT_EQ(situacao(outra).enviado, 0);
    EXPECT_EQ(seguro.mensagens().size(), 1);
}

TEST_F(EnvioTest, ARowThatCanNeverGoIsSetAsideAndTheRestIsDelivered)
{
    ServidorSmtp servidor;
    servidorDaEmpresa(servidor);
    const qlonglong injetada = enfileira(QStringLiteral("compras@moinhoparana.com.br\r\nRCPT TO:<x@y.com>"),
                                         QStringLiteral("Injetada"));
    const qlonglong semNinguem = enfileira(QStringLiteral(" ; "), QStringLiteral("Sem destinatário"));
    const qlonglong semServidor = enfileira(QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("Empresa 2"), 2);
    admin->exec(QStringLiteral("update korva_fis.empresa set smtp = null, porta = null where codigo_empresa = 2"));
    const qlonglong boa = enfileira(QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("Boa"));

    const Saida s = envia();
    EXPECT_EQ(s.codigo, 0) << s.log.toStdString();
    ASSERT_EQ(servidor.mensagens().size(), 1);
    EXPECT_EQ(servidor.mensagens()[0][QStringLiteral("subject")].toString(), QStringLiteral("Boa"));
    EXPECT_EQ(situacao(boa).enviado, 1);
    for (const qlonglong id : {injetada, semNinguem}) {
        EXPECT_EQ(situacao(id).enviado, 0);
        EXPECT_EQ(count(QStringLiteral("select count(*) from korva.notificacao where id_notificacao = $1"
                                       " and envio_proxima_tentativa = 'infinity'"),
                        {id}),
                  1);
    }
    // No server for company 2 and none in the settings: queued with the reason,
    // due again later.
    const Situacao s2 = situacao(semServidor);
    EXPECT_EQ(s2.enviado, 0);
    EXPECT_TRUE(s2.erro.contains(QStringLiteral("KORVA_SMTP_HOST"))) << s2.erro.toStdString();
    // The settings' server serves the companies that have none.
    envia({QStringLiteral("KORVA_SMTP_HOST=127.0.0.1"), QStringLiteral("KORVA_SMTP_PORT=%1").arg(servidor.porta)});
    EXPECT_EQ(situacao(semServidor).enviado, 1);
}

TEST_F(EnvioTest, WithoutOnceTheSenderKeepsDeliveringUntilToldToStop)
{
    ServidorSmtp servidor;
    servidorDaEmpresa(servidor);
    auto p = iniciaEnvio({QStringLiteral("KORVA_MAILER_PAUSE=1")}, false);
    auto espera = [&](int quantas) {
        for (int i = 0; i < 200 && servidor.mensagens().size() < quantas; ++i)
            QThread::msleep(50);
        return servidor.mensagens().size();
    };
    enfileira(QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("Primeira"));
    EXPECT_EQ(espera(1), 1);
    enfileira(QStringLiteral("compras@moinhoparana.com.br"), QStringLiteral("Segunda"));
    EXPECT_EQ(espera(2), 2);
    EXPECT_EQ(p->state(), QProcess::Running);
    p->terminate();
    ASSERT_TRUE(p->waitForFinished(10000));
    EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p->exitCode(), 0);
}

// The credentials are masked where they stand as values of their own, never
// where they are only a piece of another word.
TEST(Credenciais, MaskedAsValuesNotAsPiecesOfWords)
{
    korva::mailer::Configuracao c;
    c.usuario = QStringLiteral("u");
    c.senha = QStringLiteral("S3nh@-Secreta");
    const struct
    {
        const char *texto, *esperado;
    } casos[] = {
        {"Requested action aborted", "Requested action aborted"},
        {"Login denied for u", "Login denied for ***"},
        {"u: authentication failed", "***: authentication failed"},
        {"smtp://u:S3nh@-Secreta@mail.example", "smtp://***:***@mail.example"},
        {"password S3nh@-Secreta refused (S3nh@-Secreta)", "password *** refused (***)"},
        {"S3nh@-Secretas is another word", "S3nh@-Secretas is another word"},
    };
    for (const auto &caso : casos)
        EXPECT_EQ(korva::mailer::semCredenciais(QString::fromUtf8(caso.texto), c), QString::fromUtf8(caso.esperado))
            << caso.texto;
}

} // namespace
