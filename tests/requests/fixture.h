#pragma once

// Purchase requests on a small world of their own: a test family with an
// active and an inactive group, materials made to break one rule each, and
// helpers to write requests, orders and stock movements from another
// connection (the administrator's), as other users and programs would.

#include "windowtest.h"

#include "db/database.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace korva::test {

// How a test material differs from a plain, buyable stock material.
struct MaterialTeste
{
    int codigo = 0;
    int grupo = 1;                 // 2: the inactive group
    int identificacao = 1;         // 1 free, 2 needs approval, 3 not buyable
    int aplicacaoDireta = 0;
    bool liberado = true;          // data_visto
    bool unidadeDefault = true;
    bool estoqueAtivo = true;      // its stock row in warehouse 1
    bool bloqueado = false;
};

class SolicitacoesTeste : public WindowTest
{
protected:
    QString user() const override { return QStringLiteral("ana_souza"); }
    void SetUp() override;
    void TearDown() override;

    // A material of the test family, stocked in warehouse 1 of company 1.
    void material(const MaterialTeste &m);
    // A request written straight into the table; answers its number.
    qlonglong solicitacao(int material, double quantidade, const QString &aprovado = QStringLiteral("S"),
                          int empresa = 1, int almoxarifado = 1, int diasAtras = 0);
    // A setting of korva.config_korva, put back after the test.
    void configura(const QString &coluna, int valor);
    // Puts back every setting changed by configura.
    void restauraConfiguracao();
    QVariant scalar(const QString &sql, const std::vector<QVariant> &values = {});
    // A value read from a query as plain text (numbers without formatting).
    static QString texto(const QVariant &v);

    std::unique_ptr<db::Database> admin;

private:
    QStringList m_restaura;
};

} // namespace korva::test
