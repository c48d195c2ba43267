/*
 * Builds one MIME message with libcurl, sends it over SMTP and classifies how far the delivery
 * got. envia sets the URL, TLS mode, credentials and envelope, then adds the headers. It adds a
 * quoted-printable text part fed by leCorpo and one base64 part per attachment, and then performs
 * the transfer. leCorpo calls the caller's hook on its first read, which is the moment the message
 * starts going out. The Corpo that leCorpo shares with envia records whether that moment was
 * reached and whether the hook stopped the transfer. Those flags and the server's reply code
 * decide among Entregue, Recusada, EmDuvida and Abortada.
 */
#include "Smtp.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace korva::mailer {

namespace {

// Owners of libcurl's handles.
struct FechaCurl
{
    void operator()(CURL *c) const { curl_easy_cleanup(c); }
};
struct FechaMime
{
    void operator()(curl_mime *m) const { curl_mime_free(m); }
};
struct FechaLista
{
    void operator()(curl_slist *l) const { curl_slist_free_all(l); }
};
using ListaCurl = std::unique_ptr<curl_slist, FechaLista>;

// On success curl_slist_append returns the list head, which is the same pointer when the list was
// not empty. Releasing before reset keeps the unique_ptr from freeing the list it is about to own
// again. On failure the old list stays owned by lista and bad_alloc is thrown.
void acrescenta(ListaCurl &lista, const QByteArray &linha)
{
    curl_slist *nova = curl_slist_append(lista.get(), linha.constData());
    if (!nova)
        throw std::bad_alloc();
    (void)lista.release();
    lista.reset(nova);
}

// The text body, handed to libcurl piece by piece; its first piece is the
// moment the message starts going to the server.
struct Corpo
{
    QByteArray dados;
    qsizetype posicao = 0;
    bool iniciado = false;
    bool interrompido = false;
    QString erroDaMarca;
    const std::function<bool()> *antes = nullptr;
};

// Called by libcurl for each read of the text part. It copies at most tamanho*quantos bytes from
// posicao and returns 0 once all bytes are out, which ends the part.
size_t leCorpo(char *destino, size_t tamanho, size_t quantos, void *arg)
{
    auto *c = static_cast<Corpo *>(arg);
    // The hook runs only on the first read. An exception from it is caught here so it never
    // crosses libcurl's C frames. The exception counts as a stop, and its text is kept for the
    // error message.
    if (!c->iniciado) {
        c->iniciado = true;
        try {
            c->interrompido = !(*c->antes)();
        } catch (const std::exception &e) {
            c->interrompido = true;
            c->erroDaMarca = QString::fromUtf8(e.what());
        } catch (...) {
            c->interrompido = true;
        }
    }
    // Every read after a stop aborts the transfer, and envia then reports Abortada.
    if (c->interrompido)
        return CURL_READFUNC_ABORT;
    const size_t resta = size_t(c->dados.size() - c->posicao);
    const size_t n = std::min(resta, tamanho * quantos);
    std::memcpy(destino, c->dados.constData() + c->posicao, n);
    c->posicao += qsizetype(n);
    return n;
}

// Lets libcurl reposition within the text part, accepting only absolute offsets between 0 and the
// data size.
int buscaCorpo(void *arg, curl_off_t deslocamento, int origem)
{
    auto *c = static_cast<Corpo *>(arg);
    if (origem != SEEK_SET || deslocamento < 0 || deslocamento > c->dados.size())
        return CURL_SEEKFUNC_CANTSEEK;
    c->posicao = qsizetype(deslocamento);
    return CURL_SEEKFUNC_OK;
}

// Lines end in CR LF on the wire; the body never goes empty, so the moment
// its first piece is read always comes.
QByteArray corpoEmLinhas(const QString &texto)
{
    // Turns CRLF and lone CR into LF, adds a final newline if missing, then turns every LF into
    // CRLF: "a\rb" becomes "a\r\nb\r\n". An empty text becomes "\r\n", so there is always a first
    // read.
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    if (!t.endsWith(u'\n'))
        t += u'\n';
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t.toUtf8();
}

// Accepts only printable ASCII (0x20 to 0x7e). With aspasPermitidas false, the double quote and
// the backslash are refused too, because they would end or escape a quoted parameter.
bool asciiImprimivel(const QString &texto, bool aspasPermitidas)
{
    for (const QChar ch : texto) {
        const ushort u = ch.unicode();
        if (u < 0x20 || u > 0x7e)
            return false;
        if (!aspasPermitidas && (u == '"' || u == '\\'))
            return false;
    }
    return true;
}

QByteArray disposicao(const QString &nome)
{
    // Plain names go quoted as they are, for example filename="nota.pdf".
    if (asciiImprimivel(nome, false))
        return "Content-Disposition: attachment; filename=\"" + nome.toLatin1() + '"';
    // Names beyond plain ASCII go as RFC 2231 parameters.
    return "Content-Disposition: attachment; filename*=UTF-8''" + QUrl::toPercentEncoding(nome);
}

void verifica(CURLcode codigo)
{
    if (codigo != CURLE_OK)
        throw std::runtime_error(curl_easy_strerror(codigo));
}

} // namespace

