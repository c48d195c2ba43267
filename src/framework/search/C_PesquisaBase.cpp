/*
 * A modal search dialog: a panel of search controls above a read-only grid bound to one query,
 * with OK and Cancel buttons, the Enter and Esc keys, and F3. Enter in the panel, F3 and
 * TF_PesquisaColuna's search button run Pesquisa, while Enter elsewhere and a double click press
 * OK. trocaComando puts a new marked statement on the query, reopens it and runs aposAbrir, and
 * can restore the previous statement when the new one fails. executa runs the dialog and reports
 * whether OK closed it. TF_PesquisaColuna fills the panel with column, operator, value and case
 * controls and builds the search condition and the order from them.
 */
#include "C_PesquisaBase.h"

#include "db/database.h"
#include "session/exceptions.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using korva::guarded;

TF_PesquisaBase::TF_PesquisaBase(QWidget *parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_PesquisaBase"));
    B_OK = addSpeedButton(QStringLiteral("B_OK"), {}, {}, QStyle::SP_DialogOkButton);
    B_Cancela = addSpeedButton(QStringLiteral("B_Cancela"), {}, {}, QStyle::SP_DialogCancelButton);
    B_Tabela = addSpeedButton(QStringLiteral("B_Tabela"), {}, {});
    B_Tabela->setVisible(false);

    // Enter and Esc are the dialog's own keys (see eventFilter); the menu shows them.
    OK1 = new QAction(this);
    OK1->setObjectName(QStringLiteral("OK1"));
    OK1->setShortcut(QKeySequence(Qt::Key_Return));
    OK1->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu1->addAction(OK1);
    Cancela1 = new QAction(this);
    Cancela1->setObjectName(QStringLiteral("Cancela1"));
    Cancela1->setShortcut(QKeySequence(Qt::Key_Escape));
    Cancela1->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu1->addAction(Cancela1);
    // Both actions go through click(), so m_ok is set in one place, the buttons' handlers.
    connect(OK1, &QAction::triggered, this, [this] { B_OK->click(); });
    connect(Cancela1, &QAction::triggered, this, [this] { B_Cancela->click(); });

    Pesquisar1 = new QAction(this);
    Pesquisar1->setObjectName(QStringLiteral("Pesquisar1"));
    Pesquisar1->setShortcut(QKeySequence(Qt::Key_F3));
    // Added to the window as a window shortcut, F3 works from any child of the dialog, not only
    // through the menu.
    Pesquisar1->setShortcutContext(Qt::WindowShortcut);
    PopupMenu1->addAction(Pesquisar1);
    addAction(Pesquisar1);
    connect(Pesquisar1, &QAction::triggered, this, guarded([this](bool) { Pesquisa(); }));

    m_clientLayout = new QVBoxLayout(clientArea());
    m_clientLayout->setContentsMargins(4, 4, 4, 4);
    Panel1 = new QWidget(clientArea());
    Panel1->setObjectName(QStringLiteral("Panel1"));
    m_clientLayout->addWidget(Panel1);

    DataSource1 = new korva::DataSource(this, &Query);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    DBGrid1 = new korva::DataGrid(clientArea(), QStringLiteral("DBGrid1"));
    DBGrid1->setQuery(&Query);
    DBGrid1->setReadOnly(true);
    // Title clicks run CliqueTitulo inside runGuarded, as the actions run inside guarded.
    DBGrid1->onTitleClick = [this](int column) {
        korva::runGuarded([&] { CliqueTitulo(column); });
    };
    m_clientLayout->addWidget(DBGrid1, 1);
    // Double-clicking a row chooses it, just as OK does.
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this, [this] { B_OK->click(); });

    connect(B_OK, &QPushButton::clicked, this, [this] {
        // m_ok is set before the dialog closes so executa can read it after exec returns.
        m_ok = true;
        accept();
    });
    connect(B_Cancela, &QPushButton::clicked, this, [this] {
        m_ok = false;
        reject();
    });
    OnShow = [this] { FormShow(); };
    TF_PesquisaBase::retranslateUi();
    resize(640, 420);
}

TF_PesquisaBase::~TF_PesquisaBase() = default;

