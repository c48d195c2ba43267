#pragma once

#include <QString>

namespace korva::pix {

// The kinds of PIX key the central directory registers.
enum class TACBrPIXTipoChave { tchNenhuma, tchEmail, tchCPF, tchCNPJ, tchCelular, tchAleatoria };

bool ValidarCPF(const QString &digitos);
bool ValidarCNPJ(const QString &digitos);

// The kind of a key, or tchNenhuma when it is none of them: a CPF or CNPJ of
// bare digits with right check digits, "+55" and 11 digits, an e-mail address,
// or a random key of 36 characters with hyphens at 9, 14, 19 and 24.
TACBrPIXTipoChave DetectarTipoChave(const QString &chave);

// "Chave Inválida: %s" for a key of no kind; empty when the key is good.
QString ValidarChave(const QString &chave);

} // namespace korva::pix
