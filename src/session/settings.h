#pragma once

#include <QString>

namespace korva {

// Installation settings: the environment first, then the settings file
// ${XDG_CONFIG_HOME:-~/.config}/korva/korva.conf (lines NAME=VALUE). A file
// that others may read is refused for secrets. No setting has a built-in value.
class Settings
{
public:
    static QString filePath();
    // The value of NAME, or a null string when it is not set anywhere.
    static QString value(const QString &name);
    // Like value(), but only from the environment or an owner-only file.
    static QString secret(const QString &name);
};

} // namespace korva
