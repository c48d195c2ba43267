/*
 * Builds the quotation proposal form for one participant of a purchase quotation, in two layouts
 * over the one query Q_Proposta: a printed one shown on screen and a mailed one written to a PDF
 * or spreadsheet file. The constructor sets the query's SQL and builds both layouts at once.
 * Visualiza and GravaArquivo both call Abre, which runs the query for the participant and, when no
 * item comes back, hands the reason from motivoSemItens to AvisoAborta; then they print the chosen
 * report. During a print, band hooks reset and count the item numbers, size each item row, push
 * grown footer texts down and decide when the page header repeats the column titles.
 */
#include "U_PropostaCotacao.h"

#include "framework/Dialogs.h"
#include "report/FormParts.h"
#include "report/Report.h"
#include "session/U_KORVA.h"

#include "db/field.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace korva {

namespace {

// All messages of this file are translated under the single context "PropostaCotacao", since no
// QObject here supplies tr().
QString tr(const char *text)
{
    return QCoreApplication::translate("PropostaCotacao", text);
}

// The items of the purchase process for one participant. The delivery place
// of the process is required: without it there is no row. The participant's
// own place, when it has one, replaces the process's as a whole (its
// description, address and registration), never part by part. Addresses are
// joined so that a missing piece drops out with its separator and never
// blanks the rest. With the company in country 5860 the delivery texts are
// the Spanish ones, tax numbers are printed as stored (the CNPJ mask does
// not fit a RUC) and the company's city line carries no postal code.
const QString propostaSql = QStringLiteral(
    "select /*PRG#7131*/ p.ano_processo,\n"
    "       concat(p.ano_processo, '   /   ', p.numero_processo) as numero_processo,\n"
    "       p.descricao as descricao_processo,\n"
    "       cf.codigo_fornecedor::bigint as codigo_fornecedor,\n"
    "       i.codigo_material::bigint as codigo_material,\n"
    "       u.unidade as unidade_compra,\n"
    "       pkg_solicitacao_compra.observacao(p.ano_processo, p.numero_processo, i.codigo_material)\n"
    "         as observacao,\n"
    "       i.quantidade,\n"
    "       nullif(concat_ws(' ', f.endereco, f.numero), '') as endereco,\n"
    "       concat_ws(' ', f.codigo_fornecedor, f.razao_social) as nome_fornecedor,\n"
    "       f.fone, f.fax,\n"
    "       nullif(concat_ws(' - ', cfo.nome, cfo.uf), '') as cidade,\n"
    "       f.nome_vendedor, f.cep, f.inscricao_estadual,\n"
    "       case when f.tipo_pessoa = 'F' then korva.formata_cpf(f.cgc)\n"
    "            else korva.formata_cnpj(f.cgc) end as cgc,\n"
    "       e.codigo_empresa,\n"
    "       e.razao_social as razao_social_empresa,\n"
    "       e.e_mail_comprador,\n"
    "       nullif(concat_ws(' - ', nullif(concat_ws(', ', e.endereco, e.numero), ''), e.bairro), '')\n"
    "         as endereco_empresa,\n"
    "       nullif(concat_ws('   ', case when not pais.ruc then e.cep end,\n"
    "                        nullif(concat_ws(' - ', ce.nome, ce.uf), '')), '') as municipio_empresa,\n"
    "       nullif(concat_ws('  /  ', e.fone, e.fax), '') as fone_fax_empresa,\n"
    "       case when pais.ruc then nullif(btrim(e.cgc), '')\n"
    "            else nullif(concat_ws('   /   ', korva.formata_cnpj(e.cgc), e.inscricao_estadual), '')\n"
    "       end as cnpj_ie_empresa,\n"
    "       le.descricao_local,\n"
    "       case when pais.ruc\n"
    "            then concat('Dirección de Entrega: ', le.endereco, ' - Barrio: ', le.bairro,\n"
    "                        ' - ', le.cidade)\n"
    "            else concat('Endereço de Entrega: ', le.endereco, ' - Bairro: ', le.bairro,\n"
    "                        ' - ', le.cidade, ' CEP: ', le.cep)\n"
    "       end as endereco_entrega,\n"
    "       case when pais.ruc then concat('RUC: ', btrim(le.cgc))\n"
    "            else concat('CNPJ: ', korva.formata_cnpj(le.cgc), ' IE: ', le.inscricao_estadual)\n"
    "       end as inscricao_entrega,\n"
    "       substr(korva_mat.nome_material(i.codigo_material, cf.codigo_fornecedor), 1, 250)\n"
    "         as nome_produto,\n"
    "       pkg_cotacao_compra_material.quantidade_solicitada(c.id_cotacao_compra, i.codigo_material,\n"
    "                                                         u.unidade) as quantidade_compra,\n"
    "       p.data_abertura + coalesce(cf.prazo_entrega, 0)::integer as data_entrega\n"
    "  from korva_mat.cotacao_compra_fornecedor cf\n"
    "  join korva_mat.cotacao_compra c on c.id_cotacao_compra = cf.id_cotacao_compra\n"
    "  join korva_mat.processo_compra p\n"
    "    on p.ano_processo = c.ano_processo and p.numero_processo = c.numero_processo\n"
    "  join korva_mat.fornecedor f on f.codigo_fornecedor = cf.codigo_fornecedor\n"
    "  join korva_fis.empresa e on e.codigo_empresa = p.codigo_empresa\n"
    "  join korva_mat.local_entrega l on l.sequencial_local_entrega = p.sequencial_local_entrega\n"
    "  join lateral (select x.descricao_local,\n"
    "                       nullif(concat_ws(', ', x.endereco, x.numero), '') as endereco,\n"
    "                       x.bairro, x.cep, x.cgc, x.inscricao_estadual, cx.nome as cidade\n"
    "                  from korva_mat.local_entrega x\n"
    "                  left join korva_fin.cidade cx on cx.codigo_cidade = x.codigo_cidade\n"
    "                 where x.sequencial_local_entrega =\n"
    "                       coalesce(cf.sequencial_local_entrega, l.sequencial_local_entrega)) le on true\n"
    "  join lateral (select s.codigo_material, sum(s.quantidade) as quantidade\n"
    "                  from korva_mat.solicitacao_compra s\n"
    "                 where s.ano_processo = p.ano_processo\n"
    "                   and s.numero_processo = p.numero_processo\n"
    "                 group by s.codigo_material) i on true\n"
    "  cross join lateral (select pkg_cotacao_compra_material.retorna_unidade_cotacao(\n"
    "                               c.id_cotacao_compra, i.codigo_material) as unidade) u\n"
    "  cross join lateral (select coalesce((select k.codigo_pais_empresa = 5860\n"
    "                                         from korva.config_korva k), false) as ruc) pais\n"
    "  left join korva_fin.cidade cfo on cfo.codigo_cidade = f.codigo_cidade\n"
    "  left join korva_fin.cidade ce on ce.codigo_cidade = e.codigo_cidade\n"
    " where cf.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor\n"
    " order by nome_produto, codigo_material");

// Why a participant's form has no items.
const QString motivoSql = QStringLiteral(
    "select /*PRG#7131*/ p.sequencial_local_entrega\n"
    "  from korva_mat.cotacao_compra_fornecedor cf\n"
    "  join korva_mat.cotacao_compra c on c.id_cotacao_compra = cf.id_cotacao_compra\n"
    "  join korva_mat.processo_compra p\n"
    "    on p.ano_processo = c.ano_processo and p.numero_processo = c.numero_processo\n"
    " where cf.id_cotacao_compra_fornecedor = :id_cotacao_compra_fornecedor");

// ---- items of the form ---------------------------------------------------------

// The number of the item within the supplier's group: a number in the spreadsheet.
class Sequencia : public report::TextItem
{
public:
    // Reset to 0 by the group header's beforePrint and raised by antesDoDetalhe before each item
    // prints, so the first item of a supplier shows 1.
    int valor = 0;
    QString text(const report::PrintContext &) const override { return QString::number(valor); }
    // Keeps the base cell's place and style but stores the count as an integer with the format
    // "0", so the spreadsheet holds a number without decimals rather than text.
    report::SheetCell sheetCell(const report::PrintContext &ctx) const override
    {
        report::SheetCell c = TextItem::sheetCell(ctx);
        c.value = qlonglong(valor);
        c.numberFormat = QStringLiteral("0");
        return c;
    }
};

// A text that may tell the spreadsheet a narrower width than it takes on the
// page: a long line of the header must not widen the column it starts in, and
// runs on over the empty cells beside it.
template <typename Texto> class NaPlanilha : public Texto
{
public:
    // Only a positive value replaces the width. The mailed texts set it to 1, so a text claims
    // almost no width of the column it starts in.
    qreal larguraPlanilha = 0; // 0: the item's own width
    report::SheetCell sheetCell(const report::PrintContext &ctx) const override
    {
        report::SheetCell c = Texto::sheetCell(ctx);
        if (larguraPlanilha > 0)
            c.width = larguraPlanilha;
        return c;
    }
};

using RotuloPlanilha = NaPlanilha<report::Label>;

// A caption and the values of one or more fields in one text ("Cidade:
// CURITIBA - PR   81450-000"), one text cell of the spreadsheet.
class TextoCampos : public NaPlanilha<report::DataText>
{
public:
    QString rotulo;
    QStringList campos;

