// The award of a quotation as a buyer drives it in the quotation window:
// "&Obter Vencedor" and its cancellation, a participant made the winner of
// an item with a justification, several winners of an item with their
// quantities; each write whole or not at all, and a screen another buyer
// overtook refused with the sentence that asks to enter again.

#include "detalhe_fixture.h"

#include "award/U_CotacaoCompraDetalheVencedores.h"
#include "award/U_CotacaoCompraDetalheVencedoresJustificativa.h"
#include "quotation/U_CotacaoCompraDetalheJustificativa.h"

#include "db/error.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

namespace {

using korva::BoxKind;
using korva::DialogResult;
using korva::test::detalhe::DetalheCotacao;
using korva::test::detalhe::Participante;

const QString apurado = QStringLiteral("O Vencedor já foi apurado por outro usuário! Por favor, saia e entre "
                                       "novamente neste Processo de Compra para Atualizar sua tela! ");
const QString perguntaApurar = QStringLiteral("Deseja apurar o vencedor deste processo de compra ?");

// Runs `acao` once a modal window of that name is the active one; polls a
// few seconds, and gives up (failing the test) when it never comes.
void quandoJanela(const QString &nome, std::function<void(QWidget &)> acao, int tentativas = 500)
{
    QTimer::singleShot(10, [nome, acao, tentativas] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != nome || !w->isVisible()) {
            if (tentativas > 0)
                quandoJanela(nome, acao, tentativas - 1);
            else
                ADD_FAILURE() << nome.toStdString() << " never came up";
            return;
        }
        QApplication::setActiveWindow(w);
        acao(*w);
        if (w->isVisible())
            w->hide();
    });
}

class Vencedor : public DetalheCotacao
{
protected:
    // A pending process whose participants' proposal totals are their items'
    // (the minimum of participants counts proposals with a total).
    qlonglong cotacao(const std::vector<Participante> &participantes)
    {
        const qlonglong numero = processo(participantes);
        executa(QStringLiteral("update korva_mat.cotacao_compra_fornecedor f set valor_total ="
                               " (select sum(m.valor_total) from korva_mat.cotacao_compra_material m"
                               "   where m.id_cotacao_compra_fornecedor = f.id_cotacao_compra_fornecedor)"
                               " where f.id_cotacao_compra = %1")
                    .arg(idCotacao(numero)));
        return numero;
    }

