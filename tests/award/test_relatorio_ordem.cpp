// The purchase order as the supplier reads it: the PDF the sending window
// mails, read back with pdftotext, for orders made by the stored routines
// from a quotation and approved as the workflow records it.

#include "award/RelatorioOrdemCompra.h"

#include "session/U_KORVA.h"

#include "compra.h"
#include "pdf.h"
#include "testdb.h"
#include "windowtest.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

using korva::awardtest::Compra;
using korva::awardtest::executa;
using korva::awardtest::Oferta;
using korva::awardtest::solto;
using korva::awardtest::textoPdf;
using korva::awardtest::valor;

class RelatorioOrdem : public korva::test::WindowTest
{
protected:
    QString user() const override { return QStringLiteral("ana_souza"); }

    // The PDF of one order, as the sending window writes it, read back.
    QString pdf(const QString &ano, const QString &numero)
    {
        korva::LimpaClausulaIn(2);
        korva::InsereClausulaIn(2, ano + u'/' + numero);
        korva::RelatorioOrdemCompra relatorio;
        relatorio.logoSource = [] { return QImage(); };
        relatorio.Abre(2, numero.toLongLong(), ano.toLongLong());
        EXPECT_TRUE(relatorio.temLinhas());
        const QString arquivo = pasta.filePath(QStringLiteral("ORDEM_COMPRA.PDF"));
        relatorio.GravaPdf(arquivo);
        if (const QByteArray telas = qgetenv("KORVA_SCREENS_DIR"); !telas.isEmpty()) {
            const QString destino = QString::fromLocal8Bit(telas) + QStringLiteral("/ordem_%1_%2")
                                                                       .arg(QString::fromStdString(
                                                                           ::testing::UnitTest::GetInstance()
                                                                               ->current_test_info()
                                                                               ->name()))
                                                                       .arg(numero);
            QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"),
                                                          QStringLiteral("80"), arquivo, destino});
        }
        return textoPdf(arquivo);
    }

    QTemporaryDir pasta;
};

// Two materials with IPI and ICMS, a request with a note behind each, three
// instalments, approved in the workflow: everything the supplier must read.
TEST_F(RelatorioOrdem, CarriesTheSupplierTheLinesTheTotalsTheInstalmentsAndWhoApproved)
{
    Compra c;
    const QString s1 = c.solicitacao(1008, QStringLiteral("120"), QStringLiteral("ENTREGAR EM BOMBONAS DE 20 L."));
    c.solicitacao(1009, QStringLiteral("45"));
    c.participante(101, QStringLiteral("E"),
                   {{1008, QStringLiteral("120"), QStringLiteral("7.89"), QStringLiteral("5"), QStringLiteral("12"),
                     QStringLiteral("SOYA")},
                    {1009, QStringLiteral("45"), QStringLiteral("11.333"), QStringLiteral("0"), QStringLiteral("18")}},
                   QStringLiteral("5"));
    c.fecha();
    c.aprova();
    const QString numero = c.ordemDe(101);
    ASSERT_FALSE(numero.isEmpty());
    const QString texto = pdf(QStringLiteral("2026"), numero);

    // The order, the company and the supplier.
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Ordem de Compra Nº")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("2026/") + numero));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Fornecedor: 101 - MOINHO PARANÁ INDÚSTRIA DE ALIMENTOS LTDA"))));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("CNPJ: 11.222.333/0001-44"))));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Processo de Compra: ") + c.processo())));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Moeda: REAL"))));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Frete: CIF"))));

    // The lines: number, quantity, unit, code, name, brand, unit value, taxes, value.
    // 120 × 7,89 = 946,80; + ICMS 12 % (113,62) + IPI 5 % (47,34) = 1.107,76.
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("1 120 "))));
    EXPECT_TRUE(texto.contains(QStringLiteral("7,89000")));
    EXPECT_TRUE(texto.contains(QStringLiteral("SOYA")));
    EXPECT_TRUE(texto.contains(QStringLiteral("1.107,76")));
    // 45 × 11,333 = 509,985 → 509,99 (a cent rounded as the stored line); + ICMS 18 % 91,80 = 601,79.
    EXPECT_TRUE(texto.contains(QStringLiteral("11,33300")));
    EXPECT_TRUE(texto.contains(QStringLiteral("601,79")));
    // The requests behind the line.
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Solicitação: 2026 / ") + s1))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Solicitante: CARLA MENDES"))));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Aprovado Eletronicamente por: BRUNO HENRIQUE LIMA"))));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Observação: ENTREGAR EM BOMBONAS DE 20 L."))));

    // The totals: goods 946,80 + 509,99, ICMS 113,62 + 91,80, IPI 47,34; the
    // total is the stored one.
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Sub Total: 1.456,79"))));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("ICMS: 205,42"))));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("IPI: 47,34"))));
    const QString total = valor(c.admin(), QStringLiteral("SELECT korva.formata_valor(valor_total) FROM"
                                                          " korva_mat.ordem_compra WHERE ano_ordem_compra = 2026"
                                                          " AND numero_ordem_compra = %1").arg(numero));
    EXPECT_EQ(total, QStringLiteral("1.709,55"));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Total: ") + total)));

    // Three instalments by due date (the head company prints dates), adding up to the total.
    EXPECT_TRUE(texto.contains(QStringLiteral("Data Vencimento")));
    const QStringList vencimentos = [&] {
        QStringList v;
        PGresult *r = PQexec(c.admin(), QStringLiteral("SELECT to_char(data_vencimento, 'DD/MM/YYYY') || ' '"
                                                       " || korva.formata_valor(valor_parcela)"
                                                       " FROM korva_mat.pagamento_compra WHERE ano_processo = 2026"
                                                       " AND numero_processo = %1 ORDER BY data_vencimento")
                                            .arg(c.numero)
                                            .toUtf8()
                                            .constData());
        for (int i = 0; i < PQntuples(r); ++i)
            v << QString::fromUtf8(PQgetvalue(r, i, 0));
        PQclear(r);
        return v;
    }();
    ASSERT_EQ(vencimentos.size(), 3);
    for (const QString &v : vencimentos)
        EXPECT_TRUE(texto.contains(solto(v))) << v.toStdString();
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Condições de Pagamento: 30/60/90 DIAS"))));

    // Approved in the workflow by Elisa; bought by Ana.
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Ordem de Compra Aprovada Eletronicamente por: ELISA PRADO"
                                                    " (elisa_prado)"))));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Comprador(a): ANA PAULA DE SOUZA"))));
    EXPECT_FALSE(texto.contains(QStringLiteral("Gerente")));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("KORVA - Sistemas Corporativos"))));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Página 1 de 1"))));
}

