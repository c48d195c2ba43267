// The price grid as a buyer uses it: prices typed into a participant's
// cells and saved when the grid is left, in one call that writes only what
// the buyer changed; taxes by percent or value; the ideal value and each
// offer's distance from it, in one currency or converted; the reasons a
// different quantity needs; prices from contracts; the BRC rule; the hints;
// another user's price kept, a lost connection survived. And the arithmetic
// of items and proposals on its own.

#include "detalhe_fixture.h"
#include "modal.h"

#include "quotation/DicaGrade.h"
#include "quotation/PrecosCotacao.h"
#include "quotation/U_CotacaoCompraDetalheJustificativa.h"
#include "quotation/desk/Recusa.h"
#include "testdb.h"

#include "db/error.h"
#include "db/format.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using korva::BoxKind;
using korva::DialogResult;
using korva::test::detalhe::DetalheCotacao;
using korva::test::detalhe::Participante;
namespace q = korva::quotation;
namespace dk = korva::desk;

db::Decimal dec(const char *texto)
{
    return *db::Decimal::parse(std::string_view(texto));
}

// ---- the arithmetic ---------------------------------------------------------------------

// One table for the screen (while typing) and the server (the save): an
// item total, and that total as the desk compares it.
struct CasoTotal
{
    const char *tipo, *quantidade, *unitario, *ipi, *icms, *st, *desconto, *acrescimo, *total;
};
const CasoTotal casosTotal[] = {
    {"%", "10", "5", "10", "8", "0", "0", "0", "59"}, // 50 plus 18 % of 50
    {"%", "10", "5", "10", "8", "2", "3", "1", "59"}, // plus ST, less discount, plus surcharge
    {"$", "10", "5", "10", "8", "0", "0", "0", "68"}, // the taxes are values, whatever the quantity
    {"$", "1", "5", "10", "8", "0", "0", "0", "23"},
    {"", "10", "5", "10", "8", "0", "0", "0", "68"},           // no type counts as values
    {"%", "3", "1.33333", "0", "0", "0", "0", "0", "3.99999"}, // never rounded
    {"%", "7", "0.12345", "12.5", "0", "0", "0", "0", "0.97216875"},
    {"$", "2", "-5", "0", "0", "0", "0", "0", "-10"},
};

struct CasoConvertido
{
    const char *total, *indice; // no rate: nullptr
    bool converte;
    const char *convertido;     // none: nullptr
};
const CasoConvertido casosConvertido[] = {
    {"100.0045", "1", true, "100.00"},        // rounded to cents, as the winner rule compares
    {"20.0009", "5", true, "100.00"},         // 100.0045 converted: the same total as above
    {"33.3333", "3.3333", true, "111.11"},
    {"0.005", "1", true, "0.01"},             // half away from zero
    {"-0.005", "1", true, "-0.01"},
    {"100.0045", "1", false, "100.0045"},     // one currency: as it is
    {"100.0045", nullptr, false, "100.0045"},
    {"100.0045", nullptr, true, nullptr},     // no rate: does not compete
};

TEST(ContasDaGrade, TheItemTotalTakesTaxesByPercentOrByValue)
{
    for (const CasoTotal &c : casosTotal) {
        const q::OfertaItem o{dec(c.quantidade), dec(c.unitario), QString::fromLatin1(c.tipo),
                              dec(c.ipi),        dec(c.icms),     dec(c.st),
                              dec(c.desconto),   dec(c.acrescimo)};
        EXPECT_EQ(q::totalItem(o), dec(c.total))
            << c.tipo << " " << c.quantidade << " x " << c.unitario;
    }
}

// The same table through the server's routines: the screen and the save
// cannot drift apart.
TEST(ContasDaGrade, TheServerComputesTheSameTotalsAsTheScreen)
{
    PGconn *c = korva::test::TestDatabase::instance().connect();
    auto valor = [c](const QString &sql) {
        PGresult *r = PQexec(c, sql.toUtf8().constData());
        EXPECT_EQ(PQresultStatus(r), PGRES_TUPLES_OK) << PQerrorMessage(c);
        const std::optional<db::Decimal> v =
            PQgetisnull(r, 0, 0) ? std::nullopt : db::Decimal::parse(std::string_view(PQgetvalue(r, 0, 0)));
        PQclear(r);
        return v;
    };
    for (const CasoTotal &t : casosTotal) {
        const q::OfertaItem o{dec(t.quantidade), dec(t.unitario), QString::fromLatin1(t.tipo),
                              dec(t.ipi),        dec(t.icms),     dec(t.st),
                              dec(t.desconto),   dec(t.acrescimo)};
        const auto servidor = valor(
            QStringLiteral("SELECT pkg_cotacao_compra_material.total_item(%1, %2, '%3', %4, %5, %6, %7, %8)")
                .arg(QLatin1String(t.quantidade), QLatin1String(t.unitario), q::tipoImpostoGravado(o.tipoImposto),
                     QLatin1String(t.ipi), QLatin1String(t.icms), QLatin1String(t.st), QLatin1String(t.desconto),
                     QLatin1String(t.acrescimo)));
        ASSERT_TRUE(servidor);
        EXPECT_EQ(*servidor, q::totalItem(o)) << t.tipo << " " << t.quantidade << " x " << t.unitario;
    }
    for (const CasoConvertido &t : casosConvertido) {
        const std::optional<db::Decimal> indice = t.indice ? std::optional(dec(t.indice)) : std::nullopt;
        const auto tela = q::totalConvertido(dec(t.total), indice, t.converte);
        const auto servidor =
            valor(QStringLiteral("SELECT pkg_cotacao_compra_material.total_convertido(%1, %2, %3)")
                      .arg(QLatin1String(t.total), QLatin1String(t.indice ? t.indice : "NULL"),
                           QLatin1String(t.converte ? "true" : "false")));
        const std::optional<db::Decimal> esperado = t.convertido ? std::optional(dec(t.convertido)) : std::nullopt;
        EXPECT_EQ(tela, esperado) << t.total << " x " << (t.indice ? t.indice : "none");
        EXPECT_EQ(servidor, esperado) << t.total << " x " << (t.indice ? t.indice : "none");
    }
    PQfinish(c);
}

// Two offers the winner rule ties (both 100.00 once converted) are both
// ideal on the screen too: unrounded, the second lay 0,0005 % above the first.
TEST(ContasDaGrade, ConvertedOffersRankOnTheScreenAsTheWinnerRuleRanksThem)
{
    const auto a = q::totalConvertido(dec("100.0045"), dec("1"), true);
    const auto b = q::totalConvertido(dec("20.0009"), dec("5"), true);
    const db::Decimal ideal = q::valorIdeal({a, b});
    EXPECT_EQ(ideal, dec("100.00"));
    EXPECT_EQ(q::dicaPercentual(q::percentualAcimaDoIdeal(a, ideal)), QStringLiteral("Valor Ideal"));
    EXPECT_EQ(q::dicaPercentual(q::percentualAcimaDoIdeal(b, ideal)), QStringLiteral("Valor Ideal"));
}

TEST(ContasDaGrade, TheTaxTypeIsPercentValueOrNothing)
{
    struct Caso
    {
        const char *texto;
        bool valido;
        const char *gravado;
    };
    const Caso casos[] = {
        {"%", true, "P"}, {"$", true, "V"}, {"", true, "V"}, {"x", false, "V"}, {"%%", false, "V"}};
    for (const Caso &c : casos) {
        EXPECT_EQ(q::tipoImpostoValido(QString::fromLatin1(c.texto)), c.valido) << c.texto;
        EXPECT_EQ(q::tipoImpostoGravado(QString::fromLatin1(c.texto)), QLatin1String(c.gravado))
            << c.texto;
    }
}

