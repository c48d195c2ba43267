/*
 * Builds a filter dialog for list windows. The user writes an SQL criterion in a text box, with
 * operator buttons that append fragments for the selected field, and picks an ordering by moving
 * fields between two lists, optionally descending. Filtro loads the query's fields and parameters,
 * then either shows the dialog or confirms at once. Confirma builds the wrapped statement, opens a
 * test version on the database with the saved parameters, and keeps the result only when it opens.
 * executa, behind B_FiltroClick and AplicaFiltro, restores the window's last criterion and
 * ordering, runs the dialog and installs the new statement on the list's query.
 */
#include "C_FiltroGlobal.h"

#include "C_EntryGrid.h"
#include "Dialogs.h"
#include "FiltroSql.h"

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"
#include "session/exceptions.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

using korva::guarded;

namespace {
// The dialog while it is open, as the module keeps it.
QPointer<TF_FiltroGlobal> F_FiltroGlobal;
// Suffix that marks a field as descending in the chosen ordering list. adiciona adds it, and
// remove and Filtro strip it; e.g. "NOME" becomes "NOME desc".
const QString desc = QStringLiteral(" desc");
} // namespace

// Builds two tabs. The criterion page has the field list, the criterion text, clear and restore
// buttons, and the operator grid. The ordering page has the available and chosen lists, add and
// remove buttons, and a descending check box. Most captions are set later by retranslateUi.
TF_FiltroGlobal::TF_FiltroGlobal(QWidget *parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    B_OK = addSpeedButton(QStringLiteral("B_OK"), {}, {}, QStyle::SP_DialogOkButton);
    B_Cancela = addSpeedButton(QStringLiteral("B_Cancela"), {}, {}, QStyle::SP_DialogCancelButton);

    auto *outer = new QVBoxLayout(clientArea());
    outer->setContentsMargins(4, 4, 4, 4);
    PageControl1 = new QTabWidget(clientArea());
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    outer->addWidget(PageControl1);

    // Page "Critério de Seleção".
    auto *page1 = new QWidget;
    page1->setObjectName(QStringLiteral("TabSheet1"));
    auto *g1 = new QGridLayout(page1);
    auto *lblCampos = new QLabel(page1);
    lblCampos->setObjectName(QStringLiteral("Label1"));
    ListFieldWhere = new QListWidget(page1);
    ListFieldWhere->setObjectName(QStringLiteral("ListFieldWhere"));
    ListFieldWhere->setSortingEnabled(true);
    auto *lblCriterio = new QLabel(page1);
    lblCriterio->setObjectName(QStringLiteral("Label2"));
    MemoWhere = new QPlainTextEdit(page1);
    MemoWhere->setObjectName(QStringLiteral("MemoWhere"));
    SpeedButton1 = new QPushButton(page1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton2 = new QPushButton(page1);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    auto *ops = new QGroupBox(page1);
    ops->setObjectName(QStringLiteral("GroupBox1"));
    auto *og = new QGridLayout(ops);
    // Creates an operator button in the group's grid. autoDefault is off so it never becomes the
    // dialog's default button on focus.
    auto mk = [&](const char *name, const QString &caption, int row, int col) {
        auto *b = new QPushButton(caption, ops);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        og->addWidget(b, row, col);
        return b;
    };
    B_Igual = mk("B_Igual", QStringLiteral("="), 0, 0);
    B_Diferente = mk("B_Diferente", QStringLiteral("<>"), 0, 1);
    B_Menor = mk("B_Menor", QStringLiteral("<"), 0, 2);
    B_Maior = mk("B_Maior", QStringLiteral(">"), 0, 3);
    B_MenorIgual = mk("B_MenorIgual", QStringLiteral("<="), 1, 0);
    B_MaiorIgual = mk("B_MaiorIgual", QStringLiteral(">="), 1, 1);
    B_E = mk("B_E", QStringLiteral("E"), 1, 2);
    B_OU = mk("B_OU", QStringLiteral("OU"), 1, 3);
    B_AbreParenteses = mk("B_AbreParenteses", QStringLiteral("("), 2, 0);
    B_FechaParenteses = mk("B_FechaParenteses", QStringLiteral(")"), 2, 1);
    B_Periodo = mk("B_Periodo", {}, 2, 2);
    B_IniciadoPor = mk("B_IniciadoPor", {}, 3, 0);
    B_Contendo = mk("B_Contendo", {}, 3, 1);
    B_FinalizadoPor = mk("B_FinalizadoPor", {}, 3, 2);
    og->addWidget(B_Periodo, 2, 2, 1, 2);
    g1->addWidget(lblCampos, 0, 0);
    g1->addWidget(ListFieldWhere, 1, 0, 3, 1);
    g1->addWidget(lblCriterio, 0, 1);
    g1->addWidget(MemoWhere, 1, 1);
    auto *memoButtons = new QHBoxLayout;
    memoButtons->addWidget(SpeedButton1);
    memoButtons->addWidget(SpeedButton2);
    memoButtons->addStretch(1);
    g1->addLayout(memoButtons, 2, 1);
    g1->addWidget(ops, 3, 1);
    g1->setColumnStretch(1, 1);
    PageControl1->addTab(page1, QString());

    // Page "Classificação".
    auto *page2 = new QWidget;
    page2->setObjectName(QStringLiteral("TabSheet2"));
    auto *g2 = new QGridLayout(page2);
    auto *lblDisp = new QLabel(page2);
    lblDisp->setObjectName(QStringLiteral("Label3"));
    ListFieldOrder = new QListWidget(page2);
    ListFieldOrder->setObjectName(QStringLiteral("ListFieldOrder"));
    // Sorted so a field given back by remove lands in its alphabetical place. The chosen list is
    // not sorted, since its order is the order handed on as the ordering.
    ListFieldOrder->setSortingEnabled(true);
    auto *lblOrdem = new QLabel(page2);
    lblOrdem->setObjectName(QStringLiteral("Label4"));
    ListFieldOrderSelect = new QListWidget(page2);
    ListFieldOrderSelect->setObjectName(QStringLiteral("ListFieldOrderSelect"));
    B_adiciona = new QPushButton(page2);
    B_adiciona->setObjectName(QStringLiteral("B_adiciona"));
    B_Remove = new QPushButton(page2);
    B_Remove->setObjectName(QStringLiteral("B_Remove"));
    ckDesc = new QCheckBox(page2);
    ckDesc->setObjectName(QStringLiteral("ckDesc"));
    auto *mid = new QVBoxLayout;
    mid->addStretch(1);
    mid->addWidget(B_adiciona);
    mid->addWidget(B_Remove);
    mid->addWidget(ckDesc);
    mid->addStretch(1);
    g2->addWidget(lblDisp, 0, 0);
    g2->addWidget(ListFieldOrder, 1, 0);
    g2->addLayout(mid, 1, 1);
    g2->addWidget(lblOrdem, 0, 2);
    g2->addWidget(ListFieldOrderSelect, 1, 2);
    PageControl1->addTab(page2, QString());

    connect(SpeedButton1, &QPushButton::clicked, this, [this] { MemoWhere->clear(); });
    // Restaurar brings back StrWhere, the criterion as it stood when Filtro opened the dialog.
    connect(SpeedButton2, &QPushButton::clicked, this,
            [this] { MemoWhere->setPlainText(StrWhere); });
    const struct
    {
        QPushButton *b;
        const char *op;
    } comps[] = {{B_Igual, "="}, {B_Diferente, "<>"},  {B_Menor, "<"},
                 {B_Maior, ">"}, {B_MenorIgual, "<="}, {B_MaiorIgual, ">="}};
    for (const auto &c : comps) {
        const QString op = QString::fromLatin1(c.op);
        QPushButton *b = c.b;
        // The prompt title is read from the "caixa" property at click time, so a later
        // retranslateUi changes it too.
        connect(b, &QPushButton::clicked, this,
                guarded([this, op, b](bool) { comparacao(op, b->property("caixa").toString()); }));
    }
    // Pattern buttons pass their index (0 IniciadoPor, 1 Contendo, 2 FinalizadoPor) and their
    // current text as the prompt title.
    connect(B_IniciadoPor, &QPushButton::clicked, this,
            guarded([this](bool) { padrao(0, B_IniciadoPor->text()); }));
    connect(B_Contendo, &QPushButton::clicked, this,
            guarded([this](bool) { padrao(1, B_Contendo->text()); }));
    connect(B_FinalizadoPor, &QPushButton::clicked, this,
            guarded([this](bool) { padrao(2, B_FinalizadoPor->text()); }));
    connect(B_Periodo, &QPushButton::clicked, this, guarded([this](bool) { periodo(); }));
    connect(B_E, &QPushButton::clicked, this, [this] { acrescenta(QStringLiteral(" AND ")); });
    connect(B_OU, &QPushButton::clicked, this, [this] { acrescenta(QStringLiteral(" OR ")); });
    connect(B_AbreParenteses, &QPushButton::clicked, this,
            [this] { acrescenta(QStringLiteral(" ( ")); });
    connect(B_FechaParenteses, &QPushButton::clicked, this,
            [this] { acrescenta(QStringLiteral(" ) ")); });
    connect(B_adiciona, &QPushButton::clicked, this, [this] { adiciona(); });
    connect(B_Remove, &QPushButton::clicked, this, [this] { remove(); });
    // Double-clicking an item works through the add and remove buttons, so both paths run the same
    // code.
    connect(ListFieldOrder, &QListWidget::itemDoubleClicked, this, [this] { B_adiciona->click(); });
    connect(ListFieldOrderSelect, &QListWidget::itemDoubleClicked, this,
            [this] { B_Remove->click(); });
    // OK closes the dialog only after Confirma's test passes. On failure the database message has
    // been shown and the dialog stays open.
    connect(B_OK, &QPushButton::clicked, this, guarded([this](bool) {
                if (Confirma(true))
                    accept();
            }));
    connect(B_Cancela, &QPushButton::clicked, this, [this] { reject(); });
    addMenuItem(QStringLiteral("Cancela1"), QString(), QKeySequence(Qt::Key_Escape), B_Cancela);

    // Kept so retranslateUi can set their text; the order here is the index order it uses.
    m_labels = {lblCampos, lblCriterio, lblDisp, lblOrdem};
    m_ops = ops;
    // Called by its qualified name, so this class's version runs during construction.
    TF_FiltroGlobal::retranslateUi();
    resize(640, 440);
}

TF_FiltroGlobal::~TF_FiltroGlobal() = default;

void TF_FiltroGlobal::retranslateUi()
{
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    PageControl1->setTabText(0, tr("Critério de Seleção"));
    PageControl1->setTabText(1, tr("Classificação"));
    m_labels[0]->setText(tr("Campos disponíveis"));
    m_labels[1]->setText(tr("Critério"));
    m_labels[2]->setText(tr("Campos disponíveis"));
    m_labels[3]->setText(tr("Classificar por"));
    m_ops->setTitle(tr("Operadores"));
    SpeedButton1->setText(tr("&Limpar"));
    SpeedButton2->setText(tr("&Restaurar"));
    B_adiciona->setText(tr("&Adiciona >>"));
    B_Remove->setText(tr("<< &Remove"));
    ckDesc->setText(tr("Decrescente"));
    B_Igual->setToolTip(tr("Igual"));
    B_Igual->setProperty("caixa", tr("Valor igual a"));
    B_Diferente->setToolTip(tr("Diferente"));
    B_Diferente->setProperty("caixa", tr("Diferente de"));
    B_Menor->setToolTip(tr("Menor"));
    B_Menor->setProperty("caixa", tr("Menor que"));
    B_Maior->setToolTip(tr("Maior"));
    B_Maior->setProperty("caixa", tr("Maior que"));
    B_MenorIgual->setToolTip(tr("Menor ou Igual"));
    B_MenorIgual->setProperty("caixa", tr("Menor ou igual a"));
    B_MaiorIgual->setToolTip(tr("Maior ou Igual"));
    B_MaiorIgual->setProperty("caixa", tr("Maior ou igual a"));
    B_IniciadoPor->setText(tr("Iniciado por"));
    B_Contendo->setText(tr("Contendo"));
    B_FinalizadoPor->setText(tr("Finalizado por"));
    B_Periodo->setText(tr("Período"));
    B_AbreParenteses->setToolTip(tr("Abre Parênteses"));
    B_FechaParenteses->setToolTip(tr("Fecha Parênteses"));
    B_E->setText(tr("E"));
    B_OU->setText(tr("OU"));
}

// Gives the current field only when it is also selected, since a list can keep a current item with
// no selection. An empty result means no field.
QString TF_FiltroGlobal::campoSelecionado() const
{
    const QListWidgetItem *i = ListFieldWhere->currentItem();
    return i && i->isSelected() ? i->text() : QString();
}

void TF_FiltroGlobal::acrescenta(const QString &text)
{
    // Appends at the end of the criterion, as typed after what is there.
    MemoWhere->setPlainText(MemoWhere->toPlainText() + text);
    // Keeps the cursor after the appended text so typing continues from there.
    MemoWhere->moveCursor(QTextCursor::End);
}

// Turns a typed value into SQL text by the type of the same-named column in MTable; an unknown
// column or no query counts as text. A date that fails to parse shows the expected format and ends
// the action through korva::Abort, so nothing is appended.
QString TF_FiltroGlobal::formata(const QString &campo, const QString &valor)
{
    const db::Field *f = MTable ? MTable->findField(campo) : nullptr;
    const auto tipo = korva::filtro::tipoValor(f ? f->type() : db::FieldType::Text);
    try {
        return korva::filtro::formataValor(valor, tipo);
    } catch (const korva::filtro::DataInvalida &) {
        korva::Erro(
            tr("Data Inválida!") + QLatin1Char('\n') + tr("Estilo válido : DD/MM/AAAA"), this);
        korva::Abort();
    }
}

void TF_FiltroGlobal::comparacao(const QString &op, const QString &caption)
{
    // The value is asked for before the field is checked, so with no field selected the prompt
    // still appears and the error follows it. Cancel or an empty answer appends nothing.
    const std::optional<QString> v = korva::Entrada(caption, caption, QString(), this);
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        korva::Erro(tr("Selecione um campo disponível!"), this);
        return;
    }
    if (!v || v->isEmpty())
        return;
    acrescenta(korva::filtro::trechoComparacao(campo, op, formata(campo, *v)));
}