// What changes with the order: the total's label with the currency, the
// instalment column with the company's choice, signature lines without an
// approver, special purchase conditions for the groups that call for them.
TEST_F(RelatorioOrdem, VariantsFollowTheCurrencyTheCompanyTheApprovalAndTheMaterials)
{
    Compra c;
    c.solicitacao(1041, QStringLiteral("10")); // family 4: no special authority level
    c.participante(111, QStringLiteral("E"), {{1041, QStringLiteral("10"), QStringLiteral("35.5")}});
    c.fecha();
    c.aprova(false);
    const QString numero = c.ordemDe(111);
    const QString ordem = QStringLiteral("ano_ordem_compra = 2026 AND numero_ordem_compra = ") + numero;
    executa(c.admin(), QStringLiteral("INSERT INTO korva_fin.indice (codigo_indice, descricao, cifra)"
                                      " VALUES (91, 'GUARANI', 'G') ON CONFLICT DO NOTHING"));

    // Nobody approved it electronically: lines to sign; general conditions.
    QString texto = pdf(QStringLiteral("2026"), numero);
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Data Gerente Aprovação")))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("Aprovada Eletronicamente")));
    EXPECT_TRUE(texto.contains(QStringLiteral("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO")));
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("1 - A NOTA FISCAL DEVE INFORMAR O NÚMERO DA ORDEM DE COMPRA."))));
    EXPECT_FALSE(texto.contains(QStringLiteral("LAUDO DE ANÁLISE")));

    // An approval recorded outside the workflow names its employee.
    executa(c.admin(), QStringLiteral("INSERT INTO korva_mat.aprovacao_ordem_compra (ano_ordem_compra,"
                                      " numero_ordem_compra, codigo_funcionario, usuario) VALUES (2026, %1, 5,"
                                      " 'elisa_prado')").arg(numero));
    texto = pdf(QStringLiteral("2026"), numero);
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Ordem de Compra Aprovada Eletronicamente por: ELISA PRADO"))));
    EXPECT_FALSE(texto.contains(QStringLiteral("Gerente")));

    const struct
    {
        const char *moeda;
        const char *imprimePrazo;
        const char *rotulo;
        const char *coluna;
        const char *primeiraParcela; // what the column shows for the instalment
    } casos[] = {
        {"1", "'D'", "Total:", "Data Vencimento", nullptr},
        {"2", "NULL", "Total USD:", "Dias Vencimento", "30"},
        {"91", "'X'", "Total GS:", "Dias Vencimento", "30"},
    };
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.rotulo);
        executa(c.admin(), QStringLiteral("UPDATE korva_mat.ordem_compra SET codigo_indice = %1 WHERE ")
                               .arg(QLatin1String(caso.moeda)) + ordem);
        executa(c.admin(), QStringLiteral("UPDATE korva_mat.parametro_materiais SET imprime_prazo_pgto_oc = %1"
                                          " WHERE codigo_empresa = 1").arg(QLatin1String(caso.imprimePrazo)));
        texto = pdf(QStringLiteral("2026"), numero);
        const QString total = valor(c.admin(), QStringLiteral("SELECT korva.formata_valor(valor_total) FROM"
                                                              " korva_mat.ordem_compra WHERE ") + ordem);
        EXPECT_TRUE(texto.contains(solto(QString::fromUtf8(caso.rotulo) + u' ' + total))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QString::fromUtf8(caso.coluna)));
        if (caso.primeiraParcela) {
            EXPECT_TRUE(texto.contains(QRegularExpression(QStringLiteral("\\n\\s*%1\\s+%2")
                                                              .arg(QLatin1String(caso.primeiraParcela),
                                                                   QRegularExpression::escape(total)))));
        }
    }
    executa(c.admin(), QStringLiteral("UPDATE korva_mat.parametro_materiais SET imprime_prazo_pgto_oc = 'D'"
                                      " WHERE codigo_empresa = 1"));

    // A line of a group with a special authority level brings the special conditions instead.
    executa(c.admin(), QStringLiteral("UPDATE korva_mat.item_compra SET codigo_material = 1008 WHERE ") + ordem);
    texto = pdf(QStringLiteral("2026"), numero);
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("3 - MATÉRIAS-PRIMAS ALIMENTÍCIAS DEVEM VIR ACOMPANHADAS"))))
        << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("A NOTA FISCAL DEVE INFORMAR")));
}

