/*
 * Edits a filter as rows of criteria (connector, field, operator, one or two values) held in
 * Q_Criterio, a cached query from a select that returns no rows and is never written back. Each
 * record is drawn as a frame of combo boxes and line edits. reconstroi rebuilds every frame from
 * the table, control changes go back through setValor, and m_rebuilding keeps changes made by the
 * code from being written again. Filtro loads the list query's fields and parameters and runs the
 * dialog. On OK, aplica turns the rows into a statement, tests it and installs it. B_FiltroClick
 * copies rows between the window and the dialog so they persist.
 */
#include "C_FiltroGlobal2.h"

#include "C_EntryGrid.h"
#include "C_FiltroGlobal.h"
#include "Dialogs.h"

#include "db/database.h"
#include "db/error.h"
#include "session/exceptions.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using korva::guarded;

namespace {
// rpad gives the five columns their widths (2, 30, 15, 40, 40), and "where 1 = 0" makes the query
// open with no rows, so the table starts empty.
const QString criterioSql = QStringLiteral("select  rpad(' ',2) conector, \n"
                                           "           rpad(' ',30) campo,\n"
                                           "           rpad(' ',15) operador,\n"
                                           "           rpad(' ',40) valor1,\n"
                                           "           rpad(' ',40) valor2\n"
                                           "    from dual\n"
                                           "where 1 = 0");
const QString colConector = QStringLiteral("conector");
const QString colCampo = QStringLiteral("campo");
const QString colOperador = QStringLiteral("operador");
const QString colValor1 = QStringLiteral("valor1");
const QString colValor2 = QStringLiteral("valor2");

// Text of a column in a row, trimmed of the padding; empty when the table has no such column.
QString texto(const db::Query &q, int row, const QString &column)
{
    const db::Field *f = q.findField(column);
    return f ? q.valueAt(row, f->index()).toString().trimmed() : QString();
}
} // namespace

