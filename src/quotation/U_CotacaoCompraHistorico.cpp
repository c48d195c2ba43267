/*
 * Builds the window listing one quotation's change history. A query takes the history rows of one
 * :id_cotacao_compra, newest first, with equal dates ordered by history id descending, and feeds a
 * read-only grid of five columns. The constructor creates the columns by field name and width, and
 * retranslateUi later finds each column by that field name, so both lists must name the same five
 * fields.
 */
#include "U_CotacaoCompraHistorico.h"

#include <QHeaderView>
#include <QVBoxLayout>

TF_CotacaoCompraHistorico::TF_CotacaoCompraHistorico(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraHistorico"));
    // Old and new values are shown as they were stored (trimmed; none reads
    // as zero): a field's value may be "10,5", a date or a text, and no
    // conversion may keep the history from opening.
    Q_Historico.setSql(QStringLiteral(
        "select h.data_alteracao, h.usuario, h.nome_campo,\n"
        "       coalesce(nullif(trim(h.valor_anterior), ''), '0') as valor_anterior,\n"
        "       coalesce(nullif(trim(h.valor_atual), ''), '0') as valor_atual\n"
        "  from korva_mat.hist_alt_cotacao_compra h\n"
        " where h.id_cotacao_compra = :id_cotacao_compra\n"
        " order by h.data_alteracao desc, h.id_hist_alt_cotacao_compra desc"));

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 6);
    cxGridHistorico = new korva::DataGrid(clientArea(), QStringLiteral("cxGridHistorico"));
    cxGridHistorico->setQuery(&Q_Historico);
    // Each pair is a query field and its column width; the column is named from the grid name plus
    // the field in upper case, as in cxGridHistoricoNOME_CAMPO.
    const std::pair<const char *, int> colunas[] = {
        {"data_alteracao", 140}, {"usuario", 100}, {"nome_campo", 150}, {"valor_anterior", 90},
        {"valor_atual", 90}};
    for (const auto &[campo, largura] : colunas) {
        korva::GridColumn c;
        c.name = QStringLiteral("cxGridHistorico") + QString::fromLatin1(campo).toUpper();
        c.fieldName = QString::fromLatin1(campo);
        c.width = largura;
        cxGridHistorico->addColumn(c);
    }
    cxGridHistorico->applyColumns();
    cxGridHistorico->setReadOnly(true);
    cxGridHistorico->view()->verticalHeader()->setVisible(false);
    cxGridHistorico->view()->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(cxGridHistorico);

    // The qualified call runs this class's version directly, and it must come after the grid
    // exists because it reads cxGridHistorico->model().
    TF_CotacaoCompraHistorico::retranslateUi();
    resize(sizeHint());
}

TF_CotacaoCompraHistorico::~TF_CotacaoCompraHistorico() = default;

void TF_CotacaoCompraHistorico::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Histórico de Alterações Efetuadas"));
    korva::QueryModel *m = cxGridHistorico->model();
    const std::pair<const char *, QString> titulos[] = {{"data_alteracao", tr("Data")},
                                                        {"usuario", tr("Usuário")},
                                                        {"nome_campo", tr("Campo")},
                                                        {"valor_anterior", tr("Valor Anterior")},
                                                        {"valor_atual", tr("Valor Novo")}};
    // Captions are looked up by field, not position, so reordering the columns above leaves each
    // title on its own field.
    for (const auto &[campo, titulo] : titulos)
        m->column(m->columnOfField(QString::fromLatin1(campo))).caption = titulo;
    // The captions were written straight into the model's columns, so the whole header range, 0 to
    // columnCount() - 1, is announced as changed to make the view repaint it.
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
}
