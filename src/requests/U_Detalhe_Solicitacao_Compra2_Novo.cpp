/*
 * Runs the detail dialog of one purchase request. It has a general tab of data-bound fields, an
 * attachments tab and a read-only panel of nine stock, consumption and pending figures, all bound
 * to the list window's data source. The row it edits is MainTable once CriaSolicitacao sets it,
 * and otherwise the list window's query. The request record it uses for account checks also
 * belongs to the list window. Each code field runs an exit check that fills its name label or
 * shows a message and aborts, after which refocando returns focus to the field. Saving runs the
 * typed-code check, the exit checks and the date and requester rules before the base class writes
 * the row.
 */
#include "U_Detalhe_Solicitacao_Compra2_Novo.h"

#include "AnexosSolicitacao.h"
#include "SolicitacaoCompraSql.h"
#include "U_SolicitacoesPendentes.h"
#include "U_Solicitacao_Compra2_Novo.h"

#include "framework/Dialogs.h"
#include "framework/search/C_PesquisaGlobal.h"
#include "framework/search/C_PesquisaGlobal2.h"
#include "session/U_KORVA.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/decimal.h"
#include "db/format.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

using korva::guarded;
namespace sol = korva::solicitacao;

namespace {


// Opens a statement with named parameters on the module's connection.
std::unique_ptr<db::Query> abre(const QString &sql,
                                std::initializer_list<std::pair<const char *, QVariant>> params)
{
    // Builds the statement on korva::BancoDados() and binds each listed name the statement has. A
    // name the statement lacks is skipped without error. The statement is then opened, and the
    // caller owns the open result, which is deleted when the pointer goes out of scope.
    auto q = std::make_unique<db::Query>(&korva::BancoDados());
    q->setSql(sql);
    for (const auto &[nome, v] : params)
        if (db::Param *p = q->findParam(QString::fromLatin1(nome)))
            p->setValue(v);
    q->open();
    return q;
}

// The window height with the classification box shown. AtualizaClassificacao subtracts the box's
// size-hint height from it when it hides the box. Example: a 90-pixel box gives 570 when hidden.
constexpr int alturaComClassificacao = 660;

} // namespace

// ---- construction ------------------------------------------------------------------

TF_Detalhe_Solicitacao_Compra2_Novo::TF_Detalhe_Solicitacao_Compra2_Novo(TF_Solicitacao_Compra2_Novo *lista)
    : TF_DetailGrid2(lista), m_lista(lista)
{
    // Builds the two tabs inside the base class's client area and fills the general tab. It then
    // creates the attachments handler on the second tab.
    setObjectName(QStringLiteral("F_Detalhe_Solicitacao_Compra2_Novo"));
    auto *outer = new QVBoxLayout(clientArea());
    outer->setContentsMargins(6, 6, 6, 6);
    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1);
    TabGeral = new QWidget(PageControl1);
    TabGeral->setObjectName(QStringLiteral("TabGeral"));
    TabAnexos = new QWidget(PageControl1);
    TabAnexos->setObjectName(QStringLiteral("TabAnexos"));
    PageControl1->addTab(TabGeral, QString());
    PageControl1->addTab(TabAnexos, QString());
    montaGeral(TabGeral);
    // Created before retranslateUi runs below, so that call translates the attachments tab as
    // well.
    Anexos = new sol::AnexosSolicitacao(this, TabAnexos);

    // Our own save buttons: the field checks and dates come before the save.
    disconnect(B_Grava, &QPushButton::clicked, this, nullptr);
    // Drops this window's own handlers on the two buttons and connects the ones here. A click then
    // runs B_GravaClick or B_NovoClick, which do their checks before saving.
    disconnect(B_Novo, &QPushButton::clicked, this, nullptr);
    connect(B_Grava, &QPushButton::clicked, this, guarded([this](bool) { B_GravaClick(); }));
    connect(B_Novo, &QPushButton::clicked, this, guarded([this](bool) { B_NovoClick(); }));

    // Registers this window with the shared record and asks to be told whenever the record checks
    // an account. The destructor undoes both, so the record does not call back into a deleted
    // window.
    registro().janela = this;
    registro().aoVerificarConta = [this](const sol::EstadoObjetoCusto &e) { aplicaEstadoObjetoCusto(e); };
    // Marks the request date as the tab's first field for the base class.
    FirstTabField = AdrockDBDateTimeEdit1;
    // Called by its qualified name, so this class's version sets every title, label and button
    // text.
    TF_Detalhe_Solicitacao_Compra2_Novo::retranslateUi();
    resize(900, alturaComClassificacao);
}

// janela is cleared only while it still names this window, so a window that has taken the record
// since keeps its registration.
TF_Detalhe_Solicitacao_Compra2_Novo::~TF_Detalhe_Solicitacao_Compra2_Novo()
{
    registro().aoVerificarConta = nullptr;
    if (registro().janela == this)
        registro().janela = nullptr;
}

// The request record belongs to the list window and this dialog only borrows it, so the dialog
// must not outlive m_lista.
sol::SolicitacaoCompra &TF_Detalhe_Solicitacao_Compra2_Novo::registro() const { return m_lista->registro; }

// The row that every valor and define call works on: MainTable once CriaSolicitacao has set it,
// otherwise the list window's query.
db::Query &TF_Detalhe_Solicitacao_Compra2_Novo::linha() const
{
    return MainTable ? *MainTable : m_lista->Q_Solicitacao_Compra;
}

// A closed query and a missing field both give a null QVariant, so callers treat an unknown column
// as empty instead of failing.
QVariant TF_Detalhe_Solicitacao_Compra2_Novo::valor(const char *campo) const
{
    db::Field *f = linha().isOpen() ? linha().findField(QString::fromLatin1(campo)) : nullptr;
    return f ? f->value() : QVariant();
}

// Puts the row into edit mode when it is not already there, so any check that fills a field also
// starts an edit of the row.
void TF_Detalhe_Solicitacao_Compra2_Novo::define(const char *campo, const QVariant &v)
{
    db::Query &q = linha();
    if (!q.isEditing())
        q.edit();
    q.field(QString::fromLatin1(campo)).setValue(v);
}

// Makes a small icon button that never takes focus. The speedButton property is how HabilitaEdicao
// finds these buttons to enable or disable them together.
QPushButton *TF_Detalhe_Solicitacao_Compra2_Novo::botaoPesquisa(const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(name);
    b->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedWidth(28);
    b->setProperty("speedButton", true);
    return b;
}

// Wires up a code field. korvaCodigo marks it for the digits-only check in
// verificaCodigosDigitados. onExit runs the given check when the field is left. korvaPesquisa
// stores the search button that F3 presses in eventFilter.
void TF_Detalhe_Solicitacao_Compra2_Novo::ligaCodigo(korva::DBEdit *edit, QPushButton *pesquisa,
                                                     void (TF_Detalhe_Solicitacao_Compra2_Novo::*saida)())
{

    // Every field with a search button counts as a code, and edtOrdemServico counts as one in any
    // case.
    edit->setProperty("korvaCodigo", pesquisa != nullptr || edit == edtOrdemServico);
    edit->onExit = [this, saida](QWidget *) { (this->*saida)(); };
    if (pesquisa)
        edit->setProperty("korvaPesquisa", QVariant::fromValue<QObject *>(pesquisa));
}

