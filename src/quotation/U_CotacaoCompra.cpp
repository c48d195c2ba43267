/*
 * Lists a company's purchase processes and hands new, changed and deleted ones to the detail
 * window. The list is Q_Maintable, which keeps its changes cached and has hooks to fill in a new
 * row, to write the process together with its quotation row when inserted, and to remove
 * participants and quotation before the process when deleted. After a new row is saved outside
 * another transaction, the hooks read back the quotation id the database gave it. The filter panel
 * feeds the query's parameters in Q_MaintableBeforeOpen and the state IN clause in
 * B_LocalizaClick, and each refresh reopens the list and finds the current process again by its
 * quotation id. The toolbar opens the send-orders and history dialogs for the current row, and
 * LinkCotacaoWebFornecedor builds a participant's web address from the company's parameters.
 */
#include "U_CotacaoCompra.h"

#include "CotacaoCompraSql.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraHistorico.h"
#include "WebLink.h"

#include "award/U_CotacaoCompraEnviarOrdemCompra.h"

#include "framework/Dialogs.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"
#include "session/settings.h"

#include "db/database.h"
#include "db/error.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <memory>

using korva::guarded;

namespace {

// Only companies listed in empresas_permitidas appear. The label is the code padded to two digits
// in parentheses, then the name: code 3 gives "(03) " followed by the name. Rows are sorted by
// that label.
const QString empresaSql = QStringLiteral(
    "select e.codigo_empresa,\n"
    "       '(' || lpad(e.codigo_empresa::text, 2, '0') || ') ' || e.razao_social as razao_social,\n"
    "       e.smtp, e.porta, e.e_mail_comprador\n"
    "  from korva_fis.empresa e\n"
    " where e.codigo_empresa in (select p.codigo_empresa from korva.empresas_permitidas p)\n"
    " order by 2");

// Opened with the current process's company each time LinkCotacaoWebFornecedor runs, which reads
// the two URL columns from it.
const QString parametrosSql = QStringLiteral(
    "SELECT PERMITE_VARIOS_VENCEDORES, ID_PARAMETRO_MATERIAIS, UTILIZA_PROCESSO_WEB,\n"
    "       URL_PROCESSO_WEB, URL_CRIPTOGRAFIA_COTACAO, UTILIZA_NORMATIVA_BRC,\n"
    "       ATIVAR_ALCADAS_COMPRAS\n"
    "  FROM KORVA_MAT.PARAMETRO_MATERIAIS\n"
    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA");

// The default delivery place of a company: of the places that belong to it
// (or to no company in particular), the one marked default, else the first.
const QString localDefaultSql = QStringLiteral(
    "SELECT SEQUENCIAL_LOCAL_ENTREGA, DESCRICAO_LOCAL FROM KORVA_MAT.Local_Entrega\n"
    "WHERE  (CODIGO_EMPRESA = :CODIGO_EMPRESA OR CODIGO_EMPRESA IS NULL)\n"
    "ORDER BY LOCAL_DEFAULT DESC, CODIGO_EMPRESA NULLS LAST, SEQUENCIAL_LOCAL_ENTREGA\n"
    "LIMIT 1");

// The quotation of a new process; nothing when the process already has one.
const QString insereCotacaoSql = QStringLiteral(
    "insert into korva_mat.cotacao_compra (id_cotacao_compra, ano_processo, numero_processo)\n"
    "select nextval('korva_mat.sq_cotacao_compra'), $1, $2\n"
    " where not exists (select 1 from korva_mat.cotacao_compra c\n"
    "                    where c.ano_processo = $1 and c.numero_processo = $2)");

// The quotation id comes from a database sequence inside insereCotacaoSql, so AtribuiIdCotacao can
// learn it only by asking with the process key.
const QString idCotacaoSql = QStringLiteral(
    "select id_cotacao_compra from korva_mat.cotacao_compra\n"
    " where ano_processo = :ano_processo and numero_processo = :numero_processo");

// What goes with a process when it is deleted; item rows, the quotation's
// change history and the rest are left to the database's constraints (the
// history, which no buyer deletes, goes with its quotation).
const QStringList excluiCotacaoSql = {
    QStringLiteral("delete from korva_mat.cotacao_compra_fornecedor where id_cotacao_compra in"
                   " (select id_cotacao_compra from korva_mat.cotacao_compra"
                   "   where ano_processo = $1 and numero_processo = $2)"),
    QStringLiteral("delete from korva_mat.cotacao_compra where ano_processo = $1 and numero_processo = $2"),
};

// Gives a null value when the list has no such field, so callers test isNull rather than the
// pointer.
QVariant valorOuNulo(const db::Field *f) { return f ? f->value() : QVariant(); }

} // namespace

// The order matters here: the grid and filter panel must exist before retranslateUi, which sets
// their texts and measures the grid's columns.
TF_CotacaoCompra::TF_CotacaoCompra(QWidget *parent) : TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompra"));

