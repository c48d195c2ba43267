/*
 * Lets the buyer pick pending purchase requests and add them to the quotation shown by a
 * TF_CotacaoCompraDetalhe. A master list on two tabs, family/group pairs or request batches,
 * drives the request grid: moving in Q_Familia_Grupo reopens Q_Solicitacao_Pendente with that
 * row's keys plus the chosen company and the four check boxes. B_OKClick copies the selected rows,
 * runs the BRC and approval-rule checks on each, adds it through the detail window's mesa() and
 * then its contract suppliers, while a scope guard reopens both lists and recomputes supplier
 * totals however the loop ends. The quotation window's own add and remove request handlers live
 * here too.
 */
#include "U_CotacaoCompraDetalheSolicitacao.h"

#include "CotacaoCompraDetalheSolicitacaoSql.h"
#include "SlotFornecedor.h"
#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_Loading.h"

#include "framework/Dialogs.h"
#include "framework/filter/C_FiltroGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "requests/U_Detalhe_Solicitacao_Compra2_Novo.h"
#include "requests/U_Solicitacao_Compra2_Novo.h"
#include "requests/AnexosSolicitacao.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/decimal.h"
#include "db/error.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <stdexcept>

using korva::guarded;
namespace sql = korva::quotation::solicitacao;

namespace {

// Gives the "S"/"N" flag that the statements take for ESTOQUE, APLICACAO_DIRETA, SEM_CONTRATO and
// COM_CONTRATO.
QString marca(const QCheckBox *c)
{
    return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
}

// The colour of the " Itens Com Contrato" caption and of the rows it stands for.
const QColor corContrato(0, 0, 200);

} // namespace

