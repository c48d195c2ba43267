// The proposal form of a participant: what its query answers for the
// delivery place, the dates, the units and the company's country; the printed
// form in the preview; the mailed PDF and spreadsheet read back as the
// supplier's programs read them; and the forms that must not go out.

#include "quotation/U_PropostaCotacao.h"

#include "report/Report.h"
#include "report/TF_Preview.h"
#include "session/exceptions.h"

#include "testdb.h"
#include "windowtest.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <map>

using korva::PropostaCotacao;

// gtest finds this overload by argument-dependent lookup, so a failed comparison of two QStrings
// prints the text in quotes instead of as an unreadable object dump.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace {

// Process 880001 (opened 02/03/2026 at the factory's dock) asks for three
// items: a bucket bought by the box of 12 (2 boxes and 6 units: 2,5 boxes),
// alcohol without a note, and gloves whose two requests carry the same note.
// Its participants: 9801, without a place or term of its own; 9802, a
// person, with term 15 and the extension works as its place; 9803 with a
// place that lacks district, city and tax number.
// Process 880002 has no delivery place, 880003 no requests, and 880004 asks
// for 45 demo materials (two pages).
const char *const mundo = R"SQL(
insert into korva_ven.entidade (id_entidade, codigo_entidade, nome, tipo_pessoa, cpf_cnpj) values
  (9801, 9801, 'DISTRIBUIDORA ALFA LTDA', 'J', '11222333000181'),
  (9802, 9802, 'JOÃO PEREIRA', 'F', '12345678909'),
  (9803, 9803, 'COMERCIAL GAMA LTDA', 'J', '33444555000177');
insert into korva_mat.fornecedor (codigo_fornecedor, id_entidade, razao_social, tipo_pessoa, cgc,
       inscricao_estadual, endereco, numero, bairro, codigo_cidade, cep, fone, fax, nome_vendedor) values
  (9801, 9801, 'DISTRIBUIDORA ALFA LTDA', 'J', '11222333000181', '9087654321', 'RUA DAS FLORES', '45',
   'CENTRO', 4113700, '86010-000', '(43) 3300-1000', '(43) 3300-1001', 'CARLA MENDES'),
  (9802, 9802, 'JOÃO PEREIRA', 'F', '12345678909', NULL, 'AVENIDA BRASIL', NULL, NULL, NULL, NULL,
   '(41) 99999-0000', NULL, NULL),
  (9803, 9803, 'COMERCIAL GAMA LTDA', 'J', '33444555000177', NULL, 'RUA XV', '7', NULL, 4106902, NULL,
   NULL, NULL, NULL);
insert into korva_mat.local_entrega (sequencial_local_entrega, descricao_local, codigo_empresa, endereco,
       numero, bairro, codigo_cidade, cep, cgc, inscricao_estadual) values
  (9801, 'DEPÓSITO PROVISÓRIO', 1, 'RUA SEM BAIRRO', '10', NULL, NULL, '80000-000', NULL, '123');
insert into korva_mat.material (codigo_material, nome, codigo_familia, codigo_grupo, codigo_unidade_medida) values
  (9801, 'BALDE PLÁSTICO 10 L', 1, 1, 'UN'),
  (9802, 'ÁLCOOL 70% 1 L', 1, 1, 'UN'),
  (9803, 'LUVA NITRÍLICA DESCARTÁVEL SEM PÓ TAMANHO M, CAIXA COM 100 UNIDADES, CERTIFICADO DE '
         'APROVAÇÃO VIGENTE, PRÓPRIA PARA A MANIPULAÇÃO DE ALIMENTOS', 1, 1, 'UN');
insert into korva_mat.conversao_unidade (codigo_material, unidade_medida_conversao, fator_conversao,
       unidade_default) values
  (9801, 'UN', 1, 1), (9801, 'CX', 12, 0);
insert into korva_mat.material_fornecedor (codigo_material, codigo_fornecedor, nome_material) values
  (9802, 9801, 'ÁLCOOL ETÍLICO 70 INPM - FRASCO 1 L');

insert into korva_mat.processo_compra (ano_processo, numero_processo, data_abertura, descricao,
       codigo_empresa, sequencial_local_entrega) values
  (2026, 880001, date '2026-03-02', 'MATERIAIS DE LIMPEZA PARA A FÁBRICA', 1, 1),
  (2026, 880002, date '2026-03-02', 'SEM LOCAL DE ENTREGA', 1, NULL),
  (2026, 880003, date '2026-03-02', 'SEM SOLICITAÇÕES', 1, 1),
  (2026, 880004, date '2026-03-09', 'REPOSIÇÃO DE ESTOQUE DO ALMOXARIFADO CENTRAL PARA O SEGUNDO TRIMESTRE: '
   'MATÉRIAS-PRIMAS, EMBALAGENS, PEÇAS DE MANUTENÇÃO, MATERIAL DE ESCRITÓRIO, LIMPEZA E EQUIPAMENTOS DE '
   'PROTEÇÃO INDIVIDUAL', 1, 1);
insert into korva_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo) values
  (880001, 2026, 880001), (880002, 2026, 880002), (880003, 2026, 880003), (880004, 2026, 880004);
