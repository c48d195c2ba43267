/*
 * Holds the plain rules behind the notification window: how values become tag text, tag lookup on
 * an entity, which attachments go with one notification, placeholder replacement, the address
 * test, the warning for one notification, and file size text. Callers fill a TEntidade's tags with
 * textoDoValor, and SubstituiVariavelMensagem applies them later. falhaDaNotificacao runs
 * separaEnderecos and emailValido over each address. Apart from the constant list of refused
 * characters, no function keeps state between calls.
 */
#include "Notificacoes.h"

#include "db/decimal.h"
#include "db/field.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace korva::notify {

// A null value gives an empty text. A db::Decimal goes through its own text form, so its digits
// stay as stored; every other type goes through QVariant::toString.
QString textoDoValor(const QVariant &valor)
{
    if (db::isNull(valor))
        return {};
    if (valor.metaType() == QMetaType::fromType<db::Decimal>())
        return QString::fromStdString(valor.value<db::Decimal>().toStdString());
    return valor.toString();
}

void TEntidade::adicionarTag(const TTag &tag) { ListaTags.push_back(tag); }

void TEntidade::adicionarTag(const QString &variavel, const QVariant &valor)
{
    ListaTags.push_back({variavel, textoDoValor(valor)});
}

// Returns a pointer into ListaTags that stays valid only until the list grows, since push_back may
// move its elements.
TTag *TEntidade::tag(const QString &variavel)
{
    for (TTag &t : ListaTags)
        if (t.variavel.compare(variavel, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

std::vector<TAnexo> TNotificacoes::anexosAplicaveis() const
{
    // Without an entity the id is 0, so only the attachments meant for everybody pass.
    const qlonglong entidade = Entidade ? Entidade->idEntidade : 0;
    std::vector<TAnexo> anexos;
    for (const TAnexo &a : ListaAnexos)
        if (a.idEntidade == 0 || a.idEntidade == entidade)
            anexos.push_back(a);
    return anexos;
}

QString SubstituiVariavelMensagem(const Tags &tags, const QString &mensagemOriginal)
{
    QString texto = mensagemOriginal;
    for (const TTag &t : tags) {
        if (t.variavel.isEmpty())
            continue;
        // Left to right, never rescanning what a replacement brought in.
        QString resultado;
        qsizetype de = 0;
        // Example: tag "<n>" with value "5" on "a<N>b<n>" gives "a5b5". A value that itself holds
        // the placeholder is copied, not replaced again, because the search resumes after each
        // match in the old text.
        for (qsizetype at = texto.indexOf(t.variavel, 0, Qt::CaseInsensitive); at >= 0;
             at = texto.indexOf(t.variavel, de, Qt::CaseInsensitive)) {
            resultado += QStringView(texto).mid(de, at - de);
            resultado += t.valor;
            de = at + t.variavel.size();
        }
        resultado += QStringView(texto).mid(de);
        texto = resultado;
    }
    return texto;
}

bool temQuebraDeLinha(const QString &texto)
{
    return texto.contains(u'\r') || texto.contains(u'\n');
}

bool emailValido(const QString &email)
{
    static const QString recusados = QStringLiteral(
        "àâêôûãõáéíóúçüñýÀÂÊÔÛÃÕÁÉÍÓÚÇÜÑÝ*;:/\\|#$%&*§!()][{}<>˜ˆ´ªº+¹²³\r\n");
    if (email.size() < 8)
        return false;
    if (email.count(u'@') != 1 || !email.contains(u'.'))
        return false;
    const QChar primeiro = email.front(), ultimo = email.back();
    if (primeiro == u'.' || primeiro == u'@' || ultimo == u'.' || ultimo == u'@')
        return false;
    const qsizetype arroba = email.indexOf(u'@');
    // The earlier test keeps '@' from being first or last, so both of its neighbours exist.
    if (email.at(arroba - 1) == u'.' || email.at(arroba + 1) == u'.')
        return false;
    for (const QChar c : email)
        if (recusados.contains(c))
            return false;
    return true;
}

QStringList separaEnderecos(const QString &lista) { return lista.split(u';'); }

std::optional<QString> falhaDaNotificacao(const TNotificacoes &n)
{
    // The window's warnings, in the user's language.
    const auto texto = [](const char *fonte) { return QCoreApplication::translate("TF_Notify", fonte); };
    // Every warning ends with the key and the name: key 42 and name "Loja" give "42 - Loja!".
    const QString sufixo = QStringLiteral("%1 - %2!").arg(n.chave).arg(n.nome);
    if (n.mensagem.trimmed().isEmpty())
        return texto(QT_TRANSLATE_NOOP("TF_Notify", "É Necessário Informar uma Mensagem para a Entidade: ")) + sufixo;
    if (n.remetente.trimmed().isEmpty())
        return texto(QT_TRANSLATE_NOOP("TF_Notify", "É Necessário Informar o Remetente para a Entidade: ")) + sufixo;
    if (n.assunto.trimmed().isEmpty())
        return texto(QT_TRANSLATE_NOOP("TF_Notify", "É Necessário Informar o Assunto para a Entidade: ")) + sufixo;
    if (n.destinatario.trimmed().isEmpty())
        return texto(QT_TRANSLATE_NOOP("TF_Notify", "É Necessário informar o Email para a Entidade: ")) + sufixo;
    // An empty part, such as the one after a trailing ";", fails the 8-character test, so a list
    // like that is refused.
    for (const QString &endereco : separaEnderecos(n.destinatario))
        if (!emailValido(endereco))
            return texto(QT_TRANSLATE_NOOP("TF_Notify", "Email Inválido para a Entidade: ")) + sufixo;
    return std::nullopt;
}

QString tipoEmailDoProcesso(int idProcesso)
{
    switch (idProcesso) {
    case 1:
        return QStringLiteral("FI");
    case 2:
        return QStringLiteral("CP");
    default:
        return {};
    }
}

QString formataTamanho(qint64 bytes, const QLocale &locale)
{
    constexpr qint64 kb = 1024, mb = kb * 1024, gb = mb * 1024;
    double valor = double(bytes);
    QString unidade = QStringLiteral("bytes");
    // The tests are strictly greater: 1024 stays "1024 bytes", while 1536 becomes 1.5 Kb.
    if (bytes > gb) {
        valor /= double(gb);
        unidade = QStringLiteral("Gb");
    } else if (bytes > mb) {
        valor /= double(mb);
        unidade = QStringLiteral("Mb");
    } else if (bytes > kb) {
        valor /= double(kb);
        unidade = QStringLiteral("Kb");
    }
    // Up to two decimals, none forced, no thousands separators.
    QLocale semGrupos = locale;
    semGrupos.setNumberOptions(QLocale::OmitGroupSeparator);
    QString numero = semGrupos.toString(valor, 'f', 2);
    const QString separador = semGrupos.decimalPoint();
    // Example: 2048 gives "2.00", then "2.", then "2 Kb". The check stops a text without the
    // separator from losing the zeros of its whole part.
    if (numero.contains(separador)) {
        while (numero.endsWith(u'0'))
            numero.chop(1);
        if (numero.endsWith(separador))
            numero.chop(separador.size());
    }
    return numero + u' ' + unidade;
}

qint64 TamanhoArquivoBytes(const QString &arquivo)
{
    const QFileInfo info(arquivo);
    // A directory or a missing path gives -1 rather than a size.
    return info.exists() && info.isFile() ? info.size() : -1;
}

} // namespace korva::notify
