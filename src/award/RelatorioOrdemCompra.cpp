/*
 * Builds a purchase-order report and prints it from one query, whose rows are the order lines; the
 * heading, total and condition fields are read from those same rows. Layout builds every band
 * once, in its constructor. Four groups share one key, the row's ordem_compra, so they break
 * together: their headers print the heading and their footers print the foot around the lines. The
 * flag m_emItens is set when the column titles print and cleared after the totals, and the page
 * header reads it to decide whether it shows. Abre must open the query before Visualiza or
 * GravaPdf; just before printing, antesDeImprimir sets the title from ordens() and loads the logo.
 */
#include "RelatorioOrdemCompra.h"

#include "EnvioOrdemCompraSql.h"

#include "report/FormParts.h"
#include "report/Report.h"
#include "session/U_KORVA.h"

#include "db/database.h"
#include "db/field.h"

#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace korva {

namespace {

// Left edges of the line columns; the band is 745 units wide (A4 less two
// margins of 6.35 mm).
struct Coluna
{
    // Caption printed in the column's title cell.
    const char *titulo;
    // Left edge of the column in band units; the width runs to the next column's edge.
    qreal x;
    qreal largura;
    Qt::Alignment alinhamento;
};
// Edges in ascending order; xFim closes the last column, so each width below is the next edge
// minus this one.
constexpr qreal xSeq = 0, xQtde = 28, xUnd = 80, xCodigo = 108, xProduto = 158, xMarca = 386,
                xUnitario = 446, xIpi = 514, xSt = 550, xIcms = 598, xTotal = 636, xFim = 745;
constexpr Qt::Alignment aEsquerda = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment aDireita = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment aCentro = Qt::AlignHCenter | Qt::AlignVCenter;
// The column titles, which tile the band with no gaps or overlaps: QTDE, for example, starts at 28
// and is 80 - 28 = 52 wide. The detail cells use the same edges, so each value sits under its
// title.
const Coluna colunas[] = {
    {"SEQ.", xSeq, xQtde - xSeq, aCentro},
    {"QTDE", xQtde, xUnd - xQtde, aDireita},
    {"UND", xUnd, xCodigo - xUnd, aCentro},
    {"COD. INTERNO", xCodigo, xProduto - xCodigo, aCentro},
    {"PRODUTO", xProduto, xMarca - xProduto, aEsquerda},
    {"MARCA", xMarca, xUnitario - xMarca, aEsquerda},
    {"VALOR UNITÁRIO", xUnitario, xIpi - xUnitario, aDireita},
    {"IPI", xIpi, xSt - xIpi, aDireita},
    {"ST", xSt, xIcms - xSt, aDireita},
    {"ICMS", xIcms, xTotal - xIcms, aDireita},
    {"TOTAL", xTotal, xFim - xTotal, aDireita},
};

// Also the step between stacked caption lines, so consecutive fields start 14 apart.
constexpr qreal linha = 14;        // one line of the heading's texts
// Minimum height of a detail line; antesDaLinha raises it when the product name wraps.
constexpr qreal alturaLinhaItem = 16;
// Height of each title cell. The group header is this plus 6, because its titles start at y 4; the
// page header is this plus 4.
constexpr qreal alturaTitulos = 22;

// Sectioned patterns: the part after the semicolon formats negative values. Money shows two fixed
// decimals and unit prices show five.
const QString formatoValor = QStringLiteral("#,0.00;-#,0.00");
const QString formatoUnitario = QStringLiteral("#,0.00000;-#,0.00000");
// Optional '#' digits, so percentages and quantities print no trailing zero decimals.
const QString formatoPercentual = QStringLiteral("#,0.##;-#,0.##");
const QString formatoQuantidade = QStringLiteral("#,0.####;-#,0.####");

// Every text goes through this helper, so the fonts used in printing match the ones larglaRotulos
// measures.
QFont fonte(qreal pontos, bool negrito = false) { return report::formFont(pontos, negrito); }

// Room for the widest of some bold captions, with the text's padding and a
// gap before the value; measured as the report lays its texts out (96 dpi).
qreal larguraRotulos(std::initializer_list<const char *> rotulos, qreal pontos = 8)
{
    // Metrics are taken against a fixed image rather than a screen, so the width does not depend
    // on the display; it is static so it is made only once.
    static const QImage medida(4, 4, QImage::Format_RGB32);
    const QFontMetricsF fm(fonte(pontos, true), &medida);
    qreal maior = 0;
    for (const char *r : rotulos)
        maior = std::max(maior, fm.horizontalAdvance(QString::fromUtf8(r)));
    // Rounded up, then 10 is added: a widest caption of 52.3 yields 63.
    return std::ceil(maior) + 10;
}

// The number of a line within its order.
class Sequencia : public report::TextItem
{
public:
    // Reset to 0 by the order header's beforePrint and raised by one in antesDaLinha for each
    // line.
    int valor = 0;
    QString text(const report::PrintContext &) const override { return QString::number(valor); }
};

// A field's value after a fixed caption in one text ("Comprador(a): ANA");
// nothing at all when the field is empty.
class ValorComRotulo : public report::DataText
{
public:
    QString rotulo;
    QString text(const report::PrintContext &ctx) const override
    {
        // Trimmed, so a value made only of spaces also prints nothing, caption included.
        const QString valor = DataText::text(ctx).trimmed();
        return valor.isEmpty() ? QString() : rotulo + valor;
    }
};

// Returns an empty string when the field does not exist or is null, and otherwise the trimmed
// value; the visibility tests below rely on this.
QString texto(const db::Query &q, const char *campo)
{
    const db::Field *f = q.findField(QString::fromLatin1(campo));
    return f && !f->isNull() ? f->asString().trimmed() : QString();
}

} // namespace

