#pragma once

// The payment terms as a buyer meets them: the list window created from the
// finance library as the quotation window creates it, its detail window
// shown modally, cells typed through their editors, boxes answered through
// the scripted dialog service. A second connection (the administrator's)
// plays another buyer working on the same terms at the same time.

#include "windowtest.h"

#include "finance/U_CondicaoPagamentoCompra.h"
#include "finance/U_CondicaoPagamentoCompraDetalhe.h"

#include "db/database.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QDialog;
class QLineEdit;
class QWidget;

#include "modal.h"
#include "screenshot.h"

namespace korva::test {

class CondicoesTeste : public WindowTest
{
protected:
    QString user() const override { return QStringLiteral("ana_souza"); }
    void SetUp() override;
    void TearDown() override;

    TF_CondicaoPagamentoCompraDetalhe &detalhe() const { return *lista->F_CondicaoPagamentoCompraDetalhe; }
    db::Query &termo() const { return lista->MainTable; }
    db::Query &parcelas() const { return detalhe().Q_PagamentoItem; }

    // Types `texto` into a line edit and leaves it for `proximo`, as the user does.
    static void digitaESai(QLineEdit *edit, const QString &texto, QWidget *proximo);
    // Types `texto` into the cell of `campo` on the current instalment, through
    // the cell's editor, and confirms it with Enter.
    void digitaCelula(const QString &campo, const QString &texto);
    // "Inclui Itens Pedido", then the method and the percentage typed in.
    void incluiParcela(const QString &forma, const QString &percentual);

    // A term written by the administrator (another buyer); answers its key.
    qlonglong termoDireto(const QString &descricao, const QVariant &fornecedor,
                          std::initializer_list<std::pair<int, const char *>> parcelas);
    // The list positioned on a term of the global group.
    bool localiza(qlonglong id);
    QVariant escalar(const QString &sql, const std::vector<QVariant> &values = {});

    std::unique_ptr<db::Database> admin;
    std::unique_ptr<TF_CondicaoPagamentoCompra> lista;
};

} // namespace korva::test
