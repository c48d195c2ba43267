// The host program as a user starts it from a shell.
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// A connection string with a password on the command line is refused before
// any connection is tried, and the message says where the string belongs.
TEST(HostProgram, RefusesAPasswordOnTheCommandLine)
{
    const char *const conninfos[] = {
        "host=/nowhere dbname=erp password=Segredo",
        "host=/nowhere dbname=erp password = 'Seg redo'",
        "postgresql://ana:Segredo@nowhere.invalid/erp",
    };
    for (const char *conninfo : conninfos) {
        QProcess host;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        host.setProcessEnvironment(env);
        host.start(QString::fromUtf8(KORVA_ERP_PATH), {QStringLiteral("--conninfo"), QString::fromUtf8(conninfo)});
        ASSERT_TRUE(host.waitForFinished(30000)) << conninfo;
        const QString said = QString::fromLocal8Bit(host.readAllStandardError());
        EXPECT_EQ(host.exitCode(), 1) << conninfo;
        EXPECT_TRUE(said.contains(QStringLiteral("KORVA_CONNINFO"))) << conninfo << ": " << said.toStdString();
        EXPECT_FALSE(said.contains(QStringLiteral("Segredo"))) << said.toStdString();
    }
}

} // namespace