// Binds the three statements and puts B_OK's own handler in place of the inherited one. It also
// adds three toolbar buttons and builds the layout. The afterScroll hook makes every move in the
// master reopen the request list. retranslateUi runs last because it writes captions and drop-down
// texts onto grid columns that must exist by then.
TF_CotacaoCompraDetalheSolicitacao::TF_CotacaoCompraDetalheSolicitacao(TF_CotacaoCompraDetalhe *detalhe)
    : TFilter(detalhe), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheSolicitacao"));
    Q_Empresa.setSql(sql::empresasSql);
    Q_Familia_Grupo.setSql(sql::familiaGrupoSql);
    DS_Familia_Grupo = new korva::DataSource(this, &Q_Familia_Grupo);
    Q_Solicitacao_Pendente.setSql(sql::solicitacaoPendenteSql);
    // Kept before any filter rewrites the statement, so B_FiltroClick always hands the filter
    // dialog the untouched text to build on.
    SQL_INICIAL_Filtro = Q_Solicitacao_Pendente.sql();
    DS_Solicitacao_Pendente = new korva::DataSource(this, &Q_Solicitacao_Pendente);
    // The requests follow the master's row.
    Q_Familia_Grupo.afterScroll = [this](db::Query &) { AbreSolicitacoes(); };

    // OK adds and keeps the dialog open for more; Cancel leaves.
    B_OK->disconnect(this);
    // Only this object's connections to B_OK are dropped, so a click runs B_OKClick and nothing
    // inherited, and the dialog does not close on it.
    connect(B_OK, &QPushButton::clicked, this, guarded([this](bool) { B_OKClick(); }));
    BtnDetalhe = addSpeedButton(QStringLiteral("BtnDetalhe"), {}, {}, QStyle::SP_FileDialogDetailedView);
    b_UltimaCompra = addSpeedButton(QStringLiteral("b_UltimaCompra"), {}, {}, QStyle::SP_FileDialogContentsView);
    B_Filtro = addSpeedButton(QStringLiteral("B_Filtro"), {}, {}, QStyle::SP_FileDialogListView);
    // After removal, inserting at count() - 1 puts Cancel just before the bar's last item. If the
    // toolbar's layout is not a QHBoxLayout the order is left as it is.
    if (auto *bar = qobject_cast<QHBoxLayout *>(ToolBar1->layout())) {
        bar->removeWidget(B_Cancela);
        bar->insertWidget(bar->count() - 1, B_Cancela);
    }
    connect(BtnDetalhe, &QPushButton::clicked, this, guarded([this](bool) { BtnDetalheClick(); }));
    connect(b_UltimaCompra, &QPushButton::clicked, this, guarded([this](bool) { b_UltimaCompraClick(); }));
    connect(B_Filtro, &QPushButton::clicked, this, guarded([this](bool) { B_FiltroClick(); }));

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 6);

    // ---- company, types, contracts
    auto *topo = new QHBoxLayout;
    lblEmpresa = new QLabel(clientArea());
    DBLookupComboBox1 = new QComboBox(clientArea());
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    lblEmpresa->setBuddy(DBLookupComboBox1);
    // activated fires only on a choice by the user, not on setCurrentIndex, so FormShow calls
    // AbreListas itself after preselecting a company.
    connect(DBLookupComboBox1, &QComboBox::activated, this, guarded([this](int) { AbreListas(); }));
    // Every box starts checked, so a fresh dialog lists stock and direct-application requests,
    // both with and without contract.
    auto caixa = [this](QWidget *pai, const char *nome) {
        auto *c = new QCheckBox(pai);
        c->setObjectName(QString::fromLatin1(nome));
        c->setChecked(true);
        return c;
    };
    gbTipo = new QGroupBox(clientArea());
    auto *tipos = new QHBoxLayout(gbTipo);
    cbEstoque = caixa(gbTipo, "cbEstoque");
    cbAplicacaoDireta = caixa(gbTipo, "cbAplicacaoDireta");
    tipos->addWidget(cbEstoque);
    tipos->addWidget(cbAplicacaoDireta);
    gbContrato = new QGroupBox(clientArea());
    auto *contratos = new QHBoxLayout(gbContrato);
    cbItensSemContrato = caixa(gbContrato, "cbItensSemContrato");
    cbItensComContrato = caixa(gbContrato, "cbItensComContrato");
    // Same colour as corLinha gives contract rows, so the caption works as a legend for the grid.
    QPalette azul = cbItensComContrato->palette();
    azul.setColor(QPalette::WindowText, corContrato);
    cbItensComContrato->setPalette(azul);
    contratos->addWidget(cbItensSemContrato);
    contratos->addWidget(cbItensComContrato);
    // The type boxes change what the master lists, so the master and, through it, the requests are
    // reopened from the first row.
    for (QCheckBox *c : {cbEstoque, cbAplicacaoDireta})
        connect(c, &QCheckBox::clicked, this, guarded([this](bool) { AbreListas(); }));
    // The contract boxes go through ReabreNoMesmoMestre, so the family/group or batch row the
    // buyer was on is found again after the reopen.
    for (QCheckBox *c : {cbItensSemContrato, cbItensComContrato})
        connect(c, &QCheckBox::clicked, this, guarded([this](bool) { mudouContrato(); }));
    topo->addWidget(lblEmpresa);
    topo->addWidget(DBLookupComboBox1);
    topo->addSpacing(12);
    topo->addWidget(gbTipo);
    topo->addWidget(gbContrato);
    topo->addStretch(1);
    layout->addLayout(topo);

    // ---- master list on two tabs
    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setMaximumHeight(220);
    // Both tabs' grids read the same Q_Familia_Grupo, which AbreListas reopens with the current
    // tab index as ABA. Each grid gets its columns by field name, read-only and with whole-row
    // selection.
    auto mestre = [this](QWidget *&tab, korva::DataGrid *&grade, const char *nome,
                         std::initializer_list<std::pair<const char *, int>> colunas) {
        tab = new QWidget(PageControl1);
        auto *l = new QVBoxLayout(tab);
        l->setContentsMargins(2, 2, 2, 2);
        grade = new korva::DataGrid(tab, QString::fromLatin1(nome));
        grade->setQuery(&Q_Familia_Grupo);
        for (const auto &[campo, largura] : colunas) {
            korva::GridColumn c;
            c.name = QString::fromLatin1(campo);
            c.fieldName = QString::fromLatin1(campo);
            c.width = largura;
            grade->addColumn(c);
        }
        grade->applyColumns();
        grade->setReadOnly(true);
        grade->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
        grade->view()->verticalHeader()->setVisible(false);
        l->addWidget(grade);
        PageControl1->addTab(tab, QString());
    };
    mestre(tabFamilia, DBGridFamilia, "DBGridFamilia",
           {{"codigo_familia", 60}, {"nome_familia", 260}, {"codigo_grupo", 60}, {"nome_grupo", 260}});
    mestre(tabLote, DBGridLote, "DBGridLote",
           {{"codigo_empresa", 60}, {"id_solicitacao_lote", 60}, {"ano", 50}, {"id_solicitacao_lote", 100},
            {"data_solicitacao", 90}, {"descricao", 420}});
    // The fourth batch column reads the same field as the second. Giving it its own name lets
    // retranslateUi find it and give it the "No Solicitação" title separately from "Chave".
    DBGridLote->model()->column(3).name = QStringLiteral("numero_lote");
    DBGridLote->model()->column(4).displayFormat = QStringLiteral("dd/mm/yyyy");
    // Changing tab reopens the master for the other kind of row, and with it the request list.
    connect(PageControl1, &QTabWidget::currentChanged, this, guarded([this](int) { AbreListas(); }));
    layout->addWidget(PageControl1);

    // ---- pending requests
    gbSolicitacoes = new QGroupBox(clientArea());
    auto *ls = new QVBoxLayout(gbSolicitacoes);
    DBGrid1 = new korva::DataGrid(gbSolicitacoes, QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&Q_Solicitacao_Pendente);
    const std::pair<const char *, int> colunas[] = {
        // Wide enough for the longest title of the three languages and a
        // material's whole name.
        {"codigo_empresa", 72},   {"solicitacao", 90},   {"origem", 70},        {"id_solicitacao_lote", 50},
        {"data", 80},             {"codigo_material", 60}, {"nome_material", 300}, {"codigo_unidade_medida", 44},
        {"quantidade", 80},       {"tipo", 124},         {"prioridade", 72},    {"marca", 100},
        {"codigo_funcionario", 70}, {"nome_funcionario", 160}, {"uso_interno", 240}};
    // Same column setup as the master grids, plus per-column display kinds for a few fields.
    for (const auto &[campo, largura] : colunas) {
        korva::GridColumn c;
        c.name = QString::fromLatin1(campo);
        c.fieldName = QString::fromLatin1(campo);
        c.width = largura;
        // The stored values P, C and L get their shown texts in retranslateUi by position. For
        // example, a row whose origem is "C" shows the second text, "Console".
        if (c.name == QLatin1String("origem")) {
            c.kind = korva::ColumnKind::DropDown;
            c.items = {QString(), QString(), QString()};
            c.itemValues = {QStringLiteral("P"), QStringLiteral("C"), QStringLiteral("L")};
        } else if (c.name == QLatin1String("tipo")) {
            c.kind = korva::ColumnKind::DropDown;
            c.items = {QString(), QString()};
            c.itemValues = {1, 2};
        } else if (c.name == QLatin1String("data")) {
            c.displayFormat = QStringLiteral("dd/mm/yyyy");
        } else if (c.name == QLatin1String("quantidade")) {
            c.displayFormat = QStringLiteral(",0.####");
        }
        // Drop-down cells are left-aligned whatever alignment the column had.
        if (c.kind == korva::ColumnKind::DropDown)
            c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        DBGrid1->addColumn(c);
    }
    DBGrid1->applyColumns();
    DBGrid1->setReadOnly(true);
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several requests can be picked with Shift or Ctrl; B_OKClick reads them through
    // linhasSelecionadas.
    DBGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->view()->verticalHeader()->setVisible(false);
    // Paints each row's text with corLinha's colour; an invalid colour leaves the default text
    // colour.
    DBGrid1->model()->setCellStyleHook([this](int row, const korva::GridColumn &, korva::CellStyle &style) {
        if (const QColor c = corLinha(row); c.isValid())
            style.textColor = c;
    });
    // Ordering by a clicked title runs through runGuarded, like the buttons' handlers go through
    // guarded.
    DBGrid1->onTitleClick = [this](int coluna) { korva::runGuarded([&] { ordenaPorTitulo5(DBGrid1, coluna); }); };
    ls->addWidget(DBGrid1);
    layout->addWidget(gbSolicitacoes, 1);

    // The framework's show hook is pointed at FormShow, which fills the company list and opens
    // both lists each time the dialog appears.
    OnShow = [this] { FormShow(); };
    TF_CotacaoCompraDetalheSolicitacao::retranslateUi();
}

TF_CotacaoCompraDetalheSolicitacao::~TF_CotacaoCompraDetalheSolicitacao() = default;

