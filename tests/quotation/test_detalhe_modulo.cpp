// The quotation window reached as a buyer reaches it: the module loaded by
// the host (dlopen), DBSync, the export that opens "Compra de Suprimentos"
// non-modally, then the list's own buttons. This binary links nothing of the
// module: what the buttons open is what the loaded library wired.

#include "module_session.h"

#include "screenshot.h"
#include "testdb.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {


using hosttest::whenDialog;

class ModuloCotacao : public hosttest::ModuleListTest
{
protected:
    int coluna(const QString &titulo) { return hosttest::columnTitled(*view, titulo); }

    // The list's row of a process ("2026/15"), whatever the language of the titles; or -1.
    int linhaDoProcesso(const QString &processo) { return hosttest::rowOfProcess(*view, processo); }
};

TEST_F(ModuloCotacao, NovoTypedAndSavedIsListed)
{
    abre(1);
    QString titulo;
    whenDialog(QStringLiteral("F_CotacaoCompraDetalhe"), [&](QDialog &d) {
        titulo = d.windowTitle();
        QApplication::setActiveWindow(&d);
        auto *descricao = d.findChild<QLineEdit *>(QStringLiteral("DBEdit2"));
        ASSERT_NE(descricao, nullptr);
        descricao->setFocus();
        QTest::keyClicks(descricao, QStringLiteral("canetas para o escritorio"));
        botao(&d, "B_Grava")->click();
    });
    botao(lista, "B_Novo")->click();
    EXPECT_EQ(titulo, QStringLiteral("Detalhes Compra de Suprimentos"));
    const int c = coluna(QStringLiteral("Descrição"));
    ASSERT_GE(c, 0);
    bool listado = false;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        listado = listado || view->model()->index(r, c).data().toString() == QStringLiteral("CANETAS PARA O ESCRITORIO");
    EXPECT_TRUE(listado);
    PGresult *r = PQexec(host, "select count(*) from korva_mat.processo_compra p"
                               " join korva_mat.cotacao_compra c using (ano_processo, numero_processo)"
                               " where p.descricao = 'CANETAS PARA O ESCRITORIO'");
    EXPECT_STREQ(PQgetvalue(r, 0, 0), "1");
    PQclear(r);
}

// The demo has a process in every purchase state: each opens, with its
// orders' state in the closing button, and is left without a question.
TEST_F(ModuloCotacao, AlteraOpensAProcessInEveryPurchaseState)
{
    abre(1);
    for (QCheckBox *caixa : lista->findChildren<QCheckBox *>())
        if (caixa->objectName().startsWith(QLatin1String("ckb")) && !caixa->isChecked())
            caixa->click();
    const int situacao = coluna(QStringLiteral("Situação"));
    const int processo = coluna(QStringLiteral("Processo"));
    ASSERT_GE(situacao, 0);
    QSet<QString> vistas;
    for (int r = 0; r < view->model()->rowCount(); ++r) {
        const QString estado = view->model()->index(r, situacao).data().toString();
        if (vistas.contains(estado))
            continue;
        vistas << estado;
        SCOPED_TRACE(estado.toStdString());
        const QString numero = view->model()->index(r, processo).data().toString();
        view->setCurrentIndex(view->model()->index(r, processo));
        QString mostrado, fechar;
        whenDialog(QStringLiteral("F_CotacaoCompraDetalhe"), [&](QDialog &d) {
            mostrado = d.findChild<QLabel *>(QStringLiteral("DBText2"))->text();
            fechar = botao(&d, "b_FecharCotacao")->text();
            botao(&d, "B_Sair")->click();
        });
        botao(lista, "B_Altera")->click();
        EXPECT_EQ(mostrado, numero);
        EXPECT_EQ(fechar, estado == QStringLiteral("Pendente") ? QStringLiteral("&Fechar Compra")
                                                               : QStringLiteral("&Reabrir Compra"));
    }
    EXPECT_EQ(vistas, (QSet<QString>{"Pendente", "Liberado Aprovação", "Aprovado", "Reprovado",
                                     "Aguardando Recebimento", "Recebimento em Atraso", "Recebimento Parcial",
                                     "Recebimento Integral", "Baixadas"}));
}