// ---- the layout ---------------------------------------------------------------

// Four nested groups, all keyed by the order, carry the order's heading in
// parts: each part ends with the one text of it that may grow (the payment
// condition, the instalments, the observation), so whatever grows pushes
// the next part down. Their footers carry the totals, the approval and the
// purchase conditions.
class RelatorioOrdemCompra::Layout
{
public:
    // Builds the whole layout. The order matters: all four groups must exist before their headers
    // and footers are filled, and the detail band's items must exist before antesDaLinha can use
    // their pointers.
    explicit Layout(RelatorioOrdemCompra &dono) : m_dono(dono)
    {
        using namespace report;
        r.name = QStringLiteral("ppReport1");
        r.orientation = Orientation::Portrait;
        r.margins = QMarginsF(mm(6.35), mm(6.35), mm(6.35), mm(6.35));
        // The report iterates the owner's query, and each band reads its fields from that query's
        // current row.
        r.setDataset(&dono.Q_Relatorio);
        // Runs once per print, before any band.
        r.beforePrint = [this](Report &) { antesDeImprimir(); };

        // All four groups share this key, so they break on the same row. A missing field gives an
        // invalid QVariant, which keeps every row in one group.
        const auto chave = [this]() -> QVariant {
            const db::Field *f = m_dono.Q_Relatorio.findField(QStringLiteral("ordem_compra"));
            return f ? f->value() : QVariant();
        };
        // The array order sets the nesting, outermost first. Index 0 holds the heading, 1 the
        // instalments and 2 the delivery; index 3 holds the column titles and, in its footer, the
        // totals.
        const char *nomes[] = {"GrupoOrdem", "GrupoParcelas", "GrupoEntrega", "GrupoItens"};
        std::vector<Section::Group *> grupos;
        for (const char *nome : nomes) {
            Section::Group &g = r.addGroup(QString::fromLatin1(nome), QStringLiteral("ordem_compra"));
            g.key = chave;
            grupos.push_back(&g);
        }
        // Each order starts on its own page.
        grupos[0]->startNewPage = true;

        montaCabecalhoOrdem(*grupos[0]->header);
        montaParcelas(*grupos[1]->header);
        montaEntrega(*grupos[2]->header);
        titulosColunas(*grupos[3]->header, 4, QStringLiteral("ppTitulo"));
        grupos[3]->header->height = alturaTitulos + 6;
        // Set only once the titles have printed, so a page header cannot appear above an order's
        // heading.
        grupos[3]->header->afterPrint = [this](Band &) { m_emItens = true; };

        montaDetalhe(r.band(BandType::Detail));

        montaTotais(*grupos[3]->footer);
        // Cleared after the totals, so pages that carry only the approval or the conditions get no
        // repeated titles.
        grupos[3]->footer->afterPrint = [this](Band &) { m_emItens = false; };
        montaAprovacao(*grupos[2]->footer);
        montaCondicoes(*grupos[1]->footer);

        // An order that goes on to another page repeats the column titles there.
        Band &cabecalhoPagina = r.band(BandType::PageHeader);
        cabecalhoPagina.height = alturaTitulos + 4;
        titulosColunas(cabecalhoPagina, 0, QStringLiteral("ppTituloPagina"));
        // Decided again for each page from the current state of the flag.
        cabecalhoPagina.beforePrint = [this](Band &b) { b.visible = m_emItens; };

        montaRodapePagina(r.band(BandType::PageFooter));
    }

    report::Report r;

private:
    // A context for measurement only, with page 1 and no date; antesDaLinha and the approval band
    // use it to size growing texts.
    report::PrintContext contexto() const { return report::PrintContext{r, 1, QDateTime()}; }

    // ---- building blocks

    report::Label &rotulo(report::Band &b, const QString &nome, const QString &caption, const QRectF &rect,
                          const QFont &f = fonte(8, true))
    {
        // Bold 8 point unless another font is given.
        report::Label &l = b.addLabel(nome, caption, rect);
        l.font = f;
        return l;
    }

