/*
 * Creates RSA private keys and signed certificate requests with OpenSSL, and returns both as PEM
 * bytes read back from a memory BIO. Each OpenSSL object is held in a unique_ptr whose deleter is
 * its own free function through Liberador. When falha throws part-way through, everything made so
 * far is therefore released. Every failure raises EACBrPixException with a fixed text.
 */
#include "Certificado.h"

#include "PixErros.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

namespace korva::pix {

namespace {

// The free function is a template argument, so each alias below gets the right deleter without a
// struct of its own.
template <auto Libera>
struct Liberador
{
    template <typename T>
    void operator()(T *p) const { Libera(p); }
};
using Bio = std::unique_ptr<BIO, Liberador<BIO_free_all>>;
using Chave = std::unique_ptr<EVP_PKEY, Liberador<EVP_PKEY_free>>;
using Requisicao = std::unique_ptr<X509_REQ, Liberador<X509_REQ_free>>;
using ContextoChave = std::unique_ptr<EVP_PKEY_CTX, Liberador<EVP_PKEY_CTX_free>>;

// BIO_get_mem_data returns a pointer into the BIO's buffer and its length. The QByteArray copies
// those bytes, so the result outlives the BIO.
QByteArray conteudo(BIO *bio)
{
    char *dados = nullptr;
    const long n = BIO_get_mem_data(bio, &dados);
    return QByteArray(dados, qsizetype(n));
}

// Only the fixed message reaches the exception; neither the OpenSSL error text nor key bytes are
// included.
void falha(const char *oque)
{
    throw EACBrPixException(QString::fromLatin1(oque));
}

void acrescentaNome(X509_NAME *nome, const char *campo, const QString &valor)
{
    // Empty values are skipped, so the subject holds only the filled fields; Pais starts as "BR".
    if (valor.isEmpty())
        return;
    const QByteArray utf8 = valor.toUtf8();
    // A location of -1 with set 0 appends each entry as a new RDN, so the subject keeps the order
    // of the calls.
    if (!X509_NAME_add_entry_by_txt(nome, campo, MBSTRING_UTF8,
                                    reinterpret_cast<const unsigned char *>(utf8.constData()),
                                    int(utf8.size()), -1, 0))
        falha("Erro ao montar o sujeito do certificado");
}

} // namespace

QByteArray GerarChavePrivadaRSA(int bits)
{
    ContextoChave ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_RSA, nullptr));
    EVP_PKEY *gerada = nullptr;
    // The chain stops at the first step returning 0 or less, and ctx is freed by its owner either
    // way.
    if (!ctx || EVP_PKEY_keygen_init(ctx.get()) <= 0
        || EVP_PKEY_CTX_set_rsa_keygen_bits(ctx.get(), bits) <= 0
        || EVP_PKEY_keygen(ctx.get(), &gerada) <= 0)
        falha("Erro ao gerar a chave privada");
    // The key is wrapped at once, so it is freed even if writing the PEM fails.
    Chave chave(gerada);
    Bio saida(BIO_new(BIO_s_mem()));
    // A null cipher writes the key unencrypted.
    if (!saida || !PEM_write_bio_PrivateKey(saida.get(), chave.get(), nullptr, nullptr, 0, nullptr,
                                            nullptr))
        falha("Erro ao gravar a chave privada");
    return conteudo(saida.get());
}

QByteArray GerarCSR(const QByteArray &chavePrivadaPEM, const SujeitoCSR &s)
{
    // The memory BIO reads chavePrivadaPEM's buffer in place, and that buffer stays alive for the
    // whole call.
    Bio entrada(BIO_new_mem_buf(chavePrivadaPEM.constData(), int(chavePrivadaPEM.size())));
    Chave chave(entrada ? PEM_read_bio_PrivateKey(entrada.get(), nullptr, nullptr, nullptr)
                        : nullptr);
    if (!chave)
        falha("Chave privada inválida");
    Requisicao req(X509_REQ_new());
    // Version 0 is the value that marks a PKCS#10 version 1 request.
    if (!req || !X509_REQ_set_version(req.get(), 0))
        falha("Erro ao criar a requisição do certificado");
    X509_NAME *nome = X509_REQ_get_subject_name(req.get());
    acrescentaNome(nome, "CN", s.NomeComum);
    acrescentaNome(nome, "O", s.Organizacao);
    acrescentaNome(nome, "C", s.Pais);
    acrescentaNome(nome, "ST", s.Estado);
    acrescentaNome(nome, "L", s.Localidade);
    acrescentaNome(nome, "OU", s.UnidadeOrganizacional);
    // The request gets the public half of the same key it is signed with; X509_REQ_sign returns a
    // size, so 0 or less means failure.
    if (!X509_REQ_set_pubkey(req.get(), chave.get())
        || X509_REQ_sign(req.get(), chave.get(), EVP_sha512()) <= 0)
        falha("Erro ao assinar a requisição do certificado");
    Bio saida(BIO_new(BIO_s_mem()));
    if (!saida || !PEM_write_bio_X509_REQ(saida.get(), req.get()))
        falha("Erro ao gravar a requisição do certificado");
    return conteudo(saida.get());
}

} // namespace korva::pix
