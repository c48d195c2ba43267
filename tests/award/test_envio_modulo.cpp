// The road of a demo purchase from its approved order to the e-mail queued
// for the supplier, the way a buyer goes it: the module loaded by the host,
// DBSync, "Compra de Suprimentos", the list's "En&viar O.C." and the sending
// window's "&Enviar" answered Yes. This binary links nothing of the module:
// what the buttons reach is what the loaded library set up.

#include "module_session.h"

#include "compra.h"
#include "pdf.h"
#include "testdb.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using hosttest::Module;
using hosttest::load;
using hosttest::topLevel;
using korva::awardtest::executa;
using korva::awardtest::solto;
using korva::awardtest::textoPdf;
using korva::awardtest::valor;


// The row of the list whose "Processo" reads `processo`, and the text of
// another column of it.
int linhaDoProcesso(QTableView &lista, const QString &processo)
{
    // Finds the column by its header text first, then walks only that column's rows; the first row
    // whose text equals `processo` is returned, so a duplicated process would yield its topmost
    // row.
    QAbstractItemModel *m = lista.model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Processo"))
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, c).data().toString() == processo)
                    return r;
    // -1 stands both for a list without a "Processo" column and for a process not shown under the
    // current filter, which is why the check after the send can expect it.
    return -1;
}

// Same header lookup as linhaDoProcesso, but it returns the cell of `linha` under `titulo` instead
// of searching rows.
QString coluna(QTableView &lista, int linha, const QString &titulo)
{
    QAbstractItemModel *m = lista.model();
    for (int c = 0; c < m->columnCount(); ++c)
        if (m->headerData(c, Qt::Horizontal).toString() == titulo)
            return m->index(linha, c).data().toString();
    // A placeholder rather than an empty string, so a failed EXPECT_EQ prints which header was
    // missing, e.g. "<no column Situação>".
    return QStringLiteral("<no column %1>").arg(titulo);
}