    // A bold caption and the value of a field beside it.
    report::DataText &campo(report::Band &b, const QString &nome, const char *caption, const char *campo,
                            qreal x, qreal y, qreal largura, qreal larguraRotulo)
    {
        // The largura argument is the whole width, caption included; the value gets what remains.
        // For example, at xEmpresa 160 with 395, the value ends at 555, short of the order box at
        // 565.
        rotulo(b, nome + QStringLiteral("_Rotulo"), QString::fromUtf8(caption), QRectF(x, y, larguraRotulo, linha));
        report::DataText &t =
            b.addDataText(nome, QString::fromLatin1(campo), QRectF(x + larguraRotulo, y, largura - larguraRotulo, linha));
        t.font = fonte(8);
        return t;
    }

    // A growing text of a field after its caption, the last item of its band.
    report::DataMemo &memo(report::Band &b, const QString &nome, const char *caption, const char *campo,
                           qreal y, qreal larguraRotulo)
    {
        rotulo(b, nome + QStringLiteral("_Rotulo"), QString::fromUtf8(caption), QRectF(0, y, larguraRotulo, linha));
        // Starts at the caption's right edge and runs to the band's end. It is one line tall and
        // grows downward, which is why it must be the band's last item.
        auto &m = b.add<report::DataMemo>(nome, QRectF(larguraRotulo, y, xFim - larguraRotulo, linha));
        m.fieldName = QString::fromLatin1(campo);
        m.font = fonte(8);
        return m;
    }

    void titulosColunas(report::Band &b, qreal y, const QString &prefixo)
    {
        // Names are numbered from 1 after a prefix, so the group-header titles (ppTitulo1…) and
        // the page-header titles (ppTituloPagina1…) never clash.
        int n = 0;
        for (const Coluna &c : colunas)
            report::addColumnTitle(b, prefixo + QString::number(++n), QString::fromUtf8(c.titulo),
                                   QRectF(c.x, y, c.largura, alturaTitulos));
    }

    // ---- the order's heading

