/*
 * Builds three levels of generation-5 windows. A base only names itself, a single window adds a
 * close button and a menu item with Escape as its shortcut, and a consultation window adds locate,
 * detail, print and hidden chart buttons while keeping close at the end of the toolbar. Each
 * constructor sets its object name after its base's, so the most derived name wins.
 */
#include "C_Form5.h"

#include "session/exceptions.h"

#include <QAction>
#include <QBoxLayout>
#include <QPushButton>
#include <QStyle>

TF_Global_Form5::TF_Global_Form5(QWidget *parent) : korva::FormBase(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
}

TF_Single_Form5::TF_Single_Form5(QWidget *parent) : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setEnterRule(korva::EnterRule::GridsAndMemos);
    B_Sair = addSpeedButton(QStringLiteral("B_Sair"), {}, {}, QStyle::SP_DialogCloseButton);
    // Escape is the shortcut of Sair1, which is given B_Sair as its button.
    Sair1 = addMenuItem(QStringLiteral("Sair1"), {}, QKeySequence(Qt::Key_Escape), B_Sair);
    connect(B_Sair, &QPushButton::clicked, this, korva::guarded([this](bool) { close(); }));
    TF_Single_Form5::retranslateUi();
    processPendingEvents();
}

void TF_Single_Form5::retranslateUi()
{
    B_Sair->setText(tr("&Sair"));
    B_Sair->setToolTip(tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

TF_Consult_Form5::TF_Consult_Form5(QWidget *parent) : TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_Consult_Form5"));
    B_Localiza =
        addSpeedButton(QStringLiteral("B_Localiza"), {}, {}, QStyle::SP_FileDialogContentsView);
    b_detalhe =
        addSpeedButton(QStringLiteral("b_detalhe"), {}, {}, QStyle::SP_FileDialogDetailedView);
    b_imprime = addSpeedButton(QStringLiteral("b_imprime"), {}, {}, QStyle::SP_DialogSaveButton);
    b_grafico = addSpeedButton(QStringLiteral("b_grafico"), {}, {});
    // The chart button has no icon and starts hidden.
    b_grafico->setVisible(false);
    // The close button stays last on the toolbar.
    auto *bar = static_cast<QBoxLayout *>(ToolBar1->layout());
    bar->removeWidget(B_Sair);
    bar->insertWidget(bar->count() - 1, B_Sair);
    TF_Consult_Form5::retranslateUi();
}

void TF_Consult_Form5::retranslateUi()
{
    // The base runs first so the close button's texts are set too.
    TF_Single_Form5::retranslateUi();
    B_Localiza->setText(tr("&Localizar"));
    B_Localiza->setToolTip(tr("Localiza um registro"));
    b_detalhe->setText(tr("&Detalhes"));
    b_detalhe->setToolTip(tr("Exibir detalhes do item selecionado"));
    b_imprime->setText(tr("&Imprime"));
    b_imprime->setToolTip(tr("Imprimir os dados da consulta"));
    b_grafico->setText(tr("&Gráfico"));
}

void TF_Consult_Form5::CliqueTitulo(korva::DataGrid *grid, int column)
{
    ordenaPorTitulo5(grid, column);
}

void TF_Consult_Form5::ligaCliqueTitulo(korva::DataGrid *grid)
{
    // Replaces any earlier title-click handler of the grid.
    grid->onTitleClick = [this, grid](int column) { CliqueTitulo(grid, column); };
}