    // Position of the winners of a material, "1,2", as stored.
    QString vencedores(qlonglong numero, int material)
    {
        return texto(QStringLiteral("select coalesce(string_agg(f.ordem::text, ',' order by f.ordem), '-')"
                                    " from korva_mat.cotacao_compra_material m"
                                    " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                    " where f.id_cotacao_compra = %1 and m.codigo_material = %2 and m.vencedor = 1")
                         .arg(idCotacao(numero))
                         .arg(material));
    }

    QString quantidades(qlonglong numero, int material)
    {
        return texto(QStringLiteral("select string_agg(m.quantidade::text || ':' ||"
                                    " coalesce(m.justificativa_quantidade, '-'), ',' order by f.ordem)"
                                    " from korva_mat.cotacao_compra_material m"
                                    " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                    " where f.id_cotacao_compra = %1 and m.codigo_material = %2")
                         .arg(idCotacao(numero))
                         .arg(material));
    }

    // The audit entries of a window about this process, oldest first.
    QString auditoria(qlonglong numero, const char *form)
    {
        return texto(QStringLiteral("select coalesce(string_agg(action || '|' || observacao, '#' order by id_log_korva),"
                                    " '-') from korva.log_korva where form = '%1'"
                                    " and strpos(observacao, 'Compra: 2026/%2 ') > 0")
                         .arg(QLatin1String(form))
                         .arg(numero));
    }

    void apura(qlonglong numero)
    {
        executa(QStringLiteral("select pkg_cotacao_compra.apurar_vencedor(%1, current_date, 'N')").arg(idCotacao(numero)));
    }

    QPushButton *botao(TF_CotacaoCompraDetalhe &d, const char *nome, int n)
    {
        return componente<QPushButton>(d, QStringLiteral("%1_%2").arg(QLatin1String(nome)).arg(n));
    }

    // A second buyer's connection; once made, the module's "Data_Base" until
    // the test is over (the windows of the first buyer keep their own).
    std::unique_ptr<db::Database> outra;

    static void vaiParaItem(TF_CotacaoCompraDetalhe &d, int material)
    {
        ASSERT_TRUE(d.Q_Material.locate({QStringLiteral("CODIGO_MATERIAL")}, {material}));
    }
};

// "&Obter Vencedor" on a process whose participants all closed their
// proposals, position n quoting flour (1001) at n + 1 and corn meal (1002) at
// n + 2: the rule as the database applies it, the grid and the buttons after.
TEST_F(Vencedor, DeterminingTheWinnersThroughTheWindow)
{
    struct Caso
    {
        const char *nome;
        std::vector<Participante> participantes;
        const char *preparo; // %1: the quotation
        QString recusa;      // the box that stops it, none when it goes through
        const char *farinha, *fuba; // winning positions as stored
        bool erro = false;          // the refusal is an error, shown by the error window
    };
    const Caso casos[] = {
        {"single winner", {{101, 1}, {102, 1}}, "", {}, "1", "1"},
        {"tie: the shorter delivery wins",
         {{101, 1}, {102, 1}},
         "update korva_mat.cotacao_compra_material m set valor_unitario = 2, valor_total = 20, prazo_entrega = 3"
         " from korva_mat.cotacao_compra_fornecedor f where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
         " and f.id_cotacao_compra = %1 and f.ordem = 2 and m.codigo_material = 1001",
         {}, "2", "1"},
        {"tie on price and delivery: the lower position",
         {{101, 1}, {102, 1}},
         "update korva_mat.cotacao_compra_material m set valor_unitario = 2, valor_total = 20"
         " from korva_mat.cotacao_compra_fornecedor f where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
         " and f.id_cotacao_compra = %1 and f.ordem = 2 and m.codigo_material = 1001",
         {}, "1", "1"},
        {"BRC: the cheaper supplier without homologation is passed over",
         {{102, 1}, {101, 1}},
         "update korva_mat.parametro_materiais set utiliza_normativa_brc = 1 where codigo_empresa = 1",
         {}, "2", "2"},
        {"two currencies: fewer dollars cost more reais",
         {{101, 1}, {102, 1}},
         "update korva_mat.cotacao_compra_fornecedor set codigo_moeda = 2 where id_cotacao_compra = %1 and ordem = 2;"
         "update korva_mat.cotacao_compra_material m set valor_unitario = 1, valor_total = 10"
         " from korva_mat.cotacao_compra_fornecedor f where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
         " and f.id_cotacao_compra = %1 and f.ordem = 2",
         {}, "1", "1"},
        {"an item nobody priced",
         {{101, 1}, {102, 1}},
         "update korva_mat.cotacao_compra_material m set valor_unitario = 0, valor_total = 0"
         " from korva_mat.cotacao_compra_fornecedor f where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
         " and f.id_cotacao_compra = %1 and m.codigo_material = 1002",
         QStringLiteral("ATENÇÃO: Não foi digitado valor em nenhuma cotação para o material FUBÁ MIMOSO."), "-", "-"},
        {"fewer participants than the value asks for",
         {{101, 1}, {102, 1}},
         "update korva_mat.parametro_cotacao_participante set quantidade_participante = 3 where id_param_cotacao_participante = 1",
         QStringLiteral("ATENÇÃO. De acordo com o valor das cotações deste processo será necessário haver 3 fornecedores "
                        "participantes. Por favor, adicione mais participantes ao processo para prosseguir"),
         "-", "-", true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qlonglong numero = cotacao(c.participantes);
        if (*c.preparo)
            executa(QString::fromUtf8(c.preparo).replace(QStringLiteral("%1"), QString::number(idCotacao(numero))));
        errors.clear();
        QString legenda, fechar;
        bool cadaItem = false;
        detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
            EXPECT_TRUE(d.b_vencedor->isEnabled());
            EXPECT_EQ(d.b_vencedor->text(), QStringLiteral("&Obter Vencedor"));
            dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, perguntaApurar);
            if (!c.recusa.isEmpty() && !c.erro)
                dialogs.expect(BoxKind::Error, DialogResult::Ok, c.recusa);
            d.b_vencedor->click();
            legenda = d.b_vencedor->text();
            fechar = d.b_FecharCotacao->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
            // Each item shows its winner's position in the grid.
            cadaItem = true;
            for (int r = 0; r < d.Q_Material.recordCount(); ++r)
                cadaItem = cadaItem &&
                           d.Q_Material.valueAt(r, d.Q_Material.field(QStringLiteral("VENCEDOR")).index()).toLongLong() > 0;
        });
        EXPECT_EQ(vencedores(numero, 1001), QLatin1String(c.farinha));
        EXPECT_EQ(vencedores(numero, 1002), QLatin1String(c.fuba));
        const bool apurou = c.recusa.isEmpty();
        EXPECT_EQ(legenda, apurou ? QStringLiteral("Limpar Venced&or") : QStringLiteral("&Obter Vencedor"));
        EXPECT_EQ(fechar, apurou ? QStringLiteral("on") : QStringLiteral("off"));
        EXPECT_EQ(cadaItem, apurou);
        EXPECT_EQ(errors, c.erro ? QStringList{c.recusa} : QStringList{});
        executa(QStringLiteral(
            "update korva_mat.parametro_materiais set utiliza_normativa_brc = 0 where codigo_empresa = 1;"
            "update korva_mat.parametro_cotacao_participante set quantidade_participante = 1"
            " where id_param_cotacao_participante = 1"));
    }
}

