// The quotation window's participants and invitations: adding suppliers
// through the add dialog, the supplier's contact data, and inviting each
// participant by printed form, by e-mail with the form attached, or by
// e-mail with its own link to the suppliers' web page.

#include "U_CotacaoCompra.h"
#include "U_CotacaoCompraDetalhe.h"
#include "U_CotacaoCompraDetalheFornecedor.h"
#include "U_CotacaoCompraDetalheParticipante.h"
#include "U_PropostaCotacao.h"

#include "framework/Dialogs.h"
#include "notify/U_Notify.h"
#include "session/exceptions.h"

#include "db/database.h"
#include "db/field.h"
#include "db/query.h"
#include "db/decimal.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <stdexcept>

using korva::notify::TEntidade;

namespace {

// Indexes of the ComboProposta and ComboProposta-like choices, compared with currentIndex, so the
// combo's item order must match: 0 printed form, 1 e-mail with attachment, 2 web link.
enum FormatoEnvio { Impresso = 0, EMail = 1, Web = 2 };

} // namespace

// Created on first use and owned by the window through m_proposta, so every later send reuses the
// same object.
korva::PropostaCotacao &TF_CotacaoCompraDetalhe::proposta()
{
    if (!m_proposta)
        m_proposta = std::make_unique<korva::PropostaCotacao>();
    return *m_proposta;
}

// ---- adding participants ---------------------------------------------------------------

void TF_CotacaoCompraDetalhe::IncluiParticipante()
{
    // A new process is saved first: its participants point to its quotation.
    if (MainTable && MainTable->isEditing()) {
        Grava();
        Altera();
    }
    FInserindoFornecedor = true;
    // The destructor runs on every way out of this method, including an exception from the dialog,
    // so the flag is always cleared and the participants, materials and winner button are read
    // again.
    struct Recarrega
    {
        TF_CotacaoCompraDetalhe *w;
        ~Recarrega()
        {
            korva::runGuarded([this] {
                w->FInserindoFornecedor = false;
                w->OpenQueryFornecedor();
                // The freight handler is run again for each slot so what it controls matches the
                // reopened participant rows.
                for (const auto &[n, s] : w->m_slots)
                    w->rdgFretePorContaClick(s->componente("rdgFretePorConta"));
                w->MontarAbrirQueryMaterial();
                w->HabilitaDesabilitaBotaoVencedor();
                w->AtualizaGradesFornecedores();
            });
        }
    } recarrega{this};
    // The dialog gets the process key and its quotation id from the current list row, which the
    // save above has written.
    TF_CotacaoCompraDetalheParticipante dialogo(this);
    dialogo.anoProcesso = campoMainTable("ano_processo");
    dialogo.numeroProcesso = campoMainTable("numero_processo");
    dialogo.idCotacaoCompra = campoMainTable("id_cotacao_compra");
    dialogo.exec();
}

// ---- contact data ----------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::AlteraParticipante(db::Query &DataSet, QLabel *NomeFornecedor, QLabel *DadosFornecedor)
{
    // A closed or empty participant query has no supplier to edit.
    if (!DataSet.isOpen() || DataSet.isEmpty())
        return;
    // What the buyer typed in the proposal is saved before its row is read again.
    for (const auto &[n, s] : m_slots)
        if (&s->Q_Fornecedor() == &DataSet)
            AtualizaDadosFornecedor(n);
    {
        // The braces end the contact dialog before the participant row is read again.
        TF_CotacaoCompraDetalheFornecedor contato(this);
        contato.Q_Fornecedor.setParam(QStringLiteral("codigo_fornecedor"),
                                      DataSet.field(QStringLiteral("codigo_fornecedor")).value());
        contato.Q_Fornecedor.open();
        contato.AlteraRegistro(contato.Q_Fornecedor);
    }
    // Reopening reads back the supplier name and seller the contact dialog may have changed; the
    // labels are cleared if the row is gone.
    DataSet.close();
    DataSet.open();
    if (NomeFornecedor)
        NomeFornecedor->setText(DataSet.isEmpty() ? QString()
                                                  : DataSet.field(QStringLiteral("razao_social_fornecedor")).asString());
    if (DadosFornecedor)
        DadosFornecedor->setText(DataSet.isEmpty() ? QString() : DataSet.field(QStringLiteral("vendedor")).asString());
}

// ---- invitations ----------------------------------------------------------------------

void TF_CotacaoCompraDetalhe::AtualizaTipoEnvioFornecedor(const QString &Tipo, const QVariant &CodigoFornecedor)
{
    db::Database &d = *Q_Material.database();
    db::Query atualiza(&d);
    atualiza.setSql(QStringLiteral("UPDATE /*PRG#7131*/ korva_mat.fornecedor\n"
                                   "   SET forma_envio_cotacao = :tipo \n"
                                   " WHERE codigo_fornecedor = :codigo_fornecedor"));
    atualiza.setParam(QStringLiteral("tipo"), Tipo);
    atualiza.setParam(QStringLiteral("codigo_fornecedor"), CodigoFornecedor);
    // The commit is reached only when execSql returns, so the change is written in its own
    // transaction, apart from the window's edits.
    db::TransactionGuard tx(d);
    atualiza.execSql();
    tx.commit();
}

