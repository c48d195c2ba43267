/*
 * Builds the report search: the generation-5 column search plus an optional leading selection
 * column, whose marks live only in the query's cached rows, and an active/inactive filter on a
 * flag column. Open reads parametrosPesquisa, wraps the statement, settles on the flag column and
 * lays out the grid columns and column list. It then runs the dialog modally and answers either
 * the chosen row's texts or the marked rows' result column. The marking buttons and the double
 * click edit field 0, and Pesquisa rebuilds the condition from the flag boxes and the value.
 */
#include "C_PesquisaGlobal5Report.h"

#include "Dialogs.h"
#include "db/sqltext.h"
#include "session/exceptions.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>

using korva::guarded;

namespace {
// Name of the selection column, which is removed from the column list whatever its case.
const QString selName = QStringLiteral("SEL");
// SQL names are compared case-insensitively, as in ehRowid.
bool mesmoNome(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
} // namespace

TF_PesquisaGlobal5Report::TF_PesquisaGlobal5Report(QWidget *parent) : TF_PesquisaGlobal5(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5Report"));
    DBGrid1->setObjectName(QStringLiteral("cxGrid1DBTableView1"));
    // Only the selection column is edited, locally: marks never reach the database.
    DBGrid1->setReadOnly(false);
    Query.setCachedUpdates(true);
    // The handler writes nothing and returns true for every kind of update.
    Query.onUpdateRecord = [](db::Query &, db::UpdateKind) { return true; };

    pnlAtivo = new QWidget(Panel1);
    pnlAtivo->setObjectName(QStringLiteral("pnlAtivo"));
    auto *al = new QVBoxLayout(pnlAtivo);
    al->setContentsMargins(0, 0, 0, 0);
    chkAtivos = new QCheckBox(pnlAtivo);
    chkAtivos->setObjectName(QStringLiteral("chkAtivos"));
    chkAtivos->setChecked(true);
    chkInativos = new QCheckBox(pnlAtivo);
    chkInativos->setObjectName(QStringLiteral("chkInativos"));
    chkInativos->setChecked(true);
    al->addWidget(chkAtivos);
    al->addWidget(chkInativos);
    // m_panelLayout is the column panel's layout, so the flag boxes come after its search
    // controls.
    m_panelLayout->addWidget(pnlAtivo);

    pnlMultiplasSelecao = new QWidget(clientArea());
    pnlMultiplasSelecao->setObjectName(QStringLiteral("pnlMultiplasSelecao"));
    auto *ml = new QHBoxLayout(pnlMultiplasSelecao);
    ml->setContentsMargins(0, 4, 0, 0);
    b_SelecionarTodos = new QPushButton(pnlMultiplasSelecao);
    b_SelecionarTodos->setObjectName(QStringLiteral("b_SelecionarTodos"));
    b_DesmarcarTodos = new QPushButton(pnlMultiplasSelecao);
    b_DesmarcarTodos->setObjectName(QStringLiteral("b_DesmarcarTodos"));
    b_InverterSelecao = new QPushButton(pnlMultiplasSelecao);
    b_InverterSelecao->setObjectName(QStringLiteral("b_InverterSelecao"));
    for (QPushButton *b : {b_SelecionarTodos, b_DesmarcarTodos, b_InverterSelecao}) {
        b->setAutoDefault(false);
        ml->addWidget(b);
    }
    ml->addStretch(1);
    m_clientLayout->addWidget(pnlMultiplasSelecao);

    connect(b_SelecionarTodos, &QPushButton::clicked, this,
            guarded([this](bool) { SelecionarTodos(); }));
    connect(b_DesmarcarTodos, &QPushButton::clicked, this,
            guarded([this](bool) { DesmarcarTodos(); }));
    connect(b_InverterSelecao, &QPushButton::clicked, this,
            guarded([this](bool) { InverterSelecao(); }));
    // Clicking either flag box searches again at once, with the value when one is typed.
    connect(chkAtivos, &QCheckBox::clicked, this, guarded([this](bool) { Pesquisa(); }));
    connect(chkInativos, &QCheckBox::clicked, this, guarded([this](bool) { Pesquisa(); }));
    // Double click marks the row and chooses (instead of the base's plain OK).
    disconnect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this, nullptr);
    connect(DBGrid1->view(), &QAbstractItemView::doubleClicked, this,
            guarded([this](const QModelIndex &) { marcaLinhaEEscolhe(); }));
    TF_PesquisaGlobal5Report::retranslateUi();
}

void TF_PesquisaGlobal5Report::retranslateUi()
{
    TF_PesquisaGlobal5::retranslateUi();
    chkAtivos->setText(tr("Ativos"));
    chkInativos->setText(tr("Inativos"));
    b_SelecionarTodos->setText(tr("Selecionar Todos"));
    b_DesmarcarTodos->setText(tr("Desmarcar Todos"));
    b_InverterSelecao->setText(tr("Inverter Seleção"));
}

