/*
 * The purchase-request list: it opens the request query filtered by company and by situation
 * checkboxes, colors each row by its state, and hands new, change and delete to the detail form
 * built over the same list. The query's hooks tie it together: beforeOpen copies the filters into
 * parameters, onNewRecord fills a new row's defaults, and afterScroll relabels the write-off
 * button. When the write-off setting is on, request numbers typed or collected with Ctrl+A are
 * written off or restored in one bulk update. A small legend dialog shows the row colors.
 */
#include "U_Solicitacao_Compra2_Novo.h"

#include "U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "framework/Dialogs.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/decimal.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QVBoxLayout>

using korva::guarded;

namespace {

// Companies the user has permission for, in code order; column 0 is the code and column 1 the
// label, e.g. code 3 gives "(03) " followed by the company name, as carregaEmpresas reads them.
const QString empresasSql = QStringLiteral(
    "select e.codigo_empresa,\n"
    "       '(' || lpad(e.codigo_empresa::text, 2, '0') || ') ' || e.razao_social as razao_social\n"
    "  from korva_fis.empresa e\n"
    " where korva.permissao_empresa(e.codigo_empresa) = 1\n"
    " order by e.codigo_empresa");

// Matches the login name case-insensitively; novaLinha takes column 0 as the requester and column
// 1 as the cost object.
const QString funcionarioSql = QStringLiteral(
    "SELECT codigo_funcionario, codigo_objeto_custo FROM korva_rh.funcionario\n"
    " WHERE UPPER(username) = UPPER(:username)");

// Write-off and its reversal over a list of request numbers: only requests
// of companies the user may see, and only those in the other state, so a
// second write-off keeps the first one's date and user.
const QString baixaSql = QStringLiteral(
    "UPDATE korva_mat.solicitacao_compra\n"
    "   SET Data_Baixa = LOCALTIMESTAMP(0),\n"
    "       Usuario_baixa = current_user\n"
    " WHERE numero_solicitacao = ANY ($1::numeric[])\n"
    "   AND data_baixa IS NULL\n"
    "   AND korva.permissao_empresa(codigo_empresa) = 1");
const QString cancelaBaixaSql = QStringLiteral(
    "UPDATE korva_mat.solicitacao_compra\n"
    "   SET Data_Baixa = NULL,\n"
    "       Usuario_baixa = NULL\n"
    " WHERE numero_solicitacao = ANY ($1::numeric[])\n"
    "   AND data_baixa IS NOT NULL\n"
    "   AND korva.permissao_empresa(codigo_empresa) = 1");


// Grid text colors, one per state chosen in corLinha; written-off rows are painted with corBaixada
// in the grid, while the legend shows corLegendaBaixada for them.
const QColor corBaixada(128, 128, 128);
const QColor corLegendaBaixada(192, 192, 192); // silver swatch
const QColor corNaoAprovada(Qt::red);
const QColor corAprovada(0, 128, 0);
const QColor corAguardando(128, 0, 128);
const QColor corEmCompra(Qt::blue);
const QColor corComprada(Qt::black);

} // namespace

