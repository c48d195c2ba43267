// The notification window: the rules it applies to addresses, placeholders
// and file sizes, and the window driven as a buyer does (recipients of the
// process, templates, registered addresses, attachments, sending), with the
// rows it queues read back from the database.

#include "notify/Notificacoes.h"
#include "notify/U_Notify.h"

#include "framework/Dialogs.h"
#include "framework/search/C_PesquisaGlobal5.h"

#include "db/database.h"
#include "db/query.h"

#include "screenshot.h"
#include "testdb.h"
#include "windowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Tests the notification code at two levels: the free functions that validate addresses and
// notifications, replace placeholders and format file sizes, and the TF_Notify window opened over
// a list of entities. The window tests go through gerenciarNotificacoes, the grid query
// Q_Destinatario, the buttons and notificar. They then read the queued rows back through a second
// connection, admin, which sees only committed data. A modal dialog is handled by a timer that is
// armed before the click that opens it, because that click blocks until the dialog closes. Message
// boxes are declared ahead of time with dialogs.expect. PrintTo lets gtest print QString values
// readably in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

// Stands for the desktop's "open" action: remembers what it was asked to open.
class AbreArquivos : public QObject
{
    Q_OBJECT
public:
    // Each URL it was asked to open, in the order the requests came.
    QList<QUrl> urls;
public slots:
    // The slot that is handed to QDesktopServices::setUrlHandler; it records the URL instead of
    // opening it, so the tests never launch a desktop program.
    void abre(const QUrl &u) { urls << u; }
};

