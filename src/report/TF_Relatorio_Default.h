#pragma once

#include "Report.h"

#include <QImage>

#include <functional>

// The common layout of the module's reports: the company logo and the title in
// the page header, the system's name, the print date-time and the page number
// in the page footer. Generation 5 only differs in the footer's text and in
// loading the logo also when the header band prints.
class TF_Relatorio_Default : public report::Report
{
public:
    TF_Relatorio_Default();

    report::Band *QRBand2;      // page header
    report::Picture *QRImage1;  // company logo
    report::Label *QRLabel1;    // title
    report::Band *QRBand4;      // page footer
    report::Label *QRLabel2;    // "KORVA - Sistemas Corporativos"
    report::Label *QRLabel3;    // "Emissão:"
    report::SysData *QRSysData1; // print date and time
    report::Label *QRLabel4;    // "Página:"
    report::SysData *QRSysData2; // page number

    // Where the logo comes from; the company's logo unless replaced.
    std::function<QImage()> logoSource;

    // Loads the logo once per report object; a missing or unreadable logo
    // leaves the report without one.
    void CarregaLogotipo();
    // Moves "Emissão:", the date-time, "Página:" and the page number by `dx` units.
    void MoveRodape(qreal dx);

    void setTitle(const QString &text);

protected:
    explicit TF_Relatorio_Default(int generation);
    void prepare() override;
    int m_generation;
};

class TF_Relatorio_Default5 : public TF_Relatorio_Default
{
public:
    TF_Relatorio_Default5();
};
