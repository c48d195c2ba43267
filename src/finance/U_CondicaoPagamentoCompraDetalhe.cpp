/*
 * The detail window of one payment term. Its header fields are bound to the list window's
 * DS_MainTable. Its grid shows the term's instalments in Q_PagamentoItem, a cached-update query
 * written through Upd_PagamentoItem. Each posted instalment is applied at once in its own
 * transaction. A new term is saved before its first instalment, so that instalment refers to a
 * stored row. Suppliers and payment methods are looked up when typed or picked in the search
 * panel. An instalment's method decides whether its date can be typed and whether it may generate
 * an advance. Starting a new term or closing the window needs the stored instalments to add up to
 * exactly 100 percent.
 */
#include "U_CondicaoPagamentoCompraDetalhe.h"

#include "CondicaoPagamentoCompraSql.h"
#include "U_CondicaoPagamentoCompra.h"

#include "framework/Dialogs.h"
#include "framework/search/C_PesquisaGlobal5.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/error.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

using korva::guarded;
namespace fin = korva::financeiro;

namespace {

// A code as the key of a lookup: a whole number, or null.
QVariant chave(const db::Field &f)
{
    // A null field gives an invalid QVariant, not 0, so a missing code stays distinct from code 0.
    return f.isNull() ? QVariant() : QVariant(f.asInteger());
}

// The position of the operator "Contendo" in the generation-5 search panel (1-based).
constexpr int operadorContendo = 3;

// Dates of the instalment grid typed over the mask "##/##/####"; a mask left
// blank is no date.
class DelegateData : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Each '9' allows a digit but does not require one, and '_' shows the blanks. So a date can be
    // left partly or wholly empty while typing.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &,
                          const QModelIndex &) const override
    {
        auto *e = new QLineEdit(parent);
        e->setFrame(false);
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        return e;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QLineEdit *>(editor)->setText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override
    {
        const QString typed = static_cast<QLineEdit *>(editor)->text();
        // With a mask set, QLineEdit::text drops the blank characters. An untouched cell therefore
        // gives "//", which is empty once the slashes are removed and is stored as null. Anything
        // else is passed on as typed.
        const QString value = QString(typed).remove(QLatin1Char('/')).trimmed().isEmpty()
                                  ? QString()
                                  : typed;
        // Nothing is written when the value is unchanged, so entering and leaving a cell leaves
        // the row as it was.
        if (value != index.data(Qt::EditRole).toString())
            model->setData(index, value, Qt::EditRole);
    }
};

// Rethrows only to inspect the type. Only a db::Error with the updateFailed SQLSTATE counts as a
// row changed by someone else; any other exception gives false.
bool registroAlteradoPorOutro(const std::exception_ptr &e)
{
    try {
        std::rethrow_exception(e);
    } catch (const db::Error &err) {
        return err.sqlState() == QLatin1String(db::sqlstate::updateFailed);
    } catch (...) {
        return false;
    }
}

} // namespace

// ---- construction ------------------------------------------------------------------------