    void montaCabecalhoOrdem(report::Band &b)
    {
        using namespace report;
        // The pointer is kept so antesDeImprimir can load the picture into it.
        m_logo = &b.add<Picture>(QStringLiteral("ppLogotipo"), QRectF(0, 0, 150, 48));
        m_logo->center = false;

        // The company beside the logo.
        const qreal xEmpresa = 160;
        auto &empresa = b.addDataText(QStringLiteral("ppRazaoSocialEmpresa"), QStringLiteral("razao_social_empresa"),
                                      QRectF(xEmpresa, 0, 350, 16));
        empresa.font = fonte(10, true);
        // One caption width serves all five lines, so their values line up.
        const qreal rotEmpresa = larguraRotulos({"Endereço:", "Município:", "Fone/Fax:", "CNPJ / I.E.:", "Faturar para:"});
        const std::pair<const char *, const char *> linhasEmpresa[] = {
            {"Endereço:", "endereco_empresa"},    {"Município:", "municipio_empresa"},
            {"Fone/Fax:", "fone_fax_empresa"},    {"CNPJ / I.E.:", "cnpj_ie_empresa"},
            {"Faturar para:", "faturar_para"}};
        // Starts below the 16-tall company name; the five lines fall at 18, 32, 46, 60 and 74.
        qreal y = 18;
        for (const auto &[caption, nome] : linhasEmpresa) {
            campo(b, QStringLiteral("pp_") + QString::fromLatin1(nome), caption, nome, xEmpresa, y, 395, rotEmpresa);
            y += linha;
        }

        // The order's number, boxed on the right, its issue date and currency below.
        const qreal xCaixa = 565;
        // Box 180 wide (745 - 565) and 44 tall; the caption and number inside are inset by 4 on
        // each side.
        b.add<Shape>(QStringLiteral("ppCaixaOrdem"), QRectF(xCaixa, 0, xFim - xCaixa, 44));
        auto &titulo = rotulo(b, QStringLiteral("ppRotuloOrdem"), QStringLiteral("Ordem de Compra Nº"),
                              QRectF(xCaixa + 4, 3, xFim - xCaixa - 8, linha));
        titulo.alignment = Qt::AlignCenter;
        auto &numero = b.addDataText(QStringLiteral("ppOrdemCompra"), QStringLiteral("ordem_compra"),
                                     QRectF(xCaixa + 4, 18, xFim - xCaixa - 8, 22));
        numero.font = fonte(13, true);
        numero.alignment = Qt::AlignCenter;
        const qreal rotOrdem = larguraRotulos({"Emissão:", "Moeda:"});
        // Issue date and currency sit under the box, at 50 and 64.
        campo(b, QStringLiteral("ppDataEmissao"), "Emissão:", "data_emissao", xCaixa, 50, xFim - xCaixa, rotOrdem);
        campo(b, QStringLiteral("ppMoeda"), "Moeda:", "moeda", xCaixa, 64, xFim - xCaixa, rotOrdem);

        // Below the last company line, which ends at 88.
        b.add<Line>(QStringLiteral("ppLinhaEmpresa"), QRectF(0, 92, xFim, 0)).pen = QPen(Qt::black, 1.2);

        // The supplier, boxed, in two columns.
        b.add<Shape>(QStringLiteral("ppCaixaFornecedor"), QRectF(0, 96, xFim, 90));
        const qreal rotEsquerda =
            larguraRotulos({"Fornecedor:", "Endereço:", "Cidade:", "Cep:", "Vendedor(a):", "E-Mail:"});
        const qreal rotDireita = larguraRotulos({"CNPJ:", "I.E.:", "Fone:", "Fax:"});
        // The supplier's name is bold and spans the box less 4 on each side.
        campo(b, QStringLiteral("ppFornecedor"), "Fornecedor:", "fornecedor", 4, 100, xFim - 8, rotEsquerda)
            .font = fonte(8, true);
        const std::pair<const char *, const char *> esquerda[] = {
            {"Endereço:", "endereco_fornecedor"}, {"Cidade:", "cidade_fornecedor"}, {"Cep:", "cep_fornecedor"},
            {"Vendedor(a):", "nome_vendedor"},     {"E-Mail:", "e_mail_fornecedor"}};
        const std::pair<const char *, const char *> direita[] = {
            {"CNPJ:", "cnpj_fornecedor"}, {"I.E.:", "ie_fornecedor"}, {"Fone:", "fone_fornecedor"},
            {"Fax:", "fax_fornecedor"}};
        // Both columns start one line below the supplier, at 114. The left column's five lines end
        // at 184, inside the box, which ends at 186.
        y = 114;
        for (const auto &[caption, nome] : esquerda) {
            campo(b, QStringLiteral("pp_") + QString::fromLatin1(nome), caption, nome, 4, y, 430, rotEsquerda);
            y += linha;
        }
        y = 114;
        for (const auto &[caption, nome] : direita) {
            // The right column runs from 440 to 741 (440 + 301), 4 inside the box edge.
            campo(b, QStringLiteral("pp_") + QString::fromLatin1(nome), caption, nome, 440, y, xFim - 444,
                  rotDireita);
            y += linha;
        }

        // The terms.
        const qreal rotFrete = larguraRotulos({"Frete:"});
        const qreal rotPrazo = larguraRotulos({"Prazo de Entrega:"});
        const qreal rotProcesso = larguraRotulos({"Processo de Compra:"});
        campo(b, QStringLiteral("ppTipoFrete"), "Frete:", "tipo_frete", 0, 192, 130, rotFrete);
        campo(b, QStringLiteral("ppPrazoEntrega"), "Prazo de Entrega:", "prazo_entrega", 140, 192, 300, rotPrazo);
        campo(b, QStringLiteral("ppProcessoCompra"), "Processo de Compra:", "processo_compra", 520, 192,
              xFim - 520, rotProcesso);
        // The last item of the band at 208; the band's height of 224 leaves it one 16-unit line,
        // and the memo grows from there.
        memo(b, QStringLiteral("ppCondicaoPagamento"), "Condições de Pagamento:", "condicao_pagamento", 208,
             larguraRotulos({"Condições de Pagamento:"}));
        b.height = 224;
        // This header prints once per order, so line numbering restarts at 1 for each order.
        b.beforePrint = [this](report::Band &) { m_sequencia->valor = 0; };
    }

    // The instalments in two columns: due date (or days) and value. Which of
    // the two the first column shows is the company's choice.
    void montaParcelas(report::Band &b)
    {
        // Wide enough for either title, because beforePrint swaps the caption.
        const qreal largura = larguraRotulos({"Data Vencimento", "Dias Vencimento"});
        m_tituloVencimento = &rotulo(b, QStringLiteral("ppTituloVencimento"), QStringLiteral("Data Vencimento"),
                                     QRectF(0, 2, largura, linha));
        rotulo(b, QStringLiteral("ppTituloValorParcela"), QStringLiteral("Valor Parcela"),
               QRectF(largura, 2, 100, linha))
            .alignment = Qt::AlignRight | Qt::AlignTop;
        // Both memos start one line tall under the titles and grow with the number of instalments.
        m_vencimentos = &b.add<report::DataMemo>(QStringLiteral("ppVencimentos"), QRectF(0, 16, largura, linha));
        m_vencimentos->fieldName = QStringLiteral("parcelas_data");
        m_vencimentos->alignment = Qt::AlignHCenter | Qt::AlignTop;
        auto &valores = b.add<report::DataMemo>(QStringLiteral("ppValoresParcelas"), QRectF(largura, 16, 100, linha));
        valores.fieldName = QStringLiteral("parcelas_valor");
        valores.alignment = Qt::AlignRight | Qt::AlignTop;
        b.height = 34;
        b.beforePrint = [this](report::Band &band) {
            const db::Query &q = m_dono.Q_Relatorio;
            // Only "D" selects due dates; any other value, including an empty or missing field,
            // shows days.
            const bool porData = texto(q, "imprime_prazo_pgto_oc") == QLatin1String("D");
            m_tituloVencimento->caption = porData ? QStringLiteral("Data Vencimento") : QStringLiteral("Dias Vencimento");
            m_vencimentos->fieldName = porData ? QStringLiteral("parcelas_data") : QStringLiteral("parcelas_dias");
            // No instalment values means the whole band is skipped.
            band.visible = !texto(q, "parcelas_valor").isEmpty();
        };
    }