// Unlike comparacao, a missing field ends the action through korva::Abort, and a value of only
// spaces counts as empty. The value reaches trechoPadrao as typed, with the column's type, not
// through formata.
void TF_FiltroGlobal::padrao(int which, const QString &caption)
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        korva::Erro(tr("Nenhum campo foi selecionado !"), this);
        korva::Abort();
    }
    QString titulo = caption;
    // Drops mnemonic ampersands from the caption used as the prompt title; e.g. "&Contendo"
    // becomes "Contendo".
    titulo.remove(QLatin1Char('&'));
    const std::optional<QString> v = korva::Entrada(titulo, titulo, QString(), this);
    if (!v || v->trimmed().isEmpty())
        return;
    const db::Field *f = MTable ? MTable->findField(campo) : nullptr;
    // Any index other than 0 or 1 maps to FinalizadoPor.
    const auto p = which == 0   ? korva::filtro::Padrao::IniciadoPor
                   : which == 1 ? korva::filtro::Padrao::Contendo
                                : korva::filtro::Padrao::FinalizadoPor;
    acrescenta(korva::filtro::trechoPadrao(
        campo, p, *v, korva::filtro::tipoValor(f ? f->type() : db::FieldType::Text)));
}

// Asks for a start value and then an end value. Cancelling or leaving either empty stops before
// anything is appended, and both go through formata, so a bad date in either aborts the whole
// step.
void TF_FiltroGlobal::periodo()
{
    const QString campo = campoSelecionado();
    if (campo.isEmpty()) {
        korva::Erro(tr("Selecione um campo disponível!"), this);
        return;
    }
    const std::optional<QString> v1 =
        korva::Entrada(tr("Valor Inicial"), tr("Valor Inicial"), QString(), this);
    if (!v1 || v1->isEmpty())
        return;
    const std::optional<QString> v2 =
        korva::Entrada(tr("Valor Final"), tr("Valor Final"), QString(), this);
    if (!v2 || v2->isEmpty())
        return;
    acrescenta(korva::filtro::trechoPeriodo(campo, formata(campo, *v1), formata(campo, *v2)));
}

