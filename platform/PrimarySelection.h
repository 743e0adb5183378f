#pragma once

#include <QString>
#include <functional>

// The X primary selection: the text last selected, by mouse or keys, which a middle click
// pastes elsewhere.
namespace PrimarySelection {

// Offers the text as the primary selection where the platform has one.
void offer(const QString &text);

// Tests watch what is offered through the hook: the offscreen platform keeps no primary
// selection. The hook is told of every offer, on any platform.
void setHook(std::function<void(const QString &text)> hook);

} // namespace PrimarySelection