// Q_Solicitacao_Compra is bound to the query held by registro, so both name one query; the hooks
// set here run on every open, every new row and every scroll of it.
TF_Solicitacao_Compra2_Novo::TF_Solicitacao_Compra2_Novo(QWidget *parent)
    : TF_EntryGrid2(parent), Q_Solicitacao_Compra(registro.Q_Solicitacao_Compra)
{
    setObjectName(QStringLiteral("F_Solicitacao_Compra2_Novo"));
    registro.janela = this;
    // Only a starting value: aplicaParametros overwrites CODIGO_EMPRESA with the combo's choice on
    // each open.
    Q_Solicitacao_Compra.setParam(QStringLiteral("CODIGO_EMPRESA"), korva::EmpresaAtual());
    Q_Solicitacao_Compra.beforeOpen = [this](db::Query &q) { aplicaParametros(q); };
    Q_Solicitacao_Compra.onNewRecord = [this](db::Query &q) { novaLinha(q); };
    Q_Solicitacao_Compra.afterScroll = [this](db::Query &) { aoMudarLinha(); };
    MainTable = &Q_Solicitacao_Compra;
    DS_Solicitacao_Compra = new korva::DataSource(this, &Q_Solicitacao_Compra);
    DS_Solicitacao_Compra->setObjectName(QStringLiteral("DS_Solicitacao_Compra"));
    Q_Empresa.setSql(empresasSql);

    b_legenda = addSpeedButton(QStringLiteral("b_legenda"), {}, {}, QStyle::SP_MessageBoxInformation);
    b_baixar = addSpeedButton(QStringLiteral("b_baixar"), {}, {}, QStyle::SP_DialogApplyButton);
    b_LimparSolicitacoes = addSpeedButton(QStringLiteral("b_LimparSolicitacoes"), {}, {},
                                          QStyle::SP_DialogResetButton);
    // After the three buttons are added, the exit button is moved back to just before the
    // toolbar's last item.
    if (auto *bar = qobject_cast<QHBoxLayout *>(ToolBar1->layout())) {
        bar->removeWidget(B_Sair);
        bar->insertWidget(bar->count() - 1, B_Sair);
    }
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);
    Permisses1->setVisible(false);
    connect(b_legenda, &QPushButton::clicked, this, guarded([this](bool) { b_legendaClick(); }));
    connect(b_baixar, &QPushButton::clicked, this, guarded([this](bool) { b_baixarClick(); }));
    connect(b_LimparSolicitacoes, &QPushButton::clicked, this,
            guarded([this](bool) { b_LimparSolicitacoesClick(); }));

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 6);
    Panel_Filtro = new QWidget(clientArea());
    Panel_Filtro->setObjectName(QStringLiteral("Panel_Filtro"));
    buildFilterPanel(Panel_Filtro);
    layout->addWidget(Panel_Filtro);
    buildGrid();
    layout->addWidget(DBGrid1, 1);

    // F9 is bound to b_executa, so this must follow buildFilterPanel, which creates that button.
    ExecutarConsulta1 = addMenuItem(QStringLiteral("ExecutarConsulta1"), {}, QKeySequence(Qt::Key_F9), b_executa);

    // Built last, once the query, grid and hooks exist; the destructor deletes it explicitly.
    F_Detalhe_Solicitacao_Compra2_Novo = new TF_Detalhe_Solicitacao_Compra2_Novo(this);
    retranslateUi();
    resize(sizeHint());
}

// The detail form, built over this list, goes first; the grid and the data source are then
// detached so neither holds the query when it is closed.
TF_Solicitacao_Compra2_Novo::~TF_Solicitacao_Compra2_Novo()
{
    delete F_Detalhe_Solicitacao_Compra2_Novo;
    F_Detalhe_Solicitacao_Compra2_Novo = nullptr;
    DBGrid1->setQuery(nullptr);
    DS_Solicitacao_Compra->setDataSet(nullptr);
    Q_Solicitacao_Compra.close();
}