TF_CondicaoPagamentoCompraDetalhe::TF_CondicaoPagamentoCompraDetalhe(TF_CondicaoPagamentoCompra *lista)
    : TF_DetailGrid5(lista), m_lista(lista)
{
    setObjectName(QStringLiteral("F_CondicaoPagamentoCompraDetalhe"));
    // The header edits the list window's own current row through its data source, so a saved
    // change shows in the list without reading it again.
    korva::DataSource *termoDs = lista->DS_MainTable;

    auto *outer = new QVBoxLayout(clientArea());
    outer->setContentsMargins(8, 8, 8, 8);
    auto *cabecalho = new QGridLayout;
    cabecalho->setHorizontalSpacing(8);
    lblCodigo = new QLabel(clientArea());
    txtCodigo = new korva::DBText(clientArea(), QStringLiteral("txtCodigo"));
    txtCodigo->bind(termoDs, QStringLiteral("id_condicao_pagamento_compra"));
    txtCodigo->setFrameShape(QFrame::StyledPanel);
    txtCodigo->setMinimumWidth(90);
    lblDescricao = new QLabel(clientArea());
    edtDescricao = new korva::DBEdit(clientArea(), QStringLiteral("edtDescricao"));
    edtDescricao->bind(termoDs, QStringLiteral("descricao"));
    edtDescricao->setMaxLength(100);
    lblDesconto = new QLabel(clientArea());
    edtDesconto = new korva::DBEdit(clientArea(), QStringLiteral("edtDesconto"));
    edtDesconto->bind(termoDs, QStringLiteral("desconto"));
    edtDesconto->setAlignment(Qt::AlignRight);
    edtDesconto->setMaximumWidth(110);
    lblPercento = new QLabel(clientArea());
    lblFornecedor = new QLabel(clientArea());
    edtFornecedor = new korva::DBEdit(clientArea(), QStringLiteral("edtFornecedor"));
    edtFornecedor->bind(termoDs, QStringLiteral("codigo_fornecedor"));
    edtFornecedor->setMaximumWidth(110);
    // Leaving the supplier box looks up the typed code (edtFornecedorExit).
    edtFornecedor->onExit = [this](QWidget *) { edtFornecedorExit(); };
    // Watched by eventFilter below for F3.
    edtFornecedor->installEventFilter(this);
    SpB_Fornecedor = new QPushButton(QStringLiteral("..."), clientArea());
    SpB_Fornecedor->setObjectName(QStringLiteral("SpB_Fornecedor"));
    // With NoFocus, clicking the button does not take focus away from the supplier box.
    SpB_Fornecedor->setFocusPolicy(Qt::NoFocus);
    // Not autoDefault, so Enter in the window does not open the supplier search.
    SpB_Fornecedor->setAutoDefault(false);
    SpB_Fornecedor->setFixedWidth(28);
    connect(SpB_Fornecedor, &QPushButton::clicked, this, guarded([this](bool) { SpB_FornecedorClick(); }));
    txtRazaoSocial = new korva::DBText(clientArea(), QStringLiteral("txtRazaoSocial"));
    txtRazaoSocial->bind(termoDs, QStringLiteral("razao_social_fornecedor"));
    txtRazaoSocial->setFrameShape(QFrame::StyledPanel);

    cabecalho->addWidget(lblCodigo, 0, 0);
    cabecalho->addWidget(txtCodigo, 0, 1);
    cabecalho->addWidget(lblDescricao, 1, 0);
    cabecalho->addWidget(edtDescricao, 1, 1, 1, 4);
    cabecalho->addWidget(lblDesconto, 2, 0);
    auto *desconto = new QHBoxLayout;
    desconto->addWidget(edtDesconto);
    desconto->addWidget(lblPercento);
    desconto->addStretch(1);
    cabecalho->addLayout(desconto, 2, 1, 1, 4);
    cabecalho->addWidget(lblFornecedor, 3, 0);
    cabecalho->addWidget(edtFornecedor, 3, 1);
    cabecalho->addWidget(SpB_Fornecedor, 3, 2);
    cabecalho->addWidget(txtRazaoSocial, 3, 3, 1, 2);
    cabecalho->setColumnStretch(4, 1);
    cabecalho->setColumnStretch(3, 3);
    outer->addLayout(cabecalho);

    // ---- instalments
    Q_PagamentoItem.setSql(fin::parcelasSql);
    // Changes are held in the query's cache until aplicaParcelas applies them inside a
    // transaction.
    Q_PagamentoItem.setCachedUpdates(true);
    Upd_PagamentoItem.insertSql = fin::parcelaInsertSql;
    Upd_PagamentoItem.modifySql = fin::parcelaModifySql;
    Upd_PagamentoItem.deleteSql = fin::parcelaDeleteSql;
    Q_PagamentoItem.setUpdateObject(&Upd_PagamentoItem);
    // Order of one new instalment: beforeInsert saves a new term first, onNewRecord fills the
    // keys, beforePost checks the advance flag, and afterPost writes the instalment to the
    // database.
    Q_PagamentoItem.beforeInsert = [this](db::Query &) { gravaTermoAntesDaParcela(); };
    Q_PagamentoItem.onNewRecord = [this](db::Query &q) { preparaParcela(q); };
    Q_PagamentoItem.beforePost = [this](db::Query &q) { verificaAdiantamento(q); };
    Q_PagamentoItem.afterPost = [this](db::Query &q) { gravaParcela(q); };
    Q_PagamentoItem.afterScroll = [this](db::Query &) { colunaDataDaLinha(); };
    Q_PagamentoItem.afterOpen = [this](db::Query &q) {
        q.field(QStringLiteral("percentual_pagamento")).displayFormat = QStringLiteral(",0.00%");
        // A method typed into its cell is applied at once, as one picked in the search.
        q.field(QStringLiteral("codigo_forma_pagamento")).onChange = [this](db::Field &) {
            // m_aplicandoForma is set while aplicaFormaPagamento runs, so a change to the code
            // during that call does not start it again.
            if (!m_aplicandoForma && Q_PagamentoItem.isEditing())
                aplicaFormaPagamento();
        };
        // Ticking "Gerar Adiantamento" posts the instalment at once.
        q.field(QStringLiteral("gerar_adiantamento")).onChange = [this](db::Field &) {
            // Posting at once runs the advance check and the save straight away. A refused post
            // shows the error when the box is ticked.
            if (Q_PagamentoItem.isEditing())
                Q_PagamentoItem.post();
        };
        // Sets the date column for the row that is current after opening, since the grid may start
        // on it without a scroll.
        colunaDataDaLinha();
    };
    DS_PagamentoItem = new korva::DataSource(this, &Q_PagamentoItem);
    DS_PagamentoItem->setObjectName(QStringLiteral("DS_PagamentoItem"));
    Q_Percentual.setSql(fin::percentualSql);

    gbParcelas = new QGroupBox(clientArea());
    gbParcelas->setObjectName(QStringLiteral("gbParcelas"));
    auto *parcelas = new QHBoxLayout(gbParcelas);
    cxGridParcelas = new korva::DataGrid(gbParcelas, QStringLiteral("cxGridParcelas"));
    cxGridParcelas->setQuery(&Q_PagamentoItem);
    // Returns the column the grid itself holds, so the settings chained below change the grid
    // before applyColumns.
    auto coluna = [this](const char *campo, int largura) -> korva::GridColumn & {
        korva::GridColumn c;
        c.name = QStringLiteral("cxGridParcelas") + QString::fromLatin1(campo).toUpper();
        c.fieldName = QString::fromLatin1(campo);
        c.width = largura;
        return cxGridParcelas->model()->column(cxGridParcelas->addColumn(c));
    };
    coluna("codigo_forma_pagamento", 120).kind = korva::ColumnKind::Ellipsis;
    coluna("descricao_forma_pagamento", 220).readOnly = true;
    coluna("percentual_pagamento", 100).displayFormat = QStringLiteral(",0.00%");
    // Starts read-only. ajustaColunaData opens it only for rows whose method asks for a date.
    coluna("data", 100).readOnly = true;
    korva::GridColumn &adiantamento = coluna("gerar_adiantamento", 130);
    adiantamento.kind = korva::ColumnKind::CheckBox;
    // 1 and 0 match the numeric column, and the 0 that parcelasSql shows for a stored null.
    adiantamento.checkedValue = 1;
    adiantamento.uncheckedValue = 0;
    cxGridParcelas->applyColumns();
    cxGridParcelas->view()->setItemDelegateForColumn(
        cxGridParcelas->model()->columnOfField(QStringLiteral("data")),
        new DelegateData(cxGridParcelas));
    cxGridParcelas->view()->verticalHeader()->setVisible(false);
    // The ellipsis of the method column opens the payment-method search. Other columns' ellipses
    // do nothing here.
    cxGridParcelas->onEllipsisClick = [this](int column) {
        if (column == cxGridParcelas->model()->columnOfField(QStringLiteral("codigo_forma_pagamento")))
            SpB_FormaPagamentoClick();
    };
    attachPopupMenu2(cxGridParcelas);
    parcelas->addWidget(cxGridParcelas, 1);

    auto *botoes = new QVBoxLayout;
    auto botao = [this](const char *nome, QStyle::StandardPixmap icone) {
        auto *b = new QPushButton(gbParcelas);
        b->setObjectName(QString::fromLatin1(nome));
        b->setIcon(style()->standardIcon(icone));
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setFixedSize(32, 28);
        // Locked with the toolbar when the user may only look at the term.
        b->setProperty("speedButton", true);
        return b;
    };
    B_IncluiParcela = botao("B_IncluiParcela", QStyle::SP_FileDialogNewFolder);
    B_ExcluiParcela = botao("B_ExcluiParcela", QStyle::SP_TrashIcon);
    connect(B_IncluiParcela, &QPushButton::clicked, this, guarded([this](bool) { B_IncluiParcelaClick(); }));
    connect(B_ExcluiParcela, &QPushButton::clicked, this, guarded([this](bool) { B_ExcluiParcelaClick(); }));
    botoes->addWidget(B_IncluiParcela);
    botoes->addWidget(B_ExcluiParcela);
    botoes->addStretch(1);
    parcelas->addLayout(botoes);
    outer->addWidget(gbParcelas, 1);

    // The second menu adds and deletes instalments; there is nothing to "modify".
    connect(Adiciona1, &QAction::triggered, this, [this] { B_IncluiParcela->click(); });
    connect(Exclui1, &QAction::triggered, this, [this] { B_ExcluiParcela->click(); });
    // The shortcut is cleared as well as hidden, so its key does nothing either.
    Modifica1->setShortcut(QKeySequence());
    Modifica1->setVisible(false);

    // "&Novo" may only leave a term whose instalments close at 100 percent.
    disconnect(B_Novo, &QPushButton::clicked, this, nullptr);
    connect(B_Novo, &QPushButton::clicked, this, guarded([this](bool) { B_NovoClick(); }));

    // This replaces any beforePost already set on the list's table. It runs on every post of a
    // term. Codes whose integer value is 0, the global group, skip the supplier check.
    lista->MainTable.beforePost = [this](db::Query &q) {
        const QVariant codigo = chave(q.field(QStringLiteral("codigo_fornecedor")));
        if (db::integerOf(codigo) != 0)
            verificaEntidadeFornecedor(codigo);
    };

    FirstTabField = edtDescricao;
    TF_CondicaoPagamentoCompraDetalhe::retranslateUi();
    resize(sizeHint());
}