    // Reads the current record of the report's dataset. With no dataset, a closed one or an empty
    // one, no value is found and only the caption comes back. Field names the query lacks are
    // skipped. Each value is formatted with its field's display format and trimmed, and empty ones
    // drop out together with their separator. With caption "Cidade:", cidade null and cep
    // "81450-000" the result is "Cidade: 81450-000".
    QString text(const report::PrintContext &ctx) const override
    {
        db::Query *q = ctx.report.dataset();
        QStringList valores;
        if (q && q->isOpen() && !q->isEmpty())
            for (const QString &nome : campos)
                if (const db::Field *f = q->findField(nome)) {
                    const QString v =
                        db::Field::displayText(f->value(), f->type(), f->displayFormat).trimmed();
                    if (!v.isEmpty())
                        valores << v;
                }
        // Values are joined by three spaces, as in "CURITIBA - PR   81450-000".
        const QString juntos = valores.join(QStringLiteral("   "));
        if (rotulo.isEmpty())
            return juntos;
        // A caption whose fields are all empty still prints alone, never followed by a stray
        // space.
        return juntos.isEmpty() ? rotulo : rotulo + u' ' + juntos;
    }
};

// Texts that grow push down what was designed below them, in the order they
// stand; each print starts again from the designed places.
class Empilhamento
{
public:
    // Snapshots every item of the band with its designed rectangle, sorted by top. The sort is
    // stable, so items with the same top keep band order. Call it only after the band is fully
    // built: items added later are never moved.
    void registra(const report::Band &band)
    {
        m_itens.clear();
        for (const auto &item : band.items())
            m_itens.push_back({item.get(), item->rect});
        std::stable_sort(m_itens.begin(), m_itens.end(),
                         [](const Lugar &a, const Lugar &b) { return a.projeto.top() < b.projeto.top(); });
    }
    // Puts every item back at its designed place, so growth from the previous print does not pile
    // up on the next.
    void restaura()
    {
        for (Lugar &l : m_itens)
            l.item->rect = l.projeto;
    }
    // For each visible text marked stretch, growth is the height it needs minus its current
    // height. Every item whose designed top lies at or below the grower's designed bottom moves
    // down by that growth, and moves add up. Example: a grower at 24..38 needing 24 grows 10 and
    // moves items from 38 down by 10; a later grower at 180..194 growing 14 moves the item
    // designed at 196 a further 14, 24 in all.
    void aplica(const report::PrintContext &ctx)
    {
        for (const Lugar &l : m_itens) {
            const auto *texto = dynamic_cast<const report::TextItem *>(l.item);
            if (!texto || !texto->stretch || !texto->visible)
                continue;
            // Uses the current height, which restaura has just set back to the designed one, so a
            // zero or negative value means the text fits.
            const qreal crescimento = texto->heightNeeded(ctx) - texto->rect.height();
            if (crescimento <= 0)
                continue;
            // The half-unit tolerance counts an item starting exactly at the grower's bottom as
            // below it despite rounding; the grower itself is never moved, as its top lies above
            // its own bottom.
            for (Lugar &abaixo : m_itens)
                if (abaixo.projeto.top() >= l.projeto.bottom() - 0.5)
                    abaixo.item->rect.translate(0, crescimento);
        }
    }

private:
    struct Lugar
    {
        // Points into the band, which owns the item; valid for as long as the band lives.
        report::Item *item;
        // The designed rectangle: every test in aplica compares designed places, never moved ones.
        QRectF projeto;
    };
    std::vector<Lugar> m_itens;
};

// ---- the grid of the form ------------------------------------------------------

// Left edges of the item columns, which are also the spreadsheet's columns:
// every text of the mailed form starts at one of them.
struct Coluna
{
    const char *titulo;
    qreal x;
    qreal largura;
};
// Left edges in report units of 1/96 inch (alturaLinha 30 is 0.3125 in). Each column's width is
// the gap to the next edge and xFim closes the last, so PRODUTO runs from 30 to 285, 255 wide.
constexpr qreal xSeq = 0, xProduto = 30, xQtde = 285, xUnd = 345, xImposto = 381, xMarca = 437,
                xUnitario = 507, xTotal = 573, xPrazo = 639, xCodigo = 691, xFim = 745;
// Left to right; titulosColunas numbers the titles from 1 in this order, and the detail band draws
// empty boxes for the five columns from IMPOSTO up to PRAZO ENTREGA.
const Coluna colunas[] = {
    {"SEQ", xSeq, xProduto - xSeq},
    {"PRODUTO", xProduto, xQtde - xProduto},
    {"QTDE", xQtde, xUnd - xQtde},
    {"UND", xUnd, xImposto - xUnd},
    {"IMPOSTO", xImposto, xMarca - xImposto},
    {"MARCA", xMarca, xUnitario - xMarca},
    {"VALOR UNITÁRIO", xUnitario, xTotal - xUnitario},
    {"VALOR TOTAL", xTotal, xPrazo - xTotal},
    {"PRAZO ENTREGA", xPrazo, xCodigo - xPrazo},
    {"CÓDIGO INTERNO", xCodigo, xFim - xCodigo},
};

constexpr qreal alturaLinha = 30;       // an item without observation: 0.3125 in
constexpr qreal alturaObservacao = 27;  // the observation memo: 0.2815 in
// Height of the title row, used both in the group header and in the page header, whose band adds 4
// below it.
constexpr qreal alturaTitulos = 30;
constexpr qreal linha = 14;             // one line of the header texts

QFont fonte(qreal pontos, bool negrito = false) { return report::formFont(pontos, negrito); }

// Room for the widest of some bold captions of 8 points, with the text's
// padding and a gap before the value.
qreal larguraRotulos(std::initializer_list<const char *> rotulos)
{
    // Measured on a 96-dpi image, as the report lays its texts out.
    static const QImage medida(4, 4, QImage::Format_RGB32);
    // A QFontMetricsF built on a paint device measures at that device's resolution, so widths
    // match what the report lays out.
    const QFontMetricsF fm(fonte(8, true), &medida);
    qreal maior = 0;
    for (const char *r : rotulos)
        maior = std::max(maior, fm.horizontalAdvance(QString::fromUtf8(r)));
    // Rounded up, then 10 added for the padding and the gap. A widest caption of 52.3 gives 63,
    // used both as the caption's width and as the offset where the value starts.
    return std::ceil(maior) + 10;
}

} // namespace

