/*
 * Classifies a PIX key by trying the kinds in a fixed order (CPF, CNPJ, phone, e-mail, random key)
 * and takes the first that matches. CPF and CNPJ are accepted only when their two modulus-11 check
 * digits, computed by digitoModulo11, match the last two digits. ValidarChave turns a key of no
 * kind into a message.
 */
#include "ChavePix.h"

#include <QRegularExpression>

namespace korva::pix {

namespace {

// Only ASCII 0 to 9 at exactly the given length pass, so a formatted "123.456.789-09" fails.
bool soDigitos(const QString &s, qsizetype tamanho)
{
    if (s.size() != tamanho)
        return false;
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Check digit of modulus 11 over the digits with the given weights.
int digitoModulo11(const QString &digitos, const QList<int> &pesos)
{
    int soma = 0;
    for (qsizetype i = 0; i < pesos.size(); ++i)
        soma += (digitos.at(i).unicode() - '0') * pesos.at(i);
    // Example: a sum of 100 leaves 1 and gives 0; a sum of 105 leaves 6 and gives 5.
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

// This is called only after soDigitos has confirmed a non-zero length, so s.at(0) exists. A
// repeated digit such as "11111111111" passes the check-digit test, and is rejected here instead.
bool todosIguais(const QString &s)
{
    return s.count(s.at(0)) == s.size();
}

} // namespace

bool ValidarCPF(const QString &digitos)
{
    if (!soDigitos(digitos, 11) || todosIguais(digitos))
        return false;
    // The first digit comes from the first nine digits with weights 10 to 2. The second covers the
    // first ten, including the first check digit, with weights 11 to 2.
    const int d1 = digitoModulo11(digitos, {10, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = digitoModulo11(digitos, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2});
    return digitos.at(9).unicode() - '0' == d1 && digitos.at(10).unicode() - '0' == d2;
}

bool ValidarCNPJ(const QString &digitos)
{
    if (!soDigitos(digitos, 14) || todosIguais(digitos))
        return false;
    const int d1 = digitoModulo11(digitos, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    const int d2 = digitoModulo11(digitos, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    return digitos.at(12).unicode() - '0' == d1 && digitos.at(13).unicode() - '0' == d2;
}

TACBrPIXTipoChave DetectarTipoChave(const QString &chave)
{
    using enum TACBrPIXTipoChave;
    if (ValidarCPF(chave))
        return tchCPF;
    if (ValidarCNPJ(chave))
        return tchCNPJ;
    // A phone key is "+55" followed by exactly 11 digits, 14 characters in all.
    if (chave.startsWith(QStringLiteral("+55")) && soDigitos(chave.mid(3), 11))
        return tchCelular;
    static const QRegularExpression email(
        QStringLiteral(R"(^[A-Za-z0-9._%+\-]+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)+$)"));
    // The 77-character limit is tested before the pattern is run.
    if (chave.size() <= 77 && email.match(chave).hasMatch())
        return tchEmail;
    static const QRegularExpression aleatoria(
        QStringLiteral("^[A-Za-z0-9]{8}-[A-Za-z0-9]{4}-[A-Za-z0-9]{4}-[A-Za-z0-9]{4}-[A-Za-z0-9]{12}$"));
    // Only the 8-4-4-4-12 letter-or-digit layout is tested, not hex digits specifically.
    if (aleatoria.match(chave).hasMatch())
        return tchAleatoria;
    return tchNenhuma;
}

QString ValidarChave(const QString &chave)
{
    if (DetectarTipoChave(chave) == TACBrPIXTipoChave::tchNenhuma)
        return QStringLiteral("Chave Inválida: %1").arg(chave);
    return {};
}

} // namespace korva::pix
