/*
 * Builds the free-search dialog's panel (pattern text, mode radios, search button) and binds the
 * typed text as the WordSearch parameter whenever the query reopens. FormShow empties the text,
 * shows or hides the panel by WordSearch and reopens the query; Pesquisa rebinds and reopens only
 * when the panel is on. Open runs the dialog modally, copies every column of the current row into
 * Results and answers the ResultField column, closing the query on every way out. A title click
 * rebuilds only the statement's order, and restores the previous text and parameter values if that
 * fails.
 */
#include "C_PesquisaGlobal.h"

#include "Dialogs.h"
#include "session/exceptions.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

using korva::guarded;

TF_PesquisaGlobal::TF_PesquisaGlobal(QWidget *parent) : TF_PesquisaBase(parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal"));
    auto *l = new QHBoxLayout(Panel1);
    l->setContentsMargins(0, 0, 0, 4);
    // The text starts as "%", but FormShow clears it before each showing, so this value is
    // replaced before the first bind.
    Word_Search = new QLineEdit(QStringLiteral("%"), Panel1);
    Word_Search->setObjectName(QStringLiteral("Word_Search"));
    Word_Search->setMinimumWidth(200);
    Label1 = new QLabel(Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    RadioButton1 = new QRadioButton(Panel1);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    // RadioButton1 stands for Conteudo; bindWordSearch also falls back to Conteudo whenever
    // neither of the other two is checked.
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(Panel1);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    RadioButton3 = new QRadioButton(Panel1);
    RadioButton3->setObjectName(QStringLiteral("RadioButton3"));
    B_Pesquisa = new QPushButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    // Not auto-default, so focusing it does not make it the button that Enter presses; Enter in
    // the panel goes through Localizar1 instead.
    B_Pesquisa->setAutoDefault(false);
    l->addWidget(Word_Search, 1);
    l->addWidget(Label1);
    l->addWidget(RadioButton1);
    l->addWidget(RadioButton2);
    l->addWidget(RadioButton3);
    l->addWidget(B_Pesquisa);
    connect(B_Pesquisa, &QPushButton::clicked, this, guarded([this](bool) { Pesquisa(); }));

    // The panel's item: search, then on to the grid (Enter in the panel does the same).
    Localizar1 = new QAction(this);
    Localizar1->setObjectName(QStringLiteral("Localizar1"));
    Localizar1->setShortcut(QKeySequence(Qt::Key_Return));
    Localizar1->setShortcutContext(Qt::WidgetShortcut);
    PopupMenu1->addAction(Localizar1);
    connect(Localizar1, &QAction::triggered, this, guarded([this](bool) { Pesquisa(); }));
    // Qualified call: this runs the base's texts first (inside it), then this panel's texts.
    TF_PesquisaGlobal::retranslateUi();
}

void TF_PesquisaGlobal::retranslateUi()
{
    TF_PesquisaBase::retranslateUi();
    Label1->setText(tr("Modo de Pesquisa:"));
    RadioButton1->setText(tr("Conteúdo"));
    RadioButton1->setToolTip(tr("Considera o conteúdo do campo para executar a pesquisa"));
    RadioButton2->setText(tr("Iniciado por"));
    RadioButton2->setToolTip(tr("Considera o início do campo para executar a pesquisa"));
    RadioButton3->setText(tr("Finalizado por"));
    RadioButton3->setToolTip(tr("Considera o final do campo para executar a pesquisa"));
    B_Pesquisa->setText(tr("&Pesquisar"));
    Localizar1->setText(tr("&Localizar"));
}

void TF_PesquisaGlobal::bindWordSearch()
{
    using korva::pesquisa::Modo;
    // Precedence when reading the radios: RadioButton2 wins over RadioButton3, and no checked
    // radio gives Conteudo.
    const Modo modo = RadioButton2->isChecked()   ? Modo::IniciadoPor
                      : RadioButton3->isChecked() ? Modo::FinalizadoPor
                                                  : Modo::Conteudo;
    // A statement without :WordSearch has no such parameter, so nothing is bound and the typed
    // text has no effect on the rows.
    if (db::Param *p = Query.findParam(QStringLiteral("WordSearch")))
        p->setValue(korva::pesquisa::padraoWordSearch(Word_Search->text(), modo));
}

void TF_PesquisaGlobal::FormShow()
{
    // The search action and the panel both follow WordSearch, so searching is disabled whenever
    // the panel is hidden.
    Pesquisar1->setEnabled(WordSearch);
    Word_Search->clear();
    Panel1->setVisible(WordSearch);
    if (WordSearch) {
        Word_Search->setFocus();
        // The cleared text is bound before the reopen below, so the first rows come from the empty
        // text's pattern.
        bindWordSearch();
    } else {
        DBGrid1->view()->setFocus();
    }
    // Closed and reopened so each showing reads current rows with the parameter just bound.
    Query.close();
    Query.open();
}

void TF_PesquisaGlobal::Pesquisa()
{
    // Without the panel there is no text to search, so a call from the button, Localizar1 or the
    // menu is ignored.
    if (!WordSearch)
        return;
    korva::WaitCursor wait;
    // The parameter is set while the query is closed and takes effect on the reopen.
    Query.close();
    bindWordSearch();
    Query.open();
    DBGrid1->view()->setFocus();
}

QVariant TF_PesquisaGlobal::Open()
{
    // The query is moved to the module's connection first, so the open in FormShow runs there.
    ligaConexao();
    // Cleared first, so after a cancel GetResults answers null for every column instead of the
    // previous choice.
    Results.clear();
    QVariant result;
    // Fecha closes the query when Open returns or throws, so no result set is kept between uses of
    // the shared dialog.
    struct Fecha
    {
        db::Query &q;
        ~Fecha() { q.close(); }
    } fecha{Query};
    // Results and the answer stay empty when the dialog is cancelled, or the query is closed or
    // has no rows.
    if (executa() && Query.isOpen() && !Query.isEmpty()) {
        for (const auto &f : Query.fields())
            Results << f->value();
        // ResultField is 1-based: ResultField 2 reads field index 1; 0 or a value beyond the field
        // count answers null.
        const int i = ResultField - 1;
        if (i >= 0 && i < Query.fieldCount())
            result = Query.field(i).value();
    }
    return result;
}

QVariant TF_PesquisaGlobal::GetResults(int column) const
{
    // Same 1-based rule: GetResults(1) is Results[0], and a column outside 1..Results.size()
    // answers a null QVariant.
    const int i = column - 1;
    return i >= 0 && i < Results.size() ? Results.at(i) : QVariant();
}

void TF_PesquisaGlobal::OrdenaPesquisa(int column)
{
    // A grid column with no query field behind it (fieldOf gives null) ignores the click.
    const db::Field *f = DBGrid1->model()->fieldOf(column);
    if (!f)
        return;
    korva::WaitCursor wait;
    // Parameter values are saved so they can be put back by name after the statement is replaced.
    std::vector<std::pair<QString, QVariant>> params;
    for (const db::Param &p : Query.params())
        params.emplace_back(p.name(), p.value());
    // The caller's statement read by its keywords once; the order alone changes.
    const QString textoAnterior = Query.sql();
    const korva::SqlMarcado anterior = comando(Query, &korva::SqlMarcado::dePalavras);
    korva::SqlMarcado novo = anterior;
    // ordemPesquisa works from the previous order and the clicked field's name, which gives the
    // ascending-then-descending toggle on repeated clicks.
    novo.ordem = korva::pesquisa::ordemPesquisa(anterior.ordem, f->name());
    // Values are matched by name; a saved parameter that the statement no longer has is skipped.
    auto devolveParametros = [&] {
        for (const auto &[name, value] : params)
            if (db::Param *p = Query.findParam(name))
                p->setValue(value);
    };
    try {
        aplicaComando(Query, novo);
        devolveParametros();
        Query.open();
    } catch (...) {
        korva::Erro(tr("Erro no filtro!"), this);
        Query.close();
        Query.setSql(textoAnterior);
        devolveParametros();
        Query.open();
        korva::Abort();
    }
}