void TF_PesquisaBase::retranslateUi()
{
    setWindowTitle(tr("Pesquisa "));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    B_Tabela->setText(tr("&Tabela"));
    OK1->setText(tr("OK"));
    Cancela1->setText(tr("Cancela"));
    Pesquisar1->setText(tr("&Pesquisar"));
}

bool TF_PesquisaBase::noPainel(QWidget *w) const
{
    return w && Panel1->isAncestorOf(w);
}

bool TF_PesquisaBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        auto *w = static_cast<QWidget *>(watched);
        auto *k = static_cast<QKeyEvent *>(event);
        // The keypad flag is ignored, so keypad Enter counts as plain; any other modifier leaves
        // the key to the base class.
        const bool plain = (k->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        // Only a widget of this window that has the focus, or the dialog itself, is handled, so
        // keys seen by other watched objects pass through.
        if (plain && w->window() == this &&
            (w == QApplication::focusWidget() || w == focusWidget() || w == this)) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                if (noPainel(w))
                    korva::runGuarded([&] { Pesquisa(); });
                else
                    B_OK->click();
                // Returning true stops the key here, so Enter never also reaches a default button
                // or the focused control.
                return true;
            }
            if (k->key() == Qt::Key_Escape) {
                B_Cancela->click();
                return true;
            }
        }
    }
    return TF_Global_Form::eventFilter(watched, event);
}

void TF_PesquisaBase::ligaConexao()
{
    // The connection is looked up by name on each call; the query, grid and data source are only
    // rebound when it differs from the one in use.
    db::Database *d = db::Database::find(QStringLiteral("Data_Base"));
    if (d != Query.database()) {
        Query.setDatabase(d);
        // The grid and the data source follow the query to its connection.
        DBGrid1->setQuery(&Query);
        DataSource1->setDataSet(&Query);
    }
}

bool TF_PesquisaBase::executa()
{
    // Reset first, so closing the window without either button, which never sets m_ok, returns
    // false.
    m_ok = false;
    exec();
    return m_ok;
}

korva::SqlMarcado TF_PesquisaBase::comandoAtual() const
{
    // The current statement is read back from the query's text through its markers.
    return comando(Query, &korva::SqlMarcado::deMarcadores);
}

void TF_PesquisaBase::trocaComando(const korva::SqlMarcado &novo, bool restaura)
{
    const korva::SqlMarcado anterior = comandoAtual();
    const bool tinha = !Query.sql().isEmpty();
    // The new statement is applied before opening, so on failure the query holds it until the
    // restore below.
    aplicaComando(Query, novo);
    try {
        Query.open();
    } catch (...) {
        // Restores only when asked, when the query had SQL before and when the new statement
        // differs; a failure while restoring is swallowed, and the first error is always rethrown,
        // so callers see the failure even when the old rows are back.
        if (restaura && tinha && !(anterior == novo)) {
            aplicaComando(Query, anterior);
            try {
                Query.open();
                aposAbrir();
            } catch (...) {
            }
        }
        throw;
    }
    // aposAbrir runs only after a successful open.
    aposAbrir();
}

// ---- the column search panel --------------------------------------------------------

