#pragma once

// The records of an e-mail to queue: the placeholders of a recipient, the
// recipient entity, the attached files and the notification itself, plus the
// plain rules the notification window applies to them (address test,
// placeholder substitution, file sizes). Nothing here touches a window.

#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace korva::notify {

// A placeholder written in the texts ("<NUMERO_PROCESSO>") and its replacement.
struct TTag
{
    QString variavel;
    QString valor;
};

// Text of a value a caller hands over as a tag (text or number, exact decimals included).
QString textoDoValor(const QVariant &valor);

// Tags in the order they were added; the first with a name is the one found.
using Tags = std::vector<TTag>;

// A recipient business entity (korva_ven.entidade) with its placeholders.
class TEntidade
{
public:
    TEntidade() = default;
    explicit TEntidade(qlonglong id) : idEntidade(id) {}

    qlonglong idEntidade = 0;
    Tags ListaTags;

    void adicionarTag(const TTag &tag);
    void adicionarTag(const QString &variavel, const QVariant &valor);
    // The first tag of that name (compared without letter case), or nullptr.
    TTag *tag(const QString &variavel);
};

// The recipients a caller hands to the window, in order; the key of each is
// its entity id as text.
using ListaEntidades = std::vector<std::shared_ptr<TEntidade>>;

// A file to attach. idEntidade 0: for every recipient; else only for that entity.
struct TAnexo
{
    QString nomeArquivo;    // without folder
    QString caminhoArquivo; // full path
    QString tamanhoArquivo; // formatted size
    qlonglong idEntidade = 0;
};

// One e-mail to queue. Subject and message hold the placeholders still; the
// entity's tags replace them when the row is written.
struct TNotificacoes
{
    qlonglong chave = 0;
    QString tabela;
    QString remetente;
    QString destinatario; // one address or several separated by ";"
    QString assunto;
    QString mensagem;
    QString nome;
    int codigoEmpresa = 0;
    int idProcesso = 0;
    std::vector<TAnexo> ListaAnexos;
    std::shared_ptr<TEntidade> Entidade = std::make_shared<TEntidade>();

    // The attachments that go with this notification: those for everybody and
    // those given to its entity.
    std::vector<TAnexo> anexosAplicaveis() const;
};

using ListaNotificacoes = std::vector<TNotificacoes>;

// Every occurrence of each tag's placeholder replaced by its value, ignoring
// letter case, tag by tag in list order (later tags see earlier results).
QString SubstituiVariavelMensagem(const Tags &tags, const QString &mensagemOriginal);

// The address test: at least 8 characters, exactly one "@", a ".", neither
// "." nor "@" first or last or next to the "@", and none of the refused
// characters (accented letters, most punctuation, line breaks).
bool emailValido(const QString &email);

// The addresses of a list as typed: split at every ";" without trimming, so a
// list that ends in ";" ends with an empty address.
QStringList separaEnderecos(const QString &lista);

// Whether a text holds a line break (a header it would go into would split).
bool temQuebraDeLinha(const QString &texto);

// The warning for the first fault of a notification, or nothing when it may be
// queued: blank message, sender, subject or addresses, then each address.
std::optional<QString> falhaDaNotificacao(const TNotificacoes &n);

// The e-mail type of an entity's addresses a notification process writes to:
// 'FI' for process 1, 'CP' for process 2, none for the others.
QString tipoEmailDoProcesso(int idProcesso);

// Size of a file for people: bytes up to 1 Kb, then Kb, Mb and Gb with up to
// two decimals in the locale's notation ("1024 bytes", "1 Kb", "1,5 Mb").
QString formataTamanho(qint64 bytes, const QLocale &locale = QLocale());
// Size of a file in bytes; -1 when there is no such file.
qint64 TamanhoArquivoBytes(const QString &arquivo);

} // namespace korva::notify