    void montaEntrega(report::Band &b)
    {
        const qreal rotEsquerda = larguraRotulos({"Local Entrega:", "Endereço Entrega:", "Município Entrega:",
                                                  "Cep Entrega:"});
        const qreal rotDireita = larguraRotulos({"Bairro Entrega:", "Estado Entrega:"});
        b.add<report::Line>(QStringLiteral("ppLinhaEntrega"), QRectF(0, 2, xFim, 0));
        campo(b, QStringLiteral("ppLocalEntrega"), "Local Entrega:", "local_entrega", 0, 6, xFim, rotEsquerda);
        // The left column ends at 436, leaving a 4-unit gap before the right column at 440.
        campo(b, QStringLiteral("ppEnderecoEntrega"), "Endereço Entrega:", "endereco_entrega", 0, 20, 436, rotEsquerda);
        campo(b, QStringLiteral("ppBairroEntrega"), "Bairro Entrega:", "bairro_entrega", 440, 20, xFim - 440,
              rotDireita);
        campo(b, QStringLiteral("ppMunicipioEntrega"), "Município Entrega:", "municipio_entrega", 0, 34, 436,
              rotEsquerda);
        campo(b, QStringLiteral("ppEstadoEntrega"), "Estado Entrega:", "estado_entrega", 440, 34, xFim - 440,
              rotDireita);
        campo(b, QStringLiteral("ppCepEntrega"), "Cep Entrega:", "cep_entrega", 0, 48, 436, rotEsquerda);
        // The growing observation comes last, under the four address rows, and uses the left
        // column's caption width.
        memo(b, QStringLiteral("ppObservacao"), "Observação:", "observacao", 64, rotEsquerda);
        b.height = 80;
    }

    // ---- the lines

    void montaDetalhe(report::Band &b)
    {
        using namespace report;
        // Every fixed-height cell goes into m_celulas, so antesDaLinha can give them all the
        // line's height.
        m_sequencia = &b.add<Sequencia>(QStringLiteral("ppSequencia"),
                                        QRectF(xSeq, 0, xQtde - xSeq, alturaLinhaItem));
        m_sequencia->alignment = Qt::AlignHCenter | Qt::AlignTop;
        m_celulas.push_back(m_sequencia);
        // One row per plain field cell; a null formato leaves the value unformatted.
        const struct
        {
            const char *nome;
            const char *campo;
            qreal x, largura;
            Qt::Alignment alinhamento;
            const QString *formato;
        } dados[] = {
            {"ppQuantidade", "quantidade", xQtde, xUnd - xQtde, Qt::AlignRight, &formatoQuantidade},
            {"ppUnidade", "unidade", xUnd, xCodigo - xUnd, Qt::AlignHCenter, nullptr},
            {"ppCodigoMaterial", "codigo_material", xCodigo, xProduto - xCodigo, Qt::AlignHCenter, nullptr},
            {"ppMarca", "marca", xMarca, xUnitario - xMarca, Qt::AlignLeft, nullptr},
            {"ppValorUnitario", "valor_unitario", xUnitario, xIpi - xUnitario, Qt::AlignRight, &formatoUnitario},
            {"ppIpi", "percentual_ipi", xIpi, xSt - xIpi, Qt::AlignRight, &formatoPercentual},
            {"ppSt", "valor_icms_st", xSt, xIcms - xSt, Qt::AlignRight, &formatoValor},
            {"ppIcms", "percentual_icms", xIcms, xTotal - xIcms, Qt::AlignRight, &formatoPercentual},
            {"ppValorLinha", "valor_linha", xTotal, xFim - xTotal, Qt::AlignRight, &formatoValor},
        };
        for (const auto &d : dados) {
            DataText &t = b.addDataText(QString::fromLatin1(d.nome), QString::fromLatin1(d.campo),
                                        QRectF(d.x, 0, d.largura, alturaLinhaItem));
            t.alignment = d.alinhamento | Qt::AlignTop;
            if (d.formato)
                t.displayFormat = *d.formato;
            m_celulas.push_back(&t);
        }
        // The product memo is kept out of m_celulas because its needed height is measured first
        // and then sets the height of every other cell.
        m_produto = &b.add<DataMemo>(QStringLiteral("ppNomeMaterial"),
                                     QRectF(xProduto, 0, xMarca - xProduto, alturaLinhaItem));
        m_produto->fieldName = QStringLiteral("nome_material");
        // Placed under the line and spanning from QTDE to the end, in a smaller grey font;
        // antesDaLinha moves it to the line's actual bottom.
        m_solicitacoes = &b.add<DataMemo>(QStringLiteral("ppSolicitacoes"),
                                          QRectF(xQtde, alturaLinhaItem, xFim - xQtde, 12));
        m_solicitacoes->fieldName = QStringLiteral("solicitacoes");
        m_solicitacoes->font = fonte(7);
        m_solicitacoes->color = QColor(60, 60, 60);
        // Drawn at the top of each line, so it separates the line from the one before.
        m_linhaSeparadora = &b.add<Line>(QStringLiteral("ppLinhaItem"), QRectF(0, 0, xFim, 0));
        m_linhaSeparadora->pen = QPen(QColor(190, 190, 190), 0.5);
        b.beforePrint = [this](Band &band) { antesDaLinha(band); };
    }