// Row 0 holds the company combo and the refresh button, row 1 the write-off type and the request
// list; the situation box spans both rows in column 3 and column 4 takes the spare width.
void TF_Solicitacao_Compra2_Novo::buildFilterPanel(QWidget *panel)
{
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    lblEmpresa = new QLabel(panel);
    DBLookupComboBox1 = new QComboBox(panel);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(320);
    lblEmpresa->setBuddy(DBLookupComboBox1);
    // Picking a company reruns the query at once.
    connect(DBLookupComboBox1, &QComboBox::activated, this, guarded([this](int) { b_executaClick(); }));
    b_executa = new QPushButton(panel);
    b_executa->setObjectName(QStringLiteral("b_executa"));
    b_executa->setIcon(style()->standardIcon(QStyle::SP_BrowserReload));
    b_executa->setFocusPolicy(Qt::NoFocus);
    connect(b_executa, &QPushButton::clicked, this, guarded([this](bool) { b_executaClick(); }));
    g->addWidget(lblEmpresa, 0, 0);
    g->addWidget(DBLookupComboBox1, 0, 1);
    g->addWidget(b_executa, 0, 2);

    lblTipo = new QLabel(panel);
    Combo_Tipo = new QComboBox(panel);
    Combo_Tipo->setObjectName(QStringLiteral("Combo_Tipo"));
    // Two empty items whose texts come from retranslateUi; b_baixarClick treats index 0 as
    // write-off and index 1 as its reversal.
    Combo_Tipo->addItems({QString(), QString()});
    lblSolicitacoes = new QLabel(panel);
    Edit_Solicitacao = new QLineEdit(panel);
    Edit_Solicitacao->setObjectName(QStringLiteral("Edit_Solicitacao"));
    Edit_Solicitacao->setMinimumWidth(260);
    auto *baixa = new QHBoxLayout;
    baixa->addWidget(Combo_Tipo);
    baixa->addSpacing(12);
    baixa->addWidget(lblSolicitacoes);
    baixa->addWidget(Edit_Solicitacao, 1);
    g->addWidget(lblTipo, 1, 0);
    g->addLayout(baixa, 1, 1, 1, 2);

    gbSituacao = new QGroupBox(panel);
    gbSituacao->setObjectName(QStringLiteral("gbSituacao"));
    auto *s = new QGridLayout(gbSituacao);
    s->setContentsMargins(8, 2, 8, 2);
    s->setHorizontalSpacing(14);
    s->setVerticalSpacing(0);
    auto caixa = [this](const char *name, bool marcada) {
        auto *c = new QCheckBox(gbSituacao);
        c->setObjectName(QString::fromLatin1(name));
        c->setChecked(marcada);
        return c;
    };
    // By default awaiting, approved and in-purchase requests are listed; not approved, bought and
    // written-off ones are not.
    ckAguardando = caixa("ckAguardando", true);
    ckAprovadas = caixa("ckAprovadas", true);
    ckNaoAprovadas = caixa("ckNaoAprovadas", false);
    ckEmCompra = caixa("ckEmCompra", true);
    ckCompradas = caixa("ckCompradas", false);
    ckBaixadas = caixa("ckBaixadas", false);
    const QCheckBox *ordem[] = {ckAguardando, ckAprovadas, ckNaoAprovadas, ckEmCompra, ckCompradas, ckBaixadas};
    // Lays the six boxes in two rows of three: e.g. i = 4 gives row 1, column 1, which is
    // ckCompradas.
    for (int i = 0; i < 6; ++i)
        s->addWidget(const_cast<QCheckBox *>(ordem[i]), i / 3, i % 3);
    g->addWidget(gbSituacao, 0, 3, 2, 1);
    g->setColumnStretch(4, 1);
}

