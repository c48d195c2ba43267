// The order-sending window driven as a buyer drives it, on orders made by
// the stored routines and approved as the workflow records it: what is
// queued for each supplier (read back from korva.notificacao and its
// attachments), what is printed, which orders end up sent, and what the
// buyer is told when something is missing or another buyer was faster.

#include "award/U_CotacaoCompraEnviarOrdemCompra.h"

#include "framework/Dialogs.h"
#include "quotation/desk/Recusa.h"
#include "modal.h"
#include "report/TF_Preview.h"

#include "compra.h"
#include "pdf.h"
#include "testdb.h"
#include "windowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <map>
#include <memory>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using korva::BoxKind;
using korva::DialogResult;
using korva::awardtest::Compra;
using korva::awardtest::executa;
using korva::awardtest::Oferta;
using korva::awardtest::solto;
using korva::awardtest::sqlstate;
using korva::awardtest::textoPdf;
using korva::awardtest::valor;

// A change of the shared test database that is undone when the test ends.
class Desfaz
{
public:
    Desfaz(PGconn *c, const QString &faz, const QString &desfaz) : m_c(c), m_desfaz(desfaz) { executa(c, faz); }
    ~Desfaz() { executa(m_c, m_desfaz); }

private:
    PGconn *m_c;
    QString m_desfaz;
};

// What was queued for one order.
struct Email
{
    QString remetente, destinatario, assunto, mensagem, tabela;
    int empresa = 0;
    std::vector<std::pair<QString, QByteArray>> anexos; // name and bytes, in the order queued
};

class EnvioOrdemCompra : public korva::test::WindowTest
{
protected:
    QString user() const override { return QStringLiteral("ana_souza"); }

    void TearDown() override
    {
        janela.reset();
        WindowTest::TearDown();
    }

    TF_CotacaoCompraEnviarOrdemCompra &abre(const Compra &c)
    {
        janela = std::make_unique<TF_CotacaoCompraEnviarOrdemCompra>();
        janela->Q_Fornecedor.setParam(QStringLiteral("ano_processo"), c.ano.toLongLong());
        janela->Q_Fornecedor.setParam(QStringLiteral("numero_processo"), c.numero.toLongLong());
        janela->Q_Fornecedor.open();
        janela->show();
        QApplication::setActiveWindow(janela.get());
        return *janela;
    }

    // The grid row of a supplier's order.
    int linha(int fornecedor)
    {
        db::Query &q = janela->Q_Fornecedor;
        const int campo = q.field(QStringLiteral("codigo_fornecedor")).index();
        for (int r = 0; r < q.recordCount(); ++r)
            if (korva::notify::textoDoValor(q.valueAt(r, campo)) == QString::number(fornecedor))
                return r;
        ADD_FAILURE() << "no row for supplier " << fornecedor;
        return -1;
    }

    QModelIndex celula(int fornecedor, const char *campo)
    {
        korva::QueryModel *m = janela->cxGrid->model();
        return m->index(linha(fornecedor), m->columnOfField(QString::fromLatin1(campo)));
    }

    // What the buyer does in the grid.
    void marca(int fornecedor, bool enviar)
    {
        janela->cxGrid->model()->setData(celula(fornecedor, "enviar_ordem"), enviar ? Qt::Checked : Qt::Unchecked,
                                         Qt::CheckStateRole);
    }
    void formato(int fornecedor, const QString &texto)
    {
        janela->cxGrid->model()->setData(celula(fornecedor, "forma_envio"), texto, Qt::EditRole);
    }
    QString mostrado(int fornecedor, const char *campo, int role = Qt::DisplayRole)
    {
        return janela->cxGrid->model()->data(celula(fornecedor, campo), role).toString();
    }

    void envia() { janela->b_Enviar->click(); }

    // enviada and data_envio of a supplier's order ("0" / "1 today").
    QString situacao(const Compra &c, int fornecedor)
    {
        return valor(c.admin(), QStringLiteral("SELECT enviada || CASE WHEN data_envio = current_date THEN ' hoje'"
                                               " WHEN data_envio IS NULL THEN '' ELSE ' outro dia' END"
                                               " FROM korva_mat.ordem_compra WHERE ano_processo = %1"
                                               " AND numero_processo = %2 AND codigo_fornecedor = %3")
                                    .arg(c.ano, c.numero)
                                    .arg(fornecedor));
    }

