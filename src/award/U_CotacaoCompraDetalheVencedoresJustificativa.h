#pragma once

// The buyer's reasons for the winners of one item as the winners dialog left
// them: always the reason for adding or removing winners, and, when the
// winners together supply more than was requested, the reason for that too
// (then the buyer may not back out: there is no Cancel). OK hands both
// reasons to the opener's write; a refused write closes the dialog with
// nothing written.

#include "framework/C_Global_Form.h"

#include <QString>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TF_CotacaoCompraDetalheVencedoresJustificativa : public TF_Global_Form
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompraDetalheVencedoresJustificativa(QWidget *parent = nullptr);

    // Which reasons are asked (set before the dialog is shown).
    int vencedor = 0;
    int quantidade = 0;

    static constexpr int tamanhoMaximo = 200;

    // Writes the decision with the reasons as typed; set by the opener.
    std::function<void(const QString &justificativaVencedor, const QString &justificativaQuantidade)>
        gravacao;

    QLabel *lblJustificativaVencedor, *lblJustificativaQuantidade;
    QPlainTextEdit *edtJustificativaVencedor, *edtJustificativaQuantidade;
    QPushButton *B_OK, *B_Cancelar;

    // Shows the boxes the flags ask for, at the dialog's height for them.
    void preparaCampos();
    void B_OKClick();

protected:
    void retranslateUi() override;
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    bool m_fechando = false;
};
