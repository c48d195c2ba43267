#include "U_CotacaoCompraDetalhe.h"

#include "U_CotacaoCompra.h"

#include "session/exceptions.h"

#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

TF_CotacaoCompraDetalhe::TF_CotacaoCompraDetalhe(TF_CotacaoCompra *lista)
    : TF_DetailGrid2(lista), m_lista(lista)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalhe"));
    // The places of the process's company, and those of no company in particular.
    Q_LocalEntrega.setSql(QStringLiteral("select sequencial_local_entrega, descricao_local\n"
                                         "  from korva_mat.local_entrega\n"
                                         " where codigo_empresa = :codigo_empresa\n"
                                         "    or codigo_empresa is null\n"
                                         " order by descricao_local"));

    auto *outer = new QVBoxLayout(clientArea());
    outer->setContentsMargins(10, 10, 10, 10);
    auto *form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    outer->addLayout(form);
    outer->addStretch(1);

    korva::DataSource *ds = lista->DS_Maintable;
    lblProcesso = new QLabel(clientArea());
    txtProcesso = new korva::DBText(clientArea(), QStringLiteral("txtProcesso"));
    txtProcesso->bind(ds, QStringLiteral("processo_compra"));
    lblAbertura = new QLabel(clientArea());
    txtAbertura = new korva::DBText(clientArea(), QStringLiteral("txtAbertura"));
    txtAbertura->bind(ds, QStringLiteral("data_abertura"));
    lblDescricao = new QLabel(clientArea());
    edtDescricao = new korva::DBEdit(clientArea(), QStringLiteral("edtDescricao"));
    edtDescricao->setMaxLength(250);
    edtDescricao->setMinimumWidth(420);
    edtDescricao->bind(ds, QStringLiteral("descricao"));
    // Descriptions are kept in upper case.
    connect(edtDescricao, &QLineEdit::textEdited, this, korva::guarded([this](const QString &text) {
                const QString upper = text.toUpper();
                if (upper == text)
                    return;
                const int pos = edtDescricao->cursorPosition();
                edtDescricao->setText(upper);
                edtDescricao->setCursorPosition(pos);
            }));
    lblLocalEntrega = new QLabel(clientArea());
    cmbLocalEntrega = new korva::DBLookupCombo(clientArea(), QStringLiteral("cmbLocalEntrega"));
    cmbLocalEntrega->bind(ds, QStringLiteral("sequencial_local_entrega"));
    // The list shows the place's description beside its code.
    connect(cmbLocalEntrega, &QComboBox::activated, this, korva::guarded([this](int) {
                db::Query *q = MainTable;
                if (q && q->isEditing())
                    q->field(QStringLiteral("descricao_local")).setValue(cmbLocalEntrega->currentText());
            }));

    form->addRow(lblProcesso, txtProcesso);
    form->addRow(lblAbertura, txtAbertura);
    form->addRow(lblDescricao, edtDescricao);
    form->addRow(lblLocalEntrega, cmbLocalEntrega);
    FirstTabField = edtDescricao;

    TF_CotacaoCompraDetalhe::retranslateUi();
    resize(sizeHint());
}

void TF_CotacaoCompraDetalhe::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    setWindowTitle(tr("Detalhes Compra de Suprimentos"));
    lblProcesso->setText(tr("Processo"));
    lblAbertura->setText(tr("Abertura"));
    lblDescricao->setText(tr("Descrição"));
    lblLocalEntrega->setText(tr("Local Entrega"));
}

void TF_CotacaoCompraDetalhe::FormShow()
{
    Q_LocalEntrega.close();
    const db::Field *empresa =
        MainTable ? MainTable->findField(QStringLiteral("codigo_empresa")) : nullptr;
    Q_LocalEntrega.setParam(QStringLiteral("codigo_empresa"),
                            empresa && !empresa->isNull() ? empresa->value()
                                                          : m_lista->empresaSelecionada());
    Q_LocalEntrega.open();
    cmbLocalEntrega->setListSource(&Q_LocalEntrega, QStringLiteral("sequencial_local_entrega"),
                                   QStringLiteral("descricao_local"));
    txtProcesso->refresh();
    txtAbertura->refresh();
    edtDescricao->refresh();
    TF_DetailGrid2::FormShow();
}

void TF_CotacaoCompraDetalhe::Grava()
{
    TF_DetailGrid2::Grava();
    if (MainTable == &m_lista->Q_Maintable)
        m_lista->AtribuiIdCotacao();
}