    // A product name that wraps makes the line as tall as the name; the
    // requests behind the line follow below it.
    void antesDaLinha(report::Band &band)
    {
        // Runs before each line prints, in order, after the order header has reset the count to 0.
        m_sequencia->valor += 1;
        // The first line of an order follows the column titles directly, with no separator.
        m_linhaSeparadora->visible = m_sequencia->valor > 1;
        // Shrunk before measuring, so the measurement is the name's own height and not the one
        // left from the previous line.
        m_produto->rect.setHeight(1);
        const qreal altura = std::max(alturaLinhaItem, m_produto->heightNeeded(contexto()) + 2);
        for (report::Item *item : m_celulas)
            item->rect.setHeight(altura);
        m_produto->rect.setHeight(altura);
        const bool temSolicitacoes = !texto(m_dono.Q_Relatorio, "solicitacoes").isEmpty();
        m_solicitacoes->visible = temSolicitacoes;
        m_solicitacoes->rect.moveTop(altura);
        // With 16 and requests present the band is 20; without them it is 17.
        band.height = altura + (temSolicitacoes ? 4 : 1);
    }

    // ---- the order's foot

    void montaTotais(report::Band &b)
    {
        b.add<report::Line>(QStringLiteral("ppLinhaTotais"), QRectF(0, 2, xFim, 0)).pen = QPen(Qt::black, 1);
        const struct
        {
            const char *rotulo;
            const char *campo;
        } linhas[] = {{"Sub Total:", "subtotal"},       {"Frete:", "valor_frete"},     {"ICMS:", "total_icms"},
                      {"IPI:", "valor_ipi"},            {"ST:", "total_st"},           {"Descontos:", "valor_descontos"},
                      {"Acréscimos:", "valor_acrescimos"}};
        // Seven rows from 8 in steps of 14; y ends at 106, the total row sits at 108, and the band
        // is 128 tall.
        qreal y = 8;
        for (const auto &l : linhas) {
            const QString nome = QStringLiteral("pp_") + QString::fromLatin1(l.campo);
            rotulo(b, nome + QStringLiteral("_Rotulo"), QString::fromUtf8(l.rotulo), QRectF(520, y, 116, linha))
                .alignment = Qt::AlignRight | Qt::AlignTop;
            auto &v = b.addDataText(nome, QString::fromLatin1(l.campo), QRectF(xTotal, y, xFim - xTotal, linha));
            v.displayFormat = formatoValor;
            v.alignment = Qt::AlignRight | Qt::AlignTop;
            y += linha;
        }
        // "Total:", "Total USD:" or "Total GS:" by the order's currency.
        auto &rotuloTotal = b.addDataText(QStringLiteral("ppRotuloTotal"), QStringLiteral("rotulo_total"),
                                          QRectF(520, y + 2, 116, 16));
        rotuloTotal.font = fonte(9, true);
        rotuloTotal.alignment = Qt::AlignRight | Qt::AlignTop;
        auto &total = b.addDataText(QStringLiteral("ppTotalOrdem"), QStringLiteral("total_ordem"),
                                    QRectF(xTotal, y + 2, xFim - xTotal, 16));
        total.font = fonte(9, true);
        total.displayFormat = formatoValor;
        total.alignment = Qt::AlignRight | Qt::AlignTop;
        // Room for the 16-tall total row plus a margin: 106 + 22.
        b.height = y + 22;
    }

