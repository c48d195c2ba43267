/*
 * Lets the buyer add suppliers to a quotation from one of two lists: suppliers suggested for the
 * process, and all suppliers. Each list is a `Lista` that ties together its query, a column box,
 * an operator box, a value box and a grid. A search (button or Enter) or a click on a column title
 * rebuilds that list's SQL from its stored condition and ordering in `abre`. OK, a double-click or
 * Enter in a grid takes the rows selected in the focused list and has the detail window insert
 * each supplier, under a loading cover.
 */
#include "U_CotacaoCompraDetalheParticipante.h"

#include "CotacaoCompraDetalheParticipanteSql.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_Loading.h"

#include "framework/Dialogs.h"
#include "session/exceptions.h"

#include "db/decimal.h"
#include "db/error.h"
#include "db/sqltext.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace psql = korva::quotation::participante;

namespace {

// The value searched as the list compares it: in capitals, a tax number by its digits.
QString valorPesquisado(const QString &digitado, int coluna)
{
    // For example, with the CNPJ column, "12.345/0001-9" becomes "1234500019".
    const QString v = digitado.toUpper();
    return coluna == psql::Cnpj ? TF_CotacaoCompraDetalheParticipante::RetiraString(v) : v;
}

} // namespace

TF_CotacaoCompraDetalheParticipante::TF_CotacaoCompraDetalheParticipante(TF_CotacaoCompraDetalhe *detalhe)
    : TFilter(detalhe), m_detalhe(detalhe)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheParticipante"));
    // OK adds the suppliers before the dialog closes.
    disconnect(B_OK, &QPushButton::clicked, this, nullptr);
    connect(B_OK, &QPushButton::clicked, this, korva::guarded([this](bool) { B_OKClick(); }));

    // The `sugeridos` flag decides which SQL builder `abre` and `pesquisa` use for the list.
    m_sugeridos.query = &Q_Sugerido;
    m_sugeridos.sugeridos = true;
    m_todos.query = &Q_Todos;
    m_todos.sugeridos = false;
    Q_Sugerido.setSql(psql::sqlSugeridos());
    Q_Todos.setSql(psql::sqlTodos());

    auto *layout = new QVBoxLayout(clientArea());
    layout->setContentsMargins(6, 6, 6, 6);
    GroupBox1 = criaPainel(QStringLiteral("GroupBox1"), m_sugeridos, btnPesquisar1, QStringLiteral("1"));
    GroupBox2 = criaPainel(QStringLiteral("GroupBox2"), m_todos, btnPesquisar2, QStringLiteral("2"));
    layout->addWidget(GroupBox1, 1);
    layout->addWidget(GroupBox2, 1);
    // The old widget names are kept as aliases of the widgets `criaPainel` built.
    ComboBox1 = m_sugeridos.coluna;
    ComboBox2 = m_sugeridos.operador;
    Word_Search1 = m_sugeridos.valor;
    DBGrid1 = m_sugeridos.grade;
    ComboBox3 = m_todos.coluna;
    ComboBox4 = m_todos.operador;
    Word_Search2 = m_todos.valor;
    DBGrid2 = m_todos.grade;
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    ComboBox3->setObjectName(QStringLiteral("ComboBox3"));
    ComboBox4->setObjectName(QStringLiteral("ComboBox4"));

    connect(btnPesquisar1, &QPushButton::clicked, this, korva::guarded([this](bool) { PesquisaSugeridos(); }));
    connect(btnPesquisar2, &QPushButton::clicked, this, korva::guarded([this](bool) { PesquisaTodos(); }));

    OnShow = [this] { FormShow(); };
    TF_CotacaoCompraDetalheParticipante::retranslateUi();
}

TF_CotacaoCompraDetalheParticipante::~TF_CotacaoCompraDetalheParticipante()
{
    // The grids go before the queries they show.
    DBGrid1->setQuery(nullptr);
    DBGrid2->setQuery(nullptr);
}