    // The e-mails queued for a supplier's order (key: year and number run together).
    std::vector<Email> fila(const Compra &c, int fornecedor)
    {
        std::vector<Email> emails;
        const QString chave = c.ano + c.ordemDe(fornecedor);
        db::Query q(database.get());
        q.setSql(QStringLiteral("SELECT n.id_notificacao, n.remetente, n.destinatario, n.assunto, n.mensagem,"
                                " n.tabela, n.codigo_empresa, n.enviado, n.id_processo_notificacao"
                                " FROM korva.notificacao n WHERE n.tabela = 'KORVA_MAT.ORDEM_COMPRA'"
                                " AND n.chave = :chave ORDER BY n.id_notificacao"));
        q.setParam(QStringLiteral("chave"), chave);
        q.open();
        for (q.first(); !q.eof(); q.next()) {
            Email e;
            e.remetente = q.field(QStringLiteral("remetente")).asString();
            e.destinatario = q.field(QStringLiteral("destinatario")).asString();
            e.assunto = q.field(QStringLiteral("assunto")).asString();
            e.mensagem = q.field(QStringLiteral("mensagem")).asString();
            e.tabela = q.field(QStringLiteral("tabela")).asString();
            e.empresa = int(q.field(QStringLiteral("codigo_empresa")).asInteger());
            EXPECT_EQ(q.field(QStringLiteral("enviado")).asInteger(), 0);
            EXPECT_EQ(q.field(QStringLiteral("id_processo_notificacao")).asInteger(), 2);
            db::Query a(database.get());
            a.setSql(QStringLiteral("SELECT nome_arquivo, anexo FROM korva.notificacao_anexo"
                                    " WHERE id_notificacao = :id ORDER BY id_notificacao_anexo"));
            a.setParam(QStringLiteral("id"), q.field(QStringLiteral("id_notificacao")).value());
            a.open();
            for (a.first(); !a.eof(); a.next())
                e.anexos.emplace_back(a.field(0).asString(), a.field(1).value().toByteArray());
            emails.push_back(e);
        }
        return emails;
    }

    // Two suppliers, each the winner of one material, their orders approved.
    void duasOrdens(Compra &c, const QString &formato101, const QString &formato104)
    {
        c.solicitacao(1008, QStringLiteral("60"));
        c.solicitacao(1009, QStringLiteral("30"));
        c.participante(101, formato101, {{1008, QStringLiteral("60"), QStringLiteral("8.10")}});
        c.participante(104, formato104, {{1009, QStringLiteral("30"), QStringLiteral("12.40")}});
        c.fecha();
        c.aprova();
    }

    void tela(const QString &nome)
    {
        if (const QByteArray pasta = qgetenv("KORVA_SCREENS_DIR"); !pasta.isEmpty())
            janela->grab().save(QString::fromLocal8Bit(pasta) + u'/' + nome + QStringLiteral(".png"));
    }

    std::unique_ptr<TF_CotacaoCompraEnviarOrdemCompra> janela;
};

const QString perguntaEmail = QStringLiteral("Deseja enviar o E-Mail para todos os fornecedores selecionados ?");

