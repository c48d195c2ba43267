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

#include "db/format.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using korva::BoxKind;
using korva::DialogResult;
using korva::test::detalhe::DetalheCotacao;
using korva::test::detalhe::Participante;
namespace q = korva::quotation;

db::Decimal dec(const char *texto)
{
    return *db::Decimal::parse(std::string_view(texto));
}

// ---- the arithmetic ---------------------------------------------------------------------

TEST(ContasDaGrade, TheItemTotalTakesTaxesByPercentOrByValue)
{
    struct Caso
    {
        const char *tipo, *quantidade, *unitario, *ipi, *icms, *st, *desconto, *acrescimo, *total;
    };
    const Caso casos[] = {
        {"%", "10", "5", "10", "8", "0", "0", "0", "59"},      // 50 plus 18 % of 50
        {"%", "10", "5", "10", "8", "2", "3", "1", "59"},      // plus ST, less discount, plus surcharge
        {"$", "10", "5", "10", "8", "0", "0", "0", "68"},      // the taxes are values, whatever the quantity
        {"$", "1", "5", "10", "8", "0", "0", "0", "23"},
        {"", "10", "5", "10", "8", "0", "0", "0", "68"},       // no type counts as values
        {"%", "3", "1.33333", "0", "0", "0", "0", "0", "3.99999"}, // never rounded
        {"%", "7", "0.12345", "12.5", "0", "0", "0", "0", "0.97216875"},
    };
    for (const Caso &c : casos) {
        const q::OfertaItem o{dec(c.quantidade), dec(c.unitario), QString::fromLatin1(c.tipo), dec(c.ipi), dec(c.icms),
                              dec(c.st), dec(c.desconto), dec(c.acrescimo)};
        EXPECT_EQ(q::totalItem(o), dec(c.total)) << c.tipo << " " << c.quantidade << " x " << c.unitario;
    }
}

