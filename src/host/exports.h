#pragma once

// The three functions the host program calls, with C linkage. The first
// argument of each (and the third of DBSync) is a 32-bit value the module
// ignores; it stays in place so the argument positions match the host's
// module interface.

#include <cstdint>

typedef struct pg_conn PGconn;

#define KORVA_EXPORT __attribute__((visibility("default")))

extern "C" {
// Adopts the host's open connection as "Data_Base", reads the parameters the
// host left in korva.korva_session, sets the interface language and installs
// the error window for every exception that reaches the event loop.
KORVA_EXPORT void DBSync(std::uint32_t unused1, PGconn *handle, std::uint32_t unused3);
// Opens "Compra de Suprimentos"; `modal` non-zero waits until it closes.
KORVA_EXPORT void Ex_F_CotacaoCompra(std::uint32_t unused, std::uint8_t modal);
// Opens "Solicitação de Compra", the purchase requests; `modal` as above.
KORVA_EXPORT void Ex_F_SolicitacaoCompra(std::uint32_t unused, std::uint8_t modal);
// Frees the shared windows and the data module; nothing of the module may be
// used afterwards.
KORVA_EXPORT void LibExit();
}

using DBSyncFn = void (*)(std::uint32_t, PGconn *, std::uint32_t);
using Ex_F_CotacaoCompraFn = void (*)(std::uint32_t, std::uint8_t);
using LibExitFn = void (*)();
using Ex_F_SolicitacaoCompraFn = void (*)(std::uint32_t, std::uint8_t);
