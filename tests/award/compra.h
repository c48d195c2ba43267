#pragma once

// A purchase of the head company taken to approved purchase orders the way
// the module and the approval workflow take it: a process with its
// quotation, participants and their offers, the requests behind the items
// (as the schema owner, like the desk windows would have saved them), then
// the winners, the orders and their release by the buyer ana_souza through
// the stored routines, and the approval as the workflow outside the module
// records it.

#include <QString>
#include <QStringList>

#include <libpq-fe.h>

#include <vector>

namespace korva::awardtest {

// Runs a statement that must succeed; answers the first value of its first
// row ("" for none or null).
QString valor(PGconn *c, const QString &sql);
void executa(PGconn *c, const QString &sql);
// The SQLSTATE of a statement that fails ("" when it succeeded).
QString sqlstate(PGconn *c, const QString &sql);

struct Oferta
{
    int material;
    QString quantidade;
    QString unitario;
    QString ipi = QStringLiteral("0");  // percentages
    QString icms = QStringLiteral("0");
    QString marca = {};
};

class Compra
{
public:
    explicit Compra(int empresa = 1);
    ~Compra();
    Compra(const Compra &) = delete;
    Compra &operator=(const Compra &) = delete;

    PGconn *admin() const { return m_admin; }

    QString ano = QStringLiteral("2026");
    QString numero;
    QString id; // id_cotacao_compra
    int empresa;
    QString processo() const { return ano + u'/' + numero; }

    // A participant at the next position with its offers; `formato` is the
    // participant's send format ('E', 'I', 'W', or empty for none). Answers
    // its key.
    QString participante(int fornecedor, const QString &formato, const std::vector<Oferta> &ofertas,
                         const QString &condicao = QStringLiteral("3"));
    // An approved request of the process; answers its number.
    QString solicitacao(int material, const QString &quantidade, const QString &observacao = {});
    // A file of `tamanho` bytes attached to a request.
    void anexo(const QString &numeroSolicitacao, const QString &nome, qint64 tamanho, int enviar = 1);

    // Winners, orders and their release, as the buyer; then the approval.
    void fecha();
    void aprova(bool peloWorkflow = true);

    // The number of the order of a supplier ("" when none).
    QString ordemDe(int fornecedor) const;

private:
    PGconn *m_admin;
};

} // namespace korva::awardtest