    // Who approved the order and who bought, or lines to sign by hand when
    // nobody approved it electronically.
    void montaAprovacao(report::Band &b)
    {
        // Wraps and stretches when there are many approvers; the buyer line is moved down to
        // follow it.
        auto &aprovadores = b.add<ValorComRotulo>(QStringLiteral("ppAprovadores"), QRectF(0, 6, xFim, linha));
        aprovadores.rotulo = QStringLiteral("Ordem de Compra Aprovada Eletronicamente por: ");
        aprovadores.fieldName = QStringLiteral("aprovadores");
        aprovadores.wordWrap = true;
        aprovadores.stretch = true;
        aprovadores.font = fonte(8, true);
        m_aprovadores = &aprovadores;
        auto &comprador = b.add<ValorComRotulo>(QStringLiteral("ppComprador"), QRectF(0, 22, xFim, linha));
        comprador.rotulo = QStringLiteral("Comprador(a): ");
        comprador.fieldName = QStringLiteral("comprador");
        comprador.font = fonte(8);
        m_comprador = &comprador;

        const char *assinaturas[] = {"Data", "Gerente", "Aprovação"};
        const qreal largura = 200;
        // (745 - 200) / 2 = 272.5, so the three 200-wide lines start at 0, 272.5 and 545, and the
        // last ends exactly at xFim.
        const qreal passo = (xFim - largura) / 2;
        for (int i = 0; i < 3; ++i) {
            const qreal x = i * passo;
            const QString nome = QStringLiteral("ppAssinatura") + QString::number(i + 1);
            auto &l = b.add<report::Line>(nome + QStringLiteral("_Linha"), QRectF(x, 44, largura, 0));
            // Each line and its caption are collected together, so they show and hide as a group.
            m_assinaturas.push_back(&l);
            auto &t = b.addLabel(nome, QString::fromUtf8(assinaturas[i]), QRectF(x, 46, largura, linha));
            t.alignment = Qt::AlignHCenter | Qt::AlignTop;
            m_assinaturas.push_back(&t);
        }
        b.height = 64;
        b.beforePrint = [this](report::Band &band) {
            // The order counts as approved only when the approvers field has text after trimming.
            const bool aprovada = !texto(m_dono.Q_Relatorio, "aprovadores").isEmpty();
            m_aprovadores->visible = aprovada;
            m_comprador->visible = aprovada;
            for (report::Item *i : m_assinaturas)
                i->visible = !aprovada;
            if (aprovada)
                m_comprador->rect.moveTop(m_aprovadores->rect.top() + m_aprovadores->heightNeeded(contexto()) + 2);
            // Unapproved orders keep the fixed height of the signature lines.
            band.height = aprovada ? m_comprador->rect.bottom() + 6 : 64;
        };
    }

    void montaCondicoes(report::Band &b)
    {
        rotulo(b, QStringLiteral("ppTituloCondicoes"), QStringLiteral("LER COM ATENÇÃO AS CONDIÇÕES GERAIS DE FORNECIMENTO"),
               QRectF(0, 6, xFim, 16), fonte(9, true));
        auto &condicoes = b.add<report::DataMemo>(QStringLiteral("ppCondicoesCompra"), QRectF(0, 24, xFim, linha));
        condicoes.fieldName = QStringLiteral("condicoes_compra");
        condicoes.font = fonte(7);
        b.height = 40;
        b.beforePrint = [this](report::Band &band) {
            // Without purchase conditions, even the warning title is skipped.
            band.visible = !texto(m_dono.Q_Relatorio, "condicoes_compra").isEmpty();
        };
    }

    void montaRodapePagina(report::Band &b)
    {
        using namespace report;
        b.height = 22;
        // Kept out of sheet exports.
        b.exportToSheet = false;
        b.add<Line>(QStringLiteral("ppLinhaRodape"), QRectF(0, 2, xFim, 0));
        b.addLabel(QStringLiteral("ppSistema"), QStringLiteral("KORVA - Sistemas Corporativos"), QRectF(0, 6, 250, linha));
        const qreal rot = larguraRotulos({"Emissão:"});
        b.addLabel(QStringLiteral("ppRotuloEmissao"), QStringLiteral("Emissão:"), QRectF(300, 6, rot, linha));
        auto &emissao = b.add<SysData>(QStringLiteral("ppEmissao"), QRectF(300 + rot, 6, 120, linha));
        emissao.kind = SysDataKind::DateTime;
        emissao.format = QStringLiteral("dd/mm/yyyy hh:nn");
        auto &pagina = b.add<SysData>(QStringLiteral("ppPagina"), QRectF(xFim - 200, 6, 200, linha));
        pagina.kind = SysDataKind::PageNumberOfCount;
        pagina.prefix = QStringLiteral("Página ");
        pagina.alignment = Qt::AlignRight | Qt::AlignTop;
    }

    // ---- printing