// ---- the two layouts -------------------------------------------------------------

// One layout of the form over Q_Proposta. The printed one sets each caption
// beside its framed value; the mailed one writes caption and value as one
// text starting at a column of the item grid, so that the spreadsheet keeps
// the items in ten columns and every header line in a cell of its own.
class PropostaCotacao::Layout
{
public:
    // Builds the whole report once. The hooks capture this, so a Layout must stay where it was
    // made; the owner holds it through a unique_ptr. Both layouts read the owner's Q_Proposta and
    // use quarter-inch margins (6.35 mm).
    Layout(PropostaCotacao &dono, bool mail)
        : m_dono(dono), m_mail(mail)
    {
        using namespace report;
        r.name = mail ? QStringLiteral("ppReportMail") : QStringLiteral("ppReport1");
        r.orientation = Orientation::Portrait;
        r.margins = QMarginsF(mm(6.35), mm(6.35), mm(6.35), mm(6.35));
        r.setDataset(&dono.Q_Proposta);
        r.beforePrint = [this](Report &) { antesDeImprimir(); };

        // A new group header, with the item count reset, starts whenever codigo_fornecedor
        // changes; the query selects a single participant, so a run has one group.
        auto &grupo = r.addGroup(QStringLiteral("GrupoFornecedor"), QStringLiteral("codigo_fornecedor"));
        montaCabecalho(*grupo.header);
        montaDetalhe(r.band(BandType::Detail));
        montaRodapeGrupo(*grupo.footer);
        montaCabecalhoPagina(r.band(BandType::PageHeader));
        montaRodapePagina(r.band(BandType::PageFooter));
    }

