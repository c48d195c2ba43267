// "Detalhes Compra de Suprimentos" opened from the list as a buyer opens it
// (Altera on a process): the participant columns made, reused and hidden,
// their names and colours, each participant's state and what it locks, the
// buttons of each award state, removing a participant, saving a proposal
// against another buyer's award, the wait cover, the delivery place search.

#include "quotation/SlotFornecedor.h"
#include "quotation/U_CotacaoCompra.h"
#include "quotation/U_CotacaoCompraDetalhe.h"
#include "quotation/U_Loading.h"

#include "framework/Dialogs.h"
#include "framework/search/C_PesquisaGlobal2.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"

#include "detalhe_fixture.h"
#include "testdb.h"
#include "windowtest.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using korva::BoxKind;
using korva::DialogResult;
using korva::test::detalhe::DetalheCotacao;
using korva::test::detalhe::Participante;
using Slot = korva::quotation::SlotFornecedor;
namespace ls = korva::quotation::layoutSlot;

// ---- columns per participant ---------------------------------------------------------

TEST_F(DetalheCotacao, ColumnsFollowTheParticipantsAndAreKeptHiddenNotRemade)
{
    // The counts grow, shrink to none, and so on: 7 is the most, so columns 1 to 7 get made and
    // must survive the later opening with 2.
    const int sequencia[] = {0, 1, 3, 7, 2};
    // A QPointer becomes null if the panel is destroyed, so a column rebuilt from scratch shows up
    // here.
    QPointer<QObject> terceira;
    // The highest count so far: the detail window belongs to the list and is reused, so it should
    // have made exactly this many columns. After 7 and then 2, this stays 7.
    int maior = 0;
    for (int k : sequencia) {
        std::vector<Participante> ps;
        for (int i = 0; i < k; ++i)
            ps.push_back({101 + i});
        const qlonglong numero = processo(ps);
        maior = std::max(maior, k);
        detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
            SCOPED_TRACE(testing::Message() << k << " participants");
            EXPECT_EQ(d.TotalFornecedores(), k);
            EXPECT_EQ(d.FUltimoIndiceFornecedorCriado, maior);
            for (int n = 1; n <= k; ++n) {
                QWidget *painel = componente(d, QStringLiteral("pnlFornecedor_%1").arg(n));
                ASSERT_NE(painel, nullptr) << n;
                EXPECT_TRUE(painel->isVisibleTo(&d)) << n;
                // Columns sit at multiples of ls::largura: column 3 starts at 2 * ls::largura.
                EXPECT_EQ(painel->x(), (n - 1) * ls::largura) << "side by side from the left";
                EXPECT_EQ(componente<QLabel>(d, QStringLiteral("txtRazaoFornecedor_%1").arg(n))->text(),
                          nomeFornecedor(100 + n));
                // Each column's supplier query holds the one row whose ordem is the column number.
                db::Query &q = d.slot(n)->Q_Fornecedor();
                ASSERT_EQ(q.recordCount(), 1);
                EXPECT_EQ(q.field(QStringLiteral("ordem")).asInteger(), n);
                // The price grid shows the participant's stored prices.
                EXPECT_NE(d.Q_Material.findField(QStringLiteral("valor_unitario_%1").arg(n)), nullptr);
            }
            // Columns made by an earlier, larger process and not used now must be hidden and
            // emptied, with no price fields in the grid.
            for (int n = k + 1; n <= maior; ++n) {
                QWidget *painel = componente(d, QStringLiteral("pnlFornecedor_%1").arg(n));
                ASSERT_NE(painel, nullptr) << "column " << n << " was made once and is kept";
                EXPECT_FALSE(painel->isVisibleTo(&d)) << n;
                EXPECT_FALSE(d.slot(n)->Q_Fornecedor().isOpen()) << "no stale participant in column " << n;
                EXPECT_TRUE(componente<QLabel>(d, QStringLiteral("txtRazaoFornecedor_%1").arg(n))->text().isEmpty());
                EXPECT_EQ(d.Q_Material.findField(QStringLiteral("valor_unitario_%1").arg(n)), nullptr);
            }
            // The third column is first made when k is 3; later openings must hand back that same
            // object.
            if (k == 3)
                terceira = d.BuscaComponenteFornecedor(QStringLiteral("pnlFornecedor_3"));
            // Checked for 7 and for the final 2. If the panel had been destroyed, terceira would
            // be null and this would be skipped, so that case is caught below.
            if (k > 3 || (k == 2 && terceira)) {
                EXPECT_EQ(d.BuscaComponenteFornecedor(QStringLiteral("pnlFornecedor_3")), terceira.data())
                    << "the third column is the one made before";
            }
        });
    }
    EXPECT_FALSE(terceira.isNull());
    // No error was reported while any of the windows were open.
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

