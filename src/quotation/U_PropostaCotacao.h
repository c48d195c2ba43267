#pragma once

// The proposal form: the request for prices a supplier receives when invited
// to a quotation. It lists the items of the purchase process with their
// quantities in the quotation's purchase unit, leaves boxes for the supplier's
// tax, brand, prices, delivery term and own code, and closes with the
// commercial conditions to state and the delivery address.
//
// Two layouts over one query: `ppReport1`, the printed form previewed on
// screen, and `ppReportMail`, the same content arranged for the files mailed
// to the supplier (PDF, or a spreadsheet whose cells line up in columns).
//
// The quotation window keeps one object and calls, for one participant:
//     proposta.Visualiza(idParticipante, this);                      // "Impresso"
//     QString arquivo = proposta.GravaArquivo(idParticipante,
//                           korva::PropostaCotacao::Formato::Pdf, pasta, this);
// `pasta` is a private temporary folder of the caller. A participant whose
// form would have no items (the process has no delivery place, or no
// requests) is refused with a warning and a silent abort: such a form is
// neither printed nor sent.

#include "db/query.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace report {
class Report;
}

namespace korva {

class PropostaCotacao
{
public:
    enum class Formato { Pdf, Excel };

    PropostaCotacao();
    ~PropostaCotacao();
    PropostaCotacao(const PropostaCotacao &) = delete;
    PropostaCotacao &operator=(const PropostaCotacao &) = delete;

    // One row per item of the process for the participant
    // :id_cotacao_compra_fornecedor, ordered by product name.
    db::Query Q_Proposta{QStringLiteral("Data_Base")};

    // Opens Q_Proposta for the participant. Refuses (warning, silent abort)
    // when the form would have no items.
    void Abre(qlonglong idCotacaoCompraFornecedor, QWidget *parent = nullptr);

    // The printed form of the participant in the preview window (modal).
    void Visualiza(qlonglong idCotacaoCompraFornecedor, QWidget *parent = nullptr);

    // Writes the mailed form of the participant into `pasta` as
    // NomeArquivo(formato), replacing a file of that name; answers its path.
    // Throws std::runtime_error when the folder or the file cannot be written.
    QString GravaArquivo(qlonglong idCotacaoCompraFornecedor, Formato formato, const QString &pasta,
                         QWidget *parent = nullptr);

    // "COTACAO.PDF", or "COTACAO.xlsx": the spreadsheet is an Office Open XML
    // workbook and carries the extension of that format.
    static QString NomeArquivo(Formato formato);

    report::Report &ppReport1() { return *m_impresso; }
    report::Report &ppReportMail() { return *m_mail; }

    // Where the logo comes from: the current company's unless replaced. Each
    // layout asks for it once, the first time it prints.
    std::function<QImage()> logoSource;

private:
    class Layout;
    QString motivoSemItens(qlonglong idCotacaoCompraFornecedor);

    std::unique_ptr<Layout> m_layoutImpresso, m_layoutMail;
    report::Report *m_impresso = nullptr;
    report::Report *m_mail = nullptr;
};

} // namespace korva