// Called from the constructor and again on a language change. It rewrites the window and button
// texts, the grid titles and the drop-down texts.
void TF_CotacaoCompraDetalheSolicitacao::retranslateUi()
{
    TFilter::retranslateUi();
    setWindowTitle(tr("Adiciona Solicitação na Cotação de Compra"));
    B_OK->setText(tr("&Adicionar"));
    B_Cancela->setText(tr("&Sair"));
    BtnDetalhe->setText(tr("&Detalhe Solicitação"));
    b_UltimaCompra->setText(tr("Últimas &Compras"));
    B_Filtro->setText(tr("&Filtro"));
    B_Filtro->setToolTip(tr("Filtra os dados"));
    lblEmpresa->setText(tr("E&mpresa"));
    gbTipo->setTitle(QString());
    gbContrato->setTitle(QString());
    cbEstoque->setText(tr(" Estoque"));
    cbAplicacaoDireta->setText(tr(" Aplicação Direta"));
    cbItensSemContrato->setText(tr(" Itens Sem Contrato"));
    cbItensComContrato->setText(tr(" Itens Com Contrato"));
    PageControl1->setTabText(0, tr("Família / Grupo"));
    PageControl1->setTabText(1, tr("Solicitações Agrupadas"));
    gbSolicitacoes->setTitle(tr(" Solicitações de Compra Pendentes "));
    // The "<Todas>" entry is found by its data 0, so its text follows the language even after
    // FormShow has filled the combo.
    if (const int i = DBLookupComboBox1->findData(0); i >= 0)
        DBLookupComboBox1->setItemText(i, tr("(0) <Todas>"));

    // Looks columns up by name, so a name a grid lacks is skipped. Then it signals a header change
    // over all columns so the views repaint every caption.
    auto titulos = [](korva::DataGrid *g, std::initializer_list<std::pair<const char *, QString>> lista) {
        korva::QueryModel *m = g->model();
        for (const auto &[nome, titulo] : lista)
            if (const int c = m->columnNamed(QString::fromLatin1(nome)); c >= 0)
                m->column(c).caption = titulo;
        emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
    };
    titulos(DBGridFamilia, {{"codigo_familia", tr("Família")},
                            {"nome_familia", tr("Nome Família")},
                            {"codigo_grupo", tr("Grupo")},
                            {"nome_grupo", tr("Nome Grupo")}});
    titulos(DBGridLote, {{"codigo_empresa", tr("Empresa")},
                         {"id_solicitacao_lote", tr("Chave")},
                         {"ano", tr("Ano")},
                         {"numero_lote", tr("No Solicitação")},
                         {"data_solicitacao", tr("Data")},
                         {"descricao", tr("Descrição")}});
    titulos(DBGrid1, {{"codigo_empresa", tr("Empresa")},
                      {"solicitacao", tr("Solicitação")},
                      {"origem", tr("Origem")},
                      {"id_solicitacao_lote", tr("Chave")},
                      {"data", tr("Data")},
                      {"codigo_material", tr("Material")},
                      {"nome_material", tr("Nome Material")},
                      {"codigo_unidade_medida", tr("Und")},
                      {"quantidade", tr("Quantidade")},
                      {"tipo", tr("Aplicação Direta")},
                      {"prioridade", tr("Prioridade")},
                      {"marca", tr("Marca")},
                      {"codigo_funcionario", tr("Funcionário")},
                      {"nome_funcionario", tr("Nome Funcionário")},
                      {"uso_interno", tr("Uso Interno")}});
    korva::QueryModel *m = DBGrid1->model();
    // Texts line up by position with the itemValues set in the constructor: Padrão for P, Console
    // for C, Lote for L; Não for 1, Sim for 2.
    m->column(m->columnNamed(QStringLiteral("origem"))).items = {tr("Padrão"), tr("Console"), tr("Lote")};
    m->column(m->columnNamed(QStringLiteral("tipo"))).items = {tr("Não"), tr("Sim")};
}

// ---- lists ---------------------------------------------------------------------------------------

void TF_CotacaoCompraDetalheSolicitacao::FormShow()
{
    // Refills the company combo on every show. Each company gets an entry with column 1 as its
    // text and column 0's code as its data, and "(0) <Todas>" with data 0 comes last.
    TFilter::FormShow();
    Q_Empresa.close();
    Q_Empresa.open();
    DBLookupComboBox1->clear();
    for (int r = 0; r < Q_Empresa.recordCount(); ++r)
        DBLookupComboBox1->addItem(Q_Empresa.valueAt(r, 1).toString(), db::integerOf(Q_Empresa.valueAt(r, 0)));
    DBLookupComboBox1->addItem(tr("(0) <Todas>"), 0);
    // Preselects CodigoEmpresa, or the session's current company when CodigoEmpresa is null. A
    // code not in the list selects the last entry: with companies 1 and 2 and CodigoEmpresa 3,
    // findData gives -1 and the index becomes count() - 1, "<Todas>".
    const int i = DBLookupComboBox1->findData(db::integerOf(CodigoEmpresa.isNull() ? korva::EmpresaAtual() : CodigoEmpresa));
    DBLookupComboBox1->setCurrentIndex(i >= 0 ? i : DBLookupComboBox1->count() - 1);
    AbreListas();
}

// Returns the combo's data while an entry is selected, where 0 stands for every company. Before
// FormShow fills the combo it falls back to CodigoEmpresa.
qlonglong TF_CotacaoCompraDetalheSolicitacao::empresaSelecionada() const
{
    return DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData().toLongLong()
                                                  : db::integerOf(CodigoEmpresa);
}