// The pending demo purchase in each language: three participants side by
// side, one quoting in dollars. With KORVA_SCREENSHOT_DIR set, the window is
// also saved there as a picture of a 1366x768 screen.
TEST_P(ModuloCotacao, TheDemoQuotationOpensWithItsThreeParticipants)
{
    const int idioma = GetParam();
    abre(idioma);
    const int linha = linhaDoProcesso(QStringLiteral("2026/15"));
    ASSERT_GE(linha, 0);
    view->setCurrentIndex(view->model()->index(linha, 0));
    QString titulo, vencedor, situacao;
    QStringList nomes, cifras;
    int visiveis = 0;
    whenDialog(QStringLiteral("F_CotacaoCompraDetalhe"), [&](QDialog &d) {
        d.setWindowState(Qt::WindowNoState);
        d.resize(1366, 768);
        QApplication::processEvents();
        titulo = d.windowTitle();
        vencedor = botao(&d, "b_vencedor")->text();
        situacao = d.findChild<QLabel *>(QStringLiteral("imgFornecedor_1"))->toolTip();
        for (int n = 1; n <= 7; ++n) {
            QWidget *p = d.findChild<QWidget *>(QStringLiteral("pnlFornecedor_%1").arg(n));
            if (p && p->isVisibleTo(&d)) {
                ++visiveis;
                nomes << d.findChild<QLabel *>(QStringLiteral("txtRazaoFornecedor_%1").arg(n))->text();
                cifras << d.findChild<QLabel *>(QStringLiteral("txtCifraMoeda_%1").arg(n))->text();
            }
        }
        const char *nome[] = {"", "pt", "es", "en"};
        korva::test::salvaTela(d, QStringLiteral("detalhe_cotacao_%1").arg(QLatin1String(nome[idioma])));
        botao(&d, "B_Sair")->click();
    });
    botao(lista, "B_Altera")->click();
    const char *titulos[] = {"", "Detalhes Compra de Suprimentos", "Detalles Compra de Suministros",
                             "Supplies Purchasing Details"};
    EXPECT_EQ(titulo, QString::fromUtf8(titulos[idioma]));
    const char *vencedores[] = {"", "&Obter Vencedor", "&Obtener Ganador", "&Get Winner"};
    EXPECT_EQ(vencedor, QString::fromUtf8(vencedores[idioma]));
    const char *encerradas[] = {"", "Cotação encerrada", "Cotización cerrada", "Quotation closed"};
    EXPECT_EQ(situacao, QString::fromUtf8(encerradas[idioma]));
    EXPECT_EQ(visiveis, 3);
    EXPECT_EQ(nomes, (QStringList{"VALE DO IVAÍ", "CEREALISTA PIONEIRO", "ATACADÃO DO SUL"}));
    EXPECT_EQ(cifras, (QStringList{"R$", "US$", "R$"}));
}