TF_FiltroGlobal2::TF_FiltroGlobal2(QWidget *parent) : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_FiltroGlobal2"));
    B_OK = addSpeedButton(QStringLiteral("B_OK"), {}, {}, QStyle::SP_DialogOkButton);
    B_Cancela = addSpeedButton(QStringLiteral("B_Cancela"), {}, {}, QStyle::SP_DialogCancelButton);
    addMenuItem(QStringLiteral("Cancela1"), QString(), QKeySequence(Qt::Key_Escape), B_Cancela);

    Q_Criterio.setSql(criterioSql);
    Q_Criterio.setCachedUpdates(true);
    // The rows live only here: nothing is ever written to the database.
    Q_Criterio.onUpdateRecord = [](db::Query &, db::UpdateKind) { return true; };
    // Each new row starts as E, IGUAL and CampoDefault, the first field of the list query as set
    // by Filtro.
    Q_Criterio.onNewRecord = [this](db::Query &q) {
        q.field(colConector).setValue(QStringLiteral("E"));
        q.field(colOperador).setValue(QStringLiteral("IGUAL"));
        q.field(colCampo).setValue(CampoDefault);
    };
    Q_Criterio.addObserver(this);

    auto *outer = new QVBoxLayout(clientArea());
    outer->setContentsMargins(6, 6, 6, 6);
    auto *title = new QLabel(clientArea());
    title->setObjectName(QStringLiteral("Label1"));
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    outer->addWidget(title);
    auto *heads = new QHBoxLayout;
    heads->setContentsMargins(6, 0, 6, 0);
    auto *spacer = new QLabel(clientArea());
    spacer->setFixedWidth(60);
    // Header widths follow the row controls in criaLinha (180 for the field, 120 for the
    // operator), so titles sit above their columns.
    auto *lCampo = new QLabel(clientArea());
    lCampo->setObjectName(QStringLiteral("Label2"));
    lCampo->setFixedWidth(180);
    auto *lOp = new QLabel(clientArea());
    lOp->setObjectName(QStringLiteral("Label3"));
    lOp->setFixedWidth(120);
    auto *lValor = new QLabel(clientArea());
    lValor->setObjectName(QStringLiteral("Label4"));
    spacer->setFixedWidth(70);
    heads->addWidget(spacer);
    heads->addWidget(lCampo);
    heads->addWidget(lOp);
    heads->addWidget(lValor, 1);
    outer->addLayout(heads);
    m_labels = {title, lCampo, lOp, lValor};

    DBCtrlGrid1 = new QWidget(clientArea());
    DBCtrlGrid1->setObjectName(QStringLiteral("DBCtrlGrid1"));
    auto *gl = new QVBoxLayout(DBCtrlGrid1);
    gl->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(DBCtrlGrid1);
    m_scroll->setWidgetResizable(true);
    m_linhas = new QWidget;
    m_linhasLayout = new QVBoxLayout(m_linhas);
    m_linhasLayout->setContentsMargins(0, 0, 0, 0);
    m_linhasLayout->setSpacing(1);
    m_linhasLayout->addStretch(1);
    m_scroll->setWidget(m_linhas);
    // Room for linhasVisiveis rows of 32 pixels plus 4 before the area scrolls.
    m_scroll->setMinimumHeight(linhasVisiveis * 32 + 4);
    gl->addWidget(m_scroll);
    outer->addWidget(DBCtrlGrid1, 1);

    DBNavigator1 = new QWidget(clientArea());
    DBNavigator1->setObjectName(QStringLiteral("DBNavigator1"));
    auto *nl = new QHBoxLayout(DBNavigator1);
    nl->setContentsMargins(0, 0, 0, 0);
    nbInsert = new QToolButton(DBNavigator1);
    nbInsert->setObjectName(QStringLiteral("nbInsert"));
    nbInsert->setText(QStringLiteral("+"));
    nbDelete = new QToolButton(DBNavigator1);
    nbDelete->setObjectName(QStringLiteral("nbDelete"));
    nbDelete->setText(QStringLiteral("−"));
    nl->addWidget(nbInsert);
    nl->addWidget(nbDelete);
    nl->addStretch(1);
    outer->addWidget(DBNavigator1);

    connect(nbInsert, &QToolButton::clicked, this, guarded([this](bool) {
                const int row = novaLinha();
                // campo gives null while no frame exists for that row, so focus moves only when
                // one does.
                if (QComboBox *c = campo(row))
                    c->setFocus();
            }));
    // Deleting needs no confirmation: the row is only a line of the criterion.
    connect(nbDelete, &QToolButton::clicked, this, guarded([this](bool) {
                if (Q_Criterio.isOpen() && !Q_Criterio.isEmpty()) {
                    // Finishes any pending edit before the current row is removed.
                    Q_Criterio.checkBrowseMode();
                    Q_Criterio.remove();
                }
            }));
    connect(B_OK, &QPushButton::clicked, this, [this] { accept(); });
    connect(B_Cancela, &QPushButton::clicked, this, [this] { reject(); });
    TF_FiltroGlobal2::retranslateUi();
    setMinimumWidth(740);
    resize(740, 420);
}

TF_FiltroGlobal2::~TF_FiltroGlobal2() = default;

