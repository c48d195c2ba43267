#pragma once

// The rules of the closing window that need no database: how far an
// instalment's due date may move, whether a supplier's payment data can pay
// an instalment, and the order a tab names.

#include "db/decimal.h"

#include <QString>

namespace korva::award {

// How far a due date may move from the standard one, as the company's
// purchase parameters set it: `tipo` 'D' counts whole days, anything else a
// percentage of the instalments' average term (`media`, in days).
struct ToleranciaPrazo
{
    QString tipo;
    db::Decimal valor;

    bool emDias() const { return tipo == QLatin1String("D"); }
    // The largest deviation allowed, in days (a percentage may leave a fraction).
    db::Decimal limiteDias(const db::Decimal &media) const;
    // A due date `desvioDias` whole days away from the standard one may be kept.
    bool aceita(long long desvioDias, const db::Decimal &media) const;
};

// What a supplier's payment preference holds.
struct DadosPagamento
{
    QString formaLancamento; // 'B' bank slip, else a credit in an account
    QString tipoConta;       // 3 = PIX
    QString tipoChave;       // '05' random PIX key
    QString chavePix;
    QString codigoBanco;
    QString agencia;
    QString conta;
    QString digitoConta;
};

// A credit the bank could not make: a PIX key missing, or the bank, branch,
// account or its digit missing. A bank slip needs none of them.
bool dadosPagamentoIncompletos(const DadosPagamento &d);

// The order a tab shows, from its text "year/number".
struct OrdemDaAba
{
    long long ano = 0;
    long long numero = 0;
    bool valida = false;
};
OrdemDaAba ordemDaAba(const QString &texto);

} // namespace korva::award