// Builds one search row and one grid for `l`. The button is created through the reference
// `pesquisar`, so the caller's member pointer receives it. The widget names end in `sufixo`, for
// example "Word_Search1".
QGroupBox *TF_CotacaoCompraDetalheParticipante::criaPainel(const QString &nome, Lista &l, QPushButton *&pesquisar,
                                                            const QString &sufixo)
{
    auto *grupo = new QGroupBox(clientArea());
    grupo->setObjectName(nome);
    auto *g = new QGridLayout(grupo);
    l.coluna = new QComboBox(grupo);
    l.operador = new QComboBox(grupo);
    l.valor = new QLineEdit(grupo);
    l.valor->setObjectName(QStringLiteral("Word_Search") + sufixo);
    pesquisar = new QPushButton(grupo);
    pesquisar->setObjectName(QStringLiteral("btnPesquisar") + sufixo);
    // The search button is not auto-default. Enter in the value box is handled by `eventFilter`
    // and runs a search.
    pesquisar->setAutoDefault(false);
    l.operador->setMinimumWidth(110);
    l.coluna->setMinimumWidth(140);
    g->addWidget(l.coluna, 0, 0);
    g->addWidget(l.operador, 0, 1);
    g->addWidget(l.valor, 0, 2);
    g->addWidget(pesquisar, 0, 3);
    g->setColumnStretch(2, 1);

    l.grade = new korva::DataGrid(grupo, QStringLiteral("DBGrid") + sufixo);
    l.grade->setQuery(l.query);
    const std::pair<const char *, int> colunas[] = {
        {"Fornecedor", 75}, {"Razão Social", 300}, {"Nome Fantasia", 170}, {"CNPJ_FORMATADO", 140}};
    for (const auto &[campo, largura] : colunas) {
        korva::GridColumn c;
        // The column name is the grid's name plus the field with its spaces removed, for example
        // "DBGrid1" and "Razão Social" give "DBGrid1RazãoSocial". The field name itself keeps the
        // space, as in the list's SQL.
        c.name = l.grade->objectName() + QString::fromUtf8(campo).remove(u' ');
        c.fieldName = QString::fromUtf8(campo);
        c.width = largura;
        c.readOnly = true;
        l.grade->addColumn(c);
    }
    l.grade->applyColumns();
    l.grade->setReadOnly(true);
    l.grade->view()->setSelectionBehavior(QAbstractItemView::SelectRows);
    l.grade->view()->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l.grade->view()->verticalHeader()->setVisible(false);
    l.grade->view()->horizontalHeader()->setStretchLastSection(true);
    g->addWidget(l.grade, 1, 0, 1, 4);

    // `l` is one of the two `Lista` members, so this pointer stays valid for the dialog's
    // lifetime.
    Lista *lista = &l;
    l.grade->onTitleClick = [this, lista](int coluna) { korva::runGuarded([=, this] { ordena(*lista, coluna); }); };
    connect(l.grade->view(), &QAbstractItemView::doubleClicked, this,
            korva::guarded([this, lista](const QModelIndex &) {
                // Focus moves to the grid first, so that `listaComFoco` picks the list that was
                // double-clicked.
                lista->grade->view()->setFocus();
                B_OKClick();
            }));
    return grupo;
}

QString TF_CotacaoCompraDetalheParticipante::Predicado(const QString &operador, const QString &valor)
{
    return psql::Predicado(operador, valor);
}

QString TF_CotacaoCompraDetalheParticipante::RetiraString(const QString &texto)
{
    // Only the ASCII digits 0–9 are kept. Text without digits gives an empty string.
    QString digitos;
    for (const QChar c : texto)
        if (c >= u'0' && c <= u'9')
            digitos += c;
    return digitos;
}

void TF_CotacaoCompraDetalheParticipante::FormShow()
{
    TFilter::FormShow();
    // Every showing starts both lists on Razão Social with the first operator, no filter and no
    // ordering.
    for (Lista *l : {&m_sugeridos, &m_todos}) {
        l->coluna->setCurrentIndex(psql::RazaoSocial);
        l->operador->setCurrentIndex(0);
        l->condicao.clear();
        l->ordem.clear();
        abre(*l);
    }
    // With the first grid focused, OK acts on the suggested list by default.
    DBGrid1->view()->setFocus();
}