void TF_Solicitacao_Compra2_Novo::buildGrid()
{
    DBGrid1 = new korva::DataGrid(clientArea(), QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&Q_Solicitacao_Compra);
    // Returns a reference to the column held by the model, so the caller can still set kind,
    // format or items after adding it.
    auto coluna = [this](const char *field, int width) -> korva::GridColumn & {
        korva::GridColumn c;
        c.name = QStringLiteral("DBGrid1") + QString::fromLatin1(field).toUpper();
        c.fieldName = QString::fromLatin1(field);
        c.width = width;
        return DBGrid1->model()->column(DBGrid1->addColumn(c));
    };
    coluna("codigo_empresa", 56);
    auto &tipo = coluna("tipo", 118);
    tipo.kind = korva::ColumnKind::DropDown;
    tipo.alignment = Qt::AlignLeft | Qt::AlignVCenter;
    // Texts start empty and are filled in retranslateUi; the stored values 1 and 2 map to
    // "Estoque" and "Aplicação Direta".
    tipo.items = {QString(), QString()};
    tipo.itemValues = {1, 2};
    coluna("data", 80).displayFormat = QStringLiteral("dd/mm/yyyy");
    coluna("id_solicitacao_lote", 50);
    coluna("ano_solicitacao", 44);
    coluna("numero_solicitacao", 86);
    coluna("codigo_material", 60);
    coluna("material", 240);
    coluna("quantidade", 80).displayFormat = QStringLiteral("###,##0.00");
    coluna("codigo_unidade_medida", 40);
    coluna("codigo_objeto_custo_orcamento", 80);
    coluna("codigo_empenho", 90);
    coluna("familia", 140);
    coluna("grupo", 140);
    coluna("data_aprovacao", 90).displayFormat = QStringLiteral("dd/mm/yyyy");
    coluna("autorizante", 110);
    DBGrid1->applyColumns();
    DBGrid1->setReadOnly(true);
    DBGrid1->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    DBGrid1->view()->verticalHeader()->setVisible(false);

    // Every cell of a row gets the same text color, chosen from that row's values by corLinha.
    DBGrid1->model()->setCellStyleHook([this](int row, const korva::GridColumn &, korva::CellStyle &style) {
        style.textColor = corLinha(row);
    });
    ligaCliqueTitulo(DBGrid1);
    Grid = DBGrid1;
    // A double-click acts as the Change button only while that button is both enabled and visible.
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this, guarded([this](const QModelIndex &) {
                if (B_Altera->isEnabled() && B_Altera->isVisible())
                    B_Altera->click();
            }));
}

// Runs again from FormShow once planoContasUnificado is read, so the account column caption
// follows that setting; it also resets the write-off button text through aoMudarLinha.
void TF_Solicitacao_Compra2_Novo::retranslateUi()
{
    TF_EntryGrid2::retranslateUi();
    setWindowTitle(tr("Solicitação de Compra"));
    b_legenda->setText(tr("&Legenda"));
    b_LimparSolicitacoes->setText(tr("Limpar Solicitação(ões)"));
    b_executa->setToolTip(tr("Executar consulta F9"));
    ExecutarConsulta1->setText(tr("Executar Consulta"));
    lblEmpresa->setText(tr("Empresa"));
    lblTipo->setText(tr("Tipo"));
    Combo_Tipo->setItemText(0, tr("Baixar"));
    Combo_Tipo->setItemText(1, tr("Cancelar"));
    lblSolicitacoes->setText(tr("Solicitação(ões)"));
    gbSituacao->setTitle(tr("Situação"));
    ckAguardando->setText(tr("Aguardando Aprovação"));
    ckAprovadas->setText(tr("Aprovadas"));
    ckNaoAprovadas->setText(tr("Não Aprovadas"));
    ckEmCompra->setText(tr("Em Compra"));
    ckCompradas->setText(tr("Compradas"));
    ckBaixadas->setText(tr("Baixadas"));
    DBGrid1->setToolTip(tr("Clique no registro e utilize Ctrl + A para seleção das solicitações"));
    aoMudarLinha();

    korva::QueryModel *m = DBGrid1->model();
    const QString conta = planoContasUnificado ? tr("Conta Contábil") : tr("Empenho");
    const std::pair<const char *, QString> titulos[] = {
        {"codigo_empresa", tr("Empresa")},       {"tipo", tr("Tipo")},
        {"data", tr("Data")},                    {"id_solicitacao_lote", tr("Chave")},
        {"ano_solicitacao", tr("Ano")},          {"numero_solicitacao", tr("Nº Solicitação")},
        {"codigo_material", tr("Código")},       {"material", tr("Material")},
        {"quantidade", tr("Quantidade")},        {"codigo_unidade_medida", tr("Und.")},
        {"codigo_objeto_custo_orcamento", tr("Obj. de Custo")}, {"codigo_empenho", conta},
        {"familia", tr("Família")},              {"grupo", tr("Grupo")},
        {"data_aprovacao", tr("Data Aprovação")}, {"autorizante", tr("Usuário Aprovação")}};
    // A field with no column in the grid (c < 0) is skipped.
    for (const auto &[campo, titulo] : titulos)
        if (const int c = m->columnOfField(QString::fromLatin1(campo)); c >= 0)
            m->column(c).caption = titulo;
    // The type column always exists here, since buildGrid adds it; its dropdown texts are set in
    // the current language.
    korva::GridColumn &tipo = m->column(m->columnOfField(QStringLiteral("tipo")));
    tipo.items = {tr("Estoque"), tr("Aplicação Direta")};
    // Tells the view every header caption may have changed so they repaint.
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
}