// The link dies while the determination writes the winners (a winning
// offer is held by another session): no winner stays, the button still offers the
// determination, and pressed again on the restored connection it makes it.
TEST_F(Vencedor, AConnectionLostWhileTheWinnersAreWrittenLeavesNone)
{
    const qlonglong numero = cotacao({{101, 1}, {102, 1}});
    QString legenda;
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        admin->startTransaction();
        admin->exec(QStringLiteral("select 1 from korva_mat.cotacao_compra_material m"
                                   " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                   " where f.id_cotacao_compra = $1 and f.ordem = 1 and m.codigo_material = 1002"
                                   " for update of m"),
                    {idCotacao(numero)});
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, perguntaApurar);
        const bool derrubou = derrubaAoEsperar([&] { d.b_vencedor->click(); });
        admin->rollback();
        EXPECT_TRUE(derrubou) << "the determination never waited on the offer";
        EXPECT_EQ(vencedores(numero, 1001), QStringLiteral("-"));
        EXPECT_EQ(vencedores(numero, 1002), QStringLiteral("-"));
        EXPECT_EQ(d.b_vencedor->text(), QStringLiteral("&Obter Vencedor"));
        EXPECT_FALSE(d.b_FecharCotacao->isEnabled());

        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, perguntaApurar);
        d.b_vencedor->click();
        EXPECT_TRUE(dialogs.allAnswered());
        legenda = d.b_vencedor->text();
    });
    EXPECT_EQ(legenda, QStringLiteral("Limpar Venced&or"));
    EXPECT_EQ(vencedores(numero, 1001), QStringLiteral("1"));
    EXPECT_EQ(vencedores(numero, 1002), QStringLiteral("1"));
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")))
        << errors.first().toStdString();
}