TF_CondicaoPagamentoCompraDetalhe::~TF_CondicaoPagamentoCompraDetalhe()
{
    // The grid and the data source are detached before the query closes.
    cxGridParcelas->setQuery(nullptr);
    DS_PagamentoItem->setDataSet(nullptr);
    Q_PagamentoItem.close();
}

QString TF_CondicaoPagamentoCompraDetalhe::IDS_Fornecedor_Inativo()
{
    return tr("Atenção! Esse Fornecedor encontra-se inativado no Sistema. Verificar o Cadastro de "
              "Entidades! ");
}

void TF_CondicaoPagamentoCompraDetalhe::retranslateUi()
{
    TF_DetailGrid5::retranslateUi();
    setWindowTitle(tr("Detalhes Condição Pagamento"));
    lblCodigo->setText(tr("Código"));
    lblDescricao->setText(tr("Descrição"));
    lblDesconto->setText(tr("Desconto"));
    lblPercento->setText(QStringLiteral("%"));
    lblFornecedor->setText(tr("Fornecedor"));
    SpB_Fornecedor->setToolTip(tr("Pesquisa Fornecedor (F3)"));
    gbParcelas->setTitle(tr("Parcelas"));
    B_IncluiParcela->setToolTip(tr("Inclui Itens Pedido"));
    B_ExcluiParcela->setToolTip(tr("Exclui Itens Pedido"));
    const std::pair<const char *, QString> titulos[] = {
        {"codigo_forma_pagamento", tr("Forma Pagamento")},
        {"descricao_forma_pagamento", tr("Descrição")},
        {"percentual_pagamento", tr("Percentual")},
        {"data", tr("Data")},
        {"gerar_adiantamento", tr("Gerar Adiantamento")}};
    for (const auto &[campo, titulo] : titulos)
        cxGridParcelas->columnByField(QString::fromLatin1(campo))->caption = titulo;
    korva::QueryModel *m = cxGridParcelas->model();
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
}

