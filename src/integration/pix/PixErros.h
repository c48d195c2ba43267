#pragma once

#include <QString>

#include <stdexcept>

namespace korva::pix {

// Set-up and validation errors of the PIX client.
class EACBrPixException : public std::runtime_error
{
public:
    explicit EACBrPixException(const QString &mensagem)
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
    {}
    const QString &mensagem() const { return m_mensagem; }
    virtual QString nomeClasse() const { return QStringLiteral("EACBrPixException"); }

private:
    QString m_mensagem;
};

// Errors of the exchange with the bank's PIX API.
class EACBrPixHttpException : public EACBrPixException
{
public:
    using EACBrPixException::EACBrPixException;
    QString nomeClasse() const override { return QStringLiteral("EACBrPixHttpException"); }
};

} // namespace korva::pix