// Moves the current available field to the end of the chosen list, marked with desc when
// Decrescente is checked. takeItem hands the item to the caller, so it is deleted here and a new
// item is added.
void TF_FiltroGlobal::adiciona()
{
    QListWidgetItem *i = ListFieldOrder->currentItem();
    if (!i)
        return;
    const QString name = i->text();
    delete ListFieldOrder->takeItem(ListFieldOrder->row(i));
    ListFieldOrderSelect->addItem(ckDesc->isChecked() ? name + desc : name);
}

// Gives a chosen field back to the available list, stripping desc so the name matches the query's
// field again.
void TF_FiltroGlobal::remove()
{
    QListWidgetItem *i = ListFieldOrderSelect->currentItem();
    if (!i)
        return;
    QString name = i->text();
    delete ListFieldOrderSelect->takeItem(ListFieldOrderSelect->row(i));
    if (name.endsWith(desc))
        name.chop(desc.size());
    ListFieldOrder->addItem(name);
}

// Reads the chosen fields in list order, desc suffixes included, and joins them with
// textoVirgulas. setOrdemTexto splits with entradasVirgulas and replaces the whole list.
QString TF_FiltroGlobal::ordemTexto() const
{
    QStringList l;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        l << ListFieldOrderSelect->item(i)->text();
    return korva::filtro::textoVirgulas(l);
}

