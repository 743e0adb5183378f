#include "content/csv/HeldNames.h"

#include <algorithm>

namespace Content {

namespace {

constexpr qsizetype BlockSize = 32 * 1024; // characters

} // namespace

QStringView HeldNames::hold(QStringView name)
{
    if (name.isEmpty())
        return QStringView(u"", 0);
    if (m_blocks.empty() || m_size - m_used < name.size()) {
        // A name longer than a block has one of its own.
        m_size = std::max(BlockSize, name.size());
        m_blocks.push_back(std::make_unique_for_overwrite<QChar[]>(size_t(m_size)));
        m_used = 0;
    }
    QChar *at = m_blocks.back().get() + m_used;
    std::copy(name.begin(), name.end(), at);
    m_used += name.size();
    return QStringView(at, name.size());
}

} // namespace Content
