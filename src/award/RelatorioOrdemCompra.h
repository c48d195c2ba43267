#pragma once

// The purchase order as the supplier receives it: the company and the
// supplier, the terms (freight, delivery, payment and its instalments), the
// delivery place, the lines with the requests behind them, the totals, who
// approved it (or lines to sign) and the purchase conditions. One order a
// page group; several orders print one after another.
//
// The sending window uses it for one order mailed as a PDF file and for the
// orders to print, shown in the preview:
//     RelatorioOrdemCompra ordem;
//     ordem.Abre(chave, numero, ano);       // numero 0: every order of the key
//     if (ordem.temLinhas()) ordem.GravaPdf(arquivo);  // or Visualiza(this)
// The orders a report covers are those under the helper-table key, written
// there as "year/number".

#include "db/query.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace report {
class Report;
}

namespace korva {

class RelatorioOrdemCompra
{
public:
    RelatorioOrdemCompra();
    ~RelatorioOrdemCompra();
    RelatorioOrdemCompra(const RelatorioOrdemCompra &) = delete;
    RelatorioOrdemCompra &operator=(const RelatorioOrdemCompra &) = delete;

    // One row per approved line of the orders, ordered by order and material.
    db::Query Q_Relatorio{QStringLiteral("Data_Base")};

    // Reads the orders under helper key `chave`: all of them when `numero`
    // is 0, else only the order `ano`/`numero` among them.
    void Abre(int chave, qlonglong numero = 0, qlonglong ano = 0);
    bool temLinhas() const;
    // The orders read, as (year, number), in the order they print.
    std::vector<std::pair<qlonglong, qlonglong>> ordens() const;

    // The report in the preview window (modal).
    void Visualiza(QWidget *parent = nullptr);
    // The report into a PDF file, replacing one of that name. Throws
    // std::runtime_error when the file cannot be written.
    void GravaPdf(const QString &arquivo);

    report::Report &ppReport1();

    // Where the logo comes from: the current company's unless replaced. It is
    // asked for once, the first time the report prints.
    std::function<QImage()> logoSource;

private:
    class Layout;
    std::unique_ptr<Layout> m_layout;
};

} // namespace korva
