/*
 * Builds and runs the dialog where the buyer edits one item's participants. abre loads their rows
 * into a cached query. In the grid, only the quantity and the winner mark can change. linhas hands
 * the rows back, each paired with the quantity it had when loaded. Nothing is written to the
 * database here: OK only checks the quantities before accepting, and the opener reads linhas()
 * after exec returns.
 */
#include "U_CotacaoCompraDetalheVencedores.h"

#include "framework/DialogParts.h"
#include "framework/Dialogs.h"
#include "session/exceptions.h"

#include "db/field.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The style of a winner's row.
const QColor AzulClaro(198, 226, 255);

// Reads a named field by row index rather than through the current record, so loops can visit
// every row by number.
db::Decimal decimalEm(const db::Query &q, int linha, const char *campo)
{
    return db::decimalOf(q.valueAt(linha, q.field(QString::fromLatin1(campo)).index()));
}

} // namespace

TF_CotacaoCompraDetalheVencedores::TF_CotacaoCompraDetalheVencedores(QWidget *parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheVencedores"));
    setEnterRule(korva::EnterRule::GridColumns);
    Panel_ToolBar->hide();

    Q_Vencedores.setSql(korva::award::sql::participantesItem);
    // Cached updates keep each edit in memory; writing the rows is left to whoever reads linhas().
    Q_Vencedores.setCachedUpdates(true);
    // Runs after each open, so the quantity format and the instant posting of the winner mark hold
    // for every item abre loads.
    Q_Vencedores.afterOpen = [](db::Query &q) {
        q.field(QStringLiteral("quantidade")).displayFormat = QStringLiteral(",0.####");
        // A winner marked or unmarked is the row's at once (the row turns blue or back).
        q.field(QStringLiteral("vencedor")).onChange = [&q](db::Field &) { q.post(); };
    };
    // The participants are those of the item: none is added here.
    Q_Vencedores.afterInsert = [](db::Query &q) { q.cancel(); };
    DS_Vencedores = new korva::DataSource(this, &Q_Vencedores);
    DS_Vencedores->setObjectName(QStringLiteral("DS_Vencedores"));

    auto *l = new QVBoxLayout(clientArea());
    l->setContentsMargins(8, 8, 8, 8);
    lblMaterial = new QLabel(clientArea());
    lblMaterial->setObjectName(QStringLiteral("lblMaterial"));
    QFont negrito = lblMaterial->font();
    negrito.setBold(true);
    lblMaterial->setFont(negrito);
    l->addWidget(lblMaterial);

    cxGrid = new korva::DataGrid(clientArea(), QStringLiteral("cxGrid"));
    cxGrid->setQuery(&Q_Vencedores);
    // Code, name and unit are read-only; only the quantity and the winner check box accept edits.
    const struct
    {
        const char *nome, *campo;
        int largura;
        korva::ColumnKind tipo;
        bool somenteLeitura;
    } colunas[] = {
        {"cxGridCODIGO_FORNECEDOR", "codigo_fornecedor", 70, korva::ColumnKind::Text, true},
        {"cxGridNOME_FORNECEDOR", "nome_fornecedor", 230, korva::ColumnKind::Text, true},
        {"cxGridQUANTIDADE", "quantidade", 90, korva::ColumnKind::Text, false},
        {"cxGridUNIDADE_COMPRA", "unidade_compra", 40, korva::ColumnKind::Text, true},
        {"cxGridVENCEDOR", "vencedor", 70, korva::ColumnKind::CheckBox, false},
    };
    for (const auto &c : colunas) {
        korva::GridColumn col;
        col.name = QString::fromLatin1(c.nome);
        col.fieldName = QString::fromLatin1(c.campo);
        col.width = c.largura;
        col.kind = c.tipo;
        col.readOnly = c.somenteLeitura;
        if (c.tipo == korva::ColumnKind::CheckBox)
            col.alignment = Qt::AlignCenter;
        cxGrid->addColumn(col);
    }
    cxGrid->applyColumns();
    cxGrid->view()->verticalHeader()->hide();
    // The supplier name column takes whatever width the other fixed-width columns leave.
    cxGrid->view()->horizontalHeader()->setSectionResizeMode(
        cxGrid->model()->columnOfField(QStringLiteral("nome_fornecedor")), QHeaderView::Stretch);
    // Paints every cell of a row whose vencedor equals 1. The field is looked up on each call, and
    // a missing field leaves the default style.
    cxGrid->model()->setCellStyleHook([this](int linha, const korva::GridColumn &, korva::CellStyle &s) {
        const db::Field *f = Q_Vencedores.findField(QStringLiteral("vencedor"));
        if (f && korva::sameValue(Q_Vencedores.valueAt(linha, f->index()), 1))
            s.background = AzulClaro;
    });
    l->addWidget(cxGrid, 1);

    QHBoxLayout *botoes = korva::botoesOkCancelar(clientArea(), B_OK, B_Cancelar);
    l->addLayout(botoes);
    connect(B_OK, &QPushButton::clicked, this, korva::guarded([this](bool) { B_OKClick(); }));
    connect(B_Cancelar, &QPushButton::clicked, this, [this] { reject(); });

    TF_CotacaoCompraDetalheVencedores::retranslateUi();
    resize(sizeHint());
}