    void antesDeImprimir()
    {
        // Reset so a page header cannot show from the state left by an earlier print.
        m_emItens = false;
        const auto ordens = m_dono.ordens();
        // Each pair is (year, number), so a single order is titled as year/number; several orders
        // share one plural title.
        r.title = ordens.size() == 1 ? QStringLiteral("Ordem de Compra %1/%2").arg(ordens[0].first).arg(ordens[0].second)
                                     : QStringLiteral("Ordens de Compra");
        // The logo is read once; without one the order prints all the same.
        report::loadPictureOnce(*m_logo, m_dono.logoSource);
    }

    // The owning report; the owner holds this Layout in a unique_ptr, so the reference stays valid
    // for the Layout's whole life.
    RelatorioOrdemCompra &m_dono;
    report::Picture *m_logo = nullptr;
    report::Label *m_tituloVencimento = nullptr;
    report::DataMemo *m_vencimentos = nullptr;
    Sequencia *m_sequencia = nullptr;
    report::DataMemo *m_produto = nullptr;
    report::DataMemo *m_solicitacoes = nullptr;
    report::Line *m_linhaSeparadora = nullptr;
    // The line's fixed cells, which antesDaLinha sets to one common height.
    std::vector<report::Item *> m_celulas;
    ValorComRotulo *m_aprovadores = nullptr;
    ValorComRotulo *m_comprador = nullptr;
    // Signature lines and captions, shown only when there are no approvers.
    std::vector<report::Item *> m_assinaturas;
    // True from the column titles of an order to its totals; it drives the page header's
    // visibility.
    bool m_emItens = false;
};

// ---- RelatorioOrdemCompra -----------------------------------------------------

RelatorioOrdemCompra::RelatorioOrdemCompra()
{
    // The SQL must be set before the layout binds to the query.
    Q_Relatorio.setSql(envio::sql::relatorio);
    // Default logo provider; the member can be replaced before printing.
    logoSource = [] { return korva::LogotipoEmpresa(); };
    // Created last, since the Layout constructor stores this object and points the report at
    // Q_Relatorio.
    m_layout = std::make_unique<Layout>(*this);
}

// Defined here, where Layout is a complete type, as unique_ptr's deleter requires.
RelatorioOrdemCompra::~RelatorioOrdemCompra() = default;

report::Report &RelatorioOrdemCompra::ppReport1() { return m_layout->r; }

void RelatorioOrdemCompra::Abre(int chave, qlonglong numero, qlonglong ano)
{
    // Closed first, so the parameters apply when the query is opened again.
    Q_Relatorio.close();
    // Made before the module's connection existed, or kept across a new one.
    if (!Q_Relatorio.database())
        Q_Relatorio.setDatabase(db::Database::find(QStringLiteral("Data_Base")));
    // The three parameters the report SQL expects.
    Q_Relatorio.setParam(QStringLiteral("chave"), chave);
    Q_Relatorio.setParam(QStringLiteral("numero"), numero);
    Q_Relatorio.setParam(QStringLiteral("ano"), ano);
    Q_Relatorio.open();
}

// False both when the query is closed and when it has no rows.
bool RelatorioOrdemCompra::temLinhas() const { return Q_Relatorio.isOpen() && !Q_Relatorio.isEmpty(); }

std::vector<std::pair<qlonglong, qlonglong>> RelatorioOrdemCompra::ordens() const
{
    std::vector<std::pair<qlonglong, qlonglong>> lista;
    if (!temLinhas())
        return lista;
    // Column indexes are looked up once, outside the row loop.
    const int ano = Q_Relatorio.field(QStringLiteral("ano_ordem_compra")).index();
    const int numero = Q_Relatorio.field(QStringLiteral("numero_ordem_compra")).index();
    for (int row = 0; row < Q_Relatorio.recordCount(); ++row) {
        // The values may come back as db::Decimal, which is converted through its own toLongLong.
        const auto inteiro = [](const QVariant &v) {
            return v.metaType() == QMetaType::fromType<db::Decimal>() ? v.value<db::Decimal>().toLongLong()
                                                                      : v.toLongLong();
        };
        const std::pair<qlonglong, qlonglong> ordem{inteiro(Q_Relatorio.valueAt(row, ano)),
                                                    inteiro(Q_Relatorio.valueAt(row, numero))};
        // Only consecutive repeats are dropped, so the list relies on each order's rows being
        // adjacent; rows A, A, B, A give three entries.
        if (lista.empty() || lista.back() != ordem)
            lista.push_back(ordem);
    }
    return lista;
}

void RelatorioOrdemCompra::Visualiza(QWidget *parent)
{
    report::Report &r = ppReport1();
    // Sends the print to the screen viewer, parented to the given widget.
    r.deviceType = report::DeviceType::Screen;
    r.print(parent);
}

void RelatorioOrdemCompra::GravaPdf(const QString &arquivo)
{
    report::Report &r = ppReport1();
    r.deviceType = report::DeviceType::PdfFile;
    // The PDF goes to the given path.
    r.textFileName = arquivo;
    r.print();
}

} // namespace korva