// Reopens the master with the tab, the company, the two type flags and, while a filter is active,
// the family-group pairs of the filtered requests. Ending with AbreSolicitacoes reopens the
// request list for the master's current row, or with the key -1 when the master came back empty.
void TF_CotacaoCompraDetalheSolicitacao::AbreListas()
{
    korva::WaitCursor espera;
    Q_Familia_Grupo.close();
    Q_Familia_Grupo.setParam(QStringLiteral("ABA"), PageControl1->currentIndex());
    Q_Familia_Grupo.setParam(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    Q_Familia_Grupo.setParam(QStringLiteral("ESTOQUE"), marca(cbEstoque));
    Q_Familia_Grupo.setParam(QStringLiteral("APLICACAO_DIRETA"), marca(cbAplicacaoDireta));
    Q_Familia_Grupo.setParam(QStringLiteral("PARES"), m_filtrado ? paresFiltrados() : QString());
    Q_Familia_Grupo.open();
    AbreSolicitacoes();
}

// Shared by AbreSolicitacoes and paresFiltrados, so both statements see the same company and the
// same four boxes.
void TF_CotacaoCompraDetalheSolicitacao::aplicaEscolhas(db::Query &q) const
{
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    q.setParam(QStringLiteral("ESTOQUE"), marca(cbEstoque));
    q.setParam(QStringLiteral("APLICACAO_DIRETA"), marca(cbAplicacaoDireta));
    q.setParam(QStringLiteral("SEM_CONTRATO"), marca(cbItensSemContrato));
    q.setParam(QStringLiteral("COM_CONTRATO"), marca(cbItensComContrato));
}

// Copies the filtered statement, and the value and type of each parameter the copy also has, into
// a separate query so the shown list is not moved. It joins the family-group pairs found, without
// duplicates. Example: rows of family 10 group 2, 10/2 again and 11/1 give "10-2,11-1".
QString TF_CotacaoCompraDetalheSolicitacao::paresFiltrados()
{
    // The filtered statement over every family and group (single requests,
    // as the family tab lists), with the boxes as they stand now.
    db::Query &filtrada = Q_Solicitacao_Pendente;
    db::Query todas(filtrada.database());
    todas.setSql(filtrada.sql());
    for (const db::Param &p : filtrada.params())
        if (db::Param *t = todas.findParam(p.name())) {
            t->type = p.type;
            t->setValue(p.value());
        }
    aplicaEscolhas(todas);
    todas.setParam(QStringLiteral("CODIGO_FAMILIA"), 0);
    todas.setParam(QStringLiteral("CODIGO_GRUPO"), 0);
    todas.setParam(QStringLiteral("CHAVE"), QVariant());
    todas.open();
    QStringList pares;
    // Field positions are looked up once, before the loop over the rows.
    const int familia = todas.field(QStringLiteral("codigo_familia")).index();
    const int grupo = todas.field(QStringLiteral("codigo_grupo")).index();
    for (int r = 0; r < todas.recordCount(); ++r)
        pares << QStringLiteral("%1-%2").arg(db::integerOf(todas.valueAt(r, familia))).arg(db::integerOf(todas.valueAt(r, grupo)));
    pares.removeDuplicates();
    // None left: a pair no family has, so that the master is empty too.
    return pares.isEmpty() ? QStringLiteral("-") : pares.join(u',');
}

// On the family tab the requests are keyed by the master row's family and group, with no batch
// key. On the batch tab family and group are 0 and the batch key decides. With no master row the
// family tab uses -1 for both.
void TF_CotacaoCompraDetalheSolicitacao::AbreSolicitacoes()
{
    db::Query &q = Q_Solicitacao_Pendente;
    q.close();
    const bool temMestre = Q_Familia_Grupo.isOpen() && !Q_Familia_Grupo.isEmpty();
    auto mestre = [this](const char *campo) { return Q_Familia_Grupo.field(QString::fromLatin1(campo)).value(); };
    if (PageControl1->currentIndex() == 0) {
        q.setParam(QStringLiteral("CODIGO_FAMILIA"), temMestre ? mestre("codigo_familia") : QVariant(-1));
        q.setParam(QStringLiteral("CODIGO_GRUPO"), temMestre ? mestre("codigo_grupo") : QVariant(-1));
        q.setParam(QStringLiteral("CHAVE"), QVariant());
    } else {
        q.setParam(QStringLiteral("CODIGO_FAMILIA"), 0);
        q.setParam(QStringLiteral("CODIGO_GRUPO"), 0);
        // No batch row: a key no batch has, so that nothing is listed.
        q.setParam(QStringLiteral("CHAVE"), temMestre ? mestre("id_solicitacao_lote") : QVariant(-1));
    }
    aplicaEscolhas(q);
    q.open();
    // A selection left over from the previous list would point at rows of another family or batch,
    // so it is dropped.
    DBGrid1->view()->clearSelection();
}

void TF_CotacaoCompraDetalheSolicitacao::mudouContrato()
{
    ReabreNoMesmoMestre();
}

// Reads the master row's keys before AbreListas moves to the first row. It then locates family and
// group on tab 0, or the batch on tab 1. When that row is gone, the master stays where the reopen
// left it, with its requests already open.
void TF_CotacaoCompraDetalheSolicitacao::ReabreNoMesmoMestre()
{
    // Back to the same family and group (or batch) afterwards.
    const bool tinha = Q_Familia_Grupo.isOpen() && !Q_Familia_Grupo.isEmpty();
    const QVariant familia = tinha ? Q_Familia_Grupo.field(QStringLiteral("codigo_familia")).value() : QVariant();
    const QVariant grupo = tinha ? Q_Familia_Grupo.field(QStringLiteral("codigo_grupo")).value() : QVariant();
    const QVariant lote = tinha ? Q_Familia_Grupo.field(QStringLiteral("id_solicitacao_lote")).value() : QVariant();
    AbreListas();
    if (!tinha)
        return;
    const bool achou =
        PageControl1->currentIndex() == 0
            ? Q_Familia_Grupo.locate({QStringLiteral("codigo_familia"), QStringLiteral("codigo_grupo")}, {familia, grupo})
            : Q_Familia_Grupo.locate({QStringLiteral("id_solicitacao_lote")}, {lote});
    // locate does not fire afterScroll here, so the requests are reopened for the row found.
    if (achou)
        AbreSolicitacoes();
}

// selectedRows gives the rows in the order they were picked. Sorting makes the adding follow the
// list from top to bottom: picking rows 5 then 2 adds 2 first.
std::vector<int> TF_CotacaoCompraDetalheSolicitacao::linhasSelecionadas() const
{
    std::vector<int> linhas;
    for (const QModelIndex &i : DBGrid1->view()->selectionModel()->selectedRows())
        linhas.push_back(i.row());
    std::sort(linhas.begin(), linhas.end());
    return linhas;
}

// Priority wins over contract, so a row with prioridade 1 and contrato 1 shows red. A closed list
// or a row out of range gives an invalid colour, which the cell hook ignores.
QColor TF_CotacaoCompraDetalheSolicitacao::corLinha(int row) const
{
    const db::Query &q = Q_Solicitacao_Pendente;
    if (!q.isOpen() || row < 0 || row >= q.recordCount())
        return {};
    if (db::integerOf(q.valueAt(row, q.field(QStringLiteral("prioridade")).index())) == 1)
        return Qt::red;
    if (db::integerOf(q.valueAt(row, q.field(QStringLiteral("contrato")).index())) == 1)
        return corContrato;
    return {};
}

// Copies the row's values into a Linha so B_OKClick can keep using them after the list reopens.
// Only tipo and tipoBrc are narrowed to integers, custo is kept as an integer value, and the other
// keys stay as the query gave them.
TF_CotacaoCompraDetalheSolicitacao::Linha TF_CotacaoCompraDetalheSolicitacao::linha(int row) const
{
    const db::Query &q = Q_Solicitacao_Pendente;
    auto v = [&](const char *campo) { return q.valueAt(row, q.field(QString::fromLatin1(campo)).index()); };
    Linha l;
    l.empresa = v("codigo_empresa");
    l.ano = v("ano_solicitacao");
    l.numero = v("numero_solicitacao");
    l.material = v("codigo_material");
    l.lote = v("id_solicitacao_lote");
    l.familia = v("codigo_familia");
    l.grupo = v("codigo_grupo");
    l.custo = QVariant(db::integerOf(v("codigo_objeto_custo_orcamento")));
    l.tipo = int(db::integerOf(v("tipo")));
    l.tipoBrc = db::integerOf(v("id_tipo_material_brc"));
    return l;
}

// Returns a null value when the quotation's main table is missing or closed or lacks the field, so
// callers pass null parameters instead of failing.
QVariant TF_CotacaoCompraDetalheSolicitacao::campoDetalhe(const char *nome) const
{
    const db::Query *m = m_detalhe->MainTable;
    const db::Field *f = m && m->isOpen() ? m->findField(QString::fromLatin1(nome)) : nullptr;
    return f ? f->value() : QVariant();
}

// ---- adding --------------------------------------------------------------------------------------

void TF_CotacaoCompraDetalheSolicitacao::B_OKClick()
{
    // With nothing selected, the batch tab falls back to the current request row: its batch goes
    // in whole anyway. The family tab insists on an explicit selection, and so does an empty list.
    std::vector<int> linhas = linhasSelecionadas();
    if (linhas.empty()) {
        const int atual = Q_Solicitacao_Pendente.isOpen() ? Q_Solicitacao_Pendente.currentRow() : -1;
        if (PageControl1->currentIndex() == 0 || atual < 0) {
            korva::Aviso(tr("Selecione pelo menos uma Solicitação"), this);
            return;
        }
        linhas.push_back(atual);
    }
    // What the rows say now: the list reopens as requests go in.
    std::vector<Linha> escolhidas;
    for (int r : linhas)
        escolhidas.push_back(linha(r));

    // The loading screen covers the quotation window for the whole action and is registered in
    // FLoading while it lasts.
    korva::quotation::Carregando cobre(m_detalhe, tr("Adicionando material(is). Por favor aguarde..."));
    m_detalhe->FLoading = cobre.tela();
    db::Database &d = *Q_Solicitacao_Pendente.database();
    // The approval rules are checked against the quotation's company, not the company picked in
    // this dialog, which may be "<Todas>".
    const QVariant empresaProcesso = campoDetalhe("codigo_empresa");

    // Whatever went in stays in, also when a later request stops the action:
    // the lists and the quotation show it either way.
    struct Atualiza
    {
        TF_CotacaoCompraDetalheSolicitacao *w;
        // Runs when B_OKClick returns, aborts or throws. It reopens the lists in place and reloads
        // the quotation's materials and suppliers. It recomputes and posts each supplier slot's
        // total from 1 to FUltimoIndiceFornecedorCriado, skipping empty slots, then reopens the
        // suppliers so the saved totals show. It is guarded so a failure here does not take the
        // place of the one that stopped the loop.
        ~Atualiza()
        {
            korva::runGuarded([this] {
                w->ReabreNoMesmoMestre();
                TF_CotacaoCompraDetalhe &det = *w->m_detalhe;
                det.MontarAbrirQueryMaterial();
                det.OpenQueryFornecedor();
                for (int n = 1; n <= det.FUltimoIndiceFornecedorCriado; ++n) {
                    auto *s = det.slot(n);
                    if (!s || !s->Q_Fornecedor().isOpen() || s->Q_Fornecedor().isEmpty())
                        continue;
                    det.ValorTotalFornecedor(s->Q_Fornecedor());
                    s->Q_Fornecedor().post();
                }
                det.OpenQueryFornecedor();
            });
        }
    } atualiza{this};

    db::Query ativar(&d);
    ativar.setSql(sql::ativarAlcadasSql);
    ativar.setParam(QStringLiteral("codigo_empresa"), empresaProcesso);
    ativar.open();
    // The rules apply only when the setting for the quotation's company returns rows and its first
    // column is 1; an empty result leaves them off.
    const bool alcadas = !ativar.isEmpty() && db::integerOf(ativar.field(0).value()) == 1;

    // Holds the batches already added in this action, so the other selected rows of a batch that
    // went in whole are passed over.
    std::set<qlonglong> lotesIncluidos;
    for (const Linha &l : escolhidas) {
        // verificaBrc aborts by itself after its message. verificaAlcadas shows its message and
        // returns false, and the abort happens here; the rows before it stay added.
        verificaBrc(l);
        if (alcadas && !verificaAlcadas(l, empresaProcesso))
            korva::Abort();

        const bool lote = !l.lote.isNull();
        if (lote) {
            if (!korva::ConfirmaSim(tr("Solicitações de Compra originadas de Lote são agrupadas e não poderão ser "
                                       "inseridas individualmente. Ao confirmar, todas as Solicitações relacionadas "
                                       "ao Lote serão incluídas! Deseja continuar?"),
                                    this))
                korva::Abort();
            // A batch is added whole with its first row; the confirmation comes before this check,
            // so each row of a batch asks it.
            if (!lotesIncluidos.insert(db::integerOf(l.lote)).second)
                continue; // the batch went in with an earlier row of this action
        }
        // The request (with its batch) and its items in one transaction,
        // refused when someone else took it since the list was read.
        std::vector<QVariant> materiais;
        const korva::desk::Resultado r = m_detalhe->mesa().incluirSolicitacao(l.ano, l.numero, lote, &materiais);
        // A refusal the window is out of date for is shown as a warning and stops the action. Any
        // other refusal is thrown as Recusada with the result.
        if (korva::desk::telaDesatualizada(r.recusa)) {
            korva::Aviso(r.mensagem, this);
            korva::Abort();
        }
        if (!r)
            throw korva::desk::Recusada(r);
        // The tracking of the next row is checked against what is in now.
        m_detalhe->MontarAbrirQueryMaterial();
        // Every material the request brought in gets its contract suppliers. The row is copied
        // with only the material swapped, so the company used for the contract search stays that
        // of the request.
        for (const QVariant &material : materiais) {
            Linha doMaterial = l;
            doMaterial.material = material;
            incluiFornecedoresContrato(doMaterial);
        }
    }
}

// Runs only when the parameter UTILIZA_NORMATIVA_BRC is 1. FItensRastreados above 0 means the
// quotation holds tracked items and 0 untracked ones. Any other value passes both checks: with -1,
// as set when the last material is removed, either kind may go in first.
void TF_CotacaoCompraDetalheSolicitacao::verificaBrc(const Linha &l)
{
    TF_CotacaoCompraDetalhe &det = *m_detalhe;
    const db::Query &parametros = det.Q_Parametros;
    if (!parametros.isOpen() || parametros.isEmpty() ||
        db::integerOf(parametros.field(QStringLiteral("UTILIZA_NORMATIVA_BRC")).value()) != 1)
        return;
    const bool rastreado = l.tipoBrc > 0;
    if (det.FItensRastreados > 0 && !rastreado) {
        korva::Erro(tr("ATENÇÃO! Já existe(m) item(s) rastreado(s) e não é permitido inserir um item não rastreado. "
                       "Por favor verifique."),
                    this);
        korva::Abort();
    }
    if (det.FItensRastreados == 0 && rastreado) {
        korva::Erro(tr("ATENÇÃO! Já existe(m) item(s) não rastreado(s) e não é permitido inserir um item rastreado. "
                       "Por favor verifique."),
                    this);
        korva::Abort();
    }
    if (!rastreado)
        return;
    // Every participant needs a homologation in force that covers the type.
    std::vector<int> homologacoes;
    // Every participant's panel keeps a homologation id in its "tag" property. 0 stops the action,
    // a positive id is checked below, and other values are passed over.
    const int participantes = det.TotalFornecedores();
    for (int n = 1; n <= participantes; ++n) {
        auto *s = det.slot(n);
        if (!s)
            continue;
        const int h = s->pnlFornecedor()->property("tag").toInt();
        if (h == 0) {
            korva::Erro(tr("ATENÇÃO! Não é permitido inserir um item rastreado pois existe(m) fornecedor(es) com "
                           "homologação BRC não vigente . Por favor verifique."),
                        this);
            korva::Abort();
        }
        if (h > 0)
            homologacoes.push_back(h);
    }
    db::Database &d = *Q_Solicitacao_Pendente.database();
    // A homologation passes when the statement returns nothing or a positive
    // id_homolog_fornec_material. Otherwise the error names the BRC type and the supplier from
    // that row.
    for (int h : homologacoes) {
        db::Query q(&d);
        q.setSql(sql::tipoMaterialHomologBrcSql);
        q.setParam(QStringLiteral("id_homolog_fornecedor"), h);
        q.setParam(QStringLiteral("id_tipo_material_brc"), l.tipoBrc);
        q.open();
        if (q.isEmpty() || db::integerOf(q.field(QStringLiteral("id_homolog_fornec_material")).value()) > 0)
            continue;
        db::Query tipo(&d);
        tipo.setSql(sql::tipoMaterialBrcSql);
        tipo.setParam(QStringLiteral("id_tipo_material_brc"), l.tipoBrc);
        tipo.open();
        korva::Erro(tr("ATENÇÃO! O Tipo de Material ") + QString::number(l.tipoBrc) + QStringLiteral(" - ") +
                        (tipo.isEmpty() ? QString() : tipo.field(0).asString()) +
                        tr(" não está homologado para o fornecedor ") +
                        q.field(QStringLiteral("codigo_fornecedor")).asString() + QStringLiteral(" - ") +
                        q.field(QStringLiteral("nome_fornecedor")).asString() + tr(". Por favor verifique."),
                    this);
        korva::Abort();
    }
}

// The process's first request sets its type, and a row of the other type is refused. Stock rows
// (tipo 1) need an approval rule for their family and group, and the others one for their cost
// object. Once the process has a first request, the row's rule and its by-value rule must also not
// diverge from that request's. Each refusal shows its own message and returns false.
bool TF_CotacaoCompraDetalheSolicitacao::verificaAlcadas(const Linha &l, const QVariant &empresaProcesso)
{
    db::Database &d = *Q_Solicitacao_Pendente.database();
    db::Query primeira(&d);
    primeira.setSql(sql::primeiraSolicitacaoSql);
    primeira.setParam(QStringLiteral("ano_processo"), campoDetalhe("ano_processo"));
    primeira.setParam(QStringLiteral("numero_processo"), campoDetalhe("numero_processo"));
    primeira.open();
    const bool temPrimeira = !primeira.isEmpty();
    auto daPrimeira = [&](const char *campo) { return primeira.field(QString::fromLatin1(campo)).value(); };

    if (temPrimeira && db::integerOf(daPrimeira("tipo")) != l.tipo) {
        korva::Aviso(tr("Não é permitido misturar solicitações de compras de \"Aplicação Direta\" e \"Estoque\"  no "
                        "memso processo de compras"),
                     this);
        return false;
    }
    // Every check runs with the quotation's company plus the given parameters, and counts as true
    // when the statement returns any row.
    auto existe = [&](const QString &texto, std::initializer_list<std::pair<const char *, QVariant>> params) {
        db::Query q(&d);
        q.setSql(texto);
        q.setParam(QStringLiteral("codigo_empresa"), empresaProcesso);
        for (const auto &[nome, valor] : params)
            q.setParam(QString::fromLatin1(nome), valor);
        q.open();
        return !q.isEmpty();
    };

    if (l.tipo == 1) {
        db::Query nomes(&d);
        nomes.setSql(sql::familiaGrupoNomesSql);
        nomes.setParam(QStringLiteral("codigo_familia"), l.familia);
        nomes.setParam(QStringLiteral("codigo_grupo"), l.grupo);
        nomes.open();
        // Builds labels such as "10 - name" for the messages; the family name is column 0 and the
        // group name column 1, empty when nothing is found.
        const QString familia = QString::number(db::integerOf(l.familia)) + QStringLiteral(" - ") +
                                (nomes.isEmpty() ? QString() : nomes.field(0).asString());
        const QString grupo = QString::number(db::integerOf(l.grupo)) + QStringLiteral(" - ") +
                              (nomes.isEmpty() ? QString() : nomes.field(1).asString());
        if (!existe(sql::regraGrupoSql, {{"codigo_familia", l.familia}, {"codigo_grupo", l.grupo}})) {
            korva::Aviso(tr("Essa solicitação não pode ser incluída no processo de compras porque não possui Regras "
                            "de Alçada de compras tipo \"Estoque\" para a Família: ") +
                             familia + tr(" e o ") + tr("Grupo: ") + grupo,
                         this);
            return false;
        }
        // With no first request there is nothing to diverge from, so an existing rule is enough.
        if (!temPrimeira)
            return true;
        const std::initializer_list<std::pair<const char *, QVariant>> params = {
            {"codigo_familia", l.familia},
            {"codigo_grupo", l.grupo},
            {"familia_primeira", daPrimeira("codigo_familia")},
            {"grupo_primeira", daPrimeira("codigo_grupo")}};
        if (existe(sql::divergenciaGrupoSql, params)) {
            korva::Aviso(tr("Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada "
                            "para a Família ") +
                             familia + tr(" e Grupo ") + grupo + tr(" diverge da regra dos ítens já incluídos!"),
                         this);
            return false;
        }
        if (existe(sql::divergenciaGrupoValorSql, params)) {
            korva::Aviso(tr("Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada "
                            "(POR VALOR) para a Família ") +
                             familia + tr(" e Grupo ") + grupo + tr(" diverge da regra dos ítens já incluídos!"),
                         this);
            return false;
        }
        return true;
    }

    db::Query nome(&d);
    nome.setSql(sql::objetoCustoNomeSql);
    nome.setParam(QStringLiteral("codigo_objeto_custo"), l.custo);
    nome.open();
    const QString custo =
        QString::number(db::integerOf(l.custo)) + QStringLiteral(" - ") + (nome.isEmpty() ? QString() : nome.field(0).asString());
    // Direct-application rows are checked the same way as stock rows, on the cost object instead
    // of family and group.
    if (!existe(sql::regraCustoSql, {{"codigo_objeto_custo", l.custo}})) {
        korva::Aviso(tr("Essa solicitação não pode ser incluída no processo de compras porque não possui Regras de "
                        "Alçada de compras tipo \"Aplicação Direta\" para o") +
                         u'\r' + tr("Objeto de Custo: ") + custo,
                     this);
        return false;
    }
    if (!temPrimeira)
        return true;
    const std::initializer_list<std::pair<const char *, QVariant>> params = {
        {"codigo_objeto_custo", l.custo}, {"custo_primeira", daPrimeira("codigo_objeto_custo")}};
    if (existe(sql::divergenciaCustoSql, params)) {
        korva::Aviso(tr("Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada para o "
                        "Objeto de Custo ") +
                         custo + tr(" diverge da regra dos ítens já incluídos!"),
                     this);
        return false;
    }
    if (existe(sql::divergenciaCustoValorSql, params)) {
        korva::Aviso(tr("Essa solicitação não pode ser incluída no processo de compras porque a Regra de Alçada (POR "
                        "VALOR) para o Objeto de Custo ") +
                         custo + tr(" diverge da regra dos ítens já incluídos!"),
                     this);
        return false;
    }
    return true;
}

// Looks up the contract suppliers for the material, the request's company and this quotation. It
// adds all of them or none. Example: three suppliers and a first column of 2 from the places
// statement give the warning and no insert.
void TF_CotacaoCompraDetalheSolicitacao::incluiFornecedoresContrato(const Linha &l)
{
    db::Database &d = *Q_Solicitacao_Pendente.database();
    db::Query fornecedores(&d);
    fornecedores.setSql(sql::fornecedoresContratoSql);
    fornecedores.setParam(QStringLiteral("codigo_material"), l.material);
    fornecedores.setParam(QStringLiteral("codigo_empresa"), l.empresa);
    fornecedores.setParam(QStringLiteral("id_cotacao_compra"), campoDetalhe("id_cotacao_compra"));
    fornecedores.open();
    if (fornecedores.isEmpty())
        return;
    db::Query vagas(&d);
    vagas.setSql(sql::vagasContratoSql);
    vagas.setParam(QStringLiteral("codigo_material"), l.material);
    vagas.setParam(QStringLiteral("codigo_empresa"), l.empresa);
    vagas.setParam(QStringLiteral("id_cotacao_compra"), campoDetalhe("id_cotacao_compra"));
    vagas.open();
    if (fornecedores.recordCount() > db::integerOf(vagas.field(0).value())) {
        korva::Aviso(tr("Não é possivel adicionar todos os fornecedores com contrato automaticamente, pois ultrapassa o "
                        "limite máximo de 5 fornecedores na cotação. Por favor, adicione manualmente!"),
                     this);
        return;
    }
    korva::Informacao(tr("Existe fornecedor com contrato para esse material. Será incluso automaticamente."), this);
    // Each supplier is inserted by the first column of its row.
    for (fornecedores.first(); !fornecedores.eof(); fornecedores.next())
        m_detalhe->InsereFornecedor(l.material, fornecedores.field(0).value());
    // The item as the new participants quote it, recomputed and saved.
    TF_CotacaoCompraDetalhe &det = *m_detalhe;
    // Suppliers and materials are reopened first so the item can be found and recomputed with its
    // new participants.
    det.OpenQueryFornecedor();
    det.MontarAbrirQueryMaterial();
    if (det.Q_Material.locate({QStringLiteral("codigo_material")}, {l.material})) {
        det.Q_Material.edit();
        det.RecalculaTotalItem();
        det.AtualizaDadosMateriais();
    }
}

// ---- the other buttons ---------------------------------------------------------------------------

void TF_CotacaoCompraDetalheSolicitacao::BtnDetalheClick()
{
    // Shows the current request read-only in the request module's own detail window. It builds
    // that module's list on the stack without showing it, with every status box checked and the
    // request's company as the only company entry.
    const db::Query &q = Q_Solicitacao_Pendente;
    if (!q.isOpen() || q.isEmpty())
        return;
    const Linha l = linha(q.currentRow());
    // The request list, never shown, lists only this request, whatever its status.
    TF_Solicitacao_Compra2_Novo lista(this);
    for (QCheckBox *c : {lista.ckAguardando, lista.ckAprovadas, lista.ckNaoAprovadas, lista.ckEmCompra,
                         lista.ckCompradas, lista.ckBaixadas})
        c->setChecked(true);
    lista.DBLookupComboBox1->clear();
    lista.DBLookupComboBox1->addItem(QString(), db::integerOf(l.empresa));
    lista.DBLookupComboBox1->setCurrentIndex(0);
    db::Query &solicitacao = lista.Q_Solicitacao_Compra;
    QString texto = solicitacao.sql();
    texto.replace(QStringLiteral("/*FILTRO*/"),
                  QStringLiteral("AND S.ANO_SOLICITACAO = :CHAVE\nAND S.NUMERO_SOLICITACAO = :CHAVE2\n/*FILTRO*/"));
    solicitacao.setSql(texto);
    solicitacao.setParam(QStringLiteral("CHAVE"), l.ano);
    solicitacao.setParam(QStringLiteral("CHAVE2"), l.numero);
    // Runs the list's search on the narrowed statement; when it finds nothing there is nothing to
    // show.
    lista.b_executaClick();
    if (solicitacao.isEmpty())
        return;

    TF_Detalhe_Solicitacao_Compra2_Novo *det = lista.F_Detalhe_Solicitacao_Compra2_Novo;
    lista.situacao = QStringLiteral("A");
    // Looked at, not changed: after the window's own show handler every input
    // is locked but leaving, reading the remarks and viewing the attachments.
    const std::function<void()> mostra = det->OnShow;
    // Wraps the detail window's own show hook so the locking runs after it, since that handler may
    // enable controls again.
    det->OnShow = [det, mostra] {
        if (mostra)
            mostra();
        korva::HabilitaControles(det->clientArea(), false);
        // Hidden is not enough: their keys (Insert, Ctrl+S) press them still.
        for (QPushButton *b : {det->B_Novo, det->B_Grava}) {
            b->setEnabled(false);
            b->hide();
        }
        det->Novo1->setEnabled(false);
        det->Grava1->setEnabled(false);
        det->B_Sair->setEnabled(true);
        for (korva::DBMemo *m : {det->DBMemo1, det->DBMemo2}) {
            m->setEnabled(true);
            m->setReadOnly(true);
        }
        det->DBCheckBox1->setEnabled(false);
        if (det->Anexos) {
            det->Anexos->B_AdicionaAnexo->setEnabled(false);
            det->Anexos->B_ExcluiAnexo->setEnabled(false);
            det->Anexos->B_VisualizaAnexo->setEnabled(true);
            det->Anexos->cxGrid5->view()->setEnabled(true);
        }
    };
    // The detail window reads the narrowed list query, so it shows the request found above.
    det->MainTable = &solicitacao;
    det->showModal();
    // The original hook is put back after the modal window closes.
    det->OnShow = mostra;
}

void TF_CotacaoCompraDetalheSolicitacao::b_UltimaCompraClick()
{
    // The purchase history of a material is not part of this version yet.
    korva::Informacao(tr("%1: esta função ainda não está disponível nesta versão.")
                          .arg(b_UltimaCompra->text().remove(u'&')),
                      this);
}

// The filter dialog starts from the original text, the last criterion, order and extra condition.
// It is scoped so it is gone before the lists reopen. A result equal to the current statement,
// ignoring case, changes nothing.
void TF_CotacaoCompraDetalheSolicitacao::B_FiltroClick()
{
    db::Query &q = Q_Solicitacao_Pendente;
    const QString atual = q.sql();
    QString resultado, memo, ordem;
    korva::SqlMarcado comando;
    std::vector<TF_FiltroGlobal::Parametro> params;
    {
        TF_FiltroGlobal dlg(this);
        dlg.SQL_MAINTABLE = SQL_INICIAL_Filtro;
        dlg.MemoWhere->setPlainText(ULTIMO_CRITERIO_Filtro);
        dlg.CONDICAO_EXTRA = ULTIMA_CONDICAO_EXTRA;
        dlg.setOrdemTexto(ULTIMO_ORDER_BY_Filtro);
        resultado = dlg.Filtro(q, false);
        comando = dlg.ResultComando;
        params = dlg.ParametersValues;
        memo = dlg.MemoWhere->toPlainText();
        ordem = dlg.ordemTexto();
    }
    if (resultado.compare(atual, Qt::CaseInsensitive) == 0)
        return;
    ULTIMO_CRITERIO_Filtro = memo;
    ULTIMO_ORDER_BY_Filtro = ordem;
    korva::WaitCursor espera;
    // The new command goes into the statement first, then each returned parameter value the
    // statement has, with its type.
    aplicaComando(q, comando);
    for (const auto &p : params)
        if (db::Param *qp = q.findParam(p.nome)) {
            qp->type = p.tipo;
            qp->setValue(p.valor);
        }
    // With a criterion the master keeps only the families and groups the
    // filtered requests are of; without one it lists them all again.
    m_filtrado = !memo.trimmed().isEmpty();
    // The master is rebuilt with or without the filtered pairs and goes back to the row the buyer
    // was on.
    ReabreNoMesmoMestre();
}

// ---- the quotation window's side -----------------------------------------------------------------

namespace {

// Finds the first open top-level TF_PesquisaGlobal2 and returns null when there is none;
// b_ExcluiSolicitacaoClick turns null into an error.
TF_PesquisaGlobal2 *pesquisaDoModulo()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<TF_PesquisaGlobal2 *>(w))
            return p;
    return nullptr;
}

} // namespace