    // Public so the owner can keep the report's address and print it.
    report::Report r;

private:
    // ---- building blocks

    // A caption and its value on one line. Printed: the caption in bold,
    // then the value; mailed: both in one text.
    report::TextItem &campo(report::Band &b, const QString &nome, const QString &rotulo,
                            const QStringList &campos, qreal x, qreal y, qreal largura, qreal larguraRotulo)
    {
        // Mailed: one text with the caption inside, starting at x, and larguraRotulo is not used.
        // Printed: a bold caption larguraRotulo wide, then the value in the rest of the width. The
        // value text is returned, so a font set by the caller changes only the value in the
        // printed layout.
        if (m_mail) {
            auto &t = b.add<TextoCampos>(nome, QRectF(x, y, largura, linha));
            t.rotulo = rotulo;
            t.campos = campos;
            t.larguraPlanilha = 1;
            return t;
        }
        auto &l = b.addLabel(nome + QStringLiteral("_Rotulo"), rotulo, QRectF(x, y, larguraRotulo, linha));
        l.font = fonte(8, true);
        auto &t = b.add<TextoCampos>(nome, QRectF(x + larguraRotulo, y, largura - larguraRotulo, linha));
        t.campos = campos;
        return t;
    }

    // Unlike campo's printed branch, this always makes a spreadsheet-narrow label of width 1, in
    // both layouts.
    report::Label &texto(report::Band &b, const QString &nome, const QString &caption, const QRectF &rect,
                         const QFont &f = fonte(8))
    {
        auto &l = b.add<RotuloPlanilha>(nome, rect);
        l.caption = caption;
        l.font = f;
        l.larguraPlanilha = 1;
        return l;
    }

    // A blank line to fill in by hand after its caption.
    void linhaAPreencher(report::Band &b, const QString &nome, const QString &rotulo, qreal y)
    {
        // The caption takes 110 units; the rule, a zero-height rectangle, runs from x 110 to 500,
        // one unit above the caption's bottom.
        texto(b, nome, rotulo, QRectF(0, y, 110, linha), fonte(8, true));
        auto &l = b.add<report::Line>(nome + QStringLiteral("_Linha"), QRectF(110, y + linha - 1, 390, 0));
        l.pen = QPen(Qt::black, 0.7);
    }

    // Names are prefix plus 1 to 10; group header and page header pass different prefixes so no
    // two items share a name.
    void titulosColunas(report::Band &b, qreal y, const QString &prefixo)
    {
        int n = 0;
        for (const Coluna &c : colunas)
            report::addColumnTitle(b, prefixo + QString::number(++n), QString::fromUtf8(c.titulo),
                                   QRectF(c.x, y, c.largura, alturaTitulos));
    }

    // ---- bands