void TF_FiltroGlobal::setOrdemTexto(const QString &commaText)
{
    ListFieldOrderSelect->clear();
    ListFieldOrderSelect->addItems(korva::filtro::entradasVirgulas(commaText));
}

// Keeps the query in MTable and copies its parameters (value, name, type) so Confirma can give
// them to its test statement. Both field lists are then refilled from the query's fields. Fields
// already chosen are left out of the available ordering list; e.g. a chosen "DATA desc" keeps
// "DATA" out.
QString TF_FiltroGlobal::Filtro(db::Query &query, bool Oculto)
{
    MTable = &query;
    ParametersValues.clear();
    for (const db::Param &p : query.params())
        ParametersValues.push_back({p.value(), p.name(), p.type});
    ParametersCount = int(ParametersValues.size());

    QStringList selecionados;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i) {
        QString e = ListFieldOrderSelect->item(i)->text();
        if (e.endsWith(desc))
            e.chop(desc.size());
        selecionados << e;
    }
    ListFieldWhere->clear();
    ListFieldOrder->clear();
    for (const auto &f : query.fields()) {
        ListFieldWhere->addItem(f->name());
        if (!selecionados.contains(f->name()))
            ListFieldOrder->addItem(f->name());
    }
    // Snapshot of the criterion for the Restaurar button.
    StrWhere = MemoWhere->toPlainText();

    F_FiltroGlobal = this;
    // A hidden run confirms without showing errors. A failed test calls korva::Abort, and executa
    // returns quietly on the SilentAbort of a hidden run.
    if (Oculto) {
        if (!Confirma(false))
            korva::Abort();
        return ResultCommand;
    }
    PageControl1->setCurrentIndex(0);
    // Accepted means Confirma passed in the OK handler and set ResultCommand. Cancel gives the
    // query's current statement, which executa treats as no change.
    if (exec() == QDialog::Accepted)
        return ResultCommand;
    return query.sql();
}