TEST(ContasDaGrade, TheIdealValueIsTheLowestOfferAndTheOthersLieAboveIt)
{
    using Opt = std::optional<db::Decimal>;
    struct Caso
    {
        const char *nome;
        std::vector<Opt> convertidos;
        const char *ideal;
        std::vector<QString> dicas;
    };
    const Caso casos[] = {
        {"100 and 125",
         {dec("100"), dec("125")},
         "100",
         {"Valor Ideal", "25,00% maior que o ideal"}},
        {"nobody priced", {dec("0"), dec("0")}, "0", {"", ""}},
        {"one offer", {dec("0"), dec("80")}, "80", {"", "Valor Ideal"}},
        {"a currency without its rate does not compete",
         {Opt(), dec("90"), dec("120")},
         "90",
         {"", "Valor Ideal", "33,33% maior que o ideal"}},
        {"ties are all ideal", {dec("50.5"), dec("50.50")}, "50.5", {"Valor Ideal", "Valor Ideal"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const db::Decimal ideal = q::valorIdeal(c.convertidos);
        EXPECT_EQ(ideal, dec(c.ideal));
        for (size_t i = 0; i < c.convertidos.size(); ++i)
            EXPECT_EQ(q::dicaPercentual(q::percentualAcimaDoIdeal(c.convertidos[i], ideal)),
                      c.dicas[i])
                << i;
    }
    // An ideal value that has moved on (typed, not yet saved) may lie above an offer.
    EXPECT_EQ(q::dicaPercentual(dec("-10")), QStringLiteral("10,00% menor que o ideal"));
    EXPECT_EQ(*q::percentualAcimaDoIdeal(dec("125"), dec("100")), dec("25"));
}

TEST(ContasDaGrade, TheProposalTotalIsFreightItemsSurchargeLessDiscount)
{
    struct Caso
    {
        const char *itens, *frete, *desconto, *tipoDesconto, *acrescimo, *tipoAcrescimo, *total;
    };
    const Caso casos[] = {
        {"1000", "30", "10", "%", "50", "$", "980"}, // 30 + 1000 + 50 - 100
        {"1000", "0", "0", "%", "0", "%", "1000"},   // no discount, whatever its type
        {"1000", "0", "100", "$", "5", "%", "950"},
        {"0", "15", "10", "%", "0", "$", "15"}, // no items: the freight alone
        {"33.33", "0", "3", "%", "0", "$", "32.3301"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(q::totalProposta(dec(c.itens), dec(c.frete), dec(c.desconto),
                                   QString::fromLatin1(c.tipoDesconto), dec(c.acrescimo),
                                   QString::fromLatin1(c.tipoAcrescimo)),
                  dec(c.total))
            << c.itens << " " << c.desconto << c.tipoDesconto << " " << c.acrescimo
            << c.tipoAcrescimo;
}

// ---- the grid in the window ------------------------------------------------------------------

class GradePrecos : public DetalheCotacao
{
protected:
    // The offer of a position for a material, as stored: "column=value;..."
    QString oferta(qlonglong numero, int ordem, int material, const char *colunas)
    {
        // The offer's columns are named with m. (the participant has totals too).
        return texto(
            QStringLiteral(
                "select concat_ws(';', %1) from korva_mat.cotacao_compra_material m"
                " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                " where f.id_cotacao_compra = %2 and f.ordem = %3 and m.codigo_material = %4")
                .arg(QLatin1String(colunas))
                .arg(idCotacao(numero))
                .arg(ordem)
                .arg(material));
    }

    static korva::DataGrid *grade(TF_CotacaoCompraDetalhe &d, int n)
    {
        return d.findChild<korva::DataGrid *>(QStringLiteral("cxGridFor_%1").arg(n));
    }

    // The cell of `campo` (without the position) of participant n's grid, on the row of `material`.
    static QModelIndex celula(TF_CotacaoCompraDetalhe &d, int n, const char *campo, int material)
    {
        korva::DataGrid *g = grade(d, n);
        const int linha = linhaDe(d, material);
        return g->model()->index(
            linha,
            g->model()->columnOfField(QStringLiteral("%1_%2").arg(QLatin1String(campo)).arg(n)));
    }

    static int linhaDe(TF_CotacaoCompraDetalhe &d, int material)
    {
        const int codigo = d.Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).index();
        for (int r = 0; r < d.Q_Material.recordCount(); ++r)
            if (d.Q_Material.valueAt(r, codigo).value<db::Decimal>() == db::Decimal(material))
                return r;
        ADD_FAILURE() << "no row of material " << material;
        return -1;
    }

    // Types into a cell as a buyer does: the first key opens the cell's
    // editor, the rest go to it, Enter keeps the text and moves on.
    static void digita(TF_CotacaoCompraDetalhe &d, int n, const char *campo, int material,
                       const QString &texto)
    {
        QTableView *v = grade(d, n)->view();
        v->setFocus();
        v->setCurrentIndex(celula(d, n, campo, material));
        QApplication::processEvents();
        QTest::keyClick(v, texto.at(0).toLatin1());
        QWidget *editor = QApplication::focusWidget();
        ASSERT_NE(editor, v) << "the cell did not open for typing";
        auto *linha = qobject_cast<QLineEdit *>(editor);
        ASSERT_NE(linha, nullptr);
        QTest::keyClicks(linha, texto.mid(1));
        QTest::keyClick(linha, Qt::Key_Return);
        QApplication::processEvents();
    }

    // Leaving the grids for the description: the item row is saved.
    static void saiDaGrade(TF_CotacaoCompraDetalhe &d)
    {
        d.DBEdit2->setFocus();
        QApplication::processEvents();
    }

    static QString textoCelula(TF_CotacaoCompraDetalhe &d, int n, const char *campo, int material)
    {
        return celula(d, n, campo, material).data().toString();
    }
};

// Position n quotes flour (1001) at n + 1 and corn meal (1002) at n + 2, ten
// of each. The first participant's flour, the lowest offer, goes up to 7.5.
TEST_F(GradePrecos, APriceTypedIsSavedAloneAndTheItemIsComparedAgain)
{
    const qlonglong numero = processo({{101}, {102}, {103}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        korva::QueryModel *ideal = d.cxGrid5DBTableView1->model();
        EXPECT_EQ(ideal->footerText(0), QStringLiteral("50,00"))
            << "20 for flour, 30 for corn meal";
        digita(d, 1, "VALOR_UNITARIO", 1001, QStringLiteral("7,5"));
        EXPECT_TRUE(d.Q_Material.isEditing());
        saiDaGrade(d);
        EXPECT_FALSE(d.Q_Material.isEditing());
        EXPECT_EQ(textoCelula(d, 1, "VALOR_TOTAL", 1001), QStringLiteral("75,00"));
        // Flour: 75, 30 and 40; the second participant's is the ideal value now.
        const int r = linhaDe(d, 1001);
        auto valor = [&](const char *campo) {
            return d.Q_Material.valueAt(r, d.Q_Material.field(QLatin1String(campo)).index())
                .value<db::Decimal>();
        };
        EXPECT_EQ(valor("MENOR_VALOR"), db::Decimal(30));
        EXPECT_EQ(valor("PERCENTUAL_MENOR_VALOR_1"), db::Decimal(150));
        EXPECT_EQ(valor("PERCENTUAL_MENOR_VALOR_2"), db::Decimal(0));
        EXPECT_EQ(ideal->footerText(0), QStringLiteral("60,00"));
        // The proposal total follows: 75 for flour and 30 for corn meal.
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("txtValorTotal_1"))->text(),
                  QStringLiteral("105,00"));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(oferta(numero, 1, 1001, "m.valor_unitario, m.valor_total"),
              QStringLiteral("7.50000;75.0000"));
    EXPECT_EQ(oferta(numero, 2, 1001, "m.valor_unitario, m.valor_total"),
              QStringLiteral("3.00000;30.0000"));
    EXPECT_EQ(oferta(numero, 3, 1001, "m.valor_unitario, m.valor_total"),
              QStringLiteral("4.00000;40.0000"));
    EXPECT_EQ(
        scalar(
            QStringLiteral(
                "select count(*) from korva_mat.cotacao_compra_material_log l"
                " join korva_mat.cotacao_compra_material m using (id_cotacao_compra_material)"
                " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                " where f.id_cotacao_compra = %1")
                .arg(idCotacao(numero))),
        1)
        << "one offer changed, one column: one log row";
    EXPECT_EQ(scalar(QStringLiteral("select valor_total from korva_mat.cotacao_compra_fornecedor"
                                    " where id_cotacao_compra = %1 and ordem = 1")
                         .arg(idCotacao(numero))),
              105)
        << "the proposal is saved when the window closes";
}

// The tax type of a cell: "%" makes IPI and ICMS percentages, "$" or
// nothing values (stored as 'V'); any other text is refused and nothing is
// written.
TEST_F(GradePrecos, TheTaxTypeIsPercentOrValueAndNothingElse)
{
    struct Caso
    {
        const char *tipo;
        const char *gravado; // tipo_imposto and valor_total as stored afterwards
        bool recusado;
    };
    const Caso casos[] = {
        {"x", "V;68.0000", true},
        {"%", "P;59.0000", false}, // 10 x 5 = 50, plus 18 % of it
        {"", "V;68.0000", false},  // 50 plus IPI 10 and ICMS 8 as values
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.tipo);
        const qlonglong numero = processo({{101}});
        executa(
            QStringLiteral("update korva_mat.cotacao_compra_material m set valor_unitario = 5, "
                           "valor_imposto = 10,"
                           " percentual_icms = 8, tipo_imposto = 'V', valor_total = 68"
                           " from korva_mat.cotacao_compra_fornecedor f"
                           " where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
                           " and f.id_cotacao_compra = %1 and m.codigo_material = 1001")
                .arg(idCotacao(numero)));
        detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
            // What the cell's list writes when a text is chosen in it.
            grade(d, 1)->view()->setFocus();
            QApplication::processEvents();
            grade(d, 1)->model()->setData(celula(d, 1, "TIPO_IMPOSTO", 1001),
                                          QString::fromLatin1(c.tipo));
            if (c.recusado)
                dialogs.expect(
                    BoxKind::Error, DialogResult::Ok,
                    QStringLiteral(
                        "Tipo imposto inválido. Os valores permitidos são \"%\" e \"$\" !"));
            saiDaGrade(d);
            EXPECT_EQ(d.Q_Material.isEditing(), c.recusado) << "a refused row stays as typed";
            d.Q_Material.cancel();
        });
        EXPECT_EQ(oferta(numero, 1, 1001, "m.tipo_imposto, m.valor_total"),
                  QLatin1String(c.gravado));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Another user (the supplier on the web page) saves a price after the
// buyer opened the quotation: the buyer's save of another offer keeps it;
// the buyer's change of that same price is refused, and nothing of the row
// is written.
TEST_F(GradePrecos, APriceAnotherUserSavedMeanwhileIsNeverOverwritten)
{
    const qlonglong numero = processo({{101}, {102}});
    const QString outro =
        QStringLiteral("update korva_mat.cotacao_compra_material m set valor_unitario = 9,"
                       " valor_total = 90 from korva_mat.cotacao_compra_fornecedor f"
                       " where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
                       " and f.id_cotacao_compra = %1 and f.ordem = 2 and m.codigo_material = 1001")
            .arg(idCotacao(numero));
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        executa(outro); // committed by the other connection while the window shows 3
        // ... and the brand of the offer the buyer is about to price.
        executa(QStringLiteral("update korva_mat.cotacao_compra_material m set marca = 'DA WEB'"
                               " from korva_mat.cotacao_compra_fornecedor f"
                               " where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
                               " and f.id_cotacao_compra = %1 and f.ordem = 1 and m.codigo_material = 1001")
                    .arg(idCotacao(numero)));
        digita(d, 1, "VALOR_UNITARIO", 1001, QStringLiteral("6"));
        saiDaGrade(d);
        EXPECT_FALSE(d.Q_Material.isEditing());
        EXPECT_EQ(oferta(numero, 1, 1001, "m.valor_unitario, m.marca"), QStringLiteral("6.00000;DA WEB"));
        EXPECT_EQ(textoCelula(d, 1, "MARCA", 1001), QStringLiteral("DA WEB"))
            << "the saved offer comes back as stored, the column the buyer did not touch too";
        EXPECT_EQ(textoCelula(d, 1, "VALOR_TOTAL", 1001), QStringLiteral("60,00"));
        EXPECT_FALSE(d.Q_Material.isEditing());
        EXPECT_EQ(oferta(numero, 2, 1001, "m.valor_unitario, m.valor_total"),
                  QStringLiteral("9.00000;90.0000"))
            << "the other user's price survives the save";

        // The brand and the price of that offer: the price is the other user's.
        digita(d, 2, "MARCA", 1001, QStringLiteral("NOVA"));
        digita(d, 2, "VALOR_UNITARIO", 1001, QStringLiteral("4"));
        saiDaGrade(d);
        EXPECT_TRUE(d.Q_Material.isEditing()) << "the typing stays to be looked at";
        d.Q_Material.cancel();
    });
    EXPECT_EQ(
        errors,
        QStringList{QStringLiteral(
                        "O campo Valor Unitário da oferta de %1 para o material FARINHA DE TRIGO "
                        "TIPO 1 foi alterado "
                        "por outro usuário depois que a tela foi aberta (agora: 9). Nada foi "
                        "gravado. Por favor, "
                        "saia e entre novamente neste Processo de Compra para Atualizar sua tela! ")
                        .arg(nomeFornecedor(102))});
    EXPECT_EQ(oferta(numero, 2, 1001, "m.valor_unitario, coalesce(m.marca, '-')"),
              QStringLiteral("9.00000;-"))
        << "nothing of the offer";
}

// The connection dies while the save waits on the quotation (another
// transaction holds it). The unit typed over the item goes into every
// participant's offer: none of them is written, the row keeps what the
// buyer typed, and the next save writes it over the restored connection.
TEST_F(GradePrecos, AConnectionLostDuringTheSaveWritesNothingAndKeepsTheTyping)
{
    const qlonglong numero = processo({{101}, {102}, {103}});
    const qlonglong id = idCotacao(numero);
    auto unidades = [&] {
        return texto(
            QStringLiteral(
                "select string_agg(m.codigo_unidade_medida, ',' order by f.ordem)"
                " from korva_mat.cotacao_compra_material m"
                " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                " where f.id_cotacao_compra = %1 and m.codigo_material = 1001")
                .arg(id));
    };
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        QTableView *itens = d.cxGridDBTableView5->view();
        itens->setFocus();
        itens->setCurrentIndex(d.cxGridDBTableView5->model()->index(
            linhaDe(d, 1001),
            d.cxGridDBTableView5->model()->columnOfField(QStringLiteral("CODIGO_UNIDADE_MEDIDA"))));
        QTest::keyClick(itens, 'S');
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("C"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_TRUE(d.Q_Material.isEditing());

        admin->startTransaction();
        admin->exec(
            QStringLiteral(
                "select 1 from korva_mat.cotacao_compra where id_cotacao_compra = $1 for update"),
            {id});
        const bool derrubou = derrubaAoEsperar([&] { saiDaGrade(d); });
        admin->rollback();
        EXPECT_TRUE(derrubou) << "the save never waited on the quotation";
        EXPECT_TRUE(d.Q_Material.isEditing());
        EXPECT_EQ(d.Q_Material.field(QStringLiteral("CODIGO_UNIDADE_MEDIDA")).asString(),
                  QStringLiteral("SC"));
        EXPECT_EQ(unidades(), QStringLiteral("KG,KG,KG"));

        d.AtualizaDadosMateriais(); // saved again, as the buyer would
        EXPECT_FALSE(d.Q_Material.isEditing());
    });
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(
        errors.first().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida")))
        << errors.first().toStdString();
    EXPECT_EQ(unidades(), QStringLiteral("SC,SC,SC"));
}

// Participants quoting in two currencies compare at the rates of the
// opening date; a currency without a rate up to that date is named with
// the date, and its offers stay out of the comparison.
TEST_F(GradePrecos, OffersInAnotherCurrencyCompareAtTheRateOfTheOpeningDate)
{
    executa(QStringLiteral("insert into korva_fin.indice (codigo_indice, descricao, cifra)"
                           " values (9, 'MOEDA SEM COTAÇÃO', 'M$') on conflict do nothing"));
    for (int moeda : {2, 9}) {
        SCOPED_TRACE(moeda);
        const qlonglong numero = processo({{101}, {102}});
        const qlonglong id = idCotacao(numero);
        executa(QStringLiteral("update korva_mat.cotacao_compra_fornecedor set codigo_moeda = %1"
                               " where id_cotacao_compra = %2 and ordem = 2")
                    .arg(moeda)
                    .arg(id));
        // The dollar's rate of today, as the routine answers it.
        const QString taxa =
            moeda == 2 ? texto(QStringLiteral("select korva_fin.valor_indice(2, current_date)"))
                       : QString();
        if (moeda == 9)
            dialogs.expect(
                BoxKind::Warning, DialogResult::Ok,
                QStringLiteral(
                    "Não há cotação da moeda 9 - MOEDA SEM COTAÇÃO em %1 nem em data anterior. "
                    "Cadastre a cotação da moeda para comparar os valores.\n"
                    "Os valores nesta moeda não entram na comparação de preços até que a "
                    "cotação seja cadastrada.")
                    .arg(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))));
        detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
            auto valor = [&d](const char *campo) {
                return d.Q_Material.valueAt(linhaDe(d, 1001),
                                            d.Q_Material.field(QLatin1String(campo)).index());
            };
            // Flour: 20 in reais against 30 in the other currency.
            if (moeda == 2) {
                const db::Decimal convertido =
                    (db::Decimal(30) * dec(taxa.toLatin1().constData())).rounded(2);
                EXPECT_EQ(valor("VALOR_TOTAL_CONVERTIDO_2").value<db::Decimal>(), convertido);
                EXPECT_EQ(valor("MENOR_VALOR").value<db::Decimal>(), db::Decimal(20));
                EXPECT_EQ(valor("PERCENTUAL_MENOR_VALOR_2").value<db::Decimal>(),
                          ((convertido - db::Decimal(20)) * db::Decimal(100))
                              .divided(db::Decimal(20), 10));
            } else {
                EXPECT_TRUE(valor("VALOR_TOTAL_CONVERTIDO_2").isNull());
                EXPECT_TRUE(valor("PERCENTUAL_MENOR_VALOR_2").isNull());
                EXPECT_EQ(valor("MENOR_VALOR").value<db::Decimal>(), db::Decimal(20));
            }
            // Ten at 1 in the other currency: below 20 in number, above it converted (or out of
            // it).
            digita(d, 2, "VALOR_UNITARIO", 1001, QStringLiteral("1"));
            saiDaGrade(d);
            EXPECT_EQ(valor("MENOR_VALOR").value<db::Decimal>(), db::Decimal(20));
            EXPECT_EQ(valor("VALOR_TOTAL_CONVERTIDO_2").isNull(), moeda == 9);
            EXPECT_EQ(valor("PERCENTUAL_MENOR_VALOR_1").value<db::Decimal>(), db::Decimal(0));
        });
        EXPECT_EQ(oferta(numero, 2, 1001, "m.valor_total"), QStringLiteral("10.0000"))
            << "saved in its own currency";
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// An offered quantity other than the requested one (2,000 kilos of flour)
// needs the buyer's reason of at least 15 characters, written with the offer
// once the save goes through; without one the quantity goes back. Offering
// the requested quantity again takes a stored reason away.
TEST_F(GradePrecos, AQuantityOtherThanTheRequestedNeedsAReason)
{
    using Dialogo = TF_CotacaoCompraDetalheJustificativa;
    const QString pergunta = QStringLiteral(
        "Deseja realmente informar uma quantidade diferente da solicitada do material "
        "FARINHA DE TRIGO TIPO 1 ?");
    struct Caso
    {
        const char *nome;
        const char *quantidade;
        std::function<void(Dialogo &, korva::ScriptedDialogs &)>
            responde;        // none: no question at all
        const char *gravado; // quantity;reason;dated today;user
    };
    const Caso casos[] = {
        {"fourteen characters, then more", "12",
         [&pergunta](Dialogo &j, korva::ScriptedDialogs &caixas) {
             j.edtJustificativa->setPlainText(QStringLiteral("  curta de mais!  "));
             caixas.expect(BoxKind::Confirmation, DialogResult::Yes, pergunta)
                 .expect(BoxKind::Error, DialogResult::Ok,
                         QStringLiteral("A justificativa deve ter no mínimo 15 caracteres"));
             j.B_OK->click();
             EXPECT_TRUE(j.isVisible()) << "the reason stays to be completed";
             j.edtJustificativa->setPlainText(QStringLiteral("  o fornecedor tem só 12 sacos  "));
             caixas.expect(BoxKind::Confirmation, DialogResult::Yes, pergunta);
             j.B_OK->click();
         },
         "12.0000;o fornecedor tem só 12 sacos;t;ana_souza"},
        {"a blank reason, then cancelled", "12",
         [&pergunta](Dialogo &j, korva::ScriptedDialogs &caixas) {
             j.edtJustificativa->setPlainText(QStringLiteral("   "));
             caixas.expect(BoxKind::Confirmation, DialogResult::Yes, pergunta)
                 .expect(BoxKind::Error, DialogResult::Ok,
                         QStringLiteral("É necessário informar a justificativa!"));
             j.B_OK->click();
             j.B_Cancelar->click();
         },
         "10.0000;-;f;-"},
        {"no to the question", "12",
         [&pergunta](Dialogo &j, korva::ScriptedDialogs &caixas) {
             j.edtJustificativa->setPlainText(QStringLiteral("o fornecedor tem só 12 sacos"));
             caixas.expect(BoxKind::Confirmation, DialogResult::No, pergunta);
             j.B_OK->click();
         },
         "10.0000;-;f;-"},
        {"the requested quantity again", "2000", nullptr, "2000.0000;-;f;-"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const qlonglong numero = processo({{101}, {102}});
        executa(QStringLiteral(
                    "update korva_mat.cotacao_compra_material m set justificativa_quantidade ="
                    " 'dada antes por outro comprador', data_justificativa_qtd = current_date - 3,"
                    " usuario_justificativa_qtd = 'bruno_lima' from "
                    "korva_mat.cotacao_compra_fornecedor f"
                    " where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
                    " and f.id_cotacao_compra = %1 and f.ordem = 1 and m.codigo_material = 1001"
                    " and %2")
                    .arg(idCotacao(numero))
                    .arg(c.responde ? "false" : "true"));
        QString titulo;
        bool perguntou = false;
        detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
            digita(d, 1, "QUANTIDADE_COMPRA", 1001, QString::fromLatin1(c.quantidade));
            auto espera = korva::test::whenModalShown([&](QWidget *w) {
                auto *j = qobject_cast<Dialogo *>(w);
                if (!j)
                    return;
                perguntou = true;
                titulo = j->windowTitle();
                c.responde(*j, dialogs);
            });
            saiDaGrade(d);
            *espera = false;
            EXPECT_FALSE(d.Q_Material.isEditing());
        });
        EXPECT_EQ(perguntou, bool(c.responde));
        if (c.responde)
            EXPECT_EQ(titulo, QStringLiteral("Justificativa - %1").arg(nomeFornecedor(101)));
        EXPECT_EQ(oferta(numero, 1, 1001,
                         "m.quantidade_compra, coalesce(m.justificativa_quantidade, '-'),"
                         " coalesce(m.data_justificativa_qtd = current_date, false),"
                         " coalesce(m.usuario_justificativa_qtd, '-')"),
                  QString::fromUtf8(c.gravado));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// A price that came from a supplier contract in force goes back to the
// contract's; the rest of the offer is saved.
TEST_F(GradePrecos, AContractPriceGoesBackAndTheRestIsSaved)
{
    const qlonglong numero = processo({{101}, {102}});
    const qlonglong contrato = scalar(QStringLiteral(
        "insert into korva_mat.contrato_fornecedor (codigo_fornecedor, codigo_empresa, "
        "data_validade, situacao)"
        " values (101, 1, current_date + 30, 'A') returning id_contrato_fornecedor"));
    const qlonglong item =
        scalar(QStringLiteral("insert into korva_mat.contrato_fornecedor_item"
                              " (id_contrato_fornecedor, codigo_material, valor_unitario)"
                              " values (%1, 1001, 2) returning id_contrato_fornecedor_item")
                   .arg(contrato));
    executa(QStringLiteral(
                "update korva_mat.cotacao_compra_material m set id_contrato_fornecedor_item = %1"
                " from korva_mat.cotacao_compra_fornecedor f"
                " where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor"
                " and f.id_cotacao_compra = %2 and f.ordem = 1 and m.codigo_material = 1001")
                .arg(item)
                .arg(idCotacao(numero)));
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        digita(d, 1, "VALOR_UNITARIO", 1001, QStringLiteral("9"));
        digita(d, 1, "MARCA", 1001, QStringLiteral("DO CONTRATO"));
        dialogs.expect(BoxKind::Error, DialogResult::Ok,
                       QStringLiteral("Não é possível alterar o valor do item, pois o mesmo é de "
                                      "origem de um contrato!"));
        saiDaGrade(d);
        EXPECT_EQ(textoCelula(d, 1, "VALOR_UNITARIO", 1001), QStringLiteral("2,00000"));
    });
    executa(QStringLiteral(
                "delete from korva_mat.contrato_fornecedor where id_contrato_fornecedor = %1")
                .arg(contrato));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(oferta(numero, 1, 1001, "m.valor_unitario, m.marca"),
              QStringLiteral("2.00000;DO CONTRATO"));
}

