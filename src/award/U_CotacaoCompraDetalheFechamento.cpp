/*
 * Shows the closing of a purchase process, one tab per purchase order, with the order's header,
 * its materials, its instalments and its totals. The tab texts come from setOrdens; a tab change
 * parses the text into year and number, reopens the order, materials and instalment queries with
 * them, and reloads the company's payment parameters only when the company changes. The instalment
 * editor puts Q_CondicaoPagamento into edit and calls gravaParcela on OK. gravaParcela validates
 * the row, adjusts the due date and applies the cached change inside a transaction, unless the
 * process's orders were already released. Release and undo go through MesaCotacao, record
 * m_resultado and accept the form.
 */
#include "U_CotacaoCompraDetalheFechamento.h"

#include "quotation/desk/FechamentoCotacaoSql.h"
#include "quotation/desk/MesaCotacao.h"

#include "framework/Dialogs.h"
#include "framework/QueryModel.h"
#include "framework/search/C_PesquisaBase.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/field.h"
#include "db/query.h"
#include "db/error.h"
#include "db/format.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using korva::guarded;
namespace sql = korva::award::sql;

namespace {

// The texts a grid or a label shows, each column of a query in its format.
void formata(db::Query &q, std::initializer_list<const char *> campos, const QString &formato)
{
    // Names the query lacks are skipped without error, so one list may name columns that only some
    // queries return.
    for (const char *campo : campos)
        if (db::Field *f = q.findField(QString::fromLatin1(campo)))
            f->displayFormat = formato;
}

// The two-decimal amount format, shared by the header totals, the grid footers and the release
// warning's numbers.
const QString formatoValor = QStringLiteral(",0.00");

} // namespace