void TF_FiltroGlobal2::retranslateUi()
{
    setWindowTitle(tr("Filtro"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
    m_labels[0]->setText(tr("Critério de Seleção"));
    m_labels[1]->setText(tr("Campo"));
    m_labels[2]->setText(tr("Operador"));
    m_labels[3]->setText(tr("Valor"));
}

// Binds the table to the Data_base database when it is not bound to it already, and opens it once;
// later calls leave its rows alone.
void TF_FiltroGlobal2::abreCriterios()
{
    db::Database *d = db::Database::find(QStringLiteral("Data_base"));
    if (d != Q_Criterio.database())
        Q_Criterio.setDatabase(d);
    if (!Q_Criterio.isOpen())
        Q_Criterio.open();
}

// The new record is posted at once, so it exists with its onNewRecord defaults before any control
// is drawn for it. Returns its row.
int TF_FiltroGlobal2::novaLinha()
{
    abreCriterios();
    Q_Criterio.checkBrowseMode();
    Q_Criterio.append();
    Q_Criterio.post();
    return Q_Criterio.currentRow();
}

// Writes one column of a row and makes that row current. Rows out of range are ignored, and an
// unchanged value is skipped, except for the operator, which is always posted so its dependent
// clears run.
void TF_FiltroGlobal2::setValor(int row, const QString &column, const QString &value)
{
    if (!Q_Criterio.isOpen() || row < 0 || row >= Q_Criterio.recordCount())
        return;
    Q_Criterio.checkBrowseMode();
    Q_Criterio.moveTo(row);
    if (texto(Q_Criterio, row, column) == value.trimmed() && column != colOperador)
        return;
    Q_Criterio.edit();
    Q_Criterio.field(column).setValue(value);
    if (column == colOperador) {
        // NULO needs no value; only ENTRE takes a second one.
        if (value == QLatin1String("NULO"))
            Q_Criterio.field(colValor1).setValue(QString());
        if (value != QLatin1String("ENTRE"))
            Q_Criterio.field(colValor2).setValue(QString());
    }
    Q_Criterio.post();
}

void TF_FiltroGlobal2::atualizaLinha(int row)
{
    // Ignored while rows are being rebuilt, and for rows without a frame or a record.
    if (m_rebuilding || row < 0 || row >= int(m_rows.size()) || !Q_Criterio.isOpen() ||
        row >= Q_Criterio.recordCount())
        return;
    // The row's controls show what the table holds (defaults, cleared values).
    m_rebuilding = true;
    // Selects the item matching the table's text, touching the combo only when the index differs.
    // An unknown value shows the first item for connector and operator, and no item for the field.
    auto show = [&](QComboBox *c, const QString &column, bool firstWhenUnknown) {
        const int i = c->findText(texto(Q_Criterio, row, column));
        if (i != c->currentIndex())
            c->setCurrentIndex(i < 0 && firstWhenUnknown ? 0 : i);
    };
    show(conector(row), colConector, true);
    show(campo(row), colCampo, false);
    show(operador(row), colOperador, true);
    if (valor1(row)->text() != texto(Q_Criterio, row, colValor1))
        valor1(row)->setText(texto(Q_Criterio, row, colValor1));
    if (valor2(row)->text() != texto(Q_Criterio, row, colValor2))
        valor2(row)->setText(texto(Q_Criterio, row, colValor2));
    // Cleared before travaValores, which reads the operator from the table to lock the value
    // edits.
    m_rebuilding = false;
    travaValores(row);
}

const TF_FiltroGlobal2::LinhaCriterio *TF_FiltroGlobal2::linha(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? &m_rows[size_t(row)] : nullptr;
}

// Finds the row whose frame contains the control; -1 for a control outside every row.
int TF_FiltroGlobal2::linhaDe(const QWidget *controle) const
{
    for (size_t r = 0; r < m_rows.size(); ++r)
        if (m_rows[r].quadro->isAncestorOf(controle))
            return int(r);
    return -1;
}

QComboBox *TF_FiltroGlobal2::conector(int row) const
{
    const LinhaCriterio *l = linha(row);
    return l ? l->conector : nullptr;
}
QComboBox *TF_FiltroGlobal2::campo(int row) const
{
    const LinhaCriterio *l = linha(row);
    return l ? l->campo : nullptr;
}
QComboBox *TF_FiltroGlobal2::operador(int row) const
{
    const LinhaCriterio *l = linha(row);
    return l ? l->operador : nullptr;
}
QLineEdit *TF_FiltroGlobal2::valor1(int row) const
{
    const LinhaCriterio *l = linha(row);
    return l ? l->valor1 : nullptr;
}
QLineEdit *TF_FiltroGlobal2::valor2(int row) const
{
    const LinhaCriterio *l = linha(row);
    return l ? l->valor2 : nullptr;
}

bool TF_FiltroGlobal2::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) &&
        watched->isWidgetType()) {
        // The row whose control the user enters becomes the current criterion.
        auto *w = static_cast<QWidget *>(watched);
        const int row = linhaDe(w);
        // Not done while frames are being rebuilt. A pending edit is finished before the move, and
        // errors go through runGuarded instead of leaving the event filter.
        if (row >= 0 && Q_Criterio.isOpen() && row != Q_Criterio.currentRow() && !m_rebuilding)
            korva::runGuarded([&] {
                Q_Criterio.checkBrowseMode();
                Q_Criterio.moveTo(row);
            });
        if (row >= 0)
            travaValores(row);
    }
    return TF_Global_Form::eventFilter(watched, event);
}