db::Query &TF_CondicaoPagamentoCompraDetalhe::termo() const
{
    // Uses the table the framework set in MainTable when there is one, otherwise the list window's
    // table.
    return MainTable ? *MainTable : m_lista->MainTable;
}

QVariant TF_CondicaoPagamentoCompraDetalhe::chaveTermo() const
{
    const db::Query &t = termo();
    // A closed term gives a null key, so the instalment queries find no rows.
    return t.isOpen() ? t.field(QStringLiteral("id_condicao_pagamento_compra")).value() : QVariant();
}

// ---- showing, saving and closing -------------------------------------------------------------

void TF_CondicaoPagamentoCompraDetalhe::FormShow()
{
    TF_DetailGrid5::FormShow();
    Q_PagamentoItem.close();
    Q_PagamentoItem.setParam(QStringLiteral("id_condicao_pagamento_compra"), chaveTermo());
    // Read for the term that is current now. A new term already has its key from onNewRecord, so
    // it opens with no instalments.
    Q_PagamentoItem.open();
}

void TF_CondicaoPagamentoCompraDetalhe::Grava()
{
    db::Query &t = termo();
    // The term is put in edit first, so the base class's save always runs on an editing row.
    if (t.isOpen() && !t.isEditing())
        t.edit();
    TF_DetailGrid5::Grava();
}