    // ---- the list's data
    Q_Maintable.setSql(korva::quotation::listaProcessosSql);
    // On a change, only the description, delivery place, the five positions and redespacho are
    // written. The row is found by its OLD_ key values, as loaded.
    Upd_Maintable.modifySql = QStringLiteral(
        "UPDATE KORVA_MAT.PROCESSO_COMPRA SET\n"
        "  DESCRICAO = :DESCRICAO,\n"
        "  SEQUENCIAL_LOCAL_ENTREGA = :SEQUENCIAL_LOCAL_ENTREGA,\n"
        "  POS_FOR1 = :POS_FOR1, POS_FOR2 = :POS_FOR2, POS_FOR3 = :POS_FOR3,\n"
        "  POS_FOR4 = :POS_FOR4, POS_FOR5 = :POS_FOR5,\n"
        "  REDESPACHO = :REDESPACHO\n"
        "WHERE ANO_PROCESSO = :OLD_ANO_PROCESSO AND NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO");
    // The creating user is stored by name: that is what the list joins with.
    Upd_Maintable.insertSql = QStringLiteral(
        "INSERT INTO KORVA_MAT.PROCESSO_COMPRA\n"
        "  (ANO_PROCESSO, NUMERO_PROCESSO, DATA_ABERTURA, DATA_ENCERRAMENTO, DESCRICAO, SITUACAO,\n"
        "   CODIGO_USUARIO, CODIGO_EMPRESA, SEQUENCIAL_LOCAL_ENTREGA,\n"
        "   POS_FOR1, POS_FOR2, POS_FOR3, POS_FOR4, POS_FOR5)\n"
        "VALUES\n"
        "  (:ANO_PROCESSO, :NUMERO_PROCESSO, :DATA_ABERTURA, :DATA_ENCERRAMENTO, :DESCRICAO, :SITUACAO,\n"
        "   current_user, :CODIGO_EMPRESA, :SEQUENCIAL_LOCAL_ENTREGA,\n"
        "   :POS_FOR1, :POS_FOR2, :POS_FOR3, :POS_FOR4, :POS_FOR5)");
    // Runs from Q_MaintableUpdateRecord after the participants and the quotation of the process
    // are deleted.
    Upd_Maintable.deleteSql = QStringLiteral(
        "DELETE FROM KORVA_MAT.PROCESSO_COMPRA\n"
        "WHERE ANO_PROCESSO = :OLD_ANO_PROCESSO AND NUMERO_PROCESSO = :OLD_NUMERO_PROCESSO");
    // Edits stay in the query until applyUpdates, and then onUpdateRecord chooses what is written
    // for each row.
    Q_Maintable.setCachedUpdates(true);
    Q_Maintable.setUpdateObject(&Upd_Maintable);
    Q_Maintable.beforeOpen = [this](db::Query &q) { Q_MaintableBeforeOpen(q); };
    Q_Maintable.afterInsert = [this](db::Query &q) { Q_MaintableAfterInsert(q); };
    Q_Maintable.afterPost = [this](db::Query &q) { Q_MaintableAfterPost(q); };
    Q_Maintable.afterScroll = [this](db::Query &q) { Q_MaintableAfterScroll(q); };
    // After a delete, the same handler enables the buttons for whichever row is now current.
    Q_Maintable.afterDelete = [this](db::Query &q) { Q_MaintableAfterScroll(q); };
    // Insert and Delete are written by Q_MaintableUpdateRecord; for any other kind it returns
    // false.
    Q_Maintable.onUpdateRecord = [this](db::Query &q, db::UpdateKind kind) {
        return Q_MaintableUpdateRecord(q, kind);
    };
    MainTable = &Q_Maintable;
    DS_Maintable = new korva::DataSource(this, &Q_Maintable);
    DS_Maintable->setObjectName(QStringLiteral("DS_Maintable"));

    Q_Empresa.setSql(empresaSql);
    DSEmpresa = new korva::DataSource(this, &Q_Empresa);
    DSEmpresa->setObjectName(QStringLiteral("DSEmpresa"));
    // Only the statement is set here; LinkCotacaoWebFornecedor binds the company and opens it on
    // each call.
    Q_Parametros.setSql(parametrosSql);

    // ---- toolbar: refresh, send orders and history before "Sair"
    B_Localiza = addSpeedButton(QStringLiteral("B_Localiza"), {}, {}, QStyle::SP_BrowserReload);
    b_EnviarOrdemCompra = addSpeedButton(QStringLiteral("b_EnviarOrdemCompra"), {}, {},
                                         QStyle::SP_ArrowForward);
    b_HistoricoProrrogacao = addSpeedButton(QStringLiteral("b_HistoricoProrrogacao"), {}, {},
                                            QStyle::SP_FileDialogInfoView);
    // Taking Sair out and inserting it again before the layout's last item puts it after the three
    // buttons just added.
    if (auto *bar = qobject_cast<QHBoxLayout *>(ToolBar1->layout())) {
        bar->removeWidget(B_Sair);
        bar->insertWidget(bar->count() - 1, B_Sair);
    }
    B_Print->setVisible(false);
    // A disabled action does not fire its shortcut either, so printing and permissions are
    // unreachable from the menu and keys.
    for (QAction *a : {Imprime1, Permisses1}) {
        a->setVisible(false);
        a->setEnabled(false);
    }
    Localiza1 = addMenuItem(QStringLiteral("Localiza1"), {}, QKeySequence(Qt::Key_F9), B_Localiza);
    EnviarOC1 = addMenuItem(QStringLiteral("EnviarOC1"), {}, QKeySequence(Qt::CTRL | Qt::Key_O),
                            b_EnviarOrdemCompra);
    HistricoProrrogao1 = addMenuItem(QStringLiteral("HistricoProrrogao1"), {},
                                     QKeySequence(Qt::CTRL | Qt::Key_H), b_HistoricoProrrogacao);
    // These stay disabled until Q_MaintableAfterScroll looks at the current row.
    b_EnviarOrdemCompra->setEnabled(false);
    b_HistoricoProrrogacao->setEnabled(false);
    HistricoProrrogao1->setEnabled(false);

    connect(B_Localiza, &QPushButton::clicked, this, guarded([this](bool) { B_LocalizaClick(); }));
    connect(b_EnviarOrdemCompra, &QPushButton::clicked, this,
            guarded([this](bool) { b_EnviarOrdemCompraClick(); }));
    connect(b_HistoricoProrrogacao, &QPushButton::clicked, this,
            guarded([this](bool) { b_HistoricoProrrogacaoClick(); }));

    // ---- filter panel over the grid
    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 6);
    layout->setSpacing(6);
    auto *filtro = new QWidget(clientArea());
    filtro->setObjectName(QStringLiteral("Panel_Filtro"));
    buildFilterPanel(filtro);
    layout->addWidget(filtro);
    buildGrid();
    // Stretch factor 1 gives the grid all the extra height; the filter panel keeps its natural
    // size.
    layout->addWidget(DTVMaintable, 1);

    // Made once and kept as a child of this window; the new, change and delete buttons reuse it.
    F_CotacaoCompraDetalhe = new TF_CotacaoCompraDetalhe(this);

    retranslateUi();
    resize(sizeHint());
}

