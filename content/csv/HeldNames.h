#pragma once

#include <QChar>
#include <QStringView>

#include <memory>
#include <vector>

// Names held to the end of a file, one after another in large blocks. A name of its own
// allocation costs a header and the allocator's due besides its text: for the many thousand
// categories of an export, more than the text.
namespace Content {

class HeldNames
{
public:
    // A copy of name, valid as long as this lives.
    QStringView hold(QStringView name);

private:
    std::vector<std::unique_ptr<QChar[]>> m_blocks;
    qsizetype m_used = 0; // of the last block
    qsizetype m_size = 0; // of the last block
};

} // namespace Content