namespace {

using korva::BoxKind;
using korva::DialogResult;
using namespace korva::notify;

// ---- rules without a window ---------------------------------------------------------

TEST(RegrasNotificacao, AddressTest)
{
    // Each case pairs an address with whether emailValido accepts it. Together they fix a length
    // floor: the well-formed 7-character address is refused and the 8-character one passes. They
    // also show that a space inside is accepted. A dot next to the "@" or at either end is
    // refused, as are a second or missing "@", a missing dot, non-ASCII letters, brackets and line
    // breaks.
    const struct
    {
        const char *email;
        bool valido;
    } casos[] = {
        {"a@b.com", false},                 // 7 characters, well formed
        {"ab@c.com", true},                 // 8 characters
        {"compras@moinhoparana.com.br", true},
        {"jo ao@empresa.com", true},        // a space inside passes
        {"joao_silva-2@empresa.com", true},
        {"joao.@empresa.com", false},       // "." right before "@"
        {"joao@.empresa.com", false},       // "." right after "@"
        {"joao@empresa@x.com", false},      // a second "@"
        {".joao@empresa.com", false},
        {"joao@empresa.com.", false},
        {"@joaoempresa.com", false},
        {"joaoempresa.com@", false},
        {"joaoempresa-com", false},         // no "@"
        {"joao@empresacom", false},         // no "."
        {"joão@empresa.com", false},        // accented letter
        {"joao(x)@empresa.com", false},
        {"joao@empresa.com\r\nBcc: x@y.com", false}, // a header smuggled in
        {"joao@empresa.com\n", false},
    };
    // The address is streamed into the failure message so the failing case is named.
    for (const auto &c : casos)
        EXPECT_EQ(emailValido(QString::fromUtf8(c.email)), c.valido) << c.email;
}

TEST(RegrasNotificacao, ListValidationNamesTheFirstFaultOfTheFirstBadNotification)
{
    // Builds a notification that passes every check, so each case changes only the fields it
    // tests.
    auto nova = [] {
        TNotificacoes n;
        n.chave = 1001;
        n.nome = QStringLiteral("MOINHO");
        n.remetente = QStringLiteral("compras@korva.com.br");
        n.assunto = QStringLiteral("Cotação");
        n.mensagem = QStringLiteral("Prezado");
        n.destinatario = QStringLiteral("vendas@moinho.com.br;compras@moinho.com.br");
        return n;
    };
    // Some cases break two fields at once to show the order of the checks: message before sender,
    // and sender before subject. Whitespace-only text counts as missing.
    const struct
    {
        std::function<void(TNotificacoes &)> muda;
        const char *mensagem; // nullptr: may go
    } casos[] = {
        {[](TNotificacoes &) {}, nullptr},
        {[](TNotificacoes &n) { n.mensagem = QStringLiteral("  \n "); n.remetente.clear(); },
         "É Necessário Informar uma Mensagem para a Entidade: 1001 - MOINHO!"},
        {[](TNotificacoes &n) { n.remetente = QStringLiteral(" "); n.assunto.clear(); },
         "É Necessário Informar o Remetente para a Entidade: 1001 - MOINHO!"},
        {[](TNotificacoes &n) { n.assunto.clear(); },
         "É Necessário Informar o Assunto para a Entidade: 1001 - MOINHO!"},
        {[](TNotificacoes &n) { n.destinatario = QStringLiteral(" "); },
         "É Necessário informar o Email para a Entidade: 1001 - MOINHO!"},
        {[](TNotificacoes &n) { n.destinatario += u';'; }, // empty last address
         "Email Inválido para a Entidade: 1001 - MOINHO!"},
        {[](TNotificacoes &n) { n.destinatario = QStringLiteral("vendas@moinho.com.br; compras@moinho.com.br"); },
         nullptr}, // addresses are taken as typed; a leading space passes the test
        {[](TNotificacoes &n) { n.destinatario = QStringLiteral("vendas@moinho.com.br;a@b.com"); },
         "Email Inválido para a Entidade: 1001 - MOINHO!"},
    };
    for (const auto &c : casos) {
        TNotificacoes n = nova();
        c.muda(n);
        // falhaDaNotificacao returns an optional text: empty when the notification may go,
        // otherwise the message of its first fault.
        const auto falha = falhaDaNotificacao(n);
        if (c.mensagem)
            EXPECT_EQ(falha.value_or(QStringLiteral("<none>")), QString::fromUtf8(c.mensagem));
        else
            EXPECT_FALSE(falha.has_value()) << falha->toStdString();
    }
}

TEST(RegrasNotificacao, PlaceholdersMatchInAnyCaseTagByTag)
{
    // The tags are applied in list order, each once, matching any case. The values themselves
    // contain placeholders, so the cases can show that text already substituted is never scanned
    // again.
    const Tags tags = {{QStringLiteral("<NUMERO_PROCESSO>"), QStringLiteral("2026/15")},
                       {QStringLiteral("<NOME_VENDEDOR>"), QStringLiteral("<numero_processo> de Ana")},
                       {QStringLiteral("<LINK>"), QStringLiteral("<LINK>/x")}};
    const struct
    {
        const char *original, *esperado;
    } casos[] = {
        {"Processo <NUMERO_PROCESSO>", "Processo 2026/15"},
        {"processo <numero_processo> e <Numero_Processo>", "processo 2026/15 e 2026/15"},
        // a later tag's value is not seen by an earlier tag
        {"Sr. <nome_vendedor>", "Sr. <numero_processo> de Ana"},
        // a value holding its own placeholder is not replaced again
        {"<link>", "<LINK>/x"},
        {"sem marcadores", "sem marcadores"},
        {"<NUMERO_PROCESSO", "<NUMERO_PROCESSO"},
    };
    // The second case also shows that every occurrence is replaced, not only the first.
    for (const auto &c : casos)
        EXPECT_EQ(SubstituiVariavelMensagem(tags, QString::fromUtf8(c.original)), QString::fromUtf8(c.esperado));
}

TEST(RegrasNotificacao, FileSizes)
{
    // A Brazilian locale, so the decimal separator is a comma, as in "1,5 Kb".
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The thresholds are strict. 1024 stays in bytes, and 1025 is the first value shown in Kb
    // (1025/1024 rounds to "1"). Likewise 1048576 is "1024 Kb" and 1048577 is "1 Mb", while
    // 1536/1024 = 1.5 gives "1,5 Kb". The last case needs qint64 because 3.5 GiB does not fit in
    // an int.
    const struct
    {
        qint64 bytes;
        const char *texto;
    } casos[] = {
        {0, "0 bytes"},
        {1024, "1024 bytes"},
        {1025, "1 Kb"},
        {1536, "1,5 Kb"},
        {1048576, "1024 Kb"},
        {1048577, "1 Mb"},
        {1073741824, "1024 Mb"},
        {3LL * 1073741824 + 536870912, "3,5 Gb"}, // beyond 2 GiB
    };
    for (const auto &c : casos)
        EXPECT_EQ(formataTamanho(c.bytes, br), QString::fromUtf8(c.texto)) << c.bytes;

    // A real file of 1025 bytes checks that TamanhoArquivoBytes reads the size on disk.
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    QFile arquivo(pasta.filePath(QStringLiteral("proposta.pdf")));
    ASSERT_TRUE(arquivo.open(QIODevice::WriteOnly));
    arquivo.write(QByteArray(1025, 'x'));
    arquivo.close();
    EXPECT_EQ(TamanhoArquivoBytes(arquivo.fileName()), 1025);
    // A missing file gives -1 rather than 0, so an empty file and an absent one stay
    // distinguishable.
    EXPECT_EQ(TamanhoArquivoBytes(pasta.filePath(QStringLiteral("nao_existe.pdf"))), -1);
}

// ---- the window ---------------------------------------------------------------------

// Runs `action` on the modal window the code under test opens (a search or a
// file dialog), waiting for it a few seconds at most; hides it afterwards.
void quandoModal(std::function<void(QWidget *)> action, int tentativas = 300)
{
    // The timer is armed before the caller clicks the button whose handler runs the modal loop,
    // and each 10 ms tick fires inside that loop. With 300 tries the wait is about three seconds;
    // after that, action receives a null widget and its own assertions fail.
    QTimer::singleShot(10, [action, tentativas] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w && tentativas > 0) {
            // Re-arms a fresh single shot with one try fewer instead of blocking, so the modal
            // loop keeps running.
            quandoModal(action, tentativas - 1);
            return;
        }
        action(w);
        // Hiding ends the modal loop if the action left the dialog open, so the blocked click
        // returns and the test goes on.
        if (w && w->isVisible())
            w->hide();
    });
}

// Picks the row of a search dialog whose column holds the value.
void escolheNaPesquisa(const QString &coluna, const QVariant &valor, QStringList *linhas = nullptr)
{
    // Captures by value because the lambda runs later, after this function has returned. The list
    // that linhas points to must therefore outlive the click that opens the dialog.
    quandoModal([=](QWidget *w) {
        auto *d = qobject_cast<TF_PesquisaGlobal5 *>(w);
        // An ASSERT inside the lambda only leaves the lambda; the failure is still recorded
        // against the running test.
        ASSERT_NE(d, nullptr);
        if (linhas) {
            // Every value of the column is collected, in the query's own order, before locate
            // moves the cursor.
            const int f = d->Query.field(coluna).index();
            for (int i = 0; i < d->Query.recordCount(); ++i)
                *linhas << textoDoValor(d->Query.valueAt(i, f));
        }
        // locate makes the matching row current, and B_OK returns that row to the code that opened
        // the search.
        ASSERT_TRUE(d->Query.locate({coluna}, {valor}));
        d->B_OK->click();
    });
}

