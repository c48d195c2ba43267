#pragma once

// The buyer's reason for buying an item in a quantity other than the one
// requested, asked when an offered quantity is saved: the text is handed
// back to the item's save, which writes it with the offer in the same
// transaction, once nothing refuses the save.
//
// In change-winner mode (`vencedor` = 1) it asks the reason for making
// another participant the winner of an item; on a confirmed reason it runs
// the opener's write (mudarVencedor) with the text as typed. A refused write
// closes the dialog with nothing written.

#include "framework/C_Global_Form.h"

#include <QString>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace db {
class Query;
}

class TF_CotacaoCompraDetalheJustificativa : public TF_Global_Form
{
    Q_OBJECT
public:
    // `nomeMaterial` names the item in the question OK asks.
    TF_CotacaoCompraDetalheJustificativa(QWidget *parent, const QString &nomeMaterial);

    // The participant whose offer the reason is for (named in the title).
    db::Query *QueryFornecedor = nullptr;
    void setQueryFornecedor(db::Query *q)
    {
        QueryFornecedor = q;
        retranslateUi();
    }

    // Set to 1 when the buyer confirmed a reason of the required length; in
    // change-winner mode also when the buyer answered No (the item is read again).
    int v_informouJustificativa = 0;

    // 1: change-winner mode, 0: quantity mode.
    int vencedor = 0;
    void setVencedor(int modo)
    {
        vencedor = modo;
        retranslateUi();
    }
    // Change-winner mode: writes the new winner with the reason as typed.
    std::function<void(const QString &justificativa)> mudarVencedor;
    // The reason as typed, once confirmed.
    QString justificativa() const { return m_justificativa; }

    static constexpr int tamanhoMaximo = 500;
    static constexpr int tamanhoMinimo = 15;

    QLabel *lblJustificativa;
    QPlainTextEdit *edtJustificativa;
    QPushButton *B_OK;
    QPushButton *B_Cancelar;

    // OK: the question, then the checks of the reason.
    void B_OKClick();
    void OKMudancaVencedor();

protected:
    void retranslateUi() override;

private:
    QString m_nomeMaterial;
    QString m_justificativa;
};
