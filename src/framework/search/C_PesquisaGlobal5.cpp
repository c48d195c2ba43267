/*
 * Builds the generation-5 column search. The Localizar button is enabled only while the value text
 * is non-empty, and Pesquisa also refuses an empty value. Open wraps the caller's statement with
 * an optional order column and records in the "Tag" property whether the panel is in use. It
 * removes ROWID from the column list after the defaults are picked, and aposAbrir hides ROWID
 * fields after every open. FormShow and Pesquisa read the same Tag, so they follow the last Open.
 * A search that leaves exactly one row clicks OK, closing the dialog with that row chosen.
 */
#include "C_PesquisaGlobal5.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

TF_PesquisaGlobal5::TF_PesquisaGlobal5(QWidget *parent)
    : TF_PesquisaColuna(korva::pesquisa::operadoresGeracao5(), parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal5"));
    B_Localiza = new QPushButton(Panel1);
    B_Localiza->setObjectName(QStringLiteral("B_Localiza"));
    B_Localiza->setAutoDefault(false);
    B_Localiza->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    B_Localiza->setEnabled(false);
    setBotaoPesquisa(B_Localiza);
    connect(Word_Search, &QLineEdit::textChanged, this,
            [this](const QString &t) { B_Localiza->setEnabled(!t.isEmpty()); });
    TF_PesquisaGlobal5::retranslateUi();
}

void TF_PesquisaGlobal5::retranslateUi()
{
    TF_PesquisaColuna::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
}

bool TF_PesquisaGlobal5::ehRowid(const QString &fieldName)
{
    return fieldName.compare(QStringLiteral("ROWID"), Qt::CaseInsensitive) == 0;
}

void TF_PesquisaGlobal5::aposAbrir()
{
    bool escondeu = false;
    for (const auto &f : Query.fields())
        if (ehRowid(f->name()) && f->visible) {
            f->visible = false;
            escondeu = true;
        }
    if (escondeu)
        DBGrid1->setQuery(&Query); // the grid's columns follow the fields shown
}

QVariant TF_PesquisaGlobal5::Open(const QString &sql, int resultField, const QString &orderColumn,
                                  pgStyle style, int defaultOperator, int defaultField)
{
    ligaConexao();
    Word_Search->clear();
    trocaComando(korva::pesquisa::envolveSelect(sql, orderColumn), false);
    struct Fecha
    {
        db::Query &q;
        ~Fecha() { q.close(); }
    } fecha{Query};
    const bool painel = style == pgWordSearch;
    Panel1->setVisible(painel);
    B_Localiza->setVisible(painel);
    Pesquisar1->setEnabled(painel);
    // The "Tag" property carries the panel state to FormShow and Pesquisa.
    setProperty("Tag", painel ? 1 : 0);
    if (painel) {
        preencheColunas(defaultField, defaultOperator);
        // Removed back to front, so each removal leaves the indexes still to be visited unchanged.
        for (int i = ComboBox1->count() - 1; i >= 0; --i)
            if (ehRowid(ComboBox1->itemText(i)))
                ComboBox1->removeItem(i);
    }
    QVariant result;
    if (executa() && Query.isOpen() && !Query.isEmpty()) {
        const int i = resultField - 1;
        if (i >= 0 && i < Query.fieldCount())
            result = Query.field(i).value();
    }
    return result;
}

void TF_PesquisaGlobal5::FormShow()
{
    if (property("Tag").toInt() == 1) {
        Word_Search->setFocus();
        Word_Search->selectAll();
    } else {
        DBGrid1->view()->setFocus();
    }
}

void TF_PesquisaGlobal5::depoisDaPesquisa()
{
    // Exactly one row: the OK click closes the dialog with it chosen. Zero rows leave the grid
    // empty and the dialog open.
    if (Query.recordCount() == 1)
        B_OK->click();
    else if (Query.recordCount() > 1)
        Query.first();
}

void TF_PesquisaGlobal5::Pesquisa()
{
    // Ignored when the panel is off or there is no value, such as a menu search with an empty
    // text.
    if (property("Tag").toInt() != 1 || Word_Search->text().isEmpty())
        return;
    if (pesquisaColuna())
        depoisDaPesquisa();
}