TEST_F(DetalheCotacao, PriceGridsShowEachParticipantsStoredPricesInItsColours)
{
    // processo prices each item at ordem + codigo_material - 1000, ten units each. For flour
    // (1001) at position n that is n + 1, with a total of (n + 1) * 10.
    const qlonglong numero = processo({{101}, {102}, {103}});
    // Only supplier 102, at position 2, wins flour; corn has no winner.
    admin->exec(QStringLiteral("update korva_mat.cotacao_compra_material m set vencedor = 1"
                               " from korva_mat.cotacao_compra_fornecedor f"
                               " where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
                               " and f.codigo_fornecedor = 102 and m.codigo_material = 1001"
                               " and f.id_cotacao_compra = $1"),
                {idCotacao(numero)});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        ASSERT_TRUE(d.Q_Material.locate({QStringLiteral("codigo_material")}, {1001}));
        // Two items, so 1 - linha is the corn row.
        const int linha = d.Q_Material.currentRow();
        for (int n = 1; n <= 3; ++n) {
            korva::DataGrid *g = componente<korva::DataGrid>(d, QStringLiteral("cxGridFor_%1").arg(n));
            ASSERT_NE(g, nullptr);
            korva::QueryModel *m = g->model();
            // The grid model names its columns in upper case.
            const int unitario = m->columnOfField(QStringLiteral("VALOR_UNITARIO_%1").arg(n));
            const int total = m->columnOfField(QStringLiteral("VALOR_TOTAL_%1").arg(n));
            ASSERT_GE(unitario, 0);
            // Position n quotes n + 1 for flour, ten of them.
            EXPECT_EQ(m->index(linha, unitario).data().toString(), QStringLiteral("%1,00000").arg(n + 1));
            EXPECT_EQ(m->index(linha, total).data().toString(), QStringLiteral("%1,00").arg((n + 1) * 10));
            // Open proposals take prices; the total is always worked out.
            EXPECT_TRUE(m->flags(m->index(linha, unitario)) & Qt::ItemIsEditable);
            EXPECT_FALSE(m->flags(m->index(linha, total)) & Qt::ItemIsEditable);
            const QColor fundo = m->index(linha, total).data(Qt::BackgroundRole).value<QBrush>().color();
            const QColor outra = m->index(1 - linha, total).data(Qt::BackgroundRole).value<QBrush>().color();
            // Position 2's flour row takes the winner's yellow and blue text. Every other cell
            // keeps its column's colour: cyan on odd positions, pale yellow on even ones.
            if (n == 2) {
                EXPECT_EQ(fundo, QColor(255, 255, 128)) << "the winner's row, even position";
                EXPECT_EQ(m->index(linha, total).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
            } else {
                EXPECT_EQ(fundo, n % 2 ? QColor(215, 255, 255) : QColor(255, 255, 206)) << n;
            }
            // Corn was won by nobody, so its row keeps the column colour in every column.
            EXPECT_EQ(outra, n % 2 ? QColor(215, 255, 255) : QColor(255, 255, 206)) << n;
        }
        // The items from the requests: name, quantity and unit.
        korva::QueryModel *itens = d.cxGridDBTableView5->model();
        EXPECT_EQ(itens->rowCount(), 2);
        EXPECT_EQ(itens->index(linha, itens->columnOfField(QStringLiteral("NOME_MATERIAL"))).data().toString(),
                  QStringLiteral("FARINHA DE TRIGO TIPO 1"));
        EXPECT_EQ(itens->index(linha, itens->columnOfField(QStringLiteral("QUANTIDADE_SOLICITACAO"))).data().toString(),
                  QStringLiteral("2.000"));
    });
}

TEST_F(DetalheCotacao, ComponentsAreNamedAfterTheTemplateAndColouredByParity)
{
    struct Sufixo
    {
        const char *nome;
        const char *sufixo;
    };
    // The suffix starts at the last underscore: "F_CotacaoCompraDetalhe" gives
    // "_CotacaoCompraDetalhe", and a name with no underscore comes back whole.
    for (const Sufixo &c : {Sufixo{"Q_Fornecedor_3", "_3"}, Sufixo{"btnVencedor_12", "_12"},
                            Sufixo{"pnlFornecedor", "pnlFornecedor"},
                            Sufixo{"F_CotacaoCompraDetalhe", "_CotacaoCompraDetalhe"}})
        EXPECT_EQ(TF_CotacaoCompraDetalhe::SufixoNomeComponente(QString::fromLatin1(c.nome)),
                  QString::fromLatin1(c.sufixo));

    const qlonglong numero = processo({{101}, {102}, {103}, {105}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        for (int n = 1; n <= 4; ++n) {
            SCOPED_TRACE(n);
            // Each template entry gets one copy per column, named "<template name>_<column>".
            for (const auto &m : korva::quotation::modeloSlot())
                EXPECT_NE(d.BuscaComponenteFornecedor(QStringLiteral("%1_%2").arg(QLatin1String(m.nome)).arg(n)),
                          nullptr)
                    << m.nome;
            // The non-visual per-column objects follow the same naming: queries, update objects,
            // data sources and the price grid.
            for (const char *nome : {"Q_Fornecedor", "Upd_Fornecedor", "DS_Fornecedor", "Q_PrazoPagamento",
                                     "DS_PrazoPagamento", "cxGridFor"})
                EXPECT_NE(d.BuscaComponenteFornecedor(QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(n)),
                          nullptr)
                    << nome;
            // Panels alternate colours by position, starting with cyan at position 1.
            const bool impar = n % 2 == 1;
            for (const char *painel : {"pnlFornecedor", "PanelFornecedorCotacao", "PanelFornecedorBotoes"})
                EXPECT_EQ(componente(d, QStringLiteral("%1_%2").arg(QLatin1String(painel)).arg(n))
                              ->palette().color(QPalette::Window),
                          impar ? QColor(215, 255, 255) : QColor(255, 255, 206))
                    << painel;
            // The header panel of a column uses a stronger shade of the same parity colour.
            EXPECT_EQ(componente(d, QStringLiteral("PanelFornecedor_%1").arg(n))->palette().color(QPalette::Window),
                      impar ? QColor(0, 255, 255) : QColor(255, 255, 0));
        }
        // With four participants, no fifth column is made.
        EXPECT_EQ(d.BuscaComponenteFornecedor(QStringLiteral("pnlFornecedor_5")), nullptr);
    });
}

// ---- a participant's state -----------------------------------------------------------------