insert into korva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
       quantidade, codigo_unidade_medida, observacao, aprovado, ano_processo, numero_processo) values
  (2026, 880001, 1, 9801, 2, 'CX', 'Entregar em caixas lacradas', 'S', 2026, 880001),
  (2026, 880002, 1, 9801, 6, 'UN', NULL, 'S', 2026, 880001),
  (2026, 880003, 1, 9802, 10, 'UN', '   ', 'S', 2026, 880001),
  (2026, 880004, 1, 9803, 3, 'UN', 'Tamanho M', 'S', 2026, 880001),
  (2026, 880005, 1, 9803, 2, 'UN', 'Tamanho M', 'S', 2026, 880001),
  (2026, 880006, 1, 9801, 1, 'UN', NULL, 'S', 2026, 880002);
insert into korva_mat.solicitacao_compra (ano_solicitacao, numero_solicitacao, codigo_empresa, codigo_material,
       quantidade, aprovado, ano_processo, numero_processo)
select 2026, 880100 + m.codigo_material - 1000, 1, m.codigo_material, m.codigo_material - 1000, 'S', 2026, 880004
  from korva_mat.material m where m.codigo_material between 1001 and 1045;
insert into korva_mat.cotacao_compra_fornecedor (id_cotacao_compra_fornecedor, id_cotacao_compra,
       codigo_fornecedor, ordem, prazo_entrega, sequencial_local_entrega) values
  (880011, 880001, 9801, 1, NULL, NULL),
  (880012, 880001, 9802, 2, 15, 3),
  (880013, 880001, 9803, 3, 0, 9801),
  (880021, 880002, 9801, 1, 0, NULL),
  (880031, 880003, 9801, 1, 0, NULL),
  (880041, 880004, 9801, 1, 5, NULL);
select pkg_cotacao_compra_material.gera_cotacao_material(880001, 'F', id)
  from (values (880011), (880012), (880013)) v(id);
)SQL";

// Ids of the cotacao_compra_fornecedor rows inserted above: three participants of process 880001,
// then the single participant of each of 880002, 880003 and 880004.
constexpr qlonglong alfa = 880011, joao = 880012, gama = 880013, semLocal = 880021, semItens = 880031,
                    duasPaginas = 880041;

// Runs an external tool to completion and answers its standard output decoded as UTF-8. A timeout
// (30 s) or a non-zero exit is only recorded as a non-fatal failure, so the caller still gets
// whatever output there was and its own checks report the rest.
QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(p.waitForFinished(30000)) << program.toStdString();
    // Standard error is read only here, into the failure message; it is never mixed into the
    // returned text.
    EXPECT_EQ(p.exitCode(), 0) << program.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// One page of the PDF as text. With -layout, pdftotext keeps the cells of a printed row on one
// line, which lets the tests match "1 BALDE PLÁSTICO 10 L 2,5 CX 9801" as a unit. The trailing "-"
// sends the text to standard output.
QString pdfText(const QString &file, int page)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(page),
                                             QStringLiteral("-l"), QString::number(page), file,
                                             QStringLiteral("-")});
}

// Page count as pdfinfo reports it in its "Pages:" line.
int pdfPages(const QString &file)
{
    const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                       .match(run(QStringLiteral("pdfinfo"), {file}));
    // -1 when the line is absent, for example when pdfinfo failed, so the count can never equal a
    // real page count.
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A text as it comes out of pdftotext: runs of blanks may widen or narrow.
QRegularExpression solto(const QString &text)
{
    // SkipEmptyParts makes runs of spaces in the expected text count once. "2026   /   880001" and
    // "2026 / 880001" therefore give the same pattern, each word escaped and joined by \s+.
    QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    for (QString &p : parts)
        p = QRegularExpression::escape(p);
    // \s+ also matches line breaks, so a phrase the PDF wraps over two lines still matches. A
    // space in the expected text demands at least one blank in the output.
    return QRegularExpression(parts.join(QStringLiteral("\\s+")));
}

// The first sheet of a workbook by row and column ("B"), numbers as written.
struct Planilha
{
    // Row number, then column letters, then cell text. Ordered maps make linhaCom find the topmost
    // matching row first.
    std::map<int, std::map<QString, QString>> linhas;
    std::map<QString, QString> tipos; // "B7" -> "s" for texts, "" for numbers

    // The row whose column `coluna` reads `valor`; 0 when none.
    int linhaCom(const QString &coluna, const QString &valor) const
    {
        // Rows are scanned in ascending number, so among several rows holding the same value the
        // smallest row number wins.
        for (const auto &[n, celulas] : linhas) {
            auto it = celulas.find(coluna);
            if (it != celulas.end() && it->second == valor)
                return n;
        }
        // Spreadsheet rows start at 1, so 0 can serve as "not found" and callers test it with > 0.
        return 0;
    }
    // An empty QString both for a row or column never written and for a cell without a value. The
    // tests rely on this to read columns left blank for the supplier.
    QString celula(int linha, const QString &coluna) const
    {
        auto l = linhas.find(linha);
        if (l == linhas.end())
            return {};
        auto c = l->second.find(coluna);
        return c == l->second.end() ? QString() : c->second;
    }
};

// Reads only the shared-string table and the first worksheet, straight out of the .xlsx zip via
// `unzip -p`, with no spreadsheet library.
Planilha lePlanilha(const QString &file)
{
    // `unzip -p` writes the named entry to standard output. A missing entry simply yields an empty
    // buffer, and the XML reader then finds nothing.
    auto entrada = [&](const char *nome) {
        QProcess p;
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), file, QString::fromLatin1(nome)});
        p.waitForFinished(30000);
        return p.readAllStandardOutput();
    };
    // Shared strings in file order, so a text cell's index can be looked up with value(). Each
    // <si> opens a new entry, and every <t> inside it (a rich-text run) is appended to that entry.
    QStringList textos;
    QXmlStreamReader s(entrada("xl/sharedStrings.xml"));
    while (!s.atEnd()) {
        s.readNext();
        if (s.isStartElement() && s.name() == u"si")
            textos << QString();
        else if (s.isStartElement() && s.name() == u"t" && !textos.isEmpty())
            textos.last() += s.readElementText();
    }
    Planilha p;
    QXmlStreamReader x(entrada("xl/worksheets/sheet1.xml"));
    // The reference and type seen on the latest <c> element. They stay set until the cell's <v>
    // arrives, because <v> itself carries neither.
    QString ref, tipo;
    while (!x.atEnd()) {
        x.readNext();
        // Only cells that own a <v> end up in the map, so formatted but empty cells read back as
        // "".
        if (x.isStartElement() && x.name() == u"c") {
            ref = x.attributes().value(QStringLiteral("r")).toString();
            tipo = x.attributes().value(QStringLiteral("t")).toString();
        } else if (x.isStartElement() && x.name() == u"v") {
            const QString v = x.readElementText();
            // Splits a reference such as "C12" into column "C" and row 12.
            const auto m = QRegularExpression(QStringLiteral("^([A-Z]+)(\\d+)$")).match(ref);
            // For t="s" the value is an index into the shared strings. Any other cell keeps its
            // text exactly as written: a quantity of two and a half reads "2.5", not the form's
            // "2,5".
            p.linhas[m.captured(2).toInt()][m.captured(1)] = tipo == u"s" ? textos.value(v.toInt()) : v;
            // An empty type marks a plain number, which the spreadsheet test checks for the
            // quantity column.
            p.tipos[ref] = tipo;
        }
    }
    return p;
}

