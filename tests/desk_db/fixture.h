#pragma once

// Small worlds for the quotation desk's stored routines: a purchase process
// with its quotation, participants, their offers and the requests behind the
// items, built as the schema owner; the routines are then called as the demo
// buyer ana_souza (row-level security and program rights apply to her).

#include "pg.h"

#include <map>
#include <string>
#include <vector>

namespace korva::desk {

using pgtest::Conn;

// A connection to this binary's test database: as the given ERP role, or as
// the superuser when none is given.
Conn conectar(const std::string &papel = {});

// What a call of a routine answered: success, or the refusal's SQLSTATE and
// its message (the sentence for the buyer).
struct Resposta {
    bool ok = false;
    std::string sqlstate;
    std::string mensagem;
};
Resposta chamar(PGconn *c, const std::string &sql);

// The sentences the routines refuse with when the screen is out of date.
std::string sentenca(const std::string &chave);

struct Cotacao {
    std::string id;      // id_cotacao_compra
    std::string ano;     // process year
    std::string numero;  // process number
    int empresa = 1;
    // "ano, numero" for the routines called with the process.
    std::string processo() const { return ano + ", " + numero; }
};

// A participant's terms; what is not set keeps the table's default.
struct Proposta {
    std::string moeda = "1";
    std::string condicao = "3";   // payment term: 30 DIAS
    std::string prazo = "10";     // delivery term in days
    int encerrada = 1;
    std::string frete = "C";
    std::string valorFrete = "0";
    std::string desconto = "0";
    std::string tipoDesconto = "P";
};

// An offer for an item: the item total is computed by total_item.
struct Oferta {
    std::string material;
    std::string quantidade;       // offered (and allotted) quantity
    std::string unitario;
    std::string unidade = {};     // null: the material's stock unit
    std::string tipoImposto = "V";
    std::string ipi = "0";
    std::string icms = "0";
    std::string prazo = {};       // item delivery term, null when empty
};

class Mundo
{
public:
    Mundo();
    PGconn *admin() const { return m_admin.get(); }

    // The purchase parameters of a company, as the installation sets them.
    void parametros(int empresa, int variosVencedores, int brc);

    Cotacao cotacao(int empresa = 1);
    // A participant at the next position; answers its key.
    std::string participante(const Cotacao &c, int fornecedor, const Proposta &p = {});
    // Writes (or rewrites) an offer of a participant and the participant's total.
    void oferta(const std::string &participante, const Oferta &o);
    // A request of the process for a material (approved, bound to it).
    void solicitacao(const Cotacao &c, const std::string &material, const std::string &quantidade,
                     const std::string &unidade = {});

    // Supplier codes of the winners of each material, as "material:fornecedor,fornecedor".
    std::vector<std::string> vencedores(const Cotacao &c);
    std::string valor(const std::string &sql) { return pgtest::scalar(admin(), sql); }
    std::vector<std::string> coluna(const std::string &sql) { return pgtest::column(admin(), sql); }
    void executar(const std::string &sql) { pgtest::must(admin(), sql); }

private:
    Conn m_admin;
};

} // namespace korva::desk