// With the BRC rule enforced and an item of the quotation tracked by it,
// the prices of an item it does not track are refused.
TEST_F(GradePrecos, WithTheBrcRuleAnUntrackedItemTakesNoPrices)
{
    executa(QStringLiteral(
        "update korva_mat.parametro_materiais set utiliza_normativa_brc = 1 where codigo_empresa = "
        "1;"
        "update korva_mat.material set id_tipo_material_brc = null where codigo_material = 1001"));
    const qlonglong numero = processo({{101}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        EXPECT_TRUE(d.imgBRCFOOD->isVisibleTo(&d));
        EXPECT_EQ(d.FItensRastreados, 1);
        digita(d, 1, "VALOR_UNITARIO", 1001, QStringLiteral("9"));
        dialogs.expect(
            BoxKind::Error, DialogResult::Ok,
            QStringLiteral(
                "ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não "
                "rastreado. Por favor verifique."));
        saiDaGrade(d);
        EXPECT_TRUE(d.Q_Material.isEditing());
        d.Q_Material.cancel();
        digita(d, 1, "VALOR_UNITARIO", 1002, QStringLiteral("9")); // the tracked one
        saiDaGrade(d);
        EXPECT_FALSE(d.Q_Material.isEditing());
    });
    executa(QStringLiteral(
        "update korva_mat.parametro_materiais set utiliza_normativa_brc = 0 where codigo_empresa = "
        "1;"
        "update korva_mat.material set id_tipo_material_brc = 1 where codigo_material = 1001"));
    EXPECT_EQ(oferta(numero, 1, 1001, "m.valor_unitario"), QStringLiteral("2.00000"));
    EXPECT_EQ(oferta(numero, 1, 1002, "m.valor_unitario"), QStringLiteral("9.00000"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// The pointer over a grid shows a hint about the cell it rests on, read
// where that row lies: the current row stays, a row being typed stays
// unsaved, no box comes up; the hint goes after the pause.
TEST_F(GradePrecos, AHintShowsWhatTheCellIsWithoutMovingOrSaving)
{
    const qlonglong numero = processo({{101}, {102}, {103}});
    const QString solicitante =
        texto(QStringLiteral("select codigo_funcionario || ' - ' || nome"
                             " from korva_rh.funcionario where codigo_funcionario = 3"));
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        digita(d, 1, "VALOR_UNITARIO", 1002, QStringLiteral("8")); // corn meal in typing
        const int milho = linhaDe(d, 1002), trigo = linhaDe(d, 1001);
        auto passa = [&d](korva::DataGrid *g, int linha, int coluna) {
            QWidget *vp = g->view()->viewport();
            const QPoint pos = g->view()->visualRect(g->model()->index(linha, coluna)).center();
            QMouseEvent ev(QEvent::MouseMove, QPointF(pos), QPointF(vp->mapToGlobal(pos)),
                           Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &ev);
            return d.dica()->isVisible() ? d.dica()->texto() : QString();
        };
        korva::QueryModel *itens = d.cxGridDBTableView5->model();
        EXPECT_EQ(
            passa(d.cxGridDBTableView5, trigo,
                  itens->columnOfField(QStringLiteral("NOME_MATERIAL"))),
            QStringLiteral("Código: 1001\nDescrição: FARINHA DE TRIGO TIPO 1\n\nSolicitante: %1\n"
                           "Marca Solicitada: ")
                .arg(solicitante));
        // Over a participant's prices, while its price column is the focused one.
        korva::DataGrid *g2 = grade(d, 2);
        const int unitario2 = g2->model()->columnOfField(QStringLiteral("VALOR_UNITARIO_2"));
        EXPECT_EQ(passa(g2, trigo, unitario2), QString()) << "the first column is focused: no hint";
        g2->setCurrentColumn(unitario2);
        EXPECT_EQ(passa(g2, trigo, unitario2),
                  QStringLiteral("50,00% maior que o ideal")); // 30 against 20
        korva::DataGrid *g1 = grade(d, 1);
        g1->setCurrentColumn(g1->model()->columnOfField(QStringLiteral("VALOR_TOTAL_1")));
        EXPECT_EQ(passa(g1, trigo, g1->model()->columnOfField(QStringLiteral("VALOR_UNITARIO_1"))),
                  QStringLiteral("Valor Ideal"));
        EXPECT_EQ(d.Q_Material.currentRow(), milho) << "the hover moved the current row";
        EXPECT_TRUE(d.Q_Material.isEditing()) << "the hover saved the row being typed";
        EXPECT_EQ(oferta(numero, 1, 1002, "m.valor_unitario"), QStringLiteral("3.00000"));

        d.Timer1->setInterval(20);
        passa(g2, milho, unitario2);
        EXPECT_TRUE(d.FHintDisplayed);
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.dica()->isVisible(); }, 2000))
            << "the hint never went";
        EXPECT_FALSE(d.FHintDisplayed);
        d.Q_Material.cancel();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// ---- a participant's proposal terms -----------------------------------------------------------

class TermosProposta : public DetalheCotacao
{
protected:
    static void digitaCampo(TF_CotacaoCompraDetalhe &d, const QString &nome, const QString &valor)
    {
        auto *e = d.findChild<QLineEdit *>(nome);
        ASSERT_NE(e, nullptr) << nome.toStdString();
        e->setFocus();
        QApplication::processEvents();
        e->selectAll();
        QTest::keyClicks(e, valor);
    }
    static void foco(TF_CotacaoCompraDetalhe &d, const QString &nome)
    {
        d.findChild<QWidget *>(nome)->setFocus();
        QApplication::processEvents();
    }
    QString participante(qlonglong numero, int ordem, const char *colunas)
    {
        return texto(
            QStringLiteral("select concat_ws(';', %1) from korva_mat.cotacao_compra_fornecedor"
                           " where id_cotacao_compra = %2 and ordem = %3")
                .arg(QLatin1String(colunas))
                .arg(idCotacao(numero))
                .arg(ordem));
    }
};

// A proposal is closed only while it is valid by the server's date: valid
// until yesterday it stays open, valid until today it closes.
TEST_F(TermosProposta, AProposalClosesOnlyWhileItIsValid)
{
    for (int dias : {-1, 0}) {
        SCOPED_TRACE(dias);
        const qlonglong numero = processo({{101}});
        executa(
            QStringLiteral(
                "update korva_mat.cotacao_compra_fornecedor set data_validade = current_date + %1"
                " where id_cotacao_compra = %2")
                .arg(dias)
                .arg(idCotacao(numero)));
        detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
            db::Query &q = d.slot(1)->Q_Fornecedor();
            q.edit();
            q.field(QStringLiteral("ENCERRADA")).setValue(1); // as closing the proposal does
            if (dias < 0)
                dialogs.expect(
                    BoxKind::Error, DialogResult::Ok,
                    QStringLiteral("A Data de Validade deve ser maior ou igual a data atual! "));
            korva::runGuarded([&d] { d.AtualizaDadosFornecedor(1); });
            EXPECT_EQ(q.field(QStringLiteral("ENCERRADA")).asInteger(), 0 + (dias >= 0));
            q.cancel();
        });
        EXPECT_EQ(participante(numero, 1, "encerrada"),
                  dias < 0 ? QStringLiteral("0") : QStringLiteral("1"));
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// A discount larger than what is bought leaves the proposal below zero: it
// is refused with the total, and saved once corrected.
TEST_F(TermosProposta, AProposalTotalBelowZeroIsRefused)
{
    const qlonglong numero = processo({{101}}); // items worth 20 + 30
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        auto *tipo = d.findChild<QComboBox *>(QStringLiteral("edtTipoDesconto_1"));
        digitaCampo(d, QStringLiteral("edtDesconto_1"), QStringLiteral("60"));
        tipo->setFocus();
        tipo->setCurrentIndex(1);
        emit tipo->activated(1); // "$"
        dialogs.expect(
            BoxKind::Error, DialogResult::Ok,
            QStringLiteral(
                "O total da proposta de %1 ficou negativo (-10,00). Confira o desconto, o "
                "acréscimo, o frete e os valores dos itens; a proposta não foi gravada.")
                .arg(nomeFornecedor(101)));
        foco(d, QStringLiteral("DBEdit2"));
        EXPECT_TRUE(d.slot(1)->Q_Fornecedor().isEditing());
        EXPECT_EQ(participante(numero, 1, "desconto"), QStringLiteral("0.0000"));
        digitaCampo(d, QStringLiteral("edtDesconto_1"), QStringLiteral("5"));
        foco(d, QStringLiteral("DBEdit2"));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(participante(numero, 1, "desconto, tipo_desconto, valor_total"),
              QStringLiteral("5.0000;V;45.0000"));
}

// Choosing a payment term with a discount of its own puts that discount in
// the proposal as a percentage; choosing the same term again, or one
// without a discount, leaves the discount typed; a term not offered to the
// supplier is refused and the list keeps the focus.
TEST_F(TermosProposta, AnotherPaymentTermBringsItsDiscount)
{
    const qlonglong numero = processo({{102}}); // items worth 20 + 30
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        auto *lista = d.findChild<korva::DBLookupCombo *>(QStringLiteral("cmbPrazoPagamento_1"));
        db::Query &q = d.slot(1)->Q_Fornecedor();
        auto escolhe = [&](const QString &prazo) {
            lista->setFocus();
            QApplication::processEvents();
            const int i = lista->findText(prazo);
            ASSERT_GE(i, 0) << prazo.toStdString();
            lista->setCurrentIndex(i);
            emit lista->activated(i);
            foco(d, QStringLiteral("edtPrazoEntrega_1")); // still inside the proposal
        };
        auto desconto = [&q] {
            return q.field(QStringLiteral("DESCONTO")).asString() + u' ' +
                   q.field(QStringLiteral("DESCRICAO_TIPO_DESCONTO")).asString() + u' ' +
                   q.field(QStringLiteral("VALOR_TOTAL")).asString();
        };
        escolhe(QStringLiteral("À VISTA")); // 3 %
        EXPECT_EQ(desconto(), QStringLiteral("3 % 48,5"));
        digitaCampo(d, QStringLiteral("edtDesconto_1"), QStringLiteral("7"));
        escolhe(QStringLiteral("À VISTA"));
        EXPECT_EQ(desconto(), QStringLiteral("7 % 46,5")) << "the same term again";
        escolhe(QStringLiteral("28 DIAS"));
        EXPECT_EQ(desconto(), QStringLiteral("7 % 46,5")) << "a term without a discount";

        q.field(QStringLiteral("ID_CONDICAO_PAGAMENTO_COMPRA"))
            .setValue(7); // another supplier's term
        lista->setFocus();
        QApplication::processEvents();
        dialogs.expect(BoxKind::Error, DialogResult::Ok,
                       QStringLiteral("Prazo Pagamento não localizado para o Fornecedor!"));
        foco(d, QStringLiteral("edtPrazoEntrega_1"));
        EXPECT_EQ(QApplication::focusWidget(), lista);
        q.cancel();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// Once the process has purchase orders, a buyer allowed to prolong terms
// may still change a participant's delivery term, and the orders follow it
// in the same transaction; nobody else may, and nothing else may change.
TEST_F(TermosProposta, AnOrderedProcessTakesProlongedTermsOnlyFromWhoMayProlongThem)
{
    struct Caso
    {
        const char *nome;
        int permite;
        const char *campo; // the participant row's column changed, and to what
        const char *valor;
        bool gravado;
    };
    const Caso casos[] = {
        {"delivery term, allowed", 1, "PRAZO_ENTREGA", "25", true},
        {"delivery term, not allowed", 0, "PRAZO_ENTREGA", "25", false},
        {"observations, allowed", 1, "OBSERVACAO_FORNECEDOR", "ENTREGA EM DUAS VEZES", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        executa(QStringLiteral("update korva_rh.funcionario set permite_prorrogar_entr_venc = %1"
                               " where username = 'ana_souza'")
                    .arg(c.permite));
        const qlonglong numero = processo({{101, 1}, {102, 1}});
        const qlonglong id = idCotacao(numero);
        executa(
            QStringLiteral(
                "update korva_mat.cotacao_compra_material m set vencedor = 1"
                " from korva_mat.cotacao_compra_fornecedor f"
                " where f.id_cotacao_compra_fornecedor = m.id_cotacao_compra_fornecedor and "
                "f.ordem = 1"
                " and f.id_cotacao_compra = %1;"
                "insert into korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, "
                "ano_processo,"
                " numero_processo, codigo_fornecedor, codigo_empresa, data_emissao, prazo_entrega,"
                " previsao_entrega) values (2026, %2, 2026, %2, 101, 1, current_date, 10, "
                "current_date + 10);"
                "insert into korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra, "
                "codigo_material,"
                " quantidade, quantidade_recebida) values (2026, %2, 1001, 10, 0)")
                .arg(id)
                .arg(numero));
        detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
            EXPECT_EQ(d.estadoPremiacao(), TF_CotacaoCompraDetalhe::EstadoPremiacao::Pedida);
            db::Query &q = d.slot(1)->Q_Fornecedor();
            const QString campo = QString::fromLatin1(c.campo);
            if (campo == QLatin1String("PRAZO_ENTREGA") && c.permite) {
                digitaCampo(d, QStringLiteral("edtPrazoEntrega_1"), QString::fromLatin1(c.valor));
                foco(d, QStringLiteral("DBEdit2"));
            } else {
                // Locked on the screen; written into the row all the same.
                q.edit();
                q.field(campo).setAsString(QString::fromUtf8(c.valor));
                dialogs.expect(
                    BoxKind::Information, DialogResult::Ok,
                    QStringLiteral("Não é possível alterar os dados, a cotação está encerrada!"));
                korva::runGuarded([&d] { d.AtualizaDadosFornecedor(1); });
                EXPECT_TRUE(q.isEditing());
                q.cancel();
            }
        });
        EXPECT_EQ(participante(numero, 1, "prazo_entrega, coalesce(observacao_fornecedor, '-')"),
                  c.gravado ? QStringLiteral("25;-") : QStringLiteral("10;-"));
        EXPECT_EQ(scalar(QStringLiteral("select prazo_entrega from korva_mat.ordem_compra"
                                        " where numero_ordem_compra = %1")
                             .arg(numero)),
                  c.gravado ? 25 : 10);
        EXPECT_EQ(
            scalar(QStringLiteral("select count(*) from korva_mat.hist_alt_cotacao_compra"
                                  " where id_cotacao_compra = %1 and nome_campo = 'PRAZO_ENTREGA'")
                       .arg(id)),
            c.gravado ? 1 : 0);
        EXPECT_FALSE(database->inTransaction());
    }
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// The "+" beside the payment term opens the payment terms.
TEST_F(TermosProposta, ThePlusBesideThePaymentTermOpensThePaymentTerms)
{
    const qlonglong numero = processo({{101, 0, 0, 0, "C", "I"}});
    QString aberta;
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        auto espera = korva::test::whenModalShown([&aberta](QWidget *w) {
            aberta = w->objectName();
            w->close();
        });
        d.findChild<QToolButton *>(QStringLiteral("btnCadastroPrazoPagamento_1"))->click();
        *espera = false;
    });
    EXPECT_EQ(aberta, QStringLiteral("F_CondicaoPagamentoCompra"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// A participant whose proposal is closed has its prices shown, not typed:
// a key in its cell opens nothing, while an open one's cell takes it.
TEST_F(GradePrecos, AClosedProposalsPricesAreNotTyped)
{
    const qlonglong numero = processo({{101, 1}, {102}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        for (int n : {1, 2}) {
            SCOPED_TRACE(n);
            QTableView *v = grade(d, n)->view();
            v->setFocus();
            v->setCurrentIndex(celula(d, n, "VALOR_UNITARIO", 1001));
            QApplication::processEvents();
            QTest::keyClick(v, '9');
            const bool abriu = qobject_cast<QLineEdit *>(QApplication::focusWidget()) != nullptr;
            EXPECT_EQ(abriu, n == 2);
            EXPECT_EQ(bool(celula(d, n, "VALOR_UNITARIO", 1001).flags() & Qt::ItemIsEditable),
                      n == 2);
            if (abriu)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        d.Q_Material.cancel();
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// The BRC homologation in force of a supplier is its latest one, when in
// force; it is kept on each participant's column for adding requests.
TEST_F(GradePrecos, TheBrcHomologationInForceIsTheSuppliersLatest)
{
    // Supplier 114's homologation in force is followed by a suspended one.
    const qlonglong suspensa = scalar(QStringLiteral(
        "insert into korva_mat.brc_homolog_fornecedor (codigo_fornecedor, data_inicial, "
        "data_final, situacao)"
        " values (114, current_date, current_date + 2000, 'S') returning id_homolog_fornecedor"));
    const qlonglong numero = processo({{101}, {104}, {103}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        const std::pair<int, int> casos[] = {
            {0, -1},  // no supplier
            {101, 1}, // in force
            {104, 0}, // expired
            {112, 0}, // suspended
            {103, 0}, // never homologated
            {114, 0}, // the latest is suspended, an older one in force
        };
        for (const auto &[fornecedor, homologacao] : casos)
            EXPECT_EQ(d.VerificaHologBRCFornecedor(fornecedor), homologacao) << fornecedor;
        for (const auto &[n, esperada] : {std::pair{1, 1}, std::pair{2, 0}, std::pair{3, 0}})
            EXPECT_EQ(d.slot(n)->pnlFornecedor()->property("tag").toInt(), esperada) << n;
    });
    executa(QStringLiteral(
                "delete from korva_mat.brc_homolog_fornecedor where id_homolog_fornecedor = %1")
                .arg(suspensa));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
}

// A participant moving to another currency makes the prices compare
// converted once its proposal is saved.
TEST_F(GradePrecos, AnotherCurrencySavedSwitchesTheComparisonToConvertedTotals)
{
    const qlonglong numero = processo({{101}, {102}});
    const db::Decimal taxa =
        dec(texto(QStringLiteral("select korva_fin.valor_indice(2, current_date)"))
                .toLatin1()
                .constData());
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        auto convertido = [&d] {
            return d.Q_Material
                .valueAt(linhaDe(d, 1001),
                         d.Q_Material.field(QStringLiteral("VALOR_TOTAL_CONVERTIDO_2")).index())
                .value<db::Decimal>();
        };
        EXPECT_EQ(convertido(), db::Decimal(30)) << "one currency: the totals as they are";
        auto *moeda = d.findChild<QLineEdit *>(QStringLiteral("edtMoeda_2"));
        moeda->setFocus();
        QApplication::processEvents();
        moeda->selectAll();
        QTest::keyClicks(moeda, QStringLiteral("2"));
        d.DBEdit2->setFocus(); // out of the proposal: saved
        QApplication::processEvents();
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("txtMoeda_2"))->text(),
                  QStringLiteral("DOLAR"));
        EXPECT_EQ(convertido(), (db::Decimal(30) * taxa).rounded(2));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select codigo_moeda from korva_mat.cotacao_compra_fornecedor"
                                    " where id_cotacao_compra = %1 and ordem = 2")
                         .arg(idCotacao(numero))),
              2);
}

// Two buyers saving different items of one participant at once: whichever
// commits first, the proposal total stored is what its terms and its items
// as stored make, never a total summed on either screen.
TEST_F(GradePrecos, TwoBuyersOnItemsOfOneParticipantLeaveItsTotalAsItsItemsMakeIt)
{
    const qlonglong numero = processo({{101}, {102}});
    const qlonglong id = idCotacao(numero);
    const qlonglong p1 = scalar(QStringLiteral("select id_cotacao_compra_fornecedor from korva_mat.cotacao_compra_fornecedor"
                                               " where id_cotacao_compra = %1 and ordem = 1")
                                    .arg(id));
    // The participant's proposal as the screen last saved it: items 20 + 30, freight 8.
    executa(QStringLiteral("update korva_mat.cotacao_compra_fornecedor set valor_frete = 8, valor_total = 58"
                           " where id_cotacao_compra_fornecedor = %1").arg(p1));
    auto preco = [&](const char *novo, const char *lido) {
        return QStringLiteral(R"([{"id": "%1", "novo": {"valor_unitario": "%2"}, "lido": {"valor_unitario": "%3"}}])")
            .arg(p1)
            .arg(QLatin1String(novo), QLatin1String(lido));
    };
    const QString grava = QStringLiteral("select count(*) from pkg_cotacao_compra_material.grava_item($1, $2, $3::jsonb)");

    // The first buyer's save is written and not yet committed when the second's arrives.
    database->startTransaction();
    database->exec(grava, {id, 1001, preco("5", "2")});
    PGconn *outro = korva::test::TestDatabase::instance().connect(QStringLiteral("ana_souza"));
    const QByteArray segundo = QStringLiteral("select count(*) from pkg_cotacao_compra_material.grava_item(%1, 1002, '%2'::jsonb)")
                                   .arg(id)
                                   .arg(preco("4", "3"))
                                   .toUtf8();
    std::string respostaOutro;
    std::thread segundoComprador([&] {
        PGresult *r = PQexec(outro, segundo.constData());
        respostaOutro = PQresultStatus(r) == PGRES_TUPLES_OK ? "ok" : PQresultErrorMessage(r);
        PQclear(r);
    });
    QThread::msleep(300);
    database->commit();
    segundoComprador.join();
    PQfinish(outro);
    EXPECT_EQ(respostaOutro, "ok");
    // 10 × 5 + 10 × 4 + 8 of freight.
    EXPECT_EQ(texto(QStringLiteral("select valor_total::numeric(17,2)::text from korva_mat.cotacao_compra_fornecedor"
                                   " where id_cotacao_compra_fornecedor = %1").arg(p1)),
              QStringLiteral("98.00"));
}

// ---- the item save's routine on its own ---------------------------------------------------------

// grava_item as any client of the database meets it, as the buyer
// ana_souza: what it refuses (and then writes nothing), and a save repeated
// after its answer was lost, which finds its own values and goes through.
TEST_F(GradePrecos, TheItemSaveRoutineRefusesWhatTheScreenMayNotWrite)
{
    const qlonglong numero = processo({{101}, {102}});
    const qlonglong id = idCotacao(numero);
    const qlonglong p1 =
        scalar(QStringLiteral(
                   "select id_cotacao_compra_fornecedor from korva_mat.cotacao_compra_fornecedor"
                   " where id_cotacao_compra = %1 and ordem = 1")
                   .arg(id));
    auto grava = [&](const QString &ofertas) -> QString {
        try {
            database->exec(
                QStringLiteral(
                    "select * from pkg_cotacao_compra_material.grava_item($1, 1001, $2::jsonb)"),
                {id, ofertas});
            return QStringLiteral("ok");
        } catch (const db::Error &e) {
            // The kind of refusal by its SQLSTATE, then the sentence.
            const QString &estado = e.sqlState();
            const char *tipo = estado == QLatin1String(dk::sqlstate::telaDesatualizada) ? "tela"
                               : estado == QLatin1String(dk::sqlstate::regra)           ? "regra"
                               : estado == QLatin1String(dk::sqlstate::chamadaInvalida) ? "chamada"
                                                                                         : "outro";
            return QLatin1String(tipo) + u' ' + e.message();
        }
    };
    auto preco = [&](const char *novo, const char *lido) {
        return QStringLiteral(
                   R"([{"id": "%1", "novo": {"valor_unitario": "%2"}, "lido": {"valor_unitario": "%3"}}])")
            .arg(p1)
            .arg(QLatin1String(novo), QLatin1String(lido));
    };
    struct Caso
    {
        const char *nome;
        QString ofertas;
        const char *preparo;  // run first as the schema owner, undone afterwards
        const char *resposta; // SQLSTATE and the start of the message, or "ok"
        const char *gravado;  // the first participant's flour afterwards
    };
    const Caso casos[] = {
        {"a column the buyer does not type",
         QStringLiteral(R"([{"id": "%1", "novo": {"vencedor": "1"}, "lido": {"vencedor": "0"}}])")
             .arg(p1),
         nullptr, "chamada A coluna vencedor", "2.00000;20.0000"},
        {"an offer of another quotation",
         QStringLiteral(R"([{"id": "-1", "novo": {}, "lido": {}}])"), nullptr,
         "chamada Ofertas do material 1001", "2.00000;20.0000"},
        {"the same offer twice",
         QStringLiteral(R"([{"id": "%1", "novo": {"valor_unitario": "5"}, "lido": {"valor_unitario": "2"}},)"
                        R"( {"id": "%1", "novo": {"valor_unitario": "6"}, "lido": {"valor_unitario": "2"}}])")
             .arg(p1),
         nullptr, "chamada Ofertas do material 1001", "2.00000;20.0000"},
        {"a price sent without the value shown",
         QStringLiteral(R"([{"id": "%1", "novo": {"valor_unitario": "5"}, "lido": {}}])").arg(p1), nullptr,
         "chamada A coluna valor_unitario", "2.00000;20.0000"},
        {"a column the buyer does not type beside a price changed by someone else",
         QStringLiteral(R"([{"id": "%1", "novo": {"valor_unitario": "5", "vencedor": "x"},)"
                        R"( "lido": {"valor_unitario": "1.5", "vencedor": "y"}}])")
             .arg(p1),
         nullptr, "chamada A coluna vencedor", "2.00000;20.0000"},
        {"a tax type other than P or V",
         QStringLiteral(
             R"([{"id": "%1", "novo": {"tipo_imposto": "X"}, "lido": {"tipo_imposto": "P"}}])")
             .arg(p1),
         nullptr, "chamada Tipo de imposto X", "2.00000;20.0000"},
        {"a unit the material is not bought in",
         QStringLiteral(
             R"([{"id": "%1", "novo": {"codigo_unidade_medida": "CX"}, "lido": {"codigo_unidade_medida": "KG"}}])")
             .arg(p1),
         nullptr, "regra A unidade de medida CX", "2.00000;20.0000"},
        {"the quotation awarded meanwhile", preco("5", "2"),
         "update korva_mat.cotacao_compra_material set vencedor = 1 where "
         "id_cotacao_compra_fornecedor = %1"
         " and codigo_material = 1002",
         "tela Não é possível alterar os dados, a cotação está encerrada!", "2.00000;20.0000"},
        {"the price changed by someone else", preco("5", "1.5"), nullptr,
         "tela O campo Valor Unitário", "2.00000;20.0000"},
        {"the price", preco("5", "2"), nullptr, "ok", "5.00000;50.0000"},
        {"the same save again (its answer lost)", preco("5", "2"), nullptr, "ok",
         "5.00000;50.0000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.preparo)
            executa(QString::fromLatin1(c.preparo).arg(p1));
        const QString resposta = grava(c.ofertas);
        EXPECT_TRUE(resposta.startsWith(QString::fromUtf8(c.resposta))) << resposta.toStdString();
        EXPECT_EQ(oferta(numero, 1, 1001, "m.valor_unitario, m.valor_total"),
                  QLatin1String(c.gravado));
        if (c.preparo)
            executa(QStringLiteral("update korva_mat.cotacao_compra_material set vencedor = 0"
                                   " where id_cotacao_compra_fornecedor = %1")
                        .arg(p1));
    }
    // A price from a supplier contract in force, whatever the screen did about it.
    const qlonglong contrato = scalar(
        QStringLiteral("insert into korva_mat.contrato_fornecedor (codigo_fornecedor, "
                       "codigo_empresa, data_validade, situacao)"
                       " values (101, 1, current_date, 'A') returning id_contrato_fornecedor"));
    executa(QStringLiteral(
                "insert into korva_mat.contrato_fornecedor_item (id_contrato_fornecedor, "
                "codigo_material,"
                " valor_unitario) values (%1, 1001, 5);"
                "update korva_mat.cotacao_compra_material set id_contrato_fornecedor_item ="
                " (select i.id_contrato_fornecedor_item from korva_mat.contrato_fornecedor_item i"
                "   where i.id_contrato_fornecedor = %1)"
                " where id_cotacao_compra_fornecedor = %2 and codigo_material = 1001")
                .arg(contrato)
                .arg(p1));
    EXPECT_TRUE(grava(preco("7", "5"))
                    .startsWith(QStringLiteral("regra Não é possível alterar o valor do item, pois "
                                               "o mesmo é de origem de um contrato!")));
    EXPECT_EQ(oferta(numero, 1, 1001, "m.valor_unitario"), QStringLiteral("5.00000"));
    executa(QStringLiteral(
                "delete from korva_mat.contrato_fornecedor where id_contrato_fornecedor = %1")
                .arg(contrato));

    // Only at READ COMMITTED: a stricter transaction would check an older picture.
    database->execScript(QStringLiteral("begin isolation level repeatable read"));
    EXPECT_TRUE(grava(preco("6", "5")).startsWith(QStringLiteral("chamada ")));
    database->rollback();
}

} // namespace