    void montaCabecalho(report::Band &b)
    {
        using namespace report;
        // Tall enough for the column titles placed at 278, which end at 308.
        b.height = 312;
        // Kept so antesDeImprimir can load the picture before each print.
        m_logo = &b.add<Picture>(QStringLiteral("ppLogotipo"), QRectF(0, 0, 160, 48));
        m_logo->center = false;

        // The process, boxed on the right.
        if (m_mail) {
            // Mailed, caption and number share one text starting at the MARCA column, a column of
            // the grid; printed, they sit in a box from VALOR UNITÁRIO with the number centred in
            // 12 points.
            campo(b, QStringLiteral("ppNumeroProcesso"), QStringLiteral("Processo Compra:"),
                  {QStringLiteral("numero_processo")}, xMarca, 4, xFim - xMarca, 0)
                .font = fonte(9, true);
        } else {
            b.add<Shape>(QStringLiteral("ppCaixaProcesso"), QRectF(xUnitario, 0, xFim - xUnitario, 44));
            texto(b, QStringLiteral("ppRotuloProcesso"), QStringLiteral("Processo Compra:"),
                  QRectF(xUnitario + 4, 3, xFim - xUnitario - 8, linha), fonte(8, true));
            auto &n = b.add<TextoCampos>(QStringLiteral("ppNumeroProcesso"),
                                         QRectF(xUnitario + 4, 18, xFim - xUnitario - 8, 22));
            n.campos = {QStringLiteral("numero_processo")};
            n.font = fonte(12, true);
            n.alignment = Qt::AlignCenter;
        }

        auto &empresa = b.add<TextoCampos>(QStringLiteral("ppRazaoSocialEmpresa"), QRectF(0, 52, 500, 18));
        empresa.campos = {QStringLiteral("razao_social_empresa")};
        empresa.font = fonte(11, true);
        empresa.larguraPlanilha = 1;
        const qreal rotulosEmpresa = larguraRotulos({"Endereço:", "Município:", "Fone/Fax:", "CNPJ / I.E:"});
        const std::pair<const char *, const char *> linhasEmpresa[] = {
            {"Endereço:", "endereco_empresa"},
            {"Município:", "municipio_empresa"},
            {"Fone/Fax:", "fone_fax_empresa"},
            {"CNPJ / I.E:", "cnpj_ie_empresa"}};
        // Company lines at 72, 86, 100 and 114; the last ends at 128, just above the rule at 131.
        qreal y = 72;
        for (const auto &[rotulo, nome] : linhasEmpresa) {
            campo(b, QStringLiteral("pp_") + QString::fromLatin1(nome), QString::fromUtf8(rotulo),
                  {QString::fromLatin1(nome)}, 0, y, 500, rotulosEmpresa);
            y += linha;
        }
        b.add<Line>(QStringLiteral("ppLinhaEmpresa"), QRectF(0, 131, xFim, 0)).pen = QPen(Qt::black, 1.2);
        texto(b, QStringLiteral("ppSolicitamos"),
              QStringLiteral("Solicitamos proposta para fornecimento de materiais abaixo relacionados."),
              QRectF(0, 136, xFim, 16), fonte(9, true));
        texto(b, QStringLiteral("ppDevolver"), QStringLiteral("Obs: Devolver sua proposta neste mesmo impresso."),
              QRectF(0, 152, xFim, linha));

        // The supplier, boxed, in two columns; below it the buyer's address and the date.
        const qreal esquerda = larguraRotulos({"Fornecedor:", "Endereço:", "Cidade:", "Vendedor(a):", "e-mail:"});
        // Each side of the supplier box gets its own caption width, so values line up within their
        // column.
        const qreal direita = larguraRotulos({"CNPJ:", "Inscr. Estadual:", "Fone:", "Fax:", "Data Entrega:"});
        // The box from 172 to 250 holds the name at 176, three left lines from 190 to 232 and four
        // right lines from 190 to 246.
        b.add<Shape>(QStringLiteral("ppCaixaFornecedor"), QRectF(0, 172, xFim, 78));
        campo(b, QStringLiteral("ppNomeFornecedor"), QStringLiteral("Fornecedor:"),
              {QStringLiteral("nome_fornecedor")}, 0, 176, xFim, esquerda)
            .font = fonte(8, true);
        const std::pair<const char *, const char *> ladoEsquerdo[] = {
            {"Endereço:", "endereco"}, {"Cidade:", "cidade"}, {"Vendedor(a):", "nome_vendedor"}};
        const std::pair<const char *, const char *> ladoDireito[] = {
            {"CNPJ:", "cgc"}, {"Inscr. Estadual:", "inscricao_estadual"}, {"Fone:", "fone"}, {"Fax:", "fax"}};
        y = 190;
        for (const auto &[rotulo, nome] : ladoEsquerdo) {
            QStringList campos{QString::fromLatin1(nome)};
            // The city line carries the postal code as a second field, giving one text like
            // "Cidade: CURITIBA - PR   81450-000".
            if (campos[0] == u"cidade")
                campos << QStringLiteral("cep");
            // The left side stops 6 units short of the MARCA column, where the right side starts.
            campo(b, QStringLiteral("pp_") + campos[0], QString::fromUtf8(rotulo), campos, 0, y, xMarca - 6,
                  esquerda);
            y += linha;
        }
        y = 190;
        for (const auto &[rotulo, nome] : ladoDireito) {
            campo(b, QStringLiteral("pp_") + QString::fromLatin1(nome), QString::fromUtf8(rotulo),
                  {QString::fromLatin1(nome)}, xMarca, y, xFim - xMarca, direita);
            y += linha;
        }
        // E-mail and delivery date sit at 256, below the box and above the titles at 278.
        campo(b, QStringLiteral("ppEmailComprador"), QStringLiteral("e-mail:"),
              {QStringLiteral("e_mail_comprador")}, 0, 256, xMarca - 6, esquerda);
        campo(b, QStringLiteral("ppDataEntrega"), QStringLiteral("Data Entrega:"), {QStringLiteral("data_entrega")},
              xMarca, 256, xFim - xMarca, direita)
            .font = fonte(8, true);

        titulosColunas(b, 278, QStringLiteral("ppTitulo"));
        // Every supplier's items are numbered from 1.
        b.beforePrint = [this](Band &) { m_sequencia->valor = 0; };
        // From here on the page header shows the titles; on the first page it printed before this
        // header, which carries its own titles, and stayed hidden.
        b.afterPrint = [this](Band &) { m_titulosNaPagina = true; };
    }