TEST(EnvioPeloModulo, AnApprovedDemoOrderReachesTheQueueWithItsPdfAndTheListSaysSo)
{
    // Two sessions: `admin` prepares and inspects the data, `ana` runs the purchase routines as
    // the buyer.
    PGconn *admin = korva::test::TestDatabase::instance().connect();
    PGconn *ana = korva::test::TestDatabase::instance().connect(QStringLiteral("ana_souza"));

    // The demo's oil purchase: its proposals get a payment term; the winners,
    // the orders and their release as the buyer; approval as the workflow.
    const QString id = valor(admin, QStringLiteral("SELECT id_cotacao_compra FROM korva_mat.cotacao_compra"
                                                   " WHERE ano_processo = 2026 AND numero_processo = 12"));
    // Gives every proposal of the quotation payment condition 4 and rewrites each proposal's
    // valor_total as the sum of its own material lines, matched through
    // id_cotacao_compra_fornecedor, before the winner is computed.
    executa(admin, QStringLiteral("UPDATE korva_mat.cotacao_compra_fornecedor f SET id_condicao_pagamento_compra = 4,"
                                  " valor_total = (SELECT sum(valor_total) FROM korva_mat.cotacao_compra_material m"
                                  " WHERE m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor)"
                                  " WHERE id_cotacao_compra = ") + id);
    // The production's request for the oil, with the quality department's
    // sheet marked to go to the suppliers with the order.
    const QString solicitacao = valor(
        admin, QStringLiteral("INSERT INTO korva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao,"
                              " codigo_empresa, codigo_material, quantidade, codigo_unidade_medida, codigo_funcionario,"
                              " codigo_objeto_custo, aprovado, data_aprovacao, codigo_usuario, ano_processo,"
                              " numero_processo) VALUES (2026, nextval('korva_mat.sq_solicitacao_compra'), 1, 1008,"
                              " 10, 'L', 3, 200, 'S', current_date - 6, 'ana_souza', 2026, 12)"
                              " RETURNING numero_solicitacao"));
    // The attachment is keyed to the request number returned by the INSERT above, and
    // enviar_fornecedor = 1 is what later makes "especificacao_oleo.txt" the second attachment of
    // each queued e-mail.
    executa(admin, QStringLiteral("INSERT INTO korva_mat.solicitacao_compra_anexos (ano_solicitacao,"
                                  " numero_solicitacao, nome_arquivo, anexo, enviar_fornecedor)"
                                  " VALUES (2026, %1, 'especificacao_oleo.txt',"
                                  " convert_to('Óleo refinado, acidez máxima 0,3%.', 'UTF8'), 1)")
                       .arg(solicitacao));
    // Run as ana_souza, with the process's own opening date read in a subquery rather than today's
    // date.
    executa(ana, QStringLiteral("SELECT pkg_cotacao_compra.apurar_vencedor(%1, (SELECT data_abertura FROM"
                                " korva_mat.processo_compra WHERE ano_processo = 2026 AND numero_processo = 12), 'N')")
                     .arg(id));
    // Orders are generated first and released next; the release works on the orders this call
    // creates.
    executa(ana, QStringLiteral("SELECT pkg_cotacao_compra.gerar_ordem_compra(2026, 12)"));
    executa(ana, QStringLiteral("SELECT pkg_cotacao_compra.liberar_ordem_compra(2026, 12)"));
    // Approval is written directly as admin, and the history row below records elisa_prado
    // answering 'A', which is the name the PDF is later expected to print as the electronic
    // approver.
    executa(admin, QStringLiteral("UPDATE korva_mat.ordem_compra SET aprovado = 'S', data_aprovado = localtimestamp(0)"
                                  " WHERE ano_processo = 2026 AND numero_processo = 12"));
    executa(admin, QStringLiteral("INSERT INTO korva_ger.historico_workflow (id_tabela_base, chave, nivel,"
                                  " codigo_funcionario, usuario, resposta) SELECT 2, sequencial_ordem_compra, 1, 5,"
                                  " 'elisa_prado', 'A' FROM korva_mat.ordem_compra"
                                  " WHERE ano_processo = 2026 AND numero_processo = 12"));
    // Each entry reads "number supplier"; ORDER BY 1 sorts the joined text, and the loop below
    // splits each entry back on the space.
    const QStringList ordens = [&] {
        QStringList o;
        PGresult *r = PQexec(admin, "SELECT numero_ordem_compra || ' ' || codigo_fornecedor FROM korva_mat.ordem_compra"
                                    " WHERE ano_processo = 2026 AND numero_processo = 12 ORDER BY 1");
        for (int i = 0; i < PQntuples(r); ++i)
            o << QString::fromUtf8(PQgetvalue(r, i, 0));
        PQclear(r);
        return o;
    }();
    // With no order the per-order loop would check nothing and the test would pass vacuously.
    ASSERT_FALSE(ordens.isEmpty());

    // The host: the module, its session, the list.
    Module module = load();
    // dlerror() explains why the library failed to load when the handle is null.
    ASSERT_NE(module.handle, nullptr) << dlerror();
    PGconn *host = nullptr;
    // openList fills `host` with the session it opened; the same variable goes back to closeList
    // at the end.
    QWidget *janela = hosttest::openList(module, host, 1);
    ASSERT_NE(janela, nullptr);
    auto *lista = janela->findChild<QTableView *>();
    ASSERT_NE(lista, nullptr);
    // The widgets are found by object name, so a renamed widget shows up as the null check below
    // failing.
    auto *aprovado = janela->findChild<QCheckBox *>(QStringLiteral("ckbAprovado"));
    auto *aguardando = janela->findChild<QCheckBox *>(QStringLiteral("ckbAguardandoRecebimento"));
    auto *enviarOC = janela->findChild<QPushButton *>(QStringLiteral("b_EnviarOrdemCompra"));
    ASSERT_TRUE(aprovado && aguardando && enviarOC);

    // Ticking the approved filter is what must put the 2026/12 row on the list before it is
    // searched.
    aprovado->click();
    int linha = linhaDoProcesso(*lista, QStringLiteral("2026/12"));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(coluna(*lista, linha, QStringLiteral("Situação")), QStringLiteral("Aprovado"));
    // Making a cell of the row current is what the send button's enabled state is checked against
    // next.
    lista->setCurrentIndex(lista->model()->index(linha, 2));
    ASSERT_TRUE(enviarOC->isEnabled());

    // "En&viar O.C.": the window lists the orders ticked; "&Enviar", Yes.
    QString titulo, pergunta;
    // Stays -1 if the sending window has no table view, which then fails against the order count.
    int linhasJanela = -1;
    // The handler is registered before enviarOC is clicked because that click blocks in the modal
    // window; the window is matched by its object name.
    hosttest::whenModal([](QWidget &w) { return hosttest::named(w, "F_CotacaoCompraEnviarOrdemCompra"); }, [&](QWidget &envio) {
        titulo = envio.windowTitle();
        if (auto *grade = envio.findChild<QTableView *>())
            linhasJanela = grade->model()->rowCount();
        // A screenshot is saved only when KORVA_SCREENS_DIR is set, so runs without it skip the
        // file write.
        if (const QByteArray pasta = qgetenv("KORVA_SCREENS_DIR"); !pasta.isEmpty())
            envio.grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/envio_pelo_modulo.png"));
        // The question box is handled by a nested registration made before b_Enviar is clicked,
        // since that click opens the box modally.
        hosttest::whenModal([](QWidget &w) { return qobject_cast<QMessageBox *>(&w) != nullptr; }, [&](QWidget &caixa) {
            auto *mb = qobject_cast<QMessageBox *>(&caixa);
            // Any other modal is reported and closed so the nested event loop returns instead of
            // hanging the test.
            if (!mb) {
                ADD_FAILURE() << "expected the question, got " << caixa.metaObject()->className();
                caixa.close();
                return;
            }
            pergunta = mb->text();
            // Only a button whose text is exactly "&Sim" is clicked.
            for (QAbstractButton *b : mb->buttons())
                if (b->text() == QStringLiteral("&Sim"))
                    b->click();
        });
        envio.findChild<QPushButton *>(QStringLiteral("b_Enviar"))->click();
        // Closing the window ends its modal loop, so enviarOC->click() returns and the checks
        // below run.
        envio.close();
    });
    enviarOC->click();
    EXPECT_EQ(titulo, QStringLiteral("Enviar Orden(s) de Compra"));
    // One row per order generated for process 12.
    EXPECT_EQ(linhasJanela, ordens.size());
    EXPECT_EQ(pergunta, QStringLiteral("Deseja enviar o E-Mail para todos os fornecedores selecionados ?"));

    // Each order: sent today, its e-mail queued with its PDF and the sheet.
    for (const QString &o : ordens) {
        SCOPED_TRACE(o.toStdString());
        // "1234 101" splits into number "1234" and supplier "101".
        const QString numero = o.section(u' ', 0, 0);
        const QString fornecedor = o.section(u' ', 1, 1);
        // enviada joined with the boolean comparison reads "1 true" only when the order is sent
        // and data_envio is today.
        EXPECT_EQ(valor(admin, QStringLiteral("SELECT enviada || ' ' || (data_envio = current_date) FROM"
                                              " korva_mat.ordem_compra WHERE ano_ordem_compra = 2026"
                                              " AND numero_ordem_compra = ") + numero),
                  QStringLiteral("1 true"));
        // The notification key is "2026" followed directly by the order number; max() takes the
        // newest notification for that order.
        const QString idNotificacao = valor(admin, QStringLiteral("SELECT max(id_notificacao) FROM korva.notificacao"
                                                                  " WHERE tabela = 'KORVA_MAT.ORDEM_COMPRA'"
                                                                  " AND chave = 2026%1").arg(numero));
        ASSERT_FALSE(idNotificacao.isEmpty());
        // Ordered by attachment id, so the order's PDF must have been queued before the request's
        // sheet.
        EXPECT_EQ(valor(admin, QStringLiteral("SELECT string_agg(nome_arquivo, ', ' ORDER BY id_notificacao_anexo)"
                                              " FROM korva.notificacao_anexo WHERE id_notificacao = ") + idNotificacao),
                  QStringLiteral("ORDEM_COMPRA.PDF, especificacao_oleo.txt"));
        const QByteArray chave = idNotificacao.toUtf8();
        const char *const parametros[] = {chave.constData()};
        // The final argument 1 asks libpq for binary results, so the bytea arrives as raw bytes;
        // PQgetlength is used because the PDF may contain zero bytes.
        PGresult *r = PQexecParams(admin, "SELECT anexo FROM korva.notificacao_anexo WHERE id_notificacao = $1"
                                          " AND nome_arquivo = 'ORDEM_COMPRA.PDF'",
                                   1, nullptr, parametros, nullptr, nullptr, 1);
        ASSERT_EQ(PQntuples(r), 1);
        const QByteArray pdf(PQgetvalue(r, 0, 0), PQgetlength(r, 0, 0));
        PQclear(r);
        const QString texto = textoPdf(pdf);
        // The PDF must show the order as year/number, e.g. "2026/1234".
        EXPECT_TRUE(texto.contains(QStringLiteral("2026/") + numero)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(solto(QStringLiteral("Fornecedor: ") + fornecedor + QStringLiteral(" - "))));
        EXPECT_TRUE(texto.contains(solto(QStringLiteral("Ordem de Compra Aprovada Eletronicamente por: ELISA PRADO"))));
    }

    // The list, refreshed, shows the purchase waiting for its delivery.
    EXPECT_EQ(linhaDoProcesso(*lista, QStringLiteral("2026/12")), -1) << "no longer among the approved";
    // Switching to the waiting-for-delivery filter must bring the same process back under its new
    // situation.
    aguardando->click();
    linha = linhaDoProcesso(*lista, QStringLiteral("2026/12"));
    ASSERT_GE(linha, 0);
    EXPECT_EQ(coluna(*lista, linha, QStringLiteral("Situação")), QStringLiteral("Aguardando Recebimento"));
    if (const QByteArray pasta = qgetenv("KORVA_SCREENS_DIR"); !pasta.isEmpty())
        janela->grab().save(QString::fromLocal8Bit(pasta) + QStringLiteral("/lista_depois_do_envio.png"));

    // The list is closed on the host session before the two test sessions are finished.
    hosttest::closeList(module, host);
    PQfinish(ana);
    PQfinish(admin);
}

} // namespace