void TF_PesquisaGlobal5Report::montaColunas()
{
    // Layout: the selection column first, then colunasDados data columns, then the flag column at
    // the end.
    const bool multi = parametrosPesquisa.utilizaMultiplasSelecao;
    korva::QueryModel *m = DBGrid1->model();
    m->clearColumns();
    korva::GridColumn sel;
    sel.name = QStringLiteral("grdColunSelecionado");
    sel.kind = korva::ColumnKind::CheckBox;
    sel.caption = QStringLiteral(" ");
    sel.width = 32;
    // In single selection the selection column still exists but is hidden, so the data columns
    // keep the same grid positions in both modes.
    sel.visible = multi;
    // The checkbox edits field 0, the same field that marca, marcaLinhaEEscolhe and Open read.
    if (multi && Query.fieldCount() > 0)
        sel.fieldName = Query.field(0).name();
    DBGrid1->addColumn(sel);
    // Grid column i takes field i with the selection column, field i - 1 without it.
    for (int i = 1; i <= colunasDados; ++i) {
        korva::GridColumn c;
        c.name = QStringLiteral("grdColuna%1").arg(i);
        c.readOnly = true;
        // Example: in multi mode grid column 1 shows field 1, because field 0 is the selection; in
        // single mode it shows field 0. Columns past the field count stay hidden.
        const int fi = multi ? i : i - 1;
        if (fi < Query.fieldCount()) {
            c.fieldName = Query.field(fi).name();
            // The flag field is left out of the data columns because the flag column at the end
            // shows it.
            c.visible = !(!m_campoAtivo.isEmpty() && mesmoNome(c.fieldName, m_campoAtivo));
        } else {
            c.visible = false;
        }
        DBGrid1->addColumn(c);
    }
    korva::GridColumn ativo;
    ativo.name = QStringLiteral("grdAtivo");
    ativo.kind = korva::ColumnKind::CheckBox;
    ativo.readOnly = true;
    ativo.fieldName = m_campoAtivo;
    // Shown only when a flag column is known and the statement actually has that field.
    ativo.visible = !m_campoAtivo.isEmpty() && Query.findField(m_campoAtivo);
    DBGrid1->addColumn(ativo);
    DBGrid1->applyColumns();
    DBGrid1->view()->horizontalHeader()->setSectionResizeMode(
        ComboBox1->count() > 3 ? QHeaderView::Interactive : QHeaderView::Stretch);
}

std::optional<QStringList> TF_PesquisaGlobal5Report::Open()
{
    const TParametrosPesquisa &p = parametrosPesquisa;
    ligaConexao();
    Word_Search->clear();
    const bool multi = p.utilizaMultiplasSelecao;
    pnlMultiplasSelecao->setVisible(multi);
    m_campoAtivo = p.nomeCampoAtivo.trimmed();
    // With no nomeCampoAtivo, "ATIVO" is assumed whenever the statement text contains that word in
    // any case, even inside a longer name.
    if (m_campoAtivo.isEmpty() && p.Sql.toUpper().contains(QStringLiteral("ATIVO")))
        m_campoAtivo = QStringLiteral("ATIVO");
    if (!m_campoAtivo.isEmpty())
        m_campoAtivo = db::checkedIdentifier(m_campoAtivo, false);
    pnlAtivo->setVisible(!m_campoAtivo.isEmpty());
    chkAtivos->setVisible(!p.EscondeCheckAtivoInativo);
    chkInativos->setVisible(!p.EscondeCheckAtivoInativo);

    trocaComando(korva::pesquisa::envolveSelectRelatorio(p.Sql), false);
    struct Fecha
    {
        db::Query &q;
        ~Fecha() { q.close(); }
    } fecha{Query};
    // A statement that names its flag column otherwise has none by that name.
    if (!m_campoAtivo.isEmpty() && !Query.findField(m_campoAtivo)) {
        m_campoAtivo.clear();
        pnlAtivo->setVisible(false);
    }
    const bool painel = p.Style == pgWordSearch;
    // The panel stays visible for the flag boxes even with pgSingle; only the search controls are
    // hidden.
    Panel1->setVisible(painel || !m_campoAtivo.isEmpty());
    ComboBox1->setVisible(painel);
    ComboBox2->setVisible(painel);
    Word_Search->setVisible(painel);
    B_Localiza->setVisible(painel);
    Pesquisar1->setEnabled(painel);
    setProperty("Tag", painel ? 1 : 0);
    // Refilled directly rather than through preencheColunas, so montaColunas sees every field
    // before the removals below.
    ComboBox1->clear();
    for (const auto &f : Query.fields())
        ComboBox1->addItem(f->name());
    montaColunas();
    for (int i = ComboBox1->count() - 1; i >= 0; --i) {
        const QString n = ComboBox1->itemText(i);
        if (mesmoNome(n, selName) || (!m_campoAtivo.isEmpty() && mesmoNome(n, m_campoAtivo)) ||
            ehRowid(n))
            ComboBox1->removeItem(i);
    }
    // 1-based defaults applied to the list after removals: DefaultField 2 selects index 1. An
    // invalid or out-of-range value selects the first entry.
    const int campo = p.DefaultField.isValid() ? p.DefaultField.toInt() - 1 : 0;
    const int op = p.DefaultOperator.isValid() ? p.DefaultOperator.toInt() - 1 : 0;
    ComboBox1->setCurrentIndex(campo >= 0 && campo < ComboBox1->count() ? campo : 0);
    ComboBox2->setCurrentIndex(op >= 0 && op < ComboBox2->count() ? op : 0);

    // A cancel or a closed query answers nullopt, whereas an empty list means OK with nothing
    // chosen.
    if (!executa() || !Query.isOpen())
        return std::nullopt;
    // Any mark still being edited is posted before the rows are read.
    Query.checkBrowseMode();
    QStringList out;
    if (multi) {
        // Here ResultField is a 0-based field index, read as it is; when absent it means field 0,
        // the selection field itself.
        const int rf = p.ResultField.isValid() ? p.ResultField.toInt() : 0;
        // A single row is answered whole, marked or not, just as in single selection.
        if (Query.recordCount() == 1) {
            for (const auto &f : Query.fields())
                out << f->asString();
        } else if (rf >= 0 && rf < Query.fieldCount()) {
            // Several rows: one text per row whose field 0 is 1, in row order. Rows marked 1, 0, 1
            // give two texts.
            for (int r = 0; r < Query.recordCount(); ++r)
                if (Query.valueAt(r, 0).toInt() == 1)
                    out << db::Field::displayText(Query.valueAt(r, rf), Query.field(rf).type(),
                                                  QString());
        }
    } else if (!Query.isEmpty()) {
        // Single selection answers every field of the current row as text; no rows gives an empty
        // list.
        for (const auto &f : Query.fields())
            out << f->asString();
    }
    return out;
}

