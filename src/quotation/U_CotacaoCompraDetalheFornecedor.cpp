/*
 * Shows one supplier of a quotation so the buyer can correct its salesman, phone, fax and e-mail,
 * and saves those corrections onto the supplier's business entity. The constructor binds one
 * labelled control per column of `Q_Fornecedor`, which runs with cached updates, so the buyer's
 * edits stay in the row until `Grava` runs. `Grava` posts the row, locks the supplier as it was
 * read, and writes the new values with one statement, all in a transaction. `done` throws away
 * whatever the row still holds, whichever way the dialog closes.
 */
#include "U_CotacaoCompraDetalheFornecedor.h"

#include "framework/Dialogs.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/error.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// Reads one supplier by its code. The column names are the ones the constructor binds the controls
// to.
const QString fornecedorSql = QStringLiteral(
    "SELECT /*PRG #7371*/ id_entidade, codigo_fornecedor, cgc, razao_social, nome_fantasia, fone, fax,\n"
    "       e_mail, nome_vendedor\n"
    "  FROM korva_mat.fornecedor\n"
    " WHERE codigo_fornecedor = :codigo_fornecedor");

// The supplier as the window read it, locked until the save ends: no row
// when another user changed its contact data meanwhile.
const QString travaFornecedorSql = QStringLiteral(
    "SELECT 1 FROM korva_mat.fornecedor F\n"
    " WHERE F.codigo_fornecedor = :codigo_fornecedor\n"
    "   AND F.razao_social IS NOT DISTINCT FROM CAST(:razao_social AS varchar)\n"
    "   AND F.nome_fantasia IS NOT DISTINCT FROM CAST(:nome_fantasia AS varchar)\n"
    "   AND F.fone IS NOT DISTINCT FROM CAST(:telefone AS varchar)\n"
    "   AND F.fax IS NOT DISTINCT FROM CAST(:fax AS varchar)\n"
    "   AND F.e_mail IS NOT DISTINCT FROM CAST(:e_mail AS varchar)\n"
    "   AND F.nome_vendedor IS NOT DISTINCT FROM CAST(:nome_vendedor AS varchar)\n"
    "   FOR UPDATE");

// The entity and each role it plays, in one statement.
const QString atualizaDadosSql = QStringLiteral(
    "WITH papel AS (SELECT R.codigo_tipo_entidade\n"
    "                 FROM korva_ven.relacionamento_entidade R\n"
    "                 JOIN korva_ven.tipo_entidade T ON T.codigo_tipo_entidade = R.codigo_tipo_entidade\n"
    "                WHERE R.id_entidade = CAST(:id_entidade AS numeric)\n"
    "                  AND R.codigo_tipo_entidade IN (1, 2, 3, 4, 7)),\n"
    "entidade AS (UPDATE korva_ven.entidade SET nome = :razao_social, fantasia = :nome_fantasia,\n"
    "                    fone = :telefone, fax = :fax, e_mail = :e_mail\n"
    "              WHERE id_entidade = CAST(:id_entidade AS numeric) RETURNING 1),\n"
    "cliente AS (UPDATE korva_fin.cliente SET razao_social = :razao_social, nome_fantazia = :nome_fantasia,\n"
    "                   fone = :telefone, fax = :fax, e_mail = :e_mail\n"
    "             WHERE id_entidade = CAST(:id_entidade AS numeric)\n"
    "               AND EXISTS (SELECT 1 FROM papel WHERE codigo_tipo_entidade = 1) RETURNING 1),\n"
    "representante AS (UPDATE korva_fin.representante SET razao_social = :razao_social,\n"
    "                         nome_fantasia = :nome_fantasia, fone = :telefone, fax = :fax, e_mail = :e_mail\n"
    "                   WHERE id_entidade = CAST(:id_entidade AS numeric)\n"
    "                     AND EXISTS (SELECT 1 FROM papel WHERE codigo_tipo_entidade = 2) RETURNING 1),\n"
    "fornecedor AS (UPDATE korva_mat.fornecedor SET razao_social = :razao_social,\n"
    "                      nome_fantasia = :nome_fantasia, fone = :telefone, fax = :fax, e_mail = :e_mail,\n"
    "                      nome_vendedor = :nome_vendedor\n"
    "                WHERE id_entidade = CAST(:id_entidade AS numeric)\n"
    "                  AND EXISTS (SELECT 1 FROM papel WHERE codigo_tipo_entidade = 3) RETURNING 1),\n"
    "transportadora AS (UPDATE korva_ven.transportadora SET razao_social = :razao_social,\n"
    "                          telefone = :telefone, fax = :fax\n"
    "                    WHERE id_entidade = CAST(:id_entidade AS numeric)\n"
    "                      AND EXISTS (SELECT 1 FROM papel WHERE codigo_tipo_entidade = 4) RETURNING 1),\n"
    "funcionario AS (UPDATE korva_rh.funcionario SET nome = :razao_social\n"
    "                 WHERE id_entidade = CAST(:id_entidade AS numeric)\n"
    "                   AND EXISTS (SELECT 1 FROM papel WHERE codigo_tipo_entidade = 7) RETURNING 1)\n"
    "SELECT (SELECT count(*) FROM entidade) AS entidades");