class JanelaNotify : public korva::test::WindowTest
{
protected:
    // The login that the window stores as usuario_criacao on each queued row, checked in the send
    // test.
    QString user() const override { return QStringLiteral("ana_souza"); }

    void SetUp() override
    {
        // A connection of its own, used for cleanup and for reading results back, so it sees only
        // what the window's connection has committed.
        admin = std::make_unique<db::Database>(QStringLiteral("nt_admin"));
        admin->setParams({QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo()});
        admin->open();
        // Cleanup runs before the base SetUp. It drops the trigger that the attachment-failure
        // test installs and empties the notification table. It also removes address rows with keys
        // above 12010, which the tests count as the addresses newly registered.
        admin->execScript(QStringLiteral(
            "drop trigger if exists tg_teste_anexo on korva.notificacao_anexo;"
            "delete from korva.notificacao;"
            "delete from korva_ven.entidade_email where id_entidade_email > 12010;"));
        WindowTest::SetUp();
        ASSERT_TRUE(pasta.isValid());
    }

    void TearDown() override
    {
        // The window is destroyed before the base fixture tears down, and admin is closed last,
        // reversing the order of SetUp.
        window.reset();
        WindowTest::TearDown();
        admin.reset();
    }

    QString arquivo(const QString &nome, const QByteArray &conteudo)
    {
        // Writes the file into the temporary folder and returns its path. The QFile closes when it
        // goes out of scope, so the content is on disk before the path is used. A failed open is
        // reported, but the path is still returned.
        const QString caminho = pasta.filePath(nome);
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return caminho;
    }

    TAnexo anexo(const QString &nome, const QByteArray &conteudo)
    {
        // An attachment backed by a real file, with the size text that formataTamanho gives for
        // its length, as the window's list shows it.
        TAnexo a;
        a.nomeArquivo = nome;
        a.caminhoArquivo = arquivo(nome, conteudo);
        a.tamanhoArquivo = formataTamanho(conteudo.size());
        return a;
    }

    static std::shared_ptr<TEntidade> entidade(qlonglong id, const QString &fornecedor)
    {
        // Each entity carries the three tags that the tests' subjects and messages use.
        // <LISTA_ANEXO> starts empty; the send test shows the placeholder ending up as the names
        // of that entity's attachments, joined by "; ".
        auto e = std::make_shared<TEntidade>(id);
        e->adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), QStringLiteral("2026/15"));
        e->adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"), fornecedor);
        e->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), QString());
        return e;
    }

    TNotificacoes notificacao(const std::shared_ptr<TEntidade> &e, const QString &destinatario)
    {
        // Builds a notification ready for notificar, so tests can queue without the grid. The
        // lowercase placeholder in the subject relies on matching in any case. Company 1 and
        // process 2 match what fila checks on every row.
        TNotificacoes n;
        n.chave = e->idEntidade;
        n.tabela = QStringLiteral("KORVA_MAT.PROCESSO_COMPRA");
        n.remetente = QStringLiteral("compras@korvaalimentos.com.br");
        n.destinatario = destinatario;
        n.assunto = QStringLiteral("Cotação <numero_processo>");
        n.mensagem = QStringLiteral("Prezada <RAZAO_SOCIAL_FORNECEDOR>,\nanexos: <LISTA_ANEXO>");
        n.nome = QStringLiteral("Fornecedor %1").arg(e->idEntidade);
        n.codigoEmpresa = 1;
        n.idProcesso = 2;
        n.Entidade = e;
        return n;
    }

    TF_Notify &abre(const ListaEntidades &lista, int processo = 2, bool anexos = true)
    {
        // Replacing window destroys any previous one, so a test can reopen it under another
        // process. The 1 passed matches the codigo_empresa that fila expects, and anexos decides
        // whether the attachment panel shows.
        window = std::make_unique<TF_Notify>();
        window->gerenciarNotificacoes(processo, QStringLiteral("KORVA_MAT.PROCESSO_COMPRA"), lista, 1, anexos);
        window->show();
        QApplication::setActiveWindow(window.get());
        return *window;
    }

    // Queued rows: key, recipients, subject, message, table, key of the record, company.
    struct Linha
    {
        // id is id_notificacao, which conteudoAnexo needs to fetch attachment bytes; usuario comes
        // from usuario_criacao.
        qlonglong id;
        QString destinatario, assunto, mensagem, tabela, usuario;
        qlonglong chave;
        // Read as 0 for rows the window has just queued.
        int enviado;
        QStringList anexos; // names, in insert order
    };
    // Reads every queued row through admin, ordered by chave, so tests index rows by entity. The
    // fixed columns tipo, process and company are checked here for every row rather than in each
    // test.
    std::vector<Linha> fila()
    {
        db::Query q(admin.get());
        q.setSql(QStringLiteral(
            "select n.id_notificacao, n.destinatario, n.assunto, n.mensagem, n.tabela, n.usuario_criacao,\n"
            "       n.chave, n.enviado, n.tipo, n.id_processo_notificacao, n.codigo_empresa,\n"
            "       (select string_agg(a.nome_arquivo, '|' order by a.id_notificacao_anexo)\n"
            "          from korva.notificacao_anexo a where a.id_notificacao = n.id_notificacao) anexos\n"
            "  from korva.notificacao n order by n.chave"));
        q.open();
        std::vector<Linha> r;
        for (q.first(); !q.eof(); q.next()) {
            EXPECT_EQ(q.field(QStringLiteral("tipo")).asString(), QStringLiteral("E"));
            EXPECT_EQ(q.field(QStringLiteral("id_processo_notificacao")).asInteger(), 2);
            EXPECT_EQ(q.field(QStringLiteral("codigo_empresa")).asInteger(), 1);
            // string_agg yields null for a notification with no attachments, which reads as an
            // empty string. That becomes an empty list because splitting an empty string would
            // give one empty name.
            const QString anexos = q.field(QStringLiteral("anexos")).asString();
            r.push_back({q.field(QStringLiteral("id_notificacao")).asInteger(),
                         q.field(QStringLiteral("destinatario")).asString(),
                         q.field(QStringLiteral("assunto")).asString(),
                         q.field(QStringLiteral("mensagem")).asString(),
                         q.field(QStringLiteral("tabela")).asString(),
                         q.field(QStringLiteral("usuario_criacao")).asString(),
                         q.field(QStringLiteral("chave")).asInteger(),
                         int(q.field(QStringLiteral("enviado")).asInteger()),
                         anexos.isEmpty() ? QStringList() : anexos.split(u'|')});
        }
        return r;
    }

    QByteArray conteudoAnexo(qlonglong id, const QString &nome)
    {
        db::Query q(admin.get());
        q.setSql(QStringLiteral("select anexo from korva.notificacao_anexo"
                                " where id_notificacao = :id and nome_arquivo = :nome"));
        // The id and the name are bound as parameters, so file names with quotes need no escaping.
        q.setParam(QStringLiteral("id"), id);
        q.setParam(QStringLiteral("nome"), nome);
        q.open();
        return q.isEmpty() ? QByteArray("<none>") : q.field(0).asBlob();
    }

    // Rows of the recipients grid: ticked, entity, addresses.
    QStringList destinatarios()
    {
        // Reads the grid's query by row index with valueAt rather than moving its cursor. Each row
        // is formatted as "tick entity addresses"; marcas later takes the first character as the
        // tick.
        QStringList r;
        db::Query &q = window->Q_Destinatario;
        for (int i = 0; i < q.recordCount(); ++i)
            r << QStringLiteral("%1 %2 %3")
                     .arg(q.valueAt(i, q.field(QStringLiteral("SELECIONADO")).index()).toInt())
                     .arg(textoDoValor(q.valueAt(i, q.field(QStringLiteral("ID_ENTIDADE")).index())),
                          textoDoValor(q.valueAt(i, q.field(QStringLiteral("EMAIL")).index())));
        return r;
    }

    std::unique_ptr<db::Database> admin;
    std::unique_ptr<TF_Notify> window;
    // Holds the attachment files; QTemporaryDir removes it with the fixture.
    QTemporaryDir pasta;
};

