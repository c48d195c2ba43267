/*
 * Asks the buyer for a written reason, in one of two modes chosen by `vencedor`: a different
 * quantity, or a change of winner. The label and title are rebuilt whenever the mode or the
 * supplier query is set. `B_OKClick` confirms with a Yes/No question, checks that the trimmed text
 * has between `tamanhoMinimo` and `tamanhoMaximo` characters, and stores the result for
 * `justificativa()`. In change-winner mode it also calls the opener's `mudarVencedor` callback
 * before accepting.
 */
#include "U_CotacaoCompraDetalheJustificativa.h"

#include "db/query.h"
#include "framework/DialogParts.h"
#include "framework/Dialogs.h"
#include "session/exceptions.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TF_CotacaoCompraDetalheJustificativa::TF_CotacaoCompraDetalheJustificativa(
    QWidget *parent, const QString &nomeMaterial)
    : TF_Global_Form(parent), m_nomeMaterial(nomeMaterial)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheJustificativa"));
    setEnterRule(korva::EnterRule::GridsAndMemos);
    Panel_ToolBar->hide();
    auto *l = new QVBoxLayout(clientArea());
    l->setContentsMargins(10, 10, 10, 10);
    lblJustificativa = new QLabel(clientArea());
    lblJustificativa->setObjectName(QStringLiteral("lblJustificativa"));
    lblJustificativa->setWordWrap(true);
    // No more than the column keeps.
    edtJustificativa = korva::caixaTextoLimitada(clientArea(), QStringLiteral("edtJustificativa"), tamanhoMaximo);
    QHBoxLayout *botoes = korva::botoesOkCancelar(clientArea(), B_OK, B_Cancelar);
    l->addWidget(lblJustificativa);
    l->addWidget(edtJustificativa, 1);
    l->addLayout(botoes);
    // OK goes through `korva::guarded`, because the checks stop by calling `korva::Abort`.
    connect(B_OK, &QPushButton::clicked, this, korva::guarded([this](bool) { B_OKClick(); }));
    connect(B_Cancelar, &QPushButton::clicked, this, [this] { reject(); });
    resize(480, 220);
    TF_CotacaoCompraDetalheJustificativa::retranslateUi();
}

void TF_CotacaoCompraDetalheJustificativa::retranslateUi()
{
    // With many participants side by side, whose offer it is.
    const db::Field *nome =
        QueryFornecedor && QueryFornecedor->isOpen() && !QueryFornecedor->isEmpty()
            ? QueryFornecedor->findField(QStringLiteral("razao_social_fornecedor"))
            : nullptr;
    // The supplier's name appears in the title only while its query is open on a row. Otherwise
    // the title is plain.
    setWindowTitle(nome ? tr("Justificativa - %1").arg(nome->asString()) : tr("Justificativa"));
    // The label follows the mode. `setVencedor` calls this again, so switching mode after
    // construction updates the label too.
    lblJustificativa->setText(vencedor == 1
                                  ? tr("Digite a justificativa para mudar o vencedor da proposta de compra")
                                  : tr("Digite a justificativa para informar quantidade diferente da solicitada"));
    B_OK->setText(tr("&OK"));
    B_Cancelar->setText(tr("&Cancelar"));
}

void TF_CotacaoCompraDetalheJustificativa::B_OKClick()
{
    if (vencedor == 1) {
        OKMudancaVencedor();
        return;
    }
    const QString texto = edtJustificativa->toPlainText();
    // Answering No closes the dialog as rejected, with `v_informouJustificativa` left at 0.
    if (!korva::ConfirmaSim(
            tr("Deseja realmente informar uma quantidade diferente da solicitada do material %1 ?")
                .arg(m_nomeMaterial),
            this)) {
        reject();
        return;
    }
    // The reason stays open to be completed.
    const QString aparado = texto.trimmed();
    if (aparado.isEmpty()) {
        korva::Erro(tr("É necessário informar a justificativa!"), this);
        korva::Abort();
    }
    // The length is counted after trimming. For example, "  falta estoque  " trims to 13
    // characters and is refused.
    if (aparado.size() < tamanhoMinimo) {
        korva::Erro(tr("A justificativa deve ter no mínimo 15 caracteres"), this);
        korva::Abort();
    }
    // Only in quantity mode is the stored text the trimmed one.
    m_justificativa = aparado;
    v_informouJustificativa = 1;
    accept();
}

void TF_CotacaoCompraDetalheJustificativa::OKMudancaVencedor()
{
    const QString texto = edtJustificativa->toPlainText();
    // Answering No skips the checks and the write, but still sets the flag and accepts.
    if (korva::ConfirmaSim(tr("Deseja mudar o vencedor do material %1 ?").arg(m_nomeMaterial), this)) {
        const QString aparado = texto.trimmed();
        if (aparado.isEmpty()) {
            korva::Erro(tr("É necessário informar a justificativa!"), this);
            korva::Abort();
        }
        if (aparado.size() < tamanhoMinimo) {
            korva::Erro(tr("A justificativa deve ter no minimo 15 caracteres"), this);
            korva::Abort();
        }
        try {
            // The callback receives the untrimmed text. If it throws, the dialog is rejected and
            // the exception goes on to the caller, so nothing is stored.
            if (mudarVencedor)
                mudarVencedor(texto);
        } catch (...) {
            reject();
            throw;
        }
        m_justificativa = texto;
    }
    v_informouJustificativa = 1;
    accept();
}