// Fixture for every test here. It owns the form under test, a temporary folder for the written
// files, and a counting logo source.
class Proposta : public korva::test::WindowTest
{
protected:
    // The login passed to conninfo, as in the test that opens its own connection.
    QString user() const override { return QStringLiteral("ana_souza"); }

    // The world is built once for the binary, whichever suite comes first.
    static void SetUpTestSuite()
    {
        // A function-local static is initialised once per process. ProposalDelivery inherits this
        // SetUpTestSuite, so without the guard the second suite would run the inserts and the
        // gera_cotacao_material calls again on the same ids.
        static const bool feito = [] {
            // A connection of its own, closed right after the inserts, independent of the window's
            // connection.
            PGconn *c = korva::test::TestDatabase::instance().connect();
            korva::test::exec(c, mundo);
            PQfinish(c);
            return true;
        }();
        (void)feito;
    }

    void SetUp() override
    {
        WindowTest::SetUp();
        // GravaArquivo writes into this folder, so a failed temporary directory would turn every
        // file test into a spurious error.
        ASSERT_TRUE(pasta.isValid());
        // As the quotation window does: made once the connection exists.
        proposta = std::make_unique<PropostaCotacao>();
        // A small solid image is enough to make the layout draw an Image operation, and every call
        // to the source bumps logosLidos so the tests can count reads.
        logo = QImage(64, 24, QImage::Format_RGB32);
        logo.fill(QColor(0, 90, 160));
        proposta->logoSource = [this] {
            ++logosLidos;
            return logo;
        };
    }

    void TearDown() override
    {
        // The form is destroyed before the base tear-down, the reverse of the order in SetUp.
        proposta.reset();
        // Puts back country 1058, which the first three delivery cases run under, so a case that
        // switched to 5860 does not leak into later tests.
        pais(1058);
        WindowTest::TearDown();
    }

    // The installation's country, set as the schema owner would.
    static void pais(int codigo)
    {
        PGconn *c = korva::test::TestDatabase::instance().connect();
        // No where clause: every row of config_korva gets the code.
        korva::test::exec(c, QStringLiteral("update korva.config_korva set codigo_pais_empresa = %1")
                                 .arg(codigo).toUtf8().constData());
        PQfinish(c);
    }

    // Q_Proposta's rows for a participant: field -> value per row, in order.
    std::vector<std::map<QString, QString>> linhas(qlonglong participante)
    {
        proposta->Abre(participante);
        // One map per row, keyed by the lower-cased field name, so the expectations do not depend
        // on the case in which the query names its columns.
        std::vector<std::map<QString, QString>> out;
        db::Query &q = proposta->Q_Proposta;
        for (q.first(); !q.eof(); q.next()) {
            std::map<QString, QString> l;
            for (const auto &f : q.fields())
                l[f->name().toLower()] = f->displayText();
            out.push_back(l);
            // Leaves the loop on the last row before next() runs, so the query stays positioned on
            // a row once the copy is done.
            if (q.currentRow() == q.recordCount() - 1)
                break;
        }
        return out;
    }

    // Runs `acao` while a preview is up; answers the texts of its first page.
    QStringList textosDaVisualizacao(const std::function<void()> &acao, int *paginas = nullptr)
    {
        // Filled from inside the timer callback while acao() is still blocked in the preview's
        // modal loop; it is read only after acao() returns.
        QStringList textos;
        // A zero-time single shot runs only once an event loop spins, that is, after Visualiza has
        // brought the modal preview up, which is what makes the active modal widget findable here.
        QTimer::singleShot(0, [&] {
            auto *preview = qobject_cast<TF_Preview *>(QApplication::activeModalWidget());
            if (!preview) {
                ADD_FAILURE() << "no preview window";
                return;
            }
            // The preview becomes modal before it has laid the form out; Executed is waited for
            // (up to 5 s) so that pageTexts sees finished pages.
            if (QTest::qWaitFor([&] { return preview->Executed; }, 5000)) {
                textos = preview->pageTexts(0);
                if (paginas)
                    *paginas = preview->document().pageCount();
            } else {
                ADD_FAILURE() << "the preview did not lay the form out";
            }
            // Closed in every branch that found a preview, which ends the modal loop and lets
            // acao() return. Without a preview the list stays empty and the failure is recorded.
            preview->close();
        });
        acao();
        return textos;
    }