TEST_F(JanelaNotify, RecipientsCarryTheAddressesOfTheProcessTypeAndSendersComeInOrder)
{
    const ListaEntidades lista = {entidade(1001, QStringLiteral("MOINHO")),
                                  entidade(1004, QStringLiteral("PLASTICOS")),
                                  entidade(1005, QStringLiteral("CARTONAGEM"))};
    // Under process 2 each entity gets its purchasing addresses joined by ";", every row starts
    // ticked, and 1001's financial address is left out.
    TF_Notify &w = abre(lista, 2);
    // 1001 has two purchasing addresses and a financial one; 1005 a purchasing
    // and a personal one.
    EXPECT_EQ(destinatarios(),
              QStringList({QStringLiteral("1 1001 compras@moinhoparana.com.br;vendas@moinhoparana.com.br"),
                           QStringLiteral("1 1004 compras@plasticossul.com.br;marcos.vendas@plasticossul.com.br"),
                           QStringLiteral("1 1005 compras@cartojoi.com.br")}));
    QStringList remetentes;
    for (int i = 0; i < w.cmbRemetente->count(); ++i)
        remetentes << w.cmbRemetente->itemText(i);
    // The first sender is selected by default, as the currentIndex check below confirms.
    EXPECT_EQ(remetentes, QStringList({QStringLiteral("compras@korvaalimentos.com.br"),
                                       QStringLiteral("ana.souza@korvaalimentos.com.br"),
                                       QStringLiteral("anapaula.souza@gmail.com")}));
    EXPECT_EQ(w.cmbRemetente->currentIndex(), 0);
    EXPECT_TRUE(w.pnlAnexo->isVisible());
    // The height with the attachment panel shown; without the panel the message box grows to the
    // 378 checked below.
    EXPECT_EQ(w.meMensagens->height(), 248);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Notificação"));

    // The financial process takes the financial addresses; an entity without
    // any still gives its ticked row.
    abre(lista, 1, false);
    // Process 1 takes the financial addresses. 1005 has none, so its row keeps an empty address
    // after the entity key.
    EXPECT_EQ(destinatarios(), QStringList({QStringLiteral("1 1001 financeiro@moinhoparana.com.br"),
                                            QStringLiteral("1 1004 financeiro@plasticossul.com.br"),
                                            QStringLiteral("1 1005 ")}));
    EXPECT_FALSE(window->pnlAnexo->isVisible());
    EXPECT_EQ(window->meMensagens->height(), 378);
}