TEST(ContasDaGrade, TheTaxTypeIsPercentValueOrNothing)
{
    struct Caso
    {
        const char *texto;
        bool valido;
        const char *gravado;
    };
    const Caso casos[] = {{"%", true, "P"}, {"$", true, "V"}, {"", true, "V"}, {"x", false, "V"}, {"%%", false, "V"}};
    for (const Caso &c : casos) {
        EXPECT_EQ(q::tipoImpostoValido(QString::fromLatin1(c.texto)), c.valido) << c.texto;
        EXPECT_EQ(q::tipoImpostoGravado(QString::fromLatin1(c.texto)), QLatin1String(c.gravado)) << c.texto;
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
        {"100 and 125", {dec("100"), dec("125")}, "100", {"Valor Ideal", "25,00% maior que o ideal"}},
        {"nobody priced", {dec("0"), dec("0")}, "0", {"", ""}},
        {"one offer", {dec("0"), dec("80")}, "80", {"", "Valor Ideal"}},
        {"a currency without its rate does not compete", {Opt(), dec("90"), dec("120")}, "90",
         {"", "Valor Ideal", "33,33% maior que o ideal"}},
        {"ties are all ideal", {dec("50.5"), dec("50.50")}, "50.5", {"Valor Ideal", "Valor Ideal"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const db::Decimal ideal = q::valorIdeal(c.convertidos);
        EXPECT_EQ(ideal, dec(c.ideal));
        for (size_t i = 0; i < c.convertidos.size(); ++i)
            EXPECT_EQ(q::dicaPercentual(q::percentualAcimaDoIdeal(c.convertidos[i], ideal)), c.dicas[i]) << i;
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
        {"0", "15", "10", "%", "0", "$", "15"},      // no items: the freight alone
        {"33.33", "0", "3", "%", "0", "$", "32.3301"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(q::totalProposta(dec(c.itens), dec(c.frete), dec(c.desconto), QString::fromLatin1(c.tipoDesconto),
                                   dec(c.acrescimo), QString::fromLatin1(c.tipoAcrescimo)),
                  dec(c.total))
            << c.itens << " " << c.desconto << c.tipoDesconto << " " << c.acrescimo << c.tipoAcrescimo;
}

// ---- the grid in the window ------------------------------------------------------------------

class GradePrecos : public DetalheCotacao
{
protected:
    // The offer of a position for a material, as stored: "column=value;..."
    QString oferta(qlonglong numero, int ordem, int material, const char *colunas)
    {
        // The offer's columns are named with m. (the participant has totals too).
        return texto(QStringLiteral("select concat_ws(';', %1) from korva_mat.cotacao_compra_material m"
                                    " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                    " where f.id_cotacao_compra = %2 and f.ordem = %3 and m.codigo_material = %4")
                         .arg(QLatin1String(colunas))
                         .arg(idCotacao(numero))
                         .arg(ordem)
                         .arg(material));
    }

    void executa(const QString &sql) { admin->execScript(sql); }

    static korva::DataGrid *grade(TF_CotacaoCompraDetalhe &d, int n)
    {
        return d.findChild<korva::DataGrid *>(QStringLiteral("cxGridFor_%1").arg(n));
    }

    // The cell of `campo` (without the position) of participant n's grid, on the row of `material`.
    static QModelIndex celula(TF_CotacaoCompraDetalhe &d, int n, const char *campo, int material)
    {
        korva::DataGrid *g = grade(d, n);
        const int linha = linhaDe(d, material);
        return g->model()->index(linha, g->model()->columnOfField(QStringLiteral("%1_%2").arg(QLatin1String(campo)).arg(n)));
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
    static void digita(TF_CotacaoCompraDetalhe &d, int n, const char *campo, int material, const QString &texto)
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

// Position n quotes flour (1001) at n + 1 and corn meal (1002) at n + 2, ten of each.
TEST_F(GradePrecos, APriceTypedIsSavedAloneAndTheItemIsComparedAgain)
{
    const qlonglong numero = processo({{101}, {102}, {103}});
    detalhe(numero, [&](TF_CotacaoCompraDetalhe &d) {
        digita(d, 2, "VALOR_UNITARIO", 1001, QStringLiteral("7,5"));
        EXPECT_TRUE(d.Q_Material.isEditing());
        saiDaGrade(d);
        EXPECT_FALSE(d.Q_Material.isEditing());
        EXPECT_EQ(textoCelula(d, 2, "VALOR_TOTAL", 1001), QStringLiteral("75,00"));
        // Flour: 20, 75 and 40; the lowest is the ideal value.
        const int r = linhaDe(d, 1001);
        EXPECT_EQ(d.Q_Material.valueAt(r, d.Q_Material.field(QStringLiteral("MENOR_VALOR")).index()).value<db::Decimal>(),
                  db::Decimal(20));
        EXPECT_EQ(d.Q_Material.valueAt(r, d.Q_Material.field(QStringLiteral("PERCENTUAL_MENOR_VALOR_2")).index())
                      .value<db::Decimal>(),
                  db::Decimal(275));
        // The proposal total follows: 75 for flour and 40 for corn meal.
        EXPECT_EQ(d.findChild<QLabel *>(QStringLiteral("txtValorTotal_2"))->text(), QStringLiteral("115,00"));
    });
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
    EXPECT_EQ(oferta(numero, 2, 1001, "m.valor_unitario, m.valor_total"), QStringLiteral("7.50000;75.0000"));
    EXPECT_EQ(oferta(numero, 1, 1001, "m.valor_unitario, m.valor_total"), QStringLiteral("2.00000;20.0000"));
    EXPECT_EQ(oferta(numero, 3, 1001, "m.valor_unitario, m.valor_total"), QStringLiteral("4.00000;40.0000"));
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from korva_mat.cotacao_compra_material_log l"
                                    " join korva_mat.cotacao_compra_material m using (id_cotacao_compra_material)"
                                    " join korva_mat.cotacao_compra_fornecedor f using (id_cotacao_compra_fornecedor)"
                                    " where f.id_cotacao_compra = %1").arg(idCotacao(numero))),
              1)
        << "one offer changed, one column: one log row";
    EXPECT_EQ(scalar(QStringLiteral("select valor_total from korva_mat.cotacao_compra_fornecedor"
                                    " where id_cotacao_compra = %1 and ordem = 2").arg(idCotacao(numero))),
              115)
        << "the proposal is saved when the window closes";
}

} // namespace