    std::unique_ptr<PropostaCotacao> proposta;
    QTemporaryDir pasta;
    QImage logo;
    int logosLidos = 0;
};

// ---- the query -----------------------------------------------------------------------

TEST_F(Proposta, ItemsInThePurchaseUnitWithTheirNotesOrderedByName)
{
    // Three rows from five requests: the bucket's two requests merge into one item, and so do the
    // gloves' two.
    const auto l = linhas(alfa);
    ASSERT_EQ(l.size(), 3u);
    struct Item
    {
        const char *produto;
        const char *codigo;
        const char *quantidade;
        const char *unidade;
        const char *observacao;
    };
    // The supplier's own name for the alcohol; the bucket in boxes of 12:
    // 2 boxes and 6 units are 2,5 boxes; a blank note counts as none and a
    // note two requests share shows once.
    const Item esperado[] = {
        {"BALDE PLÁSTICO 10 L", "9801", "2,5", "CX", "Entregar em caixas lacradas"},
        {"LUVA NITRÍLICA DESCARTÁVEL SEM PÓ TAMANHO M, CAIXA COM 100 UNIDADES, CERTIFICADO DE APROVAÇÃO "
         "VIGENTE, PRÓPRIA PARA A MANIPULAÇÃO DE ALIMENTOS",
         "9803", "5", "UN", "Tamanho M"},
        {"ÁLCOOL ETÍLICO 70 INPM - FRASCO 1 L", "9802", "10", "UN", ""},
    };
    // The expected rows run BALDE, LUVA, then ÁLCOOL. The accented name sorts after the plain
    // ones.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // field() reads the current row, so the query is moved to row i before the quantity is
        // formatted.
        proposta->Q_Proposta.moveTo(int(i));
        EXPECT_EQ(l[i].at("nome_produto"), QString::fromUtf8(esperado[i].produto));
        EXPECT_EQ(l[i].at("codigo_material"), QString::fromUtf8(esperado[i].codigo));
        // The quantity is formatted here with the ",0.####" mask rather than taken from the
        // field's own display text. For the bucket, 2 CX + 6 UN at 12 UN per CX is 2 + 6/12 = 2.5,
        // shown "2,5". For the gloves, 3 + 2 = 5.
        EXPECT_EQ(db::Field::displayText(proposta->Q_Proposta.field(QStringLiteral("quantidade_compra")).value(),
                                         db::FieldType::Numeric, QStringLiteral(",0.####")),
                  QString::fromUtf8(esperado[i].quantidade));
        EXPECT_EQ(l[i].at("unidade_compra"), QString::fromUtf8(esperado[i].unidade));
        EXPECT_EQ(l[i].at("observacao"), QString::fromUtf8(esperado[i].observacao));
    }
    // Another supplier gets the alcohol under the material's own name.
    const auto j = linhas(joao);
    ASSERT_EQ(j.size(), 3u);
    EXPECT_EQ(j[2].at("nome_produto"), "ÁLCOOL 70% 1 L");
}

// One row of the delivery table. Only the fields listed in esperado are compared, and each is
// checked on every row of the query, so text repeated per item must agree across all of them.
struct CasoEntrega
{
    const char *nome;
    qlonglong participante;
    int pais;
    std::map<QString, QString> esperado;
};

// Gives the printed case the readable nome instead of a byte dump.
void PrintTo(const CasoEntrega &c, std::ostream *os) { *os << c.nome; }

class ProposalDelivery : public Proposta, public ::testing::WithParamInterface<CasoEntrega>
{};

TEST_P(ProposalDelivery, PlaceDateSupplierAndCompanyTexts)
{
    const CasoEntrega &c = GetParam();
    // The country is set before Abre, since the query reads it while opening; TearDown resets it
    // afterwards.
    pais(c.pais);
    const auto l = linhas(c.participante);
    ASSERT_FALSE(l.empty());
    for (const auto &linha : l)
        for (const auto &[campo, valor] : c.esperado)
            EXPECT_EQ(linha.at(campo), valor) << campo.toStdString();
}

