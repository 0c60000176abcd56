/*
 * Builds ConnectionSettings from built-in values or from a hand-written INI file. IniFile::parse
 * decodes the bytes and flattens sections and keys into lower-case "section/key" entries.
 * ConnectionFile::apply copies the database, server and port from the file, then the three
 * timeouts, each falling back to the struct's default when absent. Timeout errors are collected so
 * that every valid timeout is still applied before the first error is thrown.
 */
#include "db/connectionsettings.h"

#include "common/apperror.h"
#include "common/regional.h"

#include <QFile>
#include <QStringDecoder>

#include <optional>
#include <utility>

ConnectionSettings ConnectionSettings::builtIn()
{
    ConnectionSettings s;
    s.host = QStringLiteral(QZ_DB_HOST);
    s.port = 3306;
    s.database = QStringLiteral("quilmar03");
    s.user = QStringLiteral("quilmar03");
    s.password = QStringLiteral(QZ_DB_PASSWORD);
    return s;
}

QString connectOptions(const ConnectionSettings &settings)
{
    // The three values are in seconds and are passed as MySQL client options in Qt's
    // semicolon-separated form.
    return QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2;MYSQL_OPT_WRITE_TIMEOUT=%3")
        .arg(settings.connectTimeout)
        .arg(settings.readTimeout)
        .arg(settings.writeTimeout);
}

IniFile IniFile::load(const QString &path)
{
    QFile file(path);
    // An unreadable or missing file gives an empty IniFile, whose every value is an empty string.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return parse(file.readAll());
}

IniFile IniFile::parse(const QByteArray &content)
{
    // The file is written by hand on Windows machines: accept UTF-8 and fall
    // back to Windows-1252 when the bytes are not valid UTF-8.
    auto utf8 = QStringDecoder(QStringDecoder::Utf8);
    QString text = utf8.decode(content);
    // Windows-1252 is tried when the UTF-8 decoder reports an error; Latin-1 is used if that codec
    // is unavailable.
    if (utf8.hasError()) {
        auto ansi = QStringDecoder("windows-1252");
        text = ansi.isValid() ? QString(ansi.decode(content)) : QString::fromLatin1(content);
    }
    // A byte-order mark left by the editor would otherwise stick to the first key or section.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);

    IniFile ini;
    QString section;
    const auto lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        // The trim also removes the '\r' of Windows line ends left by the split on '\n'.
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            section = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int eq = line.indexOf(QLatin1Char('='));
        // A line with no '=' or with nothing before it is skipped. Keys before any section are
        // stored under an empty section name.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        // Both parts are lower-cased so that lookups through value() ignore case.
        const QString compound = section.toLower() + QLatin1Char('/') + key.toLower();
        if (!ini.m_values.contains(compound)) // the first occurrence wins
            ini.m_values.insert(compound, line.mid(eq + 1).trimmed());
    }
    return ini;
}

QString IniFile::value(const QString &section, const QString &key) const
{
    return m_values.value(section.toLower() + QLatin1Char('/') + key.toLower());
}

namespace ConnectionFile {

namespace {

// Seconds as written in the file; nullopt when the key is absent or empty.
std::optional<int> seconds(const IniFile &file, const QString &key)
{
    const QString text = file.value(kTimeoutSection, key);
    // A blank value counts as absent, so the default applies.
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const int value = Regional::toInt(text);
    if (value <= 0)
        throw ConversionError(QStringLiteral("'%1' não é um valor inteiro positivo válido.").arg(text));
    return value;
}

} // namespace

void apply(const IniFile &file, ConnectionSettings &settings)
{
    settings.database = file.value(kDatabaseSection, kDatabaseKey);
    settings.user = file.value(kDatabaseSection, kDatabaseKey);
    settings.host = file.value(kServerSection, kServerKey);
    // An empty or missing port makes toInt throw, before any timeout is read.
    settings.port = Regional::toInt(file.value(kPortSection, kPortKey));

    // A default-constructed struct supplies the fallback for each timeout not given in the file.
    const ConnectionSettings defaults;
    const std::pair<const QString &, int ConnectionSettings::*> timeouts[] = {
        {kConnectTimeoutKey, &ConnectionSettings::connectTimeout},
        {kReadTimeoutKey, &ConnectionSettings::readTimeout},
        {kWriteTimeoutKey, &ConnectionSettings::writeTimeout},
    };
    std::optional<ConversionError> firstError;
    // Every timeout is tried, so a bad one does not prevent the valid ones from being set. Fields
    // already assigned stay set when the error is finally thrown.
    for (const auto &[key, field] : timeouts) {
        try {
            settings.*field = seconds(file, key).value_or(defaults.*field);
        } catch (const ConversionError &e) {
            if (!firstError)
                firstError = e;
        }
    }
    if (firstError)
        throw *firstError;
}

} // namespace ConnectionFile