// A stored line may carry a value of four decimals; the order's total counts
// each line rounded to the cent, and so does the printed subtotal: two lines
// of 10,005 make 20,02, never 20,01.
TEST_F(RelatorioOrdem, PrintedSubtotalRoundsAsTheStoredOrderDoes)
{
    Compra c;
    c.solicitacao(1041, QStringLiteral("1"));
    c.solicitacao(1042, QStringLiteral("1"));
    c.participante(111, QStringLiteral("E"),
                   {{1041, QStringLiteral("1"), QStringLiteral("10.005")},
                    {1042, QStringLiteral("1"), QStringLiteral("10.005")}});
    c.fecha();
    c.aprova();
    const QString numero = c.ordemDe(111);
    const QString ordem = QStringLiteral("ano_ordem_compra = 2026 AND numero_ordem_compra = ") + numero;
    executa(c.admin(), QStringLiteral("UPDATE korva_mat.item_compra SET valor_total = 10.005 WHERE ") + ordem);
    executa(c.admin(), QStringLiteral("UPDATE korva_mat.ordem_compra SET valor_total ="
                                      " pkg_cotacao_compra.total_ordem_compra(ano_ordem_compra, numero_ordem_compra)"
                                      " WHERE ") + ordem);
    EXPECT_EQ(valor(c.admin(), QStringLiteral("SELECT valor_total FROM korva_mat.ordem_compra WHERE ") + ordem),
              QStringLiteral("20.02"));
    const QString texto = pdf(QStringLiteral("2026"), numero);
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Sub Total: 20,02")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(solto(QStringLiteral("Total: 20,02"))));
}