void TF_CotacaoCompraDetalheParticipante::abre(Lista &l)
{
    db::Query &q = *l.query;
    // The SQL text changes with the condition and the ordering, so the query is closed and rebuilt
    // before it opens again.
    q.close();
    q.setSql(l.sugeridos ? psql::sqlSugeridos(l.condicao, l.ordem) : psql::sqlTodos(l.condicao, l.ordem));
    q.setParam(QStringLiteral("ano_processo"), anoProcesso);
    q.setParam(QStringLiteral("numero_processo"), numeroProcesso);
    q.setParam(QStringLiteral("id_cotacao_compra"), idCotacaoCompra);
    // The search parameter is bound only when a condition was built, that is, after a search. A
    // reopen keeps the last search's condition, but reads the value currently in the box.
    if (!l.condicao.isEmpty()) {
        const int coluna = l.coluna->currentIndex();
        QVariant valor = valorPesquisado(l.valor->text(), coluna);
        // A supplier's code compared as a number: a text that is no number matches no code.
        if (!l.sugeridos && coluna == psql::Fornecedor && l.operador->currentIndex() >= 3) {
            bool numero = false;
            // Surrounding spaces are dropped. " 42 " searches 42, while "4a" gives a null value.
            valor.toString().trimmed().toLongLong(&numero);
            valor = numero ? QVariant(valor.toString().trimmed()) : QVariant();
        } else if (l.operador->currentIndex() < 3) {
            // Contendo, Iniciado, Finalizado: the text as typed, % and _ as letters.
            valor = db::likeEscaped(valor.toString());
        }
        // With the suggested list, or another column, and an operator from index 3 on, the value
        // is passed as it was typed (capitals, or digits for CNPJ).
        q.setParam(QStringLiteral("pParametro"), valor);
    }
    q.open();
}

void TF_CotacaoCompraDetalheParticipante::pesquisa(Lista &l)
{
    korva::WaitCursor espera;
    // The operator box lists the same entries in the same order as `operadores()`, so its index
    // picks the operator text. An index outside that list gives an empty string.
    const QString operador = psql::operadores().value(l.operador->currentIndex());
    l.condicao = l.sugeridos ? psql::condicaoSugeridos(l.coluna->currentIndex(), operador)
                             : psql::condicaoTodos(l.coluna->currentIndex(), operador);
    abre(l);
}

void TF_CotacaoCompraDetalheParticipante::PesquisaSugeridos()
{
    pesquisa(m_sugeridos);
}

void TF_CotacaoCompraDetalheParticipante::PesquisaTodos()
{
    pesquisa(m_todos);
}

void TF_CotacaoCompraDetalheParticipante::ordena(Lista &l, int coluna)
{
    // A column with no field behind it leaves the order unchanged.
    const db::Field *f = l.grade->model()->fieldOf(coluna);
    if (!f)
        return;
    korva::WaitCursor espera;
    // The ordering becomes this field's name. The current condition is kept, so the filtered list
    // is reread in the new order.
    l.ordem = f->name();
    abre(l);
}

TF_CotacaoCompraDetalheParticipante::Lista &TF_CotacaoCompraDetalheParticipante::listaComFoco()
{
    QWidget *foco = focusWidget();
    // Focus inside the first grid means the suggested list. Any other focus, or none, means the
    // list of all suppliers.
    return foco && DBGrid1->isAncestorOf(foco) ? m_sugeridos : m_todos;
}