TF_PesquisaColuna::TF_PesquisaColuna(const QStringList &operadores, QWidget *parent)
    : TF_PesquisaBase(parent)
{
    m_panelLayout = new QHBoxLayout(Panel1);
    m_panelLayout->setContentsMargins(0, 0, 0, 4);
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setMinimumWidth(150);
    ComboBox2 = new QComboBox(Panel1);
    ComboBox2->setObjectName(QStringLiteral("ComboBox2"));
    // The operator list is fixed when the dialog is built; preencheColunas only selects from it.
    ComboBox2->addItems(operadores);
    Word_Search = new QLineEdit(Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(160);
    auto *caixas = new QWidget(Panel1);
    auto *cl = new QVBoxLayout(caixas);
    cl->setContentsMargins(0, 0, 0, 0);
    cl->setSpacing(0);
    RadioMaiuscula = new QRadioButton(caixas);
    RadioMaiuscula->setObjectName(QStringLiteral("RadioMaiuscula"));
    RadioMaiuscula->setChecked(true);
    RadioMinuscula = new QRadioButton(caixas);
    RadioMinuscula->setObjectName(QStringLiteral("RadioMinuscula"));
    RadioIdentico = new QRadioButton(caixas);
    RadioIdentico->setObjectName(QStringLiteral("RadioIdentico"));
    cl->addWidget(RadioMaiuscula);
    cl->addWidget(RadioMinuscula);
    cl->addWidget(RadioIdentico);
    m_panelLayout->addWidget(ComboBox1);
    m_panelLayout->addWidget(ComboBox2);
    m_panelLayout->addWidget(Word_Search, 1);
    m_panelLayout->addWidget(caixas);
    TF_PesquisaColuna::retranslateUi();
}

void TF_PesquisaColuna::retranslateUi()
{
    TF_PesquisaBase::retranslateUi();
    RadioMaiuscula->setText(tr("&Maiúsculas"));
    RadioMinuscula->setText(tr("Mi&núsculas"));
    RadioIdentico->setText(tr("&Idêntico"));
}

void TF_PesquisaColuna::setBotaoPesquisa(QPushButton *b)
{
    m_botao = b;
    m_panelLayout->addWidget(b);
    connect(b, &QPushButton::clicked, this, guarded([this](bool) { Pesquisa(); }));
}

bool TF_PesquisaColuna::noPainel(QWidget *w) const
{
    // Enter searches from the value edit only; elsewhere it chooses the row.
    return w == Word_Search;
}

korva::pesquisa::Caixa TF_PesquisaColuna::caixa() const
{
    // Maiusculas is the fallback when neither other radio is checked, matching the radio checked
    // in the constructor.
    if (RadioMinuscula->isChecked())
        return korva::pesquisa::Caixa::Minusculas;
    if (RadioIdentico->isChecked())
        return korva::pesquisa::Caixa::Identico;
    return korva::pesquisa::Caixa::Maiusculas;
}

void TF_PesquisaColuna::preencheColunas(const QVariant &campoDefault,
                                        const QVariant &operadorDefault)
{
    ComboBox1->clear();
    // The column list is whatever fields Query has at this call, so it is empty before the query
    // has fields.
    for (const auto &f : Query.fields())
        ComboBox1->addItem(f->name());
    // Defaults count from 1: a campoDefault of 3 selects index 2; an absent value, 0 or anything
    // past the end selects the first item.
    const int campo = campoDefault.isValid() ? campoDefault.toInt() - 1 : 0;
    const int op = operadorDefault.isValid() ? operadorDefault.toInt() - 1 : 0;
    ComboBox1->setCurrentIndex(campo >= 0 && campo < ComboBox1->count() ? campo : 0);
    ComboBox2->setCurrentIndex(op >= 0 && op < ComboBox2->count() ? op : 0);
}

bool TF_PesquisaColuna::pesquisaColuna(const QStringList &linhasExtras)
{
    const QString coluna = ComboBox1->currentText();
    const db::Field *f = Query.findField(coluna);
    // An empty column or one the query no longer has returns false without touching the statement.
    if (coluna.isEmpty() || !f)
        return false;
    korva::WaitCursor wait;
    // The column's condition is the first line and linhasExtras follow, one per line, together
    // replacing the statement's whole condition while its order stays.
    QStringList linhas = {korva::pesquisa::condicaoPesquisa(
        coluna, f->type(), caixa(), ComboBox2->currentText(), Word_Search->text())};
    linhas += linhasExtras;
    korva::SqlMarcado c = comandoAtual();
    c.condicao = linhas.join(QLatin1Char('\n'));
    trocaComando(c);
    return true;
}

void TF_PesquisaColuna::CliqueTitulo(int column)
{
    // A column without a field does nothing; otherwise the condition is kept and only the order is
    // recomputed from the current order and the clicked field's name.
    const db::Field *f = DBGrid1->model()->fieldOf(column);
    if (!f)
        return;
    korva::WaitCursor wait;
    korva::SqlMarcado c = comandoAtual();
    c.ordem = korva::SqlMarcado::ordemTitulo(c.ordem, f->name(), false);
    trocaComando(c);
}