QByteArray cabecalhoCodificado(const QString &texto)
{
    // Text passes unchanged only when it is all printable ASCII and at most 900 characters long.
    // Anything else is encoded so it can fold over lines.
    if (asciiImprimivel(texto, true) && texto.size() <= 900)
        return texto.toLatin1();
    // Encoded words of at most 75 characters: 45 bytes of UTF-8 each, never
    // splitting a character; one word a line.
    const QByteArray utf8 = texto.toUtf8();
    QList<QByteArray> palavras;
    qsizetype inicio = 0;
    while (inicio < utf8.size()) {
        // Steps back while the byte at fim is a UTF-8 continuation byte (10xxxxxx), so each chunk
        // ends before a character begins. A full 45-byte chunk encodes to 60 base64 characters,
        // plus 12 for the markers, giving 72.
        qsizetype fim = std::min<qsizetype>(inicio + 45, utf8.size());
        while (fim < utf8.size() && fim > inicio && (uchar(utf8.at(fim)) & 0xc0) == 0x80)
            --fim;
        palavras << "=?UTF-8?B?" + utf8.mid(inicio, fim - inicio).toBase64() + "?=";
        inicio = fim;
    }
    // Joining with CRLF and a space folds the header, putting each encoded word on its own
    // continuation line.
    return palavras.join("\r\n ");
}

QString nomeSeguro(const QString &nome)
{
    // Drops control characters and DEL, then turns backslashes into slashes so that QFileInfo
    // keeps only the last part of Windows-style paths too: "C:\tmp\nota.pdf" gives "nota.pdf". An
    // empty result becomes "anexo".
    QString limpo;
    for (const QChar ch : nome)
        if (ch.unicode() >= 0x20 && ch.unicode() != 0x7f)
            limpo += ch;
    limpo.replace(u'\\', u'/');
    limpo = QFileInfo(limpo).fileName().trimmed();
    return limpo.isEmpty() ? QStringLiteral("anexo") : limpo;
}

