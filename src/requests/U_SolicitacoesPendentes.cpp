/*
 * Sets up and fills a read-only list of the other open purchase requests for one material. The
 * constructor sets a fixed SQL call to pkg_solicitacao_compra.solicitacoes_pendentes with six
 * named parameters, builds the grid columns on that query, and hides the buttons the list does not
 * use. atualiza_Grid is the only way the list gets rows: it binds the six parameters and reopens
 * the query. The grid reads the query until the destructor detaches it.
 */
#include "U_SolicitacoesPendentes.h"

#include "SolicitacaoCompra.h"

#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>


TF_SolicitacoesPendentes::TF_SolicitacoesPendentes(QWidget *parent) : TF_Consult_Form5(parent)
{
    setObjectName(QStringLiteral("F_SolicitacoesPendentes"));
    // The rows come from one set-returning database function; every parameter is cast so a null
    // bind still has a type. The ORDER BY keeps each company's requests together, oldest first.
    Q_SolicitacoesPendentes.setSql(QStringLiteral(
        "SELECT p.codigo_empresa, p.numero_solicitacao, p.ano_solicitacao, p.data, p.quantidade\n"
        "  FROM pkg_solicitacao_compra.solicitacoes_pendentes(CAST(:p_codigo_material AS numeric),\n"
        "         CAST(:p_codigo_empresa AS numeric), CAST(:p_codigo_almoxarifado AS numeric),\n"
        "         CAST(:p_data_base AS timestamp), CAST(:p_ano_solicitacao AS numeric),\n"
        "         CAST(:p_numero_solicitacao AS numeric)) p\n"
        " ORDER BY p.codigo_empresa, p.data, p.numero_solicitacao, p.ano_solicitacao"));
    // Locate, detail and print are not used on this list.
    for (QPushButton *b : {B_Localiza, b_detalhe, b_imprime})
        b->setVisible(false);

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 6);
    cxGrid1 = new korva::DataGrid(clientArea(), QStringLiteral("cxGrid1"));
    cxGrid1->setQuery(&Q_SolicitacoesPendentes);
    // Adds one column named after its field and returns the model's copy of it. The caller sets
    // display options through that reference straight away, before the next column is added.
    auto coluna = [this](const char *field, int width) -> korva::GridColumn & {
        korva::GridColumn c;
        c.name = QStringLiteral("cxGrid1DBTableView1") + QString::fromLatin1(field).toUpper();
        c.fieldName = QString::fromLatin1(field);
        c.width = width;
        return cxGrid1->model()->column(cxGrid1->addColumn(c));
    };
    coluna("codigo_empresa", 70);
    auto &data = coluna("data", 90);
    data.displayFormat = QStringLiteral("dd/mm/yyyy");
    coluna("ano_solicitacao", 60);
    coluna("numero_solicitacao", 90);
    auto &quantidade = coluna("quantidade", 120);
    quantidade.displayFormat = QStringLiteral("###,##0.00");
    // The quantity column gets a sum footer, so the footer total is the pending quantity over all
    // listed requests.
    quantidade.footer = korva::FooterKind::Sum;
    quantidade.footerFormat = QStringLiteral(" ,0.00;- ,0.00");
    // Column settings reach the grid only here, so every column and format change must come before
    // this call.
    cxGrid1->applyColumns();
    cxGrid1->setReadOnly(true);
    cxGrid1->view()->verticalHeader()->setVisible(false);
    cxGrid1->view()->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(cxGrid1);
    // Called by its qualified name so the captions are set now, after the columns above exist.
    TF_SolicitacoesPendentes::retranslateUi();
    resize(sizeHint());
}

TF_SolicitacoesPendentes::~TF_SolicitacoesPendentes()
{
    // The grid is detached from the query before the query is closed.
    cxGrid1->setQuery(nullptr);
    Q_SolicitacoesPendentes.close();
}

void TF_SolicitacoesPendentes::retranslateUi()
{
    TF_Consult_Form5::retranslateUi();
    setWindowTitle(tr("Solicitações Pendentes"));
    korva::QueryModel *m = cxGrid1->model();
    // Captions are matched to columns by field name, not by position, so reordering the columns in
    // the constructor does not swap titles.
    const std::pair<const char *, QString> titulos[] = {{"codigo_empresa", tr("Empresa")},
                                                        {"data", tr("Data")},
                                                        {"ano_solicitacao", tr("Ano")},
                                                        {"numero_solicitacao", tr("Número")},
                                                        {"quantidade", tr("Quantidade")}};
    for (const auto &[campo, titulo] : titulos)
        if (const int c = m->columnOfField(QString::fromLatin1(campo)); c >= 0)
            m->column(c).caption = titulo;
    // The model is told that every column header changed, so the view redraws the new captions.
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
}

void TF_SolicitacoesPendentes::atualiza_Grid(const QVariant &p_codigo_material,
                                             const QVariant &p_codigo_empresa,
                                             const QVariant &p_codigo_almoxarifado, const QDate &p_data_base,
                                             const QVariant &p_ano_solicitacao,
                                             const QVariant &p_numero_solicitacao)
{
    db::Query &q = Q_SolicitacoesPendentes;
    // The query is closed before new values are bound, and reopened afterwards with all six
    // values.
    q.close();
    // Material, company and warehouse go through db::integerOf. By the header's contract, a
    // company or warehouse of 0 means all.
    q.setParam(QStringLiteral("p_codigo_material"), db::integerOf(p_codigo_material));
    q.setParam(QStringLiteral("p_codigo_empresa"), db::integerOf(p_codigo_empresa));
    q.setParam(QStringLiteral("p_codigo_almoxarifado"), db::integerOf(p_codigo_almoxarifado));
    // An invalid date is bound as null, not as an invalid date value.
    q.setParam(QStringLiteral("p_data_base"), p_data_base.isValid() ? QVariant(p_data_base) : QVariant());
    // Year and number are bound as given, so a null QVariant reaches the SQL as null.
    q.setParam(QStringLiteral("p_ano_solicitacao"), p_ano_solicitacao);
    q.setParam(QStringLiteral("p_numero_solicitacao"), p_numero_solicitacao);
    q.open();
}