TEST_F(DetalheCotacao, EachParticipantShowsItsStateDecidedOnEveryOpening)
{
    struct Caso
    {
        Participante p;
        const char *dica;
    };
    // The Participante fields are fornecedor, encerrada, web, enviou. Closed outranks finished on
    // the web, which outranks invited; none of them means no picture.
    const Caso casos[] = {
        {{101, 1, 1, 1}, "Cotação encerrada"},
        {{102, 0, 1, 1}, "Fornecedor finalizou digitação"},
        {{103, 0, 0, 1}, "Liberado para digitação de preços"},
        {{104, 0, 0, 0}, ""},
    };
    std::vector<Participante> ps;
    for (const Caso &c : casos)
        ps.push_back(c.p);
    const qlonglong numero = processo(ps);
    // alterado is the position whose expected tooltip is replaced by dicaAlterada; 0 replaces
    // none.
    auto confere = [&](TF_CotacaoCompraDetalhe &d, int alterado, const char *dicaAlterada) {
        for (int n = 1; n <= int(std::size(casos)); ++n) {
            SCOPED_TRACE(n);
            const QString dica = QString::fromUtf8(n == alterado ? dicaAlterada : casos[n - 1].dica);
            auto *img = componente<QLabel>(d, QStringLiteral("imgFornecedor_%1").arg(n));
            EXPECT_EQ(img->toolTip(), dica);
            const QPixmap p = img->pixmap();
            // A picture appears exactly when there is a tooltip.
            EXPECT_EQ(p.isNull(), dica.isEmpty());
            if (!p.isNull()) { // blue pictures on odd positions, yellow on even ones
                // One sample pixel tells the parity colour of the picture.
                EXPECT_EQ(p.toImage().pixelColor(13, 4), n % 2 ? QColor(0, 90, 200) : QColor(215, 150, 0));
            }
        }
    };
    // First opening: the states as stored by processo.
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) { confere(d, 0, ""); });
    // The last one is invited meanwhile: the next opening says so.
    admin->exec(QStringLiteral("update korva_mat.cotacao_compra_fornecedor set enviou_proposta = 1"
                               " where codigo_fornecedor = 104 and id_cotacao_compra = $1"),
                {idCotacao(numero)});
    // Reopened after the database changed: position 4 is now shown as invited, so the state is
    // read again on each opening.
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) { confere(d, 4, "Liberado para digitação de preços"); });
}

TEST_F(DetalheCotacao, AClosedProposalLocksItsFieldsExceptTermsTheUserMayProlong)
{
    for (int permite : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "permite_prorrogar_entr_venc " << permite);
        // Set before the window opens, since the window reads the right when it loads
        // (v_permiteAlterar).
        admin->exec(QStringLiteral("update korva_rh.funcionario set permite_prorrogar_entr_venc = $1"
                                   " where username = 'ana_souza'"),
                    {permite});
        // Position 1 is closed with freight F, position 2 is open with freight C, and position 3
        // is open with freight F.
        const qlonglong numero = processo({{101, 1, 0, 1, "F"}, {102, 0, 0, 0, "C"}, {103, 0, 0, 0, "F"}});
        detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
            EXPECT_EQ(d.v_permiteAlterar, permite);
            auto w = [&](const char *nome, int n) {
                return componente(d, QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(n));
            };
            // Every locked field is off on the closed proposal and on in the open position 3. The
            // freight value is left to the freight checks below.
            for (const char *nome : Slot::camposTravados()) {
                EXPECT_FALSE(w(nome, 1)->isEnabled()) << nome << " of the closed proposal";
                if (QLatin1String(nome) != QLatin1String("edtValorFrete")) // by the freight, below
                    EXPECT_TRUE(w(nome, 3)->isEnabled()) << nome << " of an open proposal";
            }
            // A locked field takes its column's colour (cyan at position 1), while an editable one
            // stays white.
            EXPECT_EQ(w("edtLocalEntrega", 1)->palette().color(QPalette::Base), QColor(215, 255, 255))
                << "a locked field in the column's colour";
            EXPECT_EQ(w("edtLocalEntrega", 2)->palette().color(QPalette::Base), QColor(Qt::white));
            for (const char *termo : {"edtPrazoEntrega", "cmbPrazoPagamento"}) {
                // On a closed proposal, the delivery and payment terms are editable only when the
                // user's permite_prorrogar_entr_venc is 1.
                EXPECT_EQ(w(termo, 1)->isEnabled(), permite == 1) << termo;
                EXPECT_TRUE(w(termo, 2)->isEnabled()) << termo;
            }
            // The freight value: for freight paid by the buyer, on an open proposal.
            EXPECT_FALSE(w("edtValorFrete", 1)->isEnabled());
            EXPECT_FALSE(w("edtValorFrete", 2)->isEnabled());
            EXPECT_TRUE(w("edtValorFrete", 3)->isEnabled());
            // On a closed proposal, the close button becomes the undo button.
            EXPECT_EQ(qobject_cast<QPushButton *>(w("btnEncerrarCotacao", 1))->text(),
                      QStringLiteral("Desfazer Encerramento Cotação"));
            EXPECT_EQ(qobject_cast<QPushButton *>(w("btnEncerrarCotacao", 2))->text(),
                      QStringLiteral("Encerrar Cotação"));
        });
    }
}

// ---- award state ---------------------------------------------------------------------------