void TF_PesquisaGlobal5Report::marca(Marca m)
{
    if (!Query.isOpen() || Query.isEmpty() || !parametrosPesquisa.utilizaMultiplasSelecao)
        return;
    Query.checkBrowseMode();
    // The current row is remembered and restored, so the grid stays on the same line after the
    // pass.
    const int atual = Query.currentRow();
    for (int r = 0; r < Query.recordCount(); ++r) {
        Query.moveTo(r);
        db::Field &sel = Query.field(0);
        const int v = sel.value().toInt() == 1 ? 1 : 0;
        const int novo = m == Marca::Todos ? 1 : m == Marca::Nenhum ? 0 : 1 - v;
        // Null values are written even when the mark does not change, so after any pass every row
        // holds 0 or 1.
        if (novo != v || sel.isNull()) {
            Query.edit();
            sel.setValue(novo);
            Query.post();
        }
    }
    Query.moveTo(atual);
}

void TF_PesquisaGlobal5Report::SelecionarTodos()
{
    marca(Marca::Todos);
}
void TF_PesquisaGlobal5Report::DesmarcarTodos()
{
    marca(Marca::Nenhum);
}
void TF_PesquisaGlobal5Report::InverterSelecao()
{
    marca(Marca::Inverte);
}

void TF_PesquisaGlobal5Report::marcaLinhaEEscolhe()
{
    // Marks the current row only in multi mode with rows present.
    if (parametrosPesquisa.utilizaMultiplasSelecao && Query.isOpen() && !Query.isEmpty()) {
        Query.checkBrowseMode();
        Query.edit();
        Query.field(0).setValue(1);
        Query.post();
    }
    // OK is clicked in either mode, so single selection keeps the plain choose-the-row behaviour.
    B_OK->click();
}

void TF_PesquisaGlobal5Report::Pesquisa()
{
    QStringList extras;
    if (!m_campoAtivo.isEmpty() && pnlAtivo->isVisible()) {
        // Both boxes checked adds no condition, exactly one adds "= 1" or "= 0" on the flag
        // column, and neither is refused with a message.
        const bool a = chkAtivos->isChecked(), i = chkInativos->isChecked();
        if (!a && !i) {
            korva::Informacao(tr("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"), this);
            return;
        }
        if (a && !i)
            extras << QStringLiteral(" AND ") + m_campoAtivo + QStringLiteral(" = 1 ");
        else if (i && !a)
            extras << QStringLiteral(" AND ") + m_campoAtivo + QStringLiteral(" = 0 ");
    }
    // Any pending mark is posted before the statement is replaced.
    Query.checkBrowseMode();
    if (property("Tag").toInt() == 1 && !Word_Search->text().isEmpty()) {
        // With a value, the column search carries the flag lines. When it reports no column to
        // search, nothing else runs.
        if (pesquisaColuna(extras))
            depoisDaPesquisa();
        return;
    }
    // No value to search: the active/inactive filter alone.
    QStringList linhas = {QStringLiteral("1 = 1")};
    linhas += extras;
    korva::WaitCursor wait;
    korva::SqlMarcado c = comandoAtual();
    c.condicao = linhas.join(QLatin1Char('\n'));
    // restaura takes its default of true, so a condition the server refuses brings back the
    // previous statement and its rows.
    trocaComando(c);
}