Resultado envia(const Configuracao &c, const Servidor &s, const Mensagem &m,
                const std::function<bool()> &antesDoCorpo)
{
    std::unique_ptr<CURL, FechaCurl> curl(curl_easy_init());
    // A handle that cannot be created counts as Recusada, since nothing has reached the server.
    if (!curl)
        return {Resultado::Recusada, QStringLiteral("Não foi possível iniciar o cliente SMTP.")};
    CURL *h = curl.get();
    char erroCurl[CURL_ERROR_SIZE] = {};
    Corpo corpo;
    // Corpo lives on this stack frame and leCorpo reaches it through the pointer given to the
    // part, so it must outlive curl_easy_perform below.
    corpo.dados = corpoEmLinhas(m.corpo);
    corpo.antes = &antesDoCorpo;

    std::unique_ptr<curl_mime, FechaMime> mime(curl_mime_init(h));
    ListaCurl cabecalhos, destinatarios;
    // Any failing setup step throws through verifica or acrescenta and comes back as Recusada
    // before anything is sent.
    try {
        const QString esquema = c.seguranca == Seguranca::Tls ? QStringLiteral("smtps") : QStringLiteral("smtp");
        const QByteArray url = QStringLiteral("%1://%2:%3/%4")
                                   .arg(esquema, s.host)
                                   .arg(s.porta)
                                   .arg(QString::fromLatin1(QUrl::toPercentEncoding(c.nomeHelo)))
                                   .toUtf8();
        verifica(curl_easy_setopt(h, CURLOPT_URL, url.constData()));
        // Only SMTP and SMTPS may run on this handle.
        verifica(curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "smtp,smtps"));
        verifica(curl_easy_setopt(h, CURLOPT_ERRORBUFFER, erroCurl));
        // Stops libcurl from using signals for its timeouts.
        verifica(curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L));
        verifica(curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(c.tempoLimite)));
        // The same limit, in seconds, bounds both connecting and the whole transfer.
        verifica(curl_easy_setopt(h, CURLOPT_TIMEOUT, long(c.tempoLimite)));
        // With StartTls, CURLUSESSL_ALL makes the transfer fail rather than continue in clear
        // text. Tls goes through the smtps scheme instead, and any other setting sends without
        // TLS.
        if (c.seguranca == Seguranca::StartTls)
            verifica(curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL)));
        const QByteArray arquivoCa = c.arquivoCa.toLocal8Bit();
        if (!arquivoCa.isEmpty())
            verifica(curl_easy_setopt(h, CURLOPT_CAINFO, arquivoCa.constData()));
        const QByteArray usuario = c.usuario.toUtf8(), senha = c.senha.toUtf8();
        if (!usuario.isEmpty()) {
            verifica(curl_easy_setopt(h, CURLOPT_USERNAME, usuario.constData()));
            verifica(curl_easy_setopt(h, CURLOPT_PASSWORD, senha.constData()));
        }

        // The configured envelope sender, when set, replaces the From address in MAIL FROM only;
        // the From header still shows the message's sender.
        const QString envelope = c.remetenteEnvelope.isEmpty() ? m.remetente : c.remetenteEnvelope;
        const QByteArray de = '<' + envelope.toUtf8() + '>';
        verifica(curl_easy_setopt(h, CURLOPT_MAIL_FROM, de.constData()));
        for (const QString &d : m.destinatarios)
            acrescenta(destinatarios, '<' + d.toUtf8() + '>');
        verifica(curl_easy_setopt(h, CURLOPT_MAIL_RCPT, destinatarios.get()));

        acrescenta(cabecalhos, "From: " + m.remetente.toUtf8());
        // All recipients go in one To header, folded with one address per continuation line.
        acrescenta(cabecalhos, "To: " + m.destinatarios.join(QStringLiteral(",\r\n ")).toUtf8());
        acrescenta(cabecalhos, "Subject: " + cabecalhoCodificado(m.assunto));
        acrescenta(cabecalhos, "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1());
        if (!m.idMensagem.isEmpty())
            acrescenta(cabecalhos, "Message-ID: <" + m.idMensagem.toUtf8() + '>');
        verifica(curl_easy_setopt(h, CURLOPT_HTTPHEADER, cabecalhos.get()));

        curl_mimepart *texto = curl_mime_addpart(mime.get());
        verifica(curl_mime_data_cb(texto, curl_off_t(corpo.dados.size()), leCorpo, buscaCorpo, nullptr, &corpo));
        verifica(curl_mime_type(texto, "text/plain; charset=UTF-8"));
        verifica(curl_mime_encoder(texto, "quoted-printable"));

        const QMimeDatabase tipos;
        for (const Anexo &a : m.anexos) {
            const QString nome = nomeSeguro(a.nome);
            curl_mimepart *parte = curl_mime_addpart(mime.get());
            // libcurl copies the attachment bytes into the part.
            verifica(curl_mime_data(parte, a.conteudo.constData(), size_t(a.conteudo.size())));
            // The MIME type is guessed from the file name's extension only, without looking at the
            // content.
            const QByteArray tipo = tipos.mimeTypeForFile(nome, QMimeDatabase::MatchExtension).name().toLatin1();
            verifica(curl_mime_type(parte, tipo.constData()));
            verifica(curl_mime_encoder(parte, "base64"));
            ListaCurl lista;
            acrescenta(lista, disposicao(nome));
            verifica(curl_mime_headers(parte, lista.get(), 1)); // the part owns it from here
            (void)lista.release();
        }
        verifica(curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get()));
    } catch (const std::exception &e) {
        return {Resultado::Recusada, QStringLiteral("Mensagem não montada: %1").arg(QString::fromUtf8(e.what()))};
    }

    const CURLcode codigo = curl_easy_perform(h);
    long resposta = 0;
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &resposta);
    // Decision order: Entregue on success; Abortada when the hook stopped the body; Recusada when
    // no body byte was read or the reply is 4xx or 5xx. Any other failure, such as a timeout
    // waiting for the final reply, is EmDuvida.
    if (codigo == CURLE_OK)
        return {Resultado::Entregue, {}};

    // The error collects host and port, libcurl's text, its detail buffer when that adds something
    // new, the reply code and any hook error. semCredenciais then runs over the whole text.
    QString erro = QStringLiteral("%1:%2: %3").arg(s.host).arg(s.porta).arg(QString::fromUtf8(curl_easy_strerror(codigo)));
    const QString detalhe = QString::fromUtf8(erroCurl).trimmed();
    if (!detalhe.isEmpty() && !erro.contains(detalhe))
        erro += QStringLiteral(" (%1)").arg(detalhe);
    if (resposta > 0)
        erro += QStringLiteral(" [resposta %1]").arg(resposta);
    if (!corpo.erroDaMarca.isEmpty())
        erro += QStringLiteral(" [marca: %1]").arg(corpo.erroDaMarca);
    erro = semCredenciais(erro, c);

    if (corpo.interrompido)
        return {Resultado::Abortada, erro};
    // Before the message went out the server cannot have it; after, only its
    // refusal of the message says it does not.
    if (!corpo.iniciado || resposta >= 400)
        return {Resultado::Recusada, erro};
    return {Resultado::EmDuvida, erro};
}

} // namespace korva::mailer