// Locks the value edits by the operator stored in the row, not by the combo's text. NULO locks the
// first value, and every operator other than ENTRE locks the second; e.g. IGUAL leaves only the
// first editable.
void TF_FiltroGlobal2::travaValores(int row)
{
    QLineEdit *v1 = valor1(row), *v2 = valor2(row);
    if (!v1 || !v2)
        return;
    const QString op = texto(Q_Criterio, row, colOperador);
    const bool lock1 = op == QLatin1String("NULO");
    const bool lock2 = op != QLatin1String("ENTRE");
    v1->setReadOnly(lock1);
    v1->setCursor(lock1 ? Qt::ForbiddenCursor : Qt::IBeamCursor);
    v2->setReadOnly(lock2);
    v2->setCursor(lock2 ? Qt::ForbiddenCursor : Qt::IBeamCursor);
}

// Builds the frame for record r in the scroll area, with its controls filled from the table.
// reconstroi runs it with m_rebuilding set, so setting the combos here writes nothing back.
TF_FiltroGlobal2::LinhaCriterio TF_FiltroGlobal2::criaLinha(int r)
{
    LinhaCriterio l;
    l.quadro = new QFrame(m_linhas);
    l.quadro->setObjectName(QStringLiteral("DBCtrlGrid1_Linha%1").arg(r + 1));
    l.quadro->setFrameShape(QFrame::StyledPanel);
    l.quadro->setAutoFillBackground(true);
    auto *layout = new QHBoxLayout(l.quadro);
    layout->setContentsMargins(4, 2, 4, 2);
    auto combo = [&](const char *name, const QStringList &items, int width) {
        auto *c = new QComboBox(l.quadro);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        c->setFixedWidth(width);
        layout->addWidget(c);
        return c;
    };
    auto edit = [&](const char *name) {
        auto *e = new QLineEdit(l.quadro);
        e->setObjectName(QString::fromLatin1(name));
        e->setMinimumWidth(130);
        layout->addWidget(e, 1);
        return e;
    };
    l.conector = combo("DBComboBox3", {QStringLiteral("E"), QStringLiteral("OU")}, 56);
    l.campo = combo("DBComboBox1", m_campos, 180);
    l.operador = combo("DBComboBox2", korva::filtro::operadores(), 120);
    l.valor1 = edit("DBEdit1");
    l.valor2 = edit("DBEdit2");
    // Connector and operator fall back to the first item when the stored text is not in their
    // list; the field combo keeps -1 and shows nothing.
    l.conector->setCurrentIndex(std::max(0, l.conector->findText(texto(Q_Criterio, r, colConector))));
    l.campo->setCurrentIndex(l.campo->findText(texto(Q_Criterio, r, colCampo)));
    l.operador->setCurrentIndex(std::max(0, l.operador->findText(texto(Q_Criterio, r, colOperador))));
    l.valor1->setText(texto(Q_Criterio, r, colValor1));
    l.valor2->setText(texto(Q_Criterio, r, colValor2));

    // What the user changes in a control is written to its column of the row.
    auto write = [this, r](const QString &column, const QString &value) {
        if (!m_rebuilding)
            korva::runGuarded([&] { setValor(r, column, value); });
    };
    connect(l.conector, &QComboBox::currentTextChanged, this,
            [write](const QString &t) { write(colConector, t); });
    connect(l.campo, &QComboBox::currentTextChanged, this,
            [write](const QString &t) { write(colCampo, t); });
    connect(l.operador, &QComboBox::currentTextChanged, this,
            [write](const QString &t) { write(colOperador, t); });
    QLineEdit *v1 = l.valor1, *v2 = l.valor2;
    connect(v1, &QLineEdit::editingFinished, this, [write, v1] { write(colValor1, v1->text()); });
    connect(v2, &QLineEdit::editingFinished, this, [write, v2] { write(colValor2, v2->text()); });
    // With the event filter, a click or focus in any control makes its row current.
    for (QWidget *child : {static_cast<QWidget *>(l.conector), static_cast<QWidget *>(l.campo),
                           static_cast<QWidget *>(l.operador), static_cast<QWidget *>(l.valor1),
                           static_cast<QWidget *>(l.valor2)})
        child->installEventFilter(this);
    // Inserted at position r, ahead of the stretch that closes the layout.
    m_linhasLayout->insertWidget(r, l.quadro);
    l.quadro->show();
    return l;
}

