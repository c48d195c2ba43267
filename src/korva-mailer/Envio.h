#pragma once

// One round of the mail sender: claim due rows, deliver each, record each
// outcome. A round never sends a row twice: see the routines of the queue.

#include "Configuracao.h"
#include "Fila.h"

#include <QTextStream>

namespace korva::mailer {

struct Balanco
{
    int enviadas = 0;
    int falhas = 0;
    int emDuvida = 0;
};

// The message of a queued row, or the reason it can never go (no valid
// recipient, a line break where a header would split).
struct Montagem
{
    Mensagem mensagem;
    QString defeito;
};
Montagem montaMensagem(const Notificacao &n, std::vector<Anexo> anexos);

// Delivers what the queue has due now; `log` gets one line per row.
Balanco processaFila(const Configuracao &c, Fila &fila, QTextStream &log);

} // namespace korva::mailer