TEST_F(DetalheCotacao, ButtonsFollowTheAwardState)
{
    using E = TF_CotacaoCompraDetalhe::EstadoPremiacao;
    struct Caso
    {
        const char *nome;
        std::vector<Participante> ps;
        bool vencedor, ordem;
        E estado;
        const char *captionVencedor;
        bool vencedorHabilitado;
        const char *captionFechar;
        bool fecharHabilitado, convites, solicitacoes, botoesVencedor, encerrar, pedido;
    };
    // Each row lists the expected state, then the winner button's caption and enabled state, then
    // the close-purchase button's caption and enabled state, then the invite, request, per-column
    // winner, per-column close and order flags. Once every proposal is closed, requests can no
    // longer be added or removed. Once there is a winner, invites and closing proposals stop. An
    // order turns the close-purchase button into reopen.
    const Caso casos[] = {
        {"no participants", {}, false, false, E::Coletando, "&Obter Vencedor", false, "&Fechar Compra", false,
         true, true, false, true, false},
        {"collecting, a proposal open", {{101, 1}, {102, 0}}, false, false, E::Coletando, "&Obter Vencedor",
         false, "&Fechar Compra", false, true, true, false, true, false},
        {"collecting, every proposal closed", {{101, 1}, {102, 1}}, false, false, E::Coletando,
         "&Obter Vencedor", true, "&Fechar Compra", false, true, false, false, true, false},
        {"awarded", {{101, 1}, {102, 1}}, true, false, E::Premiada, "Limpar Venced&or", true, "&Fechar Compra",
         true, false, false, true, false, false},
        {"ordered", {{101, 1}, {102, 1}}, true, true, E::Pedida, "Limpar Venced&or", false, "&Reabrir Compra",
         true, false, false, false, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qlonglong numero = processo(c.ps);
        // The supplier at position 1 wins every item.
        if (c.vencedor)
            admin->exec(QStringLiteral("update korva_mat.cotacao_compra_material m set vencedor = 1"
                                       " from korva_mat.cotacao_compra_fornecedor f"
                                       " where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
                                       " and f.ordem = 1 and f.id_cotacao_compra = $1"),
                        {idCotacao(numero)});
        if (c.ordem) { // an order not yet released: the process is still pending
            // The order gets the process number as its own number, so the window shows it as
            // "2026/<numero>".
            admin->exec(QStringLiteral("insert into korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,"
                                       " ano_processo, numero_processo, codigo_fornecedor, codigo_empresa,"
                                       " data_emissao) values (2026, $1, 2026, $1, 101, 1, current_date)"),
                        {numero});
            // Nothing received yet on the order's item.
            admin->exec(QStringLiteral("insert into korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra,"
                                       " codigo_material, quantidade, quantidade_recebida)"
                                       " values (2026, $1, 1001, 10, 0)"),
                        {numero});
        }
        detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
            EXPECT_EQ(d.estadoPremiacao(), c.estado);
            EXPECT_EQ(d.b_vencedor->text(), QString::fromUtf8(c.captionVencedor));
            EXPECT_EQ(d.b_vencedor->isEnabled(), c.vencedorHabilitado);
            EXPECT_EQ(d.b_FecharCotacao->text(), QString::fromUtf8(c.captionFechar));
            EXPECT_EQ(d.b_FecharCotacao->isEnabled(), c.fecharHabilitado);
            EXPECT_EQ(d.b_EnviarConvite->isEnabled(), c.convites);
            EXPECT_EQ(d.btnAdicionaFornecedor->isEnabled(), c.convites);
            EXPECT_EQ(d.b_AdicionaSolicitacao->isEnabled(), c.solicitacoes);
            EXPECT_EQ(d.b_ExcluiSolicitacao->isEnabled(), c.solicitacoes);
            // The per-column buttons for each participant follow the award state.
            for (int n = 1; n <= int(c.ps.size()); ++n) {
                EXPECT_EQ(componente(d, QStringLiteral("btnVencedor_%1").arg(n))->isEnabled(), c.botoesVencedor);
                EXPECT_EQ(componente(d, QStringLiteral("btnAlteraVencedor_%1").arg(n))->isEnabled(),
                          c.botoesVencedor);
                EXPECT_EQ(componente(d, QStringLiteral("btnEncerrarCotacao_%1").arg(n))->isEnabled(), c.encerrar);
            }
            EXPECT_EQ(d.lbOrdemCompra->isVisibleTo(&d), c.pedido);
            EXPECT_EQ(d.DBTxtOrdemCompra->isVisibleTo(&d), c.pedido);
            if (c.pedido) {
                EXPECT_EQ(d.DBTxtOrdemCompra->text(), QStringLiteral("2026/%1").arg(numero));
            }
            // Redispatch can no longer be changed once there is an order.
            EXPECT_EQ(d.DBCkB_Redespacho->isEnabled(), !c.pedido);
        });
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// ---- removing a participant ----------------------------------------------------------------

TEST_F(DetalheCotacao, RemovingAParticipantClosesTheGapAtOnce)
{
    const qlonglong numero = processo({{101}, {102}, {103}});
    const qlonglong id = idCotacao(numero);
    // The question names the supplier, as read from the database.
    const QString pergunta = QStringLiteral("Deseja excluir o participante %1 ?").arg(nomeFornecedor(102));
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        auto *exclui = componente<QToolButton>(d, QStringLiteral("btnExcluiFornecedor_2"));
        // Each expect queues the answer to the next confirmation with this text.
        dialogs.expect(BoxKind::Confirmation, DialogResult::No, pergunta);
        exclui->click();
        EXPECT_EQ(d.TotalFornecedores(), 3) << "No removes nothing";

        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, pergunta);
        exclui->click();
        // FLoading is null again once the removal ends.
        EXPECT_FALSE(d.FLoading) << "the cover goes when the removal is done";
        EXPECT_EQ(d.TotalFornecedores(), 2);
        // The supplier from position 3 moves into column 2, and column 3 goes.
        EXPECT_EQ(componente<QLabel>(d, QStringLiteral("txtRazaoFornecedor_2"))->text(), nomeFornecedor(103));
        EXPECT_FALSE(componente(d, QStringLiteral("pnlFornecedor_3"))->isVisibleTo(&d));
        EXPECT_EQ(d.Q_Material.findField(QStringLiteral("valor_unitario_3")), nullptr);
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    // Stored positions close the gap as well: 103 goes from 3 to 2.
    EXPECT_EQ(texto(QStringLiteral("select string_agg(codigo_fornecedor || ':' || ordem, ',' order by ordem)"
                                   " from korva_mat.cotacao_compra_fornecedor where id_cotacao_compra = %1")
                        .arg(id)),
              QStringLiteral("101:1,103:2"));
    // Two participants left, times two items, makes 4 offer rows.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.cotacao_compra_material m"
                                    " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                    " where f.id_cotacao_compra = %1").arg(id)),
              4)
        << "the removed participant's offers went with it";
}