void TF_CotacaoCompraDetalheParticipante::B_OKClick()
{
    Lista &l = listaComFoco();
    QModelIndexList linhas = l.grade->view()->selectionModel()->selectedRows();
    if (linhas.isEmpty()) {
        korva::Erro(tr("Selecione pelo menos um Fornecedor"), this);
        return;
    }
    // The rows are sorted by position so that suppliers are added in the order the grid shows,
    // whatever order they were selected in.
    std::sort(linhas.begin(), linhas.end(),
              [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    std::vector<QVariant> fornecedores;
    for (const QModelIndex &i : linhas)
        fornecedores.push_back(l.query->valueAt(i.row(), l.query->field(QStringLiteral("Fornecedor")).index()));

    // The contract terms a supplier brings are those for the item in view.
    db::Query &itens = m_detalhe->Q_Material;
    // With no item open, the material is a null value.
    const QVariant material = itens.isOpen() && !itens.isEmpty()
                                  ? itens.field(QStringLiteral("codigo_material")).value()
                                  : QVariant();
    // The cover is kept in an optional so that it can be removed before an error is shown or an
    // exception is passed on.
    std::optional<korva::quotation::Carregando> cobre;
    cobre.emplace(m_detalhe, tr("Adicionando fornecedor(es). Por favor aguarde..."));
    for (const QVariant &fornecedor : fornecedores) {
        try {
            m_detalhe->InsereFornecedor(material, fornecedor);
        } catch (const korva::desk::Recusada &e) {
            // Suppliers inserted before the refused one stay. The dialog stays open so another
            // supplier can be chosen.
            cobre.reset();
            // The suppliers added so far are participants now: the lists say so.
            abre(m_sugeridos);
            abre(m_todos);
            // A supplier the quotation may not take: the reason, and another choice.
            korva::Erro(e.resultado().mensagem, this);
            return;
        } catch (...) {
            cobre.reset();
            throw;
        }
    }
    cobre.reset();
    accept();
}

bool TF_CotacaoCompraDetalheParticipante::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        auto *w = static_cast<QWidget *>(watched);
        // Only Enter pressed in a widget of this dialog's own window counts. Returning true
        // consumes the key.
        const bool enter = (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && w->window() == this;
        if (enter && (DBGrid1->isAncestorOf(w) || DBGrid2->isAncestorOf(w))) {
            korva::runGuarded([this] { B_OKClick(); });
            return true;
        }
        // Enter in a search value searches its list.
        if (enter && (w == Word_Search1 || w == Word_Search2)) {
            korva::runGuarded([this, w] { pesquisa(w == Word_Search1 ? m_sugeridos : m_todos); });
            return true;
        }
    }
    return TFilter::eventFilter(watched, event);
}

void TF_CotacaoCompraDetalheParticipante::retranslateUi()
{
    TFilter::retranslateUi();
    setWindowTitle(tr("Adiciona Participante na Cotação de Compra"));
    GroupBox1->setTitle(tr("Sugeridos"));
    GroupBox2->setTitle(tr("Todos"));
    btnPesquisar1->setText(tr("&Pesquisar"));
    btnPesquisar2->setText(tr("P&esquisar"));
    const QStringList colunas = {tr("Fornecedor"), tr("Razão Social"), tr("Nome Fantasia"), tr("CNPJ")};
    for (QComboBox *c : {ComboBox1, ComboBox3}) {
        // The current index is kept across the refill. On the first call it is -1, so `std::max`
        // selects the first entry.
        const int i = c->currentIndex();
        c->clear();
        c->addItems(colunas);
        c->setCurrentIndex(std::max(i, 0));
    }
    for (QComboBox *c : {ComboBox2, ComboBox4}) {
        const int i = c->currentIndex();
        c->clear();
        c->addItems({tr("Contendo"), tr("Iniciado"), tr("Finalizado")});
        // The entries from index 3 on are the `operadores()` texts themselves. This keeps every
        // entry at the index `abre` and `pesquisa` test: below 3 for the LIKE forms, and 3 or more
        // for the rest.
        for (int o = 3; o < psql::operadores().size(); ++o)
            c->addItem(psql::operadores().at(o));
        c->setCurrentIndex(std::max(i, 0));
    }
    for (korva::DataGrid *g : {DBGrid1, DBGrid2}) {
        korva::QueryModel *m = g->model();
        const std::pair<const char *, QString> titulos[] = {{"Fornecedor", tr("Fornecedor")},
                                                            {"Razão Social", tr("Razão Social")},
                                                            {"Nome Fantasia", tr("Nome Fantasia")},
                                                            {"CNPJ_FORMATADO", tr("CPF/CNPJ")}};
        for (const auto &[campo, titulo] : titulos)
            m->column(m->columnOfField(QString::fromUtf8(campo))).caption = titulo;
        // The captions are changed directly in the model, so the header is told that every
        // column's title may have changed.
        emit m->headerDataChanged(Qt::Horizontal, 0, m->columnCount() - 1);
    }
}
