/*
 * Builds the generation-2 column search. The constructor adds the panel's search button and hands
 * it to the shared column panel. Open wraps the caller's statement, shows and fills the panel only
 * for pgWordSearch, runs the dialog modally and answers the 1-based resultField column of the
 * chosen row, closing the query on every exit. Pesquisa and FormShow both depend on m_painel as
 * set by the last Open.
 */
#include "C_PesquisaGlobal2.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

TF_PesquisaGlobal2::TF_PesquisaGlobal2(QWidget *parent)
    : TF_PesquisaColuna(korva::pesquisa::operadoresGeracao2(), parent)
{
    setObjectName(QStringLiteral("F_PesquisaGlobal2"));
    B_Pesquisa = new QPushButton(Panel1);
    B_Pesquisa->setObjectName(QStringLiteral("B_Pesquisa"));
    B_Pesquisa->setAutoDefault(false);
    setBotaoPesquisa(B_Pesquisa);
    TF_PesquisaGlobal2::retranslateUi();
}

void TF_PesquisaGlobal2::retranslateUi()
{
    TF_PesquisaColuna::retranslateUi();
    B_Pesquisa->setText(tr("&Pesquisar"));
}

QVariant TF_PesquisaGlobal2::Open(const QString &sql, int resultField, pgStyle style,
                                  int defaultOperator, int defaultField)
{
    ligaConexao();
    Word_Search->clear();
    // With restaura false, a statement the server refuses is not replaced by the statement of the
    // dialog's previous caller.
    trocaComando(korva::pesquisa::envolveSelect(sql), false);
    struct Fecha
    {
        db::Query &q;
        ~Fecha() { q.close(); }
    } fecha{Query};
    m_painel = style == pgWordSearch;
    Panel1->setVisible(m_painel);
    B_Pesquisa->setVisible(m_painel);
    // With pgSingle the search action is disabled, and Pesquisa returns early as well.
    Pesquisar1->setEnabled(m_painel);
    if (m_painel)
        preencheColunas(defaultField, defaultOperator);
    QVariant result;
    if (executa() && Query.isOpen() && !Query.isEmpty()) {
        // resultField is 1-based: 1 reads field 0; 0 or a value past the field count answers null.
        const int i = resultField - 1;
        if (i >= 0 && i < Query.fieldCount())
            result = Query.field(i).value();
    }
    return result;
}

void TF_PesquisaGlobal2::FormShow()
{
    if (m_painel && Word_Search->isEnabled())
        Word_Search->setFocus();
    else
        DBGrid1->view()->setFocus();
}

void TF_PesquisaGlobal2::Pesquisa()
{
    if (m_painel)
        pesquisaColuna();
}