// Test names are built from the index, as "case0".."case3", because the descriptive nome contains
// spaces and punctuation that gtest does not accept in names.
INSTANTIATE_TEST_SUITE_P(
    Table, ProposalDelivery,
    ::testing::Values(
        CasoEntrega{"the process's place; no term is the opening date",
                    alfa,
                    1058,
                    {{"numero_processo", "2026   /   880001"},
                     {"descricao_processo", "MATERIAIS DE LIMPEZA PARA A FÁBRICA"},
                     {"data_entrega", "02/03/2026"},
                     {"descricao_local", "FÁBRICA CURITIBA - RECEBIMENTO"},
                     {"endereco_entrega", "Endereço de Entrega: RUA DAS INDÚSTRIAS, 1500 - Bairro: CIDADE "
                                          "INDUSTRIAL - CURITIBA CEP: 81450-000"},
                     {"inscricao_entrega", "CNPJ: 12.345.678/0001-90 IE: 9012345678"},
                     {"nome_fornecedor", "9801 DISTRIBUIDORA ALFA LTDA"},
                     {"endereco", "RUA DAS FLORES 45"},
                     {"cidade", "LONDRINA - PR"},
                     {"cgc", "11.222.333/0001-81"},
                     {"razao_social_empresa", "KORVA ALIMENTOS S.A."},
                     {"endereco_empresa", "RUA DAS INDÚSTRIAS, 1500 - CIDADE INDUSTRIAL"},
                     {"municipio_empresa", "81450-000   CURITIBA - PR"},
                     {"fone_fax_empresa", "(41) 3311-2000  /  (41) 3311-2001"},
                     {"cnpj_ie_empresa", "12.345.678/0001-90   /   9012345678"},
                     {"e_mail_comprador", "compras@korvaalimentos.com.br"}}},
        CasoEntrega{"the participant's own place and term; a person's CPF; missing parts drop out",
                    joao,
                    1058,
                    {{"data_entrega", "17/03/2026"},
                     {"descricao_local", "OBRA DE AMPLIAÇÃO - BARRACÃO 3"},
                     {"endereco_entrega", "Endereço de Entrega: RUA DAS INDÚSTRIAS, 1620 - Bairro: CIDADE "
                                          "INDUSTRIAL - CURITIBA CEP: 81450-010"},
                     {"inscricao_entrega", "CNPJ: 12.345.678/0001-90 IE: 9012345678"},
                     {"nome_fornecedor", "9802 JOÃO PEREIRA"},
                     {"endereco", "AVENIDA BRASIL"},
                     {"cidade", ""},
                     {"cgc", "123.456.789-09"}}},
        CasoEntrega{"an incomplete place of the participant is not filled from the process's",
                    gama,
                    1058,
                    {{"data_entrega", "02/03/2026"},
                     {"descricao_local", "DEPÓSITO PROVISÓRIO"},
                     {"endereco_entrega", "Endereço de Entrega: RUA SEM BAIRRO, 10 - Bairro:  -  CEP: 80000-000"},
                     {"inscricao_entrega", "CNPJ:  IE: 123"}}},
        CasoEntrega{"country 5860: Spanish delivery texts, RUC, no postal code in the company's city",
                    joao,
                    5860,
                    {{"endereco_entrega", "Dirección de Entrega: RUA DAS INDÚSTRIAS, 1620 - Barrio: CIDADE "
                                          "INDUSTRIAL - CURITIBA"},
                     {"inscricao_entrega", "RUC: 12345678000190"},
                     {"municipio_empresa", "CURITIBA - PR"},
                     {"cnpj_ie_empresa", "12345678000190"},
                     {"data_entrega", "17/03/2026"}}}),
    [](const ::testing::TestParamInfo<CasoEntrega> &info) { return "case" + std::to_string(info.index); });

// ---- forms that do not go out ------------------------------------------------------------

TEST_F(Proposta, AFormWithoutItemsIsRefusedAndNoFileIsWritten)
{
    // Each case must be refused with its own warning text, before anything is laid out or written.
    struct Caso
    {
        const char *nome;
        qlonglong participante;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"process without delivery place", semLocal,
         "O processo de compra não possui Local de Entrega. Informe o Local de Entrega do processo antes "
         "de imprimir ou enviar a proposta."},
        {"process without requests", semItens,
         "O processo de compra não possui materiais solicitados. Inclua as solicitações antes de imprimir "
         "ou enviar a proposta."},
        {"participant removed by another buyer", 880999,
         "Participante da cotação não encontrado. Atualize sua tela."},
    };
    // Both file formats and the preview are tried for every case, so no output path can skip the
    // check.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        for (auto formato : {PropostaCotacao::Formato::Pdf, PropostaCotacao::Formato::Excel}) {
            // Each refused call is preceded by its own expected warning with an OK answer. The
            // call then throws SilentAbort instead of returning a file name.
            dialogs.expect(korva::BoxKind::Warning, korva::DialogResult::Ok, QString::fromUtf8(c.mensagem));
            EXPECT_THROW(proposta->GravaArquivo(c.participante, formato, pasta.path()), korva::SilentAbort);
            // NomeArquivo answers the name GravaArquivo would use in this folder, so a partly
            // written file would be caught here.
            EXPECT_FALSE(QFile::exists(pasta.filePath(PropostaCotacao::NomeArquivo(formato))));
        }
        // Nor is it printed: no preview comes up.
        dialogs.expect(korva::BoxKind::Warning, korva::DialogResult::Ok, QString::fromUtf8(c.mensagem));
        EXPECT_THROW(proposta->Visualiza(c.participante), korva::SilentAbort);
    }
    // Zero reads means the refusal comes before any layout asks for the logo.
    EXPECT_EQ(logosLidos, 0);
}

TEST_F(Proposta, AFolderThatDoesNotExistIsAnError)
{
    // A path inside the temporary folder that was never created.
    EXPECT_THROW(proposta->GravaArquivo(alfa, PropostaCotacao::Formato::Pdf, pasta.filePath(QStringLiteral("nada"))),
                 std::runtime_error);
    // An empty folder is refused the same way, with std::runtime_error rather than SilentAbort and
    // with no dialog expected.
    EXPECT_THROW(proposta->GravaArquivo(alfa, PropostaCotacao::Formato::Pdf, QString()), std::runtime_error);
}