// The size the constructor resizes the window to.
QSize TF_CotacaoCompra::sizeHint() const { return {1320, 660}; }

// Closes the list while the window's child objects, such as its data sources and grid, still
// exist. The base destructor deletes those children only after this body and the member datasets
// are gone.
TF_CotacaoCompra::~TF_CotacaoCompra()
{
    Q_Maintable.close();
}

// Company in row 0, period in row 1, and the states group spanning both rows in column 2. Column 3
// takes the spare width, so the filters stay packed to the left.
void TF_CotacaoCompra::buildFilterPanel(QWidget *panel)
{
    auto *g = new QGridLayout(panel);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);

    lblEmpresa = new QLabel(panel);
    // Holds the company name as text and its code as item data, filled by carregaEmpresas. Qt
    // emits activated only when the user chooses an item, so filling the combo from code does not
    // reopen the list.
    DBLookupComboBox1 = new QComboBox(panel);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    DBLookupComboBox1->setMinimumWidth(300);
    DBLookupComboBox1->installEventFilter(this);
    lblEmpresa->setBuddy(DBLookupComboBox1);
    // Choosing a company lists its processes at once.
    connect(DBLookupComboBox1, &QComboBox::activated, this, guarded([this](int) { reabreLista(); }));

    lblPeriodo = new QLabel(panel);
    lblAte = new QLabel(panel);
    // A date editor with a calendar popup in day/month/year form.
    auto novaData = [panel](const QString &name) {
        auto *d = new QDateEdit(panel);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setMinimumWidth(110);
        return d;
    };
    // Start and end of the period. FormShow sets them to the thirty days ending at the server's
    // date, and Q_MaintableBeforeOpen binds them as data_inicial and data_final.
    cxDateEdit1 = novaData(QStringLiteral("cxDateEdit1"));
    cxDateEdit2 = novaData(QStringLiteral("cxDateEdit2"));
    lblPeriodo->setBuddy(cxDateEdit1);

    auto *periodo = new QHBoxLayout;
    periodo->setSpacing(6);
    periodo->addWidget(cxDateEdit1);
    periodo->addWidget(lblAte);
    periodo->addWidget(cxDateEdit2);
    periodo->addStretch(1);

    g->addWidget(lblEmpresa, 0, 0);
    g->addWidget(DBLookupComboBox1, 0, 1);
    g->addWidget(lblPeriodo, 1, 0);
    g->addLayout(periodo, 1, 1);

    gbSituacao = new QGroupBox(panel);
    gbSituacao->setObjectName(QStringLiteral("gbSituacao"));
    auto *s = new QGridLayout(gbSituacao);
    s->setContentsMargins(8, 4, 8, 4);
    s->setHorizontalSpacing(14);
    s->setVerticalSpacing(2);
    // Qt emits clicked only on user action, so setChecked in code (as in FormShow) does not
    // refresh the list.
    auto caixa = [this](const QString &name) {
        auto *c = new QCheckBox(gbSituacao);
        c->setObjectName(name);
        // Each click lists the ticked states again.
        connect(c, &QCheckBox::clicked, this, guarded([this](bool) { B_LocalizaClick(); }));
        return c;
    };
    ckbPendente = caixa(QStringLiteral("ckbPendente"));
    ckbLiberadoAprovacao = caixa(QStringLiteral("ckbLiberadoAprovacao"));
    ckbAprovado = caixa(QStringLiteral("ckbAprovado"));
    ckbReprovado = caixa(QStringLiteral("ckbReprovado"));
    ckbAguardandoRecebimento = caixa(QStringLiteral("ckbAguardandoRecebimento"));
    ckbRecebidas = caixa(QStringLiteral("ckbRecebidas"));
    ckbBaixadas = caixa(QStringLiteral("ckbBaixadas"));
    // Only pending processes are listed at first.
    ckbPendente->setChecked(true);
    const QCheckBox *ordem[] = {ckbPendente, ckbLiberadoAprovacao, ckbAprovado, ckbReprovado,
                                ckbAguardandoRecebimento, ckbRecebidas, ckbBaixadas};
    // Seven boxes in four columns: box i goes to row i/4 and column i%4, so i = 5 (Recebidas)
    // lands in row 1, column 1.
    for (int i = 0; i < 7; ++i)
        s->addWidget(const_cast<QCheckBox *>(ordem[i]), i / 4, i % 4);
    g->addWidget(gbSituacao, 0, 2, 2, 1);
    g->setColumnStretch(3, 1);
}

