#include "basetool/Invocation.h"

#include "data/Error.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Tool {

Invocation::Invocation(const CommandLine &line, BaseUse use) : m_line(line), m_use(use), m_arguments(line.positional())
{
    m_base = m_arguments.takeFirst();
}

// Only the file system is asked: no SQLite call comes before the command's own (import sets
// SQLite up before its first use).
const QString &Invocation::base() const
{
    if (m_checked)
        return m_base;
    switch (m_use) {
    case BaseUse::Reads:
    case BaseUse::Writes:
        existingBase();
        break;
    case BaseUse::WritesOrMakes:
        if (!QFileInfo::exists(m_base)) {
            if (!m_line.isSet(QStringLiteral("create")))
                throw Error(QCoreApplication::translate("zorvenga", "%1: no such file (--create makes a new base)").arg(m_base));
            m_toMake = true;
        }
        break;
    case BaseUse::Makes:
        // Schema::createDatabase refuses an existing FILE as it makes the new one.
        m_toMake = true;
        break;
    }
    m_checked = true;
    return m_base;
}

const QString &Invocation::existingBase() const
{
    if (!QFileInfo::exists(m_base))
        throw Error(QCoreApplication::translate("zorvenga", "%1: no such file").arg(m_base));
    return m_base;
}

bool Invocation::baseToMake() const
{
    base();
    return m_toMake;
}

void Invocation::makeBase(Schema::Content content) const
{
    if (!baseToMake())
        throw Error(QCoreApplication::translate("zorvenga", "%1 already exists").arg(m_base));
    createBase(m_base, content);
}

} // namespace Tool
