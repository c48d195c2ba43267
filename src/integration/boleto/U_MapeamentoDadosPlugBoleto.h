#pragma once

// The boleto-issuing service's field maps: built when the module starts,
// freed when it ends. Nothing in the purchasing windows reads them.

#include "UDeDadosParaJSON.h"

namespace korva::boleto {

struct MapeamentosPlugBoleto
{
    TListaMapeamento TituloSacado;   // keyed by dataset column (empty = unmapped)
    TListaMapeamento TipoImpressao;  // keyed by dataset column
    TListaMapeamento Cedente;        // keyed by JSON field name
    TListaMapeamento Conta;          // keyed by JSON field name
    TListaMapeamento Convenio;       // keyed by JSON field name
};

// Builds the five lists in their order; a second call while they exist does nothing.
void CriarMapeamentosPlugBoleto();
// Frees the lists and everything they hold.
void LiberarMapeamentosPlugBoleto();
// The lists, or null outside the module's life.
const MapeamentosPlugBoleto *MapeamentoPlugBoleto();

} // namespace korva::boleto
