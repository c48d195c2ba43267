/*
 * Asks the buyer for the justifications the opener requires. One covers adding or removing winners
 * (when vencedor is 1), the other a quantity above the requested one (when quantidade is 1), and
 * each box shows only when its flag asks for it. OK refuses an empty required text, passes both
 * texts to the gravacao callback, and accepts only after the callback returns. If the callback
 * throws, the dialog closes and the exception goes on to the caller.
 */
#include "U_CotacaoCompraDetalheVencedoresJustificativa.h"

#include "framework/DialogParts.h"
#include "framework/Dialogs.h"
#include "session/exceptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_CotacaoCompraDetalheVencedoresJustificativa::TF_CotacaoCompraDetalheVencedoresJustificativa(QWidget *parent)
    : TF_Global_Form(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheVencedoresJustificativa"));
    setEnterRule(korva::EnterRule::GridsAndMemos);
    Panel_ToolBar->hide();
    // No buttons on the frame: the dialog closes by its own buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto *l = new QVBoxLayout(clientArea());
    l->setContentsMargins(10, 8, 10, 8);
    l->setSpacing(4);
    lblJustificativaVencedor = new QLabel(clientArea());
    lblJustificativaVencedor->setObjectName(QStringLiteral("lblJustificativaVencedor"));
    // Both text boxes are limited by tamanhoMaximo.
    edtJustificativaVencedor = korva::caixaTextoLimitada(clientArea(), QStringLiteral("edtJustificativaVencedor"), tamanhoMaximo);
    lblJustificativaQuantidade = new QLabel(clientArea());
    lblJustificativaQuantidade->setObjectName(QStringLiteral("lblJustificativaQuantidade"));
    edtJustificativaQuantidade =
        korva::caixaTextoLimitada(clientArea(), QStringLiteral("edtJustificativaQuantidade"), tamanhoMaximo);
    for (QLabel *r : {lblJustificativaVencedor, lblJustificativaQuantidade})
        r->setWordWrap(true);
    QHBoxLayout *botoes = korva::botoesOkCancelar(clientArea(), B_OK, B_Cancelar);
    l->addWidget(lblJustificativaVencedor);
    l->addWidget(edtJustificativaVencedor, 1);
    l->addWidget(lblJustificativaQuantidade);
    l->addWidget(edtJustificativaQuantidade, 1);
    l->addLayout(botoes);
    connect(B_OK, &QPushButton::clicked, this, korva::guarded([this](bool) { B_OKClick(); }));
    connect(B_Cancelar, &QPushButton::clicked, this, [this] { reject(); });
    TF_CotacaoCompraDetalheVencedoresJustificativa::retranslateUi();
    // Runs here with the flags' initial values; showEvent runs it again, so flags set after
    // construction take effect.
    preparaCampos();
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::retranslateUi()
{
    setWindowTitle(tr("Justificativa"));
    lblJustificativaVencedor->setText(tr("Digite a justificativa por adicionar/remover vencedores na proposta de compra"));
    lblJustificativaQuantidade->setText(tr("Digite a justificativa por informar quantidade maior que a solicitada"));
    B_OK->setText(tr("&OK"));
    B_Cancelar->setText(tr("&Cancelar"));
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::preparaCampos()
{
    lblJustificativaVencedor->setVisible(vencedor == 1);
    edtJustificativaVencedor->setVisible(vencedor == 1);
    lblJustificativaQuantidade->setVisible(quantidade == 1);
    edtJustificativaQuantidade->setVisible(quantidade == 1);
    // With a quantity justification required, Cancel is hidden and reject refuses as well, so OK
    // is the only way out. The height depends on quantidade alone: 228 with the quantity box, 150
    // without.
    B_Cancelar->setVisible(quantidade != 1);
    setFixedSize(460, quantidade == 1 ? 228 : 150);
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::showEvent(QShowEvent *event)
{
    preparaCampos();
    TF_Global_Form::showEvent(event);
    (vencedor == 1 ? edtJustificativaVencedor : edtJustificativaQuantidade)->setFocus();
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::reject()
{
    // Without Cancel, Escape does not close it either.
    if (!m_fechando && !B_Cancelar->isVisible())
        return;
    TF_Global_Form::reject();
}

void TF_CotacaoCompraDetalheVencedoresJustificativa::B_OKClick()
{
    // The winner text is passed untrimmed. The quantity text is passed trimmed, and only when its
    // justification was asked for; otherwise an empty string is passed.
    const QString vencedorTexto = edtJustificativaVencedor->toPlainText();
    const QString quantidadeTexto = edtJustificativaQuantidade->toPlainText();
    if (vencedor == 1 && vencedorTexto.trimmed().isEmpty()) {
        korva::Erro(tr("É necessário informar a justificativa por adicionar/remover vencedores no Processo de "
                       "Compra!"),
                    this);
        edtJustificativaVencedor->setFocus();
        korva::Abort();
    }
    if (quantidade == 1 && quantidadeTexto.trimmed().isEmpty()) {
        korva::Erro(tr("É necessário informar a justificativa por informar quantidade maior que a solicitada!"),
                    this);
        edtJustificativaQuantidade->setFocus();
        korva::Abort();
    }
    // With no gravacao set, OK simply accepts once the texts pass the checks.
    try {
        if (gravacao)
            gravacao(vencedorTexto, quantidade == 1 ? quantidadeTexto.trimmed() : QString());
    } catch (...) {
        // Refused whole: nothing was written, the buyer starts again from the window.
        m_fechando = true;
        TF_Global_Form::reject();
        // Rethrown so the failure reaches the code that wraps this handler.
        throw;
    }
    // The flags are cleared before accept, so a later showing of the same dialog asks for nothing
    // until the opener sets them again.
    vencedor = 0;
    quantidade = 0;
    accept();
}
