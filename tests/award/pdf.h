#pragma once

// Reading a PDF back as its reader would: the text of its pages through
// pdftotext (layout kept), and a text match that lets runs of blanks widen
// or narrow as the layout needs.

#include <QByteArray>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace korva::awardtest {

inline QString executa(const QString &programa, const QStringList &argumentos)
{
    QProcess p;
    p.start(programa, argumentos);
    EXPECT_TRUE(p.waitForFinished(30000)) << programa.toStdString();
    EXPECT_EQ(p.exitCode(), 0) << programa.toStdString() << ": " << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString textoPdf(const QString &arquivo)
{
    return executa(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
}

inline QString textoPdf(const QByteArray &conteudo)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("lido.pdf"));
    QFile f(arquivo);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
    f.close();
    return textoPdf(arquivo);
}

// A text as it comes out of pdftotext: runs of blanks may widen or narrow.
inline QRegularExpression solto(const QString &texto)
{
    QStringList partes = texto.split(u' ', Qt::SkipEmptyParts);
    for (QString &p : partes)
        p = QRegularExpression::escape(p);
    return QRegularExpression(partes.join(QStringLiteral("\\s+")));
}

} // namespace korva::awardtest
