#pragma once

// What the mail sender needs to run, from the settings (environment first,
// then the settings file): the database, the mail server and how to reach
// it, and the pace of the queue. Server, user and password have no built-in
// value; a company's own server and port (korva_fis.empresa) take precedence.

#include <QString>

#include <optional>

namespace korva::mailer {

enum class Seguranca { StartTls, Tls, Nenhuma };

struct Configuracao
{
    QString conninfo;       // KORVA_MAILER_CONNINFO (secret: may hold a password)
    QString host;           // KORVA_SMTP_HOST, when the company has none
    std::optional<int> porta; // KORVA_SMTP_PORT
    Seguranca seguranca = Seguranca::StartTls; // KORVA_SMTP_SECURITY: starttls, tls, none
    QString usuario;        // KORVA_SMTP_USER
    QString senha;          // KORVA_SMTP_PASSWORD (secret)
    QString remetenteEnvelope; // KORVA_SMTP_FROM: the envelope sender, else each mail's own
    QString arquivoCa;      // KORVA_SMTP_CA_FILE: certificates to trust besides the system's
    QString nomeHelo;       // KORVA_SMTP_HELO: the name the sender greets with
    int tempoLimite = 60;   // KORVA_SMTP_TIMEOUT, seconds for one delivery

    int pausa = 60;          // KORVA_MAILER_PAUSE: seconds between rounds
    int lote = 20;           // KORVA_MAILER_BATCH: rows claimed at a time
    int maxTentativas = 5;   // KORVA_MAILER_MAX_ATTEMPTS
    int esperaReenvio = 300; // KORVA_MAILER_RETRY_DELAY: seconds, times the attempts made
    int prazoReserva = 600;  // KORVA_MAILER_LEASE: seconds a claim holds

    // The port when neither the company nor the settings give one.
    int portaPadrao() const { return seguranca == Seguranca::Tls ? 465 : 587; }
};

// Reads the settings; throws std::runtime_error with a message that names the
// setting at fault (never its value).
Configuracao carregaConfiguracao();

// `texto` with the credentials blotted out, for logs and stored errors.
QString semCredenciais(QString texto, const Configuracao &c);

} // namespace korva::mailer