// ---- opening ---------------------------------------------------------------------------------

void TF_Solicitacao_Compra2_Novo::carregaEmpresas()
{
    // Reopened on each show so permission changes are picked up; the combo stores each company's
    // integer code as item data.
    Q_Empresa.close();
    Q_Empresa.open();
    DBLookupComboBox1->clear();
    for (int r = 0; r < Q_Empresa.recordCount(); ++r)
        DBLookupComboBox1->addItem(Q_Empresa.valueAt(r, 1).toString(), db::integerOf(Q_Empresa.valueAt(r, 0)));
    DBLookupComboBox1->addItem(tr("<Todos>"), 0);
    const int i = DBLookupComboBox1->findData(db::integerOf(korva::EmpresaAtual()));
    // Falls back to index 0 when the current company is not among the permitted ones, e.g. current
    // company 5 with only 1 and 2 allowed selects company 1.
    DBLookupComboBox1->setCurrentIndex(i >= 0 ? i : 0);
}

qlonglong TF_Solicitacao_Compra2_Novo::empresaSelecionada() const
{
    return DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData().toLongLong()
                                                  : db::integerOf(korva::EmpresaAtual());
}

// Settings are read on each show: write-off controls appear only when utiliza_baixa_solicit_compra
// is 1, and the filter panel grows from 60 to 100 pixels to hold its extra row.
void TF_Solicitacao_Compra2_Novo::FormShow()
{
    Combo_Tipo->setCurrentIndex(0);
    utilizaBaixa = db::integerOf(korva::ValorConfiguracao(QStringLiteral("utiliza_baixa_solicit_compra"))) == 1;
    registro.usaBaixa(utilizaBaixa);
    for (QWidget *w : std::initializer_list<QWidget *>{b_baixar, b_LimparSolicitacoes, lblTipo, Combo_Tipo,
                                                       lblSolicitacoes, Edit_Solicitacao, ckBaixadas})
        w->setVisible(utilizaBaixa);
    Panel_Filtro->setFixedHeight(utilizaBaixa ? 100 : 60);
    planoContasUnificado =
        db::integerOf(korva::ValorConfiguracao(QStringLiteral("plano_contas_unificado"))) == 1;
    // Companies are loaded before the base FormShow runs, and retranslateUi runs after it with the
    // freshly read settings.
    carregaEmpresas();
    TF_EntryGrid2::FormShow();
    retranslateUi();
}