// Text boxes that keep what is typed in capitals, or in small letters.
void caixa(QLineEdit *e, bool maiusculas)
{
    // `textEdited` fires only for the user's own typing, not for `setText`, so the rewrite below
    // does not trigger this handler again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e, maiusculas](const QString &texto) {
        const QString convertido = maiusculas ? texto.toUpper() : texto.toLower();
        // Text already in the right case is left alone, so plain typing never resets the box.
        if (convertido == texto)
            return;
        // `setText` puts the cursor at the end. For example, typing "x" after "AB" in "ABC" gives
        // "ABxC" with the cursor at 3; without the restore the cursor would jump to 4 after "ABXC"
        // is set.
        const int cursor = e->cursorPosition();
        e->setText(convertido);
        e->setCursorPosition(cursor);
    });
}

} // namespace

TF_CotacaoCompraDetalheFornecedor::TF_CotacaoCompraDetalheFornecedor(QWidget *parent) : TF_DetailGrid2(parent)
{
    setObjectName(QStringLiteral("F_CotacaoCompraDetalheFornecedor"));
    Q_Fornecedor.setSql(fornecedorSql);
    // With cached updates, posting the row writes nothing to the database. `Grava` does the
    // writing with its own statements and then clears the cache, and `done` discards it.
    Q_Fornecedor.setCachedUpdates(true);
    DS_Fornecedor = new korva::DataSource(this, &Q_Fornecedor);
    DS_Fornecedor->setObjectName(QStringLiteral("DS_Fornecedor"));
    // Suppliers are registered elsewhere: this window only corrects one.
    B_Novo->hide();
    // The menu entry for a new record is hidden along with the button.
    Novo1->setVisible(false);

    auto *form = new QFormLayout(clientArea());
    form->setContentsMargins(12, 12, 12, 12);
    // Each row binds its control to a column and appends its label to `m_rotulos` in row order.
    // `retranslateUi` gives the labels their texts by that position.
    auto linha = [&](auto *controle, const char *campo) {
        controle->bind(DS_Fornecedor, QString::fromLatin1(campo));
        auto *rotulo = new QLabel(clientArea());
        m_rotulos << rotulo;
        form->addRow(rotulo, controle);
        return controle;
    };
    txtCodigo = linha(new korva::DBText(clientArea(), QStringLiteral("txtCodigo")), "CODIGO_FORNECEDOR");
    txtCnpj = linha(new korva::DBText(clientArea(), QStringLiteral("txtCnpj")), "CGC");
    edtRazaoSocial = linha(new korva::DBEdit(clientArea(), QStringLiteral("edtRazaoSocial")), "RAZAO_SOCIAL");
    edtNomeFantasia = linha(new korva::DBEdit(clientArea(), QStringLiteral("edtNomeFantasia")), "NOME_FANTASIA");
    edtFone = linha(new korva::DBEdit(clientArea(), QStringLiteral("edtFone")), "FONE");
    edtEmail = linha(new korva::DBEdit(clientArea(), QStringLiteral("edtEmail")), "E_MAIL");
    edtVendedor = linha(new korva::DBEdit(clientArea(), QStringLiteral("edtVendedor")), "NOME_VENDEDOR");
    edtFax = linha(new korva::DBEdit(clientArea(), QStringLiteral("edtFax")), "FAX");
    // Phone and fax take at most 15 characters each.
    edtFone->setMaxLength(15);
    edtFax->setMaxLength(15);
    for (QLineEdit *e : {edtRazaoSocial, edtNomeFantasia, edtVendedor})
        caixa(e, true);
    caixa(edtEmail, false);
    // The names are the entity's registration: shown, not changed here.
    for (QLineEdit *e : {edtRazaoSocial, edtNomeFantasia}) {
        // Besides disabling the two name boxes, the Button colour is painted as their background,
        // so they read as display-only fields.
        e->setEnabled(false);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, QApplication::palette().color(QPalette::Button));
        e->setPalette(p);
    }
    // The salesman is the first field to receive focus, because the two names above it cannot be
    // edited.
    FirstTabField = edtVendedor;
    // The call is qualified so that this class's texts are set at construction.
    TF_CotacaoCompraDetalheFornecedor::retranslateUi();
}

TF_CotacaoCompraDetalheFornecedor::~TF_CotacaoCompraDetalheFornecedor() = default;

void TF_CotacaoCompraDetalheFornecedor::FormShow()
{
    // This is set again before the base `FormShow` runs, so that it starts from the salesman field
    // on every showing.
    FirstTabField = edtVendedor;
    TF_DetailGrid2::FormShow();
    edtVendedor->setFocus();
}