// The window may hold the form from before the module's connection, or keep it
// when the host hands over a new one.
TEST_F(Proposta, AFormMadeBeforeTheConnectionUsesTheConnectionOfTheMoment)
{
    // Both the fixture's form and the fixture's connection are dropped, so `antes` is constructed
    // while no connection exists.
    proposta.reset();
    database.reset();
    PropostaCotacao antes;
    // A source that gives a null image, so this test depends only on the query and the file, not
    // on the logo.
    antes.logoSource = [] { return QImage(); };
    // The new connection is named "Data_Base" and opened only after the form exists. GravaArquivo
    // must find it at call time for the PDF to hold the bucket item.
    database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
    database->setParams({QStringLiteral("CONNINFO=") + korva::test::TestDatabase::instance().conninfo(user())});
    database->open();
    const QString arquivo = antes.GravaArquivo(alfa, PropostaCotacao::Formato::Pdf, pasta.path());
    EXPECT_TRUE(pdfText(arquivo, 1).contains(QStringLiteral("BALDE PLÁSTICO 10 L")));
}

// ---- the printed form -----------------------------------------------------------------------

TEST_F(Proposta, PrintedFormInThePreview)
{
    int paginas = 0;
    // Visualiza blocks in the modal preview; the helper reads the first page and closes the
    // preview from inside that loop.
    const QStringList textos = textosDaVisualizacao([&] { proposta->Visualiza(alfa); }, &paginas);
    EXPECT_EQ(paginas, 1);
    // The preview holds each printed text as its own piece, so whole texts are compared exactly,
    // with the layout spacing of "2026   /   880001" included.
    for (const char *t : {"KORVA ALIMENTOS S.A.", "Processo Compra:", "2026   /   880001", "Fornecedor:",
                          "9801 DISTRIBUIDORA ALFA LTDA", "Data Entrega:", "02/03/2026", "BALDE PLÁSTICO 10 L",
                          "2,5", "CX", "ÁLCOOL ETÍLICO 70 INPM - FRASCO 1 L", "Entregar em caixas lacradas",
                          "Local de Entrega:", "FÁBRICA CURITIBA - RECEBIMENTO", "Página 1 de 1",
                          "Korva - Sistemas Corporativos"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(t))) << t;
    // The item without a note prints no "Observação" box.
    EXPECT_EQ(textos.count(QStringLiteral("Observação:")), 2);
}

// A name that wraps makes its whole row taller and the note stands below it;
// a long description of the process pushes the conditions down.
TEST_F(Proposta, GrowingTextsPushDownWhatFollows)
{
    proposta->Abre(alfa);
    // render() lays the form out without showing it; each page is a list of drawing operations
    // with their rectangles in page units.
    const report::Document doc = proposta->ppReport1().render();
    ASSERT_EQ(doc.pageCount(), 1);
    QRectF nome, nota;
    std::vector<QRectF> notas;
    for (const report::PageOp &op : doc.pages[0].ops) {
        if (op.kind != report::PageOp::Text)
            continue;
        if (op.text.startsWith(QStringLiteral("LUVA NITRÍLICA")))
            nome = op.rect;
        if (op.text == u"Tamanho M")
            nota = op.rect;
    }
    ASSERT_FALSE(nome.isNull());
    ASSERT_FALSE(nota.isNull());
    // 30 units is well above one line of text, so a greater height shows the gloves' long name
    // broke onto more lines.
    EXPECT_GT(nome.height(), 30) << "the name wraps";
    EXPECT_GE(nota.top(), nome.bottom());
    // The row's boxes are as tall as the name.
    int caixas = 0;
    // Rectangles that start at the name's top and share its height within half a unit. At least
    // five of them means the row's column boxes stretched with the wrapped name.
    for (const report::PageOp &op : doc.pages[0].ops)
        if (op.kind == report::PageOp::Rectangle && qAbs(op.rect.top() - nome.top()) < 0.5
            && qAbs(op.rect.height() - nome.height()) < 0.5)
            ++caixas;
    EXPECT_GE(caixas, 5);

    // The 45 requests of 880004 fill two pages; the process description and the supply conditions
    // print on the last one.
    proposta->Abre(duasPaginas);
    const report::Document longo = proposta->ppReport1().render();
    ASSERT_EQ(longo.pageCount(), 2);
    QRectF descricao, condicoes;
    for (const report::PageOp &op : longo.pages[1].ops) {
        if (op.kind != report::PageOp::Text)
            continue;
        if (op.text.startsWith(QStringLiteral("REPOSIÇÃO DE ESTOQUE")))
            descricao = op.rect;
        if (op.text == u"Condições de Fornecimentos:")
            condicoes = op.rect;
    }
    ASSERT_FALSE(descricao.isNull());
    ASSERT_FALSE(condicoes.isNull());
    EXPECT_GT(descricao.height(), 20) << "the description wraps";
    // The conditions block starts at or below the bottom of the wrapped description, so the
    // growing text pushed it down instead of overlapping it.
    EXPECT_GE(condicoes.top(), descricao.bottom());
}

TEST_F(Proposta, LogoReadOncePerLayoutAndAMissingLogoNeverStopsTheForm)
{
    textosDaVisualizacao([&] { proposta->Visualiza(alfa); });
    textosDaVisualizacao([&] { proposta->Visualiza(joao); });
    // Two previews for two participants, then a PDF and a spreadsheet for two participants: four
    // layouts in all.
    proposta->GravaArquivo(alfa, PropostaCotacao::Formato::Pdf, pasta.path());
    proposta->GravaArquivo(joao, PropostaCotacao::Formato::Excel, pasta.path());
    EXPECT_EQ(logosLidos, 2) << "one read for the printed form, one for the mailed one";

    // Only the first page is searched, where the header with the logo is drawn.
    auto temImagem = [](const report::Document &doc) {
        for (const report::PageOp &op : doc.pages[0].ops)
            if (op.kind == report::PageOp::Image)
                return true;
        return false;
    };
    // After the reads above the same form still draws the logo, so whatever holds the image in
    // memory is still in use.
    proposta->Abre(alfa);
    EXPECT_TRUE(temImagem(proposta->ppReport1().render()));

    PropostaCotacao semLogo;
    // A source that throws on every call; the file must still be written, with the items, and the
    // header drawn without an Image operation.
    semLogo.logoSource = []() -> QImage { throw std::runtime_error("logotipo ilegível"); };
    const QString arquivo = semLogo.GravaArquivo(alfa, PropostaCotacao::Formato::Pdf, pasta.path());
    EXPECT_TRUE(pdfText(arquivo, 1).contains(QStringLiteral("BALDE PLÁSTICO 10 L")));
    semLogo.Abre(alfa);
    EXPECT_FALSE(temImagem(semLogo.ppReport1().render()));
}

