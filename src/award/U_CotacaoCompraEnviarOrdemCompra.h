#pragma once

// "Enviar Orden(s) de Compra": the approved purchase orders of one purchase
// process, one row per order. The buyer ticks the ones to send and presses
// "&Enviar": orders of suppliers who take them by e-mail are rendered as a
// PDF file and queued as an e-mail with the request attachments marked for
// suppliers; orders to print are shown in the preview. An order counts as
// sent once its e-mail is queued, or once it is printed.
//
// The quotation list opens it for its current process:
//     TF_CotacaoCompraEnviarOrdemCompra janela(this);
//     janela.Q_Fornecedor.setParam("ano_processo", ano);
//     janela.Q_Fornecedor.setParam("numero_processo", numero);
//     janela.Q_Fornecedor.open();
//     janela.exec();

#include "RelatorioOrdemCompra.h"

#include "framework/C_Form5.h"
#include "framework/DataControls.h"
#include "framework/DataGrid.h"
#include "notify/Notificacoes.h"

#include "db/query.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QTemporaryDir;
class TF_Notify;

class TF_CotacaoCompraEnviarOrdemCompra : public TF_Single_Form5
{
    Q_OBJECT
public:
    explicit TF_CotacaoCompraEnviarOrdemCompra(QWidget *parent = nullptr);
    ~TF_CotacaoCompraEnviarOrdemCompra() override;
    QSize sizeHint() const override { return {640, 420}; }

    // ---- data
    // The process's approved orders (:ano_processo, :numero_processo); kept
    // in memory, never written back.
    db::Query Q_Fornecedor{QStringLiteral("Data_Base")};
    korva::DataSource *DS_Fornecedor;
    db::Query qryRemetente{QStringLiteral("Data_Base")};
    db::Query qryDadosEmail{QStringLiteral("Data_Base")};
    db::Query qryAnexos{QStringLiteral("Data_Base")};
    korva::RelatorioOrdemCompra Relatorio;

    // ---- controls
    QPushButton *b_Enviar, *b_SelecionarTodos;
    QAction *Enviar1, *SelecionarTodos1;
    QComboBox *cmbRemetente;
    korva::DataGrid *cxGrid;

    // ---- state
    // The private folder where the order PDFs and the attachments are
    // written before they are queued; created on the first e-mail.
    QString pastaTemporaria() const;

    // ---- handlers
    void b_EnviarClick();
    void b_SelecionarTodosClick();

    // Helper-table keys of the orders to print and to e-mail.
    static constexpr int ChaveImpressas = 1;
    static constexpr int ChaveEmail = 2;
    static QString arquivoOrdemCompra() { return QStringLiteral("ORDEM_COMPRA.PDF"); }

protected:
    void FormShow() override;
    void retranslateUi() override;
    void hideEvent(QHideEvent *event) override;

private:
    // One row of Q_Fornecedor as sending needs it.
    struct Ordem
    {
        int row = -1;
        qlonglong ano = 0;
        qlonglong numero = 0;
        QString texto; // "year/number"
        qlonglong idEntidade = 0;
        QString razaoSocial;
        QString nomeVendedor;
        int enviada = 0;
    };
    Ordem ordem(int row) const;
    std::optional<Ordem> ordemDe(qlonglong ano, qlonglong numero) const;

    void enviaPorEmail(const Ordem &o);
    // The notification of one order, its attachments aside; stops the whole
    // sending (warning and silent abort) when the company lacks what it needs.
    korva::notify::TNotificacoes montaNotificacao(const Ordem &o);
    korva::notify::TEntidade entidadeComTags(const Ordem &o);
    // The order's PDF (of the order Relatorio was opened on) and the request
    // attachments that fit the limit, each under its own name in a folder of
    // its own; what does not fit is noted.
    std::vector<korva::notify::TAnexo> anexosDaOrdem(qint64 limite, QStringList &deixados);
    QString novaPasta();
    void imprime();
    // Marks the order as sent in the caller's transaction, checking what
    // this screen read of it.
    void marcaEnviada(const Ordem &o);
    void registraEnviada(const Ordem &o);

    TF_Notify *F_Notify;
    std::unique_ptr<QTemporaryDir> m_pasta;
    QVariant m_codigoEmpresa;
    QString m_processoCompra;
    QLabel *m_lblRemetente;
};