TF_CotacaoCompraDetalheVencedores::~TF_CotacaoCompraDetalheVencedores()
{
    // Detaches the grid and the data source first. The query is a member, destroyed as soon as
    // this body ends, while the child widgets live on until the base destructor deletes them.
    cxGrid->setQuery(nullptr);
    DS_Vencedores->setDataSet(nullptr);
}

void TF_CotacaoCompraDetalheVencedores::retranslateUi()
{
    setWindowTitle(tr("Vencedores"));
    // The label shows the item's name, which is data rather than a translated text, so it is
    // restored as stored.
    lblMaterial->setText(m_nomeMaterial);
    korva::QueryModel *m = cxGrid->model();
    const std::pair<const char *, QString> titulos[] = {{"codigo_fornecedor", tr("Código")},
                                                        {"nome_fornecedor", tr("Fornecedor")},
                                                        {"quantidade", tr("Quantidade")},
                                                        {"unidade_compra", tr("Und")},
                                                        {"vencedor", tr("Vencedor")}};
    for (const auto &[campo, titulo] : titulos)
        m->column(m->columnOfField(QString::fromLatin1(campo))).caption = titulo;
    // Signals a change over all columns so the view repaints the new captions.
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
    B_OK->setText(tr("&OK"));
    B_Cancelar->setText(tr("&Cancelar"));
}

void TF_CotacaoCompraDetalheVencedores::abre(const QVariant &idCotacaoCompra, const QVariant &codigoMaterial,
                                             const QString &nomeMaterial)
{
    m_nomeMaterial = nomeMaterial;
    lblMaterial->setText(nomeMaterial);
    // Closed before the parameters change, so that open runs the query again for the new item.
    Q_Vencedores.close();
    Q_Vencedores.setParam(QStringLiteral("id_cotacao_compra"), idCotacaoCompra);
    Q_Vencedores.setParam(QStringLiteral("codigo_material"), codigoMaterial);
    Q_Vencedores.open();
    // m_lidas is rebuilt in row order, holding each row's quantity as loaded, so linhas can pair
    // the two by index.
    m_lidas.clear();
    for (int r = 0; r < Q_Vencedores.recordCount(); ++r)
        m_lidas.push_back(decimalEm(Q_Vencedores, r, "quantidade"));
}

std::vector<korva::award::LinhaVencedor> TF_CotacaoCompraDetalheVencedores::linhas() const
{
    std::vector<korva::award::LinhaVencedor> linhas;
    // The field indexes are looked up once, outside the row loop.
    const int id = Q_Vencedores.field(QStringLiteral("id_cotacao_compra_fornecedor")).index();
    const int codigo = Q_Vencedores.field(QStringLiteral("codigo_fornecedor")).index();
    const int unidade = Q_Vencedores.field(QStringLiteral("unidade_compra")).index();
    const int vencedor = Q_Vencedores.field(QStringLiteral("vencedor")).index();
    for (int r = 0; r < Q_Vencedores.recordCount(); ++r) {
        korva::award::LinhaVencedor l;
        l.idCotacaoCompraFornecedor = Q_Vencedores.valueAt(r, id);
        l.codigoFornecedor = korva::award::textoCodigo(Q_Vencedores.valueAt(r, codigo));
        l.unidade = Q_Vencedores.valueAt(r, unidade).toString();
        l.quantidade = decimalEm(Q_Vencedores, r, "quantidade");
        // A row with no loaded entry reports its current quantity as the read one, so it looks
        // unchanged.
        l.quantidadeLida = size_t(r) < m_lidas.size() ? m_lidas[size_t(r)] : l.quantidade;
        // A row counts as a winner only when its mark equals 1.
        l.vencedor = korva::sameValue(Q_Vencedores.valueAt(r, vencedor), 1);
        linhas.push_back(std::move(l));
    }
    return linhas;
}

void TF_CotacaoCompraDetalheVencedores::B_OKClick()
{
    // Posts a pending edit first, so a quantity still being typed is part of the rows checked
    // below.
    if (Q_Vencedores.isEditing())
        Q_Vencedores.post();
    for (const korva::award::LinhaVencedor &l : linhas()) {
        // For example, a winner with 0 is refused, a non-winner with 0 passes, and any row with -1
        // is refused.
        if (l.quantidade.isNegative() || (l.vencedor && l.quantidade.sign() <= 0)) {
            korva::Erro(tr("Informe para cada vencedor uma quantidade maior que zero, e para os demais uma "
                           "quantidade que não seja negativa."),
                        this);
            // accept is not reached, so the dialog stays open with the buyer's edits.
            korva::Abort();
        }
    }
    accept();
}
