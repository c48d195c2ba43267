#pragma once

// The "Anexos" tab of the request detail window: files attached to the
// request, their description and whether they travel to the suppliers with
// the purchase order. Viewing writes a private copy and opens it.

#include "db/query.h"
#include "db/updatesql.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class QAction;
class QPushButton;
class QTemporaryDir;
class QWidget;
class TF_Detalhe_Solicitacao_Compra2_Novo;

#include "framework/DataGrid.h"

namespace korva::solicitacao {

// The name a stored file name is copied under: its last path element only,
// whatever separators it uses; names that are no file name become "anexo".
QString NomeArquivoSeguro(const QString &nomeArmazenado);

class AnexosSolicitacao : public QObject
{
    Q_OBJECT
public:
    AnexosSolicitacao(TF_Detalhe_Solicitacao_Compra2_Novo *detalhe, QWidget *pagina);
    ~AnexosSolicitacao() override;

    db::Query Q_Anexos{QStringLiteral("Data_Base")};
    db::UpdateSql Upd_Anexos;
    korva::DataGrid *cxGrid5;
    QPushButton *B_AdicionaAnexo, *B_ExcluiAnexo, *B_VisualizaAnexo;
    QAction *VisualizaAnexo1;

    // Chooses the file to attach (an open-file dialog); empty when cancelled.
    std::function<QString()> escolheArquivo;
    // Opens a file with the desktop's default application.
    std::function<bool(const QString &caminho)> abreArquivo;

    // The attachments of the detail window's request.
    void abre();
    void adiciona();
    void exclui();
    // Writes the current attachment into a folder of its own inside the
    // session's private temporary folder and opens that copy; answers its path.
    QString visualiza();
    // A description or flag still being edited is written.
    void postaPendente();
    void retranslateUi();

private:
    void gravaAlteracao(db::Query &q);
    void postaLogo();
    TF_Detalhe_Solicitacao_Compra2_Novo *m_detalhe;
    std::unique_ptr<QTemporaryDir> m_pasta;
    QPointer<korva::DataGrid> m_grade;
    bool m_postando = false;
};

} // namespace korva::solicitacao