// Orders are numbered again each year: the orders a report covers are
// named by year and number together, so an order of last year with the same
// number never slips in, and orders of two years print side by side.
TEST_F(RelatorioOrdem, OrdersOfTheSameNumberInTwoYearsNeverMix)
{
    Compra c;
    c.solicitacao(1041, QStringLiteral("10"));
    c.participante(111, QStringLiteral("E"), {{1041, QStringLiteral("10"), QStringLiteral("35.5")}});
    c.fecha();
    c.aprova();
    const QString numero = c.ordemDe(111);
    executa(c.admin(), QStringLiteral("INSERT INTO korva_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra,"
                                      " ano_processo, numero_processo, codigo_fornecedor, codigo_empresa, codigo_indice,"
                                      " sequencial_local_entrega, tipo_frete, data_emissao, prazo_entrega,"
                                      " previsao_entrega, aprovado, valor_total)"
                                      " SELECT 2025, numero_ordem_compra, ano_processo, numero_processo,"
                                      " codigo_fornecedor, codigo_empresa, codigo_indice, sequencial_local_entrega,"
                                      " tipo_frete, data_emissao - 365, prazo_entrega, previsao_entrega - 365, 'S', 89.90"
                                      " FROM korva_mat.ordem_compra WHERE ano_ordem_compra = 2026"
                                      " AND numero_ordem_compra = %1;"
                                      " INSERT INTO korva_mat.item_compra (ano_ordem_compra, numero_ordem_compra,"
                                      " codigo_material, codigo_unidade_medida, quantidade, valor_unitario, valor_total)"
                                      " VALUES (2025, %1, 1042, 'L', 1, 89.90, 89.90)")
                           .arg(numero));
    const auto le = [&](const QStringList &chave) {
        korva::LimpaClausulaIn(1);
        for (const QString &ordem : chave)
            korva::InsereClausulaIn(1, ordem);
        korva::RelatorioOrdemCompra relatorio;
        relatorio.logoSource = [] { return QImage(); };
        relatorio.Abre(1);
        std::vector<QString> ordens;
        for (const auto &[ano, n] : relatorio.ordens())
            ordens.push_back(QStringLiteral("%1/%2").arg(ano).arg(n));
        const QString arquivo = pasta.filePath(QStringLiteral("ordens.pdf"));
        relatorio.GravaPdf(arquivo);
        return std::make_pair(ordens, textoPdf(arquivo));
    };

    const auto [soDesteAno, texto] = le({QStringLiteral("2026/") + numero});
    EXPECT_EQ(soDesteAno, std::vector<QString>{QStringLiteral("2026/") + numero});
    EXPECT_TRUE(texto.contains(QStringLiteral("PAPEL TOALHA")));
    EXPECT_FALSE(texto.contains(QStringLiteral("SABONETE"))) << texto.toStdString();

    const auto [dosDoisAnos, ambos] = le({QStringLiteral("2026/") + numero, QStringLiteral("2025/") + numero});
    EXPECT_EQ(dosDoisAnos, (std::vector<QString>{QStringLiteral("2025/") + numero, QStringLiteral("2026/") + numero}));
    EXPECT_TRUE(ambos.contains(QStringLiteral("SABONETE")));
    EXPECT_TRUE(ambos.contains(QStringLiteral("PAPEL TOALHA")));
    EXPECT_TRUE(ambos.contains(solto(QStringLiteral("Página 2 de 2")))) << "each order on a page of its own";
}

// An order longer than a page goes on with the column titles at the top of
// its next page, and its foot follows its last line.
TEST_F(RelatorioOrdem, ALongOrderRepeatsTheColumnTitlesOnItsNextPage)
{
    Compra c;
    std::vector<Oferta> ofertas;
    for (int material = 1001; material <= 1045; ++material) {
        c.solicitacao(material, QStringLiteral("3"));
        ofertas.push_back({material, QStringLiteral("3"), QStringLiteral("2.5")});
    }
    c.participante(111, QStringLiteral("E"), ofertas);
    c.fecha();
    c.aprova();
    const QString numero = c.ordemDe(111);
    // pdftotext ends each page with a form feed.
    QStringList paginas = pdf(QStringLiteral("2026"), numero).split(u'\f');
    paginas.removeAll(QString());
    ASSERT_GE(paginas.size(), 2);
    for (int p = 1; p < paginas.size(); ++p) {
        SCOPED_TRACE(p + 1);
        const QStringList linhas = paginas[p].split(u'\n', Qt::SkipEmptyParts);
        EXPECT_TRUE(linhas.mid(0, 3).join(u' ').contains(QStringLiteral("PRODUTO"))) << paginas[p].toStdString();
        EXPECT_FALSE(paginas[p].contains(QStringLiteral("Fornecedor:"))) << "the heading is on the first page only";
    }
    const QString ultima = paginas.last();
    EXPECT_TRUE(ultima.contains(QStringLiteral("PROTETOR AURICULAR")));
    EXPECT_TRUE(ultima.contains(solto(QStringLiteral("Sub Total: 337,50"))));
    EXPECT_TRUE(ultima.contains(solto(QStringLiteral("Página %1 de %1").arg(paginas.size()))));
}

} // namespace