TF_CotacaoCompraDetalheFechamento::TF_CotacaoCompraDetalheFechamento(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFechamento"));

    // Set as afterOpen, so each open of the order query applies the amount formats again.
    Q_OrdemCompra.setSql(sql::ordemCompra);
    Q_OrdemCompra.afterOpen = [](db::Query &q) {
        formata(q,
                {"subtotal", "total_icms", "total_st", "valor_ipi", "valor_frete", "valor_desconto",
                 "valor_acrescimo", "total_ordem"},
                formatoValor);
    };
    Q_Materiais.setSql(sql::materiais);
    Q_Materiais.afterOpen = [](db::Query &q) {
        // Unit price, rates and quantity each get a format of their own, different from the plain
        // amounts'.
        formata(q, {"valor_unitario"}, QStringLiteral(",0.00000"));
        formata(q, {"percentual_icms", "percentual_ipi", "valor_icms_st", "valor"}, formatoValor);
        formata(q, {"quantidade"}, QStringLiteral(",0.####"));
    };
    Q_CondicaoPagamento.setSql(sql::condicaoPagamento);
    // Instalment edits stay cached in the query until gravaParcela applies them with the modify
    // statement from Upd_CondicaoPagamento; cancelUpdates drops them.
    Q_CondicaoPagamento.setCachedUpdates(true);
    Upd_CondicaoPagamento.modifySql = sql::condicaoPagamentoModify;
    Q_CondicaoPagamento.setUpdateObject(&Upd_CondicaoPagamento);
    Q_CondicaoPagamento.afterOpen = [](db::Query &q) { formata(q, {"valor_parcela"}, formatoValor); };
    // The company's due-date tolerance and the payment-data validation flag; COALESCE turns a null
    // flag into 0, so validation is off unless set to 1. Reopened by atualizaDados only when the
    // company changes.
    Q_Parametros.setSql(QStringLiteral(
        "SELECT /*PRG# 7131*/ P.TIPO_TOLERANCIA_PRAZO_PAGTO, P.VALOR_TOLERANCIA_PRAZO_PAGTO,\n"
        "       COALESCE(P.ATIVA_VALIDACAO_PAGAMENTO_OC, 0) AS ATIVA_VALIDACAO_PAGAMENTO_OC\n"
        "  FROM KORVA_MAT.PARAMETRO_MATERIAIS P\n"
        " WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    // The data sources feed the bound texts and edits, including the instalment editor's, so they
    // must exist before criaCabecalho, criaGrades and the editor are built.
    DS_OrdemCompra = new korva::DataSource(this, &Q_OrdemCompra);
    DS_Materiais = new korva::DataSource(this, &Q_Materiais);
    DS_CondicaoPagamento = new korva::DataSource(this, &Q_CondicaoPagamento);

    btnEnviarParaAprovacao =
        addSpeedButton(QStringLiteral("btnEnviarParaAprovacao"), {}, {}, QStyle::SP_DialogApplyButton);
    btnDesfazerFechamento = addSpeedButton(QStringLiteral("btnDesfazerFechamento"), {}, {}, QStyle::SP_DialogResetButton);
    // The exit button is taken out and put back before the layout's last item, so it ends up after
    // the two buttons just added.
    if (auto *bar = qobject_cast<QHBoxLayout *>(ToolBar1->layout())) {
        bar->removeWidget(B_Sair);
        bar->insertWidget(bar->count() - 1, B_Sair);
    }
    connect(btnEnviarParaAprovacao, &QPushButton::clicked, this,
            guarded([this](bool) { btnEnviarParaAprovacaoClick(); }));
    connect(btnDesfazerFechamento, &QPushButton::clicked, this,
            guarded([this](bool) { btnDesfazerFechamentoClick(); }));

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(8, 6, 8, 8);
    layout->setSpacing(6);
    // Each tab's text names one order and is parsed by ordemDaAba; a tab change loads that order.
    tabOC = new QTabBar(clientArea());
    tabOC->setObjectName(QStringLiteral("tabOC"));
    tabOC->setExpanding(false);
    connect(tabOC, &QTabBar::currentChanged, this, guarded([this](int i) { tabOCChange(i); }));
    layout->addWidget(tabOC);
    auto *cabecalho = new QFrame(clientArea());
    cabecalho->setObjectName(QStringLiteral("pnlOrdemCompra"));
    cabecalho->setFrameShape(QFrame::StyledPanel);
    criaCabecalho(cabecalho);
    layout->addWidget(cabecalho);
    auto *grades = new QWidget(clientArea());
    criaGrades(grades);
    layout->addWidget(grades, 1);

    // One editor serves every instalment edit; it binds to DS_CondicaoPagamento, which is why it
    // is made after the data sources.
    F_Condicao = new TF_CotacaoCompraDetalheFechamentoCondicao(this);

    OnShow = [this] { FormShow(); };
    // Called by qualified name: from a constructor an override would not run anyway. The labels
    // need their texts before sizeHint is taken below.
    TF_CotacaoCompraDetalheFechamento::retranslateUi();
    resize(sizeHint());
}

TF_CotacaoCompraDetalheFechamento::~TF_CotacaoCompraDetalheFechamento()
{
    // The queries are members and are destroyed right after this body, while the child grids and
    // data sources live until the base destructor deletes them. Detaching them first keeps them
    // from pointing at destroyed queries.
    cxGridMateriais->setQuery(nullptr);
    cxGridCondicao->setQuery(nullptr);
    for (korva::DataSource *ds : {DS_OrdemCompra, DS_Materiais, DS_CondicaoPagamento})
        ds->setDataSet(nullptr);
}

void TF_CotacaoCompraDetalheFechamento::criaCabecalho(QWidget *pai)
{
    auto *g = new QGridLayout(pai);
    g->setContentsMargins(8, 6, 8, 6);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(4);
    // Label and value pairs, two to a row.
    const struct
    {
        // The untranslated text, marked for translation only; retranslateUi translates it through
        // m_rotulos.
        const char *rotulo;
        const char *campo;
        // The label sits in coluna, and its value starts in coluna + 1 and spans largura columns.
        // For example, Fornecedor (row 1, column 0, width 3) has its label in column 0 and its
        // value across columns 1 to 3.
        int linha, coluna, largura;
    } campos[] = {
        {QT_TR_NOOP("Ordem de Compra"), "OC", 0, 0, 1},
        {QT_TR_NOOP("Processo"), "processo", 0, 2, 1},
        {QT_TR_NOOP("Fornecedor"), "fornecedor", 1, 0, 3},
        {QT_TR_NOOP("Moeda"), "moeda", 2, 0, 1},
        {QT_TR_NOOP("Frete"), "frete", 2, 2, 1},
        {QT_TR_NOOP("Data Emissão"), "data_emissao", 3, 0, 1},
        {QT_TR_NOOP("Prazo Entrega"), "previsao", 3, 2, 1},
        {QT_TR_NOOP("Previsão Entrega"), "previsao_entrega", 4, 0, 3},
        {QT_TR_NOOP("Condição Pagamento"), "condicao_pagamento", 5, 0, 3},
        {QT_TR_NOOP("Observação"), "observacao", 6, 0, 3},
    };
    for (const auto &c : campos) {
        auto *l = new QLabel(pai);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        m_rotulos.emplace_back(l, c.rotulo);
        // The widget name is the field in upper case, for example "fornecedor" gives
        // "DBText_FORNECEDOR".
        auto *t = new korva::DBText(pai, QStringLiteral("DBText_%1").arg(QLatin1String(c.campo).toString().toUpper()));
        t->bind(DS_OrdemCompra, QString::fromLatin1(c.campo));
        t->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (QLatin1String(c.campo) == QLatin1String("observacao"))
            t->setWordWrap(true);
        g->addWidget(l, c.linha, c.coluna, Qt::AlignRight | Qt::AlignTop);
        g->addWidget(t, c.linha, c.coluna + 1, 1, c.largura);
    }
    // Only the two value columns grow with the window; the label columns keep their natural width.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
}

void TF_CotacaoCompraDetalheFechamento::criaGrades(QWidget *pai)
{
    auto *v = new QVBoxLayout(pai);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(6);

    cxGridMateriais = new korva::DataGrid(pai, QStringLiteral("cxGridMateriais"));
    cxGridMateriais->setQuery(&Q_Materiais);
    const struct
    {
        const char *campo;
        int largura;
    } materiais[] = {{"codigo_material", 60}, {"nome_material", 300}, {"marca", 110},
                     {"quantidade", 80},      {"codigo_unidade_medida", 40}, {"valor_unitario", 90},
                     {"percentual_icms", 60}, {"percentual_ipi", 60},  {"valor_icms_st", 70},
                     {"valor", 100}};
    for (const auto &c : materiais) {
        korva::GridColumn col;
        // The column names follow the same pattern as the header texts, for example
        // "cxGridMateriaisVALOR".
        col.name = QStringLiteral("cxGridMateriais%1").arg(QString::fromLatin1(c.campo).toUpper());
        col.fieldName = QString::fromLatin1(c.campo);
        col.width = c.largura;
        col.readOnly = true;
        // Only the line value is summed in the footer, and the sum uses the amount format.
        if (QLatin1String(c.campo) == QLatin1String("valor")) {
            col.footer = korva::FooterKind::Sum;
            col.footerFormat = formatoValor;
        }
        cxGridMateriais->addColumn(col);
    }
    cxGridMateriais->setReadOnly(true);
    // Applied once, after every column has been added.
    cxGridMateriais->applyColumns();
    cxGridMateriais->view()->verticalHeader()->hide();
    // Section 1 stretches; with the columns in the order added, that is the material name.
    cxGridMateriais->view()->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    v->addWidget(cxGridMateriais, 1);

    auto *baixo = new QHBoxLayout;
    baixo->setSpacing(10);
    // The instalments, with the button that edits the current one.
    auto *parcelas = new QVBoxLayout;
    auto *topo = new QHBoxLayout;
    lblPagamento = new QLabel(pai);
    lblPagamento->setObjectName(QStringLiteral("lblPagamento"));
    QFont negrito = lblPagamento->font();
    negrito.setBold(true);
    lblPagamento->setFont(negrito);
    auto *descricao = new korva::DBText(pai, QStringLiteral("DBTextDESCRICAO_PAGAMENTO"));
    descricao->bind(DS_CondicaoPagamento, QStringLiteral("DESCRICAO_PAGAMENTO"));
    // The button that opens the instalment editor. FormShow enables it only while the purchase is
    // pending.
    B_AlteraServico = new QToolButton(pai);
    B_AlteraServico->setObjectName(QStringLiteral("B_AlteraServico"));
    B_AlteraServico->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    B_AlteraServico->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    B_AlteraServico->setFocusPolicy(Qt::NoFocus);
    connect(B_AlteraServico, &QToolButton::clicked, this, guarded([this](bool) { B_AlteraServicoClick(); }));
    topo->addWidget(lblPagamento);
    topo->addWidget(descricao, 1);
    topo->addWidget(B_AlteraServico);
    parcelas->addLayout(topo);
    cxGridCondicao = new korva::DataGrid(pai, QStringLiteral("cxGridCondicao"));
    cxGridCondicao->setQuery(&Q_CondicaoPagamento);
    const struct
    {
        const char *campo;
        int largura;
    } colunas[] = {{"data_vencimento", 90},  {"descricao_forma_pagamento", 130}, {"dias", 45},
                   {"valor_parcela", 100},   {"forma_pagamento", 130},           {"dados_pagamento", 200}};
    for (const auto &c : colunas) {
        korva::GridColumn col;
        col.name = QStringLiteral("cxGridCondicao%1").arg(QString::fromLatin1(c.campo).toUpper());
        col.fieldName = QString::fromLatin1(c.campo);
        col.width = c.largura;
        col.readOnly = true;
        // Only the due date gets a date format. Every other column keeps what the query's
        // afterOpen gave it.
        if (QLatin1String(c.campo) == QLatin1String("data_vencimento"))
            col.displayFormat = QStringLiteral("dd/mm/yyyy");
        if (QLatin1String(c.campo) == QLatin1String("valor_parcela")) {
            col.footer = korva::FooterKind::Sum;
            col.footerFormat = formatoValor;
        }
        cxGridCondicao->addColumn(col);
    }
    cxGridCondicao->setReadOnly(true);
    cxGridCondicao->applyColumns();
    cxGridCondicao->view()->verticalHeader()->hide();
    cxGridCondicao->view()->horizontalHeader()->setStretchLastSection(true);
    // A double click edits the instalment, as the button does.
    connect(cxGridCondicao->view(), &QAbstractItemView::doubleClicked, this, guarded([this](const QModelIndex &) {
                // The same enabled state that FormShow sets on the button gates the double click,
                // so a process that is no longer pending can't reach the editor this way either.
                if (B_AlteraServico->isEnabled())
                    B_AlteraServicoClick();
            }));
    parcelas->addWidget(cxGridCondicao, 1);
    baixo->addLayout(parcelas, 3);

    // The order's amounts, the total last.
    auto *totais = new QFrame(pai);
    totais->setObjectName(QStringLiteral("pnlTotais"));
    totais->setFrameShape(QFrame::StyledPanel);
    auto *t = new QGridLayout(totais);
    t->setContentsMargins(10, 6, 10, 6);
    t->setVerticalSpacing(3);
    // The labels go into m_rotulos with the header labels, so retranslateUi translates both in the
    // same loop.
    const std::pair<const char *, const char *> valores[] = {
        {QT_TR_NOOP("Subtotal"), "subtotal"},       {QT_TR_NOOP("IPI"), "valor_ipi"},
        {QT_TR_NOOP("ICMS"), "total_icms"},         {QT_TR_NOOP("ICMS ST"), "total_st"},
        {QT_TR_NOOP("Frete"), "valor_frete"},       {QT_TR_NOOP("Desconto"), "valor_desconto"},
        {QT_TR_NOOP("Acréscimo"), "valor_acrescimo"}, {QT_TR_NOOP("Total"), "total_ordem"}};
    int linha = 0;
    for (const auto &[rotulo, campo] : valores) {
        auto *l = new QLabel(totais);
        m_rotulos.emplace_back(l, rotulo);
        auto *d = new korva::DBText(totais, QStringLiteral("DBText_%1").arg(QString::fromLatin1(campo).toUpper()));
        d->bind(DS_OrdemCompra, QString::fromLatin1(campo));
        d->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        d->setMinimumWidth(110);
        // Only the total line is bold, in the same font as the payment label.
        if (QLatin1String(campo) == QLatin1String("total_ordem")) {
            l->setFont(negrito);
            d->setFont(negrito);
        }
        t->addWidget(l, linha, 0);
        t->addWidget(d, linha, 1);
        ++linha;
    }
    baixo->addWidget(totais, 1, Qt::AlignTop);
    v->addLayout(baixo, 1);
}

void TF_CotacaoCompraDetalheFechamento::retranslateUi()
{
    // The labels in m_rotulos hold source texts, so translating them again on a language change
    // works. The grid captions are found by field through columnOfField, so their order need not
    // match the grid's.
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Fechamento Cotação de Compra"));
    btnEnviarParaAprovacao->setText(tr("&Enviar Aprovação"));
    btnEnviarParaAprovacao->setToolTip(tr("Enviar para Aprovação"));
    btnDesfazerFechamento->setText(tr("&Desfazer Fechamento"));
    B_AlteraServico->setToolTip(tr("Alterar Vencimentos"));
    B_AlteraServico->setText(tr("Alterar Vencimentos"));
    lblPagamento->setText(tr("Condição de Pagamento:"));
    for (const auto &[l, texto] : m_rotulos)
        l->setText(tr(texto));
    const std::pair<const char *, QString> materiais[] = {
        {"codigo_material", tr("Código")},     {"nome_material", tr("Material")},
        {"marca", tr("Marca")},                {"quantidade", tr("Qtde")},
        {"codigo_unidade_medida", tr("Und")},  {"valor_unitario", tr("Vl. Unitário")},
        {"percentual_icms", tr("ICMS %")},     {"percentual_ipi", tr("IPI %")},
        {"valor_icms_st", tr("ST")},           {"valor", tr("Valor")}};
    korva::QueryModel *m = cxGridMateriais->model();
    for (const auto &[campo, titulo] : materiais)
        m->column(m->columnOfField(QString::fromLatin1(campo))).caption = titulo;
    // Tells the views every caption may have changed, so the headers repaint with the new texts.
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
    const std::pair<const char *, QString> parcelas[] = {
        {"data_vencimento", tr("Vencimento")}, {"descricao_forma_pagamento", tr("Parcela")},
        {"dias", tr("Dias")},                  {"valor_parcela", tr("Valor")},
        {"forma_pagamento", tr("Forma Pagamento")}, {"dados_pagamento", tr("Dados Pagamento")}};
    m = cxGridCondicao->model();
    for (const auto &[campo, titulo] : parcelas)
        m->column(m->columnOfField(QString::fromLatin1(campo))).caption = titulo;
    emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
}

// ---- the orders ------------------------------------------------------------------

void TF_CotacaoCompraDetalheFechamento::setOrdens(const QStringList &ordens)
{
    // Signals stay blocked while the tabs are rebuilt, so removing and adding tabs loads no order.
    // FormShow loads the first one.
    const QSignalBlocker bloqueia(tabOC);
    while (tabOC->count() > 0)
        tabOC->removeTab(0);
    for (const QString &o : ordens)
        tabOC->addTab(o);
}

// The tab texts in tab order, the same strings that setOrdens received.
QStringList TF_CotacaoCompraDetalheFechamento::ordens() const
{
    QStringList lista;
    for (int i = 0; i < tabOC->count(); ++i)
        lista << tabOC->tabText(i);
    return lista;
}

void TF_CotacaoCompraDetalheFechamento::FormShow()
{
    TF_Single_Form5::FormShow();
    // The form only grows: if the user made it larger than its hint, that size stays.
    resize(sizeHint().expandedTo(size()));
    // Reset on each show, so a reused form reports no result until release or undo succeeds.
    m_resultado = Resultado::Nenhum;
    {
        const QSignalBlocker bloqueia(tabOC);
        // Index 0 is set with signals blocked and the data is then loaded directly. This loads it
        // exactly once, because currentChanged would not fire if 0 were already current.
        tabOC->setCurrentIndex(0);
    }
    atualizaDados(0);
    // Instalments are edited and orders released only while the purchase is
    // pending; the closing is undone only while no order went further than
    // its release.
    auto flag = [this](const QString &texto) {
        db::Query q(Q_OrdemCompra.database());
        q.setSql(texto);
        q.setParam(QStringLiteral("ano_processo"), anoProcesso);
        q.setParam(QStringLiteral("numero_processo"), numeroProcesso);
        q.open();
        // True only when the first row's first column is 1. An empty result counts as false.
        return !q.isEmpty() && q.field(0).asInteger() == 1;
    };
    const bool pendente = flag(sql::processoPendente);
    btnEnviarParaAprovacao->setEnabled(pendente);
    B_AlteraServico->setEnabled(pendente);
    // Undo depends on MesaCotacao alone, not on the pending flag.
    btnDesfazerFechamento->setEnabled(mesa().podeDesfazerFechamento());
}

void TF_CotacaoCompraDetalheFechamento::tabOCChange(int indice)
{
    atualizaDados(indice);
}

void TF_CotacaoCompraDetalheFechamento::atualizaDados(int indice)
{
    // An out-of-range index gives an empty tab text. When ordemDaAba reports the text invalid, the
    // parameters below are null.
    const korva::award::OrdemDaAba o = korva::award::ordemDaAba(tabOC->tabText(indice));
    for (db::Query *q : {&Q_OrdemCompra, &Q_Materiais, &Q_CondicaoPagamento}) {
        // Each query is closed before its parameters change and is then reopened, so afterOpen
        // applies its formats again.
        q->close();
        q->setParam(QStringLiteral("ano_ordem_compra"), o.valida ? QVariant(o.ano) : QVariant());
        q->setParam(QStringLiteral("numero_ordem_compra"), o.valida ? QVariant(o.numero) : QVariant());
        q->open();
    }
    // The texts again, now in the amounts' formats.
    for (korva::DBText *t : findChildren<korva::DBText *>())
        t->refresh();
    const QVariant empresa = valorOrdem("codigo_empresa");
    const db::Param *lida = Q_Parametros.findParam(QStringLiteral("CODIGO_EMPRESA"));
    // The parameters are read again only when they are not open, were never set, or belong to
    // another company. Moving between two orders of the same company costs no query.
    if (!Q_Parametros.isOpen() || !lida || !korva::sameValue(lida->value(), empresa)) {
        Q_Parametros.close();
        Q_Parametros.setParam(QStringLiteral("CODIGO_EMPRESA"), empresa);
        Q_Parametros.open();
    }
}

QVariant TF_CotacaoCompraDetalheFechamento::valorOrdem(const char *campo) const
{
    // Null when the order query is closed or empty or lacks the field. Callers pass that null on
    // as a query parameter.
    const db::Field *f = Q_OrdemCompra.isOpen() && !Q_OrdemCompra.isEmpty()
                             ? Q_OrdemCompra.findField(QString::fromLatin1(campo))
                             : nullptr;
    return f ? f->value() : QVariant();
}

db::Decimal TF_CotacaoCompraDetalheFechamento::decimalOrdem(const char *campo) const
{
    // A default Decimal stands in for the amount when no order is loaded.
    return Q_OrdemCompra.isOpen() && !Q_OrdemCompra.isEmpty()
               ? db::decimalOf(Q_OrdemCompra.findField(QString::fromLatin1(campo)))
               : db::Decimal();
}

korva::award::ToleranciaPrazo TF_CotacaoCompraDetalheFechamento::tolerancia() const
{
    // With no parameter row, the default tolerance is returned unchanged.
    korva::award::ToleranciaPrazo t;
    if (Q_Parametros.isOpen() && !Q_Parametros.isEmpty()) {
        t.tipo = Q_Parametros.field(QStringLiteral("TIPO_TOLERANCIA_PRAZO_PAGTO")).asString();
        t.valor = db::decimalOf(&Q_Parametros.field(QStringLiteral("VALOR_TOLERANCIA_PRAZO_PAGTO")));
    }
    return t;
}

bool TF_CotacaoCompraDetalheFechamento::validaPagamento() const
{
    // Validation is on only when the flag, already COALESCEd to 0 in the query, equals 1.
    return Q_Parametros.isOpen() && !Q_Parametros.isEmpty() &&
           Q_Parametros.field(QStringLiteral("ATIVA_VALIDACAO_PAGAMENTO_OC")).asInteger() == 1;
}

// ---- instalments -------------------------------------------------------------------

void TF_CotacaoCompraDetalheFechamento::B_AlteraServicoClick()
{
    db::Query &q = Q_CondicaoPagamento;
    // korva::Abort ends the click after the message, so the editor never opens without an
    // instalment row.
    if (!q.isOpen() || q.isEmpty()) {
        korva::Informacao(tr("Atenção! Não existem Parcelas cadastradas para a Condição de Pagamento informada. "
                             "Por favor, verifique!"),
                          this);
        korva::Abort();
    }
    // The due date before editing. gravaParcela runs its tolerance check only when the date no
    // longer matches this one.
    vDataOld = q.field(QStringLiteral("DATA_VENCIMENTO")).asDate();
    q.edit();
    // The payment fields show only while validation is on, matching SpB_FormaPagamentoClick, which
    // does nothing otherwise.
    F_Condicao->mostraPagamento(validaPagamento());
    F_Condicao->exec();
    // Whether the editor was accepted or not, an edit still open is cancelled and the cached
    // changes still held are dropped. The row is then reread from the database.
    if (q.isEditing())
        q.cancel();
    q.cancelUpdates();
    // The instalments in their new order of due dates, on the one edited.
    q.reopenKeepingRow();
}

void TF_CotacaoCompraDetalheFechamento::gravaParcela()
{
    db::Query &q = Q_CondicaoPagamento;
    // The editor opens the row for edit, but a failed earlier attempt may have posted it; edit
    // again so the checks below can change fields.
    if (!q.isEditing())
        q.edit();
    db::Field &vencimento = q.field(QStringLiteral("DATA_VENCIMENTO"));
    // Each failed check puts focus on the field and aborts by exception. B_OKClick then never
    // reaches accept, and the editor stays open on the row.
    if (vencimento.isNull()) {
        korva::Erro(tr("Informe a data de vencimento da parcela."), this);
        F_Condicao->edtVencimento->setFocus();
        korva::Abort();
    }
    // Zero passes and a negative value is refused; for example, -10.00 asks for the value again.
    if (q.field(QStringLiteral("VALOR_PARCELA")).isNull() ||
        q.field(QStringLiteral("VALOR_PARCELA")).asDecimal().isNegative()) {
        korva::Erro(tr("Informe o valor da parcela."), this);
        F_Condicao->edtValor->setFocus();
        korva::Abort();
    }
    db::Database &d = *q.database();
    const QDate nova = vencimento.asDate();
    // The tolerance check and the working-day shift run only when the due date changed. Changing
    // only the value skips both.
    if (nova != vDataOld) {
        // How far from the due date the order would give it.
        db::Query padrao(&d);
        padrao.setSql(sql::vencimentoPadrao);
        padrao.setParam(QStringLiteral("dias_pagto"), q.field(QStringLiteral("DIAS")).value());
        padrao.setParam(QStringLiteral("ano_ordem_compra"), valorOrdem("ano_ordem_compra"));
        padrao.setParam(QStringLiteral("numero_ordem_compra"), valorOrdem("numero_ordem_compra"));
        padrao.open();
        const QDate referencia = padrao.isEmpty() ? QDate() : padrao.field(0).asDate();
        const korva::award::ToleranciaPrazo t = tolerancia();
        // The gap is counted in days from the order's reference date to the new one; for example,
        // a reference on the 10th and a new date on the 25th give 15. A missing reference date
        // always triggers the warning.
        if (!referencia.isValid() || !t.aceita(referencia.daysTo(nova), db::decimalOf(q.findField(QStringLiteral("MEDIA"))))) {
            // The limit is shown as a plain number, in days or in percent as emDias decides.
            const QString valor = db::plainNumber(t.valor.normalized());
            korva::Aviso(t.emDias() ? tr("Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de "
                                         "tolerância parametrizado (%1 dias) nos parâmetros de Compra.")
                                          .arg(valor)
                                    : tr("Atenção! O prazo médio dos vencimentos ultrapassou o limite de dias de "
                                         "tolerância parametrizado (%1 %) nos parâmetros de Compra.")
                                          .arg(valor),
                         this);
            F_Condicao->edtVencimento->setFocus();
            korva::Abort();
        }
        // A due date on a weekend or a holiday moves to the next working day.
        db::Query prorrogado(&d);
        prorrogado.setSql(sql::vencimentoProrrogado);
        prorrogado.setParam(QStringLiteral("codigo_empresa"), valorOrdem("codigo_empresa"));
        prorrogado.setParam(QStringLiteral("data_vencimento"), nova);
        prorrogado.open();
        vencimento.setValue(prorrogado.field(0).value());
    }
    // Posted before the transaction, so applyUpdates sees a completed row.
    q.post();
    bool liberadas = false;
    try {
        db::TransactionGuard tx(d);
        // Read inside the transaction, before anything is applied. The cached change is written
        // and committed only when the orders are not yet released.
        liberadas = ordensLiberadas(d);
        if (!liberadas) {
            q.applyUpdates();
            tx.commit();
        }
    } catch (...) {
        // Back in the editor with what was typed, to correct or cancel.
        korva::runGuarded([&q] {
            if (!q.isEditing())
                q.edit();
        });
        throw;
    }
    if (liberadas) {
        // Told once the lock is let go.
        korva::runGuarded([&q] {
            if (!q.isEditing())
                q.edit();
        });
        korva::Erro(tr("As Ordens de Compra deste processo já foram enviadas para aprovação por outro usuário! "
                       "Por favor, saia e entre novamente neste Processo de Compra para Atualizar sua tela! "),
                    this);
        korva::Abort();
    }
    // Reached only after a committed apply. The editor's reject and B_AlteraServicoClick also drop
    // cached changes, and this marks them as done.
    q.commitUpdates();
}

bool TF_CotacaoCompraDetalheFechamento::ordensLiberadas(db::Database &d)
{
    // Opens sql::bloquearOrdens for the process on the caller's transaction before reading the
    // situation, so both run within the same transaction.
    db::Query trava(&d);
    trava.setSql(sql::bloquearOrdens);
    trava.setParam(QStringLiteral("ano_processo"), anoProcesso);
    trava.setParam(QStringLiteral("numero_processo"), numeroProcesso);
    trava.open();
    db::Query situacao(&d);
    situacao.setSql(sql::situacaoProcesso);
    situacao.setParam(QStringLiteral("ano_processo"), anoProcesso);
    situacao.setParam(QStringLiteral("numero_processo"), numeroProcesso);
    situacao.open();
    // Released means the first column of the first row is "E". An empty result counts as not
    // released.
    return !situacao.isEmpty() && situacao.field(0).asString() == QLatin1String("E");
}

TF_PesquisaGlobal &TF_CotacaoCompraDetalheFechamento::pesquisa()
{
    // The search dialog is kept in m_pesquisa and handed back by DialogoPesquisa.
    return DialogoPesquisa(this, m_pesquisa);
}

void TF_CotacaoCompraDetalheFechamento::SpB_FormaPagamentoClick()
{
    // Without validation the button does nothing. The editor also hides it then.
    if (!validaPagamento())
        return;
    db::Query &q = Q_CondicaoPagamento;
    const QVariant fornecedor = valorOrdem("codigo_fornecedor");
    TF_PesquisaGlobal &p = pesquisa();
    p.Query.close();
    p.Query.setSql(sql::pesquisaDadosPagamento);
    p.Query.setParam(QStringLiteral("codigo_fornecedor"), fornecedor);
    p.ResultField = 15;
    p.WordSearch = true;
    // A null result means nothing was chosen, and the fields keep their values.
    const QVariant sequencial = p.Open();
    if (db::isNull(sequencial))
        return;
    const qlonglong seq = db::integerOf(sequencial);
    const auto registro = korva::BuscaRegistro(
        QStringLiteral("KORVA_FIN.V_DADOS_FORMA_PAGAMENTO"),
        QStringLiteral("CODIGO_BANCO, AGENCIA, DIGITO_AGENCIA, CONTA, DIGITO_CONTA, TIPO_CONTA, TIPO_CHAVE, "
                       "CHAVE_PIX, FORMA_LANCAMENTO, FORMA_PAGAMENTO, DADOS_PAGAMENTOS"),
        QStringLiteral("CODIGO_FORNECEDOR"), fornecedor, QStringLiteral("SEQUENCIAL = %1").arg(seq));
    // No matching row in the payment-data view leaves the instalment as it is.
    if (!registro)
        return;
    // Looks a column up by name regardless of case. A missing column gives an empty string.
    auto campo = [&registro](const char *nome) {
        for (const korva::CampoRegistro &c : *registro)
            if (c.name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
                return c.value;
        return QString();
    };
    korva::award::DadosPagamento dados;
    dados.formaLancamento = campo("FORMA_LANCAMENTO");
    dados.tipoConta = campo("TIPO_CONTA");
    dados.tipoChave = campo("TIPO_CHAVE");
    dados.chavePix = campo("CHAVE_PIX");
    dados.codigoBanco = campo("CODIGO_BANCO");
    dados.agencia = campo("AGENCIA");
    dados.conta = campo("CONTA");
    dados.digitoConta = campo("DIGITO_CONTA");
    if (!q.isEditing())
        q.edit();
    // Incomplete data clears both fields and then aborts, so an earlier choice doesn't stay next
    // to the refusal.
    if (korva::award::dadosPagamentoIncompletos(dados)) {
        korva::Aviso(tr("Não é possível utilizar essa Forma de Pagamento porque o Fornecedor %1 está com a "
                        "Preferência de Pagamento e Dados Bancários incompletos! Por favor, preencha essas "
                        "informações no Cadastro da Entidade / Fornecedor para prosseguir!")
                         .arg(db::integerOf(fornecedor)),
                     this);
        q.field(QStringLiteral("DADOS_PAGAMENTO")).setValue(QVariant());
        q.field(QStringLiteral("FORMA_PAGAMENTO")).setValue(QVariant());
        korva::Abort();
    }
    q.field(QStringLiteral("FORMA_PAGAMENTO")).setValue(campo("FORMA_PAGAMENTO"));
    // The view's DADOS_PAGAMENTOS column fills the instalment's DADOS_PAGAMENTO field.
    q.field(QStringLiteral("DADOS_PAGAMENTO")).setValue(campo("DADOS_PAGAMENTOS"));
}

// ---- release and undo --------------------------------------------------------------

void TF_CotacaoCompraDetalheFechamento::btnEnviarParaAprovacaoClick()
{
    if (!korva::ConfirmaSim(tr("Todas as Ordens de Compra relacionadas a esse processo serão enviados para "
                               "aprovação! Confirma?"),
                            this))
        return;
    // Each order's instalments must add up to its total to the cent.
    for (int i = 0; i < tabOC->count(); ++i) {
        // A changed index loads the order through currentChanged. The check below loads it
        // directly when the index did not move to i.
        tabOC->setCurrentIndex(i); // shows the order
        if (tabOC->currentIndex() != i)
            atualizaDados(i);
        db::Decimal parcelas;
        const int campo = Q_CondicaoPagamento.field(QStringLiteral("VALOR_PARCELA")).index();
        // Null instalment values are skipped. The sum is rounded to two places before an exact
        // comparison: three instalments of 33.333 add up to 99.999, which rounds to 100.00 and
        // matches a total of 100.00.
        for (int r = 0; r < Q_CondicaoPagamento.recordCount(); ++r) {
            const QVariant v = Q_CondicaoPagamento.valueAt(r, campo);
            if (!db::isNull(v))
                parcelas += v.value<db::Decimal>();
        }
        parcelas = parcelas.rounded(2);
        const db::Decimal total = decimalOrdem("total_ordem");
        if (parcelas != total) {
            korva::Aviso(tr("Atenção! Ordem de Compra (%1), não confere os valores das parcelas com os valores da "
                            "compra, total das parcelas (%2), total da compra (%3).")
                             .arg(tabOC->tabText(i), db::formatNumber(parcelas, formatoValor),
                                  db::formatNumber(total, formatoValor)),
                         this);
            // Aborts on the first order that doesn't match. That order's tab stays shown, and
            // nothing is released.
            korva::Abort();
        }
    }
    // A refused result is thrown as Recusada, carrying the result. The form is then neither marked
    // nor accepted.
    if (korva::desk::Resultado r = mesa().liberarOrdens(); !r)
        throw korva::desk::Recusada(std::move(r));
    m_resultado = Resultado::Liberado;
    accept();
}

korva::desk::MesaCotacao TF_CotacaoCompraDetalheFechamento::mesa() const
{
    // A new MesaCotacao for each call, on the order query's database, for the process's year and
    // number, with GravaLogAuditoria passed in.
    return korva::desk::MesaCotacao(*Q_OrdemCompra.database(), QVariant(), anoProcesso, numeroProcesso,
                                    &korva::GravaLogAuditoria);
}

void TF_CotacaoCompraDetalheFechamento::btnDesfazerFechamentoClick()
{
    if (!korva::ConfirmaSim(tr("Este processo, cancelará as ordens de compra que foram liberadas para aprovação, "
                               "deseja continuar ?"),
                            this))
        return;
    // Same handling as release: a refusal throws, and success records Desfeito and accepts.
    if (korva::desk::Resultado r = mesa().desfazerFechamento(processoCompra); !r)
        throw korva::desk::Recusada(std::move(r));
    m_resultado = Resultado::Desfeito;
    accept();
}

// ---- the instalment editor -----------------------------------------------------------

TF_CotacaoCompraDetalheFechamentoCondicao::TF_CotacaoCompraDetalheFechamentoCondicao(
    TF_CotacaoCompraDetalheFechamento *fechamento)
    : TF_Single_Form5(fechamento), m_fechamento(fechamento)
{
    // The editor shares the closing form's data source, so every control edits the instalment row
    // that B_AlteraServicoClick put into edit.
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFechamentoCondicao"));
    // The exit button is hidden; the editor closes through OK or Cancel.
    B_Sair->hide();
    korva::DataSource *ds = fechamento->DS_CondicaoPagamento;
    auto *g = new QGridLayout(clientArea());
    g->setContentsMargins(12, 10, 12, 10);
    g->setVerticalSpacing(6);
    lblVencimento = new QLabel(clientArea());
    edtVencimento = new korva::DBDateEdit(clientArea(), QStringLiteral("edtVencimento"));
    edtVencimento->bind(ds, QStringLiteral("DATA_VENCIMENTO"));
    edtVencimento->setFixedWidth(110);
    lblValor = new QLabel(clientArea());
    edtValor = new korva::DBEdit(clientArea(), QStringLiteral("edtValor"));
    edtValor->bind(ds, QStringLiteral("VALOR_PARCELA"));
    edtValor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtValor->setFixedWidth(140);
    lblFormaPagamento = new QLabel(clientArea());
    edtFormaPagamento = new korva::DBEdit(clientArea(), QStringLiteral("edtFormaPagamento"));
    edtFormaPagamento->bind(ds, QStringLiteral("FORMA_PAGAMENTO"));
    // Payment method and payment data are read-only here. Only SpB_FormaPagamento fills them,
    // through the supplier search.
    edtFormaPagamento->setReadOnly(true);
    SpB_FormaPagamento = new QToolButton(clientArea());
    SpB_FormaPagamento->setObjectName(QStringLiteral("SpB_FormaPagamento"));
    SpB_FormaPagamento->setText(QStringLiteral("..."));
    SpB_FormaPagamento->setFocusPolicy(Qt::NoFocus);
    // The search runs on the closing form, which owns the instalment query and the validation
    // flag.
    connect(SpB_FormaPagamento, &QToolButton::clicked, this,
            guarded([this](bool) { m_fechamento->SpB_FormaPagamentoClick(); }));
    lblDadosPagamento = new QLabel(clientArea());
    memDadosPagamento = new korva::DBMemo(clientArea(), QStringLiteral("memDadosPagamento"));
    memDadosPagamento->bind(ds, QStringLiteral("DADOS_PAGAMENTO"));
    memDadosPagamento->setReadOnly(true);
    memDadosPagamento->setMaximumHeight(70);

    g->addWidget(lblVencimento, 0, 0, Qt::AlignRight);
    g->addWidget(edtVencimento, 0, 1, Qt::AlignLeft);
    g->addWidget(lblValor, 1, 0, Qt::AlignRight);
    g->addWidget(edtValor, 1, 1, Qt::AlignLeft);
    auto *forma = new QHBoxLayout;
    forma->setSpacing(2);
    forma->addWidget(edtFormaPagamento, 1);
    forma->addWidget(SpB_FormaPagamento);
    g->addWidget(lblFormaPagamento, 2, 0, Qt::AlignRight);
    g->addLayout(forma, 2, 1);
    g->addWidget(lblDadosPagamento, 3, 0, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(memDadosPagamento, 3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    B_OK = new QPushButton(clientArea());
    B_OK->setObjectName(QStringLiteral("B_OK"));
    B_OK->setDefault(true);
    B_Cancela = new QPushButton(clientArea());
    B_Cancela->setObjectName(QStringLiteral("B_Cancela"));
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancela);
    g->addLayout(botoes, 4, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(5, 1);
    // OK goes through B_OKClick, which saves first. Cancel goes straight to the reject override,
    // which drops the changes.
    connect(B_OK, &QPushButton::clicked, this, guarded([this](bool) { B_OKClick(); }));
    connect(B_Cancela, &QPushButton::clicked, this, [this] { reject(); });
    TF_CotacaoCompraDetalheFechamentoCondicao::retranslateUi();
    resize(sizeHint());
}

void TF_CotacaoCompraDetalheFechamentoCondicao::retranslateUi()
{
    TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Alterar Vencimento"));
    lblVencimento->setText(tr("Vencimento"));
    lblValor->setText(tr("Valor"));
    lblFormaPagamento->setText(tr("Forma Pagamento"));
    lblDadosPagamento->setText(tr("Dados Pagamento"));
    SpB_FormaPagamento->setToolTip(tr("Escolher a preferência de pagamento do fornecedor"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
}

void TF_CotacaoCompraDetalheFechamentoCondicao::mostraPagamento(bool mostrar)
{
    // Called before each exec, so the editor shows payment fields only while validation is on.
    for (QWidget *w : std::initializer_list<QWidget *>{lblFormaPagamento, edtFormaPagamento, SpB_FormaPagamento,
                                                       lblDadosPagamento, memDadosPagamento})
        w->setVisible(mostrar);
}

void TF_CotacaoCompraDetalheFechamentoCondicao::B_OKClick()
{
    // What is typed counts as typed, also in the control still being edited.
    for (QWidget *w : findChildren<QWidget *>())
        if (korva::DataAware *campo = korva::dataAware(w))
            campo->updateRecord();
    // If gravaParcela aborts or throws, accept is never reached and the dialog stays open.
    m_fechamento->gravaParcela();
    accept();
}

void TF_CotacaoCompraDetalheFechamentoCondicao::reject()
{
    db::Query &q = m_fechamento->Q_CondicaoPagamento;
    // Cancelling the edit and dropping the cached changes runs through runGuarded, so a failure
    // there still lets the dialog close.
    korva::runGuarded([&q] {
        if (q.isEditing())
            q.cancel();
        q.cancelUpdates();
    });
    TF_Single_Form5::reject();
}