std::optional<QString> TF_CotacaoCompraDetalhe::linkCotacao(Slot &s)
{
    const int formato = s.componente<QComboBox>("ComboProposta")->currentIndex();
    // A participant's own link is asked for only when the company uses the web process and the
    // slot chose the web form. The list window builds the encrypted address from the participant's
    // id; an empty result gives nullopt. In every other case the company's common link_cotacao_web
    // is used.
    if (db::integerOf(Q_Parametros, u"UTILIZA_PROCESSO_WEB") == 1 && formato == Web) {
        const qlonglong id = db::integerOf(s.Q_Fornecedor(), u"id_cotacao_compra_fornecedor");
        m_lista->LinkCotacaoWebFornecedor(QString::number(id));
        if (m_lista->URLcriptografado.isEmpty())
            return std::nullopt;
        return m_lista->URLcriptografado;
    }
    return db::valueOf(Q_Dados_Empresa, u"link_cotacao_web").toString();
}

std::shared_ptr<TEntidade> TF_CotacaoCompraDetalhe::destinatarioConvite(Slot &s, bool linkPorUltimo,
                                                                         const QString &anexo)
{
    const db::Query &q = s.Q_Fornecedor();
    auto e = std::make_shared<TEntidade>(db::integerOf(q, u"id_entidade"));
    if (!anexo.isEmpty())
        e->adicionarTag(QStringLiteral("<LISTA_ANEXO>"), anexo);
    const std::optional<QString> link = linkCotacao(s);
    // With no link the recipient is dropped and the caller gets null.
    if (!link)
        return nullptr;
    // linkPorUltimo only changes whether the link tag is added first or last; the single send
    // passes false, the invitation to all passes true.
    if (!linkPorUltimo)
        e->adicionarTag(QStringLiteral("<LINK_COTACAO>"), *link);
    e->adicionarTag(QStringLiteral("<NUMERO_PROCESSO>"), campoMainTable("processo_compra"));
    e->adicionarTag(QStringLiteral("<NUMERO_ORDEM_COMPRA>"), campoMainTable("ordem_compra"));
    // Each pair maps a message tag to a column of the company's data query.
    const std::pair<const char *, const char *> daEmpresa[] = {
        {"<NOME_COMPRADOR>", "nome_comprador"},
        {"<E_MAIL_COMPRADOR>", "e_mail_comprador"},
        {"<RAZAO_SOCIAL_EMPRESA>", "razao_social_empresa"},
        {"<ENDERECO_EMPRESA>", "endereco_empresa"},
        {"<FONE_EMPRESA>", "fone_empresa"}};
    for (const auto &[variavel, campo] : daEmpresa)
        e->adicionarTag(QString::fromLatin1(variavel), db::valueOf(Q_Dados_Empresa, QString::fromLatin1(campo)));
    e->adicionarTag(QStringLiteral("<RAZAO_SOCIAL_FORNECEDOR>"), db::valueOf(q, u"razao_social_fornecedor"));
    e->adicionarTag(QStringLiteral("<NOME_VENDEDOR>"), db::valueOf(q, u"nome_vendedor"));
    if (linkPorUltimo)
        e->adicionarTag(QStringLiteral("<LINK_COTACAO>"), *link);
    return e;
}

std::vector<qlonglong> TF_CotacaoCompraDetalhe::EnviaNotificacoes(const korva::notify::ListaEntidades &lista,
                                                                  const QString &arquivo)
{
    // An empty list only warns and reports no one notified.
    if (lista.empty()) {
        korva::Aviso(tr("ATENÇÃO: Não existe(m) Fornecedor(es) Selecionado(s)."), this);
        return {};
    }
    TF_Notify notificacao(this);
    notificacao.gerenciarNotificacoes(2, QStringLiteral("KORVA_MAT.PROCESSO_COMPRA"), lista,
                                      int(db::integerOf(campoMainTable("codigo_empresa"))), true);
    // The file, when given, is attached once to the notification, for whatever recipients it has.
    if (!arquivo.isEmpty()) {
        korva::notify::TAnexo anexo;
        anexo.caminhoArquivo = arquivo;
        anexo.nomeArquivo = QFileInfo(arquivo).fileName();
        anexo.tamanhoArquivo = notificacao.getTamanhoArquivoFormatado(arquivo);
        anexo.idEntidade = 0;
        notificacao.adicionarAnexo(anexo, 0);
    }
    // The company's texts for invitations, when it has them.
    if (Q_Dados_Empresa.isOpen() && !Q_Dados_Empresa.isEmpty()) {
        // Choosing texts: without the web process and with an automatic text id above 0, the
        // quotation's subject and message are used; with the web process (value 1), the web texts.
        // Otherwise the window keeps its own.
        const qlonglong web = db::integerOf(Q_Parametros, u"UTILIZA_PROCESSO_WEB");
        if (web != 1 && db::integerOf(Q_Dados_Empresa, u"id_auto_texto_cotacao") > 0) {
            notificacao.edtAssunto->setText(db::valueOf(Q_Dados_Empresa, u"assunto_at_cotacao").toString());
            notificacao.meMensagens->setPlainText(db::valueOf(Q_Dados_Empresa, u"mensagem_at_cotacao").toString());
        } else if (web == 1) {
            notificacao.edtAssunto->setText(db::valueOf(Q_Dados_Empresa, u"assunto_at_processo_web").toString());
            notificacao.meMensagens->setPlainText(db::valueOf(Q_Dados_Empresa, u"mensagem_at_processo_web").toString());
        }
    }
    notificacao.exec();
    // The ids of the entities the window reports as notified; EnviarProposta checks its recipient
    // against them.
    return notificacao.entidadesNotificadas;
}