TEST_F(JanelaNotify, SelectionButtonsTickUntickAndInvert)
{
    TF_Notify &w = abre({entidade(1001, {}), entidade(1004, {}), entidade(1005, {})});
    // Row 1 is unticked through the model, as a click in the check column would do.
    w.cxGridDestinatario->model()->setData(
        w.cxGridDestinatario->model()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    EXPECT_FALSE(w.Q_Destinatario.isEditing()) << "a tick is posted at once";
    // Joins the tick character of each grid line, so "101" means rows 0 and 2 are ticked.
    auto marcas = [&] {
        QString s;
        for (const QString &linha : destinatarios())
            s += linha.front();
        return s;
    };
    EXPECT_EQ(marcas(), QStringLiteral("101"));
    // Invert flips every row: "101" becomes "010".
    w.btnInverterSelecao->click();
    EXPECT_EQ(marcas(), QStringLiteral("010"));
    w.btnSelecionarTodos->click();
    EXPECT_EQ(marcas(), QStringLiteral("111"));
    w.btnDesmarcarTodos->click();
    EXPECT_EQ(marcas(), QStringLiteral("000"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(JanelaNotify, TemplateReplacesTheSubjectAndAppendsItsMessageEachTime)
{
    TF_Notify &w = abre({entidade(1001, {})});
    w.edtAssunto->setText(QStringLiteral("antigo"));
    w.meMensagens->setPlainText(QStringLiteral("Olá"));
    // The search is armed before each click because the click blocks while the dialog is open.
    // Picking code 3 twice shows that the subject is replaced each time while the message gains
    // another copy of the template's text.
    for (int vez = 0; vez < 2; ++vez) {
        QStringList codigos;
        escolheNaPesquisa(QStringLiteral("Código"), 3, &codigos);
        w.btnSelecionarAssunto->click();
        // Only the purchasing process's texts are offered.
        EXPECT_EQ(codigos, QStringList({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    }
    EXPECT_EQ(w.edtAssunto->text(),
              QStringLiteral("Cotação <NUMERO_PROCESSO> disponível para digitação - <RAZAO_SOCIAL_EMPRESA>"));
    const QStringList linhas = w.meMensagens->toPlainText().split(u'\n');
    EXPECT_EQ(linhas.first(), QStringLiteral("Olá"));
    // Two greeting lines below the user's own first line prove the text was appended twice, not
    // replaced.
    EXPECT_EQ(linhas.count(QStringLiteral("Prezado(a) <NOME_VENDEDOR>,")), 2);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(JanelaNotify, AddressButtonOffersTheEntitysOtherAddressesAndAppendsThePick)
{
    TF_Notify &w = abre({entidade(1001, {})});
    QStringList oferecidos;
    // For 1001 under process 2 only the financial address is offered, as both purchasing addresses
    // are already in its row.
    escolheNaPesquisa(QStringLiteral("Email"), QStringLiteral("financeiro@moinhoparana.com.br"), &oferecidos);
    w.btnEmailDestinatario->click();
    EXPECT_EQ(oferecidos, QStringList({QStringLiteral("financeiro@moinhoparana.com.br")}));
    // The pick is appended after a ";" and posted at once, so the query is not left in edit mode.
    EXPECT_EQ(destinatarios(),
              QStringList({QStringLiteral("1 1001 compras@moinhoparana.com.br;vendas@moinhoparana.com.br;"
                                          "financeiro@moinhoparana.com.br")}));
    EXPECT_FALSE(w.Q_Destinatario.isEditing());

    // Under the financial process 1003 has no address: the pick becomes it.
    TF_Notify &f = abre({entidade(1003, {})}, 1);
    oferecidos.clear();
    escolheNaPesquisa(QStringLiteral("Email"), QStringLiteral("comercial@oleopar.com.br"), &oferecidos);
    f.btnEmailDestinatario->click();
    // Sorted because the search's order is not what this checks.
    oferecidos.sort();
    EXPECT_EQ(oferecidos,
              QStringList({QStringLiteral("comercial@oleopar.com.br"), QStringLiteral("compras@oleopar.com.br")}));
    // With no address in the row, the pick becomes the whole field, with no leading ";".
    EXPECT_EQ(destinatarios(), QStringList({QStringLiteral("1 1003 comercial@oleopar.com.br")}));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(JanelaNotify, AttachFileRefuseSameNameRemoveAndOpen)
{
    TF_Notify &w = abre({entidade(1001, {})});
    const QString proposta = arquivo(QStringLiteral("Proposta.pdf"), QByteArray(1536, 'p'));
    QDir(pasta.path()).mkdir(QStringLiteral("outra"));
    // The same name in another folder, differing only in case, shows that names are compared
    // without regard to case.
    const QString mesmoNome = arquivo(QStringLiteral("outra/PROPOSTA.PDF"), "x");
    // Arms the dialog handler, then clicks the button whose handler opens the file dialog.
    auto anexaPeloDialogo = [&](const QString &caminho) {
        quandoModal([caminho](QWidget *d) {
            auto *fd = qobject_cast<QFileDialog *>(d);
            ASSERT_NE(fd, nullptr);
            // Typed as a buyer types it: the dialog's listing of folders,
            // which runs in the background, has no say in it.
            auto *nome = fd->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_NE(nome, nullptr);
            nome->setText(QFileInfo(caminho).absoluteFilePath());
            static_cast<QDialog *>(fd)->accept(); // QFileDialog's own, through the public base
        });
        w.btnAnexarArquivo->click();
    };
    anexaPeloDialogo(proposta);
    ASSERT_EQ(w.lvAnexos->topLevelItemCount(), 1);
    EXPECT_EQ(w.lvAnexos->topLevelItem(0)->text(0), QStringLiteral("Proposta.pdf"));
    EXPECT_EQ(w.lvAnexos->topLevelItem(0)->text(1), formataTamanho(1536));

    // Expected before the click: the refusal names the second file as it was typed, with a space
    // before it, and only the first file stays attached.
    dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                   QStringLiteral("ATENÇÃO: O Arquivo \" PROPOSTA.PDF\" já foi anexado. Por favor verifique."));
    anexaPeloDialogo(mesmoNome);
    EXPECT_EQ(w.lvAnexos->topLevelItemCount(), 1);
    ASSERT_EQ(w.listaAnexos.size(), 1u);
    EXPECT_EQ(w.listaAnexos[0].caminhoArquivo, QFileInfo(proposta).absoluteFilePath());

    // Double-click opens the file with the program the desktop associates.
    AbreArquivos abertos;
    // Routes file URLs to abertos instead of the desktop, so the test sees what would be opened.
    // The handler is unset at once so later tests get the default behaviour.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &abertos, "abre");
    emit w.lvAnexos->itemDoubleClicked(w.lvAnexos->topLevelItem(0), 0);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(abertos.urls, QList<QUrl>({QUrl::fromLocalFile(QFileInfo(proposta).absoluteFilePath())}));

    // Remove acts on the current item, so one is set first; both the tree and listaAnexos lose it.
    w.lvAnexos->setCurrentItem(w.lvAnexos->topLevelItem(0));
    w.btnRemoverAnexo->click();
    EXPECT_EQ(w.lvAnexos->topLevelItemCount(), 0);
    EXPECT_TRUE(w.listaAnexos.empty());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(JanelaNotify, SendQueuesOneMailPerTickedRecipientAndRegistersNewAddresses)
{
    const ListaEntidades lista = {entidade(1001, QStringLiteral("MOINHO PARANÁ")),
                                  entidade(1004, QStringLiteral("PLÁSTICOS SUL")),
                                  entidade(1005, QStringLiteral("CARTONAGEM"))};
    TF_Notify &w = abre(lista);
    // The explicit length keeps the bytes after the embedded zero, so the stored content can be
    // compared byte for byte.
    const QByteArray pdf("%PDF-1.4\x00\x01\x02 fim", 16);
    // Entity 0 attaches the file for every recipient, while 1004 attaches the drawing to that
    // entity only.
    ASSERT_TRUE(w.adicionarAnexo(anexo(QStringLiteral("COTACAO.PDF"), pdf), 0));
    ASSERT_TRUE(w.adicionarAnexo(anexo(QStringLiteral("desenho_1004.dwg"), "dwg"), 1004));
    EXPECT_EQ(w.lvAnexos->topLevelItemCount(), 2);
    w.edtAssunto->setText(QStringLiteral("Cotação <NUMERO_PROCESSO>"));
    w.meMensagens->setPlainText(QStringLiteral("Prezada <razao_social_fornecedor>,\nsegue <LISTA_ANEXO>."));
    // 1005 is left out; 1001 gets a new address typed in the grid.
    w.Q_Destinatario.moveTo(2);
    w.Q_Destinatario.edit();
    w.Q_Destinatario.field(QStringLiteral("SELECIONADO")).setValue(0);
    w.Q_Destinatario.moveTo(0);
    w.Q_Destinatario.edit();
    w.Q_Destinatario.field(QStringLiteral("EMAIL"))
        .setValue(QStringLiteral("compras@moinhoparana.com.br;Novo.Contato@Moinho.com.br"));

    // The screenshot is taken only when screenshots were requested, so normal runs skip it.
    if (korva::test::telasPedidas()) {
        w.resize(w.sizeHint()); // as on a desktop; the offscreen screen is small
        EXPECT_TRUE(korva::test::salvaTela(w, QStringLiteral("notificacao")));
    }

    // The confirmation is answered Yes, then the success notice is acknowledged. Afterwards the
    // window hides and empties its pending list.
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, QStringLiteral("Deseja Enviar as Notificações?"))
        .expect(BoxKind::Information, DialogResult::Ok, QStringLiteral("Notificações Geradas com Sucesso!"));
    w.btnEnviar->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.listaNotificacoes.empty());

    const auto linhas = fila();
    // Two rows, because 1005 was unticked.
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_EQ(linhas[0].chave, 1001);
    EXPECT_EQ(linhas[0].destinatario, QStringLiteral("compras@moinhoparana.com.br;Novo.Contato@Moinho.com.br"));
    EXPECT_EQ(linhas[0].assunto, QStringLiteral("Cotação 2026/15"));
    // The lowercase placeholder still matches, and <LISTA_ANEXO> lists only what goes to 1001.
    EXPECT_EQ(linhas[0].mensagem, QStringLiteral("Prezada MOINHO PARANÁ,\nsegue COTACAO.PDF."));
    EXPECT_EQ(linhas[0].anexos, QStringList({QStringLiteral("COTACAO.PDF")}));
    EXPECT_EQ(linhas[0].tabela, QStringLiteral("KORVA_MAT.PROCESSO_COMPRA"));
    EXPECT_EQ(linhas[0].usuario, QStringLiteral("ana_souza"));
    EXPECT_EQ(linhas[0].enviado, 0);
    // The drawing given to 1004 goes to 1004 only.
    EXPECT_EQ(linhas[1].chave, 1004);
    // 1004's list joins both names with "; ", in the order they were attached.
    EXPECT_EQ(linhas[1].mensagem, QStringLiteral("Prezada PLÁSTICOS SUL,\nsegue COTACAO.PDF; desenho_1004.dwg."));
    EXPECT_EQ(linhas[1].anexos, QStringList({QStringLiteral("COTACAO.PDF"), QStringLiteral("desenho_1004.dwg")}));
    // The stored bytes of the shared PDF match the file exactly, embedded zero included.
    EXPECT_EQ(conteudoAnexo(linhas[1].id, QStringLiteral("COTACAO.PDF")), pdf);

    // The new address is registered for 1001 in lowercase under type "CP", although it was typed
    // in mixed case.
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_ven.entidade_email where id_entidade = 1001"
                                   " and tipo_mail = 'CP' and email = 'novo.contato@moinho.com.br'")),
              1);
    // Only one new row in all, so the purchasing address already on file is not added again.
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_ven.entidade_email where id_entidade_email > 12010")),
              1) << "addresses already registered are not registered again";
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

TEST_F(JanelaNotify, NothingTickedKeepsTheWindowOpenAFailedCheckClosesItWithNothingQueued)
{
    TF_Notify &w = abre({entidade(1001, {})});
    // With nothing ticked the confirmation is still asked first, then the warning, and the window
    // stays open.
    w.btnDesmarcarTodos->click();
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes)
        .expect(BoxKind::Warning, DialogResult::Ok,
                QStringLiteral("ATENÇÃO! Não existe(m) destinatário(s) selecionado(s). Por favor verifique."));
    w.btnEnviar->click();
    EXPECT_TRUE(w.isVisible());

    w.btnSelecionarTodos->click();
    w.edtAssunto->setText(QStringLiteral("Assunto"));
    w.meMensagens->setPlainText(QStringLiteral("Mensagem"));
    w.Q_Destinatario.edit();
    // The trailing ";" leaves an empty last address, which fails validation.
    w.Q_Destinatario.field(QStringLiteral("EMAIL")).setValue(QStringLiteral("compras@moinhoparana.com.br;"));
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes)
        .expect(BoxKind::Warning, DialogResult::Ok,
                QStringLiteral("Email Inválido para a Entidade: 1001 - MOINHO PARANÁ INDÚSTRIA DE ALIMENTOS LTDA!"));
    w.btnEnviar->click();
    // Unlike an empty selection, a failed check closes the window; nothing is queued and no
    // address is registered.
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(fila().empty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_ven.entidade_email where id_entidade_email > 12010")),
              0);
}

TEST_F(JanelaNotify, ANotificationGoesWithAllItsAttachmentsOrNotAtAllAndEveryFailureIsReported)
{
    // The trigger rejects any attachment row named recusado.pdf with a database exception.
    admin->execScript(QStringLiteral(
        "create or replace function korva.tg_teste_anexo() returns trigger language plpgsql as $$"
        " begin if new.nome_arquivo = 'recusado.pdf' then raise exception 'anexo recusado pelo banco'; end if;"
        " return new; end $$;"
        "create trigger tg_teste_anexo before insert on korva.notificacao_anexo"
        " for each row execute function korva.tg_teste_anexo();"));
    // Opened over an empty list because notificar is called directly with notifications built by
    // hand.
    TF_Notify &w = abre({});
    const auto e1 = entidade(1001, {}), e2 = entidade(1004, {}), e3 = entidade(1005, {});
    TNotificacoes n1 = notificacao(e1, QStringLiteral("compras@moinhoparana.com.br"));
    TNotificacoes n2 = notificacao(e2, QStringLiteral("compras@plasticossul.com.br"));
    TNotificacoes n3 = notificacao(e3, QStringLiteral("compras@cartojoi.com.br"));
    const TAnexo comum = anexo(QStringLiteral("COTACAO.PDF"), "pdf");
    for (TNotificacoes *n : {&n1, &n2, &n3})
        n->ListaAnexos.push_back(comum);
    TAnexo recusado = anexo(QStringLiteral("recusado.pdf"), "r");
    // recusado.pdf fails on insert for 1004, while sumiu.pdf is deleted from disk so reading it
    // fails for 1005.
    recusado.idEntidade = 1004;
    n2.ListaAnexos.push_back(recusado);
    TAnexo sumiu = anexo(QStringLiteral("sumiu.pdf"), "s");
    QFile::remove(sumiu.caminhoArquivo);
    n3.ListaAnexos.push_back(sumiu);

    dialogs.expect(BoxKind::Error, DialogResult::Ok)
        .expect(BoxKind::Error, DialogResult::Ok);
    // notificar keeps going after a failure, reporting each one, and returns false here.
    EXPECT_FALSE(w.notificar({n1, n2, n3}));
    ASSERT_EQ(dialogs.asked().size(), 2u);
    // Each report names the entity key and the cause: the trigger's message for 1004 and the
    // missing file's name for 1005.
    EXPECT_TRUE(dialogs.asked()[0].text.startsWith(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: 1004")));
    EXPECT_TRUE(dialogs.asked()[0].text.contains(QStringLiteral("anexo recusado pelo banco")));
    EXPECT_TRUE(dialogs.asked()[1].text.startsWith(QStringLiteral("Erro ao gerar Anexo Notificação. Erro: 1005")));
    EXPECT_TRUE(dialogs.asked()[1].text.contains(QStringLiteral("sumiu.pdf")));
    // Only 1001 is queued. The single attachment row left in the table shows that 1004's
    // COTACAO.PDF was undone along with its notification.
    const auto linhas = fila();
    ASSERT_EQ(linhas.size(), 1u) << "a notification whose attachment failed is not queued at all";
    EXPECT_EQ(linhas[0].chave, 1001);
    EXPECT_EQ(linhas[0].anexos, QStringList({QStringLiteral("COTACAO.PDF")}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva.notificacao_anexo")), 1);

    // An empty list queues nothing and says so.
    EXPECT_FALSE(w.notificar({}));
}

TEST_F(JanelaNotify, LineBreaksInSubjectOrAddressAreRefused)
{
    TF_Notify &w = abre({});
    // The supplier name carries CRLF and a header line; substituted into the subject, it would put
    // a line break there.
    auto e = entidade(1001, QStringLiteral("MOINHO\r\nBcc: todos@exemplo.com"));
    TNotificacoes n = notificacao(e, QStringLiteral("compras@moinhoparana.com.br"));
    n.assunto = QStringLiteral("Cotação <RAZAO_SOCIAL_FORNECEDOR>");
    // An address list broken by a bare newline.
    TNotificacoes m = notificacao(entidade(1004, {}), QStringLiteral("a@plasticossul.com.br\nb@x.com"));
    // Each notification is refused with its own error box, and neither is queued.
    dialogs.expect(BoxKind::Error, DialogResult::Ok).expect(BoxKind::Error, DialogResult::Ok);
    EXPECT_FALSE(w.notificar({n, m}));
    for (const auto &box : dialogs.asked())
        EXPECT_TRUE(box.text.startsWith(QStringLiteral("Erro ao gerar Notificação. Erro: "))) << box.text.toStdString();
    EXPECT_TRUE(fila().empty());
}

TEST_F(JanelaNotify, InsideTheCallersTransactionNothingIsCommittedAndAFailureSpoilsNothing)
{
    TF_Notify &w = abre({});
    const auto e1 = entidade(1001, {}), e2 = entidade(1004, {});
    TNotificacoes boa = notificacao(e1, QStringLiteral("compras@moinhoparana.com.br"));
    TNotificacoes ruim = notificacao(e2, QStringLiteral("compras@plasticossul.com.br"));
    TAnexo sumiu = anexo(QStringLiteral("sumiu.pdf"), "s");
    QFile::remove(sumiu.caminhoArquivo);
    ruim.ListaAnexos.push_back(sumiu);

    // The caller's own transaction on the fixture's database. fila reads through admin, so it sees
    // only committed rows.
    database->startTransaction();
    database->exec(QStringLiteral("update korva_ven.entidade set fantasia = 'ALTERADA' where id_entidade = 1001"));
    dialogs.expect(BoxKind::Error, DialogResult::Ok);
    // ruim comes first, so its failure happens before boa. boa is still queued and the caller's
    // update survives, so a failure undoes only its own work.
    EXPECT_FALSE(w.notificar({ruim, boa}));
    // notificar neither commits nor rolls back a transaction it did not open.
    EXPECT_TRUE(database->inTransaction()) << "the caller's transaction stays open";
    EXPECT_TRUE(fila().empty()) << "nothing is visible to others before the caller commits";
    database->commit();
    const auto linhas = fila();
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].chave, 1001);
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva_ven.entidade where id_entidade = 1001"
                                   " and fantasia = 'ALTERADA'")),
              1) << "the caller's own change survived the failed notification";

    // A successful call inside a transaction the caller rolls back leaves the queue as it was: one
    // row, from the commit above.
    database->startTransaction();
    EXPECT_TRUE(w.notificar({boa}));
    database->rollback();
    EXPECT_EQ(fila().size(), 1u) << "rolled back with the caller";
}

TEST_F(JanelaNotify, SpeaksSpanishAndEnglish)
{
    TF_Notify &w = abre({entidade(1001, {})});
    TNotificacoes semAssunto = notificacao(entidade(1001, {}), QStringLiteral("compras@moinhoparana.com.br"));
    semAssunto.assunto.clear();
    const struct
    {
        const char *arquivo, *titulo, *inverter, *falta;
    } idiomas[] = {
        {":/i18n/notify_es.qm", "Notificación", "Invertir Selección", "Es Necesario Informar el Asunto para la Entidad: "},
        {":/i18n/notify_en.qm", "Notification", "Invert Selection", "The Subject Must Be Given for the Entity: "},
    };
    for (const auto &idioma : idiomas) {
        // The translator must outlive its installation, so it lives for one turn of the loop and
        // is removed before it goes out of scope.
        QTranslator tradutor;
        ASSERT_TRUE(tradutor.load(QString::fromLatin1(idioma.arquivo)));
        // Installing a translator posts a language-change event; processEvents delivers it, so the
        // window retranslates before the checks.
        QCoreApplication::installTranslator(&tradutor);
        QCoreApplication::processEvents();
        EXPECT_EQ(w.windowTitle(), QString::fromUtf8(idioma.titulo));
        EXPECT_EQ(w.btnInverterSelecao->text(), QString::fromUtf8(idioma.inverter));
        // Validation messages are translated too, since they are built at the time of the call.
        EXPECT_TRUE(falhaDaNotificacao(semAssunto).value_or(QString()).startsWith(QString::fromUtf8(idioma.falta)));
        // Removing the translator and processing events again restores Portuguese, which is
        // checked after the loop.
        QCoreApplication::removeTranslator(&tradutor);
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Notificação"));
    EXPECT_EQ(w.btnInverterSelecao->text(), QStringLiteral("Inverter Seleção"));
}

} // namespace

#include "test_notify.moc"