    void montaDetalhe(report::Band &b)
    {
        using namespace report;
        // The designed row height; antesDoDetalhe sets the real one for each item.
        b.height = alturaLinha;
        auto celula = [](TextItem &t) {
            t.frame = true;
            t.alignment = Qt::AlignHCenter | Qt::AlignVCenter;
        };
        m_sequencia = &b.add<Sequencia>(QStringLiteral("ppSequencia"), QRectF(xSeq, 0, xProduto - xSeq, alturaLinha));
        celula(*m_sequencia);
        // Every cell of the row goes into m_linha so antesDoDetalhe gives them all one height, the
        // boxes included.
        m_linha.push_back(m_sequencia);

        m_produto = &b.add<DataMemo>(QStringLiteral("ppNomeProduto"),
                                     QRectF(xProduto, 0, xQtde - xProduto, alturaLinha));
        m_produto->fieldName = QStringLiteral("nome_produto");
        m_produto->frame = true;
        m_produto->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        m_linha.push_back(m_produto);

        auto &qtde = b.addDataText(QStringLiteral("ppQuantidadeCompra"), QStringLiteral("quantidade_compra"),
                                   QRectF(xQtde, 0, xUnd - xQtde, alturaLinha));
        qtde.displayFormat = QStringLiteral(",0.####");
        celula(qtde);
        // Overrides the centring set by celula: quantities align right.
        qtde.alignment = Qt::AlignRight | Qt::AlignVCenter;
        m_linha.push_back(&qtde);

        auto &und = b.addDataText(QStringLiteral("ppUnidadeCompra"), QStringLiteral("unidade_compra"),
                                  QRectF(xUnd, 0, xImposto - xUnd, alturaLinha));
        celula(und);
        m_linha.push_back(&und);

        // The boxes the supplier fills in.
        for (const Coluna &c : colunas)
            if (c.x >= xImposto && c.x < xCodigo)
                m_linha.push_back(&b.add<Shape>(QStringLiteral("ppCaixa") + QString::number(int(c.x)),
                                                QRectF(c.x, 0, c.largura, alturaLinha)));

        auto &codigo = b.addDataText(QStringLiteral("ppCodigoMaterial"), QStringLiteral("codigo_material"),
                                     QRectF(xCodigo, 0, xFim - xCodigo, alturaLinha));
        celula(codigo);
        m_linha.push_back(&codigo);

        // Only a designed place: antesDoDetalhe moves the observation under the row each time.
        const qreal yObs = alturaLinha + 2;
        // Mailed, caption and memo are one stretching text from the PRODUTO column; printed, a
        // bold caption and a memo beside it, kept in m_rotuloObservacao so it can be hidden too.
        if (m_mail) {
            auto &obs = b.add<TextoCampos>(QStringLiteral("ppObservacao"),
                                           QRectF(xProduto, yObs, xFim - xProduto, alturaObservacao));
            obs.rotulo = QStringLiteral("Observação:");
            obs.campos = {QStringLiteral("observacao")};
            obs.wordWrap = true;
            obs.stretch = true;
            obs.larguraPlanilha = 1;
            m_observacao = &obs;
        } else {
            const qreal rotulo = larguraRotulos({"Observação:"});
            m_rotuloObservacao = &b.addLabel(QStringLiteral("ppRotuloObservacao"), QStringLiteral("Observação:"),
                                             QRectF(xProduto, yObs, rotulo, linha));
            m_rotuloObservacao->font = fonte(8, true);
            auto &obs = b.add<DataMemo>(QStringLiteral("ppObservacao"), QRectF(xProduto + rotulo, yObs,
                                                                              xFim - xProduto - rotulo,
                                                                              alturaObservacao));
            obs.fieldName = QStringLiteral("observacao");
            m_observacao = &obs;
        }
        b.beforePrint = [this](Band &band) { antesDoDetalhe(band); };
    }

    void montaRodapeGrupo(report::Band &b)
    {
        using namespace report;
        // Designed to end at 210, the bottom of the registration line at 196, with room to spare.
        b.height = 214;
        const qreal rotulos = larguraRotulos({"Local de Entrega:", "OBS:"});
        campo(b, QStringLiteral("ppDescricaoLocal"), QStringLiteral("Local de Entrega:"),
              {QStringLiteral("descricao_local")}, 0, 8, xFim, rotulos)
            .font = fonte(8, true);
        // Mailed, the process description wraps and stretches; registered below, it pushes the
        // lines under it down by what it grows.
        if (m_mail) {
            auto &obs = campo(b, QStringLiteral("ppDescricaoProcesso"), QStringLiteral("OBS:"),
                              {QStringLiteral("descricao_processo")}, 0, 24, xFim, rotulos);
            obs.wordWrap = true;
            obs.stretch = true;
        } else {
            texto(b, QStringLiteral("ppRotuloObsProcesso"), QStringLiteral("OBS:"), QRectF(0, 24, rotulos, linha),
                  fonte(8, true));
            auto &obs = b.add<DataMemo>(QStringLiteral("ppDescricaoProcesso"),
                                        QRectF(rotulos, 24, xFim - rotulos, linha));
            obs.fieldName = QStringLiteral("descricao_processo");
        }
        texto(b, QStringLiteral("ppCondicoes"), QStringLiteral("Condições de Fornecimentos:"),
              QRectF(0, 46, 300, 16), fonte(9, true));
        linhaAPreencher(b, QStringLiteral("ppPagamento"), QStringLiteral("Pagamento:"), 66);
        texto(b, QStringLiteral("ppFretePorConta"),
              QStringLiteral("Frete por Conta:      (  ) Emitente    (  ) Destinatário    (  ) A Retirar"),
              QRectF(0, 84, 500, linha), fonte(8, true));
        linhaAPreencher(b, QStringLiteral("ppEntregaLocal"), QStringLiteral("Entrega Local:"), 102);
        linhaAPreencher(b, QStringLiteral("ppFrete"), QStringLiteral("Frete:"), 120);
        linhaAPreencher(b, QStringLiteral("ppValorTotal"), QStringLiteral("Valor Total:"), 138);
        linhaAPreencher(b, QStringLiteral("ppPrazoEntrega"), QStringLiteral("Prazo Entrega:"), 156);

        // Stretches as well; when the address wraps, aplica pushes the registration line designed
        // at 196 down by the growth.
        auto &endereco = b.add<TextoCampos>(QStringLiteral("ppEnderecoEntrega"), QRectF(0, 180, xFim, linha));
        endereco.campos = {QStringLiteral("endereco_entrega")};
        endereco.wordWrap = true;
        endereco.stretch = true;
        endereco.larguraPlanilha = 1;
        auto &inscricao = b.add<TextoCampos>(QStringLiteral("ppInscricaoEntrega"), QRectF(0, 196, xFim, linha));
        inscricao.campos = {QStringLiteral("inscricao_entrega")};
        inscricao.larguraPlanilha = 1;

        // Called after the last item is added, so every item of the footer is registered.
        m_pilhaRodape.registra(b);
        // Restore first, then apply: each print starts from the designed places and measures the
        // current record's texts.
        b.beforePrint = [this](Band &) {
            m_pilhaRodape.restaura();
            m_pilhaRodape.aplica(contexto());
        };
    }

