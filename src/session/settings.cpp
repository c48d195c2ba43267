/*
 * Resolves installation settings by name, first from the environment and then from one NAME=VALUE
 * file whose path filePath() chooses. secret() reads that file only when no group or other user
 * may read or write it.
 */
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

namespace korva {

QString Settings::filePath()
{
    // KORVA_SETTINGS names the file outright; otherwise the path lies under the XDG config
    // directory, falling back to ~/.config.
    const QString explicitPath = qEnvironmentVariable("KORVA_SETTINGS");
    if (!explicitPath.isEmpty())
        return explicitPath;
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/korva/korva.conf");
}

namespace {
QString fromFile(const QString &name, bool ownerOnly)
{
    QFile file(Settings::filePath());
    if (!file.exists())
        return {};
    if (ownerOnly) {
        const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                            | QFileDevice::WriteOther;
        // Write access for the group or others refuses the file just as read access does.
        if (file.permissions() & others)
            return {};
    }
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&file);
    QString found;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Only a # in the first column marks a comment. The name is trimmed but the value keeps
        // its spaces, and a line starting with = is skipped.
        if (line.startsWith(u'#'))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq > 0 && line.left(eq).trimmed() == name)
            found = line.mid(eq + 1); // the last line of a name wins
    }
    return found;
}
} // namespace

QString Settings::value(const QString &name)
{
    if (qEnvironmentVariableIsSet(name.toLatin1().constData()))
        return qEnvironmentVariable(name.toLatin1().constData());
    return fromFile(name, false);
}

QString Settings::secret(const QString &name)
{
    if (qEnvironmentVariableIsSet(name.toLatin1().constData()))
        return qEnvironmentVariable(name.toLatin1().constData());
    return fromFile(name, true);
}

} // namespace korva