void TF_CondicaoPagamentoCompraDetalhe::B_NovoClick()
{
    ExecutaOnExit();
    // Nothing is saved or cleared when the instalments do not close.
    if (!ParcelasFecham())
        return;
    Grava();
    Novo();
    if (OnShow) {
        // Copied before the call, so the handler may reassign OnShow while it runs.
        auto handler = OnShow;
        handler();
    }
}

std::optional<db::Decimal> TF_CondicaoPagamentoCompraDetalhe::SomaPercentual()
{
    Q_Percentual.close();
    Q_Percentual.setParam(QStringLiteral("id_condicao_pagamento_compra"), chaveTermo());
    Q_Percentual.setParam(QStringLiteral("id_condicao_pagamento_compra_i"), 0);
    Q_Percentual.open();
    const db::Field &f = Q_Percentual.field(QStringLiteral("percentual"));
    std::optional<db::Decimal> soma;
    // With no stored instalments the sum is null, and the result stays empty.
    if (!f.isNull())
        soma = f.asDecimal();
    Q_Percentual.close();
    return soma;
}

bool TF_CondicaoPagamentoCompraDetalhe::ParcelasFecham()
{
    db::Query &q = Q_PagamentoItem;
    // A new instalment nothing was typed into is no instalment, as when the
    // grid leaves it for another row.
    if (q.isOpen() && q.state() == db::DataSetState::Insert && !q.isModified())
        q.cancel();
    // A term with no instalments at all may be left.
    if (!q.isOpen() || q.isEmpty())
        return true;
    // An editing row is posted, and so applied, before summing, so it counts. A row with no
    // payment method stays unposted and is not counted.
    if (q.isEditing() && !q.field(QStringLiteral("codigo_forma_pagamento")).isNull())
        q.post();
    // Exactly 100: 50 + 49.99 does not close, however near.
    const std::optional<db::Decimal> soma = SomaPercentual();
    // For example, 60 + 40 gives exactly 100 and passes; stored rows that sum to 99.99, or no
    // stored rows (an empty result), fail.
    if (soma && *soma == db::Decimal(100))
        return true;
    korva::Erro(tr("Soma do percentual das parcelas não atingiu 100%"), this);
    // The sum is the stored one: when another buyer added or removed
    // instalments meanwhile, the grid shows them now.
    if (!q.isEditing() && !q.updatesPending()) {
        const int linha = q.currentRow();
        q.close();
        q.open();
        if (!q.isEmpty())
            q.moveTo(linha);
    }
    db::Query &t = termo();
    // The term goes back into edit, so the window stays open for changes.
    if (t.isOpen() && !t.isEditing())
        t.edit();
    return false;
}