// A supplier joins at the next position with a row for every item, once;
// a blocked supplier is refused and leaves nothing behind.
TEST_F(DetalheCotacao, AddingASupplierMakesItsColumnAndItsItemRowsOnce)
{
    const qlonglong numero = processo({{101}, {102}});
    const qlonglong id = idCotacao(numero);
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        const QVariant material = d.Q_Material.field(QStringLiteral("codigo_material")).value();
        // Two participants already, so the new one takes position 3. Adding it a second time is
        // refused with nullopt.
        EXPECT_EQ(d.InsereFornecedor(material, 104), std::optional<int>(3));
        EXPECT_EQ(d.InsereFornecedor(material, 104), std::nullopt) << "already taking part";
        ASSERT_NE(d.slot(3), nullptr);
        // A new proposal starts open with no award, so it can be closed but not chosen as winner.
        EXPECT_FALSE(componente(d, QStringLiteral("btnVencedor_3"))->isEnabled());
        EXPECT_TRUE(componente(d, QStringLiteral("btnEncerrarCotacao_3"))->isEnabled());
        // A blocked supplier is refused by throwing Recusada, and the reason is named in its
        // result.
        try {
            d.InsereFornecedor(material, 118);
            ADD_FAILURE() << "a blocked supplier was added";
        } catch (const korva::desk::Recusada &e) {
            EXPECT_EQ(e.resultado().recusa, korva::desk::Recusa::FornecedorBloqueado) << e.what();
        }
        // The item and supplier queries are reloaded before column 3 is checked.
        d.MontarAbrirQueryMaterial();
        d.OpenQueryFornecedor();
        EXPECT_EQ(componente<QLabel>(d, QStringLiteral("txtRazaoFornecedor_3"))->text(), nomeFornecedor(104));
        EXPECT_NE(d.Q_Material.findField(QStringLiteral("valor_unitario_3")), nullptr);
    });
    // 104 appears once, at position 3, and 118 does not appear at all.
    EXPECT_EQ(texto(QStringLiteral("select string_agg(codigo_fornecedor || ':' || ordem, ',' order by ordem)"
                                   " from korva_mat.cotacao_compra_fornecedor where id_cotacao_compra = %1")
                        .arg(id)),
              QStringLiteral("101:1,102:2,104:3"));
    // One offer row for each of the two items, even though InsereFornecedor was called twice for
    // 104.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.cotacao_compra_material m"
                                    " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                    " where f.id_cotacao_compra = %1 and f.codigo_fornecedor = 104").arg(id)),
              2)
        << "a row for each of the process's items";
}

// ---- saving a proposal -----------------------------------------------------------------------

