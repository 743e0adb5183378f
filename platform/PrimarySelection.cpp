/*
 * Hands selected text first to an optional watcher, then to the clipboard's selection buffer.
 */
#include "platform/PrimarySelection.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

std::function<void(const QString &)> &hook()
{
    static std::function<void(const QString &)> watcher;
    return watcher;
}

} // namespace

void PrimarySelection::offer(const QString &text)
{
    // Comes before the platform check, so the watcher also hears offers that no clipboard keeps.
    if (hook())
        hook()(text);
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection())
        clipboard->setText(text, QClipboard::Selection);
}

void PrimarySelection::setHook(std::function<void(const QString &text)> watcher)
{
    hook() = std::move(watcher);
}