    // From the second page on, the item columns' titles head the page.
    void montaCabecalhoPagina(report::Band &b)
    {
        // Not exported, so the spreadsheet carries the column titles once, from the group header.
        b.height = alturaTitulos + 4;
        b.exportToSheet = false;
        titulosColunas(b, 0, QStringLiteral("ppTituloPagina"));
        // Hidden until the first group header has printed; see montaCabecalho.
        b.beforePrint = [this](report::Band &band) { band.visible = m_titulosNaPagina; };
    }

    void montaRodapePagina(report::Band &b)
    {
        using namespace report;
        b.height = 22;
        // Page furniture stays out of the spreadsheet.
        b.exportToSheet = false;
        b.add<Line>(QStringLiteral("ppLinhaRodape"), QRectF(0, 2, xFim, 0));
        b.addLabel(QStringLiteral("ppSistema"), QStringLiteral("Korva - Sistemas Corporativos"),
                   QRectF(0, 6, 250, linha));
        const qreal rotulo = larguraRotulos({"Emissão:"});
        b.addLabel(QStringLiteral("ppRotuloEmissao"), QStringLiteral("Emissão:"), QRectF(300, 6, rotulo, linha));
        auto &emissao = b.add<SysData>(QStringLiteral("ppEmissao"), QRectF(300 + rotulo, 6, 120, linha));
        emissao.kind = SysDataKind::DateTime;
        emissao.format = QStringLiteral("dd/mm/yyyy h:nn");
        auto &pagina = b.add<SysData>(QStringLiteral("ppPagina"), QRectF(xFim - 200, 6, 200, linha));
        pagina.kind = SysDataKind::PageNumberOfCount;
        pagina.prefix = QStringLiteral("Página ");
        pagina.alignment = Qt::AlignRight | Qt::AlignTop;
    }

    // ---- printing

    report::PrintContext contexto() const { return report::PrintContext{r, 1, QDateTime()}; }

    void antesDeImprimir()
    {
        // Each run starts with the page header hidden again.
        m_titulosNaPagina = false;
        const db::Field *numero = m_dono.Q_Proposta.findField(QStringLiteral("numero_processo"));
        r.title = QStringLiteral("Cotação de Compra");
        // numero_processo is ano and numero joined by "   /   "; removing the spaces makes the
        // title "Cotação de Compra <ano>/<numero>". With no number the title stays bare.
        if (numero && !numero->isNull())
            r.title += u' ' + numero->asString().remove(u' ');
        // The logo is read once per layout; without one the form prints all the same.
        report::loadPictureOnce(*m_logo, m_dono.logoSource);
    }

    // An item without observation takes one line; with one, the observation
    // follows below the item and the band grows with it. A product name that
    // wraps makes the whole row (its boxes too) as tall as the name.
    void antesDoDetalhe(report::Band &band)
    {
        // Raised before the row prints, so the first row of a group reads 1.
        m_sequencia->valor += 1;
        const db::Field *obs = m_dono.Q_Proposta.findField(QStringLiteral("observacao"));
        // An observation made only of blanks counts as none.
        const bool temObservacao = obs && !obs->asString().trimmed().isEmpty();

        m_produto->rect.setHeight(1); // what the name needs, not the designed height
        // Six units of padding over what the name needs, never less than the designed row: a name
        // needing 40 gives 46, one needing 14 stays at 30.
        const qreal altura = std::max(alturaLinha, m_produto->heightNeeded(contexto()) + 6);
        // All cells of the row, boxes included, take the same height, so the grid stays even.
        for (report::Item *item : m_linha)
            item->rect.setHeight(altura);

        m_observacao->visible = temObservacao;
        // The observation always starts 2 units below the row, however tall the row became.
        m_observacao->rect.moveTop(altura + 2);
        // Set back every row, since a stretching observation may have grown on the previous one.
        m_observacao->rect.setHeight(alturaObservacao);
        // Null in the mailed layout, where caption and observation are one text.
        if (m_rotuloObservacao) {
            m_rotuloObservacao->visible = temObservacao;
            m_rotuloObservacao->rect.moveTop(altura + 2);
        }
        // With an observation, a row of 46 gives a band of 46 + 2 + 27 + 2 = 77.
        band.height = temObservacao ? altura + 2 + alturaObservacao + 2 : alturaLinha;
    }