// A proposal is saved when the buyer leaves its fields, and when the window
// closes; once another buyer awarded the quotation, nothing is saved.
TEST_F(DetalheCotacao, AProposalIsSavedUnlessTheQuotationWasAwardedMeanwhile)
{
    struct Caso
    {
        const char *nome;
        bool premiadaNoMeio;
        bool saiPelaJanela; // leaves by closing the window instead of the field
        // The typed 25, or the 10 set by processo when the award stops the save.
        int prazo;          // stored afterwards
    };
    const Caso casos[] = {
        {"leaving the proposal", false, false, 25},
        {"closing the window", false, true, 25},
        {"leaving after another buyer's award", true, false, 10},
        {"closing after another buyer's award", true, true, 10},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qlonglong numero = processo({{101}, {102}});
        const qlonglong id = idCotacao(numero);
        detalhe(
            numero,
            [&](TF_CotacaoCompraDetalhe &d) {
                auto *prazo = componente<QLineEdit>(d, QStringLiteral("edtPrazoEntrega_1"));
                // Events are processed after setting focus so focus-in handling runs before the
                // text is replaced.
                prazo->setFocus();
                QApplication::processEvents();
                prazo->selectAll();
                QTest::keyClicks(prazo, QStringLiteral("25"));
                // The admin connection writes the award after typing and before any save, as
                // another buyer would.
                if (c.premiadaNoMeio)
                    admin->exec(QStringLiteral("update korva_mat.cotacao_compra_material m set vencedor = 1"
                                               " from korva_mat.cotacao_compra_fornecedor f"
                                               " where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
                                               " and f.ordem = 2 and f.id_cotacao_compra = $1"),
                                {id});
                // Moving focus to DBEdit2, outside the column, is what triggers the save. After
                // the award, the only sign is the information box.
                if (!c.saiPelaJanela) {
                    if (c.premiadaNoMeio)
                        dialogs.expect(BoxKind::Information, DialogResult::Ok,
                                       QStringLiteral("Não é possível alterar os dados, a cotação está encerrada!"));
                    d.DBEdit2->setFocus();
                    QApplication::processEvents();
                }
                // When leaving through the window, no message is queued for the awarded cases.
                d.B_Sair->click();
                EXPECT_FALSE(d.isVisible());
            },
            false);
        EXPECT_EQ(scalar(QStringLiteral("select prazo_entrega from korva_mat.cotacao_compra_fornecedor"
                                        " where id_cotacao_compra = %1 and ordem = 1").arg(id)),
                  c.prazo);
        // No case leaves a transaction open on the window's connection.
        EXPECT_FALSE(database->inTransaction());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// The total follows the terms as the buyer leaves them: freight paid by the
// buyer, a discount in percent, a surcharge in value; and it is saved with them.
TEST_F(DetalheCotacao, TheProposalTotalFollowsItsTermsAndIsSavedWithThem)
{
    const qlonglong numero = processo({{101}});
    const qlonglong id = idCotacao(numero);
    // Items worth 1000 in all.
    admin->exec(QStringLiteral("update korva_mat.cotacao_compra_material m"
                               " set valor_total = case m.codigo_material when 1001 then 400 else 600 end"
                               " from korva_mat.cotacao_compra_fornecedor f"
                               " where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
                               " and f.id_cotacao_compra = $1"),
                {id});
    // The stored value of an expression on the process's single participant row, as text.
    auto gravado = [&](const char *coluna) {
        return texto(QStringLiteral("select %1 from korva_mat.cotacao_compra_fornecedor"
                                    " where id_cotacao_compra = %2").arg(QLatin1String(coluna)).arg(id));
    };
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        auto campo = [&](const char *nome) { return componente<QLineEdit>(d, QStringLiteral("%1_1").arg(QLatin1String(nome))); };
        auto digita = [&](const char *nome, const QString &valor) {
            QLineEdit *e = campo(nome);
            e->setFocus();
            QApplication::processEvents();
            e->selectAll();
            QTest::keyClicks(e, valor);
        };
        auto frete = componente<korva::DBRadioGroup>(d, QStringLiteral("rdgFretePorConta_1"));
        EXPECT_FALSE(campo("edtValorFrete")->isEnabled()) << "freight paid by the supplier";
        // The second option makes the buyer pay the freight, which enables the freight value.
        frete->findChild<QAbstractButton *>(QStringLiteral("rdgFretePorConta_1_1"))->click(); // Destinatário
        EXPECT_TRUE(campo("edtValorFrete")->isEnabled());
        digita("edtValorFrete", QStringLiteral("30"));
        digita("edtDesconto", QStringLiteral("10"));
        digita("edtAcrescimo", QStringLiteral("50"));
        auto *tipo = componente<QComboBox>(d, QStringLiteral("edtTipoAcrescimo_1"));
        // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's pick
        // would send it.
        tipo->setCurrentIndex(1);
        emit tipo->activated(1); // "$"
        d.DBEdit2->setFocus(); // out of the proposal: saved
        QApplication::processEvents();
        // 1000 + 30 freight - 100 (10 %) + 50 surcharge = 980.
        EXPECT_EQ(componente<QLabel>(d, QStringLiteral("txtValorTotal_1"))->text(), QStringLiteral("980,00"));
        EXPECT_EQ(gravado("valor_total"), QStringLiteral("980"));
        // Freight kind F with 30.00, discount kind P with 10.0000, surcharge kind V.
        EXPECT_EQ(gravado("tipo_frete || valor_frete || tipo_desconto || desconto || tipo_acrescimo"),
                  QStringLiteral("F30.00P10.0000V"));

        // Back to the supplier's freight: no freight value, the total without it.
        frete->findChild<QAbstractButton *>(QStringLiteral("rdgFretePorConta_1_0"))->click();
        EXPECT_FALSE(campo("edtValorFrete")->isEnabled());
        // Entering the proposal and leaving it again triggers the save.
        campo("edtDesconto")->setFocus();
        d.DBEdit2->setFocus();
        QApplication::processEvents();
        // Without the freight: 1000 - 100 + 50 = 950.
        EXPECT_EQ(gravado("valor_total"), QStringLiteral("950"));
        // Supplier-paid freight stores its value as 0.00.
        EXPECT_EQ(gravado("tipo_frete || valor_frete"), QStringLiteral("C0.00"));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Invitations go out printed, by e-mail or, where the company uses the web
// page, by a link; the button of the column says which.
TEST_F(DetalheCotacao, SendFormatFollowsTheCompanysWebProcess)
{
    struct Caso
    {
        int empresa;
        const char *guardado;
        const char *mostrado;
        const char *botao;
        bool prazo, anexo; // payment-term button, attachment format
    };
    // Company 1 offers the web, so a stored W or null shows Web. Company 2 does not, so a stored W
    // shows as E-Mail. Printed and e-mail show the payment-term button, and only e-mail shows the
    // attachment format.
    const Caso casos[] = {
        {1, "W", "Web", "Enviar Convite", false, false},
        {1, nullptr, "Web", "Enviar Convite", false, false},
        {1, "I", "Impresso", "Imprimir Proposta", true, false},
        {1, "E", "E-Mail", "Enviar Proposta", true, true},
        {2, "W", "E-Mail", "Enviar Proposta", true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(testing::Message() << c.empresa << " " << (c.guardado ? c.guardado : "null"));
        // One participant, with this stored format, in a process of this company.
        const qlonglong numero = processo({{101, 0, 0, 0, "C", c.guardado}}, c.empresa);
        detalhe(
            numero,
            [&](TF_CotacaoCompraDetalhe &d) {
                auto *combo = componente<QComboBox>(d, QStringLiteral("ComboProposta_1"));
                QStringList escolhas;
                for (int i = 0; i < combo->count(); ++i)
                    escolhas << combo->itemText(i);
                // The Web choice is listed only for company 1.
                EXPECT_EQ(escolhas, c.empresa == 1 ? QStringList({"Impresso", "E-Mail", "Web"})
                                                   : QStringList({"Impresso", "E-Mail"}));
                EXPECT_EQ(combo->currentText(), QString::fromLatin1(c.mostrado));
                EXPECT_EQ(componente<QPushButton>(d, QStringLiteral("btnEnviarProposta_1"))->text(),
                          QString::fromLatin1(c.botao));
                EXPECT_EQ(componente(d, QStringLiteral("btnCadastroPrazoPagamento_1"))->isVisibleTo(&d), c.prazo);
                EXPECT_EQ(componente(d, QStringLiteral("cmbFormatoAnexo_1"))->isVisibleTo(&d), c.anexo);
                // Choosing printed is saved at once.
                combo->setCurrentIndex(0);
                // As with the other combos, activated is sent by hand, since setCurrentIndex does
                // not send it.
                emit combo->activated(0);
                EXPECT_EQ(componente<QPushButton>(d, QStringLiteral("btnEnviarProposta_1"))->text(),
                          QStringLiteral("Imprimir Proposta"));
            },
            true, c.empresa);
        EXPECT_EQ(texto(QStringLiteral("select formato_envio from korva_mat.cotacao_compra_fornecedor"
                                       " where id_cotacao_compra = %1").arg(idCotacao(numero))),
                  QStringLiteral("I"));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// ---- the wait cover -------------------------------------------------------------------------

TEST_F(DetalheCotacao, TheWaitCoverLiesOverItsOwnerAndPaintsAtOnce)
{
    QWidget dono;
    dono.setAutoFillBackground(true);
    QPalette p = dono.palette();
    p.setColor(QPalette::Window, Qt::white);
    dono.setPalette(p);
    dono.resize(500, 320);
    dono.show();
    QApplication::processEvents();
    // The cover is made as a child of dono, black at alpha 170.
    auto *tela = TF_Loading::ExecutaLoading(&dono, QStringLiteral("Carregando dados. Por favor aguarde..."),
                                            Qt::black, 170);
    EXPECT_TRUE(tela->isVisible());
    EXPECT_EQ(tela->geometry(), dono.rect());
    EXPECT_EQ(tela->transparencia(), 170);
    EXPECT_EQ(tela->mensagem(), QStringLiteral("Carregando dados. Por favor aguarde..."));
    // White under black at 170 of 255: dimmed to about a third.
    const QColor canto = dono.grab().toImage().pixelColor(3, 3);
    EXPECT_NEAR(canto.red(), 255 - 170, 3);
    // passos counts animation steps; more than one within 5 seconds means its timer runs.
    EXPECT_TRUE(QTest::qWaitFor([tela] { return tela->passos() > 1; }, 5000)) << "the wheel turns";
    dono.resize(640, 400);
    EXPECT_EQ(tela->geometry(), dono.rect()) << "the cover follows its owner";
    // Deleting the cover takes it out of its owner's children.
    delete tela;
    EXPECT_TRUE(dono.findChildren<TF_Loading *>().isEmpty());
}

TEST_F(DetalheCotacao, TheWindowLoadsUnderTheCoverAndReleasesItAlsoOnAnError)
{
    const qlonglong numero = processo({{101}, {102}});
    // The detail window belongs to the list and exists before Altera, so a hook can be put on its
    // query first.
    TF_CotacaoCompraDetalhe &d = *abreLista().F_CotacaoCompraDetalhe;
    QString mensagemDuranteCarga;
    // Runs during the load; the message is captured only while the cover is shown.
    d.Q_Dados_Empresa.afterOpen = [&](db::Query &) {
        if (d.FLoading && d.FLoading->isVisible())
            mensagemDuranteCarga = d.FLoading->mensagem();
    };
    // FLoading is null again once loading is done.
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &janela) { EXPECT_FALSE(janela.FLoading); });
    EXPECT_EQ(mensagemDuranteCarga, QStringLiteral("Carregando dados. Por favor aguarde..."));

    // A load that fails on the way: the error, the cover gone, the window not left open.
    d.Q_Dados_Empresa.afterOpen = [](db::Query &) { throw std::runtime_error("falha na carga"); };
    ASSERT_TRUE(lista->Q_Maintable.locate({QStringLiteral("numero_processo")}, {numero}));
    lista->B_Altera->click(); // the window takes itself away after the error
    // Cleared so that later openings load normally.
    d.Q_Dados_Empresa.afterOpen = nullptr;
    EXPECT_FALSE(d.isVisible());
    // The one reported error is the exception's text.
    EXPECT_EQ(errors, QStringList{QStringLiteral("falha na carga")});
    EXPECT_FALSE(d.FLoading);
    EXPECT_FALSE(d.findChild<TF_Loading *>());
    // Columns 1 and 2, made by the first opening, remain after the failed load.
    EXPECT_NE(d.slot(2), nullptr) << "the columns made so far stay";
    // The list row is not left being edited.
    EXPECT_FALSE(lista->Q_Maintable.isEditing());
}

// ---- header ---------------------------------------------------------------------------------

TEST_F(DetalheCotacao, F3InTheDeliveryPlaceSearchesOnlyWhileItsButtonIsEnabled)
{
    const qlonglong numero = processo({});
    QString escolhido, descricao;
    int pesquisas = 0;
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        // The search: the place whose code is 3, chosen with OK.
        QTimer::singleShot(0, [&] {
            auto *p = qobject_cast<TF_PesquisaGlobal2 *>(QApplication::activeModalWidget());
            if (!p) {
                ADD_FAILURE() << "no search came up";
                return;
            }
            ++pesquisas;
            EXPECT_TRUE(p->Query.locate({QStringLiteral("Código")}, {3}));
            p->B_OK->click();
        });
        d.DBEdit3->setFocus();
        QTest::keyClick(d.DBEdit3, Qt::Key_F3);
        // Read after keyClick returns, once the search has closed.
        escolhido = d.MainTable->field(QStringLiteral("sequencial_local_entrega")).asString();
        descricao = d.DBText1->text();

        // With b_Local off, F3 must not open the search. This timer counts any search that does
        // come up, so the count must stay at 1.
        d.b_Local->setEnabled(false);
        QTimer::singleShot(0, [&] {
            if (auto *p = qobject_cast<TF_PesquisaGlobal2 *>(QApplication::activeModalWidget())) {
                ++pesquisas;
                p->B_Cancela->click();
            }
        });
        QTest::keyClick(d.DBEdit3, Qt::Key_F3);
        // Lets that timer run even though no modal loop opened.
        QApplication::processEvents();
        d.b_Local->setEnabled(true);
        // The header's place changed, so Sair asks to save; No discards the change. The answer is
        // queued before detalhe clicks Sair.
        dialogs.expect(BoxKind::Confirmation, DialogResult::No,
                       QStringLiteral("Dados alterados. Deseja gravar o registro?"));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(pesquisas, 1);
    EXPECT_EQ(escolhido, QStringLiteral("3"));
    EXPECT_EQ(descricao, QStringLiteral("OBRA DE AMPLIAÇÃO - BARRACÃO 3"));
}

// Passing through code fields without changing them changes nothing: the
// window closes without asking and saves nothing.
TEST_F(DetalheCotacao, LeavingFieldsUntouchedLeavesNothingToSave)
{
    const qlonglong numero = processo({{101}, {102}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        // Focus goes through the header code field, fields of column 1, column 2's freight value
        // and DBEdit2, so each one's leave handling runs.
        for (const QString &nome : {QStringLiteral("DBEdit3"), QStringLiteral("edtLocalEntrega_1"),
                                    QStringLiteral("edtMoeda_1"), QStringLiteral("cmbPrazoPagamento_1"),
                                    QStringLiteral("edtValorFrete_2"), QStringLiteral("DBEdit2")}) {
            QWidget *w = d.findChild<QWidget *>(nome);
            ASSERT_NE(w, nullptr) << nome.toStdString();
            w->setFocus();
            QApplication::processEvents();
        }
        EXPECT_FALSE(d.MainTable->updatesPending());
        for (int n = 1; n <= 2; ++n)
            EXPECT_FALSE(d.slot(n)->Q_Fornecedor().updatesPending()) << n;
        d.B_Sair->click();
        // No confirmation is queued, so Sair must close without asking.
        EXPECT_FALSE(d.isVisible()) << "closed without a question";
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// A buyer who may not change processes of this program looks at the
// proposals and changes none.
TEST_F(DetalheCotacao, WithoutTheRightToChangeTheProposalsAreOnlyShown)
{
    // The no_update flag is set for program 7131, and the window's session is told that program is
    // current, before the process opens.
    admin->exec(QStringLiteral("update korva.direito_programa set no_update = 1"
                               " where usuario = 'ana_souza' and codigo_programa = 7131"));
    database->exec(QStringLiteral("select pkg_korva.set_programa(7131)"));
    const qlonglong numero = processo({{101}, {102}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        EXPECT_TRUE(d.NO_Update);
        for (int n = 1; n <= 2; ++n) {
            SCOPED_TRACE(n);
            EXPECT_FALSE(componente(d, QStringLiteral("edtPrazoEntrega_%1").arg(n))->isEnabled());
            EXPECT_FALSE(componente(d, QStringLiteral("ComboProposta_%1").arg(n))->isEnabled());
            EXPECT_FALSE(componente(d, QStringLiteral("btnExcluiFornecedor_%1").arg(n))->isEnabled());
        }
        // Nothing reaches the rows, even when written into them.
        db::Query &q = d.slot(1)->Q_Fornecedor();
        q.edit();
        q.field(QStringLiteral("prazo_entrega")).setValue(99);
        // The column's save runs, yet the stored 10 from processo stays.
        d.AtualizaDadosFornecedor(1);
    });
    EXPECT_EQ(scalar(QStringLiteral("select prazo_entrega from korva_mat.cotacao_compra_fornecedor"
                                    " where id_cotacao_compra = %1 and ordem = 1").arg(idCotacao(numero))),
              10);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// ---- functions of later versions --------------------------------------------------------------

TEST_F(DetalheCotacao, ButtonsOfLaterVersionsSaySoAndNothingBreaks)
{
    const qlonglong numero = processo({{101}});
    struct Caso
    {
        const char *botao;
        const char *funcao;
    };
    const Caso casos[] = {
        {"btnAdicDocumento_1", "Anexar documento"},
        {"btnExcDocumento_1", "Excluir documento"},
        {"btnObservacao_1", "Alterar Observações"},
    };
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        for (const Caso &c : casos) {
            auto *b = d.findChild<QAbstractButton *>(QString::fromLatin1(c.botao));
            ASSERT_NE(b, nullptr) << c.botao;
            // Forced on, so the click handler runs whatever the window decided.
            b->setEnabled(true); // whatever the state, the button itself never breaks
            // Each click must show the notice naming that function.
            dialogs.expect(BoxKind::Information, DialogResult::Ok,
                           QStringLiteral("%1: esta função ainda não está disponível nesta versão.")
                               .arg(QString::fromUtf8(c.funcao)));
            b->click();
        }
        EXPECT_TRUE(d.isVisible());
    });
    // Every queued notice was shown.
    EXPECT_TRUE(dialogs.allAnswered());
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// ---- returning to the process --------------------------------------------------------------

TEST_F(DetalheCotacao, RelocatingReturnsToTheProcessInEdit)
{
    // Processes before and after the opened one, so the list has other rows to stray to.
    processo({{101}});
    const qlonglong numero = processo({{102}});
    processo({});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        db::Query &q = lista->Q_Maintable;
        // Leaves the edit and moves away, then comes back by locate, before RelocalizaProcesso
        // runs.
        q.cancel();
        q.first();
        ASSERT_TRUE(q.locate({QStringLiteral("numero_processo")}, {numero}));
        d.RelocalizaProcesso();
        // RelocalizaProcesso leaves the list on the same process, in edit.
        EXPECT_EQ(q.field(QStringLiteral("numero_processo")).asInteger(), numero);
        EXPECT_TRUE(q.isEditing());
        // Exactly one korva.clausula_in row with chave 99 and numero 2 exists after relocating.
        EXPECT_EQ(count(QStringLiteral("select count(*) from korva.clausula_in where chave = 99 and numero = 2")), 1)
            << "released processes are listed too";
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

} // namespace
