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
                if (QComboBox *c = campo(row))
                    c->setFocus();
            }));
    // Deleting needs no confirmation: the row is only a line of the criterion.
    connect(nbDelete, &QToolButton::clicked, this, guarded([this](bool) {
                if (Q_Criterio.isOpen() && !Q_Criterio.isEmpty()) {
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

void TF_FiltroGlobal2::abreCriterios()
{
    db::Database *d = db::Database::find(QStringLiteral("Data_base"));
    if (d != Q_Criterio.database())
        Q_Criterio.setDatabase(d);
    if (!Q_Criterio.isOpen())
        Q_Criterio.open();
}

int TF_FiltroGlobal2::novaLinha()
{
    abreCriterios();
    Q_Criterio.checkBrowseMode();
    Q_Criterio.append();
    Q_Criterio.post();
    return Q_Criterio.currentRow();
}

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
    if (m_rebuilding || row < 0 || row >= m_rows.size() || !Q_Criterio.isOpen() ||
        row >= Q_Criterio.recordCount())
        return;
    // The row's controls show what the table holds (defaults, cleared values).
    m_rebuilding = true;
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
    m_rebuilding = false;
    travaValores(row);
}

QComboBox *TF_FiltroGlobal2::conector(int row) const
{
    return row >= 0 && row < m_rows.size()
               ? m_rows[row]->findChild<QComboBox *>(QStringLiteral("DBComboBox3"))
               : nullptr;
}
QComboBox *TF_FiltroGlobal2::campo(int row) const
{
    return row >= 0 && row < m_rows.size()
               ? m_rows[row]->findChild<QComboBox *>(QStringLiteral("DBComboBox1"))
               : nullptr;
}
QComboBox *TF_FiltroGlobal2::operador(int row) const
{
    return row >= 0 && row < m_rows.size()
               ? m_rows[row]->findChild<QComboBox *>(QStringLiteral("DBComboBox2"))
               : nullptr;
}
QLineEdit *TF_FiltroGlobal2::valor1(int row) const
{
    return row >= 0 && row < m_rows.size()
               ? m_rows[row]->findChild<QLineEdit *>(QStringLiteral("DBEdit1"))
               : nullptr;
}
QLineEdit *TF_FiltroGlobal2::valor2(int row) const
{
    return row >= 0 && row < m_rows.size()
               ? m_rows[row]->findChild<QLineEdit *>(QStringLiteral("DBEdit2"))
               : nullptr;
}

bool TF_FiltroGlobal2::eventFilter(QObject *watched, QEvent *event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress) &&
        watched->isWidgetType()) {
        // The row whose control the user enters becomes the current criterion.
        auto *w = static_cast<QWidget *>(watched);
        const int row = int(m_rows.indexOf(w->parentWidget()));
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

void TF_FiltroGlobal2::reconstroi()
{
    if (m_rebuilding)
        return;
    m_rebuilding = true;
    qDeleteAll(m_rows);
    m_rows.clear();
    const int n = Q_Criterio.isOpen() ? Q_Criterio.recordCount() : 0;
    for (int r = 0; r < n; ++r) {
        auto *w = new QFrame(m_linhas);
        w->setObjectName(QStringLiteral("DBCtrlGrid1_Linha%1").arg(r + 1));
        w->setFrameShape(QFrame::StyledPanel);
        w->setAutoFillBackground(true);
        auto *l = new QHBoxLayout(w);
        l->setContentsMargins(4, 2, 4, 2);
        auto *c3 = new QComboBox(w);
        c3->setObjectName(QStringLiteral("DBComboBox3"));
        c3->addItems({QStringLiteral("E"), QStringLiteral("OU")});
        c3->setFixedWidth(56);
        auto *c1 = new QComboBox(w);
        c1->setObjectName(QStringLiteral("DBComboBox1"));
        c1->addItems(m_campos);
        c1->setFixedWidth(180);
        auto *c2 = new QComboBox(w);
        c2->setObjectName(QStringLiteral("DBComboBox2"));
        c2->addItems(korva::filtro::operadores());
        c2->setFixedWidth(120);
        auto *e1 = new QLineEdit(w);
        e1->setObjectName(QStringLiteral("DBEdit1"));
        auto *e2 = new QLineEdit(w);
        e2->setObjectName(QStringLiteral("DBEdit2"));
        e1->setMinimumWidth(130);
        e2->setMinimumWidth(130);
        l->addWidget(c3);
        l->addWidget(c1);
        l->addWidget(c2);
        l->addWidget(e1, 1);
        l->addWidget(e2, 1);
        c3->setCurrentIndex(std::max(0, c3->findText(texto(Q_Criterio, r, colConector))));
        c1->setCurrentIndex(c1->findText(texto(Q_Criterio, r, colCampo)));
        c2->setCurrentIndex(std::max(0, c2->findText(texto(Q_Criterio, r, colOperador))));
        e1->setText(texto(Q_Criterio, r, colValor1));
        e2->setText(texto(Q_Criterio, r, colValor2));
        m_linhasLayout->insertWidget(r, w);
        w->show();
        m_rows << w;
        auto write = [this, r](const QString &column, const QString &value) {
            if (!m_rebuilding)
                korva::runGuarded([&] { setValor(r, column, value); });
        };
        connect(c3, &QComboBox::currentTextChanged, this,
                [write](const QString &t) { write(colConector, t); });
        connect(c1, &QComboBox::currentTextChanged, this,
                [write](const QString &t) { write(colCampo, t); });
        connect(c2, &QComboBox::currentTextChanged, this,
                [write](const QString &t) { write(colOperador, t); });
        connect(e1, &QLineEdit::editingFinished, this,
                [write, e1] { write(colValor1, e1->text()); });
        connect(e2, &QLineEdit::editingFinished, this,
                [write, e2] { write(colValor2, e2->text()); });
        for (QWidget *child :
             {static_cast<QWidget *>(c3), static_cast<QWidget *>(c1), static_cast<QWidget *>(c2),
              static_cast<QWidget *>(e1), static_cast<QWidget *>(e2)})
            child->installEventFilter(this);
        travaValores(r);
    }
    m_rebuilding = false;
    destacaAtual();
}

void TF_FiltroGlobal2::destacaAtual()
{
    const int cur = Q_Criterio.isOpen() ? Q_Criterio.currentRow() : -1;
    for (int r = 0; r < m_rows.size(); ++r)
        m_rows[r]->setBackgroundRole(r == cur ? QPalette::Highlight : QPalette::Window);
}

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
    m_campos.clear();
    for (const auto &f : query.fields())
        m_campos << f->name();
    CampoDefault = m_campos.isEmpty() ? QString() : m_campos.first();
    ParametersValues.clear();
    for (const db::Param &p : query.params())
        ParametersValues << p.value();
    reconstroi();

    const QStringList w = query.sql().split(QLatin1Char('\n'));
    if (!Q_Criterio.isEmpty())
        Q_Criterio.first();
    OK = false;
    const bool accepted = exec() == QDialog::Accepted;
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
    aplica(query, w);
}

void TF_FiltroGlobal2::aplica(db::Query &query, const QStringList &linhas)
{
    Q_Criterio.checkBrowseMode();
    korva::filtro::ComandoFiltro cmd;
    try {
        cmd = korva::filtro::aplicaCriterios(linhas.join(QLatin1Char('\n')), criterios(),
                                             [&query](const QString &name) {
                                                 const db::Field *f = query.findField(name);
                                                 return f ? f->type() : db::FieldType::Text;
                                             });
    } catch (const korva::filtro::DataInvalida &) {
        korva::Erro(tr("Data Inválida!") + QStringLiteral("\n\r") +
                        tr("Formato válido : DD/MM/AAAA"),
                    this);
        korva::Abort();
    }
    auto poePametros = [this](db::Query &q) {
        auto &ps = q.params();
        for (size_t i = 0; i < ps.size() && int(i) < ParametersValues.size(); ++i)
            ps[i].setValue(ParametersValues.at(int(i)));
    };
    bool passou = true;
    {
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
    if (!passou) {
        korva::Erro(tr("Erro no Critério de Seleção!"), this);
        return;
    }
    query.close();
    query.setSql(cmd.comando);
    poePametros(query);
    query.open();
    OK = true;
}

// ---- TFilter -----------------------------------------------------------------------

TFilter::TFilter(QWidget *parent) : TF_Global_Form(parent)
{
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

void CopiaCriterios(db::Query &origem, db::Query &destino)
{
    destino.close();
    destino.open();
    if (!origem.isOpen())
        return;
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
    auto *dlg = new TF_FiltroGlobal2(&window);
    window.F_FiltroGlobal2 = dlg;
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
    dlg->abreCriterios();
    if (!window.Q_Criterio_Filtro2.isOpen())
        window.Q_Criterio_Filtro2.open();
    CopiaCriterios(window.Q_Criterio_Filtro2, dlg->Q_Criterio);
    dlg->Filtro(window.MainTable);
    if (dlg->OK)
        CopiaCriterios(dlg->Q_Criterio, window.Q_Criterio_Filtro2);
}

void instalaFiltros()
{
    TF_EntryGrid5::filterRunner = [](TF_EntryGrid5 &w) { B_FiltroClick(w); };
    TF_EntryGrid2::filterRunner = [](TF_EntryGrid2 &w, bool oculto, const QString &condicao) {
        if (oculto)
            AplicaFiltro(w, condicao);
        else
            B_FiltroClick(w);
    };
}

} // namespace korva::filtro