// Each situation box becomes "S" or "N"; BAIXADA is set only when the query text declares that
// parameter.
void TF_Solicitacao_Compra2_Novo::aplicaParametros(db::Query &q)
{
    auto marca = [](QCheckBox *c) { return c->isChecked() ? QStringLiteral("S") : QStringLiteral("N"); };
    q.setParam(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    q.setParam(QStringLiteral("AGUARDANDO"), marca(ckAguardando));
    q.setParam(QStringLiteral("APROVADA"), marca(ckAprovadas));
    q.setParam(QStringLiteral("NAO_APROVADA"), marca(ckNaoAprovadas));
    q.setParam(QStringLiteral("EM_COMPRA"), marca(ckEmCompra));
    q.setParam(QStringLiteral("COMPRADA"), marca(ckCompradas));
    if (db::Param *p = q.findParam(QStringLiteral("BAIXADA")))
        p->setValue(marca(ckBaixadas));
}

// Close then open, so beforeOpen reads the current filters again.
void TF_Solicitacao_Compra2_Novo::b_executaClick()
{
    Q_Solicitacao_Compra.close();
    Q_Solicitacao_Compra.open();
}

// When no employee matches the login, requester and cost object stay unset.
void TF_Solicitacao_Compra2_Novo::novaLinha(db::Query &q)
{
    // The requester is the user's own employee, charged to his cost object.
    db::Query f(q.database());
    f.setSql(funcionarioSql);
    f.setParam(QStringLiteral("username"), korva::UsuarioAtual());
    f.open();
    if (!f.isEmpty()) {
        q.field(QStringLiteral("codigo_funcionario")).setValue(f.field(0).value());
        q.field(QStringLiteral("codigo_objeto_custo_orcamento")).setValue(f.field(1).value());
    }
    const qlonglong empresa = empresaSelecionada();
    q.field(QStringLiteral("codigo_empresa"))
        .setValue(empresa != 0 ? QVariant(empresa) : korva::EmpresaAtual());
    q.field(QStringLiteral("prioridade")).setValue(0);
}

// Closed or empty lists show "Baixar"; a row with a write-off date shows "Cancelar baixa".
void TF_Solicitacao_Compra2_Novo::aoMudarLinha()
{
    const db::Query &q = Q_Solicitacao_Compra;
    const bool baixada = q.isOpen() && !q.isEmpty() && !q.field(QStringLiteral("data_baixa")).isNull();
    b_baixar->setText(baixada ? tr("&Cancelar baixa") : tr("&Baixar"));
}

// The order of the tests sets precedence: e.g. aprovado "S" with numero_processo 12 and
// ordem_compra 0 skips green because it is in process, is not "P", and turns blue; a field the
// query lacks reads as an empty QVariant.
QColor TF_Solicitacao_Compra2_Novo::corLinha(int row) const
{
    const db::Query &q = Q_Solicitacao_Compra;
    auto v = [&q, row](const char *campo) {
        const db::Field *f = q.findField(QString::fromLatin1(campo));
        return f ? q.valueAt(row, f->index()) : QVariant();
    };
    const QString aprovado = v("aprovado").toString();
    const bool emProcesso = db::integerOf(v("numero_processo")) != 0;
    // Written-off rows take precedence only when the write-off setting is on; otherwise they fall
    // through to the other states.
    if (utilizaBaixa && !db::isNull(v("data_baixa")))
        return corBaixada;
    if (aprovado == QLatin1String("N"))
        return corNaoAprovada;
    if ((aprovado == QLatin1String("S") || !db::isNull(v("data_aprovacao"))) && !emProcesso)
        return corAprovada;
    if (aprovado == QLatin1String("P") && db::isNull(v("data_aprovacao")))
        return corAguardando;
    if (emProcesso && db::integerOf(v("ordem_compra")) <= 0)
        return corEmCompra;
    return corComprada;
}

// ---- buttons ---------------------------------------------------------------------------------

void TF_Solicitacao_Compra2_Novo::B_NovoClick()
{
    // The list may be unopened yet; the detail form needs an open query to append to.
    if (!Q_Solicitacao_Compra.isOpen())
        Q_Solicitacao_Compra.open();
    // situacao records the mode, "N" for new here and "A" for change below.
    situacao = QStringLiteral("N");
    F_Detalhe_Solicitacao_Compra2_Novo->NovoRegistro(Q_Solicitacao_Compra);
}

void TF_Solicitacao_Compra2_Novo::B_AlteraClick()
{
    if (!Q_Solicitacao_Compra.isOpen() || Q_Solicitacao_Compra.isEmpty())
        return;
    situacao = QStringLiteral("A");
    F_Detalhe_Solicitacao_Compra2_Novo->AlteraRegistro(Q_Solicitacao_Compra);
}

void TF_Solicitacao_Compra2_Novo::B_ExcluiClick()
{
    if (!Q_Solicitacao_Compra.isOpen() || Q_Solicitacao_Compra.isEmpty())
        return;
    F_Detalhe_Solicitacao_Compra2_Novo->ExcluiRegistro(Q_Solicitacao_Compra);
}

// After filtering, the company combo is moved to the first row's company; when that code is not in
// the combo it is left as it was.
void TF_Solicitacao_Compra2_Novo::B_FiltroClick()
{
    TF_EntryGrid2::B_FiltroClick();
    // The company box follows the rows the filter left.
    if (Q_Solicitacao_Compra.isOpen() && !Q_Solicitacao_Compra.isEmpty()) {
        const int i = DBLookupComboBox1->findData(
            db::integerOf(Q_Solicitacao_Compra.valueAt(0, Q_Solicitacao_Compra.field(QStringLiteral("codigo_empresa")).index())));
        if (i >= 0)
            DBLookupComboBox1->setCurrentIndex(i);
    }
}

void TF_Solicitacao_Compra2_Novo::b_legendaClick()
{
    TF_Solicitacao_Compra2_Novo_Legenda legenda(this);
    legenda.exec();
}

void TF_Solicitacao_Compra2_Novo::b_LimparSolicitacoesClick() { Edit_Solicitacao->clear(); }

// Appends the current row's number to the comma list, e.g. "10,12" becomes "10,12,15"; a number
// already listed is appended again, which the ANY match in the update tolerates.
void TF_Solicitacao_Compra2_Novo::AdicionaSolicitacaoBaixa()
{
    const db::Query &q = Q_Solicitacao_Compra;
    if (!q.isOpen() || q.isEmpty())
        return;
    const QString numero = QString::number(db::integerOf(q.field(QStringLiteral("numero_solicitacao")).value()));
    const QString atual = Edit_Solicitacao->text().trimmed();
    Edit_Solicitacao->setText(atual.isEmpty() ? numero : atual + QLatin1Char(',') + numero);
    // Clears the grid selection after each append.
    DBGrid1->view()->clearSelection();
}

// Each comma-separated part, trimmed, must be 1 to 15 digits, which keeps toLongLong in range;
// only a single trailing empty part is allowed. "10, 12," gives {10, 12}, while "10,,12" or "" set
// ok to false and return nothing.
std::vector<qlonglong> TF_Solicitacao_Compra2_Novo::NumerosSolicitacoes(const QString &lista, bool *ok)
{
    std::vector<qlonglong> numeros;
    *ok = true;
    static const QRegularExpression numero(QStringLiteral("^\\d{1,15}$"));
    const QStringList partes = lista.split(u',');
    for (const QString &parte : partes) {
        const QString p = parte.trimmed();
        if (p.isEmpty() && partes.size() > 1 && &parte == &partes.last())
            continue; // a trailing comma
        if (!numero.match(p).hasMatch()) {
            *ok = false;
            return {};
        }
        numeros.push_back(p.toLongLong());
    }
    return numeros;
}

// Does nothing while the write-off setting is off.
void TF_Solicitacao_Compra2_Novo::b_baixarClick()
{
    if (!utilizaBaixa)
        return;
    const db::Query &q = Q_Solicitacao_Compra;
    // The chosen type is checked only against the current row: writing off while it is already
    // written off, or reversing while it is not, is refused.
    const bool linhaBaixada = q.isOpen() && !q.isEmpty() && !q.field(QStringLiteral("data_baixa")).isNull();
    const bool baixar = Combo_Tipo->currentIndex() == 0;
    if (baixar == linhaBaixada) {
        korva::Informacao(tr("Tipo selecionado incorreto!! Selecione outro."), this);
        return;
    }
    const QString lista = Edit_Solicitacao->text().trimmed();
    if (lista.isEmpty()) {
        korva::Informacao(tr("Selecione a(s) solicitação(ões) primeiro!"), this);
        return;
    }
    bool ok = false;
    const std::vector<qlonglong> numeros = NumerosSolicitacoes(lista, &ok);
    if (!ok) {
        korva::Informacao(tr("A lista de solicitações deve ter somente números separados por vírgula. "
                             "Nada foi alterado."),
                          this);
        return;
    }
    if (!korva::ConfirmaSim(baixar ? tr("Deseja baixar o(s) registro(s) selecionado(s) ?")
                                   : tr("Deseja cancelar a(s) baixa(s) deste(s) registro(s) ?"),
                            this)) {
        korva::Informacao(baixar ? tr("Registro(s) não baixado(s)!") : tr("Baixa(s) cancelada(s)!"), this);
        return;
    }
    // Numbers are rebuilt from the parsed values and sent as one array literal, e.g. "{10,12}",
    // bound to $1 and cast to numeric[] in the SQL.
    QStringList valores;
    for (qlonglong n : numeros)
        valores << QString::number(n);
    db::Database &d = *Q_Solicitacao_Compra.database();
    db::inTransaction(d, [&] {
        d.exec(baixar ? baixaSql : cancelaBaixaSql, {QStringLiteral("{%1}").arg(valores.join(u','))});
    });
    // The list is not reopened here, so rows keep their colors until the next run.
    Edit_Solicitacao->clear();
    korva::Informacao(baixar ? tr("Registro(s) baixado(s)!!") : tr("Registro(s) cancelado(s)!!"), this);
}

// Ctrl+A on the grid is consumed (returns true), so the view's own select-all never runs; each
// press adds only the current row.
bool TF_Solicitacao_Compra2_Novo::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+A on the list collects the current request for the write-off.
    if (DBGrid1 && watched == DBGrid1->view() && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
            korva::runGuarded([this] { AdicionaSolicitacaoBaixa(); });
            return true;
        }
    }
    return TF_EntryGrid2::eventFilter(watched, event);
}