void TF_CondicaoPagamentoCompraDetalhe::done(int result)
{
    // The framework's question about the term's changes comes first; then
    // the instalments must close. The base's own closing is replaced, not
    // run twice.
    bool fecha = false;
    // CloseQuery comes first and the && skips the instalment check when it says no. Any exception
    // is handled by runGuarded, which leaves fecha false, so the window stays open.
    korva::runGuarded([&] { fecha = CloseQuery() && ParcelasFecham(); });
    if (fecha)
        korva::FormBase::done(result);
}

// ---- supplier ----------------------------------------------------------------------------------

void TF_CondicaoPagamentoCompraDetalhe::verificaEntidadeFornecedor(const QVariant &codigo)
{
    // The supplier's entity is read by its code. An active entity returns at once.
    const QVariant entidade = korva::BuscaValor(QStringLiteral("korva_mat.fornecedor"), QStringLiteral("id_entidade"),
                                                QStringLiteral("codigo_fornecedor"), codigo);
    if (korva::EntidadeAtiva(db::integerOf(entidade)) != 0)
        return;
    korva::Erro(IDS_Fornecedor_Inativo(), this);
    if (edtFornecedor->isVisible())
        edtFornecedor->setFocus();
    // Called after the message and after focus moves to the supplier box.
    korva::Abort();
}

void TF_CondicaoPagamentoCompraDetalhe::edtFornecedorExit()
{
    db::Query &t = termo();
    // The lookup runs only while the term is being edited. Otherwise leaving the box changes
    // nothing.
    if (!t.isOpen() || !t.isEditing())
        return;
    db::Field &codigo = t.field(QStringLiteral("codigo_fornecedor"));
    db::Field &razao = t.field(QStringLiteral("razao_social_fornecedor"));
    // Only active suppliers (SITUACAO 'A') give a name here.
    const QVariant nome = korva::BuscaValor(QStringLiteral("korva_mat.fornecedor"), QStringLiteral("razao_social"),
                                            QStringLiteral("codigo_fornecedor"), chave(codigo),
                                            QStringLiteral("SITUACAO = 'A' "));
    if (!db::isNull(nome)) {
        razao.setValue(nome);
        if (!nome.toString().isEmpty())
            verificaEntidadeFornecedor(chave(codigo));
    } else if (!edtFornecedor->text().trimmed().isEmpty()) {
        // An unknown or inactive supplier leaves the term global.
        razao.clear();
        // When the box is empty and nothing is found, neither field is touched.
        codigo.clear();
        korva::Erro(tr("Fornecedor inexistente ou inativo!"), this);
    }
}

void TF_CondicaoPagamentoCompraDetalhe::SpB_FornecedorClick()
{
    if (edtFornecedor->isEnabled())
        edtFornecedor->setFocus();
    const QVariant escolhido =
        pesquisa().Open(fin::pesquisaFornecedorSql, 1, {}, pgWordSearch, operadorContendo, 1);
    // A null result from the search leaves the term as it was.
    if (db::isNull(escolhido))
        return;
    db::Query &t = termo();
    if (!t.isEditing())
        t.edit();
    t.field(QStringLiteral("codigo_fornecedor")).setValue(escolhido);
    // The picked code goes through the same lookup and entity check as a typed one.
    edtFornecedorExit();
}

bool TF_CondicaoPagamentoCompraDetalhe::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtFornecedor && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
        // F3 is taken even when the button is disabled, so the key never reaches the edit.
        if (SpB_Fornecedor->isEnabled())
            SpB_Fornecedor->click();
        return true;
    }
    return TF_DetailGrid5::eventFilter(watched, event);
}

TF_PesquisaGlobal5 &TF_CondicaoPagamentoCompraDetalhe::pesquisa()
{
    return DialogoPesquisa(this, m_pesquisaPropria);
}

// ---- instalments -----------------------------------------------------------------------------

