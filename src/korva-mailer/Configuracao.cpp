/*
 * Builds a Configuracao from korva::Settings, checking each value and throwing std::runtime_error
 * that names the bad setting, and masks the SMTP user and password in text bound for logs. The
 * connection string and the password are read with secret and the rest with value; missing
 * integers take the defaults given here.
 */
#include "Configuracao.h"

#include "session/settings.h"

#include <QRegularExpression>
#include <QSysInfo>

#include <stdexcept>

namespace korva::mailer {

namespace {

// Throwing stops loading at the first bad setting, so no half-filled Configuracao reaches a
// caller.
[[noreturn]] void falha(const QString &texto) { throw std::runtime_error(texto.toStdString()); }

// A blank value gives padrao. A non-integer, or a value below minimo, throws a message naming the
// setting and the minimum, never the value: "0" for KORVA_MAILER_PAUSE (minimum 1) is refused,
// while " 30 " gives 30.
int inteiro(const char *nome, int padrao, int minimo)
{
    const QString texto = korva::Settings::value(QString::fromLatin1(nome)).trimmed();
    if (texto.isEmpty())
        return padrao;
    bool ok = false;
    const int valor = texto.toInt(&ok);
    if (!ok || valor < minimo)
        falha(QStringLiteral("%1 deve ser um número inteiro a partir de %2.").arg(QLatin1String(nome)).arg(minimo));
    return valor;
}

} // namespace

Configuracao carregaConfiguracao()
{
    Configuracao c;
    c.conninfo = korva::Settings::secret(QStringLiteral("KORVA_MAILER_CONNINFO")).trimmed();
    if (c.conninfo.isEmpty())
        falha(QStringLiteral("KORVA_MAILER_CONNINFO não está definida (no ambiente, ou no arquivo de "
                             "configurações legível só pelo dono: %1).")
                  .arg(korva::Settings::filePath()));
    c.host = korva::Settings::value(QStringLiteral("KORVA_SMTP_HOST")).trimmed();
    // porta stays empty unless the setting is given, so portaPadrao can decide; the 0 default
    // passed here is never used.
    if (!korva::Settings::value(QStringLiteral("KORVA_SMTP_PORT")).trimmed().isEmpty())
        c.porta = inteiro("KORVA_SMTP_PORT", 0, 1);
    const QString seguranca = korva::Settings::value(QStringLiteral("KORVA_SMTP_SECURITY")).trimmed().toLower();
    // The match ignores case, and a blank value means starttls.
    if (seguranca.isEmpty() || seguranca == QLatin1String("starttls"))
        c.seguranca = Seguranca::StartTls;
    else if (seguranca == QLatin1String("tls"))
        c.seguranca = Seguranca::Tls;
    else if (seguranca == QLatin1String("none"))
        c.seguranca = Seguranca::Nenhuma;
    else
        falha(QStringLiteral("KORVA_SMTP_SECURITY deve ser starttls, tls ou none."));
    c.usuario = korva::Settings::value(QStringLiteral("KORVA_SMTP_USER")).trimmed();
    // The password is not trimmed, so spaces at its ends are kept; the user is trimmed.
    c.senha = korva::Settings::secret(QStringLiteral("KORVA_SMTP_PASSWORD"));
    if (!c.usuario.isEmpty() && c.senha.isEmpty())
        falha(QStringLiteral("KORVA_SMTP_USER está definida, mas KORVA_SMTP_PASSWORD não (no ambiente, ou "
                             "no arquivo de configurações legível só pelo dono)."));
    // Credentials never travel over a connection anyone on the way can read.
    if (!c.usuario.isEmpty() && c.seguranca == Seguranca::Nenhuma)
        falha(QStringLiteral("Autenticação SMTP sem TLS recusada: use KORVA_SMTP_SECURITY=starttls ou tls."));
    c.remetenteEnvelope = korva::Settings::value(QStringLiteral("KORVA_SMTP_FROM")).trimmed();
    c.arquivoCa = korva::Settings::value(QStringLiteral("KORVA_SMTP_CA_FILE")).trimmed();
    c.nomeHelo = korva::Settings::value(QStringLiteral("KORVA_SMTP_HELO")).trimmed();
    if (c.nomeHelo.isEmpty())
        c.nomeHelo = QSysInfo::machineHostName();
    c.tempoLimite = inteiro("KORVA_SMTP_TIMEOUT", 60, 1);
    c.pausa = inteiro("KORVA_MAILER_PAUSE", 60, 1);
    c.lote = inteiro("KORVA_MAILER_BATCH", 20, 1);
    c.maxTentativas = inteiro("KORVA_MAILER_MAX_ATTEMPTS", 5, 1);
    // The retry delay alone may be 0; every other pace setting must be at least 1.
    c.esperaReenvio = inteiro("KORVA_MAILER_RETRY_DELAY", 300, 0);
    c.prazoReserva = inteiro("KORVA_MAILER_LEASE", 600, 1);
    return c;
}

// Only whole values are masked, because (?<!\w) and (?!\w) require non-word characters on both
// sides, with \w covering Unicode letters. The password is replaced before the user, so a password
// that contains the user name is hidden whole; escape makes symbols in the secret match literally.
QString semCredenciais(QString texto, const Configuracao &c)
{
    // The secret as a value of its own, not as a piece of another word: a
    // user named "u" leaves "Requested" alone.
    for (const QString &segredo : {c.senha, c.usuario}) {
        // An empty credential has nothing to hide and is skipped.
        if (segredo.isEmpty())
            continue;
        const QRegularExpression valor(QStringLiteral("(?<!\\w)") + QRegularExpression::escape(segredo) +
                                       QStringLiteral("(?!\\w)"),
                                       QRegularExpression::UseUnicodePropertiesOption);
        texto.replace(valor, QStringLiteral("***"));
    }
    return texto;
}

} // namespace korva::mailer