// A price typed into the demo purchase's price grid through the loaded
// module, in each language: the wholesaler's sugar (it had not priced it) is
// saved when the grid is left, and the pointer over its yeast price tells
// how far that one lies above the ideal value. With
// KORVA_SCREENSHOT_DIR set, the window with its hint is saved there.
TEST_P(ModuloCotacao, APriceTypedInTheDemoPurchaseIsSavedAndComparedInItsLanguage)
{
    const int idioma = GetParam();
    abre(idioma);
    const int linha = linhaDoProcesso(QStringLiteral("2026/15"));
    ASSERT_GE(linha, 0);
    view->setCurrentIndex(view->model()->index(linha, 0));
    QString dica;
    bool salvo = false;
    whenDialog(QStringLiteral("F_CotacaoCompraDetalhe"), [&](QDialog &d) {
        d.setWindowState(Qt::WindowNoState);
        d.resize(1366, 768);
        QApplication::setActiveWindow(&d);
        QApplication::processEvents();
        if (auto *fim = d.findChild<QAbstractButton *>(QStringLiteral("SpeedButton2")))
            fim->click();
        auto *itens = d.findChild<QWidget *>(QStringLiteral("cxGridDBTableView5"))->findChild<QTableView *>();
        auto *grade = d.findChild<QWidget *>(QStringLiteral("cxGridFor_3"))->findChild<QTableView *>();
        ASSERT_NE(itens, nullptr);
        ASSERT_NE(grade, nullptr);
        auto linhaDe = [itens](const QString &nome) {
            for (int r = 0; r < itens->model()->rowCount(); ++r)
                if (itens->model()->index(r, 0).data().toString() == nome)
                    return r;
            return -1;
        };
        auto coluna = [grade](int n) { // the n-th visible column: Disp., Unitário, ...
            for (int c = 0, visiveis = 0; c < grade->model()->columnCount(); ++c)
                if (!grade->isColumnHidden(c) && ++visiveis == n)
                    return c;
            return -1;
        };
        const int acucar = linhaDe(QStringLiteral("AÇÚCAR CRISTAL"));
        const int fermento = linhaDe(QStringLiteral("FERMENTO BIOLÓGICO SECO"));
        ASSERT_GE(acucar, 0);
        const QModelIndex preco = grade->model()->index(acucar, coluna(2));
        grade->setFocus();
        grade->setCurrentIndex(preco);
        QApplication::processEvents();
        QTest::keyClick(grade, '3');
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(",2"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        grade->setCurrentIndex(preco); // back on the price: its column gives the hint
        d.findChild<QLineEdit *>(QStringLiteral("DBEdit2"))->setFocus(); // the grid is left: saved
        QApplication::processEvents();
        PGresult *r = PQexec(host, "select m.valor_unitario from korva_mat.cotacao_compra_material m"
                                   " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                   " join korva_mat.cotacao_compra c using (id_cotacao_compra)"
                                   " where c.numero_processo = 15 and f.ordem = 3 and m.codigo_material = 1005");
        salvo = QByteArray(PQgetvalue(r, 0, 0)) == "3.20000";
        PQclear(r);

        QWidget *vp = grade->viewport();
        const QPoint pos = grade->visualRect(grade->model()->index(fermento, coluna(2))).center();
        QMouseEvent move(QEvent::MouseMove, QPointF(pos), QPointF(vp->mapToGlobal(pos)), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(vp, &move);
        QWidget *balao = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("DicaGrade") && w->isVisible())
                balao = w;
        if (balao)
            dica = balao->findChild<QLabel *>(QStringLiteral("txtDica"))->text();
        if (korva::test::telasPedidas()) {
            // The hint is a window of its own: painted over the window where it lies.
            QPixmap tela = d.grab();
            if (balao) {
                QTest::qWait(200); // the balloon slides in
                QPainter p(&tela);
                p.drawPixmap(d.mapFromGlobal(balao->pos()), balao->grab());
            }
            const char *nome[] = {"", "pt", "es", "en"};
            korva::test::salvaTela(tela.toImage(), QStringLiteral("grade_precos_%1").arg(QLatin1String(nome[idioma])));
        }
        botao(&d, "B_Sair")->click();
    });
    botao(lista, "B_Altera")->click();
    EXPECT_TRUE(salvo);
    // Yeast: 150 kilos at 26.40 against the sugar mill's 24.90.
    const char *acima[] = {"", "6,02% maior que o ideal", "6,02% mayor que el ideal", "6,02% above the ideal"};
    EXPECT_EQ(dica, QString::fromUtf8(acima[idioma]));
}

// Through the loaded module, in each language: "Incluir Participante" opens
// the add dialog over the demo purchase with the suppliers it may still
// take, and a participant's name opens its contact window. With
// KORVA_SCREENSHOT_DIR set, both are saved there.
TEST_P(ModuloCotacao, TheAddDialogAndTheContactWindowOpenInTheirLanguage)
{
    const int idioma = GetParam();
    abre(idioma);
    const int linha = linhaDoProcesso(QStringLiteral("2026/15"));
    ASSERT_GE(linha, 0);
    view->setCurrentIndex(view->model()->index(linha, 0));
    const char *sufixo[] = {"", "pt", "es", "en"};
    auto salva = [&](QWidget &w, const char *nome) {
        korva::test::salvaTela(w, QStringLiteral("%1_%2").arg(QLatin1String(nome), QLatin1String(sufixo[idioma])));
    };
    QString tituloDialogo, tituloContato, vendedor;
    int sugeridos = -1, todos = -1;
    whenDialog(QStringLiteral("F_CotacaoCompraDetalhe"), [&](QDialog &d) {
        whenDialog(QStringLiteral("F_CotacaoCompraDetalheParticipante"), [&](QDialog &p) {
            QApplication::processEvents();
            tituloDialogo = p.windowTitle();
            sugeridos = p.findChild<QWidget *>(QStringLiteral("DBGrid1"))->findChild<QTableView *>()->model()->rowCount();
            todos = p.findChild<QWidget *>(QStringLiteral("DBGrid2"))->findChild<QTableView *>()->model()->rowCount();
            salva(p, "adiciona_participante");
            botao(&p, "B_Cancela")->click();
        });
        d.findChild<QAbstractButton *>(QStringLiteral("btnAdicionaFornecedor"))->click();
        whenDialog(QStringLiteral("F_CotacaoCompraDetalheFornecedor"), [&](QDialog &c) {
            QApplication::processEvents();
            tituloContato = c.windowTitle();
            vendedor = c.findChild<QLineEdit *>(QStringLiteral("edtVendedor"))->text();
            salva(c, "contato_fornecedor");
            botao(&c, "B_Sair")->click();
        });
        QTest::mouseClick(d.findChild<QLabel *>(QStringLiteral("txtRazaoFornecedor_1")), Qt::LeftButton);
        botao(&d, "B_Sair")->click();
    });
    botao(lista, "B_Altera")->click();
    const char *dialogos[] = {"", "Adiciona Participante na Cotação de Compra",
                              "Agrega Participante a la Cotización de Compra", "Add Participant to the Purchase Quotation"};
    EXPECT_EQ(tituloDialogo, QString::fromUtf8(dialogos[idioma]));
    const char *contatos[] = {"", "Detalhes Participante", "Detalles del Participante", "Participant Details"};
    EXPECT_EQ(tituloContato, QString::fromUtf8(contatos[idioma]));
    EXPECT_GT(sugeridos + todos, 0);
    EXPECT_FALSE(vendedor.isEmpty());
}

// Through the loaded module, in each language: "Incluir Solicitação" on the
// demo purchase opens the dialog with the pending requests; "Últimas
// Compras" says it is not there yet; the gloves' request, selected and
// added, is bound to the purchase with an item row for each of its three
// participants. With KORVA_SCREENSHOT_DIR set, both tabs are saved there.
TEST_P(ModuloCotacao, TheRequestDialogAddsAPendingRequestToTheDemoPurchase)
{
    const int idioma = GetParam();
    abre(idioma);
    const int linha = linhaDoProcesso(QStringLiteral("2026/15"));
    ASSERT_GE(linha, 0);
    view->setCurrentIndex(view->model()->index(linha, 0));
    const char *sufixo[] = {"", "pt", "es", "en"};
    auto salva = [&](QWidget &w, const char *nome) {
        korva::test::salvaTela(w, QStringLiteral("%1_%2").arg(QLatin1String(nome), QLatin1String(sufixo[idioma])));
    };
    // The row of a grid showing `texto` in some column; -1 when none does.
    auto linhaCom = [](QTableView *grade, const QString &texto, int coluna = -1) {
        QAbstractItemModel *m = grade->model();
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c)
                if ((coluna < 0 || c == coluna) && m->index(r, c).data().toString() == texto)
                    return r;
        return -1;
    };
    QString titulo, aviso;
    int pendentes = -1;
    bool saiuDaLista = false;
    whenDialog(QStringLiteral("F_CotacaoCompraDetalhe"), [&](QDialog &d) {
        whenDialog(QStringLiteral("F_CotacaoCompraDetalheSolicitacao"), [&](QDialog &s) {
            QApplication::setActiveWindow(&s);
            QApplication::processEvents();
            titulo = s.windowTitle();
            auto *familias = s.findChild<QWidget *>(QStringLiteral("DBGridFamilia"))->findChild<QTableView *>();
            auto *solicitacoes = s.findChild<QWidget *>(QStringLiteral("DBGrid1"))->findChild<QTableView *>();
            ASSERT_NE(familias, nullptr);
            ASSERT_NE(solicitacoes, nullptr);
            // Family 6 (safety equipment), group 1: the gloves.
            int luvas = -1;
            for (int r = 0; r < familias->model()->rowCount() && luvas < 0; ++r)
                if (familias->model()->index(r, 0).data().toString() == QLatin1String("6") &&
                    familias->model()->index(r, 2).data().toString() == QLatin1String("1"))
                    luvas = r;
            ASSERT_GE(luvas, 0);
            familias->setCurrentIndex(familias->model()->index(luvas, 1));
            QApplication::processEvents();
            pendentes = solicitacoes->model()->rowCount();
            const int r = linhaCom(solicitacoes, QStringLiteral("2026/10"));
            ASSERT_GE(r, 0);
            solicitacoes->setCurrentIndex(solicitacoes->model()->index(r, 1));
            solicitacoes->selectionModel()->select(solicitacoes->model()->index(r, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);

            // Not there yet, and said so in the buyer's language.
            QTimer::singleShot(50, [&] {
                if (auto *caixa = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                    aviso = caixa->text();
                    caixa->buttons().constFirst()->click();
                }
            });
            botao(&s, "b_UltimaCompra")->click();

            // The packaging maker's batch on the other tab, then the gloves again.
            auto *abas = s.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
            abas->setCurrentIndex(1);
            QApplication::processEvents();
            salva(s, "adiciona_solicitacao_lote");
            abas->setCurrentIndex(0);
            QApplication::processEvents();
            familias->setCurrentIndex(familias->model()->index(luvas, 1));
            const int r2 = linhaCom(solicitacoes, QStringLiteral("2026/10"));
            ASSERT_GE(r2, 0);
            solicitacoes->selectionModel()->select(solicitacoes->model()->index(r2, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            salva(s, "adiciona_solicitacao");
            botao(&s, "B_OK")->click();
            saiuDaLista = linhaCom(solicitacoes, QStringLiteral("2026/10")) < 0;
            botao(&s, "B_Cancela")->click();
        });
        d.findChild<QAbstractButton *>(QStringLiteral("b_AdicionaSolicitacao"))->click();
        botao(&d, "B_Sair")->click();
    });
    botao(lista, "B_Altera")->click();

    auto valor = [this](const char *sql) {
        PGresult *r = PQexec(host, sql);
        const QString v = QString::fromUtf8(PQgetvalue(r, 0, 0));
        PQclear(r);
        return v;
    };
    const QString processo = valor("select coalesce(numero_processo::text, '-') from korva_mat.solicitacao_compra"
                                   " where numero_solicitacao = 10");
    const QString linhas = valor("select count(*) from korva_mat.cotacao_compra_material m"
                                 " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                 " join korva_mat.cotacao_compra c using (id_cotacao_compra)"
                                 " where c.numero_processo = 15 and m.codigo_material = 1043");
    // The demo purchase as it was, for the other tests.
    PQclear(PQexec(host, "select pkg_cotacao_compra_material.excluir_solicitacao(c.id_cotacao_compra, 1043, null, null)"
                         "  from korva_mat.cotacao_compra c where c.ano_processo = 2026 and c.numero_processo = 15"));

    const char *titulos[] = {"", "Adiciona Solicitação na Cotação de Compra",
                             "Agrega Solicitud a la Cotización de Compra", "Add Request to the Purchase Quotation"};
    EXPECT_EQ(titulo, QString::fromUtf8(titulos[idioma]));
    const char *avisos[] = {"", "Últimas Compras: esta função ainda não está disponível nesta versão.",
                            "Últimas Compras: esta función aún no está disponible en esta versión.",
                            "Last Purchases: this function is not available in this version yet."};
    EXPECT_EQ(aviso, QString::fromUtf8(avisos[idioma]));
    EXPECT_GT(pendentes, 0);
    EXPECT_TRUE(saiuDaLista);
    EXPECT_EQ(processo, QStringLiteral("15"));
    EXPECT_EQ(linhas, QStringLiteral("3"));
}

std::string nomeIdioma(const testing::TestParamInfo<int> &i)
{
    const char *nomes[] = {"", "Portugues", "Espanhol", "Ingles"};
    return nomes[i.param];
}

INSTANTIATE_TEST_SUITE_P(Idiomas, ModuloCotacao, ::testing::Values(1, 2, 3), nomeIdioma);

} // namespace