bool TF_FiltroGlobal::Confirma(bool mostraErro)
{
    // The condition joins the criterion text with CONDICAO_EXTRA. The ordering, desc suffixes
    // included, goes through ajustaOrdem, and montaFiltro2 yields both a test statement and the
    // final one.
    const QString cond = korva::filtro::condicao(MemoWhere->toPlainText(), CONDICAO_EXTRA);
    QStringList ordem;
    for (int i = 0; i < ListFieldOrderSelect->count(); ++i)
        ordem << ListFieldOrderSelect->item(i)->text();
    const auto cmd =
        korva::filtro::montaFiltro2(SQL_MAINTABLE, cond, korva::filtro::ajustaOrdem(ordem));

    // The criterion is the user's own SQL: the server parses and checks it
    // with the user's rights, returning no rows, before the list runs it.
    db::Query Query1(MTable ? MTable->database() : db::Database::find(QStringLiteral("Data_Base")));
    try {
        Query1.setSql(cmd.teste);
        // Saved parameters are matched by name; any that the test statement lacks are skipped.
        for (const Parametro &p : ParametersValues)
            if (db::Param *q = Query1.findParam(p.nome)) {
                q->setValue(p.valor);
                q->type = p.tipo;
            }
        // Opening is the test. The query is closed at once, since only whether the server accepts
        // the statement matters.
        Query1.open();
        Query1.close();
    } catch (const db::Error &e) {
        if (mostraErro)
            korva::Erro(tr("Erro no filtro!") + QLatin1Char('\n') +
                            tr("Verifique se o CRITÉRIO DE SELEÇÃO não possui erros.") +
                            QLatin1Char('\n') + e.message(),
                        this);
        return false;
    }
    // Results are stored only after a passed test, so a failure leaves any earlier ResultComando
    // and ResultCommand as they were.
    ResultComando = cmd.resultado;
    ResultCommand = ResultComando.texto();
    return true;
}