// The add dialog is scoped, so it is closed and destroyed before RelocalizaProcesso reloads the
// process with what it added. It opens on the company chosen in the list window.
void TF_CotacaoCompraDetalhe::b_AdicionaSolicitacaoClick()
{
    // The process must be saved before requests can point to it.
    if (MainTable && MainTable->isEditing()) {
        // Pending edits are saved through Grava before the dialog opens, then Altera is called.
        Grava();
        Altera();
    }
    {
        TF_CotacaoCompraDetalheSolicitacao dialogo(this);
        dialogo.CodigoEmpresa = m_lista->empresaSelecionada();
        dialogo.exec();
    }
    RelocalizaProcesso();
}

// Removes the current material's requests from the process. Batch items get the stronger question
// because their whole batch goes. If the material has more than one request, the buyer picks one
// in the module search; otherwise year and number stay null.
void TF_CotacaoCompraDetalhe::b_ExcluiSolicitacaoClick()
{
    if (!Q_Material.isOpen() || Q_Material.isEmpty() || !MainTable)
        return;
    // What the buyer typed into the item is saved before its requests go.
    AtualizaDadosMateriais();
    // The material and the process keys are read once and passed to both statements through
    // processoMaterial.
    const QVariant material = Q_Material.field(QStringLiteral("CODIGO_MATERIAL")).value();
    const QVariant ano = MainTable->field(QStringLiteral("ano_processo")).value();
    const QVariant numero = MainTable->field(QStringLiteral("numero_processo")).value();
    db::Database &d = *Q_Material.database();
    auto processoMaterial = [&](db::Query &q, const QString &texto) {
        q.setSql(texto);
        q.setParam(QStringLiteral("ano_processo"), ano);
        q.setParam(QStringLiteral("numero_processo"), numero);
        q.setParam(QStringLiteral("codigo_material"), material);
        q.open();
    };

    db::Query Q_SolicitacaoAgrupada(&d);
    processoMaterial(Q_SolicitacaoAgrupada, sql::solicitacaoAgrupadaSql);
    const QString pergunta =
        Q_SolicitacaoAgrupada.isEmpty()
            ? tr("Deseja excluir a solicitação?")
            : tr("Itens de Solicitações originados de Lote são agrupados e não poderão ser excluídos "
                 "individualmente. Ao confirmar, todos os itens relacionadas ao Lote serão excluídos! Deseja "
                 "continuar?");
    if (!korva::ConfirmaSim(pergunta, this))
        return;

    db::Query Q_VerificaSolicitacao(&d);
    processoMaterial(Q_VerificaSolicitacao, sql::verificaSolicitacaoSql);
    QVariant anoSolicitacao, numeroSolicitacao; // none: every request of the material
    // Only with several requests must one be picked. Cancelling the search, or a number without a
    // year, stops before anything is removed.
    if (Q_VerificaSolicitacao.recordCount() > 1) {
        TF_PesquisaGlobal2 *p = pesquisaDoModulo();
        if (!p)
            throw std::runtime_error("A pesquisa do módulo não está disponível.");
        // The request's own key, not the text shown for it.
        numeroSolicitacao = p->Open(sql::pesquisaSolicitacoesSql(db::integerOf(ano), db::integerOf(numero), db::integerOf(material)), 8,
                                    pgSingle);
        if (numeroSolicitacao.isNull())
            return;
        db::Query q(&d);
        q.setSql(sql::anoSolicitacaoSql);
        q.setParam(QStringLiteral("numero_solicitacao"), numeroSolicitacao);
        q.open();
        if (q.isEmpty())
            return;
        anoSolicitacao = q.field(0).value();
    }

    // A closed quotation is reported as information and an out-of-date window as a warning, and
    // both stop here; any other refusal is thrown.
    const korva::desk::Resultado r = mesa().excluirSolicitacao(material, anoSolicitacao, numeroSolicitacao);
    if (r.recusa == korva::desk::Recusa::CotacaoEncerrada) {
        korva::Informacao(r.mensagem, this);
        korva::Abort();
    }
    // Someone else took the requests out already: said as it is.
    if (korva::desk::telaDesatualizada(r.recusa)) {
        korva::Aviso(r.mensagem, this);
        korva::Abort();
    }
    if (!r)
        throw korva::desk::Recusada(r);

    MontarAbrirQueryMaterial();
    // With no material left, -1 lets verificaBrc accept either a tracked or an untracked item as
    // the next first item.
    if (Q_Material.isEmpty())
        FItensRastreados = -1;
    // The removed items change the suppliers' totals, so every open slot is recomputed and posted
    // before the suppliers reopen.
    for (const auto &[n, s] : m_slots) {
        db::Query &q = s->Q_Fornecedor();
        if (!q.isOpen() || q.isEmpty())
            continue;
        ValorTotalFornecedor(q);
        q.post();
    }
    OpenQueryFornecedor();
    RelocalizaProcesso();
    // The process is put back in edit after the reload, as the window expects while the quotation
    // is being worked on.
    if (MainTable && MainTable->isOpen() && !MainTable->isEditing())
        MainTable->edit();
}