void TF_CondicaoPagamentoCompraDetalhe::gravaTermoAntesDaParcela()
{
    // An instalment never refers to a term that is not stored: a new term
    // is saved first and stays open for changes.
    db::Query &t = termo();
    // A term that is already stored skips this, so later instalments do not save the term again.
    // The base Grava is used rather than this window's.
    if (t.state() != db::DataSetState::Insert && t.updateStatus() != db::UpdateStatus::Inserted)
        return;
    TF_DetailGrid5::Grava();
    Altera();
}

void TF_CondicaoPagamentoCompraDetalhe::preparaParcela(db::Query &q)
{
    // The term key comes from chaveTermo. gravaTermoAntesDaParcela, which runs in beforeInsert,
    // has already made that term a stored row.
    q.field(QStringLiteral("id_condicao_pagamento_compra_i"))
        .setValue(korva::ProximoSequencial(QStringLiteral("korva_mat.sq_condicao_pagamento_compra_i")));
    q.field(QStringLiteral("id_condicao_pagamento_compra")).setValue(chaveTermo());
    q.field(QStringLiteral("percentual_pagamento")).setValue(0);
}

void TF_CondicaoPagamentoCompraDetalhe::verificaAdiantamento(db::Query &q)
{
    // The type is trimmed before comparing, so a value padded with spaces still equals "VI".
    const bool aVista = q.field(QStringLiteral("tipo")).asString().trimmed() == QLatin1String("VI");
    const db::Field &adiantamento = q.field(QStringLiteral("gerar_adiantamento"));
    // The flag is refused only when it is 1 on a method whose type is not "VI". A null or 0 flag
    // passes for any method.
    if (!aVista && !adiantamento.isNull() && adiantamento.asInteger() == 1)
        korva::AvisoAborta(tr("Atenção! Não é permitido selecionar Gerar Adiantamento em Condição de "
                              "Pagamento diferente de à vista"),
                           this);
}

void TF_CondicaoPagamentoCompraDetalhe::gravaParcela(db::Query &q)
{
    // Each instalment reaches the database as soon as it is posted; a
    // refused one goes back to edit so the user can correct it.
    aplicaParcelas([] {}, [&] { korva::runGuarded([&] { q.edit(); }); });
}

void TF_CondicaoPagamentoCompraDetalhe::aplicaParcelas(const std::function<void()> &mudanca,
                                                       const std::function<void()> &seFalhar)
{
    db::Query &q = Q_PagamentoItem;
    try {
        // The change and its apply share one transaction. commitUpdates below clears the cache
        // only after the database has accepted it.
        db::inTransaction(*q.database(), [&] {
            mudanca();
            q.applyUpdates();
        });
    } catch (...) {
        const std::exception_ptr erro = std::current_exception();
        // Someone else changed or deleted the row: the cached change is dropped by reading the
        // instalments again, instead of running seFalhar.
        if (registroAlteradoPorOutro(erro)) {
            // Another buyer changed or deleted the instalment: the screen
            // shows the term's instalments as they are now.
            q.close();
            q.open();
        } else {
            seFalhar();
        }
        // Rethrown in every case, so the caller's guard shows the error.
        std::rethrow_exception(erro);
    }
    q.commitUpdates();
}

void TF_CondicaoPagamentoCompraDetalhe::B_IncluiParcelaClick()
{
    // Leaving the control being edited writes it (and runs its checks) first.
    cxGridParcelas->setFocus();
    try {
        // append runs beforeInsert, which may save a new term, and onNewRecord, which takes the
        // instalment's key. Either may throw.
        Q_PagamentoItem.append();
    } catch (...) {
        // An instalment that could not even get its key is no instalment.
        if (Q_PagamentoItem.state() == db::DataSetState::Insert)
            Q_PagamentoItem.cancel();
        throw;
    }
    const int coluna = cxGridParcelas->model()->columnOfField(QStringLiteral("codigo_forma_pagamento"));
    // The cursor starts on the method, the first thing an instalment needs.
    cxGridParcelas->setCurrentColumn(coluna);
}