void TF_CotacaoCompraDetalheFornecedor::Grava()
{
    ExecutaOnExit();
    db::Query &q = Q_Fornecedor;
    // With no supplier row there is nothing to save, and the window stays open.
    if (!q.isOpen() || q.isEmpty())
        return;
    // Posting moves the typed values into the row, so `value()` returns the corrections and
    // `oldValue()` the values as read.
    if (q.isEditing())
        q.post();
    auto valor = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).value(); };
    auto lido = [&q](const char *campo) { return q.field(QString::fromLatin1(campo)).oldValue(); };
    db::Database &d = *q.database();
    try {
        db::TransactionGuard tx(d); // rolled back, when not committed, before the handler below runs
        db::Query trava(&d);
        trava.setSql(travaFornecedorSql);
        trava.setParam(QStringLiteral("codigo_fornecedor"), valor("CODIGO_FORNECEDOR"));
        // The lock query is compared against the values as read, not the typed ones. `IS NOT
        // DISTINCT FROM` makes an empty (null) column match a null that was read. `FOR UPDATE`
        // keeps the row locked until the transaction commits or rolls back.
        trava.setParam(QStringLiteral("razao_social"), lido("RAZAO_SOCIAL"));
        trava.setParam(QStringLiteral("nome_fantasia"), lido("NOME_FANTASIA"));
        trava.setParam(QStringLiteral("telefone"), lido("FONE"));
        trava.setParam(QStringLiteral("fax"), lido("FAX"));
        trava.setParam(QStringLiteral("e_mail"), lido("E_MAIL"));
        trava.setParam(QStringLiteral("nome_vendedor"), lido("NOME_VENDEDOR"));
        trava.open();
        // No row back means someone else changed the supplier. The error carries `updateFailed` so
        // that the handler below can tell it apart from database failures.
        if (trava.isEmpty())
            throw db::Error(tr("Os dados deste fornecedor foram alterados por outro usuário depois que esta janela "
                               "os leu. Feche a janela e abra-a novamente para ver os dados atuais."),
                            QString::fromLatin1(db::sqlstate::updateFailed));
        db::Query atualiza(&d);
        atualiza.setSql(atualizaDadosSql);
        // A single statement updates the entity and then each role table that
        // `relacionamento_entidade` lists for it: code 1 customer, 2 representative, 3 supplier, 4
        // carrier, 7 employee. PostgreSQL runs every data-modifying WITH part even though the
        // final SELECT reads only `entidade`. The carrier receives only the name, phone and fax,
        // and the employee only the name.
        atualiza.setParam(QStringLiteral("id_entidade"), valor("ID_ENTIDADE"));
        atualiza.setParam(QStringLiteral("razao_social"), valor("RAZAO_SOCIAL"));
        atualiza.setParam(QStringLiteral("nome_fantasia"), valor("NOME_FANTASIA"));
        atualiza.setParam(QStringLiteral("telefone"), valor("FONE"));
        atualiza.setParam(QStringLiteral("fax"), valor("FAX"));
        atualiza.setParam(QStringLiteral("e_mail"), valor("E_MAIL"));
        atualiza.setParam(QStringLiteral("nome_vendedor"), valor("NOME_VENDEDOR"));
        atualiza.open();
        tx.commit();
    } catch (...) {
        // Back to edit with what was typed.
        korva::runGuarded([&q] { q.edit(); });
        // The exception is rethrown here only so that its type can be examined. By this point the
        // row is back in edit mode.
        try {
            throw;
        } catch (const db::Error &e) {
            // Any error other than the concurrent change leaves unchanged, after the rollback.
            if (e.sqlState() != QLatin1String(db::sqlstate::updateFailed))
                throw;
            korva::Erro(e.message(), this);
            korva::Abort();
        }
    }
    // The statements above were the only writers: the row's own cache has nothing left to do.
    q.commitUpdates();
    // The dialog closes only after a commit.
    accept();
}

void TF_CotacaoCompraDetalheFornecedor::done(int result)
{
    // Leaving without saving keeps nothing and asks nothing.
    if (Q_Fornecedor.isOpen()) {
        // An open edit is cancelled before the cached changes are dropped. The next read then
        // shows the database values.
        if (Q_Fornecedor.isEditing())
            Q_Fornecedor.cancel();
        Q_Fornecedor.cancelUpdates();
    }
    TF_DetailGrid2::done(result);
}

void TF_CotacaoCompraDetalheFornecedor::retranslateUi()
{
    TF_DetailGrid2::retranslateUi();
    setWindowTitle(tr("Detalhes Participante"));
    // These texts must stay in the same order as the rows the constructor adds to `m_rotulos`.
    const QString textos[] = {tr("Código"),    tr("CNPJ"),   tr("Razão Social"), tr("Nome Fantasia"),
                              tr("Telefone"),  tr("E-Mail"), tr("Vendedor"),     tr("Fax")};
    for (int i = 0; i < m_rotulos.size(); ++i)
        m_rotulos[i]->setText(textos[i]);
}