// ---- the list window's side ---------------------------------------------------------

namespace korva::filtro {

// Shared by both entry points. With oculto, the given condition is applied without showing the
// dialog.
static void executa(TF_EntryGrid2 &w, bool oculto, const QString &condicao)
{
    // Acts on MainTableFiltro when the window has one, else on MainTable; with neither there is
    // nothing to filter.
    db::Query *q = w.MainTableFiltro ? w.MainTableFiltro : w.MainTable;
    if (!q)
        return;
    const QString s = q->sql();
    // The first statement seen is kept for good, so each later filter wraps the original rather
    // than an already filtered statement.
    if (w.SQL_INICIAL_Filtro.isEmpty())
        w.SQL_INICIAL_Filtro = s;
    QString resultado, memo, ordem;
    korva::SqlMarcado comando;
    std::vector<TF_FiltroGlobal::Parametro> params;
    {
        // The dialog lives only in this block; everything needed is copied out before it is
        // destroyed.
        TF_FiltroGlobal dlg(&w);
        dlg.SQL_MAINTABLE = w.SQL_INICIAL_Filtro;
        dlg.MemoWhere->setPlainText(w.ULTIMO_CRITERIO_Filtro);
        // A hidden run uses the given condition; a shown one reuses the last hidden condition.
        dlg.CONDICAO_EXTRA = oculto ? condicao : w.ULTIMA_CONDICAO_EXTRA;
        dlg.setOrdemTexto(w.ULTIMO_ORDER_BY_Filtro);
        try {
            resultado = dlg.Filtro(*q, oculto);
        } catch (const korva::SilentAbort &) {
            // A fixed condition the server refuses leaves the list as it is.
            if (oculto)
                return;
            throw;
        }
        comando = dlg.ResultComando;
        params = dlg.ParametersValues;
        memo = dlg.MemoWhere->toPlainText();
        ordem = dlg.ordemTexto();
    }
    // Equal text, ignoring case, means cancel or no change. The window keeps its remembered
    // criterion, and its query is not reopened.
    if (resultado.compare(s, Qt::CaseInsensitive) == 0)
        return;
    w.ULTIMO_CRITERIO_Filtro = memo;
    w.ULTIMO_ORDER_BY_Filtro = ordem;
    // Only a hidden run replaces the remembered extra condition.
    if (oculto)
        w.ULTIMA_CONDICAO_EXTRA = condicao;
    korva::WaitCursor wait;
    // Installs the new statement, then puts the saved parameters back by name, type before value,
    // and reopens the query under a wait cursor.
    w.aplicaComando(*q, comando);
    for (const auto &p : params)
        if (db::Param *qp = q->findParam(p.nome)) {
            qp->type = p.tipo;
            qp->setValue(p.valor);
        }
    q->open();
}

void B_FiltroClick(TF_EntryGrid2 &window)
{
    executa(window, false, {});
}

void AplicaFiltro(TF_EntryGrid2 &window, const QString &Condicao)
{
    // A condition that fails the test leaves the list unchanged.
    executa(window, true, Condicao);
}

} // namespace korva::filtro