// ---- the mailed files --------------------------------------------------------------------------

TEST_F(Proposta, MailedPdfReadsBackWithEveryPartOfTheForm)
{
    // The PDF is always named COTACAO.PDF inside the given folder, and the answer is its absolute
    // path.
    const QString arquivo = proposta->GravaArquivo(alfa, PropostaCotacao::Formato::Pdf, pasta.path());
    EXPECT_EQ(arquivo, QDir(pasta.path()).absoluteFilePath(QStringLiteral("COTACAO.PDF")));
    ASSERT_EQ(pdfPages(arquivo), 1);
    const QString t = pdfText(arquivo, 1);
    // Every expected text goes through solto, so the column spacing pdftotext produces does not
    // matter. The three header lines "VALOR VALOR PRAZO CÓDIGO", "SEQ PRODUTO…" and "UNITÁRIO
    // TOTAL…" are the stacked two-line column titles read across.
    for (const char *esperado :
         {"KORVA ALIMENTOS S.A.", "Endereço: RUA DAS INDÚSTRIAS, 1500 - CIDADE INDUSTRIAL",
          "Município: 81450-000 CURITIBA - PR", "Fone/Fax: (41) 3311-2000 / (41) 3311-2001",
          "CNPJ / I.E: 12.345.678/0001-90 / 9012345678", "Processo Compra: 2026 / 880001",
          "Solicitamos proposta para fornecimento de materiais abaixo relacionados.",
          "Obs: Devolver sua proposta neste mesmo impresso.", "Fornecedor: 9801 DISTRIBUIDORA ALFA LTDA",
          "Endereço: RUA DAS FLORES 45", "CNPJ: 11.222.333/0001-81", "Cidade: LONDRINA - PR 86010-000",
          "Inscr. Estadual: 9087654321", "Vendedor(a): CARLA MENDES", "Fone: (43) 3300-1000",
          "Fax: (43) 3300-1001", "e-mail: compras@korvaalimentos.com.br", "Data Entrega: 02/03/2026",
          "VALOR VALOR PRAZO CÓDIGO", "SEQ PRODUTO QTDE UND IMPOSTO MARCA", "UNITÁRIO TOTAL ENTREGA INTERNO",
          "1 BALDE PLÁSTICO 10 L 2,5 CX 9801", "Observação: Entregar em caixas lacradas",
          "3 ÁLCOOL ETÍLICO 70 INPM - FRASCO 1 L 10 UN 9802",
          "Local de Entrega: FÁBRICA CURITIBA - RECEBIMENTO", "OBS: MATERIAIS DE LIMPEZA PARA A FÁBRICA",
          "Condições de Fornecimentos:", "Pagamento:",
          "Frete por Conta: ( ) Emitente ( ) Destinatário ( ) A Retirar", "Entrega Local:", "Frete:",
          "Valor Total:", "Prazo Entrega:",
          "Endereço de Entrega: RUA DAS INDÚSTRIAS, 1500 - Bairro: CIDADE INDUSTRIAL - CURITIBA CEP: 81450-000",
          "CNPJ: 12.345.678/0001-90 IE: 9012345678", "Korva - Sistemas Corporativos", "Emissão:",
          "Página 1 de 1"})
        EXPECT_TRUE(t.contains(solto(QString::fromUtf8(esperado)))) << esperado << "\n" << t.toStdString();
    // Two notes, as in the preview: the bucket's and the gloves'.
    EXPECT_EQ(t.count(QStringLiteral("Observação:")), 2) << t.toStdString();
    // The issue stamp carries the current date and time, so only its shape is checked, not its
    // value.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Emissão:\\s*\\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d"))));
}