// Guarded against re-entry. Deleting a frame deletes its controls; then one frame is made and
// locked per record, and the current row is highlighted.
void TF_FiltroGlobal2::reconstroi()
{
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    for (const LinhaCriterio &l : m_rows)
        delete l.quadro;
    m_rows.clear();
    const int n = Q_Criterio.isOpen() ? Q_Criterio.recordCount() : 0;
    for (int r = 0; r < n; ++r) {
        m_rows.push_back(criaLinha(r));
        travaValores(r);
    }
    m_rebuilding = false;
    destacaAtual();
}

// Paints the current record's frame with the highlight role; criaLinha turned on background
// filling so the role shows.
void TF_FiltroGlobal2::destacaAtual()
{
    const int cur = Q_Criterio.isOpen() ? Q_Criterio.currentRow() : -1;
    for (int r = 0; r < int(m_rows.size()); ++r)
        m_rows[size_t(r)].quadro->setBackgroundRole(r == cur ? QPalette::Highlight
                                                            : QPalette::Window);
}

// One criterion per record in table order, texts trimmed; empty when the table is closed.
QList<korva::filtro::Criterio> TF_FiltroGlobal2::criterios() const
{
    QList<korva::filtro::Criterio> l;
    if (!Q_Criterio.isOpen())
        return l;
    for (int r = 0; r < Q_Criterio.recordCount(); ++r)
        l.append({texto(Q_Criterio, r, colConector), texto(Q_Criterio, r, colCampo),
                  texto(Q_Criterio, r, colOperador), texto(Q_Criterio, r, colValor1),
                  texto(Q_Criterio, r, colValor2)});
    return l;
}

void TF_FiltroGlobal2::Filtro(db::Query &query)
{
    abreCriterios();
    // m_campos must be filled before reconstroi, since criaLinha fills each field combo from it.
    m_campos.clear();
    for (const auto &f : query.fields())
        m_campos << f->name();
    CampoDefault = m_campos.isEmpty() ? QString() : m_campos.first();
    ParametersValues.clear();
    // Parameter values are kept by position only, for aplica to give back.
    for (const db::Param &p : query.params())
        ParametersValues << p.value();
    reconstroi();

    // The list's statement as its window keeps it: the rows replace its condition.
    korva::FormBase *dono = qobject_cast<korva::FormBase *>(parentWidget());
    if (!dono)
        dono = this;
    const korva::SqlMarcado base = dono->comando(query, &korva::SqlMarcado::deMarcadores);
    if (!Q_Criterio.isEmpty())
        Q_Criterio.first();
    OK = false;
    const bool accepted = exec() == QDialog::Accepted;
    // Clears the saved parameter values on every way out after the dialog closes, including an
    // exception from aplica.
    struct Limpa
    {
        QVariantList &v;
        ~Limpa() { v.clear(); }
    } limpa{ParametersValues};
    if (!accepted)
        return;
    // What is being typed in a row counts.
    if (QWidget *fw = focusWidget())
        if (auto *e = qobject_cast<QLineEdit *>(fw))
            emit e->editingFinished();
    aplica(query, base, *dono);
}