void TF_CondicaoPagamentoCompraDetalhe::B_ExcluiParcelaClick()
{
    db::Query &q = Q_PagamentoItem;
    if (!q.isOpen() || q.isEmpty())
        return;
    // Only an answer of Yes deletes the instalment.
    if (korva::Confirma(IDS_0(), korva::ConfirmButtons::YesNo, this) != korva::DialogResult::Yes)
        return;
    // A delete that did not happen must not wait in the cache for the next
    // instalment's save.
    aplicaParcelas([&] { q.remove(); }, [&] { q.cancelUpdates(); });
}

void TF_CondicaoPagamentoCompraDetalhe::SpB_FormaPagamentoClick()
{
    db::Query &q = Q_PagamentoItem;
    if (!q.isOpen() || q.isEmpty())
        return;
    // The row is put in edit before the search and checked again after it. Either way the picked
    // code is written into an editing row.
    if (!q.isEditing())
        q.edit();
    const QVariant escolhido =
        pesquisa().Open(fin::pesquisaFormaPagamentoSql, 1, {}, pgWordSearch, operadorContendo, 2);
    if (db::isNull(escolhido))
        return;
    if (!q.isEditing())
        q.edit();
    // Written like a typed code: the method is applied by the field's change.
    q.field(QStringLiteral("codigo_forma_pagamento")).setValue(escolhido);
}

void TF_CondicaoPagamentoCompraDetalhe::aplicaFormaPagamento()
{
    // Sets the flag for the whole call and clears it in its destructor, so the flag is reset even
    // when the lookup throws.
    struct Guarda
    {
        bool &flag;
        explicit Guarda(bool &f) : flag(f) { flag = true; }
        ~Guarda() { flag = false; }
    } guarda(m_aplicandoForma);
    db::Query &q = Q_PagamentoItem;
    // A separate query on the instalments' database, so looking up a method does not disturb
    // Q_PagamentoItem.
    db::Query forma(q.database());
    forma.setSql(fin::formaPagamentoSql);
    forma.setParam(QStringLiteral("codigo"), q.field(QStringLiteral("codigo_forma_pagamento")).value());
    forma.open();
    // For an unknown code the description, date and date flag are cleared, the date column is
    // locked, and a warning is shown.
    if (forma.isEmpty()) {
        // The typed code stays, for the user to correct.
        q.field(QStringLiteral("descricao_forma_pagamento")).clear();
        q.field(QStringLiteral("data")).clear();
        q.field(QStringLiteral("exige_data")).clear();
        ajustaColunaData(false);
        korva::Aviso(tr("Atenção! Forma de Pagamento não cadatrada!"), this);
        return;
    }
    q.field(QStringLiteral("descricao_forma_pagamento")).setValue(forma.field(QStringLiteral("descricao")).value());
    q.field(QStringLiteral("tipo")).setValue(forma.field(QStringLiteral("tipo")).value());
    q.field(QStringLiteral("exige_data")).setValue(forma.field(QStringLiteral("data")).value());
    // A flag of 1 makes the date column editable and keeps the date. A null or 0 flag locks the
    // column and clears any date typed earlier.
    const bool comData = !forma.field(QStringLiteral("data")).isNull() &&
                         forma.field(QStringLiteral("data")).asInteger() == 1;
    ajustaColunaData(comData);
    // Only a method that asks for a date keeps one.
    if (!comData)
        q.field(QStringLiteral("data")).clear();
}

void TF_CondicaoPagamentoCompraDetalhe::ajustaColunaData(bool editavel)
{
    // When the grid has no date column, nothing changes.
    if (korva::GridColumn *c = cxGridParcelas->columnByField(QStringLiteral("data")))
        c->readOnly = !editavel;
}

void TF_CondicaoPagamentoCompraDetalhe::colunaDataDaLinha()
{
    // The date column follows the method of the instalment the user is on,
    // so a date is only ever typed for a method that takes one.
    const db::Query &q = Q_PagamentoItem;
    // Uses the current row's date flag. A closed or empty query has no row, so the date column is
    // locked.
    const db::Field *exige = q.isOpen() && !q.isEmpty() ? q.findField(QStringLiteral("exige_data")) : nullptr;
    ajustaColunaData(exige && !exige->isNull() && exige->asInteger() == 1);
}