// Every column starts with width 0. ajustaLarguras, called from retranslateUi, sets the real
// widths once the captions are known.
void TF_CotacaoCompra::buildGrid()
{
    DTVMaintable = new korva::DataGrid(clientArea(), QStringLiteral("DTVMaintable"));
    DTVMaintable->setQuery(&Q_Maintable);
    // Returns the column as stored in the model, so the caller can set its kind, format or footer
    // before applyColumns.
    auto coluna = [this](const QString &name, const QString &field, int width) -> korva::GridColumn & {
        korva::GridColumn c;
        c.name = name;
        c.fieldName = field;
        c.width = width;
        return DTVMaintable->model()->column(DTVMaintable->addColumn(c));
    };
    // Widths fit each column's usual content (see ajustaLarguras); a text cut
    // anyway shows whole in the cell's tooltip.
    coluna(QStringLiteral("DTVMaintableANO_ABERTURA"), QStringLiteral("ano_abertura"), 0);
    coluna(QStringLiteral("DTVMaintableMES_ABERTURA"), QStringLiteral("mes_abertura"), 0);
    auto &processo = coluna(QStringLiteral("DTVMaintablePROCESSO_COMPRA"), QStringLiteral("processo_compra"), 0);
    // "2026/11" after "2026/2", not before: by year, then number.
    processo.sortFields = {QStringLiteral("ano_processo"), QStringLiteral("numero_processo")};
    coluna(QStringLiteral("DTVMaintableDESCRICAO"), QStringLiteral("descricao"), 0);
    auto &redespacho = coluna(QStringLiteral("DTVMaintableREDESPACHO"), QStringLiteral("redespacho"), 0);
    redespacho.kind = korva::ColumnKind::CheckBox;
    auto &contrato = coluna(QStringLiteral("DTVMaintableCONTRATO"), QStringLiteral("contrato"), 0);
    contrato.kind = korva::ColumnKind::CheckBox;
    auto &abertura = coluna(QStringLiteral("DTVMaintableDATA_ABERTURA"), QStringLiteral("data_abertura"), 0);
    abertura.displayFormat = QStringLiteral("dd/mm/yyyy");
    auto &cotacoes = coluna(QStringLiteral("DTVMaintableQTDE_GRID"), QStringLiteral("qtde_grid"), 0);
    cotacoes.alignment = Qt::AlignCenter;
    coluna(QStringLiteral("DTVMaintableNOME_USUARIO"), QStringLiteral("nome_usuario"), 0);
    auto &situacao = coluna(QStringLiteral("DTVMaintableSITUACAO_COMPRA"), QStringLiteral("situacao_compra"), 0);
    // The footer counts the listed rows under the state column.
    situacao.footer = korva::FooterKind::Count;
    situacao.footerFormat = QStringLiteral("Total: ,0");
    // The database names the state in Portuguese; the grid shows it in the
    // user's language (the texts are set with the captions).
    situacao.kind = korva::ColumnKind::DropDown;
    // itemValues holds the stored Portuguese texts and retranslateUi sets items to the translated
    // ones. Both lists must keep the same nine states in the same order, because position pairs a
    // stored value with its shown text.
    for (const QString &rotulo : rotulosSituacao())
        situacao.itemValues << rotulo;
    auto &local = coluna(QStringLiteral("DTVMaintableSEQUENCIAL_LOCAL_ENTREGA"),
                         QStringLiteral("sequencial_local_entrega"), 0);
    local.alignment = Qt::AlignCenter;
    coluna(QStringLiteral("DTVMaintableDESCRICAO_LOCAL"), QStringLiteral("descricao_local"), 0);
    coluna(QStringLiteral("DTVMaintableORDEM_COMPRA"), QStringLiteral("ordem_compra"), 0);
    // Not shown. The cell style hook reads it to colour the quotation count.
    auto &cor = coluna(QStringLiteral("DTVMaintableSITUACAO_COR_GRID"), QStringLiteral("situacao_cor_grid"), 60);
    cor.visible = false;
    DTVMaintable->applyColumns();
    // The list is never edited in place; changes go through the detail window.
    DTVMaintable->setReadOnly(true);
    DTVMaintable->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    DTVMaintable->view()->setSelectionMode(QAbstractItemView::SingleSelection);
    DTVMaintable->view()->setAlternatingRowColors(true);
    // The whole line of the current process stands out, not only its cell.
    connect(DTVMaintable->view()->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            guarded([this](const QModelIndex &current, const QModelIndex &) {
                if (current.isValid())
                    DTVMaintable->view()->selectionModel()->select(
                        current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            }));
    DTVMaintable->view()->verticalHeader()->setVisible(false);
    DTVMaintable->view()->horizontalHeader()->setStretchLastSection(true);
    // Called for each cell drawn; DTVMaintableQTDE_GRIDCustomDrawCell leaves every column except
    // qtde_grid alone.
    DTVMaintable->model()->setCellStyleHook(
        [this](int row, const korva::GridColumn &column, korva::CellStyle &style) {
            DTVMaintableQTDE_GRIDCustomDrawCell(row, column, style);
        });
    ligaCliqueTitulo(DTVMaintable);
    Grid = DTVMaintable;
    // A double click opens the process as "Altera" does, when it may.
    connect(DTVMaintable->view(), &QAbstractItemView::doubleClicked, this, guarded([this](const QModelIndex &) {
                if (B_Altera->isEnabled() && B_Altera->isVisible())
                    B_Altera->click();
            }));
}

// Runs the base class's translation first, then this window's texts. It then tells the views about
// the new captions and state texts and measures the column widths again, since translated titles
// change length.
void TF_CotacaoCompra::retranslateUi()
{
    TF_EntryGrid2::retranslateUi();
    setWindowTitle(tr("Compra de Suprimentos"));
    B_Localiza->setText(tr("&Localiza"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    Localiza1->setText(tr("&Localiza"));
    b_EnviarOrdemCompra->setText(tr("En&viar O.C."));
    b_EnviarOrdemCompra->setToolTip(tr("Enviar a(s) orden(s) de compra do processo selecionado"));
    EnviarOC1->setText(tr("En&viar O.C."));
    b_HistoricoProrrogacao->setText(tr("Histórico Prorrogação"));
    HistricoProrrogao1->setText(tr("Histórico Prorrogação"));
    // Before the window is shown, this tooltip is left to FormShow, which sets it on each show.
    if (isVisible())
        b_HistoricoProrrogacao->setToolTip(tr("Histórico de Prorrogação do processo selecionado"));
    lblEmpresa->setText(tr("Empresa"));
    lblPeriodo->setText(tr("Período"));
    lblAte->setText(tr("a"));
    gbSituacao->setTitle(tr("Situação"));
    ckbPendente->setText(tr("Pendente"));
    ckbLiberadoAprovacao->setText(tr("Liberado Aprovação"));
    ckbAprovado->setText(tr("Aprovado"));
    ckbReprovado->setText(tr("Reprovado"));
    ckbAguardandoRecebimento->setText(tr("Aguardando Recebimento"));
    ckbRecebidas->setText(tr("Recebidas"));
    ckbBaixadas->setText(tr("Baixadas"));

    korva::QueryModel *m = DTVMaintable->model();
    const std::pair<const char *, QString> titulos[] = {
        {"ano_abertura", tr("Ano")},
        {"mes_abertura", tr("Mês")},
        {"processo_compra", tr("Processo")},
        {"descricao", tr("Descrição")},
        {"redespacho", tr("Redespacho")},
        {"contrato", tr("Contrato")},
        {"data_abertura", tr("Abertura")},
        {"qtde_grid", tr("Cotações")},
        {"nome_usuario", tr("Usuário")},
        {"situacao_compra", tr("Situação")},
        {"sequencial_local_entrega", tr("Local Entrega")},
        {"descricao_local", tr("Descrição")},
        {"ordem_compra", tr("Orden(s) Compra")},
    };
    for (const auto &[field, titulo] : titulos) {
        const int c = m->columnOfField(QString::fromLatin1(field));
        if (c >= 0)
            m->column(c).caption = titulo;
    }
    // The state column always exists, because buildGrid adds it, so its index needs no check.
    korva::GridColumn &situacao = m->column(m->columnOfField(QStringLiteral("situacao_compra")));
    situacao.footerFormat = tr("Total: ,0");
    situacao.items = rotulosSituacaoTraduzidos();
    // The view repaints titles, and the state texts already on screen, in the new language.
    // dataChanged is sent only when there are rows, because an empty model has no valid last
    // index.
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
    if (m->rowCount() > 0)
        emit m->dataChanged(m->index(0, 0), m->index(m->rowCount() - 1, m->columnCount() - 1));
    ajustaLarguras();
    if (DTVMaintable->footer())
        DTVMaintable->footer()->update();
}

// The states as the database stores them. They are never translated; they are what the state
// column's values are compared against.
const QStringList &TF_CotacaoCompra::rotulosSituacao()
{
    static const QStringList l = {
        QStringLiteral("Pendente"),           QStringLiteral("Liberado Aprovação"),
        QStringLiteral("Aprovado"),           QStringLiteral("Reprovado"),
        QStringLiteral("Aguardando Recebimento"), QStringLiteral("Recebimento em Atraso"),
        QStringLiteral("Recebimento Parcial"), QStringLiteral("Recebimento Integral"),
        QStringLiteral("Baixadas")};
    return l;
}

// Built again on each call so that tr picks up the current language.
QStringList TF_CotacaoCompra::rotulosSituacaoTraduzidos() const
{
    return {tr("Pendente"),           tr("Liberado Aprovação"),    tr("Aprovado"),
            tr("Reprovado"),          tr("Aguardando Recebimento"), tr("Recebimento em Atraso"),
            tr("Recebimento Parcial"), tr("Recebimento Integral"),  tr("Baixadas")};
}

// Each column's width is the larger of its title's width plus 18 and each sample text's width plus
// 12. If "Ano" measures 22 px the title gives 40; if "0000" measures 30 px the sample gives 42, so
// the column gets 42. Columns with no samples, such as the check boxes, are sized by their title
// alone.
void TF_CotacaoCompra::ajustaLarguras()
{
    // Each column as wide as its usual content and its title in the user's
    // language; long descriptions stay narrower and show whole in their tooltip.
    const QFontMetrics celula(DTVMaintable->view()->font());
    QFont negrito = DTVMaintable->view()->font();
    negrito.setBold(true);
    const QFontMetrics celulaNegrito(negrito);
    const QFontMetrics titulo(DTVMaintable->view()->horizontalHeader()->font());
    const std::pair<const char *, QStringList> usual[] = {
        {"ano_abertura", {QStringLiteral("0000")}},
        {"mes_abertura", {QStringLiteral("00")}},
        {"processo_compra", {QStringLiteral("0000/00000")}},
        {"descricao", {QStringLiteral("EQUIPAMENTOS DE PROTEÇÃO")}},
        {"redespacho", {}},
        {"contrato", {}},
        {"data_abertura", {QStringLiteral("00/00/0000")}},
        {"qtde_grid", {QStringLiteral("00/00")}},
        {"nome_usuario", {QStringLiteral("bruno_lima")}},
        {"situacao_compra", rotulosSituacaoTraduzidos()},
        {"sequencial_local_entrega", {QStringLiteral("000")}},
        {"descricao_local", {QStringLiteral("FÁBRICA CURITIBA - RE")}},
        {"ordem_compra", {QStringLiteral("2026/00000, 2026/00")}},
    };
    korva::QueryModel *m = DTVMaintable->model();
    for (const auto &[campo, textos] : usual) {
        const int c = m->columnOfField(QString::fromLatin1(campo));
        if (c < 0)
            continue;
        // The style hook draws the quotation count in bold, so it is measured in bold.
        const QFontMetrics &fm = QLatin1String(campo) == QLatin1String("qtde_grid") ? celulaNegrito : celula;
        int largura = titulo.horizontalAdvance(m->column(c).caption) + 18; // title and margins
        for (const QString &t : textos)
            largura = std::max(largura, fm.horizontalAdvance(t) + 12);
        m->column(c).width = largura;
        DTVMaintable->view()->setColumnWidth(c, largura);
    }
}

// Ticked boxes add these state codes to the IN clause. "Recebidas" stands for the three codes 6, 7
// and 8 (late, partial and full receipt in rotulosSituacao's order).
std::vector<TF_CotacaoCompra::FiltroSituacao> TF_CotacaoCompra::filtrosSituacao() const
{
    return {{ckbPendente, {1}},
            {ckbLiberadoAprovacao, {2}},
            {ckbAprovado, {3}},
            {ckbReprovado, {4}},
            {ckbAguardandoRecebimento, {5}},
            {ckbRecebidas, {6, 7, 8}},
            {ckbBaixadas, {9}}};
}

// The chosen company's code, or null when the combo is empty or has nothing selected. It is bound
// as is into the list and delivery-place queries.
QVariant TF_CotacaoCompra::empresaSelecionada() const
{
    return DBLookupComboBox1->currentIndex() >= 0 ? DBLookupComboBox1->currentData() : QVariant();
}

// ---- opening ------------------------------------------------------------------

void TF_CotacaoCompra::carregaEmpresas()
{
    // Reloads the allowed companies on each show and refills the combo in query row order, so a
    // combo index is also a row of Q_Empresa.
    Q_Empresa.close();
    Q_Empresa.open();
    DBLookupComboBox1->clear();
    const int codigo = Q_Empresa.field(QStringLiteral("codigo_empresa")).index();
    const int nome = Q_Empresa.field(QStringLiteral("razao_social")).index();
    for (int r = 0; r < Q_Empresa.recordCount(); ++r) {
        const QVariant c = Q_Empresa.valueAt(r, codigo);
        // The code is stored as qlonglong whether the database delivers a Decimal or an integer.
        // Otherwise findData with the session company's toLongLong would not match a Decimal item.
        const qlonglong k = c.metaType() == QMetaType::fromType<db::Decimal>()
                                ? c.value<db::Decimal>().toLongLong()
                                : c.toLongLong();
        DBLookupComboBox1->addItem(Q_Empresa.valueAt(r, nome).toString(), k);
    }
    // Picks the session's company if it is in the list, otherwise the first company, otherwise
    // nothing (-1).
    const QVariant atual = korva::EmpresaAtual();
    const int i = atual.isNull() ? -1 : DBLookupComboBox1->findData(atual.toLongLong());
    DBLookupComboBox1->setCurrentIndex(i >= 0 ? i : (DBLookupComboBox1->count() > 0 ? 0 : -1));
    if (DBLookupComboBox1->currentIndex() >= 0)
        Q_Empresa.moveTo(DBLookupComboBox1->currentIndex());
}

// Each show sets the period, reloads companies, ticks Pendente again, runs the base class's show
// and then lists the processes. Ticking Pendente does not untick the other boxes, which keep their
// state between shows.
void TF_CotacaoCompra::FormShow()
{
    b_HistoricoProrrogacao->setToolTip(tr("Histórico de Prorrogação do processo selecionado"));
    const QDate hoje = korva::DataServidor().date();
    cxDateEdit2->setDate(hoje);
    cxDateEdit1->setDate(hoje.addDays(-30));
    carregaEmpresas();
    ckbPendente->setChecked(true);
    TF_EntryGrid2::FormShow();
    B_LocalizaClick();
}

// Run on each open: the chosen company and the two dates become the query's parameters.
void TF_CotacaoCompra::Q_MaintableBeforeOpen(db::Query &q)
{
    q.setParam(QStringLiteral("codigo_empresa"), empresaSelecionada());
    q.setParam(QStringLiteral("data_inicial"), cxDateEdit1->date());
    q.setParam(QStringLiteral("data_final"), cxDateEdit2->date());
}

// Keeps Q_Empresa on the same row as the combo, then reruns the list so Q_MaintableBeforeOpen
// binds the current filters.
void TF_CotacaoCompra::reabreLista()
{
    if (DBLookupComboBox1->currentIndex() >= 0 && Q_Empresa.isOpen())
        Q_Empresa.moveTo(DBLookupComboBox1->currentIndex());
    Q_Maintable.close();
    Q_Maintable.open();
}

// Focus leaving the combo does not reopen the list when it goes to another activated window, to
// the combo's own popup, or while the drop-down is open or a list row is being edited. Every event
// still goes on to the base class.
bool TF_CotacaoCompra::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving the company list reopens the list too (the chosen company may
    // have been typed rather than picked).
    // Another window coming up (the detail window, a box) is no exit.
    if (watched == DBLookupComboBox1 && event->type() == QEvent::FocusOut && isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
            && !DBLookupComboBox1->view()->isVisible() && !Q_Maintable.isEditing())
            korva::runGuarded([this] { reabreLista(); });
    }
    return TF_EntryGrid2::eventFilter(watched, event);
}

// ---- refresh --------------------------------------------------------------------

void TF_CotacaoCompra::B_LocalizaClick()
{
    // The current process is found again by its key after the reopen: a row
    // position would point at another process as soon as one was added.
    QVariant chave;
    // The key is read only from an open, non-empty list. Otherwise it stays null and no row is
    // looked for after the reopen.
    if (Q_Maintable.isOpen() && !Q_Maintable.isEmpty())
        chave = valorOuNulo(Q_Maintable.findField(QStringLiteral("id_cotacao_compra")));

    // The clause is rebuilt from scratch on each refresh: cleared, then filled with the codes of
    // the ticked boxes.
    korva::LimpaClausulaIn(ChaveSituacao);
    for (const FiltroSituacao &f : filtrosSituacao())
        if (f.caixa->isChecked())
            for (int codigo : f.codigos)
                korva::InsereClausulaIn(ChaveSituacao, codigo);

    reabreLista();

    if (!chave.isNull()) {
        try {
            if (!Q_Maintable.locate({QStringLiteral("id_cotacao_compra")}, {chave}))
                Q_Maintable.first();
        } catch (...) {
            // Not finding the row again leaves the list on its first row.
        }
    }
}

// ---- row change and cell colours -------------------------------------------------

void TF_CotacaoCompra::Q_MaintableAfterScroll(db::Query &q)
{
    // With no row, or a null field, the state and history counts stay 0. For example, state 3
    // enables sending and state 2 does not; an existe_historico of 0 disables both the history
    // button and its menu item.
    const bool temLinha = q.isOpen() && !q.isEmpty();
    qlonglong situacao = 0;
    qlonglong historico = 0;
    if (temLinha) {
        if (db::Field *f = q.findField(QStringLiteral("codigo_situacao_compra")); f && !f->isNull())
            situacao = f->asInteger();
        if (db::Field *f = q.findField(QStringLiteral("existe_historico")); f && !f->isNull())
            historico = f->asInteger();
    }
    // Orders can be sent once approved; pending (1), released (2) and
    // rejected (4) ones not.
    const bool podeEnviar = temLinha && situacao != 1 && situacao != 2 && situacao != 4;
    b_EnviarOrdemCompra->setEnabled(podeEnviar);
    b_HistoricoProrrogacao->setEnabled(historico > 0);
    HistricoProrrogao1->setEnabled(historico > 0);
}

// Reads the colour word of the row being drawn, by row index and not from the current record.
// "vermelho" gives red, "verde" gives dark green, and any other value, null included, gives amber.
// The count is drawn in bold in every case.
void TF_CotacaoCompra::DTVMaintableQTDE_GRIDCustomDrawCell(int row, const korva::GridColumn &column,
                                                           korva::CellStyle &style)
{
    if (column.fieldName != QLatin1String("qtde_grid"))
        return;
    db::Field *cor = Q_Maintable.findField(QStringLiteral("situacao_cor_grid"));
    if (!cor)
        return;
    const QString valor = Q_Maintable.valueAt(row, cor->index()).toString();
    if (valor == QLatin1String("vermelho"))
        style.textColor = QColor(Qt::red);
    else if (valor == QLatin1String("verde"))
        style.textColor = QColor(0, 140, 0);
    else
        style.textColor = QColor(215, 165, 0); // yellow that still reads on a white row
    QFont f = DTVMaintable->view()->font();
    f.setBold(true);
    style.font = f;
}

// ---- new process -------------------------------------------------------------------

void TF_CotacaoCompra::Q_MaintableAfterInsert(db::Query &q)
{
    // The number comes from a database sequence and the year from the server's date. Number 57 in
    // year Y gives processo_compra "Y/57" and documento "Y-57".
    const qlonglong numero = korva::ProximoSequencial(QStringLiteral("KORVA_MAT.SQ_NUMERO_PROCESSO_COMPRA"));
    const QDate hoje = korva::DataServidor().date();
    q.field(QStringLiteral("numero_processo")).setValue(numero);
    q.field(QStringLiteral("ano_processo")).setValue(hoje.year());
    q.field(QStringLiteral("processo_compra")).setValue(QStringLiteral("%1/%2").arg(hoje.year()).arg(numero));
    q.field(QStringLiteral("documento")).setValue(QStringLiteral("%1-%2").arg(hoje.year()).arg(numero));

    // The delivery place is filled only when the company, or no company in particular, has one;
    // otherwise both fields stay empty.
    db::Query local(q.database());
    local.setSql(localDefaultSql);
    local.setParam(QStringLiteral("CODIGO_EMPRESA"), empresaSelecionada());
    local.open();
    if (!local.isEmpty()) {
        q.field(QStringLiteral("sequencial_local_entrega")).setValue(local.field(0).value());
        q.field(QStringLiteral("descricao_local")).setValue(local.field(1).value());
    }

    q.field(QStringLiteral("data_abertura")).setValue(hoje);
    q.field(QStringLiteral("codigo_empresa")).setValue(empresaSelecionada());
    q.field(QStringLiteral("nome_usuario")).setValue(korva::UsuarioAtual());
    q.field(QStringLiteral("situacao")).setValue(QStringLiteral("D"));
    q.field(QStringLiteral("mes_abertura")).setValue(hoje.toString(QStringLiteral("MM")));
    q.field(QStringLiteral("ano_abertura")).setValue(hoje.toString(QStringLiteral("yyyy")));
    // The list's display columns are set the way a pending process with no quotations shows: state
    // Pendente with code 1, count "0/0" in red, no history. They stay like this until the next
    // refresh reloads them from the database.
    q.field(QStringLiteral("situacao_compra")).setValue(QStringLiteral("Pendente"));
    q.field(QStringLiteral("codigo_situacao_compra")).setValue(1);
    q.field(QStringLiteral("redespacho")).setValue(0);
    q.field(QStringLiteral("qtde_encerrada")).setValue(0);
    q.field(QStringLiteral("qtde_total")).setValue(0);
    q.field(QStringLiteral("qtde_grid")).setValue(QStringLiteral("0/0"));
    q.field(QStringLiteral("situacao_cor_grid")).setValue(QStringLiteral("vermelho"));
    q.field(QStringLiteral("existe_historico")).setValue(0);
}

// An insert writes the process first and then its quotation row. A delete removes participants and
// quotation before the process, using the key values as loaded. It returns true for these two
// kinds.
bool TF_CotacaoCompra::Q_MaintableUpdateRecord(db::Query &q, db::UpdateKind kind)
{
    db::Database &d = *q.database();
    if (kind == db::UpdateKind::Insert) {
        Upd_Maintable.apply(q, kind);
        // The NOT EXISTS guard makes this do nothing when the process already has a quotation, so
        // applying the same pending insert twice creates no second quotation.
        d.exec(insereCotacaoSql, {q.field(QStringLiteral("ano_processo")).value(),
                                  q.field(QStringLiteral("numero_processo")).value()});
        return true;
    }
    if (kind == db::UpdateKind::Delete) {
        // Old values match the OLD_ parameters of deleteSql, so the children and the process are
        // found by the key the row was loaded with.
        const std::vector<QVariant> processo = {q.field(QStringLiteral("ano_processo")).oldValue(),
                                                q.field(QStringLiteral("numero_processo")).oldValue()};
        for (const QString &sql : excluiCotacaoSql)
            d.exec(sql, processo);
        Upd_Maintable.apply(q, kind);
        return true;
    }
    return false;
}

// Acts only on a row that has no quotation id yet, that is, a new process. Saving it in its own
// transaction lets AtribuiIdCotacao read the id at once.
void TF_CotacaoCompra::Q_MaintableAfterPost(db::Query &q)
{
    if (!q.field(QStringLiteral("id_cotacao_compra")).isNull())
        return;
    db::Database &d = *q.database();
    // Inside a save that is already under way (the detail window's), that save
    // applies the row, with its quotation, and commits; the key is read after.
    if (d.inTransaction())
        return;
    {
        db::TransactionGuard tx(d);
        try {
            q.applyUpdates();
            tx.commit();
        } catch (...) {
            // Rolls back only if the transaction is still open. A failure of the rollback itself
            // is swallowed so that the original error is the one rethrown.
            try {
                if (d.inTransaction())
                    d.rollback();
            } catch (...) {
            }
            // The row stays pending: the next save writes process and quotation again.
            throw;
        }
    }
    // Cached changes are dropped only after the commit, so a failed save leaves them to be applied
    // again.
    q.commitUpdates();
    AtribuiIdCotacao();
}

// Does nothing while the row is being edited, has unsaved changes, or already has its id, so the
// edit below never mixes with the user's changes. If the database has no quotation for the process
// yet, the row keeps a null id.
void TF_CotacaoCompra::AtribuiIdCotacao()
{
    db::Query &q = Q_Maintable;
    if (!q.isOpen() || q.isEmpty() || q.isEditing() || q.updatesPending()
        || !q.field(QStringLiteral("id_cotacao_compra")).isNull())
        return;
    db::Query id(q.database());
    id.setSql(idCotacaoSql);
    id.setParam(QStringLiteral("ano_processo"), q.field(QStringLiteral("ano_processo")).value());
    id.setParam(QStringLiteral("numero_processo"), q.field(QStringLiteral("numero_processo")).value());
    id.open();
    if (id.isEmpty())
        return;
    // Posting in cached mode marks the row as changed. Without the commitUpdates below, the next
    // applyUpdates would send the modify statement for it.
    q.edit();
    q.field(QStringLiteral("id_cotacao_compra")).setValue(id.field(0).value());
    q.post();
    // The key came from the database: nothing of it is to be written back.
    q.commitUpdates();
}

// ---- buttons -------------------------------------------------------------------------

void TF_CotacaoCompra::B_NovoClick()
{
    // The detail window works on the list's own query; the refresh afterwards reloads computed
    // columns and returns to the row by its quotation id.
    F_CotacaoCompraDetalhe->NovoRegistro(Q_Maintable);
    B_LocalizaClick();
}

void TF_CotacaoCompra::B_AlteraClick()
{
    if (Q_Maintable.isEmpty())
        return;
    // Same as a new process: edit in the detail window, then refresh and return to the row.
    F_CotacaoCompraDetalhe->AlteraRegistro(Q_Maintable);
    B_LocalizaClick();
}

void TF_CotacaoCompra::B_ExcluiClick()
{
    if (Q_Maintable.isEmpty())
        return;
    // No refresh: the afterDelete hook already enables the buttons for the row now current.
    F_CotacaoCompraDetalhe->ExcluiRegistro(Q_Maintable);
}

void TF_CotacaoCompra::b_EnviarOrdemCompraClick()
{
    // Its destructor refreshes the list on every exit from this method: the early return, the
    // normal end, or an escaping exception. Locals are destroyed in reverse order, so the dialog
    // declared later is released first.
    struct Atualiza
    {
        TF_CotacaoCompra *w;
        ~Atualiza()
        {
            korva::runGuarded([this] { w->B_LocalizaClick(); });
        }
    } atualiza{this};
    if (Q_Maintable.isEmpty())
        return;
    // Released (also when an error escapes) before the list is refreshed.
    auto envio = std::make_unique<TF_CotacaoCompraEnviarOrdemCompra>(this);
    // The dialog lists the participants of the current process, selected by year and number.
    envio->Q_Fornecedor.setParam(QStringLiteral("ano_processo"),
                                 Q_Maintable.field(QStringLiteral("ano_processo")).value());
    envio->Q_Fornecedor.setParam(QStringLiteral("numero_processo"),
                                 Q_Maintable.field(QStringLiteral("numero_processo")).value());
    envio->Q_Fornecedor.open();
    // Modal; the refresh runs once the dialog is closed.
    envio->exec();
}

// The history button is enabled only when the row reports history, and the dialog is selected by
// the quotation id.
void TF_CotacaoCompra::b_HistoricoProrrogacaoClick()
{
    if (Q_Maintable.isEmpty())
        return;
    auto historico = std::make_unique<TF_CotacaoCompraHistorico>(this);
    historico->Q_Historico.setParam(QStringLiteral("id_cotacao_compra"),
                                    Q_Maintable.field(QStringLiteral("id_cotacao_compra")).value());
    historico->Q_Historico.open();
    historico->exec();
}

// ---- web link -------------------------------------------------------------------------

void TF_CotacaoCompra::LinkCotacaoWebFornecedor(const QString &IdCotacaoCompra)
{
    // Cleared first, so a failed call leaves no link from an earlier process.
    URLcriptografado.clear();
    Q_Parametros.close();
    // Parameters of the current process's company, not of the company chosen in the filter.
    Q_Parametros.setParam(QStringLiteral("CODIGO_EMPRESA"),
                          Q_Maintable.field(QStringLiteral("codigo_empresa")).value());
    Q_Parametros.open();
    try {
        if (Q_Parametros.isEmpty())
            throw korva::quotation::FalhaServicoWeb("empresa sem parâmetros de compra");
        korva::quotation::PedidoLinkWeb pedido;
        // The quotation id is appended to the encryption service's address as given; the
        // credentials and the allowed host come from settings.
        pedido.url = QUrl(Q_Parametros.field(QStringLiteral("URL_CRIPTOGRAFIA_COTACAO")).asString()
                          + IdCotacaoCompra);
        pedido.usuario = korva::Settings::secret(QStringLiteral("KORVA_WEBLINK_USER"));
        pedido.senha = korva::Settings::secret(QStringLiteral("KORVA_WEBLINK_PASSWORD"));
        pedido.hostPermitido = korva::Settings::value(QStringLiteral("KORVA_WEBLINK_HOST"));
        pedido.timeoutMs = webLinkTimeoutMs;
        const QString token = korva::quotation::tokenDoCorpo(korva::quotation::buscaCorpoLinkWeb(pedido));
        // The participant's link is the web process address followed by the token the service
        // returned.
        URLcriptografado = Q_Parametros.field(QStringLiteral("URL_PROCESSO_WEB")).asString() + token;
    } catch (const std::exception &) {
        // Any std::exception raised above, including a missing parameter row if its exception type
        // is one, becomes one failure with a translated message; the original detail is dropped.
        throw korva::quotation::FalhaServicoWeb(
            tr("Erro ao comunicar com o servidor referente ao Processo WEB!").toStdString());
    }
}