void TF_FiltroGlobal2::aplica(db::Query &query, const korva::SqlMarcado &base,
                              korva::FormBase &dono)
{
    Q_Criterio.checkBrowseMode();
    korva::filtro::ComandoFiltro cmd;
    try {
        cmd = korva::filtro::aplicaCriterios(base, criterios(),
                                             [&query](const QString &name) {
                                                 const db::Field *f = query.findField(name);
                                                 return f ? f->type() : db::FieldType::Text;
                                             });
    } catch (const korva::filtro::DataInvalida &) {
        korva::Erro(tr("Data Inválida!") + QLatin1Char('\n') +
                        tr("Formato válido : DD/MM/AAAA"),
                    this);
        korva::Abort();
    }
    // Parameters are given by position, up to the shorter list; e.g. three in the statement and
    // two saved sets only the first two.
    auto poePametros = [this](db::Query &q) {
        auto &ps = q.params();
        for (size_t i = 0; i < ps.size() && int(i) < ParametersValues.size(); ++i)
            ps[i].setValue(ParametersValues.at(int(i)));
    };
    bool passou = true;
    {
        // The test runs in its own query on the list's database, and is destroyed before the list
        // is touched; any std::exception counts as failure.
        db::Query QryTeste(query.database());
        try {
            QryTeste.setSql(cmd.teste);
            poePametros(QryTeste);
            QryTeste.open();
            QryTeste.close();
        } catch (const std::exception &) {
            passou = false;
        }
    }
    // A failed test shows an error and leaves both the list and OK as they were.
    if (!passou) {
        korva::Erro(tr("Erro no Critério de Seleção!"), this);
        return;
    }
    // OK becomes true only after the list has reopened with the new statement; B_FiltroClick
    // copies rows back only then.
    dono.aplicaComando(query, cmd.comando);
    poePametros(query);
    query.open();
    OK = true;
}

// ---- TFilter -----------------------------------------------------------------------

TFilter::TFilter(QWidget *parent) : TF_Global_Form(parent)
{
    // A bare OK/Cancel form whose buttons only accept or reject.
    setObjectName(QStringLiteral("Filter"));
    setEnterRule(korva::EnterRule::GridsAndMemos);
    B_OK = addSpeedButton(QStringLiteral("B_OK"), {}, {}, QStyle::SP_DialogOkButton);
    B_Cancela = addSpeedButton(QStringLiteral("B_Cancela"), {}, {}, QStyle::SP_DialogCancelButton);
    connect(B_OK, &QPushButton::clicked, this, [this] { accept(); });
    connect(B_Cancela, &QPushButton::clicked, this, [this] { reject(); });
    TFilter::retranslateUi();
}

void TFilter::retranslateUi()
{
    setWindowTitle(tr("Filter"));
    B_OK->setText(tr("&OK"));
    B_Cancela->setText(tr("&Cancela"));
}

// ---- the list window's side ---------------------------------------------------------

namespace korva::filtro {

// Replaces the destination's rows with copies of the source's, column by column by position, up to
// the shorter column count. The destination is reopened first; when the source is closed it is
// left as its statement opens it.
void CopiaCriterios(db::Query &origem, db::Query &destino)
{
    destino.close();
    destino.open();
    if (!origem.isOpen())
        return;
    // Finishes any pending edit so it is copied too.
    origem.checkBrowseMode();
    // onNewRecord would fill defaults: the copied values replace them all.
    for (int r = 0; r < origem.recordCount(); ++r) {
        destino.append();
        for (int c = 0; c < origem.fieldCount() && c < destino.fieldCount(); ++c)
            destino.field(c).setValue(origem.valueAt(r, c));
        destino.post();
    }
}

void B_FiltroClick(TF_EntryGrid5 &window)
{
    // Runs the dialog on the window's main table, starting from the window's saved rows.
    auto *dlg = new TF_FiltroGlobal2(&window);
    window.F_FiltroGlobal2 = dlg;
    // Clears the window's pointer and deletes the dialog on every exit, exceptions included.
    struct Libera
    {
        TF_EntryGrid5 &w;
        TF_FiltroGlobal2 *d;
        ~Libera()
        {
            w.F_FiltroGlobal2 = nullptr;
            delete d;
        }
    } libera{window, dlg};
    // Binds the dialog's table to its database before the copy reopens it.
    dlg->abreCriterios();
    if (!window.Q_Criterio_Filtro2.isOpen())
        window.Q_Criterio_Filtro2.open();
    CopiaCriterios(window.Q_Criterio_Filtro2, dlg->Q_Criterio);
    dlg->Filtro(window.MainTable);
    // Saved rows are replaced only when the filter was applied, so a cancelled or failed run keeps
    // them.
    if (dlg->OK)
        CopiaCriterios(dlg->Q_Criterio, window.Q_Criterio_Filtro2);
}

} // namespace korva::filtro