// ---- legend ------------------------------------------------------------------------------------

std::vector<TF_Solicitacao_Compra2_Novo_Legenda::Item> TF_Solicitacao_Compra2_Novo_Legenda::itens()
{
    return {{corLegendaBaixada, tr("Baixadas")},     {corNaoAprovada, tr("Não Aprovadas")},
            {corAprovada, tr("Aprovadas")},          {corAguardando, tr("Aguardando Aprovação")},
            {corEmCompra, tr("Em Compra")},          {corComprada, tr("Compradas")}};
}

// One row per item: a fixed swatch filled with the color's #rrggbb name, e.g. "#008000" for
// approved, beside a text label kept in m_textos.
TF_Solicitacao_Compra2_Novo_Legenda::TF_Solicitacao_Compra2_Novo_Legenda(QWidget *parent)
    : TF_Single_Form(parent)
{
    setObjectName(QStringLiteral("F_Solicitacao_Compra2_Novo_Legenda"));
    auto *g = new QGridLayout(clientArea());
    g->setContentsMargins(12, 12, 12, 12);
    int r = 0;
    for (const Item &item : itens()) {
        auto *amostra = new QLabel(clientArea());
        amostra->setFixedSize(28, 16);
        amostra->setAutoFillBackground(true);
        amostra->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid #606060;")
                                   .arg(item.cor.name()));
        auto *texto = new QLabel(clientArea());
        m_textos.push_back(texto);
        g->addWidget(amostra, r, 0);
        g->addWidget(texto, r++, 1);
    }
    // Called with its class name so this class's version runs during construction and fills the
    // labels.
    TF_Solicitacao_Compra2_Novo_Legenda::retranslateUi();
    resize(260, 220);
}

void TF_Solicitacao_Compra2_Novo_Legenda::retranslateUi()
{
    TF_Single_Form::retranslateUi();
    setWindowTitle(tr("Legenda"));
    const auto todos = itens();
    // Bounded by both sizes, so labels and items are paired by position only as far as both go.
    for (size_t i = 0; i < m_textos.size() && i < todos.size(); ++i)
        m_textos[i]->setText(todos[i].texto);
}