void TF_CotacaoCompraDetalhe::marcaConvidado(Slot &s)
{
    db::Query &q = s.Q_Fornecedor();
    // A participant already marked as having received the proposal is left as it is, so the mark
    // is written once.
    if (!q.isOpen() || q.isEmpty() || db::integerOf(q, u"enviou_proposta") != 0)
        return;
    if (!q.isEditing())
        q.edit();
    q.field(QStringLiteral("ENVIOU_PROPOSTA")).setValue(1);
    q.post();
    auto *img = s.componente<QLabel>("imgFornecedor");
    // The supplier's image and hint are refreshed to the new situation after the save.
    img->setPixmap(Slot::imagemSituacao(s.situacao(), s.posicao()));
    img->setToolTip(Slot::dicaSituacao(s.situacao()));
}

void TF_CotacaoCompraDetalhe::EnviarProposta(QObject *Sender)
{
    AtualizaDadosMateriais();
    Slot *s = slotDe(Sender);
    if (!s)
        return;
    db::Query &q = s->Q_Fornecedor();
    if (!q.isOpen() || q.isEmpty())
        return;
    const qlonglong id = db::integerOf(q, u"id_cotacao_compra_fornecedor");
    const int formato = s->componente<QComboBox>("ComboProposta")->currentIndex();
    // The printed form needs no notification window: it is previewed, "F" is stored as the
    // supplier's way of receiving quotations, and the participant is marked at once.
    if (formato == Impresso) {
        proposta().Visualiza(id, this);
        AtualizaTipoEnvioFornecedor(QStringLiteral("F"), db::valueOf(q, u"codigo_fornecedor"));
        marcaConvidado(*s);
        return;
    }
    // The form goes into a folder of this send alone, kept until the
    // notification window has queued it.
    QTemporaryDir pasta;
    QString arquivo;
    // Only the e-mail choice writes a file; the web choice sends no attachment, so arquivo stays
    // empty.
    if (formato == EMail) {
        if (!pasta.isValid())
            throw std::runtime_error(tr("Não foi possível criar uma pasta temporária: %1")
                                         .arg(pasta.errorString())
                                         .toStdString());
        // Index 1 of the attachment format combo gives Excel; any other index gives PDF.
        const auto tipo = s->componente<QComboBox>("cmbFormatoAnexo")->currentIndex() == 1
                              ? korva::PropostaCotacao::Formato::Excel
                              : korva::PropostaCotacao::Formato::Pdf;
        arquivo = proposta().GravaArquivo(id, tipo, pasta.path(), this);
    }
    const std::shared_ptr<TEntidade> destinatario =
        destinatarioConvite(*s, false, arquivo.isEmpty() ? QString() : QFileInfo(arquivo).fileName());
    if (!destinatario)
        return;
    const std::vector<qlonglong> enviados = EnviaNotificacoes({destinatario}, arquivo);
    // The participant is marked only if the window reports this recipient as notified, so a
    // cancelled send leaves it unmarked.
    if (std::find(enviados.begin(), enviados.end(), destinatario->idEntidade) != enviados.end())
        marcaConvidado(*s);
}

void TF_CotacaoCompraDetalhe::b_EnviarConviteClick()
{
    AtualizaDadosMateriais();
    AtualizaDadosFornecedor(0);
    korva::notify::ListaEntidades lista;
    const int total = TotalFornecedores();
    // Slots are numbered from 1 to TotalFornecedores; empty ones, closed proposals and
    // printed-form choices are left out of the invitation.
    for (int n = 1; n <= total; ++n) {
        Slot *s = slot(n);
        if (!s)
            continue;
        const db::Query &q = s->Q_Fornecedor();
        if (!q.isOpen() || q.isEmpty() || db::integerOf(q, u"encerrada") != 0)
            continue;
        const int formato = s->componente<QComboBox>("ComboProposta")->currentIndex();
        if (formato != EMail && formato != Web)
            continue;
        // No attachment is built here, and the link tag goes last.
        std::shared_ptr<TEntidade> destinatario = destinatarioConvite(*s, true);
        // A web link that came back empty stops the whole send.
        if (!destinatario)
            return;
        lista.push_back(std::move(destinatario));
    }
    // Rows are not marked from the returned ids here; the participant queries are opened again
    // instead.
    EnviaNotificacoes(lista, {});
    OpenQueryFornecedor();
}