// A proposal not closed keeps the determination closed; were it asked for,
// the participant is named.
TEST_F(Vencedor, AProposalNotClosedKeepsTheWinnersUndetermined)
{
    const qlonglong numero = cotacao({{101, 1}, {102, 0}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        EXPECT_FALSE(d.b_vencedor->isEnabled());
        dialogs.expect(BoxKind::Error, DialogResult::Ok,
                       QStringLiteral("Os participantes (%1) ainda não encerraram a cotação !")
                           .arg(nomeFornecedor(102).toUpper()));
        korva::runGuarded([&d] { d.b_vencedorClick(); });
    });
    EXPECT_EQ(vencedores(numero, 1001), QStringLiteral("-"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// "Limpar Venced&or": asked, then no winner is left.
TEST_F(Vencedor, CancellingTheDeterminationLeavesNoWinner)
{
    const qlonglong numero = cotacao({{101, 1}, {102, 1}});
    apura(numero);
    QString legenda;
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        EXPECT_EQ(d.b_vencedor->text(), QStringLiteral("Limpar Venced&or"));
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes,
                       QStringLiteral("Deseja cancelar o processo de apuração do vencedor deste processo de compra ?"));
        d.b_vencedor->click();
        legenda = d.b_vencedor->text();
    });
    EXPECT_EQ(legenda, QStringLiteral("&Obter Vencedor"));
    EXPECT_EQ(vencedores(numero, 1001), QStringLiteral("-"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// "Alterar Vencedor" of the second participant on the flour: a reason of 14
// characters besides its blanks is refused and the dialog stays; 15 are
// taken, stored as typed, and the audit entry names both suppliers.
// Cancelling, or answering No, writes nothing.
TEST_F(Vencedor, ChangingTheWinnerNeedsAJustificationOfFifteenCharacters)
{
    using Dialogo = TF_CotacaoCompraDetalheJustificativa;
    const QString pergunta = QStringLiteral("Deseja mudar o vencedor do material FARINHA DE TRIGO TIPO 1 ?");
    const QString quinze = QStringLiteral("  preço com frete  ");
    const qlonglong numero = cotacao({{101, 1}, {102, 1}});
    apura(numero);
    QString rotulo;
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        vaiParaItem(d, 1001);
        // Cancel, then No: nothing changes.
        quandoJanela(QStringLiteral("F_CotacaoCompraDetalheJustificativa"), [&](QWidget &w) {
            auto &j = static_cast<Dialogo &>(w);
            rotulo = j.lblJustificativa->text();
            j.edtJustificativa->setPlainText(quinze);
            j.B_Cancelar->click();
        });
        botao(d, "btnVencedor", 2)->click();
        quandoJanela(QStringLiteral("F_CotacaoCompraDetalheJustificativa"), [&](QWidget &w) {
            auto &j = static_cast<Dialogo &>(w);
            j.edtJustificativa->setPlainText(quinze);
            dialogs.expect(BoxKind::Confirmation, DialogResult::No, pergunta);
            j.B_OK->click();
        });
        botao(d, "btnVencedor", 2)->click();
        EXPECT_EQ(vencedores(numero, 1001), QStringLiteral("1"));

        quandoJanela(QStringLiteral("F_CotacaoCompraDetalheJustificativa"), [&](QWidget &w) {
            auto &j = static_cast<Dialogo &>(w);
            j.edtJustificativa->setPlainText(QStringLiteral("   preço c/ frete   ")); // 14 without the blanks
            dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, pergunta)
                .expect(BoxKind::Error, DialogResult::Ok, QStringLiteral("A justificativa deve ter no minimo 15 caracteres"));
            j.B_OK->click();
            EXPECT_TRUE(j.isVisible());
            EXPECT_EQ(vencedores(numero, 1001), QStringLiteral("1"));
            j.edtJustificativa->setPlainText(quinze);
            dialogs.expect(BoxKind::Confirmation, DialogResult::Yes, pergunta);
            j.B_OK->click();
            EXPECT_FALSE(j.isVisible());
        });
        botao(d, "btnVencedor", 2)->click();
        // The grid shows the new winner at once.
        vaiParaItem(d, 1001);
        EXPECT_EQ(d.Q_Material.field(QStringLiteral("VENCEDOR")).asInteger(), 2);
    });
    EXPECT_EQ(rotulo, QStringLiteral("Digite a justificativa para mudar o vencedor da proposta de compra"));
    EXPECT_EQ(vencedores(numero, 1001), QStringLiteral("2"));
    EXPECT_EQ(vencedores(numero, 1002), QStringLiteral("1"));
    EXPECT_EQ(texto(QStringLiteral("select l.observacao from korva_mat.cotacao_compra_material_log l"
                                   " join korva_mat.cotacao_compra_material m using (id_cotacao_compra_material)"
                                   " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                   " where f.id_cotacao_compra = %1 and l.nome_campo = 'VENCEDOR'")
                  .arg(idCotacao(numero))),
              quinze);
    EXPECT_EQ(auditoria(numero, "F_CotacaoCompraDetalheJustificativa"),
              QStringLiteral("UPDATE|(Alteração) Alterado o Vencedor do Processo de Compra: 2026/%1 (Material: 1001 -"
                             " Vencedor Anterior: 101 - Vencedor Atual: 102)")
                  .arg(numero));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// "Adicionar Vencedor": the winners dialog lists the item's participants;
// the second one marked with the quantity split asks only the winners'
// reason (Cancel offered); more than requested asks both reasons and offers
// no Cancel. Cancelling the reason leaves quantities and winners as they were.
TEST_F(Vencedor, SeveralWinnersOfAnItemWithTheirQuantities)
{
    using Vencedores = TF_CotacaoCompraDetalheVencedores;
    using Justificativa = TF_CotacaoCompraDetalheVencedoresJustificativa;
    struct Caso
    {
        const char *nome;
        const char *primeira, *segunda; // quantities typed (flour, 2,000 kilos requested)
        bool cancela;
        bool pedeQuantidade;
        const char *vencedores, *quantidades, *auditoria;
    };
    const Caso casos[] = {
        {"the reason cancelled", "1500", "500", true, false, "1", "10.0000:-,10.0000:-", "-"},
        {"split within the request", "1500", "500", false, false, "1,2", "1500.0000:-,500.0000:-",
         "UPDATE|(Alteração) Adicionado/Removido Vencedor no Processo de Compra: 2026/%1 (Material: 1001 -"
         " Vencedor(es) Anterior(es): 101,  - Vencedores Atuais: 101, 102, )"},
        {"more than requested", "1500", "600", false, true, "1,2",
         "1500.0000:mais para o estoque,600.0000:mais para o estoque",
         "UPDATE|(Alteração) Adicionado/Removido Vencedor no Processo de Compra: 2026/%1 (Material: 1001 -"
         " Vencedor(es) Anterior(es): 101,  - Vencedores Atuais: 101, 102, )"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qlonglong numero = cotacao({{101, 1}, {102, 1}});
        apura(numero);
        int linhas = -1, altura = -1;
        bool cancelar = false;
        detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
            vaiParaItem(d, 1001);
            QPushButton *adiciona = botao(d, "btnAlteraVencedor", 1);
            ASSERT_TRUE(adiciona->isVisibleTo(&d));
            quandoJanela(QStringLiteral("F_CotacaoCompraDetalheVencedores"), [&](QWidget &w) {
                auto &v = static_cast<Vencedores &>(w);
                linhas = v.Q_Vencedores.recordCount();
                v.Q_Vencedores.first();
                v.Q_Vencedores.edit();
                v.Q_Vencedores.field(QStringLiteral("quantidade")).setAsString(QLatin1String(c.primeira));
                v.Q_Vencedores.post();
                v.Q_Vencedores.next();
                v.Q_Vencedores.edit();
                v.Q_Vencedores.field(QStringLiteral("quantidade")).setAsString(QLatin1String(c.segunda));
                v.Q_Vencedores.field(QStringLiteral("vencedor")).setValue(1);
                quandoJanela(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"), [&](QWidget &jw) {
                    auto &j = static_cast<Justificativa &>(jw);
                    altura = j.height();
                    cancelar = j.B_Cancelar->isVisible();
                    EXPECT_EQ(j.edtJustificativaQuantidade->isVisible(), c.pedeQuantidade);
                    if (c.cancela) {
                        j.edtJustificativaVencedor->setPlainText(QStringLiteral("dividido entre dois"));
                        j.B_Cancelar->click();
                        return;
                    }
                    if (c.pedeQuantidade) {
                        // Both reasons are needed.
                        j.edtJustificativaVencedor->setPlainText(QStringLiteral("dividido entre dois"));
                        dialogs.expect(BoxKind::Error, DialogResult::Ok,
                                       QStringLiteral("É necessário informar a justificativa por informar quantidade "
                                                      "maior que a solicitada!"));
                        j.B_OK->click();
                        EXPECT_TRUE(j.isVisible());
                        j.edtJustificativaQuantidade->setPlainText(QStringLiteral(" mais para o estoque "));
                    } else {
                        dialogs.expect(BoxKind::Error, DialogResult::Ok,
                                       QStringLiteral("É necessário informar a justificativa por adicionar/remover "
                                                      "vencedores no Processo de Compra!"));
                        j.B_OK->click();
                        EXPECT_TRUE(j.isVisible());
                        j.edtJustificativaVencedor->setPlainText(QStringLiteral("dividido entre dois"));
                    }
                    j.B_OK->click();
                });
                v.B_OK->click();
            });
            adiciona->click();
        });
        EXPECT_EQ(linhas, 2);
        EXPECT_EQ(altura, c.pedeQuantidade ? 228 : 150);
        EXPECT_EQ(cancelar, !c.pedeQuantidade);
        EXPECT_EQ(vencedores(numero, 1001), QLatin1String(c.vencedores));
        EXPECT_EQ(quantidades(numero, 1001), QLatin1String(c.quantidades));
        EXPECT_EQ(auditoria(numero, "F_CotacaoCompraDetalheVencedoresJustificativa"),
                  QString::fromUtf8(c.auditoria).arg(numero));
        EXPECT_EQ(vencedores(numero, 1002), QStringLiteral("1"));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Where the company allows one winner per item the button is hidden and,
// pressed all the same, does nothing.
TEST_F(Vencedor, OneWinnerPerItemWhereTheCompanyAllowsNoMore)
{
    executa(QStringLiteral("update korva_mat.parametro_materiais set permite_varios_vencedores = 0 where codigo_empresa = 1"));
    const qlonglong numero = cotacao({{101, 1}, {102, 1}});
    apura(numero);
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        QPushButton *adiciona = botao(d, "btnAlteraVencedor", 1);
        EXPECT_FALSE(adiciona->isVisibleTo(&d));
        adiciona->click(); // no window comes up: a scripted box or a dialog left would fail the test
        EXPECT_EQ(QApplication::activeModalWidget(), &d);
    });
    executa(QStringLiteral("update korva_mat.parametro_materiais set permite_varios_vencedores = 1 where codigo_empresa = 1"));
    EXPECT_EQ(vencedores(numero, 1001), QStringLiteral("1"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Two buyers on one process, each on a connection and a screen of its own.
// The second changes the flour's winner; the first, whose screen still shows
// the old winner, is told to enter again when it changes the winner, clears
// the winners or determines them, and nothing it asked for is written.
TEST_F(Vencedor, AScreenAnotherBuyerOvertookChangesNothing)
{
    const QString quinze = QStringLiteral("melhor prazo de entrega");
    const qlonglong numero = cotacao({{101, 1}, {102, 1}});
    apura(numero);
    std::unique_ptr<TF_CotacaoCompra> outraLista;
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        // The other buyer's screen: its own connection, the module's from now on.
        outra = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        outra->setParams({QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo(user())});
        outra->open();
        outraLista = std::make_unique<TF_CotacaoCompra>();
        outraLista->show();
        ASSERT_TRUE(outraLista->Q_Maintable.locate({QStringLiteral("numero_processo")}, {numero}));
        TF_CotacaoCompraDetalhe &d2 = *outraLista->F_CotacaoCompraDetalhe;
        ASSERT_NE(d2.Q_Material.database(), d.Q_Material.database());
        quandoCarregada(d2, [&] {
            QApplication::setActiveWindow(&d2);
            vaiParaItem(d2, 1001);
            quandoJanela(QStringLiteral("F_CotacaoCompraDetalheJustificativa"), [&](QWidget &w) {
                auto &j = static_cast<TF_CotacaoCompraDetalheJustificativa &>(w);
                j.edtJustificativa->setPlainText(quinze);
                dialogs.expect(BoxKind::Confirmation, DialogResult::Yes);
                j.B_OK->click();
            });
            botao(d2, "btnVencedor", 2)->click();
            d2.B_Sair->click();
        });
        outraLista->B_Altera->click();
        ASSERT_EQ(vencedores(numero, 1001), QStringLiteral("2"));

        // This screen still shows position 1 as the flour's winner.
        QApplication::setActiveWindow(&d);
        vaiParaItem(d, 1001);
        EXPECT_EQ(d.Q_Material.field(QStringLiteral("VENCEDOR")).asInteger(), 1);
        dialogs.expect(BoxKind::Error, DialogResult::Ok, apurado);
        botao(d, "btnVencedor", 1)->click(); // back to the first: refused before any reason is asked
        dialogs.expect(BoxKind::Error, DialogResult::Ok, apurado);
        botao(d, "btnAlteraVencedor", 1)->click();
        // Clearing the winners passes the screen's check (it shows winners, and
        // there are): the database refuses under its lock.
        dialogs.expect(BoxKind::Confirmation, DialogResult::Yes)
            .expect(BoxKind::Error, DialogResult::Ok, apurado);
        d.b_vencedor->click();
    });
    EXPECT_EQ(vencedores(numero, 1001), QStringLiteral("2"));
    EXPECT_EQ(vencedores(numero, 1002), QStringLiteral("1"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from korva.log_korva where strpos(observacao, 'Compra: 2026/%1 ') > 0")
                        .arg(numero)), 1);
    outraLista.reset();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// A screen that showed the winners undetermined while another buyer
// determined them: "&Obter Vencedor" tells so, and determines nothing twice.
TEST_F(Vencedor, ADeterminationAnotherBuyerMadeIsNotMadeAgain)
{
    const qlonglong numero = cotacao({{101, 1}, {102, 1}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        apura(numero);
        dialogs.expect(BoxKind::Error, DialogResult::Ok, apurado);
        d.b_vencedor->click();
        EXPECT_EQ(d.b_vencedor->text(), QStringLiteral("&Obter Vencedor"));
    });
    EXPECT_EQ(vencedores(numero, 1001), QStringLiteral("1"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

} // namespace