TEST_F(Proposta, MailedSpreadsheetKeepsTheItemsInColumns)
{
    const QString arquivo = proposta->GravaArquivo(alfa, PropostaCotacao::Formato::Excel, pasta.path());
    // The spreadsheet is COTACAO.xlsx in the same folder: a different extension and case from the
    // PDF.
    EXPECT_EQ(QFileInfo(arquivo).fileName(), "COTACAO.xlsx");
    // The zip listing must show the workbook and content-type entries that an OOXML reader opens
    // first.
    const QString conteudo = run(QStringLiteral("unzip"), {QStringLiteral("-l"), arquivo});
    EXPECT_TRUE(conteudo.contains(QStringLiteral("xl/workbook.xml")));
    EXPECT_TRUE(conteudo.contains(QStringLiteral("[Content_Types].xml")));

    const Planilha p = lePlanilha(arquivo);
    EXPECT_EQ(p.celula(1, QStringLiteral("A")), "Cotação de Compra 2026/880001");
    // The title row is found by its "SEQ" cell instead of at a fixed row, so rows added to the
    // header above it do not break the item checks.
    const int titulos = p.linhaCom(QStringLiteral("A"), QStringLiteral("SEQ"));
    ASSERT_GT(titulos, 0);
    const char *cabecalho[] = {"SEQ", "PRODUTO", "QTDE", "UND", "IMPOSTO", "MARCA", "VALOR UNITÁRIO",
                               "VALOR TOTAL", "PRAZO ENTREGA", "CÓDIGO INTERNO"};
    // Columns A to J are produced by adding the index to 'A'.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(p.celula(titulos, QString(QChar(u'A' + i))), QString::fromUtf8(cabecalho[i])) << i;

    struct Linha
    {
        const char *seq, *produto, *qtde, *und, *codigo, *observacao;
    };
    // The gloves' name is not compared, because of its length; a null observacao means the item
    // has no note row after it.
    const Linha itens[] = {
        {"1", "BALDE PLÁSTICO 10 L", "2.5", "CX", "9801", "Observação: Entregar em caixas lacradas"},
        {"2", nullptr, "5", "UN", "9803", "Observação: Tamanho M"},
        {"3", "ÁLCOOL ETÍLICO 70 INPM - FRASCO 1 L", "10", "UN", "9802", nullptr},
    };
    // The item row and its note row share this counter: a note moves it one extra row, so after
    // the loop it points at the alcohol's row.
    int linha = titulos;
    for (const Linha &i : itens) {
        ++linha;
        SCOPED_TRACE(i.seq);
        EXPECT_EQ(p.celula(linha, QStringLiteral("A")), i.seq);
        if (i.produto) {
            EXPECT_EQ(p.celula(linha, QStringLiteral("B")), QString::fromUtf8(i.produto));
        }
        EXPECT_EQ(p.celula(linha, QStringLiteral("C")), i.qtde);
        // An empty type means the cell was stored as a number, not as shared text, so the
        // supplier's spreadsheet can calculate with it.
        EXPECT_EQ(p.tipos.at(QStringLiteral("C%1").arg(linha)), "") << "the quantity is a number";
        EXPECT_EQ(p.celula(linha, QStringLiteral("D")), i.und);
        for (const char *vazia : {"E", "F", "G", "H", "I"})
            EXPECT_EQ(p.celula(linha, QString::fromLatin1(vazia)), "") << "left for the supplier";
        EXPECT_EQ(p.celula(linha, QStringLiteral("J")), i.codigo);
        if (i.observacao) {
            // The note sits alone in column B of the row right after its item.
            EXPECT_EQ(p.celula(++linha, QStringLiteral("B")), QString::fromUtf8(i.observacao));
        }
    }
    // The delivery place is the first row after the last item.
    EXPECT_EQ(p.celula(linha + 1, QStringLiteral("A")),
              "Local de Entrega: FÁBRICA CURITIBA - RECEBIMENTO");
    // The delivery date and the process number sit in column F, beside the supplier's texts in
    // column A. The cell text is compared exactly, the spacing of "2026   /   880001" included.
    EXPECT_GT(p.linhaCom(QStringLiteral("F"), QStringLiteral("Data Entrega: 02/03/2026")), 0);
    for (const char *texto : {"Fornecedor: 9801 DISTRIBUIDORA ALFA LTDA",
                              "Endereço de Entrega: RUA DAS INDÚSTRIAS, 1500 - Bairro: CIDADE INDUSTRIAL - "
                              "CURITIBA CEP: 81450-000",
                              "Frete por Conta:      (  ) Emitente    (  ) Destinatário    (  ) A Retirar"})
        EXPECT_GT(p.linhaCom(QStringLiteral("A"), QString::fromUtf8(texto)), 0) << texto;
    EXPECT_GT(p.linhaCom(QStringLiteral("F"), QStringLiteral("Processo Compra: 2026   /   880001")), 0);
}

TEST_F(Proposta, ALongFormRepeatsTheColumnTitlesAndCountsItsPages)
{
    // Each of the 45 requests of 880004 has its own material, so the PDF gets 45 item rows over
    // two pages.
    const QString arquivo = proposta->GravaArquivo(duasPaginas, PropostaCotacao::Formato::Pdf, pasta.path());
    ASSERT_EQ(pdfPages(arquivo), 2);
    const QString primeira = pdfText(arquivo, 1), segunda = pdfText(arquivo, 2);
    EXPECT_TRUE(primeira.contains(solto(QStringLiteral("Página 1 de 2"))));
    EXPECT_TRUE(segunda.contains(solto(QStringLiteral("Página 2 de 2"))));
    // The introductory sentence belongs only to the first page's header.
    EXPECT_FALSE(segunda.contains(QStringLiteral("Solicitamos proposta")));
    // The column titles repeat at the top of the second page.
    EXPECT_TRUE(segunda.contains(solto(QStringLiteral("SEQ PRODUTO QTDE UND IMPOSTO MARCA")))) << segunda.toStdString();
    // A line that starts with 45 and then more text is item 45's row: the sequence numbers carry
    // on from page one instead of restarting.
    EXPECT_TRUE(segunda.contains(QRegularExpression(QStringLiteral("\\n\\s*45\\s+\\S"))))
        << "the numbering runs on: " << segunda.toStdString();
    // The supplier block with the delivery date prints only on the first page, while the supply
    // conditions close the form on the last.
    EXPECT_FALSE(segunda.contains(QStringLiteral("Data Entrega:")));
    EXPECT_TRUE(segunda.contains(QStringLiteral("Condições de Fornecimentos:")));
}

} // namespace