// Lays out the general tab as a two-column grid of label and field rows, with r counting the rows.
// Each code row is the edit, its search button and the label where its name appears.
void TF_Detalhe_Solicitacao_Compra2_Novo::montaGeral(QWidget *page)
{
    korva::DataSource *ds = m_lista->DS_Solicitacao_Compra;
    auto *v = new QVBoxLayout(page);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(6);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(5);
    v->addLayout(g);
    // Creates the label through the reference, so the member pointer is set, and returns it for
    // the layout call.
    auto rotulo = [page](QLabel *&l) {
        l = new QLabel(page);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    auto edit = [page, ds](const char *name, const char *field, int width) {
        auto *e = new korva::DBEdit(page, QString::fromLatin1(name));
        e->bind(ds, QString::fromLatin1(field));
        if (width > 0)
            e->setFixedWidth(width);
        return e;
    };
    auto nome = [page](const char *name) {
        auto *l = new QLabel(page);
        l->setObjectName(QString::fromLatin1(name));
        l->setMinimumWidth(260);
        l->setStyleSheet(QStringLiteral("color: #1f3f8f;"));
        return l;
    };
    auto linhaCodigo = [](korva::DBEdit *e, QPushButton *b, QLabel *l) {
        auto *h = new QHBoxLayout;
        h->setSpacing(4);
        h->addWidget(e);
        if (b)
            h->addWidget(b);
        if (l)
            h->addWidget(l, 1);
        else
            h->addStretch(1);
        return h;
    };

    int r = 0;
    AdrockDBDateTimeEdit1 = new korva::DBDateEdit(page, QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->bind(ds, QStringLiteral("data"));
    AdrockDBDateTimeEdit1->setFixedWidth(96);
    DBEdit7 = edit("DBEdit7", "numero_solicitacao", 90);
    DBEdit8 = edit("DBEdit8", "ano_solicitacao", 52);
    // The number and year come from preparaNovaSolicitacao, so the user can neither type in them
    // nor tab to them.
    for (korva::DBEdit *e : {DBEdit7, DBEdit8}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    AdrockDBRadioGroup1 = new korva::DBRadioGroup(page, QStringLiteral("AdrockDBRadioGroup1"));
    AdrockDBRadioGroup1->bind(ds, QStringLiteral("tipo"));
    // The item texts start empty, and retranslateUi sets them by the buttons' object names. The
    // button ending _0 stores 1 and reads Estoque; the one ending _1 stores 2 and reads Aplicação
    // Direta.
    AdrockDBRadioGroup1->setItems({QString(), QString()}, {1, 2});
    {
        // Two columns.
        auto *old = AdrockDBRadioGroup1->layout();
        QList<QWidget *> botoes;
        for (int i = 0; i < old->count(); ++i)
            if (QWidget *w = old->itemAt(i)->widget())
                botoes << w;
        // The old layout is deleted before the new one is set, since a widget can hold only one
        // layout. The buttons stay children of the group and move into the new row.
        delete old;
        auto *h = new QHBoxLayout(AdrockDBRadioGroup1);
        h->setContentsMargins(8, 2, 8, 2);
        for (QWidget *w : botoes)
            h->addWidget(w);
    }
    // Looks up the group's own QButtonGroup; if there is none, no click handler is connected.
    if (auto *grupo = AdrockDBRadioGroup1->findChild<QButtonGroup *>())
        connect(grupo, &QButtonGroup::idClicked, this, guarded([this](int) {
                    // The value is written first (the group's own handler), then
                    // the change and the click are handled.
                    VerificaTipoAplicacao();
                    AdrockDBRadioGroup1Click();
                }));
    auto *cabeca = new QHBoxLayout;
    cabeca->setSpacing(6);
    cabeca->addWidget(AdrockDBDateTimeEdit1);
    cabeca->addSpacing(16);
    cabeca->addWidget(rotulo(lblSolicitacao));
    cabeca->addWidget(DBEdit7);
    cabeca->addWidget(DBEdit8);
    cabeca->addSpacing(16);
    cabeca->addWidget(AdrockDBRadioGroup1);
    cabeca->addStretch(1);
    g->addWidget(rotulo(lblData), r, 0);
    g->addLayout(cabeca, r++, 1);

    DBEdit1 = edit("DBEdit1", "codigo_empresa", 60);
    b_Empresa = botaoPesquisa(QStringLiteral("b_Empresa"), page);
    Label8 = nome("Label8");
    g->addWidget(rotulo(lblEmpresa), r, 0);
    g->addLayout(linhaCodigo(DBEdit1, b_Empresa, Label8), r++, 1);

    DBEdit2 = edit("DBEdit2", "codigo_material", 90);
    SpeedButton6 = botaoPesquisa(QStringLiteral("SpeedButton6"), page);
    Label16 = nome("Label16");
    g->addWidget(rotulo(lblMaterial), r, 0);
    g->addLayout(linhaCodigo(DBEdit2, SpeedButton6, Label16), r++, 1);

    // Read-only text bound to a field, used for family, group and unit. DBEdit2Exit fills these
    // from the material.
    auto texto = [page, ds](const char *name, const char *field) {
        auto *t = new korva::DBText(page, QString::fromLatin1(name));
        t->bind(ds, QString::fromLatin1(field));
        t->setMinimumWidth(150);
        t->setFrameShape(QFrame::StyledPanel);
        return t;
    };
    txtFamilia = texto("txtFamilia", "familia");
    txtGrupo = texto("txtGrupo", "grupo");
    txtUnidade = texto("txtUnidade", "unidade_medida");
    auto *classes = new QHBoxLayout;
    classes->addWidget(rotulo(lblFamilia));
    classes->addWidget(txtFamilia, 2);
    classes->addWidget(rotulo(lblGrupo));
    classes->addWidget(txtGrupo, 2);
    classes->addWidget(rotulo(lblUnidade));
    classes->addWidget(txtUnidade, 1);
    g->addLayout(classes, r++, 1);

    DBEdit3 = edit("DBEdit3", "quantidade", 110);

    DBEdit5 = edit("DBEdit5", "marca", 200);
    // The brand holds at most 60 characters.
    DBEdit5->setMaxLength(60);
    AdrockDBDateTimeEdit2 = new korva::DBDateEdit(page, QStringLiteral("AdrockDBDateTimeEdit2"));
    AdrockDBDateTimeEdit2->bind(ds, QStringLiteral("previsao_entrega"));
    AdrockDBDateTimeEdit2->setFixedWidth(96);
    DBCheckBox1 = new korva::DBCheckBox(page, QStringLiteral("DBCheckBox1"));
    DBCheckBox1->bind(ds, QStringLiteral("prioridade"));
    auto *qtde = new QHBoxLayout;
    qtde->setSpacing(6);
    qtde->addWidget(DBEdit3);
    qtde->addSpacing(12);
    qtde->addWidget(rotulo(lblMarca));
    qtde->addWidget(DBEdit5);
    qtde->addSpacing(12);
    qtde->addWidget(rotulo(lblPrevisao));
    qtde->addWidget(AdrockDBDateTimeEdit2);
    qtde->addSpacing(12);
    qtde->addWidget(DBCheckBox1);
    qtde->addStretch(1);
    g->addWidget(rotulo(lblQtde), r, 0);
    g->addLayout(qtde, r++, 1);

    DBEdit13 = edit("DBEdit13", "codigo_almoxarifado", 60);
    B_Almoxarifado = botaoPesquisa(QStringLiteral("B_Almoxarifado"), page);
    lblAlmoxarifado = nome("lblAlmoxarifado");
    g->addWidget(rotulo(lblAlmox), r, 0);
    g->addLayout(linhaCodigo(DBEdit13, B_Almoxarifado, lblAlmoxarifado), r++, 1);

    DBEdit11 = edit("DBEdit11", "codigo_funcionario", 60);
    DBEdit11->setEnabled(false); // the list fills the current user's employee
    b_usuario = botaoPesquisa(QStringLiteral("b_usuario"), page);
    Label21 = nome("Label21");
    g->addWidget(rotulo(lblSolicitante), r, 0);
    g->addLayout(linhaCodigo(DBEdit11, b_usuario, Label21), r++, 1);

    edtOrdemServico = edit("edtOrdemServico", "sequencial_ordem_servico", 90);
    btnOrdemServico = botaoPesquisa(QStringLiteral("btnOrdemServico"), page);
    txtOrdemServico = nome("txtOrdemServico");
    g->addWidget(rotulo(lblOrdemServico), r, 0);
    g->addLayout(linhaCodigo(edtOrdemServico, btnOrdemServico, txtOrdemServico), r++, 1);

    gbClassificacao = new QGroupBox(page);
    gbClassificacao->setObjectName(QStringLiteral("gbClassificacao"));
    auto *cg = new QGridLayout(gbClassificacao);
    cg->setContentsMargins(8, 4, 8, 6);
    DBEdit12 = new korva::DBEdit(gbClassificacao, QStringLiteral("DBEdit12"));
    DBEdit12->bind(ds, QStringLiteral("codigo_objeto_custo_orcamento"));
    DBEdit12->setFixedWidth(90);
    SpeedButton4 = botaoPesquisa(QStringLiteral("SpeedButton4"), gbClassificacao);
    Label17 = nome("Label17");
    // Moved into the box, since nome() created it on the tab page.
    Label17->setParent(gbClassificacao);
    lblObjetoCusto = new QLabel(gbClassificacao);
    DBEdit14 = new korva::DBEdit(gbClassificacao, QStringLiteral("DBEdit14"));
    DBEdit14->bind(ds, QStringLiteral("codigo_empenho"));
    DBEdit14->setFixedWidth(120);
    // The account code holds up to 30 characters.
    DBEdit14->setMaxLength(30);
    SpeedButton5 = botaoPesquisa(QStringLiteral("SpeedButton5"), gbClassificacao);
    Label18 = nome("Label18");
    Label18->setParent(gbClassificacao);
    lblEmpenho = new QLabel(gbClassificacao);
    lblEmpenho->setObjectName(QStringLiteral("lblEmpenho"));
    cg->addWidget(lblObjetoCusto, 0, 0);
    cg->addLayout(linhaCodigo(DBEdit12, SpeedButton4, Label17), 0, 1);
    cg->addWidget(lblEmpenho, 1, 0);
    cg->addLayout(linhaCodigo(DBEdit14, SpeedButton5, Label18), 1, 1);
    g->addWidget(gbClassificacao, r++, 0, 1, 2);

    DBMemo1 = new korva::DBMemo(page, QStringLiteral("DBMemo1"));
    DBMemo1->bind(ds, QStringLiteral("observacao"));
    DBMemo2 = new korva::DBMemo(page, QStringLiteral("DBMemo2"));
    DBMemo2->bind(ds, QStringLiteral("uso_interno"));
    // Tab moves focus out of a memo instead of inserting a tab character.
    for (korva::DBMemo *m : {DBMemo1, DBMemo2}) {
        m->setMaximumHeight(54);
        m->setTabChangesFocus(true);
    }
    // Memos keep to the column's size.
    auto limita = [](korva::DBMemo *m, int max) {
        // When the text grows past max, it is cut to its first max characters and the cursor goes
        // to the end. Signals are blocked meanwhile, so setPlainText does not fire this handler
        // again. Example: pasting 1030 characters into DBMemo1 keeps the first 1024.
        connect(m, &QPlainTextEdit::textChanged, m, [m, max] {
            const QString t = m->toPlainText();
            if (t.size() > max) {
                const QSignalBlocker b(m);
                m->setPlainText(t.left(max));
                m->moveCursor(QTextCursor::End);
            }
        });
    };
    limita(DBMemo1, 1024);
    limita(DBMemo2, 250);
    g->addWidget(rotulo(lblObservacao), r, 0, Qt::AlignTop | Qt::AlignRight);
    g->addWidget(DBMemo1, r++, 1);
    g->addWidget(rotulo(lblUsoInterno), r, 0, Qt::AlignTop | Qt::AlignRight);
    g->addWidget(DBMemo2, r++, 1);
    g->setColumnStretch(1, 1);

    // The figures panel sits below the grid.
    v->addWidget(montaIndicadores(page));
    v->addStretch(1);

    // The exit checks of the code fields; escolhe runs the same callback after a search picks a
    // value.
    ligaCodigo(DBEdit1, b_Empresa, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1Exit);
    ligaCodigo(DBEdit2, SpeedButton6, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2Exit);
    ligaCodigo(DBEdit13, B_Almoxarifado, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13Exit);
    ligaCodigo(DBEdit11, b_usuario, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11Exit);
    ligaCodigo(edtOrdemServico, btnOrdemServico, &TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoExit);
    ligaCodigo(DBEdit12, SpeedButton4, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12Exit);
    ligaCodigo(DBEdit14, SpeedButton5, &TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14Exit);
    // The account is a code of letters and digits, not a number.
    DBEdit14->setProperty("korvaCodigo", false);

    // Each search button paired with the action it runs.
    const std::pair<QPushButton *, void (TF_Detalhe_Solicitacao_Compra2_Novo::*)()> pesquisas[] = {
        {SpeedButton6, &TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton6Click},
        {B_Almoxarifado, &TF_Detalhe_Solicitacao_Compra2_Novo::B_AlmoxarifadoClick},
        {SpeedButton4, &TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton4Click},
        {SpeedButton5, &TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton5Click},
        {b_usuario, &TF_Detalhe_Solicitacao_Compra2_Novo::b_usuarioClick},
        {b_Empresa, &TF_Detalhe_Solicitacao_Compra2_Novo::b_EmpresaClick},
        {btnOrdemServico, &TF_Detalhe_Solicitacao_Compra2_Novo::btnOrdemServicoClick},
    };
    // acao = acao copies the pair's member into the lambda, because C++17 cannot capture a
    // structured binding directly; guarded wraps each action.
    for (const auto &[botao, acao] : pesquisas)
        connect(botao, &QPushButton::clicked, this, guarded([this, acao = acao](bool) { (this->*acao)(); }));
}

// Three boxes of three figures each. figura stores each caption in m_rotulosIndicadores in
// creation order, k counting 0 to 8, and retranslateUi's caption array follows that order. Every
// value label starts at 0.00.
QWidget *TF_Detalhe_Solicitacao_Compra2_Novo::montaIndicadores(QWidget *parent)
{
    auto *painel = new QWidget(parent);
    painel->setObjectName(QStringLiteral("pnlIndicadores"));
    auto *h = new QHBoxLayout(painel);
    h->setContentsMargins(0, 0, 0, 0);
    auto grupo = [painel, h](QGroupBox *&gb, const char *name) {
        gb = new QGroupBox(painel);
        gb->setObjectName(QString::fromLatin1(name));
        auto *l = new QGridLayout(gb);
        l->setContentsMargins(8, 4, 8, 4);
        l->setVerticalSpacing(2);
        h->addWidget(gb, 1);
        return l;
    };
    int k = 0;
    auto figura = [this, &k](QGroupBox *gb, QGridLayout *l, QLabel *&st, const char *name, int row) {
        auto *rot = new QLabel(gb);
        m_rotulosIndicadores[size_t(k++)] = rot;
        st = new QLabel(QStringLiteral("0.00"), gb);
        st->setObjectName(QString::fromLatin1(name));
        st->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        st->setFrameShape(QFrame::StyledPanel);
        st->setMinimumWidth(96);
        l->addWidget(rot, row, 0);
        l->addWidget(st, row, 1);
    };
    QGridLayout *e = grupo(gbEstoque, "gbEstoque");
    figura(gbEstoque, e, stEstoqueInicial, "stEstoqueInicial", 0);
    figura(gbEstoque, e, stEstoqueMinimo, "stEstoqueMinimo", 1);
    figura(gbEstoque, e, stEstoqueMaximo, "stEstoqueMaximo", 2);
    QGridLayout *c = grupo(gbConsumo, "gbConsumo");
    figura(gbConsumo, c, stConsumoAtual, "stConsumoAtual", 0);
    figura(gbConsumo, c, stConsumoAnterior, "stConsumoAnterior", 1);
    figura(gbConsumo, c, stConsumoTrimestral, "stConsumoTrimestral", 2);
    QGridLayout *p = grupo(gbPendencias, "gbPendencias");
    figura(gbPendencias, p, stSolicitacoesPendentes, "stSolicitacoesPendentes", 0);
    figura(gbPendencias, p, stOrdensPendentes, "stOrdensPendentes", 1);
    figura(gbPendencias, p, stPrecoUltimaCompra, "stPrecoUltimaCompra", 2);
    // Hidden until AtualizaIndicadores reports pending requests; it opens their list.
    B_SolicitacoesPendentes = new QPushButton(QStringLiteral("..."), gbPendencias);
    B_SolicitacoesPendentes->setObjectName(QStringLiteral("B_SolicitacoesPendentes"));
    B_SolicitacoesPendentes->setFixedWidth(28);
    B_SolicitacoesPendentes->setFocusPolicy(Qt::NoFocus);
    B_SolicitacoesPendentes->setVisible(false);
    p->addWidget(B_SolicitacoesPendentes, 0, 2);
    connect(B_SolicitacoesPendentes, &QPushButton::clicked, this,
            guarded([this](bool) { B_SolicitacoesPendentesClick(); }));
    // Figures are for reading only.
    gbEstoque->setEnabled(false);
    // The pending box stays enabled so that its button can still be clicked.
    gbConsumo->setEnabled(false);
    return painel;
}

// Sets every visible text through tr(), including the radio texts, which it finds by object name.
void TF_Detalhe_Solicitacao_Compra2_Novo::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    setWindowTitle(tr("Detalhe Solicitação de Compra"));
    PageControl1->setTabText(0, tr("Geral"));
    PageControl1->setTabText(1, tr("Anexos"));
    lblData->setText(tr("Data"));
    lblSolicitacao->setText(tr("Solicitação"));
    AdrockDBRadioGroup1->setTitle(tr("Tipo Solicitação"));
    const auto botoes = AdrockDBRadioGroup1->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : botoes) {
        if (b->objectName().endsWith(QLatin1String("_0")))
            b->setText(tr("Estoque"));
        else if (b->objectName().endsWith(QLatin1String("_1")))
            b->setText(tr("Aplicação Direta"));
    }
    lblEmpresa->setText(tr("Empresa"));
    lblMaterial->setText(tr("Material"));
    lblFamilia->setText(tr("Familia"));
    lblGrupo->setText(tr("Grupo"));
    lblUnidade->setText(tr("Und."));
    lblQtde->setText(tr("Qtde"));
    lblMarca->setText(tr("Marca"));
    lblPrevisao->setText(tr("Prev. Entrega"));
    DBCheckBox1->setText(tr("Prioridade Compra?"));
    lblObservacao->setText(tr("Observação"));
    lblUsoInterno->setText(tr("Uso Interno"));
    lblSolicitante->setText(tr("Solicitante"));
    lblAlmox->setText(tr("Almoxarifado"));
    lblOrdemServico->setText(tr("Ordem Serviço"));
    gbClassificacao->setTitle(tr("Classificação Consumo"));
    lblObjetoCusto->setText(tr("Objeto Custo"));
    // The account label names an accounting account under the unified chart and an empenho
    // otherwise. AtualizaClassificacao sets it again once FormShow has read the chart setting.
    lblEmpenho->setText(planoContasUnificado ? tr("Conta Contábil") : tr("Empenho"));
    gbEstoque->setTitle(tr("Estoque"));
    gbConsumo->setTitle(tr("Consumo"));
    gbPendencias->setTitle(tr("Pendências"));
    // Must keep the order in which montaIndicadores created the figures: stock, consumption, then
    // pending.
    const QString rotulos[] = {tr("Atual"),        tr("Mínimo"),         tr("Máximo"),
                               tr("Mês atual"),    tr("Mês anterior"),   tr("Consumo Médio"),
                               tr("Solicitações Pendentes"), tr("Ordens Pendentes"),
                               tr("Preço da última compra")};
    for (size_t i = 0; i < m_rotulosIndicadores.size(); ++i)
        m_rotulosIndicadores[i]->setText(rotulos[i]);
    B_SolicitacoesPendentes->setToolTip(tr("Solicitações Pendentes"));
    if (Anexos)
        Anexos->retranslateUi();
}

// ---- showing ---------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::FormShow()
{
    // The configuration is read again on every show, so a change takes effect at the next opening.
    config = sol::Configuracao::le();
    // The list window's situacao 'N' marks a new request; any other value means an existing row.
    const bool novo = m_lista->situacao == QLatin1String("N");

    // A new request is always open for typing, whatever the last one was.
    if (novo)
        HabilitaEdicao(true);

    // 1. The date first, on the general tab; editable by configuration.
    PageControl1->setCurrentWidget(TabGeral);
    // A nonzero dataSolicitacaoCompra lets the user type the date; otherwise the date is read-only
    // and greyed.
    const bool dataEditavel = config.dataSolicitacaoCompra != 0;
    AdrockDBDateTimeEdit1->setReadOnly(!dataEditavel);
    AdrockDBDateTimeEdit1->setStyleSheet(dataEditavel ? QString()
                                                      : QStringLiteral("background-color: silver;"));

    // 2. Names of the codes.
    auto nomeDe = [](const QVariant &codigo, const char *tabela, const char *coluna, const char *chave) {
        // A code of zero shows no name and runs no lookup.
        return db::integerOf(codigo) == 0 ? QString()
                                    : korva::BuscaValor(QString::fromLatin1(tabela), QString::fromLatin1(coluna),
                                                        QString::fromLatin1(chave), db::integerOf(codigo))
                                          .toString();
    };
    Label8->setText(nomeDe(valor("codigo_empresa"), "KORVA_FIS.EMPRESA", "Razao_social", "codigo_empresa"));
    Label17->setText(nomeDe(valor("codigo_objeto_custo_orcamento"), "KORVA_GER.OBJETO_CUSTO", "descricao",
                            "codigo_objeto_custo"));
    // The account code is text, so it is tested for null rather than for zero.
    Label18->setText(db::isNull(valor("codigo_empenho"))
                         ? QString()
                         : korva::BuscaValor(QStringLiteral("KORVA_GER.EMPENHO"), QStringLiteral("descricao"),
                                             QStringLiteral("codigo_empenho"), valor("codigo_empenho"))
                               .toString());
    Label21->setText(nomeDe(valor("codigo_funcionario"), "KORVA_RH.FUNCIONARIO", "nome", "codigo_funcionario"));
    // The service order's name comes from the row's own descricao_ordem_servico field, which
    // edtOrdemServicoExit fills.
    txtOrdemServico->setText(db::integerOf(valor("sequencial_ordem_servico")) == 0
                                 ? QString()
                                 : valor("descricao_ordem_servico").toString());
    lblAlmoxarifado->setText(nomeDe(valor("codigo_almoxarifado"), "KORVA_MAT.V_ALMOXARIFADO", "NOME",
                                    "CODIGO_ALMOXARIFADO"));
    // The material name comes from the row, not from a lookup.
    Label16->setText(valor("material").toString());

    // 3. A new row starts without service order until it is direct application.
    if (novo) {
        edtOrdemServico->setEnabled(false);
        btnOrdemServico->setEnabled(false);
    }

    // 4. A new request gets its number, year, form and date.
    if (!novo) {
        // An existing request keeps its type.
        AdrockDBRadioGroup1->setEnabled(false);
    } else {
        // A new row always gets a fresh number here, unlike B_NovoClick, which keeps a number
        // already set.
        preparaNovaSolicitacao(false);
    }

    // 5. Figures.
    AtualizaIndicadores(valor("codigo_material").toString());

    // 6. A request in a purchase process keeps its material and quantity.
    const bool emProcesso = !novo && db::integerOf(valor("numero_processo")) != 0;
    // A request with a nonzero process number keeps its material and quantity.
    DBEdit2->setEnabled(!emProcesso);
    DBEdit3->setEnabled(!emProcesso);
    SpeedButton6->setEnabled(!emProcesso);

    // 7. An approved request can only be looked at.
    if (!novo) {
        // Approval 'S' locks every field. Otherwise editing is open, and the account field follows
        // the login's permission.
        if (valor("aprovado").toString() == QLatin1String("S")) {
            HabilitaEdicao(false);
        } else {
            HabilitaEdicao(true);
            VerificaPermissaoEmpenho();
        }
    }

    // 8. The company.
    if (config.utilizaReplicacaoDados != 1) {
        // Without replication the company is always editable; with it, only on a new request.
        DBEdit1->setEnabled(true);
    } else {
        DBEdit1->setEnabled(novo);
        b_Empresa->setEnabled(novo);
    }

    // 9. Chart of accounts, classification and height.
    planoContasUnificado = config.planoContasUnificado;
    // Needs planoContasUnificado, which is set just above. The record may call
    // aplicaEstadoObjetoCusto back to lock or free the cost object field.
    if (!novo && planoContasUnificado)
        registro().verifica_conta_contabil(valor("codigo_empenho"));
    // Runs after the chart and, for a new row, the type are set, because both decide whether the
    // classification box shows.
    AtualizaClassificacao();
    // Existing rows only: a new one keeps the service order fields disabled from step 3 until the
    // user picks a type.
    if (!novo)
        AdrockDBRadioGroup1Click();

    // 10. Attachments of the request.
    Anexos->abre();

    // The base class's show runs after every field is set. Focus then goes to the company on a new
    // replicated request, to the type on any other new one, and to the date on an existing one.
    TF_DetailGrid2::FormShow();
    if (novo && config.utilizaReplicacaoDados == 1)
        DBEdit1->setFocus();
    else if (novo)
        AdrockDBRadioGroup1->setFocus();
    else
        AdrockDBDateTimeEdit1->setFocus();
}

// Starts a new request on the row: type stock, year and date of now, form 1. With numeroSoSeVazio
// false it always draws the next number from the sequence; with true it draws one only when the
// row has none. Clearing m_materialDaPrevisao makes the next material exit compute the delivery
// forecast again.
void TF_Detalhe_Solicitacao_Compra2_Novo::preparaNovaSolicitacao(bool numeroSoSeVazio)
{
    define("tipo", sol::Estoque);
    AdrockDBRadioGroup1->setEnabled(true);
    AdrockDBRadioGroup1->refresh();
    if (!numeroSoSeVazio || db::isNull(valor("numero_solicitacao")))
        define("numero_solicitacao", korva::ProximoSequencial(QStringLiteral("KORVA_MAT.SQ_SOLICITACAO_COMPRA")));
    const QDateTime agora = QDateTime::currentDateTime();
    define("ano_solicitacao", agora.date().year());
    define("forma", 1);
    define("data", agora);
    m_materialDaPrevisao = QVariant();
    // The check box mirrors the row's priority and is checked only when it is 1.
    DBCheckBox1->setChecked(db::integerOf(valor("prioridade")) == 1);
}

// Shows or hides the classification box and resizes the window. Example: a box whose hint is 90
// pixels high gives 660 when shown and 570 when hidden.
void TF_Detalhe_Solicitacao_Compra2_Novo::AtualizaClassificacao()
{
    const bool mostra = classificacaoVisivel();
    lblEmpenho->setText(planoContasUnificado ? tr("Conta Contábil") : tr("Empenho"));
    gbClassificacao->setVisible(mostra);
    const int altura = gbClassificacao->sizeHint().height();
    resize(width(), mostra ? alturaComClassificacao : alturaComClassificacao - altura);
}

// Passes the chart setting and the row's type to sol::ClassificacaoVisivel. When it is false, the
// cost object and account exit checks skip themselves, and so does the save's account rule.
bool TF_Detalhe_Solicitacao_Compra2_Novo::classificacaoVisivel() const
{
    return sol::ClassificacaoVisivel(planoContasUnificado, db::integerOf(valor("tipo")));
}

// Enables or disables every data field and search button. The number and year are not touched, the
// search button named B_VisualizaAnexo keeps its state, and Sair and Novo end up enabled either
// way.
void TF_Detalhe_Solicitacao_Compra2_Novo::HabilitaEdicao(bool habilitar)
{
    const auto edits = findChildren<korva::DBEdit *>();
    for (korva::DBEdit *e : edits)
        if (e != DBEdit7 && e != DBEdit8)
            e->setEnabled(habilitar);
    AdrockDBDateTimeEdit1->setEnabled(habilitar);
    AdrockDBDateTimeEdit2->setEnabled(habilitar);
    for (korva::DBMemo *m : findChildren<korva::DBMemo *>())
        m->setEnabled(habilitar);
    for (korva::DBCheckBox *c : findChildren<korva::DBCheckBox *>())
        c->setEnabled(habilitar);
    AdrockDBRadioGroup1->setEnabled(habilitar);
    const auto botoes = findChildren<QPushButton *>();
    for (QPushButton *b : botoes)
        if (b->property("speedButton").toBool() && b->objectName() != QLatin1String("B_VisualizaAnexo"))
            b->setEnabled(habilitar);
    B_Sair->setEnabled(true);
    B_Novo->setEnabled(true);
}

// The account field, its search button, its label and its name are enabled only when the login's
// employee row has alterar_empenho_solicit_compra = 1. No employee row disables them all.
void TF_Detalhe_Solicitacao_Compra2_Novo::VerificaPermissaoEmpenho()
{
    auto f = abre(sol::sql::permissaoEmpenho,
                  {{"username", korva::UsuarioAtual()}});
    const bool pode = !f->isEmpty() && db::integerOf(f->field(0).value()) == 1;
    DBEdit14->setEnabled(pode);
    SpeedButton5->setEnabled(pode);
    lblEmpenho->setEnabled(pode);
    Label18->setEnabled(pode);
}

// Called right after a type click, once the value is written. If the material is for direct
// application and not of kind 'S', a row still typed 1 while editing is switched to direct
// application with a message. An unset material or an unknown code changes nothing.
void TF_Detalhe_Solicitacao_Compra2_Novo::VerificaTipoAplicacao()
{
    const QVariant material = valor("codigo_material");
    if (db::isNull(material))
        return;
    auto m = abre(sol::sql::tipoAplicacaoMaterial,
                  {{"m", db::integerOf(material)}});
    if (m->isEmpty())
        return;
    const bool direta = db::integerOf(m->field(0).value()) == 1;
    const bool servico = m->field(1).asString() == QLatin1String("S");
    if (!servico && direta && db::integerOf(valor("tipo")) == 1 && linha().isEditing()) {
        define("tipo", sol::AplicacaoDireta);
        AdrockDBRadioGroup1->refresh();
        AdrockDBRadioGroup1->setFocus();
        korva::Aviso(tr("Para o material informado, o tipo de Aplicação deve ser Direta."), this);
    }
}

// The classification box follows the type even when the group is disabled; only an enabled group
// drives the service order fields. Leaving direct application clears a set service order and its
// name.
void TF_Detalhe_Solicitacao_Compra2_Novo::AdrockDBRadioGroup1Click()
{
    AtualizaClassificacao();
    if (!AdrockDBRadioGroup1->isEnabled())
        return;
    const bool direta = db::integerOf(valor("tipo")) == sol::AplicacaoDireta;
    edtOrdemServico->setEnabled(direta);
    btnOrdemServico->setEnabled(direta);
    if (!direta && linha().isEditing()) {
        if (!db::isNull(valor("sequencial_ordem_servico")))
            define("sequencial_ordem_servico", QVariant());
        txtOrdemServico->clear();
    }
}

// Applies the state the record computed for the cost object. The field becomes read-only and its
// search disabled when it is not editable, and the name changes only when the state asks for it.
void TF_Detalhe_Solicitacao_Compra2_Novo::aplicaEstadoObjetoCusto(const sol::EstadoObjetoCusto &estado)
{
    DBEdit12->setReadOnly(!estado.editavel);
    SpeedButton4->setEnabled(estado.editavel);
    if (estado.trocaDescricao)
        Label17->setText(estado.descricao);
}

// The argument is ignored: sol::Indicadores::le reads the figures from the row itself. The nine
// labels follow the order of its texts, and the pending button shows only when it reports pending
// requests.
void TF_Detalhe_Solicitacao_Compra2_Novo::AtualizaIndicadores(const QString &)
{
    const sol::Indicadores ind = sol::Indicadores::le(linha());
    QLabel *const paineis[] = {stEstoqueInicial,  stEstoqueMinimo,     stEstoqueMaximo,
                               stConsumoAtual,    stConsumoAnterior,   stConsumoTrimestral,
                               stSolicitacoesPendentes, stOrdensPendentes, stPrecoUltimaCompra};
    for (size_t i = 0; i < ind.textos.size(); ++i)
        paineis[i]->setText(ind.textos[i]);
    B_SolicitacoesPendentes->setVisible(ind.temSolicitacoesPendentes());
}

// Opens, as a modal dialog, the pending requests for this material, company and warehouse, and
// deletes the dialog on return. A null date is passed as an invalid QDate.
void TF_Detalhe_Solicitacao_Compra2_Novo::B_SolicitacoesPendentesClick()
{
    auto janela = std::make_unique<TF_SolicitacoesPendentes>(this);
    const QVariant data = valor("data");
    janela->atualiza_Grid(valor("codigo_material"), valor("codigo_empresa"), valor("codigo_almoxarifado"),
                          db::isNull(data) ? QDate() : linha().field(QStringLiteral("data")).asDate(),
                          valor("ano_solicitacao"), valor("numero_solicitacao"));
    janela->exec();
}

// ---- exit checks ----------------------------------------------------------------------------

template <typename F> void TF_Detalhe_Solicitacao_Compra2_Novo::refocando(QWidget *campo, F f)
{
    // Runs a check. When it aborts with SilentAbort, focus returns to the field if the field can
    // take it, and the abort is rethrown so the caller stops too.
    try {
        f();
    } catch (const korva::SilentAbort &) {
        if (campo->isEnabled() && campo->isVisible())
            campo->setFocus();
        throw;
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit2Exit()
{
    // Checks the material and refreshes everything that depends on it: names, account, cost
    // object, figures and the delivery forecast.
    const QVariant material = valor("codigo_material");
    const bool novo = linha().state() == db::DataSetState::Insert;
    // The forecast follows the material when the material changes; checking
    // the same material again (as saving does) keeps what the user typed.
    const bool outroMaterial = db::integerOf(material) != db::integerOf(m_materialDaPrevisao);
    // An emptied material clears a new row's forecast only when a different material had set it,
    // and then forgets the remembered material.
    if (db::isNull(material)) {
        if (novo && outroMaterial && !db::isNull(valor("previsao_entrega")))
            define("previsao_entrega", QVariant());
        m_materialDaPrevisao = QVariant();
        return;
    }
    refocando(DBEdit2, [&] {
        const qlonglong codigo = db::integerOf(material);
        // 1. The rules of the material itself, as every save checks them:
        // not blocked, its identification allows buying it, its group is active.
        sol::SolicitacaoCompra::verificaMaterial(material, this);
        // 2. A material this user may request here.
        auto solicitavel = abre(sol::sql::materialSolicitavel,
                                {{"CODIGO_MATERIAL", codigo},
                                 {"TIPO", db::integerOf(valor("tipo"))},
                                 {"CODIGO_ALMOXARIFADO", db::integerOf(valor("codigo_almoxarifado"))}});
        // No row for this material, type and warehouse. The message depends on whether the
        // configuration uses write-offs.
        if (solicitavel->isEmpty()) {
            korva::Erro(config.utilizaBaixa
                            ? tr("Material não cadastrado para o almoxarifado informado ou não Existente !")
                            : tr("Material não Existente !"),
                        this);
            korva::Abort();
        }
        // 3. Of a group the user may request.
        if (abre(sol::sql::validacaoGrupo, {{"CODIGO_MATERIAL", codigo}})->isEmpty()) {
            korva::Erro(tr("Usuário conectado não tem permissão para solicitar compra deste Material. "
                           "Verificar permissão \"Solicitar Compra\" no cadastro de grupos de Família! !"),
                        this);
            korva::Abort();
        }
        // One lookup gives all the material's settings used below, and f reads a column of it by
        // name.
        auto m = abre(sol::sql::materialDoCampo, {{"CODIGO_MATERIAL", codigo}});
        auto f = [&m](const char *nome) { return m->field(QString::fromLatin1(nome)).value(); };
        // 4. A standard warehouse.
        if (db::isNull(f("codigo_almoxarifado"))) {
            korva::Erro(tr("ATENÇÃO: O Material informado não possui um estoque padrão cadastrado !"), this);
            korva::Abort();
        }
        // 5. The typed warehouse holds it.
        if (db::integerOf(valor("codigo_almoxarifado")) != 0)
            sol::ValidaAlmoxarifado(valor("codigo_almoxarifado"), valor("codigo_empresa"), material, this);
        // 6. The account of the material when there is only one (or for stock).
        const bool estoque = db::integerOf(valor("tipo")) == sol::Estoque;
        // Counts only the accounts the group lists, not the group's own account.
        const qlonglong contasGrupo = db::integerOf(
            abre(sol::sql::contasDoGrupo,
                 {{"F", db::integerOf(f("codigo_familia"))}, {"G", db::integerOf(f("codigo_grupo"))}})
                ->field(0)
                .value());
        // Example: a group listing no accounts, or any stock request, fetches the allowed
        // accounts. A direct request whose group lists two fetches nothing and leaves the account
        // to the user.
        if (contasGrupo == 0 || estoque) {
            const auto contas = sol::ContasPermitidas(valor("codigo_empresa"), f("codigo_familia"),
                                                      f("codigo_grupo"), material);
            // A single allowed account is taken as is. A stock request takes the first one even
            // among several, and DBEdit14Exit then checks it.
            if (!contas.empty() && (contas.size() == 1 || estoque)) {
                define("codigo_empenho", contas.front().codigo);
                DBEdit14Exit();
            }
        }
        // 7. The cost object.
        DBEdit12Exit();
        // 8. Stock requests take stock materials only.
        if (estoque && db::integerOf(f("aplicacao_direta")) == 1) {
            korva::Erro(tr("Material imcompatível com o tipo de solicitação!") + QLatin1Char('\n')
                            + tr("Para o tipo de soliticação ESTOQUE, somente serão aceitos materiais de estoque."),
                        this);
            // The type rule runs after the account and cost object are filled, so those writes
            // stay in the row when it aborts.
            korva::Abort();
        }
        // 9. Names.
        define("material", f("nome"));
        define("familia", f("familia"));
        define("grupo", f("grupo"));
        define("unidade_medida", f("unidade"));
        Label16->setText(f("nome").toString());
        // 12. Figures.
        AtualizaIndicadores(QString::number(codigo));
        // 13. Delivery forecast of a new request.
        if (novo && outroMaterial) {
            // Remembered so that a later exit with the same material leaves the forecast alone.
            m_materialDaPrevisao = material;
            if (config.utilizaLeadTime) {
                // Example: a date of 10 March with a 15-day lead time gives 25 March, and the
                // forecast field is then locked. Without lead time the forecast is cleared for the
                // user to type.
                const QDate data = linha().field(QStringLiteral("data")).asDate();
                define("previsao_entrega", data.isValid() ? QVariant(data.addDays(db::integerOf(f("lead_time"))))
                                                          : QVariant());
                AdrockDBDateTimeEdit2->setEnabled(false);
            } else {
                AdrockDBDateTimeEdit2->setEnabled(true);
                define("previsao_entrega", QVariant());
            }
        }
    });
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit13Exit()
{
    const QVariant almoxarifado = valor("codigo_almoxarifado");
    // An emptied warehouse only clears its name.
    if (db::isNull(almoxarifado)) {
        lblAlmoxarifado->clear();
        return;
    }
    refocando(DBEdit13, [&] {
        const QVariant nome = korva::BuscaValor(QStringLiteral("KORVA_MAT.V_ALMOXARIFADO"), QStringLiteral("NOME"),
                                                QStringLiteral("CODIGO_ALMOXARIFADO"), db::integerOf(almoxarifado));
        // For an unknown or inactive warehouse, the code is cleared before the abort.
        if (db::isNull(nome)) {
            korva::Aviso(tr("Almoxarifado não cadastrado ou inativo no Sistema!"), this);
            define("codigo_almoxarifado", QVariant());
            lblAlmoxarifado->clear();
            korva::Abort();
        }
        lblAlmoxarifado->setText(nome.toString());
        // When a material is set, the warehouse must also hold it.
        if (!db::isNull(valor("codigo_material")))
            sol::ValidaAlmoxarifado(almoxarifado, valor("codigo_empresa"), valor("codigo_material"), this);
    });
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit12Exit()
{
    const QVariant objeto = valor("codigo_objeto_custo_orcamento");
    // Skipped when there is no cost object or the classification box is hidden.
    if (db::isNull(objeto) || !classificacaoVisivel())
        return;
    refocando(DBEdit12, [&] {
        auto o = abre(sol::sql::objetoCusto,
                      {{"c", db::integerOf(objeto)}});
        if (o->isEmpty()) {
            korva::Erro(tr("Objeto de Custo Inexistente !"), this);
            Label17->clear();
        } else {
            Label17->setText(o->field(0).asString());
        }
        // An unknown cost object shows both messages, the missing one and then the inactive one,
        // and aborts. A known one aborts only when ATIVO is 0.
        if (o->isEmpty() || db::integerOf(o->field(1).value()) == 0) {
            korva::Aviso(tr("Objeto de Custo não esta Ativo!!"), this);
            korva::Abort();
        }
    });
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit14Exit()
{
    // The account is text and is trimmed before use; a blank account or a hidden box skips the
    // check.
    const QString conta = valor("codigo_empenho").toString().trimmed();
    if (conta.isEmpty() || !classificacaoVisivel())
        return;
    refocando(DBEdit14, [&] {
        auto e = abre(sol::sql::empenho,
                      {{"c", conta}});
        // 1. It exists.
        if (e->isEmpty()) {
            korva::Erro(planoContasUnificado ? tr("Conta contábil inexistente !") : tr("Empenho Inexistente !"),
                        this);
            Label18->clear();
            korva::Abort();
        }
        // The name is shown before the activity test, so an inactive account still shows it.
        Label18->setText(e->field(0).asString());
        // Under the unified chart the record checks the account, and it may adjust the cost object
        // field through aoVerificarConta.
        if (planoContasUnificado)
            registro().verifica_conta_contabil(conta);
        // 2. It is active.
        if (db::integerOf(e->field(1).value()) == 0) {
            korva::Aviso(tr("Empenho Desativado!!"), this);
            korva::Abort();
        }
        auto m = abre(sol::sql::familiaGrupoNomeMaterial,
                      {{"m", db::integerOf(valor("codigo_material"))}});
        // When no material row is found, family and group stay null.
        const QVariant familia = m->isEmpty() ? QVariant() : m->field(0).value();
        const QVariant grupo = m->isEmpty() ? QVariant() : m->field(1).value();
        if (!planoContasUnificado) {
            // 3. The group's account brings its cost object.
            auto goe = abre(sol::sql::objetoCustoContaGrupo,
                            {{"f", db::integerOf(familia)}, {"g", db::integerOf(grupo)}, {"c", conta}});
            // The group's cost object for this account is taken only when the row has none yet,
            // and is then checked.
            if (!goe->isEmpty() && !goe->field(0).isNull() && db::isNull(valor("codigo_objeto_custo_orcamento"))) {
                define("codigo_objeto_custo_orcamento", goe->field(0).value());
                DBEdit12Exit();
            }
        } else if (db::integerOf(valor("tipo")) == sol::AplicacaoDireta) {
            // 4. An account the material admits.
            const QVariant material = valor("codigo_material");
            // The account is tested against the allowed list narrowed to it, and only a miss
            // fetches the full list. The message then depends on that list: it is empty, its first
            // row is flagged '0' because the group offers none, or the group's accounts leave this
            // one out.
            if (sol::ContasPermitidas(valor("codigo_empresa"), familia, grupo, material, conta).empty()) {
                const auto todas = sol::ContasPermitidas(valor("codigo_empresa"), familia, grupo, material);
                if (todas.empty()) {
                    korva::Aviso(tr("Código conta contábil informado não existe"), this);
                } else if (todas.front().mensagem != QLatin1String("1")) {
                    korva::Aviso(tr("Conta contábil inválida para esta empresa"), this);
                } else {
                    const QString nomeGrupo =
                        korva::BuscaValor(QStringLiteral("KORVA_MAT.GRUPO"), QStringLiteral("nome"),
                                          QStringLiteral("codigo_grupo"), db::integerOf(grupo),
                                          QStringLiteral("codigo_familia = %1").arg(db::integerOf(familia)))
                            .toString();
                    korva::Aviso(tr("Conta contábil inválida para o material informado (Material: %1).")
                                         .arg(m->isEmpty() ? QString() : m->field(2).asString())
                                     + QLatin1Char('\n')
                                     + tr("Só serão permitidas o uso das contas contábeis configuradas na aba "
                                          "\"Consumo\" do cadastro do grupo deste material(Grupo: %1).")
                                           .arg(nomeGrupo),
                                 this);
                }
                // Any miss clears the name and aborts.
                Label18->clear();
                korva::Abort();
            }
        }
    });
}

// There is no early return, so an empty company gets the permission warning and aborts just like a
// company the login has no permission for.
void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit1Exit()
{
    const QVariant empresa = valor("codigo_empresa");
    refocando(DBEdit1, [&] {
        // The lookup adds korva.permissao_empresa, so a company outside the login's permission
        // reads as missing.
        const QVariant nome = db::isNull(empresa)
                                  ? QVariant()
                                  : korva::BuscaValor(QStringLiteral("korva_fis.empresa"),
                                                      QStringLiteral("Razao_social"),
                                                      QStringLiteral("codigo_empresa"), db::integerOf(empresa),
                                                      QStringLiteral("korva.permissao_empresa(codigo_empresa) = 1"));
        if (db::isNull(nome)) {
            korva::Aviso(tr("Usuário não tem Permissão para esta Empresa! - Verifique!"), this);
            Label8->clear();
            korva::Abort();
        }
        Label8->setText(nome.toString());
    });
}

void TF_Detalhe_Solicitacao_Compra2_Novo::DBEdit11Exit()
{
    const QVariant funcionario = valor("codigo_funcionario");
    // An emptied requester only clears its name.
    if (db::isNull(funcionario)) {
        Label21->clear();
        return;
    }
    refocando(DBEdit11, [&] {
        const QVariant nome = korva::BuscaValor(QStringLiteral("KORVA_RH.FUNCIONARIO"), QStringLiteral("nome"),
                                                QStringLiteral("codigo_funcionario"), db::integerOf(funcionario));
        if (db::isNull(nome)) {
            korva::Erro(tr("Funcionário Inexistente !"), this);
            Label21->clear();
            korva::Abort();
        }
        Label21->setText(nome.toString());
    });
}

void TF_Detalhe_Solicitacao_Compra2_Novo::edtOrdemServicoExit()
{
    const QVariant ordem = valor("sequencial_ordem_servico");
    if (db::isNull(ordem)) {
        txtOrdemServico->clear();
        return;
    }
    refocando(edtOrdemServico, [&] {
        auto os = abre(sol::sql::ordemServicoAberta,
                       {{"s", db::integerOf(ordem)}});
        // Only open orders are found: closed or pre-closed ones read as missing.
        if (os->isEmpty()) {
            korva::Erro(tr("Ordem de Serviço Inexistente ou Encerrada!"), this);
            txtOrdemServico->clear();
            korva::Abort();
        }
        txtOrdemServico->setText(os->field(0).asString());
        // The description is kept in the row, where FormShow reads it at the next opening.
        define("descricao_ordem_servico", os->field(0).value());
    });
}

// ---- codes typed where numbers go -------------------------------------------------------------

bool TF_Detalhe_Solicitacao_Compra2_Novo::eventFilter(QObject *watched, QEvent *event)
{
    // Only DBEdits of this window are filtered; every other event goes to the base class's filter.
    auto *edit = qobject_cast<korva::DBEdit *>(watched);
    if (edit && edit->window() == this) {
        if (event->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            // Losing focus to a popup or to another application does not count as leaving, so no
            // check runs then.
            const bool saindo = reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
            if (saindo && !edit->isReadOnly()) {
                bool recusado = false;
                // The flag is set before the abort is rethrown into runGuarded, so the filter
                // still knows the field was refused.
                korva::runGuarded([&] {
                    try {
                        verificaCodigosDigitados(edit);
                    } catch (const korva::SilentAbort &) {
                        recusado = true;
                        throw;
                    }
                });
                // Returning true swallows the focus-out event itself.
                if (recusado)
                    return true; // the text stays for the user to correct; nothing was written
            }
        } else if (event->type() == QEvent::KeyPress
                   && static_cast<QKeyEvent *>(event)->key() == Qt::Key_F3) {
            // F3 presses the field's search button, while it is enabled.
            auto *b = qobject_cast<QPushButton *>(edit->property("korvaPesquisa").value<QObject *>());
            // With a disabled or missing button, F3 passes on to the base class's filter.
            if (b && b->isEnabled()) {
                b->click();
                return true;
            }
        }
    }
    return TF_DetailGrid2::eventFilter(watched, event);
}

// Given a field, checks just that one. Given none, checks every enabled, writable DBEdit of the
// window and stops at the first refused.
void TF_Detalhe_Solicitacao_Compra2_Novo::verificaCodigosDigitados(korva::DBEdit *somente)
{
    const auto edits = somente ? QList<korva::DBEdit *>{somente} : findChildren<korva::DBEdit *>();
    for (korva::DBEdit *e : edits) {
        if (e->isReadOnly() || !e->isEnabled())
            continue;
        const QString texto = e->text();
        QString recusa;
        // Code fields must pass sol::CodigoValido, and the quantity field must parse as a user
        // number when it is not blank. Example: 'abc' typed as a quantity is refused, while a
        // blank quantity passes here.
        if (e->property("korvaCodigo").toBool() && !sol::CodigoValido(texto))
            recusa = tr("\"%1\" não é um código válido. Informe somente números.").arg(texto.trimmed());
        else if (e == DBEdit3 && !texto.trimmed().isEmpty() && !db::parseUserNumber(texto))
            recusa = tr("\"%1\" não é uma quantidade válida.").arg(texto.trimmed());
        if (recusa.isEmpty())
            continue;
        korva::Erro(recusa, this);
        if (e->isVisible())
            e->setFocus();
        korva::Abort();
    }
}

// ---- saving ------------------------------------------------------------------------------------

void TF_Detalhe_Solicitacao_Compra2_Novo::Grava()
{
    // Typed codes are checked before the base class writes the row, so a refused text stops the
    // save.
    verificaCodigosDigitados();
    TF_DetailGrid2::Grava();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::verificaContaESolicitante()
{
    // The focused control's text goes into the row first, so the checks below read what is on
    // screen.
    if (QWidget *w = focusWidget()) {
        if (korva::DataAware *da = korva::dataAware(w))
            da->updateRecord();
        w->clearFocus();
    }
    // The account is required only while the classification box shows.
    if (classificacaoVisivel() && valor("codigo_empenho").toString().trimmed().isEmpty()) {
        korva::Erro(tr("É necessário informar o Empenho !"), this);
        if (DBEdit12->isEnabled())
            DBEdit12->setFocus();
        korva::Abort();
    }
    if (db::isNull(valor("codigo_funcionario"))) {
        korva::Erro(tr("Precisa digitar Solicitante !"), this);
        if (DBEdit11->isEnabled())
            DBEdit11->setFocus();
        korva::Abort();
    }
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_GravaClick()
{
    // The order matters: typed codes, then the base class's pending exit checks, then the account
    // check when an account is typed, or else the material check.
    verificaCodigosDigitados();
    ExecutaOnExit();
    // 1. The account's check when one is typed, else the material's.
    if (!valor("codigo_empenho").toString().trimmed().isEmpty())
        DBEdit14Exit();
    else
        DBEdit2Exit();
    // 2. and 3. The delivery forecast.
    const QDate previsao = valor("previsao_entrega").toDate();
    // A missing forecast, or one that is not a valid date, aborts.
    if (db::isNull(valor("previsao_entrega")) || !previsao.isValid()) {
        korva::Erro(tr("Atenção! A Previsão de Entrega deve ser preenchida. Por favor, verifique!"), this);
        korva::Abort();
    }
    const QDate data = linha().field(QStringLiteral("data")).asDate();
    // Example: a date of 10 March with a forecast of 9 March aborts, while a forecast on the same
    // day passes.
    if (data.isValid() && previsao < data) {
        korva::Aviso(tr("A data de solicitação (%1)\nnão pode ser maior do que a\ndata prevista para entrega (%2).")
                         .arg(db::formatDate(data), db::formatDate(previsao)),
                     this);
        korva::Abort();
    }
    // 4. Account and requester, then the save.
    verificaContaESolicitante();
    Grava();
    // accept runs only when nothing above has aborted.
    accept();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_NovoClick()
{
    // Saves the current request, then starts a new one in the same dialog.
    verificaCodigosDigitados();
    ExecutaOnExit();
    // 1.
    if (!valor("codigo_empenho").toString().trimmed().isEmpty())
        DBEdit14Exit();
    else
        DBEdit2Exit();
    AtualizaIndicadores(valor("codigo_material").toString());
    // 2.
    verificaContaESolicitante();
    // 3. Save, and a new row.
    m_lista->situacao = QStringLiteral("N");
    // Writes the forecast editor's value into the row before saving.
    AdrockDBDateTimeEdit2->updateRecord();
    AdrockDBRadioGroup1->setEnabled(true);
    SpeedButton6->setEnabled(true);
    Grava();
    Novo();
    if (OnShow) {
        // The handler is copied before the call, so it still runs whole even if it replaces
        // OnShow.
        auto handler = OnShow;
        handler();
    }
    // 4. Everything open again for the next request.
    limpaRotulos();
    // Every control of the tab is enabled again, and then the listed ones explicitly.
    korva::HabilitaControles(TabGeral, true);
    for (QWidget *w : std::initializer_list<QWidget *>{B_Grava, DBEdit2, DBEdit3, DBEdit13, DBEdit5,
                                                       edtOrdemServico, DBEdit1, SpeedButton6,
                                                       btnOrdemServico, b_Empresa})
        w->setEnabled(true);
    // Refreshes the requester's name for whichever employee the new row holds.
    DBEdit11Exit();
    AdrockDBRadioGroup1Click();
    // 5. A number only when the row has none yet.
    preparaNovaSolicitacao(true);
}

int TF_Detalhe_Solicitacao_Compra2_Novo::CriaSolicitacao(db::Query &MTable, const QVariant &CodigoMaterial,
                                                         const QVariant &Quantidade,
                                                         const QVariant &CodigoObjetoCusto,
                                                         const QVariant &CodigoSolicitante)
{
    // Opens the dialog on the caller's table with a new row filled with material, quantity, cost
    // object and requester, and returns the modal result. MainTable is set first so that linha()
    // uses this table from here on.
    MainTable = &MTable;
    if (!MTable.isOpen())
        MTable.open();
    m_lista->situacao = QStringLiteral("N");
    readRights();
    restoreSavedObjects();
    SaveObjectsNow = false;
    // The four values are written after Novo, so they land on the new row.
    Novo();
    MTable.field(QStringLiteral("codigo_material")).setValue(CodigoMaterial);
    MTable.field(QStringLiteral("quantidade")).setValue(Quantidade);
    MTable.field(QStringLiteral("codigo_objeto_custo_orcamento")).setValue(CodigoObjetoCusto);
    MTable.field(QStringLiteral("codigo_funcionario")).setValue(CodigoSolicitante);
    const int r = showModal();
    afterModal();
    return r;
}

void TF_Detalhe_Solicitacao_Compra2_Novo::limpaRotulos()
{
    for (QLabel *l : {Label16, Label17, Label18, Label21})
        l->clear();
}

void TF_Detalhe_Solicitacao_Compra2_Novo::done(int result)
{
    // Pending attachments are posted before the base class closes the dialog.
    if (Anexos)
        korva::runGuarded([this] { Anexos->postaPendente(); });
    TF_DetailGrid2::done(result);
    // Once hidden, the dialog is reset for its next opening: names cleared, and type, material
    // search and editing enabled.
    if (!isVisible()) {
        limpaRotulos();
        AdrockDBRadioGroup1->setEnabled(true);
        SpeedButton6->setEnabled(true);
        HabilitaEdicao(true);
    }
}

// ---- searches ------------------------------------------------------------------------------------

TF_PesquisaGlobal &TF_Detalhe_Solicitacao_Compra2_Novo::pesquisa()
{
    return DialogoPesquisa(this, m_pesquisa);
}

TF_PesquisaGlobal2 &TF_Detalhe_Solicitacao_Compra2_Novo::pesquisa2()
{
    return DialogoPesquisa(this, m_pesquisa2);
}

namespace {
// Puts the chosen value into the field and runs the field's exit check.
void escolhe(korva::DBEdit *edit, const QVariant &escolhido)
{
    // A null choice changes nothing.
    if (db::isNull(escolhido))
        return;
    db::Field *f = edit->field();
    if (!f)
        return;
    // The data source goes into edit, the value is written and shown, and the field's exit check
    // then runs as if the user had left the field.
    edit->dataSource()->edit();
    f->setValue(escolhido);
    edit->refresh();
    if (edit->isEnabled())
        edit->setFocus();
    if (edit->onExit)
        edit->onExit(edit);
}
} // namespace

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton6Click()
{
    // Example: a stock request with warehouse 3 adds AND COALESCE(M.APLICACAO_DIRETA, 0) = 0 AND
    // E.CODIGO_ALMOXARIFADO = 3 to the search.
    QString extra;
    if (db::integerOf(valor("tipo")) == sol::Estoque)
        extra += sol::sql::pesquisaMaterialDeEstoque;
    if (const qlonglong a = db::integerOf(valor("codigo_almoxarifado")); a != 0)
        extra += sol::sql::pesquisaMaterialNoAlmoxarifado.arg(a);
    escolhe(DBEdit2, pesquisa2().Open(sol::sql::pesquisaMaterial.arg(extra), 1, pgWordSearch, 1, 2));
}

void TF_Detalhe_Solicitacao_Compra2_Novo::B_AlmoxarifadoClick()
{
    // Example: company 2 and material 500 search the warehouses of company 2 that hold a stock row
    // of material 500. With material 0, every warehouse of company 2 with an active stock row is
    // listed.
    const qlonglong material = db::integerOf(valor("codigo_material"));
    const QString extra = material != 0 ? sol::sql::pesquisaAlmoxarifadoDoMaterial.arg(material) : QString();
    escolhe(DBEdit13,
            pesquisa2().Open(sol::sql::pesquisaAlmoxarifado.arg(QString::number(db::integerOf(valor("codigo_empresa"))), extra), 2,
                             pgWordSearch, 1, 1));
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton4Click()
{
    // Under the unified chart, an account with more than one cost object limits the search to
    // those. With one or none, the search lists every cost object of the login.
    if (DBEdit12->isEnabled())
        DBEdit12->setFocus();
    QString extra;
    if (planoContasUnificado) {
        const sol::ContaContabil conta = registro().verifica_conta_contabil(valor("codigo_empenho"));
        if (conta.possuiObjetoCusto > 1)
            extra = sol::sql::objetoCustoDaContaFiltro.arg(db::integerOf(conta.codigoContaContabil));
    }
    TF_PesquisaGlobal &p = pesquisa();
    p.Query.close();
    p.Query.setSql(sol::sql::pesquisaObjetoCusto.arg(extra));
    p.Query.setParam(QStringLiteral("USUARIO"), korva::UsuarioAtual());
    // ResultField 2 is the code column, the second one in pesquisaObjetoCusto.
    p.ResultField = 2;
    p.WordSearch = true;
    escolhe(DBEdit12, p.Open());
}

void TF_Detalhe_Solicitacao_Compra2_Novo::SpeedButton5Click()
{
    TF_PesquisaGlobal &p = pesquisa();
    p.Query.close();
    // Without the unified chart, any active financial account can be searched. With it, only the
    // material's allowed accounts are searched, with family and group read fresh and 0 when the
    // material is unknown.
    if (!planoContasUnificado) {
        p.Query.setSql(sol::sql::pesquisaEmpenho);
    } else {
        auto m = abre(sol::sql::familiaGrupoMaterial,
                      {{"m", db::integerOf(valor("codigo_material"))}});
        p.Query.setSql(sol::sql::pesquisaContaPermitida.arg(sol::contasPermitidasSql(false)));
        p.Query.setParam(QStringLiteral("CODIGO_EMPRESA"), db::integerOf(valor("codigo_empresa")));
        p.Query.setParam(QStringLiteral("CODIGO_FAMILIA"), m->isEmpty() ? 0 : db::integerOf(m->field(0).value()));
        p.Query.setParam(QStringLiteral("CODIGO_GRUPO"), m->isEmpty() ? 0 : db::integerOf(m->field(1).value()));
        p.Query.setParam(QStringLiteral("CODIGO_MATERIAL"), db::integerOf(valor("codigo_material")));
    }
    p.ResultField = 2;
    p.WordSearch = true;
    escolhe(DBEdit14, p.Open());
}

void TF_Detalhe_Solicitacao_Compra2_Novo::b_usuarioClick()
{
    // Searches employees by a word of the name; the code is the second column.
    TF_PesquisaGlobal &p = pesquisa();
    p.Query.close();
    p.Query.setSql(sol::sql::pesquisaFuncionario);
    p.ResultField = 2;
    p.WordSearch = true;
    escolhe(DBEdit11, p.Open());
}

void TF_Detalhe_Solicitacao_Compra2_Novo::b_EmpresaClick()
{
    // Only companies the login has permission for are listed.
    escolhe(DBEdit1, pesquisa2().Open(sol::sql::pesquisaEmpresa, 1, pgWordSearch, 1, 2));
}

void TF_Detalhe_Solicitacao_Compra2_Novo::btnOrdemServicoClick()
{
    // Only open service orders are listed, newest first.
    escolhe(edtOrdemServico, pesquisa2().Open(sol::sql::pesquisaOrdemServico, 1, pgWordSearch, 1, 1));
}