    // The owner outlives both layouts, which it holds itself.
    PropostaCotacao &m_dono;
    bool m_mail;
    report::Picture *m_logo = nullptr;
    Sequencia *m_sequencia = nullptr;
    report::DataMemo *m_produto = nullptr;
    report::TextItem *m_observacao = nullptr;
    // Set only by the printed layout.
    report::Label *m_rotuloObservacao = nullptr;
    std::vector<report::Item *> m_linha; // the cells of an item's row
    Empilhamento m_pilhaRodape;
    // Shared by antesDeImprimir, the group header's afterPrint and the page header's beforePrint.
    bool m_titulosNaPagina = false;
};

// ---- PropostaCotacao -----------------------------------------------------------------

PropostaCotacao::PropostaCotacao()
{
    // The SQL is set once; Abre only changes the parameter.
    Q_Proposta.setSql(propostaSql);
    // Asked for the logo when a print loads it; loadPictureOnce reads it once per layout.
    logoSource = [] { return korva::LogotipoEmpresa(); };
    // Both layouts are built up front and share Q_Proposta; m_impresso and m_mail point into
    // reports owned by them, valid for the object's life.
    m_layoutImpresso = std::make_unique<Layout>(*this, false);
    m_layoutMail = std::make_unique<Layout>(*this, true);
    m_impresso = &m_layoutImpresso->r;
    m_mail = &m_layoutMail->r;
}

// Defined here, where Layout is a complete type, as std::unique_ptr<Layout> requires.
PropostaCotacao::~PropostaCotacao() = default;

QString PropostaCotacao::NomeArquivo(Formato formato)
{
    // The same name for every participant, so files for two participants written to one folder
    // share a name.
    return formato == Formato::Excel ? QStringLiteral("COTACAO.xlsx") : QStringLiteral("COTACAO.PDF");
}

void PropostaCotacao::Abre(qlonglong idCotacaoCompraFornecedor, QWidget *parent)
{
    // Closed first so the new parameter takes effect even when the query is already open.
    Q_Proposta.close();
    // Made before the module's connection existed, or kept across a new one.
    if (!Q_Proposta.database())
        Q_Proposta.setDatabase(db::Database::find(QStringLiteral("Data_Base")));
    Q_Proposta.setParam(QStringLiteral("id_cotacao_compra_fornecedor"), idCotacaoCompraFornecedor);
    Q_Proposta.open();
    // No row means one of the required joins found nothing; motivoSemItens tells which.
    if (Q_Proposta.isEmpty())
        AvisoAborta(motivoSemItens(idCotacaoCompraFornecedor), parent);
}

// A separate query on the same connection, for the same participant, telling apart the three ways
// the form can come out empty.
QString PropostaCotacao::motivoSemItens(qlonglong idCotacaoCompraFornecedor)
{
    db::Query q(QStringLiteral("Data_Base"));
    q.setSql(motivoSql);
    q.setParam(QStringLiteral("id_cotacao_compra_fornecedor"), idCotacaoCompraFornecedor);
    q.open();
    // No row: the participant itself no longer exists.
    if (q.isEmpty())
        return tr("Participante da cotação não encontrado. Atualize sua tela.");
    // Column 0 is the process's delivery place; null here means the inner join on local_entrega in
    // propostaSql dropped every row.
    if (q.field(0).isNull())
        return tr("O processo de compra não possui Local de Entrega. Informe o Local de Entrega do "
                  "processo antes de imprimir ou enviar a proposta.");
    // Otherwise the grouping over solicitacao_compra had nothing to join, so the process has no
    // requested materials.
    return tr("O processo de compra não possui materiais solicitados. Inclua as solicitações antes "
              "de imprimir ou enviar a proposta.");
}

void PropostaCotacao::Visualiza(qlonglong idCotacaoCompraFornecedor, QWidget *parent)
{
    Abre(idCotacaoCompraFornecedor, parent);
    // The printed layout, on screen.
    m_impresso->deviceType = report::DeviceType::Screen;
    m_impresso->print(parent);
}

QString PropostaCotacao::GravaArquivo(qlonglong idCotacaoCompraFornecedor, Formato formato,
                                      const QString &pasta, QWidget *parent)
{
    // The folder is checked before the query runs; an empty name is refused at once. The
    // translated message reaches the exception as UTF-8 through toStdString.
    if (pasta.isEmpty() || !QFileInfo(pasta).isDir())
        throw std::runtime_error(
            tr("A pasta %1 não existe: a proposta não foi gravada.").arg(pasta).toStdString());
    Abre(idCotacaoCompraFornecedor, parent);
    // The returned path is absolute, made from the folder and the format's fixed name.
    const QString arquivo = QDir(pasta).absoluteFilePath(NomeArquivo(formato));
    // The mailed layout serves both file formats; only the device type differs.
    m_mail->deviceType =
        formato == Formato::Excel ? report::DeviceType::ExcelFile : report::DeviceType::PdfFile;
    m_mail->textFileName = arquivo;
    m_mail->print(parent);
    return arquivo;
}

} // namespace korva