// Nothing ticked: the buyer is told and nothing happens. E-mail orders
// ticked but the question answered No: no e-mail, no preview, nothing sent.
TEST_F(EnvioOrdemCompra, NothingIsSentWithoutATickOrWhenTheBuyerSaysNo)
{
    Compra c;
    duasOrdens(c, QStringLiteral("E"), QString());
    abre(c);
    // Both start ticked, as neither was sent; the supplier without a format
    // of its own in the quotation takes its usual one (e-mail).
    EXPECT_EQ(mostrado(101, "enviar_ordem", Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_EQ(mostrado(104, "forma_envio"), QStringLiteral("E-Mail"));
    marca(101, false);
    marca(104, false);
    dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                   QStringLiteral("É necessário informar o(s) fornecedor(es) que deseja enviar a ordem de compra !"));
    envia();

    janela->b_SelecionarTodos->click();
    EXPECT_EQ(mostrado(104, "enviar_ordem", Qt::CheckStateRole).toInt(), int(Qt::Checked));
    dialogs.expect(BoxKind::Confirmation, DialogResult::No, perguntaEmail);
    envia();

    EXPECT_TRUE(QApplication::activeModalWidget() == nullptr || QApplication::activeModalWidget() == janela.get());
    for (int f : {101, 104}) {
        EXPECT_EQ(situacao(c, f), QStringLiteral("0"));
        EXPECT_TRUE(fila(c, f).empty());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Two suppliers by e-mail, one of them switched from print to the web in the
// grid (any format but print is an e-mail): one e-mail each, with its
// placeholders filled in and its own order as ORDEM_COMPRA.PDF; both orders
// sent today.
TEST_F(EnvioOrdemCompra, EachSupplierGetsOneEmailWithItsOwnOrderAsPdf)
{
    Compra c;
    duasOrdens(c, QStringLiteral("E"), QStringLiteral("I"));
    abre(c);
    EXPECT_EQ(mostrado(104, "forma_envio"), QStringLiteral("Impresso"));
    formato(104, QStringLiteral("Web"));
    EXPECT_EQ(janela->cmbRemetente->currentText(), QStringLiteral("compras@korvaalimentos.com.br"));
    tela(QStringLiteral("janela_envio"));
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, perguntaEmail);
    envia();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    const struct
    {
        int fornecedor;
        const char *destinatario;
        const char *nome;
        const char *material;
    } casos[] = {
        {101, "compras@moinhoparana.com.br;vendas@moinhoparana.com.br", "MOINHO PARANÁ INDÚSTRIA DE ALIMENTOS LTDA",
         "ÓLEO DE SOJA REFINADO"},
        {104, "compras@plasticossul.com.br;marcos.vendas@plasticossul.com.br", "PLÁSTICOS SUL EMBALAGENS LTDA",
         "GORDURA VEGETAL HIDROGENADA"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.fornecedor);
        const QString ordem = c.ano + u'/' + c.ordemDe(caso.fornecedor);
        EXPECT_EQ(situacao(c, caso.fornecedor), QStringLiteral("1 hoje"));
        const std::vector<Email> emails = fila(c, caso.fornecedor);
        ASSERT_EQ(emails.size(), 1u);
        const Email &e = emails.front();
        EXPECT_EQ(e.remetente, QStringLiteral("compras@korvaalimentos.com.br"));
        EXPECT_EQ(e.destinatario, QString::fromUtf8(caso.destinatario));
        EXPECT_EQ(e.tabela, QStringLiteral("KORVA_MAT.ORDEM_COMPRA"));
        EXPECT_EQ(e.empresa, 1);
        EXPECT_EQ(e.assunto, QStringLiteral("Ordem de compra %1 - KORVA ALIMENTOS S.A.").arg(ordem));
        EXPECT_TRUE(e.mensagem.contains(QStringLiteral("Segue a ordem de compra %1, referente ao processo %2.")
                                            .arg(ordem, c.processo())))
            << e.mensagem.toStdString();
        EXPECT_TRUE(e.mensagem.contains(QStringLiteral("Arquivos: ORDEM_COMPRA.PDF")));
        EXPECT_TRUE(e.mensagem.contains(QStringLiteral("ANA PAULA DE SOUZA")));
        ASSERT_EQ(e.anexos.size(), 1u);
        EXPECT_EQ(e.anexos[0].first, QStringLiteral("ORDEM_COMPRA.PDF"));
        ASSERT_TRUE(e.anexos[0].second.startsWith("%PDF"));
        const QString pdf = textoPdf(e.anexos[0].second);
        EXPECT_TRUE(pdf.contains(ordem)) << pdf.toStdString();
        EXPECT_TRUE(pdf.contains(solto(QString::fromUtf8(caso.nome))));
        EXPECT_TRUE(pdf.contains(solto(QString::fromUtf8(caso.material)))) << pdf.toStdString();
    }
    // Each PDF is its own supplier's order only.
    EXPECT_FALSE(textoPdf(fila(c, 101).front().anexos[0].second).contains(QStringLiteral("GORDURA")));
}

// Orders to print show in the preview and count as sent. An order already
// sent is listed unticked and goes again when the buyer ticks it.
TEST_F(EnvioOrdemCompra, PrintedOrdersShowInThePreviewAndCanBeSentAgain)
{
    Compra c;
    duasOrdens(c, QStringLiteral("I"), QStringLiteral("E"));
    abre(c);
    marca(104, false);
    QStringList paginas;
    QString titulo;
    korva::test::whenModalShown([&](QWidget *w) {
        auto *preview = qobject_cast<TF_Preview *>(w);
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([preview] { return preview->Executed; }, 10000));
        titulo = preview->windowTitle();
        paginas = preview->pageTexts(0);
        if (const QByteArray pasta = qgetenv("KORVA_SCREENS_DIR"); !pasta.isEmpty())
            preview->grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/preview_ordem.png"));
        preview->close();
    });
    envia();
    const QString ordem = c.ano + u'/' + c.ordemDe(101);
    EXPECT_TRUE(paginas.contains(ordem)) << paginas.join(u'|').toStdString();
    EXPECT_EQ(situacao(c, 101), QStringLiteral("1 hoje"));
    EXPECT_EQ(situacao(c, 104), QStringLiteral("0"));
    EXPECT_TRUE(fila(c, 101).empty());

    // Opened again: the printed order unticked, the other still ticked.
    abre(c);
    EXPECT_EQ(mostrado(101, "enviar_ordem", Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    EXPECT_EQ(mostrado(104, "enviar_ordem", Qt::CheckStateRole).toInt(), int(Qt::Checked));
    marca(104, false);
    marca(101, true);
    formato(101, QStringLiteral("E-Mail"));
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, perguntaEmail);
    envia();
    EXPECT_EQ(fila(c, 101).size(), 1u);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Each file may have at most TAMANHO_MAXIMO_ANEXO megabytes: a request file
// of exactly the limit goes, one byte more is left out and named. Files
// marked not to go stay home; a request file named like the order keeps its
// own contents. The files are written in a private folder, never in the
// current one.
TEST_F(EnvioOrdemCompra, RequestFilesGoWithinTheLimitAndTheOthersAreNamed)
{
    Compra c;
    Desfaz limite(c.admin(), QStringLiteral("UPDATE korva_mat.parametro_materiais SET tamanho_maximo_anexo = 1"
                                            " WHERE codigo_empresa = 1"),
                  QStringLiteral("UPDATE korva_mat.parametro_materiais SET tamanho_maximo_anexo = 5"
                                 " WHERE codigo_empresa = 1"));
    const QString s1 = c.solicitacao(1008, QStringLiteral("60"));
    const QString s2 = c.solicitacao(1008, QStringLiteral("15"));
    c.participante(101, QStringLiteral("E"), {{1008, QStringLiteral("75"), QStringLiteral("8.10")}});
    c.anexo(s1, QStringLiteral("exato.bin"), 1048576);
    c.anexo(s2, QStringLiteral("grande.bin"), 1048577);
    c.anexo(s2, QStringLiteral("interno.txt"), 100, 0);
    c.anexo(s2, QStringLiteral("ORDEM_COMPRA.PDF"), 10);
    c.fecha();
    c.aprova();
    abre(c);
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, perguntaEmail);
    dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                   QStringLiteral("ATENÇÃO: Cada arquivo anexado deverá ter no máximo 1 Mb.\n"
                                  "Os Arquivos abaixo não serão anexados.\n"
                                  "Arquivo: grande.bin Solicitação: 2026/%1")
                       .arg(s2));
    const QString atual = QDir::currentPath();
    envia();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    const std::vector<Email> emails = fila(c, 101);
    ASSERT_EQ(emails.size(), 1u);
    const auto &anexos = emails.front().anexos;
    ASSERT_EQ(anexos.size(), 3u);
    EXPECT_EQ(anexos[0].first, QStringLiteral("ORDEM_COMPRA.PDF"));
    EXPECT_TRUE(anexos[0].second.startsWith("%PDF"));
    EXPECT_EQ(anexos[1].first, QStringLiteral("exato.bin"));
    EXPECT_EQ(anexos[1].second.size(), 1048576);
    EXPECT_EQ(QCryptographicHash::hash(anexos[1].second, QCryptographicHash::Md5).toHex(),
              valor(c.admin(), QStringLiteral("SELECT md5(anexo) FROM korva_mat.solicitacao_compra_anexos"
                                              " WHERE nome_arquivo = 'exato.bin' AND numero_solicitacao = %1")
                                   .arg(s1))
                  .toLatin1());
    EXPECT_EQ(anexos[2].first, QStringLiteral("ORDEM_COMPRA.PDF"));
    EXPECT_EQ(anexos[2].second.size(), 10);
    EXPECT_TRUE(emails.front().mensagem.contains(
        QStringLiteral("Arquivos: ORDEM_COMPRA.PDF; exato.bin; ORDEM_COMPRA.PDF")));

    // Where the files were written: a folder only this user may enter.
    const QString pasta = janela->pastaTemporaria();
    ASSERT_FALSE(pasta.isEmpty());
    EXPECT_EQ(QFileInfo(pasta).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                                QFileDevice::ExeGroup | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    QStringList escritos;
    for (QDirIterator it(pasta, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        escritos << QFileInfo(it.next()).fileName();
    escritos.sort();
    EXPECT_EQ(escritos, (QStringList{QStringLiteral("ORDEM_COMPRA.PDF"), QStringLiteral("ORDEM_COMPRA.PDF"),
                                     QStringLiteral("exato.bin")}));
    EXPECT_FALSE(QFileInfo::exists(QDir(atual).filePath(QStringLiteral("ORDEM_COMPRA.PDF"))));
    EXPECT_FALSE(QFileInfo::exists(QDir(atual).filePath(QStringLiteral("exato.bin"))));
}

// A notification that cannot be queued leaves its order unsent and says so;
// the next supplier is sent all the same. Queuing and marking go together.
TEST_F(EnvioOrdemCompra, AnOrderWhoseEmailCannotBeQueuedStaysUnsent)
{
    Compra c;
    duasOrdens(c, QStringLiteral("E"), QStringLiteral("E"));
    Desfaz falha(c.admin(),
                 QStringLiteral("CREATE OR REPLACE FUNCTION public.tg_teste_falha_envio() RETURNS trigger"
                                " LANGUAGE plpgsql AS $$ BEGIN IF NEW.destinatario LIKE '%plasticossul%' THEN"
                                " RAISE EXCEPTION 'fila indisponível'; END IF; RETURN NEW; END $$;"
                                " CREATE TRIGGER tg_teste_falha_envio BEFORE INSERT ON korva.notificacao"
                                " FOR EACH ROW EXECUTE FUNCTION public.tg_teste_falha_envio()"),
                 QStringLiteral("DROP TRIGGER IF EXISTS tg_teste_falha_envio ON korva.notificacao"));
    abre(c);
    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, perguntaEmail);
    dialogs.expect(BoxKind::Error, DialogResult::Ok); // the notification's own error
    dialogs.expect(BoxKind::Error, DialogResult::Ok,
                   QStringLiteral("ATENÇÃO: Erro ao gerar a notificação de email. Por favor tente novamente."));
    // No box is shown while the order's row is still locked for another buyer.
    int caixasEmTransacao = 0;
    dialogs.onShown = [&](const korva::BoxRequest &) {
        if (database->inTransaction())
            ++caixasEmTransacao;
    };
    envia();
    dialogs.onShown = nullptr;
    EXPECT_EQ(caixasEmTransacao, 0);
    ASSERT_GE(dialogs.asked().size(), 2u);
    EXPECT_TRUE(dialogs.asked()[1].text.startsWith(QStringLiteral("Erro ao gerar Notificação. Erro: ")))
        << dialogs.asked()[1].text.toStdString();
    EXPECT_TRUE(dialogs.asked()[1].text.contains(QStringLiteral("fila indisponível")));

    EXPECT_EQ(situacao(c, 101), QStringLiteral("1 hoje"));
    EXPECT_EQ(fila(c, 101).size(), 1u);
    EXPECT_EQ(situacao(c, 104), QStringLiteral("0"));
    EXPECT_TRUE(fila(c, 104).empty());
}

// What the company must have set up, an order still approved and with
// approved lines, and the supplier's address: each missing piece is told
// with its sentence and nothing is sent.
TEST_F(EnvioOrdemCompra, MissingSetupStopsWithItsSentenceAndSendsNothing)
{
    Compra c;
    duasOrdens(c, QStringLiteral("E"), QStringLiteral("I"));
    const QString restauraTexto =
        QStringLiteral("UPDATE korva_mat.parametro_materiais SET id_auto_texto_ordem_compra = 2 WHERE codigo_empresa = 1");
    const struct
    {
        const char *nome;
        QString prepara;
        QString desfaz;
        bool semRemetente;
        BoxKind tipo;
        QString mensagem;
    } casos[] = {
        {"sem auto texto",
         QStringLiteral("UPDATE korva_mat.parametro_materiais SET id_auto_texto_ordem_compra = NULL"
                        " WHERE codigo_empresa = 1"),
         restauraTexto, false, BoxKind::Warning,
         QStringLiteral("ATENÇÃO! Não foi informado o Auto Texto do grupo Ordem Compra, aba Compras nos Parâmetros "
                        "Materiais. Por favor verifique.")},
        {"ordem que deixou de estar aprovada",
         QStringLiteral("UPDATE korva_mat.ordem_compra SET aprovado = NULL WHERE ano_processo = %1"
                        " AND numero_processo = %2").arg(c.ano, c.numero),
         QStringLiteral("UPDATE korva_mat.ordem_compra SET aprovado = 'S' WHERE ano_processo = %1"
                        " AND numero_processo = %2").arg(c.ano, c.numero),
         false, BoxKind::Warning,
         QStringLiteral("ATENÇÃO: Não existe dados para o Envio do email. Por favor verifique os parâmetros no "
                        "Cadastro de Empresa.")},
        {"sem remetente", QStringLiteral("SELECT 1"), QStringLiteral("SELECT 1"), true, BoxKind::Warning,
         QStringLiteral("ATENÇÃO! O Remetente não foi informado no cadastro de Processo notificação. Por favor "
                        "verifique.")},
        {"ordem sem itens aprovados",
         QStringLiteral("UPDATE korva_mat.item_compra SET aprovado = 0 WHERE ano_ordem_compra = 2026"
                        " AND numero_ordem_compra = %1").arg(c.ordemDe(101)),
         QStringLiteral("UPDATE korva_mat.item_compra SET aprovado = 1 WHERE ano_ordem_compra = 2026"
                        " AND numero_ordem_compra = %1").arg(c.ordemDe(101)),
         false, BoxKind::Warning,
         QStringLiteral("A Ordem de Compra 2026/%1 não possui itens aprovados e não foi enviada.").arg(c.ordemDe(101))},
        {"fornecedor sem e-mail de compras",
         QStringLiteral("UPDATE korva_ven.entidade_email SET tipo_mail = 'CO' WHERE id_entidade = 1001"
                        " AND tipo_mail = 'CP'"),
         QStringLiteral("UPDATE korva_ven.entidade_email SET tipo_mail = 'CP' WHERE id_entidade_email IN (11001, 12001)"),
         false, BoxKind::Warning,
         QStringLiteral("É Necessário informar o Email para a Entidade: %1 - MOINHO PARANÁ INDÚSTRIA DE ALIMENTOS LTDA!")
             .arg(c.ano + c.ordemDe(101))},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.nome);
        abre(c);
        marca(104, false);
        // What changed after the window was read.
        Desfaz ajuste(c.admin(), caso.prepara, caso.desfaz);
        if (caso.semRemetente)
            janela->cmbRemetente->clear();
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, perguntaEmail);
        dialogs.expect(caso.tipo, DialogResult::Ok, caso.mensagem);
        envia();
        EXPECT_TRUE(dialogs.allAnswered());
        EXPECT_EQ(situacao(c, 101), QStringLiteral("0"));
        EXPECT_TRUE(fila(c, 101).empty());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

// Another buyer sent the order after this screen was read: the window's
// sending is refused under the order's lock and queues no second e-mail.
TEST_F(EnvioOrdemCompra, AnOrderAnotherBuyerSentMeanwhileIsNotSentTwice)
{
    Compra c;
    duasOrdens(c, QStringLiteral("E"), QStringLiteral("E"));
    abre(c);
    marca(104, false);
    const QString numero = c.ordemDe(101);
    PGconn *bruno = korva::test::TestDatabase::instance().connect(QStringLiteral("bruno_lima"));
    executa(bruno, QStringLiteral("SELECT pkg_cotacao_compra.marcar_ordem_enviada(2026, %1, 0)").arg(numero));
    PQfinish(bruno);

    dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, perguntaEmail);
    dialogs.expect(BoxKind::Warning, DialogResult::Ok,
                   QStringLiteral("A Ordem de Compra 2026/%1 já foi enviada ao fornecedor por outro usuário! Por "
                                  "favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! ")
                       .arg(numero));
    envia();
    EXPECT_TRUE(fila(c, 101).empty());
    EXPECT_EQ(situacao(c, 101), QStringLiteral("1 hoje"));
}

// The routine that marks an order as sent, on its own: what it refuses, and
// two buyers at once, the second waiting for the first's lock and then
// finding the order sent.
TEST(MarcarOrdemEnviada, ChecksUnderTheOrderLockWhatTheScreenRead)
{
    Compra c;
    c.solicitacao(1041, QStringLiteral("10"));
    c.participante(111, QStringLiteral("E"), {{1041, QStringLiteral("10"), QStringLiteral("35.5")}});
    c.fecha();
    const QString numero = c.ordemDe(111);
    const QString chamada = QStringLiteral("SELECT pkg_cotacao_compra.marcar_ordem_enviada(2026, %1, %2)").arg(numero);
    PGconn *ana = korva::test::TestDatabase::instance().connect(QStringLiteral("ana_souza"));
    PGconn *bruno = korva::test::TestDatabase::instance().connect(QStringLiteral("bruno_lima"));

    // Not approved yet; then an order the user cannot see (another company's).
    EXPECT_EQ(sqlstate(ana, chamada.arg(0)), QLatin1String(korva::desk::sqlstate::telaDesatualizada));
    c.aprova();
    executa(c.admin(), QStringLiteral("UPDATE korva_mat.ordem_compra SET codigo_empresa = 2 WHERE"
                                      " ano_ordem_compra = 2026 AND numero_ordem_compra = ") + numero);
    EXPECT_EQ(sqlstate(bruno, chamada.arg(0)), QLatin1String(korva::desk::sqlstate::chamadaInvalida));
    executa(c.admin(), QStringLiteral("UPDATE korva_mat.ordem_compra SET codigo_empresa = 1 WHERE"
                                      " ano_ordem_compra = 2026 AND numero_ordem_compra = ") + numero);

    // Ana marks it inside her transaction; Bruno, whose screen shows it unsent, waits.
    executa(ana, QStringLiteral("BEGIN"));
    executa(ana, chamada.arg(0));
    ASSERT_EQ(PQsendQuery(bruno, chamada.arg(0).toUtf8().constData()), 1);
    QThread::msleep(300);
    PQconsumeInput(bruno);
    EXPECT_EQ(PQisBusy(bruno), 1) << "the second buyer waits for the first one's lock";
    executa(ana, QStringLiteral("COMMIT"));
    PGresult *r = PQgetResult(bruno);
    EXPECT_EQ(QString::fromLatin1(PQresultErrorField(r, PG_DIAG_SQLSTATE)), QLatin1String(korva::desk::sqlstate::telaDesatualizada));
    PQclear(r);
    while ((r = PQgetResult(bruno)))
        PQclear(r);
    EXPECT_EQ(valor(c.admin(), QStringLiteral("SELECT enviada || ' ' || (data_envio = current_date)"
                                              " FROM korva_mat.ordem_compra WHERE ano_ordem_compra = 2026"
                                              " AND numero_ordem_compra = ") + numero),
              QStringLiteral("1 true"));
    // Sending it again on purpose (the screen shows it sent) is allowed.
    EXPECT_EQ(sqlstate(bruno, chamada.arg(1)), QString());
    PQfinish(ana);
    PQfinish(bruno);
}

} // namespace
