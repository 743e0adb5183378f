/*
 * Drives and watches windows for the tests. A polling timer hands each modal window that becomes
 * active to the oldest queued answer, and remembers that window until it hides, so one showing
 * uses up one answer. Apart from that, a process-wide accessibility handler writes focus and
 * selection events into the one live recorder, and a menu key press is played together with its
 * context menu event. The polling needs a running event loop: an answer queued before the window
 * opens is used from inside that window's own loop.
 */
#include "TestSupport.h"

#include "data/Error.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <QTest>
#include <deque>

#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

// The handler is a plain function with no argument for its owner, so it finds the live recorder
// here; that is why two may not live at once.
AccessibilityEvents *recording = nullptr;

QPlatformAccessibility *platformAccessibility()
{
    QPlatformIntegration *platform = QGuiApplicationPrivate::platformIntegration();
    return platform ? platform->accessibility() : nullptr;
}

} // namespace

AccessibilityEvents::AccessibilityEvents()
{
    Q_ASSERT(!recording);
    recording = this;
    QAccessible::installUpdateHandler(&AccessibilityEvents::record);
    // What a screen reader's first question does on a real bus.
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(true);
}

AccessibilityEvents::~AccessibilityEvents()
{
    if (QPlatformAccessibility *platform = platformAccessibility())
        platform->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    recording = nullptr;
}

void AccessibilityEvents::record(QAccessibleEvent *event)
{
    if (recording && event->type() == QAccessible::TextSelectionChanged) {
        const auto *selection = static_cast<QAccessibleTextSelectionEvent *>(event);
        recording->selections << TextSelection{event->object(), selection->selectionStart(), selection->selectionEnd()};
        return;
    }
    if (!recording || event->type() != QAccessible::Focus)
        return;
    // The child index is -1 when the event is about the control itself.
    Focus told{event->object(), QString(), event->child()};
    // The event's interface is its child's when it names one.
    if (QAccessibleInterface *target = event->accessibleInterface())
        told.target = target->text(QAccessible::Name);
    recording->focus << told;
}

// Forgets the answered window once it hides, so that a window shown again (a dialog that
// is only hidden between uses) gets the next answer.
struct HideWatcher : QObject
{
    // Becomes null if the window is deleted, so a later window at the same address is not taken
    // for one already answered.
    QPointer<QWidget> lastAnswered;

    void answered(QWidget *modal)
    {
        if (lastAnswered)
            lastAnswered->removeEventFilter(this);
        lastAnswered = modal;
        modal->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == lastAnswered && event->type() == QEvent::Hide) {
            lastAnswered->removeEventFilter(this);
            lastAnswered.clear();
        }
        // The event is only observed; true would keep it from the window.
        return false;
    }
};

// The timer is declared last and so destroyed first, while the queue and the watcher its callback
// uses still exist.
struct ModalAnswerer::Impl
{
    std::deque<Answer> answers;
    HideWatcher watcher;
    QTimer timer;
};

ModalAnswerer::ModalAnswerer() : m_impl(std::make_unique<Impl>())
{
    m_impl->timer.setInterval(10);
    QObject::connect(&m_impl->timer, &QTimer::timeout, [this] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || m_impl->answers.empty() || modal == m_impl->watcher.lastAnswered || !modal->isVisible())
            return;
        // Shown is not yet active: on a busy machine the timer can come between the two, and
        // keys typed then would find no focus widget.
        if (QApplication::activeWindow() != modal)
            return;
        // Marked before the answer runs: the answer usually hides the window, and the watcher must
        // already be there to see it.
        m_impl->watcher.answered(modal);
        // Taken off the queue first, so pending() no longer counts the running answer and the
        // answer may itself call expect().
        Answer answer = std::move(m_impl->answers.front());
        m_impl->answers.pop_front();
        answer(modal);
    });
    m_impl->timer.start();
}

ModalAnswerer::~ModalAnswerer()
{
    m_impl->timer.stop();
}

void ModalAnswerer::expect(Answer answer)
{
    m_impl->answers.push_back(std::move(answer));
}

void ModalAnswerer::expectBox(const QString &buttonText)
{
    expect([this, buttonText](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            // A window of another kind leaves a mark among the texts and is closed, so the test
            // goes on and can see what came instead.
            texts.append(QStringLiteral("<not a message box: %1>").arg(modal->objectName()));
            modal->close();
            return;
        }
        texts.append(box->text());
        QAbstractButton *button = box->defaultButton();
        // The text must match exactly, with any "&" it holds; with no match the default button
        // stays chosen, then the first one.
        for (QAbstractButton *candidate : box->buttons()) {
            if (!buttonText.isEmpty() && candidate->text() == buttonText)
                button = candidate;
        }
        if (!button)
            button = box->buttons().value(0);
        button->click();
    });
}

int ModalAnswerer::pending() const
{
    return int(m_impl->answers.size());
}

void pressMenuKey(QWindow *window, const QPoint &position)
{
    QTest::keyPress(window, Qt::Key_Menu);
    QWindowSystemInterface::handleContextMenuEvent(window, false, position, window->mapToGlobal(position),
                                                   Qt::NoModifier);
    // Has the queued context menu event handled before the key is released.
    QWindowSystemInterface::flushWindowSystemEvents();
    QTest::keyRelease(window, Qt::Key_Menu);
}

bool noModalLeft()
{
    return QApplication::activeModalWidget() == nullptr;
}
